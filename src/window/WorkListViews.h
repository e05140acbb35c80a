#pragma once
// The window's list views of the open work's record lists: the chapter list and the eight element
// lists show the work's entries in the work's order. A change of the work's list reaches its view
// at once; the view makes the row of a new entry with its front's row maker and shows a changed
// record with its front's row painter.
#include "work/ListSections.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <string>

class QTreeWidget;
class QTreeWidgetItem;
class TOpenWork;
struct TWorkChange;

class TWorkListView {
public:
    TWorkListView(TOpenWork& work, TRecordList list, QTreeWidget& view, int identityColumn);
    ~TWorkListView();
    TWorkListView(const TWorkListView&) = delete;
    TWorkListView& operator=(const TWorkListView&) = delete;

    // Makes the row of an entry the view does not show yet (a row of no list).
    using TRowMaker = std::function<QTreeWidgetItem*(const std::string& entry)>;
    void SetRowMaker(TRowMaker maker) { maker_ = std::move(maker); }
    // Shows an entry's record on its row, when the record changes.
    using TRowPainter = std::function<void(QTreeWidgetItem& row, const std::string& entry)>;
    void SetRowPainter(TRowPainter painter) { painter_ = std::move(painter); }
    // Learns of each row just made, before the view shows it: a long list made whole at once (an
    // open) tells its progress by it.
    using TRowMade = std::function<void(const QTreeWidgetItem& row)>;
    void SetRowMade(TRowMade made) { made_ = std::move(made); }

    // The view's row of the entry at `at` of the work's list, or nullptr.
    QTreeWidgetItem* Row(int at) const;
    QTreeWidgetItem* RowOf(const std::string& entry) const;
    // The entries the view shows, in its order.
    TStrings Shown() const;

    // Whoever learns of a view that shows other rows than its work's list: the program warns on
    // the terminal; the tests fail.
    using TMismatchHandler = std::function<void(const std::string& what)>;
    static void SetMismatchHandler(TMismatchHandler handler);
    // Reports a view whose rows differ from its work's list.
    void CheckShown(const char* when) const;

private:
    void apply(const TWorkChange& change);
    // Makes the rows match the work's list, keeping every row that is still in it.
    void reconcile();
    void takeShownOrder();
    // The row of an entry: its maker's, or one that shows only the entry.
    QTreeWidgetItem* makeRow(const std::string& entry) const;
    std::string identity(const QTreeWidgetItem* row) const;

    TOpenWork& work_;
    TRecordList list_;
    // The receiver of the view's signals: they stop reaching this object when it goes.
    QObject receiver_;
    QPointer<QTreeWidget> view_;
    int column_;
    TRowMaker maker_;
    TRowPainter painter_;
    TRowMade made_;
    int listener_ = 0;
    // The view is being changed to follow the work (or the work to follow a sort of the view).
    bool syncing_ = false;
};

// The nine views, in the order of TRecordList.
class TWorkListViews {
public:
    TWorkListViews(TOpenWork& work, const std::array<QTreeWidget*, kRecordListCount>& views,
                   const std::array<int, kRecordListCount>& identityColumns);
    ~TWorkListViews();
    TWorkListView& operator[](TRecordList list) { return *views_[static_cast<std::size_t>(list)]; }

private:
    std::array<std::unique_ptr<TWorkListView>, kRecordListCount> views_;
};
