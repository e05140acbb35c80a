// The open work's record lists: what each change does to a list, what listeners hear, and that the
// file holds the work's lists at every write, with no window in sight.
#include "work/OpenWork.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "work/ListSections.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using W = TWorkChange::TWhat;

// A copy of the notice's fields, kept so that the checks can be made after the change is over.
struct Heard {
    W What;
    TRecordList List;
    int At;
    int To;
};

// Opens the file anew, so the entries are those on disk and not those in the memory of the work's
// own document.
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
        // A value below 0 means that the positions are not compared, as for a list reset or a
        // change that tells nothing. Where it is 0 or more, `to` is compared as well, so an insert
        // or a removal must report -1 there.
        int at;
        int to;
    };
    const TStrings abc{"A", "B", "C"};
    // An insert outside the list reports the place where the entry landed, not the one asked for:
    // index 9 on three entries is told as 3. For a move, the target is the index the entry has
    // afterwards: A moved from 0 to 2 gives B, C, A. Calls that leave the list as it was expect no
    // notice.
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
        // Set before Listen, so the reset it causes is not among the notices heard.
        work.SetList(TRecordList::Notes, abc);
        std::vector<Heard> heard;
        work.Listen([&heard](const TWorkChange& ch) { heard.push_back({ch.What, ch.List, ch.At, ch.To}); });
        c.change(work);
        EXPECT_EQ(work.List(TRecordList::Notes), c.after);
        // This must be an ASSERT: with unequal counts, c.heard[0] below could read from an empty
        // vector.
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
    // The id exists only once Listen has returned, after the lambda is made, so it is captured by
    // reference and read when the notice comes.
    onceId = work.Listen([&](const TWorkChange&) {
        ++once;
        work.StopListening(onceId);
    });
    work.SetModified(true);
    // Setting the state it already has tells nothing. The two turns counted are false to true and
    // true to false, and the second listener is gone after the first of them.
    work.SetModified(true);
    work.SetModified(false);
    EXPECT_EQ(turns, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(work.IsModified());
}

TEST(OpenWorkLists, AnEmptyEntryOfTheFilesListsNamesNoRecordOfTheWork)
{
    // The lists have a blank entry in the middle, at the start and at the end, and the characters
    // also lack key 3 though Count is 4. The named records all have their sections, so an entry
    // can be missing afterwards only for being blank or absent. The entries that remain close up
    // and keep their order.
    const std::string file = testenv::writeFile(QStringLiteral("gaps.quil"),
                                                "[ChapterList]\nCount=3\n1={C1}\n2=\n3={C2}\n"
                                                "[CharacterList]\nCount=4\n1=\n2={A}\n4={B}\n"
                                                "[Documents]\nCount=2\n1={D}\n2=\n"
                                                "[{C1}]\nTitle=One\n[{C2}]\nTitle=Two\n[{A}]\nName=Ann\n"
                                                "[{B}]\nName=Bob\n[{D}]\nTitle=Maps\n")
                                 .toStdString();
    TOpenWork work;
    // The work owns the document, and it has to be in place before the lists are read from it.
    work.ProjectIni = std::make_unique<TBigIniFile>(file);
    work.ReadListsFromDocument();
    EXPECT_EQ(work.List(TRecordList::Chapters), (TStrings{"{C1}", "{C2}"}));
    EXPECT_EQ(work.List(TRecordList::Characters), (TStrings{"{A}", "{B}"})) << "a gap and a missing key";
    EXPECT_EQ(work.List(TRecordList::Documents), (TStrings{"{D}"}));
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
    // From here on UpdateFile brings the work's lists into the file. It is called after the lists
    // have been read, and nothing below writes a list section by hand.
    work.GuardWrites();

    // An entry whose record the file lacks is not written; the work keeps it.
    work.InsertEntry(TRecordList::Characters, 0, "{B}");
    // The work now holds {B}, {A}, {Gone}. {B} has a section in the file although the file's list
    // did not name it, so it is written; {Gone} has none.
    work.InsertEntry(TRecordList::Characters, -1, "{Gone}");
    // An ordinary key is written and no list is touched, so the new character list on disk must
    // come from the work at the moment of the write.
    work.ProjectIni->WriteString("{A}", "Age", "30");
    ASSERT_TRUE(work.ProjectIni->UpdateFile());
    EXPECT_EQ(fileList(file, "CharacterList"), (TStrings{"{B}", "{A}"}));
    EXPECT_EQ(work.List(TRecordList::Characters).size(), 3u);

    // Counted in the work's list of three: {B} and {A} change places and {Gone} stays last. The
    // move alone is enough for the next update to bring the new order to disk.
    work.MoveEntry(TRecordList::Characters, 0, 1);
    ASSERT_TRUE(work.ProjectIni->UpdateFile());
    EXPECT_EQ(fileList(file, "CharacterList"), (TStrings{"{A}", "{B}"}));

    // The entry and its section go together, as removing the entry leaves the record itself in the
    // document. {B} and {Gone} are left in the work and {B} in the file.
    work.RemoveEntry(TRecordList::Characters, 0);
    work.ProjectIni->EraseSection("{A}");
    ASSERT_TRUE(work.ProjectIni->UpdateFile());
    EXPECT_EQ(fileList(file, "CharacterList"), (TStrings{"{B}"}));
}

namespace {

// In workText the A5 GUIDs are characters and the F5 ones documents.
const std::string kAnn = "{A5000000-0000-0000-0000-000000000001}";
const std::string kBo = "{A5000000-0000-0000-0000-000000000002}";
const std::string kCy = "{A5000000-0000-0000-0000-000000000003}";
const std::string kSources = "{F5000000-0000-0000-0000-000000000001}";
const std::string kMaps = "{F5000000-0000-0000-0000-000000000002}";
// A record the file has, named by no list yet.
const std::string kDee = "{A5000000-0000-0000-0000-000000000004}";
// Named by no record of the file.
const std::string kGhost = "{A5000000-0000-0000-0000-000000000009}";

// The entries of both lists have their sections, so a write that follows no change has nothing to
// leave out. kDee has a section without being listed, which is why inserting it reaches the file.
std::string workText()
{
    return "[Properties]\r\nTitle=Lists\r\n"
           "[CharacterList]\r\nCount=3\r\n1=" + kAnn + "\r\n2=" + kBo + "\r\n3=" + kCy + "\r\n"
           "[" + kAnn + "]\r\nDisplayName=Ann\r\n[" + kBo + "]\r\nDisplayName=Bo\r\n"
           "[" + kCy + "]\r\nDisplayName=Cy\r\n[" + kDee + "]\r\nDisplayName=Dee\r\n"
           "[Documents]\r\nCount=2\r\n1=" + kSources + "\r\n2=" + kMaps + "\r\n"
           "[" + kSources + "]\r\nTitle=Sources\r\n[" + kMaps + "]\r\nTitle=Maps\r\n";
}

} // namespace

TEST(OpenWorkLists, TheNextWriteHoldsEachListAsTheWorkHoldsIt)
{
    struct TCase {
        const char* what;
        std::function<void(TOpenWork&)> change;
        TStrings characters;
        TStrings documents;
    };
    // The two lists are given in full for each case, so a change of one must leave the other as it
    // was. The emptied list checks that the old entries do not stay in the file when the work has
    // none.
    const TCase cases[] = {
        {"an entry appended", [](TOpenWork& w) { w.InsertEntry(TRecordList::Characters, -1, kDee); },
         {kAnn, kBo, kCy, kDee}, {kSources, kMaps}},
        {"an entry inserted first", [](TOpenWork& w) { w.InsertEntry(TRecordList::Characters, 0, kDee); },
         {kDee, kAnn, kBo, kCy}, {kSources, kMaps}},
        {"an entry removed", [](TOpenWork& w) { w.RemoveEntry(TRecordList::Characters, 1); },
         {kAnn, kCy}, {kSources, kMaps}},
        {"an entry moved down", [](TOpenWork& w) { w.MoveEntry(TRecordList::Characters, 0, 2); },
         {kBo, kCy, kAnn}, {kSources, kMaps}},
        {"the documents reordered",
         [](TOpenWork& w) { w.SetList(TRecordList::Documents, {kMaps, kSources}); },
         {kAnn, kBo, kCy}, {kMaps, kSources}},
        {"a list emptied", [](TOpenWork& w) { w.SetList(TRecordList::Characters, {}); },
         {}, {kSources, kMaps}},
        // A list may name an element only with its record: the write leaves the entry out.
        {"an entry without its record", [](TOpenWork& w) { w.InsertEntry(TRecordList::Characters, 1, kGhost); },
         {kAnn, kBo, kCy}, {kSources, kMaps}},
    };
    for (const TCase& c : cases) {
        // The file is written afresh for each case, so what an earlier case saved does not carry
        // over.
        const std::string file = S(testenv::writeFile(QStringLiteral("Works/Lists.quil"), workText().c_str()));
        TOpenWork work;
        work.ProjectFileName = file;
        work.ProjectIni = std::make_unique<TBigIniFile>(file);
        work.ReadListsFromDocument();
        // The order matters: the lists are read first, then the writes are guarded, then the
        // change is made. A change made before the reading would be made to lists not yet filled
        // from the file.
        work.GuardWrites();
        c.change(work);
        ASSERT_TRUE(work.ProjectIni->UpdateFile()) << c.what;
        // A second document read from disk, so the check does not rest on what the work's own
        // document holds in memory.
        const TBigIniFile written(file);
        EXPECT_EQ(ReadProjectList(written, kCharacterList), c.characters) << c.what;
        EXPECT_EQ(ReadProjectList(written, kDocumentsList), c.documents) << c.what;
    }
}
