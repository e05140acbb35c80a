/*
 * Lets the user edit one numbered list of the settings at a time. Choosing a list first saves the
 * shown one if it was changed, then loads the new one into the list box. Add, Edit, Delete, Check
 * and Trim work on the list box and raise changed_; the entries reach the settings through
 * writeShown, run by Save or by keepChanges. ShownIndex ties the box to a row of kLists, so it
 * must change together with the box's content. Custom exports differ: each entry also has a
 * section of its own, erased as soon as the entry is removed.
 */
#include "options/OptionsRecentListsPage.h"

#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "options/uDLGOptions.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"

#include <QComboBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

struct TRecentListEntry {
    const char* caption;
    const char* section;
};

// The rows stand in the order of TRecentList, since ShownIndex serves both as an enum value and as
// the index here. Index 10, rlCustomExports, must therefore stay the row of "CustomExports".
constexpr TRecentListEntry kLists[kRecentListCount] = {
    {"Recent Document's", "FileMRU"},       {"Eye Color's", "EyeColorMRU"},
    {"Hair Color's", "HairColorMRU"},       {"Complexion's", "ComplexionMRU"},
    {"Ancestry's", "AncestryMRU"},          {"Races", "RaceMRU"},
    {"Genus'", "GenusMRU"},                 {"Organization Type's", "OrgTypeMRU"},
    {"Categories", "PropertiesCategories"}, {"Series", "SeriesMRU"},
    {"Custom Exports", "CustomExports"},    {"Connections", "ConnectionMRU"},
    {"Names Capitalization", "NamesCapital"},
};

// Spaces and control characters off both ends.
QString trimmed(const QString& s)
{
    // For " ab " from stops at 1 and to at 3, giving the two characters between. Text with nothing
    // but blanks drives from up to the end, so the second loop does not run and the result is
    // empty.
    qsizetype from = 0;
    qsizetype to = s.size();
    while (from < to && s.at(from).unicode() <= ' ')
        ++from;
    while (to > from && s.at(to - 1).unicode() <= ' ')
        --to;
    return s.mid(from, to - from);
}

QString chooseDocument(QWidget* parent, const QString& current)
{
    return platform::chooseOpenFile(parent, QStringLiteral("Select Quillaro Document"), current,
                                    QStringLiteral("Quillaro Documents (*.quil)"));
}

} // namespace

const char* RecentListSection(int index)
{
    return index >= 0 && index < kRecentListCount ? kLists[index].section : "";
}

// The widgets belong to the page, while this object is a child of the dialog and goes with it. No
// list is loaded here: ShownIndex stays -1 until cboMRUClick runs, even though the filled selector
// already stands on its first item.
TRecentListsPage::TRecentListsPage(TfrmDLGOptions& dlg, QWidget* page, QVBoxLayout* layout)
    : QObject(&dlg), dlg_(dlg), edit_(std::make_unique<TSettingsEdit>(dlg.settings()))
{
    auto* row = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("MRU Selector : "), page);
    cboMRU = new QComboBox(page);
    cboMRU->setObjectName(QStringLiteral("cboMRU"));
    cboMRU->setToolTip(QStringLiteral("Select the MRU list to edit"));
    for (const TRecentListEntry& l : kLists)
        cboMRU->addItem(QString::fromUtf8(l.caption));
    label->setBuddy(cboMRU);
    row->addWidget(label);
    row->addWidget(cboMRU, 1);
    layout->addLayout(row);

    tbCats1 = new QToolBar(page);
    tbCats1->setObjectName(QStringLiteral("tbCats1"));
    // Holds the address of each button member, so that one loop can create the button, store it in
    // its public field and connect it.
    const struct {
        QToolButton** button;
        const char* name;
        const char* text;
        const char* hint;
        void (TRecentListsPage::*handler)();
    } buttons[] = {
        {&btnMRUAdd, "btnMRUAdd", "Add", "Add to MRU List", &TRecentListsPage::btnMRUAddClick},
        {&btnMRUEdit, "btnMRUEdit", "Edit", "Edit selected MRU entry", &TRecentListsPage::btnMRUEditClick},
        {&btnMRUDelete, "btnMRUDelete", "Delete", "Delete selected MRU entries", &TRecentListsPage::btnMRUDeleteClick},
        {&btnMRUSave, "btnMRUSave", "Save", "Save the current MRU list", &TRecentListsPage::btnMRUSaveClick},
        {&btnMRUCheck, "btnMRUCheck", "Check", "Check for missing entries in current MRU list", &TRecentListsPage::btnMRUCheckClick},
        {&btnMRUTrim, "btnMRUTrim", "Trim", "Trim to X amount of entries in MRU list", &TRecentListsPage::btnMRUTrimClick},
    };
    for (const auto& b : buttons) {
        *b.button = new QToolButton(tbCats1);
        (*b.button)->setObjectName(QLatin1String(b.name));
        (*b.button)->setText(QLatin1String(b.text));
        (*b.button)->setToolTip(QLatin1String(b.hint));
        tbCats1->addWidget(*b.button);
        // The handler is copied into the lambda because the table ends with the constructor.
        connect(*b.button, &QToolButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
    }
    layout->addWidget(tbCats1);

    lbMRU = new QListWidget(page);
    lbMRU->setObjectName(QStringLiteral("lbMRU"));
    lbMRU->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbMRU->setToolTip(QStringLiteral("Click to select, ctrl/shift click to select multiple entries"));
    layout->addWidget(lbMRU, 1);

    // The activated signal comes from the user's choice and not from setCurrentIndex, so
    // cboMRUClick can put the selector back without calling itself.
    connect(cboMRU, &QComboBox::activated, this, [this] { cboMRUClick(); });
}

bool TRecentListsPage::writeShown()
{
    // With no list loaded there is nothing to write, which counts as success.
    if (ShownIndex < 0)
        return true;
    TStrings entries;
    for (int i = 0; i < lbMRU->count(); ++i)
        entries.push_back(S(lbMRU->item(i)->text()));
    edit_->WriteNumberedList(RecentListSection(ShownIndex), entries);
    // On failure changed_ stays set, so the next choice of a list or the next keepChanges tries
    // again.
    if (!edit_->Write())
        return false;
    changed_ = false;
    return true;
}

bool TRecentListsPage::keepChanges() { return !changed_ || writeShown(); }

// Defined here because the header only declares TSettingsEdit, and unique_ptr needs the full type
// to delete it.
TRecentListsPage::~TRecentListsPage() = default;

void TRecentListsPage::cboMRUClick()
{
    // A list that could not be written stays shown, so its edits are not thrown away.
    if (!keepChanges()) {
        cboMRU->setCurrentIndex(ShownIndex);
        return;
    }
    // Moves on only after the old list was dealt with, as writeShown takes its section from
    // ShownIndex.
    ShownIndex = cboMRU->currentIndex();
    lbMRU->clear();
    TStrings entries;
    edit_->ReadNumberedList(RecentListSection(ShownIndex), entries);
    for (const std::string& e : entries)
        lbMRU->addItem(Q(e));
    changed_ = false;
    // A custom export's name leads to its "Export_" section, so names can be removed here but not
    // typed in or renamed.
    const bool editable = ShownIndex != rlCustomExports;
    btnMRUAdd->setEnabled(editable);
    btnMRUEdit->setEnabled(editable);
}

bool TRecentListsPage::holds(const QString& entry) const
{
    return IndexIgnoringCase(*lbMRU, entry) >= 0;
}

void TRecentListsPage::btnMRUAddClick()
{
    // The check on -1 is needed because the Add button is enabled before the first list is loaded.
    if (ShownIndex < 0 || ShownIndex == rlCustomExports)
        return;
    const QString entry = ShownIndex == rlRecentDocuments ? chooseDocument(&dlg_, QString())
                                                         : Q(InputText("Quillaro", "Enter MRU Entry", ""));
    // Entries that differ only in letter case count as the same one.
    if (entry.isEmpty() || holds(entry))
        return;
    lbMRU->addItem(entry);
    changed_ = true;
}

void TRecentListsPage::btnMRUEditClick()
{
    QListWidgetItem* item = lbMRU->currentItem();
    if (!item || ShownIndex == rlCustomExports)
        return;
    const QString entry = ShownIndex == rlRecentDocuments
                              ? chooseDocument(&dlg_, item->text())
                              : Q(InputText("Quillaro", "Edit MRU Entry", S(item->text())));
    // The comparison is exact, so changing just the letter case is an edit.
    if (entry.isEmpty() || entry == item->text())
        return;
    item->setText(entry);
    changed_ = true;
}

void TRecentListsPage::eraseExportSections(const QStringList& names)
{
    if (names.isEmpty())
        return;
    TBigIniFile& ini = dlg_.settings();
    // The export "Web" loses the section "Export_Web". These sections go from the settings at
    // once, while the list of names waits for writeShown.
    for (const QString& name : names)
        ini.EraseSection("Export_" + S(name));
    // A write that could not be made is said where every write of the settings is.
    ini.UpdateFile();
}

void TRecentListsPage::btnMRUDeleteClick()
{
    if (Ask("Are you sure?") == TfrmAsk::ResultNo)
        return;
    QStringList removed;
    // Runs from the last row to the first, so that taking a row out does not shift the ones still
    // to be looked at.
    for (int i = lbMRU->count() - 1; i >= 0; --i)
        if (lbMRU->item(i)->isSelected()) {
            removed << lbMRU->item(i)->text();
            // takeItem hands the item over to the caller, who has to delete it.
            delete lbMRU->takeItem(i);
            changed_ = true;
        }
    if (ShownIndex == rlCustomExports)
        eraseExportSections(removed);
}

void TRecentListsPage::btnMRUSaveClick() { writeShown(); }

void TRecentListsPage::btnMRUCheckClick()
{
    if (Ask("Are you sure?") == TfrmAsk::ResultNo)
        return;
    QStringList removedExports;
    for (int i = lbMRU->count() - 1; i >= 0; --i) {
        const QString entry = lbMRU->item(i)->text();
        // Recent documents are gone when their file no longer exists; in the other lists only
        // blank entries are.
        const bool gone = ShownIndex == rlRecentDocuments ? !QFileInfo::exists(entry) : trimmed(entry).isEmpty();
        if (!gone)
            continue;
        if (ShownIndex == rlCustomExports)
            removedExports << entry;
        delete lbMRU->takeItem(i);
        changed_ = true;
    }
    // For lists other than the custom exports the names are empty and the call returns without
    // touching the settings.
    eraseExportSections(removedExports);
}

void TRecentListsPage::btnMRUTrimClick()
{
    const int count = lbMRU->count();
    const int n = InputNumber("Enter Trim To Count:", "Trim To : ", std::to_string(count - 1));
    if (n <= 0 || n >= count - 1)
        return;
    QStringList removed;
    // The first n entries stay. With 10 entries and n = 4, rows 9 down to 4 are removed and rows 0
    // to 3 are left.
    for (int i = count - 1; i >= n; --i) {
        removed << lbMRU->item(i)->text();
        delete lbMRU->takeItem(i);
    }
    changed_ = true;
    if (ShownIndex == rlCustomExports)
        eraseExportSections(removed);
}
