/*
 * Builds the dictionary page and carries out its buttons. The list widget is the only store of the
 * words: setWords fills it, the buttons change it, and words() reads it back in row order. Words
 * typed or imported are lower-cased first, and new ones are checked against the list without
 * regard to case. Import and export go through text files of one word a line, and an import that
 * adds something ends in a sort of the whole list.
 */
#include "options/OptionsDictionaryPage.h"

#include "core/WordLists.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "options/LineFiles.h"
#include "options/StripedRows.h"
#include "options/uDLGOptions.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QCoreApplication>
#include <QFileInfo>
#include <QListWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <string>
#include <unordered_set>

namespace {

const char* const kDictionaryFilter = "Dictionary Files (*.quilDict)";
constexpr int kRowHeight = 16;

QToolButton* toolButton(QToolBar* bar, const char* name, const char* text, const char* hint)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(QString::fromUtf8(text));
    b->setToolTip(QString::fromUtf8(hint));
    bar->addWidget(b);
    return b;
}

} // namespace

TDictionaryPage::TDictionaryPage(TfrmDLGOptions& dlg, QWidget* page, QVBoxLayout* layout) : QObject(&dlg), dlg_(dlg)
{
    tbDict = new QToolBar(page);
    tbDict->setObjectName(QStringLiteral("tbDict"));
    ToolButton1 = toolButton(tbDict, "ToolButton1", "Add", "Add a word");
    ToolButton4 = toolButton(tbDict, "ToolButton4", "Edit", "Edit the current word");
    ToolButton6 = toolButton(tbDict, "ToolButton6", "Delete", "Delete the selected words");
    tbDict->addSeparator();
    btnImportDict = toolButton(tbDict, "btnImportDict", "Import", "Import words from a dictionary file");
    btnExportDict = toolButton(tbDict, "btnExportDict", "Export", "Export the words to a dictionary file");
    tbDict->addSeparator();
    btnSortDict = toolButton(tbDict, "btnSortDict", "Sort", "Sort the words");
    btnClearDictionary = toolButton(tbDict, "btnClearDictionary", "Clear", "Clear the list");
    layout->addWidget(tbDict);

    lbDict = new QListWidget(page);
    lbDict->setObjectName(QStringLiteral("lbDict"));
    // Several rows can be selected for Delete, while Edit works on the one current row.
    lbDict->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // One fixed row height lets a list of a hundred thousand words lay out at once.
    lbDict->setUniformItemSizes(true);
    UseStripedRows(*lbDict, QApplication::style()->standardIcon(QStyle::SP_FileDialogContentsView), kRowHeight);
    lbDict->setStyleSheet(QStringLiteral("QListWidget { background: silver; }"));
    layout->addWidget(lbDict, 1);

    const std::pair<QToolButton*, void (TDictionaryPage::*)()> handlers[] = {
        {ToolButton1, &TDictionaryPage::ToolButton1Click},
        {ToolButton4, &TDictionaryPage::ToolButton4Click},
        {ToolButton6, &TDictionaryPage::ToolButton6Click},
        {btnImportDict, &TDictionaryPage::btnImportDictClick},
        {btnExportDict, &TDictionaryPage::btnExportDictClick},
        {btnSortDict, &TDictionaryPage::btnSortDictClick},
        {btnClearDictionary, &TDictionaryPage::btnClearDictionaryClick},
    };
    // The member pointer is copied into the lambda because the table is gone once the constructor
    // returns. Naming this object as the context ends the connection when the page is destroyed.
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
}

void TDictionaryPage::setWords(const TStrings& words)
{
    QStringList items;
    items.reserve(static_cast<qsizetype>(words.size()));
    for (const std::string& w : words)
        items << Q(w);
    // Clearing deletes the old items, so item pointers, the selection and the current row do not
    // survive a refill. The new rows are then added in one call rather than one by one.
    lbDict->clear();
    lbDict->addItems(items);
}

TStrings TDictionaryPage::words() const
{
    TStrings out;
    out.reserve(static_cast<std::size_t>(lbDict->count()));
    for (int i = 0; i < lbDict->count(); ++i)
        out.push_back(S(lbDict->item(i)->text()));
    return out;
}

bool TDictionaryPage::holds(const QString& word) const
{
    // This walks the list, which is fine for one typed word; the import builds a set of keys
    // instead.
    return IndexIgnoringCase(*lbDict, word) >= 0;
}

void TDictionaryPage::ToolButton1Click()
{
    // The word is lower-cased before it is looked up and added. An empty answer or a word already
    // listed changes nothing, and a new word goes to the end, unsorted.
    const QString word = Q(wordlists::Lower(InputText("Quillaro", "Add new spelling:", "")));
    if (!word.isEmpty() && !holds(word))
        lbDict->addItem(word);
}

void TDictionaryPage::ToolButton4Click()
{
    QListWidgetItem* item = lbDict->currentItem();
    if (!item)
        return;
    // The row keeps its place after an edit, even if the new spelling would sort elsewhere. An
    // empty answer leaves the old word.
    const QString word = Q(wordlists::Lower(InputText("Quillaro", "Edit spelling:", S(item->text()))));
    if (!word.isEmpty())
        item->setText(word);
}

void TDictionaryPage::ToolButton6Click()
{
    if (Ask("Are you sure?") == TfrmAsk::ResultNo)
        return;
    // Goes from the last row up because taking a row moves the later ones down. Going forward with
    // rows 2 and 3 selected, removing row 2 would make the old row 3 the new row 2, and it would
    // be skipped. A taken item belongs to the caller, hence the delete.
    for (int i = lbDict->count() - 1; i >= 0; --i)
        if (lbDict->item(i)->isSelected())
            delete lbDict->takeItem(i);
}

void TDictionaryPage::btnImportDictClick()
{
    const QString file = platform::chooseOpenFile(&dlg_, QStringLiteral("Import New Dictionary Entries"),
                                                  dlg_.exportStartDir(), QLatin1String(kDictionaryFilter));
    if (file.isEmpty())
        return;
    dlg_.followExportDir(file);
    TStrings lines;
    if (!wordlists::ReadLines(S(file), lines)) {
        ShowWarning("Quillaro", "The file could not be read:\n" + S(file));
        return;
    }
    // Holds the case-blind key of each listed word, so an imported line costs one lookup. Scanning
    // the list instead, 10,000 lines against 100,000 words would take up to a billion comparisons.
    std::unordered_set<std::u32string> known;
    known.reserve(static_cast<std::size_t>(lbDict->count()));
    for (int i = 0; i < lbDict->count(); ++i)
        known.insert(IgnoringCaseKey(S(lbDict->item(i)->text())));
    QStringList added;
    for (const std::string& line : lines) {
        const std::string word = wordlists::Lower(line);
        // A blank line is no word: it would only add an empty row.
        if (Q(word).trimmed().isEmpty())
            continue;
        // The insert tests and records in one step, so repeats inside the file are dropped too.
        // With "dog" listed, the lines "Cat", "cat" and "DOG" add only "cat".
        if (!known.insert(IgnoringCaseKey(word)).second)
            continue;
        added << Q(word);
    }
    // When nothing is new, the list keeps its order and no notice appears.
    if (added.isEmpty())
        return;
    lbDict->addItems(added);
    ShowNotice("Quillaro", "[" + FormatThousands(static_cast<std::int32_t>(added.size())) + "] Entries Added!");
    // The sort covers the old rows as well as the new, and runs once the notice has been shown.
    sortItems();
}

void TDictionaryPage::btnExportDictClick()
{
    QString file = platform::chooseSaveFile(&dlg_, QStringLiteral("Export Dictionary List..."), dlg_.exportStartDir(),
                                            QLatin1String(kDictionaryFilter));
    if (file.isEmpty())
        return;
    // "words" becomes "words.quilDict", while "words.txt" keeps its own suffix. This comes before
    // the name is remembered, so LastExportFileName holds the name used for writing.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".quilDict");
    dlg_.LastExportFileName = S(file);
    dlg_.followExportDir(file);
    TStrings lines;
    lines.reserve(static_cast<std::size_t>(lbDict->count()));
    // Words set from elsewhere may hold capitals; they are lowered in the file only, and the rows
    // stay as they are.
    for (int i = 0; i < lbDict->count(); ++i)
        lines.push_back(wordlists::Lower(S(lbDict->item(i)->text())));
    std::string error;
    if (!SaveLines(S(file), lines, kPlatformLineBreak, error))
        ShowWarning("Quillaro", "The dictionary list could not be written to\n" + S(file) + "\n" + error);
}

void TDictionaryPage::sortItems()
{
    // Sorts a copy of the words and refills the list from it, so the selection is lost.
    TStrings all = words();
    wordlists::SortCaseInsensitive(all);
    setWords(all);
    // Lets the refilled list repaint at once. Other waiting events run here too and may change the
    // list, so no row number or item pointer should be carried across this call.
    QCoreApplication::processEvents();
}

void TDictionaryPage::btnSortDictClick()
{
    // The question belongs to the button; the import calls sortItems directly and sorts without
    // asking.
    if (Ask("This will sort the Dictionary, are you sure?") == TfrmAsk::ResultNo)
        return;
    sortItems();
}

void TDictionaryPage::btnClearDictionaryClick()
{
    if (Ask("Are you sure, there is no undo for this action?") == TfrmAsk::ResultNo)
        return;
    lbDict->clear();
}
