/*
 * Builds the dialog that collects five stage dates and a report file name, and fills in the later
 * dates from the first one on request. The constructor lays out one row per date field, stores
 * each new widget in its public member, and routes the five calendar buttons to
 * deOverviewButtonClick with the field they belong to. That handler alters dates only after a pick
 * in the calendar. The values stay in the widgets, to be read from there once the dialog has been
 * accepted.
 */
#include "reports/uDLGStageGoals.h"

#include "reports/ReportDialogParts.h"
#include "window/DateBox.h"
#include "window/uAsk.h"

#include <QDateEdit>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

TfrmDLGStageGoals::TfrmDLGStageGoals(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGStageGoals"));
    setWindowTitle(QStringLiteral("Stage Competion Goal Report"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* col = new QVBoxLayout(this);
    // The header takes its text from windowTitle(), so the title has to be set before this call.
    col->addWidget(NewDialogHeader(*this, windowTitle()));
    auto* grid = new QGridLayout;
    struct Row {
        const char* caption;
        const char* name;
        // Address of the dialog's member, so that the loop can store the widget it creates in the
        // right field.
        TDateBox** field;
    };
    const Row rows[] = {{"Overview Goal Date : ", "deOverview", &deOverview},
                        {"Draft Goal Date : ", "deDraft", &deDraft},
                        {"Edit One Goal Date : ", "deEdit1", &deEdit1},
                        {"Edit Two Goal Date : ", "deEdit2", &deEdit2},
                        {"Complete Goal Date : ", "deComplete", &deComplete}};
    int row = 0;
    for (const Row& r : rows) {
        AddRowLabel(*grid, row, QLatin1String(r.caption));
        const TDateField f = NewDateField(this, QLatin1String(r.name), QStringLiteral("Click to Select"));
        *r.field = f.Edit;
        TDateBox* edit = f.Edit;
        // The lambda copies the edit pointer, because the loop's own variables are gone when the
        // button is clicked.
        connect(f.Button, &QToolButton::clicked, this, [this, edit] { deOverviewButtonClick(edit); });
        auto* line = new QHBoxLayout;
        line->setSpacing(1);
        line->addWidget(f.Edit, 1);
        line->addWidget(f.Button);
        grid->addLayout(line, row++, 1);
    }
    // After the loop row is 5, the first free grid row below the five dates.
    const TFileNameField file = AddFileNameRow(*grid, row, this);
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
    // Comes last because it dereferences both OKButton and feFilename, which are null until the
    // steps above have set them.
    EnableOkWithFileName(*OKButton, *feFilename);
}

void TfrmDLGStageGoals::deOverviewButtonClick(TDateBox* Sender)
{
    if (!Sender || !PickDateInCalendar(this, *Sender))
        return;
    // The overview field is recognised by its object name, compared in upper case. A pick in one
    // of the other four fields ends here and moves nothing else.
    if (Sender->objectName().toUpper() != QLatin1String("DEOVERVIEW"))
        return;
    if (Ask("Advanced Other Dates?") != TfrmAsk::ResultYes)
        return;
    // The steps are 14 days, all counted from the overview date. An overview on 1 March 2024 gives
    // 15 March, 29 March, 12 April and 26 April, replacing whatever the four fields held.
    const QDate base = deOverview->date();
    deDraft->setDate(base.addDays(14));
    deEdit1->setDate(base.addDays(28));
    deEdit2->setDate(base.addDays(42));
    deComplete->setDate(base.addDays(56));
}
