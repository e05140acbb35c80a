/*
 * Asks for a word goal, an hourly rate, a start time and a file name for a words per hour sheet.
 * The constructor lays out the fields and ties the OK button to the file name; the two figures are
 * judged only when OK is pressed, in accept. The entries stay in the public fields.
 */
#include "reports/uDLGReportWordsPerHour.h"

#include "platform/ShortDate.h"
#include "reports/GoalPlanSheets.h"
#include "reports/ReportDialogParts.h"
#include "window/uWarning.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDLGWordsPerHour::TfrmDLGWordsPerHour(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGWordsPerHour"));
    setWindowTitle(QStringLiteral("Words Per Hour Goal Sheet"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* col = new QVBoxLayout(this);
    col->addWidget(NewDialogHeader(*this, windowTitle()));
    auto* grid = new QGridLayout;
    AddRowLabel(*grid, 0, QStringLiteral("End Count Goal : "));
    seChapterWC = new QSpinBox(this);
    seChapterWC->setObjectName(QStringLiteral("seChapterWC"));
    // Zero can be entered here and in the rate below, and both boxes start at it.
    seChapterWC->setRange(0, MaxGoal);
    grid->addWidget(seChapterWC, 0, 1);
    AddRowLabel(*grid, 1, QStringLiteral("Words Per Hour : "));
    seWordsPerHour = new QSpinBox(this);
    seWordsPerHour->setObjectName(QStringLiteral("seWordsPerHour"));
    seWordsPerHour->setRange(0, MaxRate);
    grid->addWidget(seWordsPerHour, 1, 1);
    AddRowLabel(*grid, 2, QStringLiteral("Start Time : "));
    // No time is set in the constructor, so the field starts at midnight, the default of
    // QTimeEdit.
    teStart = new QTimeEdit(this);
    teStart->setObjectName(QStringLiteral("teStart"));
    teStart->setDisplayFormat(platform::longTimeFormat());
    teStart->setToolTip(QStringLiteral("Click to Select"));
    grid->addWidget(teStart, 2, 1);
    const TFileNameField file = AddFileNameRow(*grid, 3, this);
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
    // Needs both the button and the file name field, so it comes after the two are created. It is
    // given neither figure, which is why accept has to check them.
    EnableOkWithFileName(*OKButton, *feFilename);
    seChapterWC->setFocus();
}

void TfrmDLGWordsPerHour::accept()
{
    // Told here, the figures can be mended at once.
    if (const std::string refused = WordsPerHourRefusal(seChapterWC->value(), seWordsPerHour->value());
        !refused.empty()) {
        ShowWarning("Quillaro", refused);
        // The focus goes to the rate whichever figure was refused, and returning without the base
        // call keeps the dialog open with its entries.
        seWordsPerHour->setFocus();
        return;
    }
    QDialog::accept();
}
