// A list view bound to a list of the open work: it follows every change of the work's list, keeps
// the rows it still shows (with their selection), gives a sorted order back to the work, and tells
// of a view changed behind the work's back.
#include "window/WorkListViews.h"

#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct Bound {
    TOpenWork work;
    QTreeWidget view;
    std::unique_ptr<TWorkListView> binding;
    int made = 0;

    explicit Bound(const TStrings& entries)
    {
        view.setColumnCount(2);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        binding = std::make_unique<TWorkListView>(work, TRecordList::Items, view, 0);
        binding->SetRowMaker([this](const std::string& entry) {
            ++made;
            return new QTreeWidgetItem(QStringList{Q(entry), Q("name of " + entry)});
        });
        work.SetList(TRecordList::Items, entries);
        made = 0;
    }
    TStrings shown() const { return binding->Shown(); }
    std::vector<std::string> selected() const
    {
        std::vector<std::string> s;
        for (int i = 0; i < view.topLevelItemCount(); ++i)
            if (view.topLevelItem(i)->isSelected())
                s.push_back(S(view.topLevelItem(i)->text(0)));
        return s;
    }
};

} // namespace

TEST(WorkListView, TheViewFollowsEveryChangeOfTheWorksList)
{
    Bound b({"A", "B", "C", "D"});
    EXPECT_EQ(b.shown(), (TStrings{"A", "B", "C", "D"}));
    b.view.topLevelItem(1)->setSelected(true); // B
    b.view.topLevelItem(3)->setSelected(true); // D

    b.work.InsertEntry(TRecordList::Items, 1, "N");
    EXPECT_EQ(b.shown(), (TStrings{"A", "N", "B", "C", "D"}));
    EXPECT_EQ(b.made, 1);
    EXPECT_EQ(b.view.topLevelItem(1)->text(1), QStringLiteral("name of N"));

    b.work.RemoveEntry(TRecordList::Items, 3); // C
    b.work.MoveEntry(TRecordList::Items, 0, 3); // A to the end
    EXPECT_EQ(b.shown(), (TStrings{"N", "B", "D", "A"}));
    // The rows that stayed put keep their selection.
    EXPECT_EQ(b.selected(), (std::vector<std::string>{"B", "D"}));

    // A new order keeps every row still listed and makes only the new ones.
    b.work.SetList(TRecordList::Items, {"D", "X", "B"});
    EXPECT_EQ(b.shown(), (TStrings{"D", "X", "B"}));
    EXPECT_EQ(b.made, 2);
    EXPECT_EQ(b.view.topLevelItem(0)->text(1), QStringLiteral("name of D"));

    b.work.SetList(TRecordList::Items, {});
    EXPECT_EQ(b.view.topLevelItemCount(), 0);
    // A change of another list leaves this view alone.
    b.work.SetList(TRecordList::Plan, {"P"});
    EXPECT_EQ(b.view.topLevelItemCount(), 0);
}

TEST(WorkListView, ARowTheCommandAddedItselfIsKeptAsItIs)
{
    Bound b({"A", "B"});
    auto* row = new QTreeWidgetItem(QStringList{QStringLiteral("N"), QStringLiteral("made by the command")});
    b.view.insertTopLevelItem(1, row);
    b.work.InsertEntry(TRecordList::Items, 1, "N");
    EXPECT_EQ(b.shown(), (TStrings{"A", "N", "B"}));
    EXPECT_EQ(b.made, 0);
    EXPECT_EQ(b.view.topLevelItem(1), row);
}

TEST(WorkListView, ASortedViewGivesItsOrderToTheWork)
{
    Bound b({"C", "A", "B"});
    b.view.setSortingEnabled(true);
    b.view.sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(b.work.List(TRecordList::Items), (TStrings{"A", "B", "C"}));
    // A new entry lands where the sort puts it, in the view and in the work.
    b.work.InsertEntry(TRecordList::Items, -1, "AB");
    EXPECT_EQ(b.shown(), (TStrings{"A", "AB", "B", "C"}));
    EXPECT_EQ(b.work.List(TRecordList::Items), b.shown());
    b.view.sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(b.work.List(TRecordList::Items), (TStrings{"C", "B", "AB", "A"}));
    // A row the command sorted in itself, then told to the work at the end of its list.
    b.view.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("BB")}));
    b.work.InsertEntry(TRecordList::Items, -1, "BB");
    EXPECT_EQ(b.shown(), (TStrings{"C", "BB", "B", "AB", "A"}));
    EXPECT_EQ(b.work.List(TRecordList::Items), b.shown());
    b.work.RemoveEntry(TRecordList::Items, 2);
    EXPECT_EQ(b.shown(), (TStrings{"C", "BB", "AB", "A"}));
    EXPECT_EQ(b.work.List(TRecordList::Items), b.shown());
}

TEST(WorkListView, AViewChangedBehindTheWorksBackIsReported)
{
    std::vector<std::string> reports;
    TWorkListView::SetMismatchHandler([&reports](const std::string& what) { reports.push_back(what); });
    {
        Bound b({"A", "B"});
        b.binding->CheckShown("now");
        EXPECT_TRUE(reports.empty());
        delete b.view.takeTopLevelItem(0);
        b.binding->CheckShown("now");
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_NE(reports[0].find("\"ItemsList\""), std::string::npos) << reports[0];
    }
    // The binding checks once more as it goes.
    EXPECT_EQ(reports.size(), 2u);
    TWorkListView::SetMismatchHandler([](const std::string& what) { ADD_FAILURE() << what; });
}

TEST(WorkListView, AChangedRecordIsShownOnTheRowsOfItsEntryAlone)
{
    TOpenWork work;
    QTreeWidget view;
    view.setColumnCount(3);
    TWorkListView binding(work, TRecordList::Chapters, view, 2);
    binding.SetRowPainter([&work](QTreeWidgetItem& row, const std::string& guid) {
        row.setText(0, Q(work.ChapterLine(guid).Title));
    });
    work.SetList(TRecordList::Chapters, {"G1", "G2", "G3"});
    view.topLevelItem(1)->setSelected(true);
    ASSERT_EQ(view.topLevelItem(1)->text(0), QString()) << "rows are made, not painted";

    TChapterLine renamed;
    renamed.Title = "The Crossing";
    work.SetChapterLine("G2", renamed);
    EXPECT_EQ(view.topLevelItem(1)->text(0), QStringLiteral("The Crossing"));
    EXPECT_EQ(view.topLevelItem(0)->text(0), QString());
    EXPECT_EQ(view.topLevelItem(2)->text(0), QString());
    EXPECT_TRUE(view.topLevelItem(1)->isSelected()) << "the row stays the one shown";
    EXPECT_EQ(view.topLevelItemCount(), 3);
}
