/*
 * Builds the quick-correct page and handles its commands on a sorted list of pairs. A click on a
 * row copies its pair into the two fields, and Add and Update carry the fields back into the list
 * after checking them. The rows are the working copy: setLines fills them and remembers the source
 * lines, lines() gives them back for the settings, and records() gives plain pairs for export and
 * for the import's comparison. Most commands change only the rows, but adding a name to the
 * capitalization list writes the settings at once.
 */
#include "options/OptionsQuickCorrectPage.h"

#include "core/WordLists.h"
#include "chapters/ProofingText.h"
#include "chapters/uDLGWordSelect.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "core/CaseBlindLists.h"
#include "core/uBigIni.h"
#include "options/LineFiles.h"
#include "options/uDLGOptions.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uWarning.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QThread>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <unordered_set>

namespace {

const char* const kQuickCorrectFilter = "Quick Correct File (*.quilQC)";
const char* const kQuickCorrectFilesFilter = "Quick Correct Files (*.quilQC)";

// Spaces and control characters off both ends, as the quick-correct lists have always trimmed.
QString trimmed(const QString& s)
{
    // Cuts characters up to U+0020 only, so a non-breaking space stays. For a space, a tab, "teh"
    // and a space, from stops at 2 and to at 5, which leaves the 3 characters "teh". In a text of
    // blanks alone from reaches to, and the result is empty.
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() <= ' ')
        ++from;
    while (to > from && s.at(to - 1).unicode() <= ' ')
        --to;
    return s.mid(from, to - from);
}

// Makes a button and puts it on the bar when one is given. With a null bar the button only gets
// its parent, and the caller has to place it in a layout or hide it.
QToolButton* toolButton(QToolBar* bar, QWidget* parent, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    if (bar)
        bar->addWidget(b);
    return b;
}

std::string fileNameOnly(const QString& path) { return S(QFileInfo(path).fileName()); }

} // namespace

TQuickCorrectPage::TQuickCorrectPage(TfrmDLGOptions& dlg, QWidget* page, QVBoxLayout* layout)
    : QObject(&dlg), dlg_(dlg)
{
    auto* fields = new QGridLayout;
    auto* toLabel = new QLabel(QStringLiteral("To Correct : "), page);
    txtToCorrect = new QLineEdit(page);
    txtToCorrect->setObjectName(QStringLiteral("txtToCorrect"));
    toLabel->setBuddy(txtToCorrect);
    btnCheckWord = toolButton(nullptr, page, "btnCheckWord", "Spell", "Check the spelling of the text to correct");
    btnPasteToCorrect = toolButton(nullptr, page, "btnPasteToCorrect", "Paste", "Paste into the text to correct");
    btnSearchGoogleToCorrect = toolButton(nullptr, page, "btnSearchGoogleToCorrect", "Search", "Search the web for the text to correct");
    auto* corrLabel = new QLabel(QStringLiteral("Correction : "), page);
    txtCorrection = new QLineEdit(page);
    txtCorrection->setObjectName(QStringLiteral("txtCorrection"));
    corrLabel->setBuddy(txtCorrection);
    btnCheckCorrection = toolButton(nullptr, page, "btnCheckCorrection", "Spell", "Check the spelling of the correction");
    btnSearchGoogle = toolButton(nullptr, page, "btnSearchGoogle", "Search", "Search the web for the correction");
    btnPasteCorreection = toolButton(nullptr, page, "btnPasteCorreection", "Paste", "Paste into the correction");
    fields->addWidget(toLabel, 0, 0);
    fields->addWidget(txtToCorrect, 0, 1);
    fields->addWidget(btnCheckWord, 0, 2);
    fields->addWidget(btnPasteToCorrect, 0, 3);
    fields->addWidget(btnSearchGoogleToCorrect, 0, 4);
    fields->addWidget(corrLabel, 1, 0);
    fields->addWidget(txtCorrection, 1, 1);
    fields->addWidget(btnCheckCorrection, 1, 2);
    fields->addWidget(btnSearchGoogle, 1, 3);
    fields->addWidget(btnPasteCorreection, 1, 4);
    fields->setColumnStretch(1, 1);

    auto* optionsLabel = new QLabel(QStringLiteral("Trim Entries On\nAddition : "), page);
    lbAutoCorrectOptions = new QListWidget(page);
    lbAutoCorrectOptions->setObjectName(QStringLiteral("lbAutoCorrectOptions"));
    for (const char* option : {"Trim To Correct", "Trim Correction"}) {
        auto* item = new QListWidgetItem(QLatin1String(option), lbAutoCorrectOptions);
        // Without the selectable flag the entries work as check boxes only; trimOption reads them
        // by their position, so their order must stay.
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
    lbAutoCorrectOptions->setFixedWidth(180);
    // Room for exactly the two options: two row heights, the frame at top and bottom, and 4 pixels
    // to spare. A third option would need the factor changed.
    lbAutoCorrectOptions->setFixedHeight(lbAutoCorrectOptions->sizeHintForRow(0) * 2 + 2 * lbAutoCorrectOptions->frameWidth() + 4);
    // Label and option list span both rows of the grid, beside the two fields.
    fields->addWidget(optionsLabel, 0, 5, 2, 1);
    fields->addWidget(lbAutoCorrectOptions, 0, 6, 2, 1);
    layout->addLayout(fields);

    tbAutoCorrect = new QToolBar(page);
    tbAutoCorrect->setObjectName(QStringLiteral("tbAutoCorrect"));
    btnAutoCorrect_Add = toolButton(tbAutoCorrect, page, "btnAutoCorrect_Add", "Add", "Add the pair to the list");
    btnAutoCorrect_Edit = toolButton(nullptr, page, "btnAutoCorrect_Edit", "Edit", "Edit the selected pair");
    btnAutoCorrect_Edit->hide();
    btnAutoCorrect_Update = toolButton(tbAutoCorrect, page, "btnAutoCorrect_Update", "Update", "Replace the selected pair by the fields");
    btnAutoCorrect_Delete = toolButton(tbAutoCorrect, page, "btnAutoCorrect_Delete", "Delete", "Delete the selected pairs");
    tbAutoCorrect->addSeparator();
    btnImportQuick = toolButton(tbAutoCorrect, page, "btnImportQuick", "Import", "Import pairs from a quick correct file");
    btnExportQuick = toolButton(tbAutoCorrect, page, "btnExportQuick", "Export", "Export the list to a quick correct file");
    btnExportToPreviousFilename = toolButton(tbAutoCorrect, page, "btnExportToPreviousFilename", "Export Again",
                                             "Export the list to the file last exported to");
    tbAutoCorrect->addSeparator();
    btnClearQuickCorrect = toolButton(tbAutoCorrect, page, "btnClearQuickCorrect", "Clear", "Clear the list");
    btnAddToNamesCap = toolButton(tbAutoCorrect, page, "btnAddToNamesCap", "Add Name",
                                  "Add the text to correct to the names capitalization list");
    layout->addWidget(tbAutoCorrect);

    lvAutoCorrect = new QTreeWidget(page);
    lvAutoCorrect->setObjectName(QStringLiteral("lvAutoCorrect"));
    lvAutoCorrect->setHeaderLabels({QStringLiteral("To Correct"), QStringLiteral("Correction")});
    lvAutoCorrect->setColumnWidth(0, 370);
    lvAutoCorrect->setColumnWidth(1, 414);
    lvAutoCorrect->setRootIsDecorated(false);
    lvAutoCorrect->setAllColumnsShowFocus(true);
    lvAutoCorrect->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvAutoCorrect->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvAutoCorrect->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Grid lines; a styled item draws its selection only when told to.
    lvAutoCorrect->setStyleSheet(QStringLiteral("QTreeView::item { border-right: 1px solid #d0d0d0; border-bottom: 1px solid #d0d0d0; } "
                                                "QTreeView::item:selected { background: palette(highlight); "
                                                "color: palette(highlighted-text); }"));
    // From here on the list orders its rows itself, so a row's index can change when rows are
    // added or their text changes. Code that holds on to a row should keep the pointer, not the
    // index.
    lvAutoCorrect->setSortingEnabled(true);
    lvAutoCorrect->sortByColumn(0, Qt::AscendingOrder);
    lvAutoCorrect->header()->setSortIndicatorShown(true);
    layout->addWidget(lvAutoCorrect, 1);

    const std::pair<QToolButton*, void (TQuickCorrectPage::*)()> handlers[] = {
        {btnAutoCorrect_Add, &TQuickCorrectPage::btnAutoCorrect_AddClick},
        {btnAutoCorrect_Edit, &TQuickCorrectPage::btnAutoCorrect_EditClick},
        {btnAutoCorrect_Update, &TQuickCorrectPage::btnAutoCorrect_UpdateClick},
        {btnAutoCorrect_Delete, &TQuickCorrectPage::btnAutoCorrect_DeleteClick},
        {btnImportQuick, &TQuickCorrectPage::btnImportQuickClick},
        {btnExportQuick, &TQuickCorrectPage::btnExportQuickClick},
        {btnExportToPreviousFilename, &TQuickCorrectPage::btnExportToPreviousFilenameClick},
        {btnClearQuickCorrect, &TQuickCorrectPage::btnClearQuickCorrectClick},
        {btnAddToNamesCap, &TQuickCorrectPage::btnAddToNamesCapClick},
        {btnCheckWord, &TQuickCorrectPage::btnCheckWordClick},
        {btnCheckCorrection, &TQuickCorrectPage::btnCheckCorrectionClick},
        {btnSearchGoogleToCorrect, &TQuickCorrectPage::btnSearchGoogleToCorrectClick},
        {btnSearchGoogle, &TQuickCorrectPage::btnSearchGoogleClick},
        {btnPasteToCorrect, &TQuickCorrectPage::btnPasteToCorrectClick},
        {btnPasteCorreection, &TQuickCorrectPage::btnPasteCorreectionClick},
    };
    // The handler is copied into each lambda by name, as the table is local to the constructor and
    // is gone when a button is clicked.
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    // A click on a row does the work of the hidden Edit button and overwrites what stands in the
    // fields.
    connect(lvAutoCorrect, &QTreeWidget::itemClicked, this, [this] { btnAutoCorrect_EditClick(); });
}

// Adds a pair as a row owned by the list. It makes no checks and keeps no source line, so callers
// check the texts themselves, and lines() writes such a row as a new record unless setLines
// attaches its line.
QTreeWidgetItem* TQuickCorrectPage::addRow(const QString& toCorrect, const QString& correction)
{
    // The row gets its texts before it joins the list, so the list never holds it half filled.
    auto* row = new TListRow;
    row->setText(0, toCorrect);
    row->setText(1, correction);
    row->setIcon(0, QApplication::style()->standardIcon(QStyle::SP_DialogApplyButton));
    lvAutoCorrect->addTopLevelItem(row);
    return row;
}

void TQuickCorrectPage::setLines(const TStrings& lines)
{
    // Sorting is off while the rows go in and sorts them once when it is turned on again, instead
    // of after each addition.
    lvAutoCorrect->setSortingEnabled(false);
    lvAutoCorrect->clear();
    shown_.clear();
    for (const std::string& line : lines) {
        // "teh|the|x" gives the row "teh" and "the", and the whole line is kept on the row so that
        // the third field is not lost. A line without a bar gives one field and is left out of
        // both the rows and shown_.
        const QStringList fields = Q(line).split(QLatin1Char('|'));
        if (fields.size() >= 2) {
            KeepFoundLine(*addRow(fields[0], fields[1]), line);
            // shown_ keeps the order of the incoming lines, while the rows are sorted, so the two
            // can differ in order though nothing was edited.
            shown_.push_back(line);
        }
    }
    lvAutoCorrect->setSortingEnabled(true);
}

TStrings TQuickCorrectPage::lines() const
{
    TStrings out;
    out.reserve(static_cast<std::size_t>(lvAutoCorrect->topLevelItemCount()));
    for (int i = 0; i < lvAutoCorrect->topLevelItemCount(); ++i)
        out.push_back(RowLine(*lvAutoCorrect->topLevelItem(i), proofing::MakeRecord));
    return out;
}

// Unlike lines(), this builds each entry from the two visible texts alone, so further fields of a
// source line do not come along.
TStrings TQuickCorrectPage::records() const
{
    TStrings out;
    out.reserve(static_cast<std::size_t>(lvAutoCorrect->topLevelItemCount()));
    for (int i = 0; i < lvAutoCorrect->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = lvAutoCorrect->topLevelItem(i);
        out.push_back(proofing::MakeRecord(S(row->text(0)), S(row->text(1))));
    }
    return out;
}

// The index must be 0 or 1, as the list has only these two items and item() gives null beyond
// them.
bool TQuickCorrectPage::trimOption(int index) const
{
    return lbAutoCorrectOptions->item(index)->checkState() == Qt::Checked;
}

// Clearing the selection leaves the current row set. That is why Edit and Update ask whether the
// current row is selected before they use it.
void TQuickCorrectPage::focusAndUnselect()
{
    txtToCorrect->setFocus();
    lvAutoCorrect->clearSelection();
}

void TQuickCorrectPage::btnAutoCorrect_AddClick()
{
    const QString toCorrect = txtToCorrect->text();
    const QString correction = txtCorrection->text();
    // Compared without outer blanks, so "the" and "the " count as the same. Two empty fields are
    // equal too and get this message, not the one about a malformed entry.
    if (trimmed(toCorrect) == trimmed(correction)) {
        ShowPlainMessage(QStringLiteral("Correction and To Correct are the same, cannot add this!"));
        txtToCorrect->setFocus();
        return;
    }
    if (toCorrect.isEmpty() || correction.isEmpty()) {
        ShowPlainMessage(QStringLiteral("Malformed entry, must have both entries!"));
    } else if (const std::string refused = proofing::QuickCorrectRefusal(S(toCorrect), S(correction)); !refused.empty()) {
        // The fields keep what was typed, for the writer to mend.
        ShowPlainMessage(Q(refused));
        return;
    } else {
        bool exists = false;
        // The whole first column is searched, stopping at the first match. The comparison heeds
        // case, so "Teh" can be added beside "teh".
        for (int i = 0; i < lvAutoCorrect->topLevelItemCount() && !exists; ++i)
            exists = lvAutoCorrect->topLevelItem(i)->text(0) == toCorrect;
        if (exists)
            ShowPlainMessage(QStringLiteral("Entry for correction (") + toCorrect + QStringLiteral(") exists!"));
        else
            addRow(trimOption(0) ? trimmed(toCorrect) : toCorrect, trimOption(1) ? trimmed(correction) : correction);
        // Reached both after adding and when the entry exists, so the fields are emptied in either
        // case; the malformed entry above keeps them.
        txtToCorrect->clear();
        txtCorrection->clear();
    }
    focusAndUnselect();
}

void TQuickCorrectPage::btnAutoCorrect_UpdateClick()
{
    const QString toCorrect = txtToCorrect->text();
    const QString correction = txtCorrection->text();
    // Compared as typed, blanks included, unlike in Add: a pair that differs only by a trailing
    // space passes this test.
    if (toCorrect == correction) {
        ShowPlainMessage(QStringLiteral("Correction and To Correct are the same, cannot add this!"));
        return;
    }
    const QList<QTreeWidgetItem*> selected = lvAutoCorrect->selectedItems();
    if (selected.isEmpty())
        return;
    // With several rows selected only one is replaced: the current row if it is among them,
    // otherwise the first selected.
    QTreeWidgetItem* row = lvAutoCorrect->currentItem() && lvAutoCorrect->currentItem()->isSelected()
                               ? lvAutoCorrect->currentItem()
                               : selected.first();
    if (const std::string refused = proofing::QuickCorrectRefusal(S(toCorrect), S(correction)); !refused.empty()) {
        ShowPlainMessage(Q(refused));
        return;
    }
    if (!trimmed(toCorrect).isEmpty() && !trimmed(correction).isEmpty()) {
        // Changing the first column can move the row to its new place in the sort order; the
        // pointer still names the same row for the second text.
        row->setText(0, trimOption(0) ? trimmed(toCorrect) : toCorrect);
        row->setText(1, trimOption(1) ? trimmed(correction) : correction);
        txtToCorrect->clear();
        txtCorrection->clear();
    } else {
        ShowPlainMessage(QStringLiteral("Malformed entry, must have both entries!"));
    }
    focusAndUnselect();
}

void TQuickCorrectPage::btnAutoCorrect_EditClick()
{
    // Chooses the row as Update does, so the pair loaded into the fields is the one an Update
    // would replace. A click that deselects the current row falls back to the first row still
    // selected, and with none left the fields stay as they are.
    QTreeWidgetItem* row = lvAutoCorrect->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> selected = lvAutoCorrect->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (!row)
        return;
    txtToCorrect->setText(row->text(0));
    txtCorrection->setText(row->text(1));
}

void TQuickCorrectPage::btnAutoCorrect_DeleteClick()
{
    const QList<QTreeWidgetItem*> selected = lvAutoCorrect->selectedItems();
    if (selected.isEmpty())
        return;
    if (Ask("Are you sure?\nThis will delete [" + FormatThousands(static_cast<std::int32_t>(selected.size())) +
            "] items, and there is no undo for this action?") == TfrmAsk::ResultNo)
        return;
    // An item takes itself out of the list when it is deleted, and the selection was copied
    // beforehand, so the loop does not depend on the changing list.
    qDeleteAll(selected);
    txtToCorrect->setFocus();
}

void TQuickCorrectPage::btnClearQuickCorrectClick()
{
    if (Ask("Are you sure, there is no undo for this action?") == TfrmAsk::ResultNo)
        return;
    // shown_ is left alone, so shownLines() still tells what the page was given, and the removed
    // rows can be told from it.
    lvAutoCorrect->clear();
}

std::string TQuickCorrectPage::writeExport(const std::string& fileName)
{
    // Taken once, so that the number in the notice is the number of lines written.
    const TStrings out = records();
    std::string error;
    if (!SaveLines(fileName, out, kPlatformLineBreak, error)) {
        ShowWarning("Quillaro", "The quick correct list could not be written to\n" + fileName + "\n" + error);
        // An empty result tells the callers that the failure has already been shown, and they add
        // no notice of their own.
        return std::string();
    }
    return "[" + FormatThousands(static_cast<std::int32_t>(out.size())) + "] Entries Saved To File (" +
           fileNameOnly(Q(fileName)) + ").";
}

void TQuickCorrectPage::btnExportQuickClick()
{
    QString file = platform::chooseSaveFile(&dlg_, QStringLiteral("Export Quick Correct List..."), dlg_.exportStartDir(),
                                            QLatin1String(kQuickCorrectFilter));
    if (!file.isEmpty()) {
        // A name without a suffix gets one: "list" becomes "list.quilQC", while "list.txt" stays
        // as the writer chose it.
        if (QFileInfo(file).suffix().isEmpty())
            file += QStringLiteral(".quilQC");
        // Remembered before the write, so Export Again goes to this file even when the first
        // attempt failed.
        dlg_.LastExportFileName = S(file);
        dlg_.followExportDir(file);
        const std::string notice = writeExport(S(file));
        if (!notice.empty())
            ShowNotice("Quillaro", notice);
    }
    focusAndUnselect();
}

void TQuickCorrectPage::btnExportToPreviousFilenameClick()
{
    const QString previous = trimmed(Q(dlg_.LastExportFileName));
    // Export Again writes only to a name with the list's own suffix, in any case of letters. After
    // an export to "list.txt" the suffix is "txt", so the file dialog opens again, as it does when
    // nothing was exported yet.
    if (previous.isEmpty() || QFileInfo(previous).suffix().toLower() != QStringLiteral("quilqc")) {
        btnExportQuickClick();
        return;
    }
    dlg_.followExportDir(previous);
    const std::string notice = writeExport(S(previous));
    if (!notice.empty()) {
        // Handling the waiting events can run other handlers of the page, so the notice was made
        // before and nothing after this depends on the rows.
        QCoreApplication::processEvents();
        QThread::msleep(15);
        ShowTimedWarning("Quillaro", notice, 3000);
    }
    focusAndUnselect();
}

void TQuickCorrectPage::btnImportQuickClick()
{
    // The rows as plain records, in the form the lines of an exported file have, so the two can be
    // compared.
    const TStrings present = records();
    const QString file = platform::chooseOpenFile(&dlg_, QStringLiteral("Import Quick Release Entries"),
                                                  dlg_.exportStartDir(), QLatin1String(kQuickCorrectFilesFilter));
    if (file.isEmpty()) {
        txtToCorrect->setFocus();
        return;
    }
    TStrings fileLines;
    wordlists::ReadLines(S(file), fileLines);
    dlg_.followExportDir(file);
    // Keys that ignore case, so each line of the file is looked up at once instead of being
    // compared with every row.
    std::unordered_set<std::u32string> known;
    for (const std::string& line : present)
        known.insert(IgnoringCaseKey(line));
    int added = 0;
    lvAutoCorrect->setSortingEnabled(false);
    for (const std::string& line : fileLines) {
        const QString text = Q(line);
        // The whole line is compared, not only the text to correct: with "teh|the" in the list,
        // "TEH|The" is passed over, but "teh|ten" comes in as a further row.
        if (known.count(IgnoringCaseKey(line)) != 0)
            continue;
        const QStringList pieces = text.split(QLatin1Char('|'));
        // Only the first two fields are taken, and a line without a bar is neither added nor
        // counted.
        if (pieces.size() > 1) {
            addRow(pieces[0], pieces[1]);
            ++added;
        }
    }
    lvAutoCorrect->setSortingEnabled(true);
    if (added == 0)
        ShowWarning("Quillaro", "Nothing imported from [" + S(file) + "]!");
    else
        ShowNotice("Quillaro", "[" + FormatThousands(added) + "] Entries Imported! From file (" + fileNameOnly(file) + ").");
    txtToCorrect->setFocus();
}

void TQuickCorrectPage::btnAddToNamesCapClick()
{
    // Names are stored trimmed and in lower case, and the emptiness test comes after the trimming,
    // so a field of blanks does nothing.
    const QString name = Q(wordlists::Lower(S(trimmed(txtToCorrect->text()))));
    if (name.isEmpty())
        return;
    TBigIniFile& ini = dlg_.settings();
    // The list as it is now: what another copy added meanwhile stays.
    ini.TakeInOtherWrites();
    TStrings names;
    ini.ReadNumberedList("NamesCapital", names);
    // A name already there in any case of letters leaves the list and the file untouched.
    if (HoldsIgnoringCase(names, S(name))) {
        ShowWarning("Quillaro", S(name) + " - Not added to list!");
    } else {
        names.push_back(S(name));
        ini.WriteNumberedList("NamesCapital", names);
        // A write that could not be made is said where every write of the settings is.
        if (ini.UpdateFile())
            ShowNotice("Quillaro", S(name) + " - Added to names capitalization list.");
    }
    // Both fields are emptied whether the name was added, was there already or could not be
    // written.
    txtToCorrect->clear();
    txtCorrection->clear();
    focusAndUnselect();
}

// Serves both fields, but a chosen spelling always goes into the correction. Checking "teh" in the
// first field and choosing "the" leaves the pair "teh" and "the" ready for Add.
void TQuickCorrectPage::checkSpelling(QLineEdit* field)
{
    const QString word = trimmed(field->text());
    if (word.isEmpty()) {
        ShowWarning("Quillaro", "Cannot check empty field!");
        return;
    }
    // The word lists can be absent, and they are dereferenced below, so this test has to come
    // first.
    if (!dlg_.WordLists) {
        ShowWarning("Quillaro", "The dictionary is not loaded, so the spelling cannot be checked.");
        return;
    }
    if (dlg_.WordLists->Contains(S(word))) {
        ShowWarning("Quillaro", "Word spelled correctly!");
    } else {
        std::string choice;
        // When no spelling is chosen the correction keeps its text.
        if (ChooseSpelling(*dlg_.WordLists, S(word), choice, &dlg_))
            txtCorrection->setText(Q(KeepFirstCapital(S(word), choice)));
    }
    txtCorrection->setFocus();
}

void TQuickCorrectPage::searchWeb(QLineEdit* field)
{
    const std::string encoded = URLEncode(S(trimmed(field->text())), true);
    // The encoded text is put straight after the address, so the address must end where the search
    // text belongs. With an empty field no page is opened.
    if (!encoded.empty())
        OpenURL(dlg_.WebSearchAddress + encoded);
}

void TQuickCorrectPage::paste(QLineEdit* field)
{
    // Replaces the whole field rather than inserting at the cursor; a clipboard without text
    // empties it.
    field->setText(QGuiApplication::clipboard()->text());
    field->setFocus();
}
