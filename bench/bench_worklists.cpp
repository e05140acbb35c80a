// Speed of a list view that follows the open work's list: entries added, moved and removed one at a
// time (as the commands do), a new order set whole (as a load or a sort does), and a sorting view.
#include "platform/Str.h"
#include "window/WorkListViews.h"
#include "work/OpenWork.h"

#include <QApplication>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The result has the shape of a braced GUID, 38 characters, so it fits the buffer with its
// terminator: entry(1) is {00000001-1A2B-3C4D-5E6F-000000001EEF}. The padded first group keeps
// text order equal to the order of n.
std::string entry(int n)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-1A2B-3C4D-5E6F-%012X}", n, n * 7919);
    return buf;
}

void bench(int n, bool sorting)
{
    TOpenWork work;
    QTreeWidget view;
    view.setColumnCount(2);
    // Declared last, so destroyed first, while the view and the work it was built on still exist.
    TWorkListView bound(work, TRecordList::Characters, view, 0);
    bound.SetRowMaker([](const std::string& e) {
        return new QTreeWidgetItem(QStringList{Q(e), Q("name " + e.substr(1, 8))});
    });
    if (sorting) {
        view.setSortingEnabled(true);
        view.sortByColumn(1, Qt::AscendingOrder);
    }
    auto t0 = Clock::now();
    // Numbers run down from n to 1, so in the ascending sorting view each new name belongs before
    // all earlier ones.
    for (int i = 0; i < n; ++i)
        work.InsertEntry(TRecordList::Characters, -1, entry(n - i));
    const double add = msSince(t0);
    double move = 0;
    // A sorting view skips the moves, and its line prints 0.0 for them.
    if (!sorting) {
        t0 = Clock::now();
        // Targets jump through the list and wrap: with n = 1000, entry 143 goes to 1001 % 1000 =
        // 1.
        for (int i = 0; i < n; ++i)
            work.MoveEntry(TRecordList::Characters, i % n, (i * 7) % n);
        move = msSince(t0);
    }
    // The time includes building the reversed copy.
    t0 = Clock::now();
    TStrings reversed(work.List(TRecordList::Characters).rbegin(), work.List(TRecordList::Characters).rend());
    work.SetList(TRecordList::Characters, reversed);
    const double reorder = msSince(t0);
    t0 = Clock::now();
    while (!work.List(TRecordList::Characters).empty())
        work.RemoveEntry(TRecordList::Characters, 0);
    const double remove = msSince(t0);
    std::printf("  %6d entries%s: add one by one %8.1f ms, move one by one %8.1f ms, new order whole %7.1f ms, "
                "remove one by one %8.1f ms\n",
                n, sorting ? " (sorting view)" : "               ", add, move, reorder, remove);
}

} // namespace

int main(int argc, char** argv)
{
    // Must precede the QApplication, whose constructor chooses the platform plugin; offscreen
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::printf("A list view following the work's list:\n");
    for (int n : {1000, 5000})
        for (bool sorting : {false, true})
            bench(n, sorting);
    return 0;
}
