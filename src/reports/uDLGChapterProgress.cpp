/*
 * Lays out a small window of read-only figures, a progress bar and an OK button. The constructor
 * leaves the boxes empty and the bar at its defaults; the figures are set from outside through the
 * public pointers. Nothing is counted or compared with the goal here.
 */
#include "reports/uDLGChapterProgress.h"

#include "core/TextCount.h"

#include <QDialogButtonBox>
#include <QFont>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QVBoxLayout>

TfrmDLGChapterProgress::TfrmDLGChapterProgress(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGChapterProgress"));
    auto* col = new QVBoxLayout(this);
    auto* heading = new QLabel(QStringLiteral("Chapter Progress Report"), this);
    heading->setObjectName(QStringLiteral("Label1"));
    QFont bold = heading->font();
    bold.setBold(true);
    bold.setPixelSize(19);
    heading->setFont(bold);
    heading->setStyleSheet(QStringLiteral("color: navy"));
    col->addWidget(heading);

    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight);
    // Adds one captioned row and returns its box, so the order of the calls below is the order on
    // screen. A read-only box still lets its figure be selected and copied.
    const auto field = [&](const char* caption, const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        form->addRow(QLatin1String(caption), e);
        return e;
    };
    txtCurrentWordCount = field("Current Word Count : ", "txtCurrentWordCount");
    txtSelectedWordCount = field("Selected Word Count : ", "txtSelectedWordCount");
    txtChapterGoal = field("Chapter Goal : ", "txtChapterGoal");
    txtDiffence = field("Difference : ", "txtDiffence");
    txtCharacters = field("Character Count : ", "txtCharacters");
    txtSeletedCharacters = field("Selected Character Count : ", "txtSeletedCharacters");
    // The count's rule is said where the counts are shown.
    for (QLineEdit* count : {txtCharacters, txtSeletedCharacters}) {
        count->setToolTip(QLatin1String(kCharacterCountRule));
        // labelForField finds the label that addRow made from the caption; with the same tip on
        // it, hovering over either half of the row shows the rule.
        if (QWidget* label = form->labelForField(count))
            label->setToolTip(count->toolTip());
    }
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    form->addRow(QStringLiteral("Progress : "), pbar);
    col->addLayout(form);
    // The rule also stands as plain text below the form, and wrapping keeps a long sentence from
    // widening the window.
    auto* rule = new QLabel(QLatin1String(kCharacterCountRule), this);
    rule->setObjectName(QStringLiteral("lblCharacterRule"));
    rule->setWordWrap(true);
    col->addWidget(rule);

    auto* ok = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    ok->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(ok, &QDialogButtonBox::accepted, this, &QDialog::accept);
    col->addWidget(ok);
}
