// The Quick Correct and Macros pages: the work's own quick-correct pairs and macros.
#include "projects/uDLGProperties.h"

#include "core/CaseBlindLists.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"
#include "window/uWarning.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "chapters/Proofing.h"
#include "chapters/ProofingText.h"
#include "core/WordLists.h"
#include "chapters/uDLGTextEditor.h"
#include "chapters/uDLGWordSelect.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/PropertiesHistory.h"
#include "projects/PropertiesLayout.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QThread>
#include <QToolBar>
#include <QTreeWidget>

using namespace propslayout;

namespace {

// Builds a read-only list with one column per entry in columns. In-place editing is switched off,
// so row text changes only through the handlers below, which write the entry fields back into the
// row. The caller places the list in a layout, which then gives it its parent.
QTreeWidget* listView(const QString& name, const QStringList& columns)
{
    auto* lv = new QTreeWidget;
    lv->setObjectName(name);
    lv->setHeaderLabels(columns);
    lv->setRootIsDecorated(false);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return lv;
}

// Makes a named button, puts it on the bar and returns it so the caller can connect its click.
// Adding it to the bar also hands its ownership to the bar.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& text, const QString& hint = QString())
{
    auto* b = button(name, text, hint);
    bar->addWidget(b);
    return b;
}

// Adds ext, which must include its dot, only when the chosen name has no suffix at all. With
// ".quilQC", "pairs" becomes "pairs.quilQC", while "pairs.txt" stays as the user typed it.
QString withExtension(const QString& chosen, const QString& ext)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + ext : chosen;
}

} // namespace

// Builds the page from top to bottom: the two entry fields, the command bar, the sorted list of
// pairs and the trim options. The widgets that later handlers need are kept in members, so those
// handlers may only run once this has been called. The remaining buttons are reached only through
// their connections here.
QWidget* TfrmDLGProps::buildQuickCorrect()
{
    // Not set here because page() receives it and must fill it in before it is returned at the
    // end.
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgQuickCorrect"), QStringLiteral("Local Quick Correct"));
    QFormLayout* f = form(v);
    txtToCorrect = edit(QStringLiteral("txtToCorrect"));
    auto* btnCheckWord = button(QStringLiteral("btnCheckWord"), QStringLiteral("ABC"));
    auto* btnPasteToCorrect = button(QStringLiteral("btnPasteToCorrect"), QStringLiteral("Paste"));
    auto* btnSearch = button(QStringLiteral("btnSearchGoogleToCorrect"), QStringLiteral("Search"));
    row(f, QStringLiteral("To Correct : "), {txtToCorrect, btnCheckWord, btnPasteToCorrect, btnSearch});
    txtCorrection = edit(QStringLiteral("txtCorrection"));
    auto* btnPaste1 = button(QStringLiteral("btnPasteToCorrect1"), QStringLiteral("Paste"));
    auto* btnSearch1 = button(QStringLiteral("btnSearchGoogleToCorrect1"), QStringLiteral("Search"));
    auto* btnCheck1 = button(QStringLiteral("btnCheckWordCorrection"), QStringLiteral("ABC"));
    row(f, QStringLiteral("Correction : "), {txtCorrection, btnPaste1, btnSearch1, btnCheck1});
    // Both rows share the same three handlers. The flag tells them which field to act on: false
    // for the text to correct, true for the correction.
    connect(btnCheckWord, &QToolButton::clicked, this, [this] { btnCheckWordClick(false); });
    connect(btnCheck1, &QToolButton::clicked, this, [this] { btnCheckWordClick(true); });
    connect(btnPasteToCorrect, &QToolButton::clicked, this, [this] { btnPasteToCorrectClick(false); });
    connect(btnPaste1, &QToolButton::clicked, this, [this] { btnPasteToCorrectClick(true); });
    connect(btnSearch, &QToolButton::clicked, this, [this] { btnSearchClick(false); });
    connect(btnSearch1, &QToolButton::clicked, this, [this] { btnSearchClick(true); });

    auto* bar = new QToolBar;
    btnAutoCorrect_Add = toolButton(bar, QStringLiteral("btnAutoCorrect_Add"), QStringLiteral("Add"));
    btnAutoCorrect_Edit = toolButton(bar, QStringLiteral("btnAutoCorrect_Edit"), QStringLiteral("Edit"));
    btnAutoCorrect_Update = toolButton(bar, QStringLiteral("btnAutoCorrect_Update"), QStringLiteral("Update"));
    btnAutoCorrect_Delete = toolButton(bar, QStringLiteral("btnAutoCorrect_Delete"), QStringLiteral("Delete"));
    btnAutoCorrect_Clear = toolButton(bar, QStringLiteral("btnAutoCorrect_Clear"), QStringLiteral("Clear"));
    auto* btnImportQuick = toolButton(bar, QStringLiteral("btnImportQuick"), QStringLiteral("Import"));
    btnExportQuick = toolButton(bar, QStringLiteral("btnExportQuick"), QStringLiteral("Export"));
    auto* btnNames = toolButton(bar, QStringLiteral("btnAddToNamesCapsList"), QStringLiteral("Add Name"));
    auto* btnQuickSave = toolButton(bar, QStringLiteral("btnQuickSave"), QStringLiteral("Quick Save"));
    btnAutoCorrect_Edit->setVisible(false);
    connect(btnAutoCorrect_Add, &QToolButton::clicked, this, [this] { btnAutoCorrect_AddClick(); });
    connect(btnAutoCorrect_Edit, &QToolButton::clicked, this, [this] { btnAutoCorrect_EditClick(); });
    connect(btnAutoCorrect_Update, &QToolButton::clicked, this, [this] { btnAutoCorrect_UpdateClick(); });
    connect(btnAutoCorrect_Delete, &QToolButton::clicked, this, [this] { btnAutoCorrect_DeleteClick(); });
    connect(btnAutoCorrect_Clear, &QToolButton::clicked, this, [this] { btnAutoCorrect_ClearClick(); });
    connect(btnImportQuick, &QToolButton::clicked, this, [this] { btnImportQuickClick(); });
    connect(btnExportQuick, &QToolButton::clicked, this, [this] { btnExportQuickClick(); });
    connect(btnNames, &QToolButton::clicked, this, [this] { btnAddToNamesCapsListClick(); });
    connect(btnQuickSave, &QToolButton::clicked, this, [this] { btnQuickSaveClick(); });
    v->addWidget(bar);

    lvAutoCorrect = listView(QStringLiteral("lvAutoCorrect"), {QStringLiteral("To Correct"), QStringLiteral("Correction")});
    lvAutoCorrect->setSelectionMode(QAbstractItemView::SingleSelection);
    // The list sorts itself on the first column, so a row's position can change whenever its text
    // does. Handlers therefore work with item pointers, never with remembered row numbers.
    lvAutoCorrect->setSortingEnabled(true);
    lvAutoCorrect->sortByColumn(0, Qt::AscendingOrder);
    // Clicking a row does the same as the Edit command and copies the pair into the entry fields,
    // which is how a row gets ready for Update.
    connect(lvAutoCorrect, &QTreeWidget::itemClicked, this, [this] { btnAutoCorrect_EditClick(); });
    v->addWidget(lvAutoCorrect, 1);

    auto* opts = new QHBoxLayout;
    opts->addWidget(caption(QStringLiteral("Trim Entries On \r\nAddition : ")));
    lbAutoCorrectOptions = new QListWidget;
    lbAutoCorrectOptions->setObjectName(QStringLiteral("lbAutoCorrectOptions"));
    // The order matters: Add and Update read these options by position, item 0 for trimming the
    // text to correct and item 1 for trimming the correction. A new option belongs after them, or
    // those indexes must change too.
    for (const QString& t : {QStringLiteral("Trim To Correct"), QStringLiteral("Trim Correction")}) {
        auto* item = new QListWidgetItem(t, lbAutoCorrectOptions);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lbAutoCorrectOptions->setMaximumHeight(50);
    opts->addWidget(lbAutoCorrectOptions, 1);
    v->addLayout(opts);
    return pg;
}

// Brings the page back to its resting state after a command: the cursor in the first field and no
// row chosen. It leaves the text of both fields alone, so handlers that want them empty clear them
// first.
void TfrmDLGProps::resetQuickCorrect()
{
    txtToCorrect->setFocus();
    lvAutoCorrect->clearSelection();
    // Clearing the selection does not by itself clear the current item, and the handlers start
    // from the current item, so both are dropped.
    lvAutoCorrect->setCurrentItem(nullptr);
}

// Adds the typed pair as a new row after a chain of checks: the texts must differ, neither may be
// blank, QuickCorrectRefusal must give no reason against the pair, and the first column must not
// hold the same text already. The fields are emptied only on success, so a rejected pair can be
// mended and tried again.
void TfrmDLGProps::btnAutoCorrect_AddClick()
{
    const QString wrong = txtToCorrect->text();
    const QString right = txtCorrection->text();
    if (wrong == right) {
        ShowPlainMessage(QStringLiteral("Correction and To Correct are the same, cannot add this!"));
        return;
    }
    if (wrong.trimmed().isEmpty() || right.trimmed().isEmpty()) {
        // No return here, unlike the refusals around it, so the code runs on to the reset at the
        // end, which drops any row selection. The typed text stays.
        ShowPlainMessage(QStringLiteral("Malformed entry, must have both entries!"));
    } else if (const std::string refused = proofing::QuickCorrectRefusal(S(wrong), S(right)); !refused.empty()) {
        ShowPlainMessage(Q(refused));
        return;
    } else if (!lvAutoCorrect->findItems(wrong, Qt::MatchExactly | Qt::MatchCaseSensitive, 0).isEmpty()) {
        ShowPlainMessage(QStringLiteral("Entry for correction (") + wrong + QStringLiteral(") exists!"));
    } else {
        const bool trimWrong = lbAutoCorrectOptions->item(0)->checkState() == Qt::Checked;
        const bool trimRight = lbAutoCorrectOptions->item(1)->checkState() == Qt::Checked;
        // The trim options affect only what is stored. With "Trim To Correct" ticked, " teh " goes
        // in as "teh"; unticked, its spaces are kept as part of the entry.
        auto* item = new TListRow({trimWrong ? wrong.trimmed() : wrong, trimRight ? right.trimmed() : right});
        // The mark sits in the user data of the first column and sets rows added in this dialog
        // apart from those changed by Update, which get kImageUpdated.
        item->setData(0, Qt::UserRole, kImageAdded);
        lvAutoCorrect->addTopLevelItem(item);
        txtToCorrect->clear();
        txtCorrection->clear();
    }
    resetQuickCorrect();
}

// Writes the fields back into the selected row, using the same checks as Add except the search for
// an existing entry, since the row being changed would often match itself. Without a selected row
// it does nothing beyond the test for equal texts.
void TfrmDLGProps::btnAutoCorrect_UpdateClick()
{
    const QString wrong = txtToCorrect->text();
    const QString right = txtCorrection->text();
    if (wrong == right) {
        ShowPlainMessage(QStringLiteral("Correction and To Correct are the same, cannot add this!"));
        return;
    }
    QTreeWidgetItem* item = lvAutoCorrect->currentItem();
    // A current item may remain after the selection is cleared, as happens after a paste, so both
    // are tested before the row is overwritten.
    if (!item || !item->isSelected())
        return;
    if (wrong.trimmed().isEmpty() || right.trimmed().isEmpty()) {
        ShowPlainMessage(QStringLiteral("Malformed entry, must have both entries!"));
    } else if (const std::string refused = proofing::QuickCorrectRefusal(S(wrong), S(right)); !refused.empty()) {
        ShowPlainMessage(Q(refused));
        return;
    } else {
        const bool trimWrong = lbAutoCorrectOptions->item(0)->checkState() == Qt::Checked;
        const bool trimRight = lbAutoCorrectOptions->item(1)->checkState() == Qt::Checked;
        // Setting the first column can move the row, as the list is sorted on it. The item pointer
        // stays valid through the move, so the two calls that follow still reach the same row.
        item->setText(0, trimWrong ? wrong.trimmed() : wrong);
        item->setText(1, trimRight ? right.trimmed() : right);
        item->setData(0, Qt::UserRole, kImageUpdated);
        txtToCorrect->clear();
        txtCorrection->clear();
    }
    resetQuickCorrect();
}

// Copies the selected row into the entry fields and leaves it selected, so that Update knows which
// row to write to. It deliberately does not call resetQuickCorrect, which would drop that
// selection.
void TfrmDLGProps::btnAutoCorrect_EditClick()
{
    QTreeWidgetItem* item = lvAutoCorrect->currentItem();
    if (!item || !item->isSelected())
        return;
    txtToCorrect->setText(item->text(0));
    txtCorrection->setText(item->text(1));
    txtToCorrect->setFocus();
}

// Removes the selected row once the user agrees. The row is looked up before the question, so
// nobody is asked about deleting nothing.
void TfrmDLGProps::btnAutoCorrect_DeleteClick()
{
    QTreeWidgetItem* item = lvAutoCorrect->currentItem();
    if (!item || !item->isSelected())
        return;
    if (Ask("Are you sure?") == TfrmAsk::ResultNo)
        return;
    // Deleting a tree item also takes it out of its list, so no separate removal is needed. The
    // pointer must not be used after this.
    delete item;
    resetQuickCorrect();
}

// Empties the whole list after a question. Clearing the tree widget deletes its items too, so no
// pointer to a row may be kept across this call.
void TfrmDLGProps::btnAutoCorrect_ClearClick()
{
    if (Ask("Are you sure?") == TfrmAsk::ResultYes)
        lvAutoCorrect->clear();
    resetQuickCorrect();
}

// Replaces the whole content of the chosen field with the clipboard text, without trimming it. An
// empty clipboard, or one without text, empties the field.
void TfrmDLGProps::btnPasteToCorrectClick(bool correction)
{
    QLineEdit* field = correction ? txtCorrection : txtToCorrect;
    field->setText(QApplication::clipboard()->text());
    field->setFocus();
    // Pasting begins a fresh entry, so the selection is dropped. Update and Delete then do nothing
    // until a row is clicked again, even though the current item may still be set.
    lvAutoCorrect->clearSelection();
}

// Looks up the trimmed text of one field on the web. The text is encoded first because it is
// appended straight to the search address; a blank field opens nothing.
void TfrmDLGProps::btnSearchClick(bool correction)
{
    const std::string encoded =
        URLEncode(S((correction ? txtCorrection : txtToCorrect)->text().trimmed()), true);
    // The same search site as the editor's look-ups, so the author's choice of it holds here too.
    if (!encoded.empty())
        OpenURL(TLookupAddresses::Read(prefs_.SettingsIni()).Search + encoded);
}

// Checks the word in either field against the word lists. A known word only brings a message; an
// unknown one opens the choice of spellings. Whichever field was checked, the chosen word goes
// into the correction field, so a misspelling under "To Correct" gets its correction filled in and
// the misspelling itself stays.
void TfrmDLGProps::btnCheckWordClick(bool correction)
{
    QLineEdit* field = correction ? txtCorrection : txtToCorrect;
    const QString raw = field->text().trimmed();
    const std::string word = S(field->text().trimmed());
    if (raw.isEmpty()) {
        ShowWarning("Quillaro", "Cannot check empty field!");
        return;
    }
    // The word lists may be absent, so the pointer is tested in both branches. Without them no
    // word can be judged, and the handler only moves the cursor to the correction field.
    if (prefs_.WordLists && prefs_.WordLists->Contains(word)) {
        ShowWarning("Quillaro", "Word spelled correctly!");
    } else if (prefs_.WordLists) {
        std::string chosen;
        // The correction field changes only if a spelling was really chosen; backing out leaves it
        // as it was. KeepFirstCapital is given the typed word together with the choice, so the
        // typed capital can carry over to the result.
        if (ChooseSpelling(*prefs_.WordLists, S(raw), chosen, this))
            txtCorrection->setText(Q(KeepFirstCapital(S(raw), chosen)));
    }
    txtCorrection->setFocus();
}

// Adds the text of the first field to the "NamesCapital" list in the settings. This takes effect
// at once through UpdateFile and does not touch the list of pairs on the page. A blank field ends
// the handler before the settings are read.
void TfrmDLGProps::btnAddToNamesCapsListClick()
{
    const QString typed = txtToCorrect->text().trimmed();
    if (typed.isEmpty())
        return;
    // Names are kept in lower case, so "Anna" is stored as "anna", and the messages below show
    // that form too.
    const std::string name = wordlists::Lower(S(typed));
    TBigIniFile& settings = this->settings();
    TStrings names;
    settings.ReadNumberedList("NamesCapital", names);
    // A negative index means the name is not listed yet. The list is written back in full only
    // then, so a name already present causes no write.
    if (IndexIgnoringCase(names, name) < 0) {
        names.push_back(name);
        settings.WriteNumberedList("NamesCapital", names);
        settings.UpdateFile();
        ShowNotice("Quillaro", name + " - Added to names capitalization list.");
    } else {
        ShowWarning("Quillaro", name + " - Not added to list!");
    }
    txtToCorrect->clear();
    txtCorrection->clear();
    resetQuickCorrect();
}

// Writes the lines and reports a failure to the user itself, with the file name and the reason.
// Callers only need the result to decide whether to show their own success message.
bool TfrmDLGProps::saveLines(const QString& fileName, const TStrings& lines)
{
    std::string why;
    if (WriteTextLines(S(fileName), lines, why))
        return true;
    ShowWarning("Quillaro", "The file could not be written:\n\r" + S(fileName) + "\n\r" + why);
    return false;
}

// Turns the rows into text lines in the order they are displayed, each made of both columns joined
// by a bar and followed by tail. With the tail "||||", the pair "teh" and "the" gives
// "teh|the||||". Import uses the same form to recognise pairs it already has, so the tail must be
// the same in export and import.
TStrings TfrmDLGProps::quickCorrectLines(const char* tail) const
{
    TStrings lines;
    for (int i = 0; i < lvAutoCorrect->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvAutoCorrect->topLevelItem(i);
        lines.push_back(S(item->text(0)) + "|" + S(item->text(1)) + tail);
    }
    return lines;
}

// Asks for a file and writes all pairs to it. Cancelling changes nothing but the selection and the
// cursor.
void TfrmDLGProps::btnExportQuickClick()
{
    const QString chosen = platform::chooseSaveFile(this, QStringLiteral("Export Quick Correct List..."),
                                                    Q(AddBackslash(work_.ProjectExportDir)),
                                                    QStringLiteral("Quick Correct File (*.quilQC)"));
    if (!chosen.isEmpty()) {
        const QString file = withExtension(chosen, QStringLiteral(".quilQC"));
        // The folder is remembered before the write, so the next file dialog opens there even if
        // this write fails. LastExportFile is set only after success, because Quick Save writes to
        // that file without asking.
        work_.ProjectExportDir = FolderOf(S(file));
        const TStrings lines = quickCorrectLines("||||");
        if (saveLines(file, lines)) {
            LastExportFile = S(file);
            ShowNotice("Quillaro", "[" + FormatThousands(static_cast<std::int32_t>(lines.size())) + "] Entries Saved To File.");
        }
    }
    resetQuickCorrect();
}

// Writes the pairs to the last exported file without a dialog. If there is no such file yet, it
// hands over to the normal export, which then does its own reset.
void TfrmDLGProps::btnQuickSaveClick()
{
    const QString name = Q(LastExportFile).trimmed();
    // The macro export stores its file in LastExportFile as well, so the suffix has to be checked.
    // After exporting macros to "a.quilCMF" this test fails and the user is asked for a name,
    // which keeps the pairs from being written over the macros. The suffix is lowered first, so
    // "a.QUILQC" is accepted too.
    if (name.isEmpty() || QFileInfo(name).suffix().toLower() != QLatin1String("quilqc")) {
        btnExportQuickClick();
        return;
    }
    work_.ProjectExportDir = FolderOf(S(name));
    // The old file is replaced only once the new one is written, never deleted beforehand.
    const TStrings lines = quickCorrectLines("||||");
    if (!saveLines(name, lines)) {
        resetQuickCorrect();
        return;
    }
    QCoreApplication::processEvents();
    ShowTimedWarning("Quillaro",
                     "[" + FormatThousands(static_cast<std::int32_t>(lines.size())) + "] Entries Saved To File (" +
                         S(QFileInfo(name).fileName()) + ").",
                     3000);
    resetQuickCorrect();
}

// Adds the pairs of a chosen file to the list, keeping the rows already there. The new rows are
// marked as added, just like typed ones.
void TfrmDLGProps::btnImportQuickClick()
{
    // Holds the present rows in the exact form the export writes. With "teh" and "the" in the
    // list, the file line "teh|the||||" is found here and skipped, while "teh|then||||" is a
    // different line and is taken in.
    TIgnoringCaseSet existing;
    for (const std::string& line : quickCorrectLines("||||"))
        existing.Add(line);
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Import Quick Release Entries"),
                                                    Q(AddBackslash(work_.ProjectExportDir)),
                                                    QStringLiteral("Quick Correct Files (*.quilQC)"));
    if (!chosen.isEmpty()) {
        const TStrings lines = ReadTextLines(S(chosen));
        work_.ProjectExportDir = FolderOf(S(chosen));
        int added = 0;
        for (const std::string& line : lines) {
            if (existing.Holds(line))
                continue;
            TStrings pieces;
            SplitToList(pieces, line, '|');
            // A line must give at least a text and its correction. Only the first two pieces are
            // used, so the empty pieces made by the trailing bars do no harm.
            if (pieces.size() < 2)
                continue;
            auto* item = new TListRow({Q(pieces[0]), Q(pieces[1])});
            item->setData(0, Qt::UserRole, kImageAdded);
            lvAutoCorrect->addTopLevelItem(item);
            ++added;
        }
        // When nothing new was found, no message appears.
        if (added > 0)
            ShowNotice("Quillaro", "[" + std::to_string(added) + "] Entries Imported!");
    }
    resetQuickCorrect();
}

// Builds the macro page: a name field, the command bar, the sorted list, and an editor for the
// value with its own bar. The name field and the value editor together form the entry being worked
// on; the upper bar moves that entry to and from the list, and the lower bar changes the value
// only.
QWidget* TfrmDLGProps::buildMacros()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgCustomZizaTags"), QStringLiteral("Local Macros"));
    QFormLayout* f = form(v);
    txtName = edit(QStringLiteral("txtName"));
    row(f, QStringLiteral("Tag Name : "), {txtName});
    auto* bar = new QToolBar;
    connect(toolButton(bar, QStringLiteral("btnAdd"), QStringLiteral("Add")), &QToolButton::clicked, this,
            [this] { btnAddClick(); });
    connect(toolButton(bar, QStringLiteral("btnDelete"), QStringLiteral("Delete")), &QToolButton::clicked, this,
            [this] { btnDeleteClick(); });
    QToolButton* btnEdit = toolButton(bar, QStringLiteral("btnEdit"), QStringLiteral("Edit"));
    btnEdit->setVisible(false);
    connect(btnEdit, &QToolButton::clicked, this, [this] { btnEditClick(); });
    connect(toolButton(bar, QStringLiteral("btnTag_Save"), QStringLiteral("Save")), &QToolButton::clicked, this,
            [this] { btnTag_SaveClick(); });
    connect(toolButton(bar, QStringLiteral("btnExportTags"), QStringLiteral("Export")), &QToolButton::clicked, this,
            [this] { btnExportTagsClick(); });
    connect(toolButton(bar, QStringLiteral("btnImportTags"), QStringLiteral("Import")), &QToolButton::clicked, this,
            [this] { btnImportTagsClick(); });
    v->addWidget(bar);
    lvTags = listView(QStringLiteral("lvTags"), {QStringLiteral("Name"), QStringLiteral("Value")});
    lvTags->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTags->setSortingEnabled(true);
    lvTags->sortByColumn(0, Qt::AscendingOrder);
    // A click loads the row into the name field and value editor and keeps it selected, ready for
    // Save to write it back.
    connect(lvTags, &QTreeWidget::itemClicked, this, [this] { btnEditClick(); });
    v->addWidget(lvTags, 1);
    auto* valueBar = new QToolBar;
    QToolButton* editor = toolButton(valueBar, QStringLiteral("btnZiza_Editor"), QStringLiteral("Editor"),
                                     QStringLiteral("Use editor"));
    connect(editor, &QToolButton::clicked, this, [this] { btnZiza_EditorClick(); });
    connect(toolButton(valueBar, QStringLiteral("ToolButton13"), QStringLiteral("Load")), &QToolButton::clicked, this,
            [this] { ToolButton13Click(); });
    connect(toolButton(valueBar, QStringLiteral("ToolButton14"), QStringLiteral("Save")), &QToolButton::clicked, this,
            [this] { ToolButton14Click(); });
    connect(toolButton(valueBar, QStringLiteral("ToolButton16"), QStringLiteral("Clear")), &QToolButton::clicked, this,
            [this] { ToolButton16Click(); });
    memValue = new QPlainTextEdit;
    memValue->setObjectName(QStringLiteral("memValue"));
    memValue->setMaximumHeight(140);
    auto* valueRow = new QVBoxLayout;
    valueRow->addWidget(valueBar);
    valueRow->addWidget(memValue);
    // A second form is started so that the value editor comes below the list; the first form
    // already stands above it.
    f = form(v);
    f->addRow(caption(QStringLiteral("Tag Value : ")), valueRow);
    return pg;
}

// Always makes a new row from the name and value. To change a row that is already there, the user
// selects it and uses Save.
void TfrmDLGProps::btnAddClick()
{
    auto* item = new TListRow({txtName->text(), memValue->toPlainText()});
    item->setData(0, Qt::UserRole, 0);
    lvTags->addTopLevelItem(item);
    txtName->clear();
    memValue->clear();
}

// Writes the entry fields into the selected row and then empties them. With no selected row it
// returns early and keeps what was typed.
void TfrmDLGProps::btnTag_SaveClick()
{
    QTreeWidgetItem* item = lvTags->currentItem();
    if (!item || !item->isSelected())
        return;
    item->setText(0, txtName->text());
    item->setText(1, memValue->toPlainText());
    txtName->clear();
    memValue->clear();
}

// Copies the selected row into the name field and value editor, replacing whatever they held.
void TfrmDLGProps::btnEditClick()
{
    QTreeWidgetItem* item = lvTags->currentItem();
    if (!item || !item->isSelected())
        return;
    txtName->setText(item->text(0));
    memValue->setPlainText(item->text(1));
}

// The row is deleted only if it is still selected when the user has agreed. Deleting the item also
// removes it from the list.
void TfrmDLGProps::btnDeleteClick()
{
    if (Ask("Are you sure?") == TfrmAsk::ResultYes) {
        QTreeWidgetItem* item = lvTags->currentItem();
        if (item && item->isSelected())
            delete item;
    }
    txtName->clear();
    memValue->clear();
}

// Opens the value in the larger text editor, with the macro's name passed along, and puts the
// result back into the value field. The list row is not touched until Save is used.
void TfrmDLGProps::btnZiza_EditorClick()
{
    std::vector<std::string> lines;
    for (const QString& l : memValue->toPlainText().split(QLatin1Char('\n')))
        lines.push_back(S(l));
    EditStrings(&lines, "Ziza Value Editor", S(txtName->text()));
    // Edited or not, a macro value is one line: its lines are joined without separators.
    std::string joined;
    // Lines are joined with nothing between them: "ab" and "cd" on two lines come back as "abcd".
    // A space wanted between them must be part of one of the lines.
    for (const std::string& l : lines)
        for (char c : l)
            if (c != '\r' && c != '\n')
                joined += c;
    memValue->setPlainText(Q(joined));
}

// Replaces the macro value with the lines of a text file. Cancelling the dialog leaves the value
// as it is.
void TfrmDLGProps::ToolButton13Click()
{
    const QString chosen = platform::chooseOpenFile(this, QString(), QString(), QStringLiteral("Text Files (*.txt *.lst)"));
    if (!chosen.isEmpty())
        SetEditorLines(memValue, ReadTextLines(S(chosen)));
}

// Saves the value being edited, not the list, to a text file. A name typed without a suffix gets
// ".txt", and saveLines tells the user if the write fails.
void TfrmDLGProps::ToolButton14Click()
{
    const QString chosen = platform::chooseSaveFile(this, QString(), QString(), QStringLiteral("Text Files (*.txt *.lst)"));
    if (!chosen.isEmpty())
        saveLines(withExtension(chosen, QStringLiteral(".txt")), EditorLines(memValue));
}

void TfrmDLGProps::ToolButton16Click()
{
    if (Ask("Are you sure?") != TfrmAsk::ResultNo)
        memValue->clear();
}

// Writes each macro as a section of its own, named after the macro, plus a "Header" list naming
// those sections. Import depends on that list to find them. For a macro "Sig" there is a section
// "Sig" with "Var" set to "Sig" and "Value" set to its text.
void TfrmDLGProps::btnExportTagsClick()
{
    const QString chosen = platform::chooseSaveFile(this, QStringLiteral("Export Custom Macro's..."),
                                                    Q(work_.ProjectExportDir),
                                                    QStringLiteral("Custom Macro File (*.quilCMF)"));
    if (chosen.isEmpty())
        return;
    const QString file = withExtension(chosen, QStringLiteral(".quilCMF"));
    LastExportFile = S(file);
    // Must come before the document is opened on the same name, so that sections from an earlier
    // export do not mix with the new ones.
    QFile::remove(file);
    TBigIniFile doc(S(file));
    TStrings names;
    for (int i = 0; i < lvTags->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvTags->topLevelItem(i);
        // A macro with a blank name or value is left out of both the sections and the header,
        // matching the test that import makes.
        if (item->text(0).trimmed().isEmpty() || item->text(1).trimmed().isEmpty())
            continue;
        const std::string name = S(item->text(0));
        names.push_back(name);
        doc.WriteString(name, "Var", name);
        doc.WriteString(name, "Value", S(item->text(1)));
    }
    // Written after the loop, since only then is it known which macros were kept. UpdateFile
    // follows last, when the document is complete.
    doc.WriteNumberedList("Header", names);
    doc.UpdateFile();
}

// Reads the header list and adds a row for each section it names that has a value. Rows already in
// the list stay.
void TfrmDLGProps::btnImportTagsClick()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Import Custom Macro's"),
                                                    Q(work_.ProjectExportDir),
                                                    QStringLiteral("Custom Macro File (*.quilCMF)"));
    if (chosen.isEmpty())
        return;
    // The list "Header" names the section of each macro.
    const TIncomingIniFile read =
        ReadIncomingIniFile(S(chosen), TIncomingUse::TakeIn, [](const std::string& section) { return section == "header"; });
    // No document means the file was not accepted. The reason is shown and the list stays
    // untouched.
    if (!read.Doc) {
        ShowWarning("Import Custom Macro's", read.Why);
        return;
    }
    const TBigIniFile& doc = *read.Doc;
    TStrings names;
    doc.ReadNumberedList("Header", names);
    for (const std::string& n : names) {
        if (Q(n).trimmed().isEmpty() || Q(doc.ReadString(n, "Value", std::string())).trimmed().isEmpty())
            continue;
        // Falls back to the section's own name if "Var" is missing. The export gives "Var" that
        // same name, so the value read under it on the next line comes from the same section.
        const std::string var = doc.ReadString(n, "Var", n);
        auto* item = new TListRow({Q(var), Q(doc.ReadString(var, "Value", std::string()))});
        item->setData(0, Qt::UserRole, 0);
        lvTags->addTopLevelItem(item);
    }
}
