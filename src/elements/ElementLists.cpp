// The element list pages: columns, selection commands, delete and the mention refresh.
#include "elements/ElementsFront.h"

#include "window/uAsk.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/ListSections.h"
#include "work/OpenWork.h"
#include "window/uDLGInputTXT.h"
#include "work/ChapterStore.h"
#include "elements/CharacterRecord.h"
#include "elements/ElementRowColours.h"
#include "elements/ElementRows.h"
#include "platform/Str.h"
#include "reports/ReportsFront.h"

#include <QAction>
#include <QApplication>
#include <QAbstractItemModel>
#include <QHeaderView>
#include <QIcon>
#include <QStackedWidget>
#include <QToolBar>
#include <QTreeWidget>

#include <functional>
#include <unordered_map>

namespace {

struct TListSetup {
    TElementKind kind;
    QStringList columns;
};

// Other code relies on these positions: column 0 holds the GUID except for documents, where it is
// column 2, and the mention columns start at 3, where RefreshMentions writes and SelectUnused
// reads. A moved column has to be moved there too.
const std::vector<TListSetup>& listSetups()
{
    static const std::vector<TListSetup> setups = {
        {TElementKind::Character,
         {"ID", "Display Name", "Full Name", "Mentioned", "VP Chap.", "VP W/C", "Appears (First)", "Appears (Last)"}},
        {TElementKind::Item, {"ID", "Display Name", "Name", "Chapter(s) Mentioned", "First Appears", "Last Seen"}},
        {TElementKind::Location, {"ID", "Display Name", "Name", "Chapter(s) Mentioned", "First Appears", "Last Seen"}},
        {TElementKind::Organization,
         {"GUID", "Display Name", "Name", "Chapter(s) Mentioned", "First Appears", "Last Seen"}},
        {TElementKind::Note, {"ID", "Title", "Summary"}},
        {TElementKind::Dictionary, {"GUID", "Word", "Meaning", "Chapter(s) Mentioned", "First Appears", "Last Seen"}},
        {TElementKind::Plan, {"ID", "Title", "Status", "Associated With", "Summary"}},
        {TElementKind::Document, {"Title", "Summary", "GUID"}},
    };
    return setups;
}

// The actions of the shared list commands; an empty name means the kind has no such command.
struct TListActions {
    TElementKind kind;
    const char* all;
    const char* none;
    const char* invert;
    const char* unused;
    const char* byTag;
    const char* del;
    const char* refresh;
};

// The names must match the window's actions, irregular ones included (actItemSelectAll beside
// actItemsSelectInvert); a name that finds no action is passed over silently. Missing commands are
// empty strings and not null, because initLists looks at the first character.
const std::vector<TListActions>& listActions()
{
    static const std::vector<TListActions> table = {
        {TElementKind::Character, "actCharSelectAll", "actCharSelectNone", "actCharSelectInvert",
         "actCharSelectUnused", "actCharFindByTag", "actCharDelete", "actCharRefresh"},
        {TElementKind::Item, "actItemSelectAll", "actItemSelectNone", "actItemsSelectInvert", "actItemsSelectUnused",
         "actItemFindByTag", "actItemDelete", "actItemRefresh"},
        {TElementKind::Location, "actLocationSelectAll", "actLocationSelectNone", "actLocationSelectInvert",
         "actLocationSelectUnused", "actLocationFindByTag", "actLocationDelete", "actLocationRefresh"},
        {TElementKind::Organization, "actOrgSelectAll", "actOrgSelectNone", "actOrgSelectInvert",
         "actOrgSelectUnused", "actOrgFindByTag", "actOrgDelete", "actOrgRefresh"},
        {TElementKind::Note, "actNotesSelectAll", "actNotesSelectNone", "actNotesSelectInvert", "", "",
         "actNotesDelete", ""},
        {TElementKind::Dictionary, "actDictSelectAll", "actDictSelectNone", "actDictSelectInvert",
         "actDictSelectUnused", "actDictFindByTag", "actDictDelete", "actDictRefresh"},
        {TElementKind::Plan, "actPlanSelectAll", "actPlanSelectNone", "actPlanSelectInvert", "", "", "actPlanDelete",
         ""},
        {TElementKind::Document, "actDocuSelectAll", "actDocuSelectNone", "actDocuSelectInvert", "", "",
         "actDocuDelete", ""},
    };
    return table;
}

std::string caption(const QTreeWidgetItem* row) { return S(row->text(0)); }

// The row's GUID: research documents keep it in their hidden third column.
std::string rowGuid(TElementKind kind, const QTreeWidgetItem* row)
{
    return kind == TElementKind::Document ? S(row->text(2)) : caption(row);
}

// Keeps a list and its page from being changed while a long walk over it runs.
class TBusyList {
public:
    // The bar may be null, the list may not. Override cursors stack up in Qt, so the one set here
    // needs exactly one restore, which the destructor gives on every way out.
    TBusyList(QTreeWidget* list, QWidget* bar) : list_(list), bar_(bar)
    {
        list_->setEnabled(false);
        if (bar_)
            bar_->setEnabled(false);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~TBusyList()
    {
        list_->setEnabled(true);
        if (bar_)
            bar_->setEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    TBusyList(const TBusyList&) = delete;
    TBusyList& operator=(const TBusyList&) = delete;

private:
    QTreeWidget* list_;
    QWidget* bar_;
};

} // namespace

QWidget* ElementsFront::previewPanel(TElementKind kind) const
{
    return previewPanels_.at(static_cast<std::size_t>(kind));
}

// To be run once, before rows are added: a second run would connect every command twice, and rows
// already present get no picture, since that is set only on insertion.
void ElementsFront::initLists()
{
    for (const TListSetup& s : listSetups()) {
        QTreeWidget* lv = listOf(s.kind);
        lv->setHeaderLabels(s.columns);
        lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
        lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lv->setStyleSheet(QStringLiteral("QTreeWidget { background: silver; }"));
    }
    listOf(TElementKind::Character)->setColumnWidth(0, 22);
    listOf(TElementKind::Character)->setItemDelegate(new TElementRowColours(work(), false, listOf(TElementKind::Character)));
    for (QTreeWidget* lv : {listOf(TElementKind::Item), listOf(TElementKind::Location), listOf(TElementKind::Organization)})
        lv->setItemDelegate(new TElementRowColours(work(), true, lv));
    listOf(TElementKind::Document)->setColumnHidden(2, true);
    // Each kind's rows carry its own picture in the first column, whichever command adds them.
    for (TElementKind kind : {TElementKind::Character, TElementKind::Item, TElementKind::Location,
                              TElementKind::Organization, TElementKind::Note, TElementKind::Dictionary,
                              TElementKind::Plan, TElementKind::Document}) {
        QTreeWidget* lv = listOf(kind);
        const QIcon picture = ElementKindIcon(kind);
        QObject::connect(lv->model(), &QAbstractItemModel::rowsInserted, lv,
                         [lv, picture](const QModelIndex& parent, int first, int last) {
                             // A valid parent means child items were added; only top-level rows
                             // get the picture, and `first` and `last` count within the parent.
                             if (parent.isValid())
                                 return;
                             for (int r = first; r <= last; ++r)
                                 if (QTreeWidgetItem* row = lv->topLevelItem(r))
                                     row->setIcon(0, picture);
                         });
    }
    // Clicking a header sorts the characters; the other lists keep the order of adding.
    listOf(TElementKind::Character)->setSortingEnabled(true);
    listOf(TElementKind::Character)->sortByColumn(1, Qt::AscendingOrder);

    // An empty name or an unknown action binds nothing, so the table may have gaps. The handler is
    // copied into the connection and so outlives the loop that made it.
    const auto bind = [this](const char* name, std::function<void()> handler) {
        if (!*name)
            return;
        QAction* a = action(name);
        if (!a)
            return;
        QObject::connect(a, &QAction::triggered, window(), [handler] { handler(); });
    };
    for (const TListActions& t : listActions()) {
        const TElementKind k = t.kind;
        bind(t.all, [this, k] { SelectAll(k); });
        bind(t.none, [this, k] { SelectNone(k); });
        bind(t.invert, [this, k] { SelectInvert(k); });
        bind(t.unused, [this, k] { SelectUnused(k); });
        bind(t.byTag, [this, k] { FindByTag(k); });
        bind(t.del, [this, k] { DeleteSelected(k); });
        bind(t.refresh, [this, k] { RefreshMentions(k); });
        // Selecting needs nothing but the list; the handlers check for an open work.
        for (const char* name : {t.all, t.none, t.invert, t.unused, t.byTag})
            if (*name)
                if (QAction* a = action(name))
                    a->setEnabled(true);
    }

    // Double-clicking a row runs its kind's edit command, as far as that command is on.
    const std::pair<TElementKind, const char*> edits[] = {
        {TElementKind::Character, "actCharEdit"}, {TElementKind::Item, "actItemEdit"},
        {TElementKind::Location, "actLocationEdit"}, {TElementKind::Organization, "actOrgEdit"},
        {TElementKind::Note, "actNotesEdit"},     {TElementKind::Dictionary, "actDictEdit"},
        {TElementKind::Plan, "actPlanEdit"},      {TElementKind::Document, "actDocuEdit"}};
    for (const auto& [kind, name] : edits) {
        // The controls are updated first so that isEnabled speaks of the state after the click.
        // `name = name` makes a copy, as a structured binding cannot be captured plainly before
        // C++20.
        QObject::connect(listOf(kind), &QTreeWidget::itemDoubleClicked, window(), [this, name = name] {
            updateControls();
            if (QAction* a = action(name); a && a->isEnabled())
                a->trigger();
        });
    }

    // Showing a page with mention columns recounts them when the user asked for that.
    QObject::connect(projectPages(), &QStackedWidget::currentChanged, window(), [this](int page) {
        QAction* automatic = action("actSettingsRefreshReports");
        if (!automatic || !automatic->isChecked())
            return;
        // The page numbers of these kinds differ, so one change of page recounts one list at most.
        for (TElementKind k : {TElementKind::Character, TElementKind::Item, TElementKind::Location,
                               TElementKind::Organization, TElementKind::Dictionary})
            if (ElementKindInfo(k).Page == page)
                RefreshMentions(k);
    });
}

void ElementsFront::SelectAll(TElementKind kind)
{
    QTreeWidget* lv = listOf(kind);
    lv->selectAll();
    if (kind == TElementKind::Character)
        lv->setFocus();
}

void ElementsFront::SelectNone(TElementKind kind)
{
    QTreeWidget* lv = listOf(kind);
    lv->clearSelection();
    if (kind == TElementKind::Character)
        lv->setFocus();
}

void ElementsFront::SelectInvert(TElementKind kind)
{
    QTreeWidget* lv = listOf(kind);
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        row->setSelected(!row->isSelected());
    }
    if (kind == TElementKind::Character)
        lv->setFocus();
}

// Goes by the text already in the column, not by a new search, and sets every row, so an earlier
// selection is replaced. The word must stay the one MentionTable writes.
void ElementsFront::SelectUnused(TElementKind kind)
{
    QTreeWidget* lv = listOf(kind);
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        row->setSelected(row->text(3) == QLatin1String("Unused"));
    }
}

void ElementsFront::FindByTag(TElementKind kind)
{
    if (!projectOpen())
        return;
    QTreeWidget* lv = listOf(kind);
    // Taken before the selection is cleared, since the first selected row supplies the suggested
    // answer. The clearing comes before the question, so a cancelled one leaves nothing selected.
    const QList<QTreeWidgetItem*> selected = lv->selectedItems();
    const std::string def = selected.isEmpty() ? std::string() : S(selected.first()->text(2));
    lv->clearSelection();
    const std::string answer = InputText("Quillaro", "Find By Tag (Case Insensitive) : ", def);
    if (answer.empty())
        return;
    const TBigIniFile& doc = *work().ProjectIni;
    // Tags have no column, so they are read from each row's record in the project.
    selectRowsHolding(lv, answer,
                      [&](const QTreeWidgetItem& row) { return doc.ReadString(rowGuid(kind, &row), "Tags", ""); });
    lv->setFocus();
}

void ElementsFront::selectRowsHolding(QTreeWidget* lv, const std::string& answer,
                                      const std::function<std::string(const QTreeWidgetItem&)>& textOf)
{
    // The same flag is given for the term and the rows' texts, so both sides are prepared alike.
    // Each row is set either way: one that does not match is deselected.
    const TSearchText term = TSearchText::FromUtf8(answer, true);
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        row->setSelected(TSearchText::FromUtf8(textOf(*row), true).Find(term).Found());
    }
}

// For each selected row the record goes first and then the list entry. Connections to deleted
// characters are cleaned up once all those rows are gone, because the rows left over say who still
// exists.
void ElementsFront::DeleteSelected(TElementKind kind)
{
    if (!projectOpen())
        return;
    QTreeWidget* lv = listOf(kind);
    const auto count = static_cast<std::int32_t>(lv->selectedItems().size());
    if (count == 0 || Ask(DeleteQuestion(kind, count)) != 6)
        return;
    // Records, rows and the connections to the deleted characters go to the file in one write.
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        if (!row->isSelected())
            continue;
        // Must come before removeShownElement, after which `row` may no longer be read.
        EraseElement(*work().ProjectIni, kind, rowGuid(kind, row));
        removeShownElement(kind, i);
    }
    if (kind == TElementKind::Character)
        dropConnectionsToMissingCharacters();
    FlushWork(work());
    work().SetModified(true);
}

// `at` is a row of the view, but the work's list may be ordered otherwise. If the characters stand
// as Zoe, Ann in the work and are shown sorted as Ann, Zoe, then row 0 is Ann while entry 0 is
// Zoe, and IndexOf turns the 0 into 1.
void ElementsFront::removeShownElement(TElementKind kind, int at)
{
    const TRecordList list = recordListOf(kind);
    const std::string guid = rowGuid(kind, listOf(kind)->topLevelItem(at));
    // The view shows the work's order; the element is looked up only should the two differ.
    const TStrings& entries = work().List(list);
    if (at >= static_cast<int>(entries.size()) || entries[static_cast<std::size_t>(at)] != guid)
        at = work().IndexOf(list, guid);
    work().RemoveEntry(list, at);
}

// Works from the rows still shown, so it must run after the deleted ones are gone. Connections are
// held by each remaining character, hence the walk over all of them.
void ElementsFront::dropConnectionsToMissingCharacters()
{
    TBigIniFile& doc = *work().ProjectIni;
    QTreeWidget* lv = listOf(TElementKind::Character);
    std::vector<std::string> remaining;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        remaining.push_back(rowGuid(TElementKind::Character, lv->topLevelItem(i)));
    for (const std::string& guid : remaining) {
        std::vector<TConnectionEntry> connections = ReadConnections(doc, guid);
        const std::size_t before = connections.size();
        KeepKnownConnections(connections, remaining);
        // An unchanged count is taken to mean that nothing was dropped, which spares writing the
        // record again.
        if (connections.size() == before)
            continue;
        WriteConnections(doc, guid, connections);
    }
}

// Runs in three steps: gather chapters and names, search them in MentionTable, write the cells.
// Chapters and names are gathered beforehand because events are handled during the search and may
// change the rows.
void ElementsFront::RefreshMentions(TElementKind kind)
{
    if (!projectOpen())
        return;
    QTreeWidget* lv = listOf(kind);
    const TBigIniFile& doc = *work().ProjectIni;

    // The chapters in book order, as last committed to the store.
    std::vector<TMentionChapter> chapters;
    const TStrings& order = work().List(TRecordList::Chapters);
    chapters.reserve(order.size());
    for (const std::string& guid : order) {
        TMentionChapter c;
        c.GUID = guid;
        c.Title = doc.ReadString(c.GUID, "Title", "Untitled");
        c.ViewPoint = TrimText(doc.ReadString(c.GUID, "ViewPoint", ""));
        // Without a chapter store the texts are empty, so no name is found in them.
        c.Text = work().Chapters ? work().Chapters->GetChapterText(c.GUID) : std::string();
        // Words are needed only for the viewpoint column, which characters alone have; other
        // chapters keep 0.
        if (kind == TElementKind::Character && !c.ViewPoint.empty())
            c.Words = reports().CountWords(c.Text.Text());
        chapters.push_back(std::move(c));
    }

    // Needed because the search below handles events between chapters, and the user could
    // otherwise act on this list meanwhile.
    TBusyList busy(lv, toolBarOf(kind));
    // Setting cells must not re-sort the rows being walked.
    const bool sorting = lv->isSortingEnabled();
    lv->setSortingEnabled(false);
    std::vector<TMentionElement> elements;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const std::string guid = rowGuid(kind, lv->topLevelItem(i));
        elements.push_back({guid, ReadElementNames(doc, kind, guid)});
    }
    const std::vector<std::vector<std::string>> table =
        MentionTable(kind, elements, chapters, [] { QCoreApplication::processEvents(); });
    // The rows as they stand once the chapters are searched, each found again by its element.
    std::unordered_map<std::string, std::size_t> byGuid;
    // For a GUID listed twice emplace keeps the first, which is enough as both read the same
    // record.
    for (std::size_t e = 0; e < elements.size(); ++e)
        byGuid.emplace(elements[e].GUID, e);
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        const auto e = byGuid.find(rowGuid(kind, row));
        // A row added during the search has no counts yet and keeps its cells until the next
        // refresh.
        if (e == byGuid.end())
            continue;
        // Column 0 of the table is column 3 of the row: characters fill 3 to 7, the other kinds 3
        // to 5.
        for (std::size_t c = 0; c < table[e->second].size(); ++c)
            row->setText(static_cast<int>(c) + 3, Q(table[e->second][c]));
    }
    lv->setSortingEnabled(sorting);
}

// Compares without regard to case, unlike IndexOfListCaption, and gives the Display Name column.
// An unknown GUID gives an empty string.
std::string ElementsFront::CharacterNameByGUID(const std::string& guid) const
{
    const QTreeWidget* lv = listOf(TElementKind::Character);
    const QString wanted = Q(guid);
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(0).compare(wanted, Qt::CaseInsensitive) == 0)
            return S(lv->topLevelItem(i)->text(1));
    return {};
}

// Exact match on column 0 of the top-level rows, which is the GUID for all kinds but documents,
// where it is the title. The answer is the row as sorted now, so it goes stale when rows move.
int IndexOfListCaption(const QTreeWidget* list, const std::string& text)
{
    const QString wanted = Q(text);
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == wanted)
            return i;
    return -1;
}

bool ListCaptionExists(const QTreeWidget* list, const std::string& text) { return IndexOfListCaption(list, text) >= 0; }
