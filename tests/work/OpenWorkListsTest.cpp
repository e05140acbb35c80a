// The open work's record lists: what each change does to a list, what listeners hear, and that the
// file holds the work's lists at every write, with no window in sight.
#include "work/OpenWork.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using W = TWorkChange::TWhat;

struct Heard {
    W What;
    TRecordList List;
    int At;
    int To;
};

TStrings fileList(const std::string& file, const char* section)
{
    TBigIniFile doc(file);
    TStrings entries;
    doc.ReadNumberedList(section, entries);
    return entries;
}

} // namespace

TEST(OpenWorkLists, EachChangeEditsTheListAndIsToldOnce)
{
    struct Case {
        const char* name;
        std::function<void(TOpenWork&)> change;
        TStrings after;
        std::vector<W> heard;
        int at;
        int to;
    };
    const TStrings abc{"A", "B", "C"};
    const std::vector<Case> cases = {
        {"insert at the start", [](TOpenWork& w) { w.InsertEntry(TRecordList::Notes, 0, "N"); }, {"N", "A", "B", "C"}, {W::EntryInserted}, 0, -1},
        {"insert in the middle", [](TOpenWork& w) { w.InsertEntry(TRecordList::Notes, 2, "N"); }, {"A", "B", "N", "C"}, {W::EntryInserted}, 2, -1},
        {"insert past the end appends", [](TOpenWork& w) { w.InsertEntry(TRecordList::Notes, 9, "N"); }, {"A", "B", "C", "N"}, {W::EntryInserted}, 3, -1},
        {"insert at -1 appends", [](TOpenWork& w) { w.InsertEntry(TRecordList::Notes, -1, "N"); }, {"A", "B", "C", "N"}, {W::EntryInserted}, 3, -1},
        {"remove", [](TOpenWork& w) { w.RemoveEntry(TRecordList::Notes, 1); }, {"A", "C"}, {W::EntryRemoved}, 1, -1},
        {"remove out of range does nothing", [](TOpenWork& w) { w.RemoveEntry(TRecordList::Notes, 3); }, abc, {}, -1, -1},
        {"move down", [](TOpenWork& w) { w.MoveEntry(TRecordList::Notes, 0, 2); }, {"B", "C", "A"}, {W::EntryMoved}, 0, 2},
        {"move up", [](TOpenWork& w) { w.MoveEntry(TRecordList::Notes, 2, 0); }, {"C", "A", "B"}, {W::EntryMoved}, 2, 0},
        {"move onto itself does nothing", [](TOpenWork& w) { w.MoveEntry(TRecordList::Notes, 1, 1); }, abc, {}, -1, -1},
        {"move out of range does nothing", [](TOpenWork& w) { w.MoveEntry(TRecordList::Notes, 1, 3); }, abc, {}, -1, -1},
        {"the same list again is no change", [abc](TOpenWork& w) { w.SetList(TRecordList::Notes, abc); }, abc, {}, -1, -1},
        {"another list", [](TOpenWork& w) { w.SetList(TRecordList::Notes, {"C"}); }, {"C"}, {W::ListReset}, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TOpenWork work;
        work.SetList(TRecordList::Notes, abc);
        std::vector<Heard> heard;
        work.Listen([&heard](const TWorkChange& ch) { heard.push_back({ch.What, ch.List, ch.At, ch.To}); });
        c.change(work);
        EXPECT_EQ(work.List(TRecordList::Notes), c.after);
        ASSERT_EQ(heard.size(), c.heard.size());
        if (!heard.empty()) {
            EXPECT_EQ(heard[0].What, c.heard[0]);
            EXPECT_EQ(heard[0].List, TRecordList::Notes);
            if (c.at >= 0) {
                EXPECT_EQ(heard[0].At, c.at);
                EXPECT_EQ(heard[0].To, c.to);
            }
        }
        EXPECT_TRUE(work.List(TRecordList::Plan).empty()) << "another list changed";
    }
}

TEST(OpenWorkLists, TheModifiedStateIsToldWhenItTurnsAndAListenerMayLeaveWhileTold)
{
    TOpenWork work;
    int turns = 0;
    int once = 0;
    int onceId = 0;
    work.Listen([&](const TWorkChange& ch) {
        if (ch.What == W::Modified)
            ++turns;
    });
    onceId = work.Listen([&](const TWorkChange&) {
        ++once;
        work.StopListening(onceId);
    });
    work.SetModified(true);
    work.SetModified(true);
    work.SetModified(false);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(work.IsModified());
}

TEST(OpenWorkLists, EveryWriteOfTheFileHoldsTheWorksListsAsTheyStandThen)
{
    const std::string file = testenv::writeFile(QStringLiteral("lists.quil"),
                                                "[CharacterList]\nCount=1\n1={A}\n"
                                                "[{A}]\nName=Ann\n[{B}]\nName=Bob\n")
                                 .toStdString();
    TOpenWork work;
    work.ProjectIni = std::make_unique<TBigIniFile>(file);
    work.ReadListsFromDocument();
    EXPECT_EQ(work.List(TRecordList::Characters), (TStrings{"{A}"}));
    work.KeepListsWithWrites();

    // An entry whose record the file lacks is not written; the work keeps it.
    work.InsertEntry(TRecordList::Characters, 0, "{B}");
    work.InsertEntry(TRecordList::Characters, -1, "{Gone}");
    work.ProjectIni->WriteString("{A}", "Age", "30");
    ASSERT_TRUE(work.ProjectIni->UpdateFile());
    EXPECT_EQ(fileList(file, "CharacterList"), (TStrings{"{B}", "{A}"}));
    EXPECT_EQ(work.List(TRecordList::Characters).size(), 3u);

    work.MoveEntry(TRecordList::Characters, 0, 1);
    ASSERT_TRUE(work.ProjectIni->UpdateFile());
    EXPECT_EQ(fileList(file, "CharacterList"), (TStrings{"{A}", "{B}"}));

    work.RemoveEntry(TRecordList::Characters, 0);
    work.ProjectIni->EraseSection("{A}");
    ASSERT_TRUE(work.ProjectIni->UpdateFile());
    EXPECT_EQ(fileList(file, "CharacterList"), (TStrings{"{B}"}));
}
