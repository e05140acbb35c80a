// The elements a chapter names and the character file taken in by the character import, worked on
// the open work alone: no main window is constructed here.
#include "core/uBigIni.h"
#include "elements/ElementsInChapter.h"
#include "elements/InterchangeTransfer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <gtest/gtest.h>

namespace {

// Each GUID is the name of a section in the file written by `openWork`, and longer names such as
// the one ending in "_Meaning" are built from it.
const std::string kAnn = "{A4000000-0000-0000-0000-000000000001}";
const std::string kBo = "{A4000000-0000-0000-0000-000000000002}";
const std::string kLantern = "{B4000000-0000-0000-0000-000000000001}";
const std::string kHarbour = "{D4000000-0000-0000-0000-000000000001}";
const std::string kGuild = "{E4000000-0000-0000-0000-000000000001}";
const std::string kColour = "{94000000-0000-0000-0000-000000000001}";

// Writes a small work to disk and opens it without any window. The file name has to be set first,
// because the ini object is then constructed from it. The dictionary entry keeps its meaning in a
// section of its own, as a count and numbered lines.
void openWork(TOpenWork& work)
{
    work.ProjectFileName = S(testenv::writeFile(
        QStringLiteral("Works/Names.quil"),
        ("[" + kAnn + "]\r\nDisplayName=Annie\r\nFirstName=Ann\r\nLastName=Roe\r\n"
         "[" + kBo + "]\r\nDisplayName=Bo\r\nFirstName=Bo\r\nLastName=Stark\r\nNickName=Bolt\r\n"
         "[" + kLantern + "]\r\nDisplayName=Old Lantern\r\nName=Lantern\r\n"
         "[" + kHarbour + "]\r\nDisplayName=Harbour\r\nName=North Harbour\r\n"
         "[" + kGuild + "]\r\nDisplayName=Guild\r\nName=Rope Guild\r\n"
         "[" + kColour + "]\r\nWord=Colour\r\n[" + kColour + "_Meaning]\r\nCount=2\r\n1=What light\r\n"
         "2=does to things.\r\n")
            .c_str()));
    work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
}

} // namespace

TEST(WorkElements, TheElementsAChapterNamesComeFromTheWorkInTheListsOrder)
{
    TOpenWork work;
    openWork(work);
    // Names Annie by her first name, the item and the place by what their sections hold, and the
    // dictionary word in lower case. Neither Bo nor the guild appears, so they have to be missing
    // from the rows.
    const std::string text = "Ann met the Old Lantern in North Harbour.\r\nWhat colour?\r\n";
    struct TCase {
        TElementKind kind;
        std::vector<std::string> guids;
        std::vector<TInChapterCells> rows;
    };
    // Bo stands first in the character list but isn't in the text, so Annie's row is the only one.
    // The two numbered lines of the meaning come back as one cell joined by a line break.
    const TCase cases[] = {
        {TElementKind::Character, {kBo, kAnn}, {{"Annie", "Ann Roe", kAnn}}},
        {TElementKind::Item, {kLantern}, {{"Old Lantern", "Lantern", kLantern}}},
        {TElementKind::Location, {kHarbour}, {{"Harbour", "North Harbour", kHarbour, kHarbour}}},
        {TElementKind::Organization, {kGuild}, {}},
        {TElementKind::Dictionary, {kColour}, {{"Colour", "What light\r\ndoes to things.", kColour, {}, {}, {}, {}}}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ElementsInChapter(work, c.kind, c.guids, text), c.rows) << static_cast<int>(c.kind);
    // "Bolt" is Bo's nickname, so a nickname counts as a mention too. Although it comes first in
    // the text, Annie's row is first because the GUID list sets the order.
    EXPECT_EQ(ElementsInChapter(work, TElementKind::Character, {kAnn, kBo}, "Bolt and Ann."),
              (std::vector<TInChapterCells>{{"Annie", "Ann Roe", kAnn}, {"Bo", "Bo Stark", kBo}}));

    // A work that was never opened has no ini object; the result has to be empty rather than a
    // crash.
    TOpenWork closed;
    EXPECT_TRUE(ElementsInChapter(closed, TElementKind::Character, {kAnn}, text).empty());
}

// Goes through the refusals first and the one accepted import last, all on the same open work, so
// a refusal that wrote something would show up in the later checks.
TEST(WorkElements, ACharacterFileEntersTheWorkOnlyUnderANewGuid)
{
    TOpenWork work;
    openWork(work);
    // Each call writes the same file anew with the given GUID, so the cases differ in nothing but
    // that GUID.
    const auto charFile = [](const std::string& id) {
        return S(testenv::writeFile(QStringLiteral("Exchange/tomas.quilChar"),
                                    ("[Character]\r\nUniqueID=" + id +
                                     "\r\nDisplayName=Tomas\r\nFirstName=Tomas\r\nLastName=Berg\r\n"
                                     "[Character_Bio]\r\nCount=1\r\n1=A smith.\r\n")
                                        .c_str()));
    };
    const std::string fresh = "{A4000000-0000-0000-0000-000000000009}";
    // Stands for the question whether the list already shows a GUID. Answering no leaves the
    // decision to the file's GUID and the work.
    const auto nothingShown = [](const std::string&) { return false; };
    // Refused: a character of the work, a section that is no element, a name of no GUID's form, no
    // GUID, and a GUID the list shows already.
    for (const std::string& id : {kAnn, std::string("Properties"), std::string("Tomas"), std::string()})
        EXPECT_EQ(ImportCharacterFile(work, charFile(id), {kAnn, kBo}, nothingShown), "") << id;
    // The GUID is new to the work, but the callback reports it as shown, and that alone is enough
    // to refuse it. The check after it makes sure that no section was written on the way.
    EXPECT_EQ(ImportCharacterFile(work, charFile(fresh), {kAnn, kBo},
                                  [&fresh](const std::string& g) { return g == fresh; }),
              "");
    EXPECT_FALSE(work.ProjectIni->HasSection(fresh));

    // The same file is accepted once the callback says no, and the GUID is returned as the sign of
    // success. The sections [Character] and [Character_Bio] are stored under the GUID and the GUID
    // plus "_Bio".
    EXPECT_EQ(ImportCharacterFile(work, charFile(fresh), {kAnn, kBo}, nothingShown), fresh);
    EXPECT_EQ(work.ProjectIni->ReadString(fresh, "LastName", ""), "Berg");
    EXPECT_EQ(work.ProjectIni->ReadString(fresh + "_Bio", "1", ""), "A smith.");
    EXPECT_EQ(work.ProjectIni->ReadString(kAnn, "DisplayName", ""), "Annie") << "the work's characters stay";

    TOpenWork closed;
    // Without an open work there is nowhere to store the character, so even a file that was
    // accepted above gives the empty result.
    EXPECT_EQ(ImportCharacterFile(closed, charFile(fresh), {}, nothingShown), "");
}
