/*
 * Asks for the dates, chapter count, words per chapter and file name of a daily goal plan. The
 * constructor builds the fields and starts a timer, which keeps the OK and month buttons in step
 * with what the fields hold. The month buttons all go through moveByMonths, and the calendar
 * buttons hand their date box to a picker. OK ends in accept, which makes one last check of the
 * dates before the dialog closes. The entries stay in the public fields.
 */
#include "reports/uDLGReportPlanSheet.h"

#include "reports/GoalPlanSheets.h"
#include "reports/ReportDialogParts.h"
#include "window/DateBox.h"
#include "window/uWarning.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

QToolButton* monthButton(QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QLatin1String(text));
    b->setToolTip(QLatin1String(hint));
    return b;
}

} // namespace

TfrmDLGReportPlanSheet::TfrmDLGReportPlanSheet(std::function<QString()> exportFolder, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGReportPlanSheet"));
    setWindowTitle(QStringLiteral("Create Daily Goal Plan Sheet"));
    // This replaces the whole set of flags, leaving a fixed-size window with a system menu and a
    // close button.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* col = new QVBoxLayout(this);
    col->addWidget(NewDialogHeader(*this, windowTitle()));
    auto* grid = new QGridLayout;
    // Builds one date row and hands its four widgets back through the reference parameters, so the
    // same code fills the start and the end members. It captures local variables by reference and
    // is used only inside the constructor.
    const auto dateRow = [&](int row, const char* caption, const char* name, TDateBox*& edit, QToolButton*& pick,
                             QToolButton*& plus, QToolButton*& minus, const char* plusName, const char* minusName) {
        AddRowLabel(*grid, row, QLatin1String(caption));
        const TDateField f = NewDateField(this, QLatin1String(name), QStringLiteral("Click to select"));
        edit = f.Edit;
        pick = f.Button;
        plus = monthButton(this, plusName, "+", "One month later");
        minus = monthButton(this, minusName, "-", "One month earlier");
        auto* line = new QHBoxLayout;
        line->setSpacing(1);
        line->addWidget(edit, 1);
        line->addWidget(pick);
        line->addWidget(plus);
        line->addWidget(minus);
        grid->addLayout(line, row, 1);
    };
    dateRow(0, "Start Date : ", "deStartDate", deStartDate, deStartDateButton, btnAddAMonthStart, btnMinusAMonthStart,
            "btnAddAMonthStart", "btnMinusAMonthStart");
    dateRow(1, "End Date : ", "deEndDate", deEndDate, deEndDateButton, btnAddAMonthEnd, btnMinusAMonthEnd,
            "btnAddAMonthEnd", "btnMinusAMonthEnd");
    AddRowLabel(*grid, 2, QStringLiteral("Goal Chapter Count : "));
    seChapterCount = new QSpinBox(this);
    seChapterCount->setObjectName(QStringLiteral("seChapterCount"));
    // Zero is allowed in the box though no plan can use it: the box starts there, and OK stays off
    // until a count of at least 1 is entered.
    seChapterCount->setRange(0, MaxChapters);
    grid->addWidget(seChapterCount, 2, 1);
    AddRowLabel(*grid, 3, QStringLiteral("Word Count Goal (Per Chapter) : "));
    seChapterWC = new QSpinBox(this);
    seChapterWC->setObjectName(QStringLiteral("seChapterWC"));
    seChapterWC->setRange(0, MaxWordsPerChapter);
    grid->addWidget(seChapterWC, 3, 1);
    // The function is moved into the row here, so exportFolder must not be used after this line.
    const TFileNameField file = AddFileNameRow(*grid, 4, this, std::move(exportFolder));
    feFilename = file.Edit;
    feFilenameButton = file.Button;
    grid->setColumnStretch(1, 1);
    grid->setColumnMinimumWidth(1, 320);
    col->addLayout(grid);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    OKButton = ButtonPanel1->button(QDialogButtonBox::Ok);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(ButtonPanel1);

    connect(btnAddAMonthStart, &QToolButton::clicked, this, [this] { btnAddAMonthStartClick(); });
    connect(btnMinusAMonthStart, &QToolButton::clicked, this, [this] { btnMinusAMonthStartClick(); });
    connect(btnAddAMonthEnd, &QToolButton::clicked, this, [this] { btnAddAMonthEndClick(); });
    connect(btnMinusAMonthEnd, &QToolButton::clicked, this, [this] { btnMinusAMonthEndClick(); });
    connect(deStartDateButton, &QToolButton::clicked, this, [this] { deStartDateButtonClick(); });
    connect(deEndDateButton, &QToolButton::clicked, this, [this] { deEndDateButtonClick(); });

    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    // The fields are polled four times a second, so a button may lag behind an edit by about a
    // quarter of a second.
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    // Called once directly so that the buttons are right from the start and not only after the
    // first tick. It reads the fields and OKButton, so it must come after all of them are made.
    tmrUpdateTimer();
    deStartDate->setFocus();
}

void TfrmDLGReportPlanSheet::accept()
{
    // An empty string means the plan is accepted. Otherwise the text is shown, the end date gets
    // the focus and the dialog stays open with its entries.
    if (const std::string refused = DailyPlanRefusal(deStartDate->value(), deEndDate->value()); !refused.empty()) {
        ShowWarning("Quillaro", refused);
        deEndDate->setFocus();
        return;
    }
    QDialog::accept();
}

void TfrmDLGReportPlanSheet::tmrUpdateTimer()
{
    // The start must lie strictly before the end: 3 May to 4 May passes, 3 May to 3 May does not.
    // A file name made only of spaces counts as none.
    OKButton->setEnabled(deStartDate->value() < deEndDate->value() && seChapterCount->value() >= 1 &&
                         seChapterWC->value() >= 1 && !feFilename->text().trimmed().isEmpty());
    // A month from a date the box cannot show is no date it shows either: the box is set first.
    for (QToolButton* b : {btnAddAMonthStart, btnMinusAMonthStart})
        b->setEnabled(deStartDate->showsItsDate());
    for (QToolButton* b : {btnAddAMonthEnd, btnMinusAMonthEnd})
        b->setEnabled(deEndDate->showsItsDate());
}

void TfrmDLGReportPlanSheet::moveByMonths(TDateBox& box, int months)
{
    // Tested again although the buttons are switched off for such a box, because their state can
    // be one timer tick old.
    if (!box.showsItsDate())
        return;
    // The result is kept only within the first and last dates of the box, both included. A move
    // beyond either end changes nothing and does not stop at the limit. An invalid QDate sorts
    // before every valid one, so it fails the first comparison.
    if (const QDate moved = MoveByMonths(box.value(), months); moved >= TDateBox::firstDate() && moved <= TDateBox::lastDate())
        box.setDate(moved);
}

void TfrmDLGReportPlanSheet::btnAddAMonthStartClick() { moveByMonths(*deStartDate, 1); }

void TfrmDLGReportPlanSheet::btnMinusAMonthStartClick() { moveByMonths(*deStartDate, -1); }

void TfrmDLGReportPlanSheet::btnAddAMonthEndClick() { moveByMonths(*deEndDate, 1); }

void TfrmDLGReportPlanSheet::btnMinusAMonthEndClick() { moveByMonths(*deEndDate, -1); }

void TfrmDLGReportPlanSheet::deStartDateButtonClick() { PickDateInCalendar(this, *deStartDate); }

void TfrmDLGReportPlanSheet::deEndDateButtonClick() { PickDateInCalendar(this, *deEndDate); }
