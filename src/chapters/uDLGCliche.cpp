/*
 * Lets the writer keep a list of phrases and their replacements as a two-column table, and edit
 * one pair at a time in a smaller dialog. SetLines turns record lines into rows, the toolbar
 * actions add, change, delete, import and export rows, and Lines turns the rows back into records
 * in the order shown. The tree itself holds the data and OK stores nothing, so the caller fills
 * the list before showing the dialog and reads Lines afterwards. Adding and editing share
 * TfrmDLGClicheEdit, whose accept refuses a pair that a record could not hold.
 */
#include "chapters/uDLGCliche.h"

#include "core/CaseBlindLists.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uWarning.h"
#include "chapters/ProofingText.h"
#include "core/WordLists.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QString kClicheFilter = QStringLiteral("Cliche/Problem Word Files (*.quilCPWF)");

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    return l;
}
} // namespace

TfrmDLGClicheEdit::TfrmDLGClicheEdit(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGClicheEdit"));
    setWindowTitle(QStringLiteral("Edit Entry"));
    memPhrase = new QPlainTextEdit(this);
    memPhrase->setObjectName(QStringLiteral("memPhrase"));
    memReplacement = new QPlainTextEdit(this);
    memReplacement->setObjectName(QStringLiteral("memReplacement"));
    for (QPlainTextEdit* m : {memPhrase, memReplacement}) {
        m->setFixedHeight(48);
        m->installEventFilter(this);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    OKButton = buttons->button(QDialogButtonBox::Ok);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Edit Cliche/Problem Phrase Entry"), this));
    layout->addWidget(new QLabel(QStringLiteral("Phrase : "), this));
    layout->addWidget(memPhrase);
    layout->addWidget(new QLabel(QStringLiteral("Replacement : "), this));
    layout->addWidget(memReplacement);
    layout->addWidget(buttons);
    resize(400, 220);
    tmrUpdate = new QTimer(this);
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmDLGClicheEdit::tmrUpdateTimer);
    // accept is virtual, so naming QDialog::accept here still runs the override below with its
    // check of the two texts.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Sets the button at once: the timer first fires 250 ms after showing, and an empty dialog
    // would offer OK until then.
    tmrUpdateTimer();
}

// Starting the polling here and not in the constructor leaves it idle until the dialog is shown;
// start on a running timer only restarts its interval.
void TfrmDLGClicheEdit::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    tmrUpdate->start();
}

bool TfrmDLGClicheEdit::eventFilter(QObject* watched, QEvent* event)
{
    // One paragraph each: Return adds no line.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Returning true ends the key press here, so the editor does not get it and it does not
        // reach the default button either. Key_Enter is the keypad's key.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TfrmDLGClicheEdit::accept()
{
    // A "|" would part the stored record there: the phrase would be cut and the rest taken for its
    // replacement. The texts stay as typed, for the writer to mend.
    if (const std::string refused =
            proofing::ClicheRefusal(S(memPhrase->toPlainText()), S(memReplacement->toPlainText()));
        !refused.empty()) {
        ShowWarning("Quillaro", refused);
        return;
    }
    QDialog::accept();
}

// Blank means empty after trimming, and both fields must have text: "very" with a replacement of
// three spaces keeps OK disabled. The trimming serves this test alone; the editors keep their
// spaces.
void TfrmDLGClicheEdit::tmrUpdateTimer()
{
    OKButton->setEnabled(!memPhrase->toPlainText().trimmed().isEmpty() &&
                         !memReplacement->toPlainText().trimmed().isEmpty());
}

TfrmDLGCliche::TfrmDLGCliche(std::string exportDir, QWidget* parent) : QDialog(parent), exportDir_(std::move(exportDir))
{
    setObjectName(QStringLiteral("frmDLGCliche"));
    setWindowTitle(QStringLiteral("Cliche/Problem Phrase Manager"));
    lvPhrases = new QTreeWidget(this);
    lvPhrases->setObjectName(QStringLiteral("lvPhrases"));
    lvPhrases->setHeaderLabels({QStringLiteral("Phrase"), QStringLiteral("Replacement")});
    lvPhrases->setRootIsDecorated(false);
    lvPhrases->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Sorting stays on, so a row added or changed later moves to its place by the sorted column,
    // at first the phrase.
    lvPhrases->setSortingEnabled(true);
    lvPhrases->sortByColumn(0, Qt::AscendingOrder);
    lvPhrases->header()->setSectionResizeMode(QHeaderView::Stretch);
    // The context menu is made of the actions added to the tree itself, which is why the loop
    // below adds them there as well as to the toolbar.
    lvPhrases->setContextMenuPolicy(Qt::ActionsContextMenu);

    auto* bar = new QToolBar(this);
    bar->setObjectName(QStringLiteral("tbPhrases"));
    struct Def {
        const char* name;
        const char* caption;
        const char* shortcut;
        void (TfrmDLGCliche::*handler)();
    };
    // The order here is the order of the toolbar buttons and of the context menu. A new command
    // needs one row and a void handler without arguments.
    const Def defs[] = {{"actContentAdd", "&Add", "Ctrl+A", &TfrmDLGCliche::actContentAddExecute},
                        {"actContentEdit", "&Edit Selected", "Ctrl+E", &TfrmDLGCliche::actContentEditExecute},
                        {"actContentDelete", "&Delete Selected", "Ctrl+Del", &TfrmDLGCliche::actContentDeleteExecute},
                        {"actSelectAll", "Select - A&ll", "Shift+A", &TfrmDLGCliche::actSelectAllExecute},
                        {"actSelectNone", "Select - &None", "Shift+N", &TfrmDLGCliche::actSelectNoneExecute},
                        {"actSelectInvert", "Select - &Invert", "Shift+I", &TfrmDLGCliche::actSelectInvertExecute},
                        {"actFileImport", "I&mport", "Ctrl+Shift+I", &TfrmDLGCliche::actFileImportExecute},
                        {"actFileExport", "E&xport", "Ctrl+Shift+E", &TfrmDLGCliche::actFileExportExecute}};
    for (const Def& d : defs) {
        auto* a = new QAction(QString::fromLatin1(d.caption), this);
        a->setObjectName(QLatin1String(d.name));
        a->setShortcut(QKeySequence(QLatin1String(d.shortcut)));
        // With this context, adding the action to the dialog too makes its shortcut work wherever
        // in the dialog the focus is.
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, d.handler);
        bar->addAction(a);
        lvPhrases->addAction(a);
        addAction(a);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading(QStringLiteral("Cliche/Problem Phrase or Word Manager"), this));
    layout->addWidget(bar);
    layout->addWidget(lvPhrases, 1);
    layout->addWidget(new QLabel(QStringLiteral("Search Phrases are case-sensitive and preserve spacing"), this));
    layout->addWidget(buttons);
    resize(560, 420);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

void TfrmDLGCliche::AddRow(const QString& phrase, const QString& replacement)
{
    lvPhrases->addTopLevelItem(new TListRow(QStringList{phrase, replacement}));
}

// Replaces the whole list. A line that SplitRecord rejects gets no row, so a later Lines does not
// return it.
void TfrmDLGCliche::SetLines(const TStrings& lines)
{
    lvPhrases->clear();
    for (const std::string& line : lines) {
        std::string phrase, replacement;
        if (proofing::SplitRecord(line, phrase, replacement))
            AddRow(Q(phrase), Q(replacement));
    }
}

TStrings TfrmDLGCliche::Lines() const
{
    TStrings lines;
    for (int i = 0; i < lvPhrases->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvPhrases->topLevelItem(i);
        lines.push_back(proofing::MakeRecord(S(row->text(0)), S(row->text(1))));
    }
    return lines;
}

void TfrmDLGCliche::actContentAddExecute()
{
    TfrmDLGClicheEdit dlg(this);
    if (platform::showModal(dlg) == QDialog::Accepted)
        AddRow(dlg.memPhrase->toPlainText(), dlg.memReplacement->toPlainText());
}

// Edits one row, the current one, even when several are selected. The current row can be
// unselected, for example after Select None, and then nothing opens.
void TfrmDLGCliche::actContentEditExecute()
{
    QTreeWidgetItem* row = lvPhrases->currentItem();
    if (!row || !row->isSelected())
        return;
    TfrmDLGClicheEdit dlg(this);
    dlg.memPhrase->setPlainText(row->text(0));
    dlg.memReplacement->setPlainText(row->text(1));
    if (platform::showModal(dlg) == QDialog::Accepted) {
        // With sorting on, this call may move the row, but the pointer stays with the item, so the
        // replacement still goes to the same entry.
        row->setText(0, dlg.memPhrase->toPlainText());
        row->setText(1, dlg.memReplacement->toPlainText());
    }
}

void TfrmDLGCliche::actContentDeleteExecute()
{
    const QList<QTreeWidgetItem*> rows = lvPhrases->selectedItems();
    if (rows.isEmpty())
        return;
    if (Ask("This will delete [" + std::to_string(rows.size()) + "] items, okay to continue?") == 7)
        return;
    // Deleting a QTreeWidgetItem takes it out of its tree. The list of rows was copied beforehand,
    // so it does not shrink during the loop.
    qDeleteAll(rows);
}

void TfrmDLGCliche::actSelectAllExecute() { lvPhrases->selectAll(); }
void TfrmDLGCliche::actSelectNoneExecute() { lvPhrases->clearSelection(); }
// Flips the rows one by one: with 5 rows and 2 selected, the other 3 end up selected.
void TfrmDLGCliche::actSelectInvertExecute()
{
    for (int i = 0; i < lvPhrases->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvPhrases->topLevelItem(i);
        row->setSelected(!row->isSelected());
    }
}

void TfrmDLGCliche::actFileImportExecute()
{
    // Entries are the same when their records are, case aside; an entry the file holds twice comes
    // in once, and the count says what came in.
    TIgnoringCaseSet held;
    // Seeding the set with the rows present makes a file entry a duplicate of those too, not only
    // of earlier lines in the file.
    for (const std::string& line : Lines())
        held.Add(line);
    const QString file =
        platform::chooseOpenFile(this, QStringLiteral("Import an Existing File"), Q(exportDir_), kClicheFilter);
    if (file.isEmpty())
        return;
    TStrings lines;
    wordlists::ReadLines(S(file), lines);
    int count = 0;
    // SplitRecord must run first, as it fills the two strings MakeRecord uses; rebuilding the
    // record gives it the same form as those from Lines. With a|b in the list and a file of A|B,
    // c|d and C|D, only c|d is added and the count is 1.
    for (const std::string& line : lines) {
        std::string phrase, replacement;
        if (!proofing::SplitRecord(line, phrase, replacement) || !held.Add(proofing::MakeRecord(phrase, replacement)))
            continue;
        AddRow(Q(phrase), Q(replacement));
        ++count;
    }
    const std::string shortName = S(QFileInfo(file).fileName());
    if (count == 0)
        ShowWarning("Quillaro", "[" + shortName + "] Not Imported! Due to no unique entries!");
    else
        ShowNotice("Quillaro", "[" + shortName + "] imported. [" + FormatThousands(count) +
                                   "] non-duplicate entries imported!");
}

void TfrmDLGCliche::actFileExportExecute()
{
    QString file = platform::chooseSaveFile(this, QStringLiteral("Export to a file"), Q(exportDir_), kClicheFilter);
    if (file.isEmpty())
        return;
    // A name without an extension gets the one the filter looks for: words becomes words.quilCPWF,
    // while words.txt stays as chosen.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".quilCPWF");
    if (std::string why; !wordlists::WriteLines(S(file), Lines(), &why))
        ShowWarning("Quillaro", "Unable to write [" + S(file) + "]!\n" + why);
}
