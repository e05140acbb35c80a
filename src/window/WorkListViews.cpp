/*
 * Keeps the rows of each tree widget equal to the work's record list behind it. A change of the
 * work arrives in apply, which carries out a single insertion, move or removal directly and leaves
 * other cases to reconcile; a sort of the view travels the other way through takeShownOrder. Both
 * directions hold syncing_ meanwhile, so that the changes they cause are not taken for new ones.
 * Rows are matched to entries by the text of the identity column.
 */
#include "window/WorkListViews.h"
#include "window/WriterRows.h"

#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTreeWidget>
#include <QtDebug>

#include <unordered_map>

namespace {

TWorkListView::TMismatchHandler& mismatchHandler()
{
    // The entries are passed as an argument to "%s", so a percent sign in one is not read as a
    // format.
    static TWorkListView::TMismatchHandler handler = [](const std::string& what) { qWarning("%s", what.c_str()); };
    return handler;
}

} // namespace

// The view is not filled here: its rows come with the first change that apply receives, which
// leaves time to set the row maker and painter.
TWorkListView::TWorkListView(TOpenWork& work, TRecordList list, QTreeWidget& view, int identityColumn)
    : work_(work), list_(list), view_(&view), column_(identityColumn)
{
    listener_ = work_.Listen([this](const TWorkChange& change) { apply(change); });
    // A sorting view puts its rows in the order of its sort: that is then the writer's order.
    QObject::connect(view.model(), &QAbstractItemModel::layoutChanged, &receiver_, [this] {
        // While syncing_ is set the view may hold only part of the rows, and taking its order then
        // would drop entries from the work.
        if (view_ && view_->isSortingEnabled() && !syncing_)
            takeShownOrder();
    });
}

// The view may be gone before this object; view_ is then null and the last check passes without a
// report.
TWorkListView::~TWorkListView()
{
    work_.StopListening(listener_);
    CheckShown("as the window closed");
}

void TWorkListView::SetMismatchHandler(TMismatchHandler handler) { mismatchHandler() = std::move(handler); }

std::string TWorkListView::identity(const QTreeWidgetItem* row) const { return S(row->text(column_)); }

QTreeWidgetItem* TWorkListView::Row(int at) const { return view_ ? view_->topLevelItem(at) : nullptr; }

// Compares exactly, case included, and gives the first row where an entry occurs twice.
QTreeWidgetItem* TWorkListView::RowOf(const std::string& entry) const
{
    if (!view_)
        return nullptr;
    const QString wanted = Q(entry);
    for (int i = 0; i < view_->topLevelItemCount(); ++i)
        if (view_->topLevelItem(i)->text(column_) == wanted)
            return view_->topLevelItem(i);
    return nullptr;
}

TStrings TWorkListView::Shown() const
{
    TStrings shown;
    if (!view_)
        return shown;
    const int n = view_->topLevelItemCount();
    shown.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        shown.push_back(identity(view_->topLevelItem(i)));
    return shown;
}

void TWorkListView::CheckShown(const char* when) const
{
    if (!view_ || Shown() == work_.List(list_))
        return;
    std::string what = "The list \"" + std::string(kRecordLists[static_cast<int>(list_)]->Section) + "\" " + when +
                       " showed other rows than the work holds:\n  shown:";
    for (const std::string& e : Shown())
        what += " " + e;
    what += "\n  work: ";
    for (const std::string& e : work_.List(list_))
        what += " " + e;
    mismatchHandler()(what);
}

// Holds syncing_ so that apply ignores any change SetList reports back to this listener.
void TWorkListView::takeShownOrder()
{
    syncing_ = true;
    work_.SetList(list_, Shown());
    syncing_ = false;
}

void TWorkListView::apply(const TWorkChange& change)
{
    if (!view_ || syncing_ || change.List != list_ || change.What == TWorkChange::TWhat::Modified)
        return;
    if (change.What == TWorkChange::TWhat::EntryChanged) {
        const TStrings& entries = work_.List(list_);
        QTreeWidgetItem* row = Row(change.At);
        // Paints only when the row at that place still shows the entry at the same place in the
        // work; a row out of step is left as it is.
        if (painter_ && row && change.At < static_cast<int>(entries.size()) &&
            identity(row) == entries[static_cast<std::size_t>(change.At)])
            painter_(*row, identity(row));
        return;
    }
    syncing_ = true;
    const TStrings& entries = work_.List(list_);
    QTreeWidget& v = *view_;
    const bool sorting = v.isSortingEnabled();
    using W = TWorkChange::TWhat;
    // The single changes are done as such when the view stood as the work did before them, so the
    // other rows keep their selection and a long list is not compared whole at every change;
    // anything else is made to match whole.
    const int count = v.topLevelItemCount();
    const int size = static_cast<int>(entries.size());
    const auto entryAt = [&entries](int at) -> const std::string& { return entries[static_cast<std::size_t>(at)]; };
    bool done = false;
    switch (change.What) {
    // With rows a b c and b removed, the work holds a c: three rows against two entries, and row 1
    // (b) differs from entry 1 (c), so row 1 goes. Where the next entry has the same text the test
    // fails, and reconcile drops the surplus row.
    case W::EntryRemoved:
        // Taking a row out leaves a sorting view sorted as well.
        if (count == size + 1 && (change.At >= size || identity(v.topLevelItem(change.At)) != entryAt(change.At))) {
            delete v.takeTopLevelItem(change.At);
            done = true;
        }
        break;
    case W::EntryMoved:
        // The work has already moved the entry, so the row at At must equal the entry now at To.
        // Moving 0 to 2 in a b c gives b c a: row a is taken out, leaving b c, and goes in at 2.
        // To thus counts places after the removal.
        if (!sorting && count == size && identity(v.topLevelItem(change.At)) == entryAt(change.To)) {
            QTreeWidgetItem* row = v.takeTopLevelItem(change.At);
            v.insertTopLevelItem(change.To, row);
            done = true;
        }
        break;
    case W::EntryInserted: {
        // Any other count means the view was out of step before this change, so reconcile takes
        // over.
        if (count + 1 != size)
            break;
        QTreeWidgetItem* row = makeRow(entryAt(change.At));
        v.insertTopLevelItem(sorting ? count : change.At, row);
        done = true;
        // A sorting view put the row where its sort wants it; the work's entry goes there too.
        if (sorting)
            if (const int shownAt = v.indexOfTopLevelItem(row); shownAt != change.At)
                work_.MoveEntry(list_, change.At, shownAt);
        break;
    }
    default:
        break;
    }
    if (!done && Shown() != entries)
        reconcile();
    syncing_ = false;
    // A sorting view shows its own order; the work takes it.
    if (sorting && !done && Shown() != work_.List(list_))
        takeShownOrder();
}

// The row belongs to no view yet; the caller must insert it, and the view then owns it. A maker
// may return nullptr to get the plain row.
QTreeWidgetItem* TWorkListView::makeRow(const std::string& entry) const
{
    QTreeWidgetItem* row = maker_ ? maker_(entry) : nullptr;
    if (!row) {
        row = new TListRow;
        row->setText(column_, Q(entry));
    }
    if (made_)
        made_(*row);
    return row;
}

// Drops the surplus rows first, then settles the places from the top down, reusing rows further
// below before making new ones. Relies on its caller to hold syncing_.
void TWorkListView::reconcile()
{
    QTreeWidget& v = *view_;
    const TStrings& entries = work_.List(list_);
    // Rows of entries the list holds no more (or holds fewer times) go first.
    if (entries.empty()) {
        v.clear();
        return;
    }
    // An empty view (a work just opened) takes every row in one insertion, drawn once.
    if (v.topLevelItemCount() == 0) {
        QList<QTreeWidgetItem*> rows;
        rows.reserve(static_cast<qsizetype>(entries.size()));
        for (const std::string& entry : entries)
            rows.push_back(makeRow(entry));
        const bool sorting = v.isSortingEnabled();
        // With sorting off the rows go in as given; turning it on again sorts them once.
        v.setSortingEnabled(false);
        v.setUpdatesEnabled(false);
        v.addTopLevelItems(rows);
        v.setUpdatesEnabled(true);
        v.setSortingEnabled(sorting);
        return;
    }
    // Counts how often each entry is wanted, so duplicates survive in the right number. For
    // entries a b a and rows a a a c, the third a and the c are deleted.
    std::unordered_map<std::string, int> wanted;
    for (const std::string& e : entries)
        ++wanted[e];
    for (int i = 0; i < v.topLevelItemCount();) {
        auto it = wanted.find(identity(v.topLevelItem(i)));
        if (it == wanted.end() || it->second == 0) {
            // The next row moves up to i, so i stays.
            delete v.takeTopLevelItem(i);
            continue;
        }
        --it->second;
        ++i;
    }
    const bool sorting = v.isSortingEnabled();
    v.setSortingEnabled(false);
    // Before each step the rows above i already match. For entries c a b and rows a b, c is made
    // at 0 and the other two then match. As no surplus row was left, the view ends with exactly
    // the list's rows.
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const std::string& entry = entries[static_cast<std::size_t>(i)];
        if (i < v.topLevelItemCount() && identity(v.topLevelItem(i)) == entry)
            continue;
        int found = -1;
        for (int j = i + 1; j < v.topLevelItemCount(); ++j)
            if (identity(v.topLevelItem(j)) == entry) {
                found = j;
                break;
            }
        // A found row lies below i, so taking it out does not shift the place it is inserted at.
        v.insertTopLevelItem(i, found >= 0 ? v.takeTopLevelItem(found) : makeRow(entry));
    }
    if (sorting) {
        v.setSortingEnabled(true);
    }
}

// Both arrays are indexed by the value of TRecordList, and each view pointer must be non-null, as
// it is dereferenced here.
TWorkListViews::TWorkListViews(TOpenWork& work, const std::array<QTreeWidget*, kRecordListCount>& views,
                               const std::array<int, kRecordListCount>& identityColumns)
{
    for (int i = 0; i < kRecordListCount; ++i)
        views_[static_cast<std::size_t>(i)] = std::make_unique<TWorkListView>(
            work, static_cast<TRecordList>(i), *views[static_cast<std::size_t>(i)], identityColumns[static_cast<std::size_t>(i)]);
}

TWorkListViews::~TWorkListViews() = default;
