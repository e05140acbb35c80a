/*
 * Registers small project files and checks what lands in the registry document. RegisterWork takes
 * the registry from the shared documents, finds or makes the GUID in the work's own file, lists it
 * under Contents and copies the work's properties and notes into a section named by that GUID. The
 * tests then open both files afresh, so they compare what was stored and not what the shared
 * document holds in memory. The hooks stand in for the work being edited and record which of them
 * ran, and in what order.
 */
#include "tools/WorksRegistry.h"

#include "core/SharedDocuments.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

class WorksRegistryTest : public ::testing::Test {
protected:
    // The settings folder exists from start-up on.
    void SetUp() override { QDir().mkpath(testenv::path(".config/Quillaro")); }
    // The short date format outlives a test, and one test below changes it. Restoring it here also
    // works after a failed ASSERT, which leaves only the test body.
    void TearDown() override { platform::setShortDateFormat(savedFormat_); }

    std::string registry = S(testenv::path(".config/Quillaro/Quillaro.qlrDOC"));
    // The session's documents, through which registration writes the registry.
    TSharedDocuments documents;

    static std::string project(const QString& name, const QByteArray& text)
    {
        return S(testenv::writeFile(name, text));
    }
    // Each call reads through a TBigIniFile of its own, so the list comes from the file and not
    // from the document that registration wrote through.
    static TStrings contents(const std::string& file)
    {
        TStrings list;
        TBigIniFile(file).ReadNumberedList("Contents", list);
        return list;
    }
    // A file without a GUID, or no file at all, gives an empty string.
    static std::string guidOf(const std::string& projectFile)
    {
        return TBigIniFile(projectFile).ReadString("Properties", "GUID", "");
    }

private:
    // Set while the fixture is being constructed, so it holds the format from before the test body
    // runs.
    platform::TShortDateFormat savedFormat_ = platform::shortDateFormat();
};

// There is no GUID here, so registration has to make one. The notes are numbered from 1 in a work
// but from 0 in the registry: key 5, "e", becomes NotesLine4.
constexpr char kWork[] = "[Properties]\r\nTitle=The Lighthouse\r\nAuthor=Jane Quill\r\nSummary=A keeper finds a map.\r\n"
                         "Tags=sea,mystery\r\n[PropertyNotes]\r\nCount=5\r\n1=a\r\n2=b\r\n3=c\r\n4=d\r\n5=e\r\n"
                         "[ChapterList]\r\nCount=0\r\n";

TEST_F(WorksRegistryTest, ANewWorkGetsAGUIDInItsFileAndOneEntry)
{
    const std::string file = project("works/Lighthouse.quil", kWork);
    std::vector<std::string> madeGUIDs;
    TRegisterWorkHooks hooks;
    hooks.ProjectFileName = S(testenv::path("works/Other.quil")); // another work is open
    hooks.ProjectOpen = true;
    hooks.SetProjectGUID = [&](const std::string& g) { madeGUIDs.push_back(g); };

    RegisterWork(documents.Of(registry), file, hooks);

    const std::string guid = guidOf(file);
    // 32 hex digits, 4 hyphens and the 2 braces make 38 characters.
    ASSERT_EQ(guid.size(), 38u) << "written into the project file at once";
    EXPECT_TRUE(madeGUIDs.empty()) << "the open work's GUID is not touched";
    EXPECT_EQ(contents(registry), (TStrings{guid}));
    TBigIniFile reg(registry);
    EXPECT_EQ(reg.ReadString(guid, "Title", ""), "The Lighthouse");
    EXPECT_EQ(reg.ReadString(guid, "Author", ""), "Jane Quill");
    EXPECT_EQ(reg.ReadString(guid, "Summary", ""), "A keeper finds a map.");
    EXPECT_EQ(reg.ReadString(guid, "Tags", ""), "sea,mystery");
    EXPECT_EQ(reg.ReadString(guid, "Filename", ""), file);
    EXPECT_EQ(reg.ReadInteger(guid, "NotesCount", -1), 5);
    EXPECT_EQ(reg.ReadString(guid, "NotesLine4", ""), "e");
}

TEST_F(WorksRegistryTest, AKnownWorkIsRefreshedWithoutARepeat)
{
    const std::string file = project("works/Lighthouse.quil", kWork);
    RegisterWork(documents.Of(registry), file, {});
    const std::string guid = guidOf(file);

    // Moved, retitled and with shorter notes.
    const std::string moved = project("elsewhere/Lighthouse.quil",
                                      "[Properties]\r\nGUID=" + QByteArray::fromStdString(guid) +
                                          "\r\nTitle=The Lamp\r\n[PropertyNotes]\r\nCount=2\r\n1=x\r\n2=y\r\n"
                                          "[ChapterList]\r\nCount=0\r\n");
    // The same GUID arrives from another path, so the entry has to be found by its GUID and not by
    // its file name. The new text has no Author, which means the stored "Jane Quill" has to go as
    // well.
    RegisterWork(documents.Of(registry), moved, {});

    EXPECT_EQ(guidOf(moved), guid);
    EXPECT_EQ(contents(registry), (TStrings{guid}));
    const auto entries = ReadRegistryEntries(registry);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Title, "The Lamp");
    EXPECT_EQ(entries[0].Author, "") << "copied from the work, also when empty";
    EXPECT_EQ(entries[0].Filename, moved);
    // Five notes were stored before. The old lines "c", "d" and "e" must not show up behind the
    // two new ones.
    EXPECT_EQ(entries[0].Notes, (TStrings{"x", "y"}));
}

TEST_F(WorksRegistryTest, RepeatsInContentsAreCleanedByAnyRegistration)
{
    const std::string a = project("works/A.quil", "[Properties]\r\nGUID={AAAAAAAA-0000-0000-0000-000000000001}\r\n[ChapterList]\r\nCount=0\r\n");
    const std::string b = project("works/B.quil", "[Properties]\r\nGUID={BBBBBBBB-0000-0000-0000-000000000002}\r\n[ChapterList]\r\nCount=0\r\n");
    {
        // The inner block ends this object's life before the registration below works on the same
        // file.
        TBigIniFile reg(registry);
        // The third GUID is the first one in lower case. It counts as a repeat, since GUIDs are
        // compared without regard to case.
        reg.WriteNumberedList("Contents", {"{AAAAAAAA-0000-0000-0000-000000000001}",
                                           "{BBBBBBBB-0000-0000-0000-000000000002}",
                                           "{aaaaaaaa-0000-0000-0000-000000000001}"});
    }
    RegisterWork(documents.Of(registry), b, {});
    // Registering B also drops the repeat of A. The first spelling and the order stay, and B,
    // already listed, is not added again.
    EXPECT_EQ(contents(registry), (TStrings{"{AAAAAAAA-0000-0000-0000-000000000001}",
                                            "{BBBBBBBB-0000-0000-0000-000000000002}"}));
    RegisterWork(documents.Of(registry), a, {});
    EXPECT_EQ(contents(registry).size(), 2u);
}

TEST_F(WorksRegistryTest, TheOpenWorkIsStoredBeforeAndReadBackAfter)
{
    const std::string file = project("works/Open.quil", "[Properties]\r\nTitle=Old title\r\n[ChapterList]\r\nCount=0\r\n");
    std::vector<std::string> steps;
    TRegisterWorkHooks hooks;
    hooks.ProjectFileName = file;
    hooks.ProjectOpen = true;
    // The hook writes the title through its own TBigIniFile, which is gone when the hook returns,
    // so the registration that follows reads the new title from the file.
    hooks.SaveProperties = [&] {
        steps.push_back("save");
        TBigIniFile ini(file);
        ini.WriteString("Properties", "Title", "Shown title");
    };
    hooks.LoadProperties = [&] { steps.push_back("load"); };
    hooks.LetMessagesRun = [&] { steps.push_back("pause"); };
    hooks.SetProjectGUID = [&](const std::string& g) { steps.push_back("guid " + g); };

    RegisterWork(documents.Of(registry), file, hooks);

    const std::string guid = guidOf(file);
    // The first save comes before anything is read, otherwise the registry would get "Old title".
    // The GUID is handed over before the second save, so that save already runs with it, and the
    // load comes last. A pause follows each save and load.
    EXPECT_EQ(steps, (std::vector<std::string>{"save", "pause", "guid " + guid, "save", "pause", "load", "pause"}));
    EXPECT_EQ(TBigIniFile(registry).ReadString(guid, "Title", ""), "Shown title")
        << "the registry sees the properties being shown";
}

TEST_F(WorksRegistryTest, AFirstSaveOfANewWorkTakesTheRegisteredGUID)
{
    QDir().mkpath(testenv::path("works"));
    const std::string file = S(testenv::path("works/Brand New.quil"));
    std::string projectGUID;
    TRegisterWorkHooks hooks; // no file named yet
    hooks.SetProjectGUID = [&](const std::string& g) { projectGUID = g; };
    RegisterWork(documents.Of(registry), file, hooks);

    // The hooks name no file that could match, yet the session still gets the GUID. In the first
    // test, where another work was open, the hook was not called.
    EXPECT_EQ(projectGUID, guidOf(file));
    TStrings sections;
    TBigIniFile(file).ReadSections(sections);
    EXPECT_EQ(sections, (TStrings{"Properties"})) << "a missing file is made holding only its GUID";
    const auto entries = ReadRegistryEntries(registry);
    ASSERT_EQ(entries.size(), 1u);
    // The title is empty and not "Untitled": the entry was copied from a work without a title,
    // while "Untitled" stands for an entry that has no title stored.
    EXPECT_EQ(entries[0].Title, "");
    EXPECT_EQ(entries[0].NotesText(), "!No Notes!");
}

TEST_F(WorksRegistryTest, AFileThatCannotHoldItsGUIDIsNotRegistered)
{
    // A plain file takes the place of the folder, so nothing can be created below it, whatever
    // rights the user running the test has.
    testenv::writeFile(QStringLiteral("unplugged"), "a file where a folder was");
    const std::string file = S(testenv::path("unplugged/Lost.quil"));
    std::string projectGUID;
    TRegisterWorkHooks hooks;
    hooks.SetProjectGUID = [&](const std::string& g) { projectGUID = g; };
    RegisterWork(documents.Of(registry), file, hooks);
    // A second try would add a second entry if each attempt made a new GUID and listed it
    // regardless.
    RegisterWork(documents.Of(registry), file, hooks);
    EXPECT_TRUE(contents(registry).empty()) << "no entry under a GUID the file does not hold";
    EXPECT_EQ(projectGUID, "");
}

// A work's GUID names its entry's section: a GUID typed into a work's file that names a section the
// registry keeps for itself is not registered, and one with a line break names no other section.
TEST_F(WorksRegistryTest, NoWorksGUIDNamesASectionOfTheRegistrysOwn)
{
    const std::string first = project("works/First.quil", "[Properties]\r\nGUID={F1F1F1F1-0000-4000-8000-000000000001}\r\n"
                                                          "Title=First\r\n[ChapterList]\r\nCount=0\r\n");
    ASSERT_TRUE(CreateRegistryIfMissing(registry));
    RegisterWork(documents.Of(registry), first, {});
    {
        // The registry window's widths, as its save leaves them.
        TBigIniFile widths(registry);
        widths.WriteInteger("Options", "Col3", 350);
        ASSERT_TRUE(widths.UpdateFile());
    }
    // The whole file is kept as bytes, so a change in any section shows, not just one in the list
    // or the widths.
    const QByteArray whole = testenv::readFile(Q(registry));

    // These names differ from the registry's own in case or in outer spaces, and still have to be
    // refused as the same section.
    for (const char* guid : {"Contents", "options", "HEADER", " Contents "}) {
        SCOPED_TRACE(guid);
        const std::string file = project("works/Typed.quil", QByteArray("[Properties]\r\nGUID=") + guid +
                                                                "\r\nTitle=Typed\r\n[ChapterList]\r\nCount=0\r\n");
        RegisterWork(documents.Of(registry), file, {});
        EXPECT_EQ(testenv::readFile(Q(registry)), whole);
        EXPECT_EQ(guidOf(file), guid) << "the work's file keeps what the writer typed";
    }

    // The three bytes are the UTF-8 form of U+2028, the line separator, which is read back as a
    // line break. Written raw as a section name, x]\n[Contents would give the two lines [x] and
    // [Contents], and so a second Contents section.
    const std::string broken = project("works/Broken.quil", "[Properties]\r\nGUID=x]\xE2\x80\xA8[Contents\r\n"
                                                            "Title=Broken\r\n[ChapterList]\r\nCount=0\r\n");
    RegisterWork(documents.Of(registry), broken, {});
    EXPECT_EQ(contents(registry), (TStrings{"{F1F1F1F1-0000-4000-8000-000000000001}", "x]\n[Contents"}));
    const TBigIniFile reg(registry);
    // No section stands twice, so the line break did not split the header. The widths and both
    // entries are then read back to show that nothing else was displaced.
    EXPECT_TRUE(reg.RepeatedSections().empty());
    EXPECT_EQ(reg.ReadInteger("Options", "Col3", 0), 350);
    const auto entries = ReadRegistryEntries(registry);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Title, "First");
    EXPECT_EQ(entries[1].Title, "Broken");
}

TEST_F(WorksRegistryTest, TheDocumentReadsWithItsDefaults)
{
    // With the day first, 10 March 2025 reads 10/03/2025, whatever format the machine has set.
    platform::setShortDateFormat(platform::TShortDateFormat("dd/MM/yyyy", '/'));
    ASSERT_TRUE(CreateRegistryIfMissing(registry));
    // Searching backwards from position 0 can only match at the very start, so what follows the
    // date and the space is not compared.
    EXPECT_EQ(TBigIniFile(registry).ReadString("Header", "CreatedOn", "").rfind("10/03/2025 ", 0), 0u);
    {
        TBigIniFile reg(registry);
        // The first GUID is listed but gets no section, so its entry is made of defaults alone.
        // The second has notes, the first of them only blanks.
        reg.WriteNumberedList("Contents", {"{LISTED-ONLY}", "{WITH-NOTES}"});
        reg.WriteInteger("{WITH-NOTES}", "NotesCount", 2);
        reg.WriteString("{WITH-NOTES}", "NotesLine0", "  ");
        reg.WriteString("{WITH-NOTES}", "NotesLine1", "second");
        reg.WriteInteger("Options", "Col1", 0);
        reg.WriteInteger("Options", "Col2", 90);
    }
    const auto entries = ReadRegistryEntries(registry);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].Title, "Untitled");
    EXPECT_EQ(entries[0].Author, "Unknown");
    EXPECT_EQ(entries[0].Filename, "!Missing!");
    EXPECT_EQ(entries[0].NotesText(), "!No Notes!");
    EXPECT_EQ(entries[1].NotesText(), "  \nsecond") << "shown untrimmed";
    // The stored 0 for Col1 is no usable width and gives way to the default 250, while the 90
    // stored for Col2 replaces 125. The first width is not written here and comes out as 250.
    EXPECT_EQ(ReadRegistryColumnWidths(registry, {250, 250, 125}), (std::vector<std::int32_t>{250, 250, 90}));

    // An existing document is left alone.
    const QByteArray before = testenv::readFile(Q(registry));
    // True means that the registry is there afterwards, not that it was made by this call.
    EXPECT_TRUE(CreateRegistryIfMissing(registry));
    EXPECT_EQ(testenv::readFile(Q(registry)), before);
}

} // namespace
