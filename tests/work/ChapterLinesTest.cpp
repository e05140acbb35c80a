// The open work's chapter records: what each chapter's row shows is held by the work, read back
// in the chapter order, and every change of a record is told to those that show it.
#include "work/OpenWork.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Title, flag and state index are the caller's and the other values set here are fixed, so two
// calls with equal arguments give equal records. That is what lets a case below set "the same
// record again" by building it anew.
TChapterLine line(const std::string& title, int flag = -1, int state = 0)
{
    TChapterLine l;
    l.Title = title;
    l.Words = "1,200";
    l.Count = "1200";
    l.GoalState = "FALSE";
    l.RunningTotal = "0";
    l.Flag = flag;
    l.StateIndex = state;
    return l;
}

} // namespace

TEST(ChapterLines, TheRowsComeInTheChapterOrderWithEachChaptersRecord)
{
    TOpenWork work;
    // The records go in before the chapter list exists and in the reverse of its order, so the
    // order of the rows can come from the list alone.
    work.SetChapterLine("G2", line("Two", 7, 3));
    work.SetChapterLine("G1", line("One"));
    work.SetList(TRecordList::Chapters, {"G1", "G2", "G3"});

    const TChapterRows rows = work.ChapterRows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].GUID, "G1");
    EXPECT_EQ(rows[0].Title, "One");
    EXPECT_EQ(rows[1].GUID, "G2");
    EXPECT_EQ(rows[1].Title, "Two");
    EXPECT_EQ(rows[1].Flag, 7);
    EXPECT_EQ(rows[1].StateIndex, 3);
    EXPECT_EQ(rows[1].Count, "1200");
    EXPECT_EQ(rows[2].GUID, "G3") << "a chapter without a record has an empty one";
    EXPECT_EQ(static_cast<const TChapterLine&>(rows[2]), TChapterLine{});
    EXPECT_FALSE(rows[1].Selected || rows[1].Checked) << "the work holds no choice of the list's";

    // Moving entry 0 to 1 turns G1, G2, G3 into G2, G1, G3, so the first row now shows G2's
    // record, "Two".
    work.MoveEntry(TRecordList::Chapters, 0, 1);
    EXPECT_EQ(work.ChapterRows()[0].Title, "Two") << "the record goes with its chapter";
    EXPECT_TRUE(work.HasChapterLine("G1"));
    // Clearing drops the records and leaves the order: the first row is still there to be read,
    // with an empty title.
    work.ClearChapterLines();
    EXPECT_FALSE(work.HasChapterLine("G1"));
    EXPECT_EQ(work.ChapterRows()[0].Title, "");
}

TEST(ChapterLines, AChangedRecordIsToldAtEachPlaceThatShowsItAndAnUnchangedOneNotAtAll)
{
    struct Case {
        const char* name;
        TStrings order;
        TChapterLine set;
        // The positions expected in the notices, in the order told. An empty list means that no
        // listener is called.
        std::vector<int> toldAt;
    };
    // G1 is the chapter changed in each case, and the order decides where it is told: in G0, G1,
    // G2 it stands at index 1. The last order lacks G1, so there is no place to tell.
    const std::vector<Case> cases = {
        {"a new title", {"G0", "G1", "G2"}, line("Renamed"), {1}},
        {"a marker", {"G0", "G1"}, line("One", 12), {1}},
        {"the same record again", {"G0", "G1"}, line("One"), {}},
        {"a chapter not in the order", {"G0"}, line("Renamed"), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOpenWork work;
        // Record and order are set before Listen, so their own notices do not get into the count.
        work.SetChapterLine("G1", line("One"));
        work.SetList(TRecordList::Chapters, c.order);
        std::vector<int> told;
        work.Listen([&told](const TWorkChange& ch) {
            EXPECT_EQ(ch.What, TWorkChange::TWhat::EntryChanged);
            EXPECT_EQ(ch.List, TRecordList::Chapters);
            told.push_back(ch.At);
        });
        work.SetChapterLine("G1", c.set);
        EXPECT_EQ(told, c.toldAt);
        // The record is held even where nothing was told, as for the chapter that the order leaves
        // out.
        EXPECT_EQ(work.ChapterLine("G1"), c.set);
    }
}

TEST(ChapterLines, AChangeStartsFromTheRecordAsItStands)
{
    TOpenWork work;
    work.SetChapterLine("G1", line("One", 4, 2));
    // The callback gets the stored record by reference and touches one field. A record built
    // afresh here would lose the title, flag 4 and state 2 checked below.
    work.ChangeChapterLine("G1", [](TChapterLine& l) { l.GoalState = "TRUE"; });
    const TChapterLine& now = work.ChapterLine("G1");
    EXPECT_EQ(now.GoalState, "TRUE");
    EXPECT_EQ(now.Title, "One");
    EXPECT_EQ(now.Flag, 4);
    EXPECT_EQ(now.StateIndex, 2);
}
