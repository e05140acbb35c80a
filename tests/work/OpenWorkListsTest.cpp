// The open work's element lists, changed with no window: the next write of the work's file holds
// each list as the work holds it then.
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "work/ListSections.h"
#include "work/OpenWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

const std::string kAnn = "{A5000000-0000-0000-0000-000000000001}";
const std::string kBo = "{A5000000-0000-0000-0000-000000000002}";
const std::string kCy = "{A5000000-0000-0000-0000-000000000003}";
const std::string kSources = "{F5000000-0000-0000-0000-000000000001}";
const std::string kMaps = "{F5000000-0000-0000-0000-000000000002}";
// A record the file has, named by no list yet.
const std::string kDee = "{A5000000-0000-0000-0000-000000000004}";
// Named by no record of the file.
const std::string kGhost = "{A5000000-0000-0000-0000-000000000009}";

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
        const std::string file = S(testenv::writeFile(QStringLiteral("Works/Lists.quil"), workText().c_str()));
        TOpenWork work;
        work.ProjectFileName = file;
        work.ProjectIni = std::make_unique<TBigIniFile>(file);
        work.ReadListsFromDocument();
        work.KeepListsWithWrites();
        c.change(work);
        ASSERT_TRUE(work.ProjectIni->UpdateFile()) << c.what;
        const TBigIniFile written(file);
        EXPECT_EQ(ReadProjectList(written, kCharacterList), c.characters) << c.what;
        EXPECT_EQ(ReadProjectList(written, kDocumentsList), c.documents) << c.what;
    }
}
