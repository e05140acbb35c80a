/*
 * Checks how a work's properties are loaded from its file and saved back. A load fills a record
 * from the stored keys, takes what is missing from the settings, the file name, the clock or a
 * fixed default, and writes nothing. A save stores the whole record, so the work then keeps its
 * own copy of the defaults and later settings no longer reach it. Dates depend on the program-wide
 * short date format, which the fixture sets and puts back; a date that was not changed is saved in
 * the text it was stored in. Failures come back as false, with a message through the warning
 * callback in most cases.
 */
#include "work/ProjectProperties.h"

#include "harness/TestEnv.h"
#include "testpaths.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Dates in these tests are written day first with a four-digit year unless a test says otherwise.
class ProjectPropertiesTest : public ::testing::Test {
protected:
    // The short date format is shared by the whole program, so each test starts from this one and
    // TearDown puts the earlier one back, even after a test has set its own.
    void SetUp() override { platform::setShortDateFormat(platform::TShortDateFormat("dd/MM/yyyy", '/')); }
    void TearDown() override { platform::setShortDateFormat(saved_); }

    // The defaults handed to each load. They differ from what the fixture file stores, so a value
    // shows where it came from: UseTextBreak is false here and true in the work.
    TPropertyDefaults settings() const
    {
        TPropertyDefaults d;
        d.Author = "Settings Author";
        d.Email = "settings@example.org";
        d.Website = "https://example.org";
        d.Copyright = "(c) Settings";
        d.EditorName = "Ed Itor";
        d.EditorEMAIL = "ed@example.org";
        d.EditorWWW = "https://ed.example.org";
        d.DefaultChapterGoal = 2500;
        d.DefaultChapterFile = "/templates/chapter.txt";
        d.ExportFancyQuote = true;
        d.UseTextBreak = false;
        d.TextBreak = "* * *";
        d.OptionsHTMLHeader = {"<meta name=\"author\">", "<style>p{}</style>"};
        d.OptionsHTMLFooter = {"<p>The end</p>"};
        // Each export text carries its own key, as in "setting:Chapter_BBCode", so a default put
        // under the wrong key would show.
        for (std::size_t i = 0; i < kExportTextCount; ++i)
            d.Export[i] = std::string("setting:") + kExportTextKeys[i];
        d.UserName = "jane";
        d.MachineName = "desk";
        return d;
    }

    std::vector<std::string> warnings;
    // Handed to load and save in place of a message to the user. The texts gather in `warnings` in
    // the order they come, so a test can check both their number and their order.
    TWarnFn warn = [this](const std::string& text) { warnings.push_back(text); };

private:
    // Read when the fixture is built, which is before SetUp runs, so it holds the format that
    // stood before the test.
    platform::TShortDateFormat saved_ = platform::shortDateFormat();
};

// The copy's name is the caller's because a work without a title takes it from the file name.
// QFile::copy does not replace an existing file, so the name must not be in use yet.
std::string copyFixture(const QString& name)
{
    const QString target = testenv::path(name);
    QFile::copy(testenv::fixture(QStringLiteral("projects/partial-properties.quil")), target);
    return S(target);
}

// "Section/Key" of every line of a file, in file order.
std::vector<std::string> keyOrder(const std::string& fileName)
{
    std::vector<std::string> out;
    std::string section;
    // Splitting at LF leaves the CR of a CRLF file at the end of the line; trimming takes it off,
    // so the closing bracket is the last character of a section line.
    for (QByteArray line : testenv::readFile(Q(fileName)).split('\n')) {
        line = line.trimmed();
        if (line.startsWith('[')) {
            // Dropping the first and the last character turns "[Options]" into "Options".
            section = line.mid(1, line.size() - 2).toStdString();
        } else if (line.contains('=')) {
            // Cut at the first equals sign, so a value that has one of its own, such as an HTML
            // attribute, does not become part of the key.
            out.push_back(section + "/" + line.left(line.indexOf('=')).toStdString());
        }
    }
    return out;
}

TEST_F(ProjectPropertiesTest, MissingKeysTakeTheirDefaults)
{
    // The title expected below, "My Novel", is this name without its extension.
    const std::string file = copyFixture("My Novel.quil");
    TBigIniFile ini(file);
    TProjectProperties p;
    ASSERT_TRUE(LoadProjectProperties(&ini, file, settings(), p, warn));

    EXPECT_EQ(p.Title, "My Novel");
    EXPECT_EQ(p.Author, "Jane Quill");
    EXPECT_EQ(p.EMail, "jane@example.org") << "a key stored as Email is the EMail key";
    EXPECT_EQ(p.WWW, "https://example.org");
    EXPECT_EQ(p.CreatedBy, "jane");
    EXPECT_EQ(p.CreatedOn, "desk");
    EXPECT_EQ(p.Rating, "K");
    EXPECT_EQ(p.Series, "(None)");
    EXPECT_EQ(p.SeriesOrder, 1);
    EXPECT_EQ(p.Status, 2);
    EXPECT_EQ(p.Editor, "Ed Itor");
    EXPECT_EQ(p.Premise, "A lighthouse keeper finds a map.") << "a blank premise takes the summary";
    EXPECT_EQ(p.CoverImage, "") << "a cover that no longer exists is dropped";
    EXPECT_EQ(p.DefaultChapterGoal, 2500);
    EXPECT_EQ(p.DefaultChapterFile, "/templates/chapter.txt");

    EXPECT_EQ(p.CreatedDate, QDate(2025, 3, 10)) << "today by the program's clock";
    EXPECT_EQ(p.DraftOn, QDate(2024, 2, 14));
    EXPECT_EQ(p.Edit1On, QDate(1990, 1, 1)) << "a date that does not convert takes the default";
    EXPECT_EQ(p.PublishedOn, QDate(1990, 1, 1));

    ASSERT_TRUE(p.Notes && p.Disclaimer);
    EXPECT_EQ(*p.Notes, (TStrings{"First note line", "Second note line"}));
    EXPECT_TRUE(p.Disclaimer->empty());
    EXPECT_EQ(*p.HTMLHeader, settings().OptionsHTMLHeader) << "a header of blank lines takes the settings'";
    EXPECT_EQ(*p.HTMLFooter, settings().OptionsHTMLFooter);

    EXPECT_TRUE(p.ExportFancyCap) << "ExportFancyCap defaults to the setting ExportFancyQuote";
    EXPECT_TRUE(p.UseTextBreak) << "stored in the work";
    EXPECT_EQ(p.TextBreak, "* * *");
    EXPECT_EQ(*p.exportText("Scene_HTML_Open"), "<h3 class=\"scene\">");
    EXPECT_EQ(*p.exportText("Speech_BBCode_Close"), "setting:Speech_BBCode_Close");
    EXPECT_EQ(*p.exportText("Chapter_BBCode"), "setting:Chapter_BBCode");
    // Missing keys, a text that is no date and a cover that is gone are all met with defaults,
    // without a word to the user.
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ProjectPropertiesTest, AGUIDIsMadeUpOnEveryLoadUntilSaved)
{
    const std::string file = copyFixture("My Novel.quil");
    TBigIniFile ini(file);
    TProjectProperties first, second;
    LoadProjectProperties(&ini, file, settings(), first, warn);
    LoadProjectProperties(&ini, file, settings(), second, warn);
    // 32 hex digits, four hyphens and two braces make 38 characters.
    EXPECT_EQ(first.ProjectGUID.size(), 38u);
    EXPECT_NE(first.ProjectGUID, second.ProjectGUID);
    EXPECT_FALSE(ini.Changed()) << "loading writes nothing";

    // The second record is saved, so its GUID is the one that the third load must find. The first
    // one was never stored and is lost.
    ASSERT_TRUE(SaveProjectProperties(&ini, file, second, warn));
    TBigIniFile reread(file);
    TProjectProperties third;
    LoadProjectProperties(&reread, file, settings(), third, warn);
    EXPECT_EQ(third.ProjectGUID, second.ProjectGUID);
}

TEST_F(ProjectPropertiesTest, WrittenBackTheWorkKeepsItsOwnCopyOfEveryDefault)
{
    const std::string file = copyFixture("My Novel.quil");
    {
        // The document and the record live in a block of their own, so the checks after it work
        // from the file alone.
        TBigIniFile ini(file);
        TProjectProperties p;
        LoadProjectProperties(&ini, file, settings(), p, warn);
        ASSERT_TRUE(SaveProjectProperties(&ini, file, p, warn));
    }
    const QByteArray text = testenv::readFile(Q(file));
    // The line breaks on both sides pin the key to the start of its line and the value to its
    // whole length.
    EXPECT_TRUE(text.contains("\r\nEMail=jane@example.org\r\n")) << "the key is rewritten in this spelling";
    // The search is case-sensitive, so "EMail=" does not match and what is looked for is the old
    // spelling left behind.
    EXPECT_FALSE(text.contains("Email="));
    EXPECT_TRUE(text.contains("\r\nPremise=A lighthouse keeper finds a map.\r\n"));
    EXPECT_TRUE(text.contains("\r\nCoverImage=\r\n"));
    EXPECT_TRUE(text.contains("\r\nDraftOn=14/02/2024\r\n"));
    EXPECT_TRUE(text.contains("\r\nEdit1On=not a date\r\n")) << "what is no date is kept as it was stored";
    // Edit2On had no stored text to keep, unlike Edit1On, so its default is written out in the
    // format in use.
    EXPECT_TRUE(text.contains("\r\nEdit2On=01/01/1990\r\n"));

    // Settings changed later no longer reach the work.
    TPropertyDefaults changed = settings();
    // The setting is turned round, so ExportFancyCap can still be true below only if the first
    // save stored it.
    changed.ExportFancyQuote = false;
    changed.Author = "Someone Else";
    changed.OptionsHTMLHeader = {"<other>"};
    TBigIniFile ini(file);
    TProjectProperties p;
    LoadProjectProperties(&ini, file, changed, p, warn);
    EXPECT_TRUE(p.ExportFancyCap);
    EXPECT_EQ(p.Author, "Jane Quill");
    EXPECT_EQ(p.Title, "My Novel");
    EXPECT_EQ(*p.HTMLHeader, settings().OptionsHTMLHeader);
    EXPECT_EQ(*p.exportText("Speech_BBCode_Close"), "setting:Speech_BBCode_Close");
}

TEST_F(ProjectPropertiesTest, AFirstSaveWritesTheKeysInTheirFixedOrder)
{
    // No file of this name exists yet, so the order found is that of the save itself and not one
    // kept from an older file.
    const std::string file = S(testenv::path("Fresh.quil"));
    TBigIniFile ini(file);
    TProjectProperties p;
    LoadProjectProperties(&ini, file, settings(), p, warn);
    // One line of notes gives PropertyNotes a Count and a key 1. The disclaimer stays empty and so
    // has a Count of 0 lines and no numbered key.
    p.Notes = TStrings{"one"};
    ASSERT_TRUE(SaveProjectProperties(&ini, file, p, warn));

    std::vector<std::string> expected;
    for (const char* k : {"GUID", "CreatedBy", "CreatedOn", "Title", "SubTitle", "Author", "EMail", "WWW", "Rating",
                          "Series", "SeriesOrder", "Category", "SubCategory", "Subject", "Status", "Copyright", "Tags",
                          "ISBN", "Summary", "PostedURL", "Editor", "EditorEMail", "EditorWWW", "Theme", "Premise",
                          "CoverImage", "CreatedDate", "DraftOn", "CompletedOn", "Edit1On", "Edit2On", "PublishedOn",
                          "DiscontinuedOn"})
        expected.push_back(std::string("Properties/") + k);
    expected.insert(expected.end(), {"Options/DefaultChapterGoal", "Options/DefaultChapterFile", "PropertyNotes/Count",
                                     "PropertyNotes/1", "PropertyDisclaimer/Count"});
    // Ten keys, part by part: Chapter_BBCode, Chapter_HTML and so on, then the same for Tag.
    // BBCode comes first here but last in the scene group further down.
    for (const char* part : {"Chapter", "Tag"})
        for (const char* format : {"BBCode", "HTML", "LaTeX", "Text", "MarkDown"})
            expected.push_back(std::string("Export/") + part + "_" + format);
    for (const char* k : {"ExportFancyCap", "KeepScenesTogether", "KeepParaTogether", "TextIndent", "ModifyOnExport",
                          "DropCap", "ConvertToSingle", "TextBreak", "HTMLBreak", "UseHTMLBreak", "UseTextBreak",
                          "ZizaTags", "UseChapterHeaders", "BreakBeforeScene", "OutputToUTF",
                          "ExportStripSceneHeaders"})
        expected.push_back(std::string("Export/") + k);
    // Four parts, five formats and two ends make 40 keys, the innermost loop changing fastest:
    // Scene_Text_Open, Scene_Text_Close, Scene_HTML_Open.
    for (const char* part : {"Scene", "AN", "Thought", "Speech"})
        for (const char* format : {"Text", "HTML", "LaTeX", "MarkDown", "BBCode"})
            for (const char* end : {"Open", "Close"})
                expected.push_back(std::string("Export/") + part + "_" + format + "_" + end);
    // The header and footer are those of settings(), two lines and one, which the load put into
    // the record.
    expected.insert(expected.end(), {"Properties_HTMLHeader/Count", "Properties_HTMLHeader/1",
                                     "Properties_HTMLHeader/2", "Properties_HTMLFooter/Count",
                                     "Properties_HTMLFooter/1"});
    // The whole sequence is compared, so a new key, a lost one and a moved one all fail here. A
    // key added to the save needs its place in this list too.
    EXPECT_EQ(keyOrder(file), expected);
}

TEST_F(ProjectPropertiesTest, DatesFollowTheShortDateFormat)
{
    // Takes the place of the format from SetUp for this test. The month now comes first, so
    // "7-4-2023" is the fourth of July.
    platform::setShortDateFormat(platform::TShortDateFormat("MM-dd-yyyy", '-'));
    const std::string file = S(testenv::path("Dates.quil"));
    TBigIniFile ini(file);
    ini.WriteString("Properties", "CompletedOn", "7-4-2023");
    TProjectProperties p;
    LoadProjectProperties(&ini, file, settings(), p, warn);
    EXPECT_EQ(p.CompletedOn, QDate(2023, 7, 4));
    EXPECT_EQ(p.DraftOn, QDate(1990, 1, 1)) << "the default holds under any separator";
    p.PublishedOn = QDate(2024, 5, 6);
    SaveProjectProperties(&ini, file, p, warn);
    // Written anew it would read "07-04-2023"; the stored text stands because the date was not
    // changed.
    EXPECT_EQ(ini.ReadString("Properties", "CompletedOn", ""), "7-4-2023") << "unchanged, as it was stored";
    // There was no stored text for this key, so the default date is written in the format in use,
    // as is the date set above.
    EXPECT_EQ(ini.ReadString("Properties", "DraftOn", ""), "01-01-1990");
    EXPECT_EQ(ini.ReadString("Properties", "PublishedOn", ""), "05-06-2024");
}

// A work saved under another locale, or by hand, loses no date: each reads in whichever of the
// program's forms it was stored, one that is no date takes its default, and a save writes every
// date not changed as it was stored; a changed date is written in the format in use.
TEST_F(ProjectPropertiesTest, StoredDatesReadInAnyOfTheProgramsFormsAndStandUntilChanged)
{
    platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(QLocale::c())); // "d MM yyyy"
    // The dates are in several forms: with slashes, ISO, with dots and in the format in use,
    // beside one that is no date and one that is empty. Under this day-first format 01/03/2025 is
    // the first of March.
    const std::string file = S(testenv::writeFile(QStringLiteral("Elsewhere.quil"),
                                                  "[Properties]\r\nCreatedDate=01/03/2025\r\nDraftOn=2024-02-14\r\n"
                                                  "CompletedOn=01/01/1990\r\nEdit1On=someday\r\nEdit2On=14.02.2024\r\n"
                                                  "PublishedOn=\r\nDiscontinuedOn=1 01 1990\r\n"));
    TBigIniFile ini(file);
    TProjectProperties p;
    ASSERT_TRUE(LoadProjectProperties(&ini, file, settings(), p, warn));
    EXPECT_EQ(p.CreatedDate, QDate(2025, 3, 1));
    EXPECT_EQ(p.DraftOn, QDate(2024, 2, 14));
    EXPECT_EQ(p.CompletedOn, QDate(1990, 1, 1));
    EXPECT_EQ(p.Edit1On, QDate(1990, 1, 1)) << "no date: the default";
    EXPECT_EQ(p.Edit2On, QDate(2024, 2, 14));
    EXPECT_EQ(p.PublishedOn, QDate(1990, 1, 1));

    ASSERT_TRUE(SaveProjectProperties(&ini, file, p, warn));
    // Opens the file anew at each call, so it sees what the latest save left on disk. The fallback
    // "missing" tells a key that is gone from one stored empty, which matters for PublishedOn.
    const auto stored = [&file](const char* key) { return TBigIniFile(file).ReadString("Properties", key, "missing"); };
    EXPECT_EQ(stored("CreatedDate"), "01/03/2025");
    EXPECT_EQ(stored("DraftOn"), "2024-02-14");
    EXPECT_EQ(stored("CompletedOn"), "01/01/1990");
    EXPECT_EQ(stored("Edit1On"), "someday");
    EXPECT_EQ(stored("Edit2On"), "14.02.2024");
    EXPECT_EQ(stored("PublishedOn"), "");
    EXPECT_EQ(stored("DiscontinuedOn"), "1 01 1990");

    p.DraftOn = QDate(2025, 6, 5);
    // Edit1On was read as the default because "someday" is no date. Once it is given a real one,
    // the stored text no longer stands and is replaced.
    p.Edit1On = QDate(2025, 7, 4);
    ASSERT_TRUE(SaveProjectProperties(&ini, file, p, warn));
    // In "d MM yyyy" the day has no leading zero and the month has two digits, hence "5 06 2025".
    EXPECT_EQ(stored("DraftOn"), "5 06 2025");
    EXPECT_EQ(stored("Edit1On"), "4 07 2025");
    EXPECT_EQ(stored("CreatedDate"), "01/03/2025");
}

// The example work that comes with the program reads its dates under every locale, and a save that
// changes nothing leaves every date of it as it was.
TEST_F(ProjectPropertiesTest, TheExampleWorksDatesReadAndStandUnderEveryLocale)
{
    const QByteArray example = testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil"));
    // The day and the month of this date differ and both are below 13, so it reads as a real date
    // either way round and shows which order was used. If the example's date changes, the
    // expectations below must change with it.
    ASSERT_TRUE(example.contains("\nCreatedDate=01/03/2025\r\n"));
    QList<QLocale> locales = QLocale::matchingLocales(QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
    // The C locale is put first so that its format is among those tried whatever the list of
    // locales holds.
    locales.prepend(QLocale::c());
    QStringList formats;
    for (const QLocale& locale : locales) {
        const platform::TShortDateFormat format = platform::TShortDateFormat::fromLocale(locale);
        // Many locales share a format, and the result depends on the format alone, so each
        // distinct one is run once.
        if (formats.contains(format.format()))
            continue;
        formats << format.format();
        SCOPED_TRACE(format.format().toStdString());
        platform::setShortDateFormat(format);
        // Written afresh for each format, so a save under one format cannot affect the next round.
        const QString file = testenv::writeFile(QStringLiteral("Example.quil"), example);
        TBigIniFile ini(S(file));
        TProjectProperties p;
        ASSERT_TRUE(LoadProjectProperties(&ini, S(file), settings(), p, warn));
        // Month first where the locale writes month, day and year, else day first.
        const QString f = format.format();
        // The first M must come before the first d, and that before the first y. "M/d/yy" passes
        // with 0, 2 and 4; "yyyy-MM-dd" does not, as its y comes first, so 01/03/2025 is read day
        // first there.
        const bool monthFirst = f.indexOf(QLatin1Char('M')) < f.indexOf(QLatin1Char('d')) &&
                                f.indexOf(QLatin1Char('d')) < f.indexOf(QLatin1Char('y'));
        EXPECT_EQ(p.CreatedDate, monthFirst ? QDate(2025, 1, 3) : QDate(2025, 3, 1));
        EXPECT_EQ(p.DraftOn, p.CreatedDate);
        // 01/01/1990 is the default of the stage dates and stands for a stage without a date,
        // though the file does store it.
        EXPECT_FALSE(IsStageDateSet(p.CompletedOn));
        ASSERT_TRUE(SaveProjectProperties(&ini, S(file), p, warn));
        const QByteArray saved = testenv::readFile(file);
        // Each line is looked for with its breaks, so a date rewritten as 1/3/2025 or 2025-03-01
        // would fail even though it means the same day.
        for (const char* line : {"CreatedDate=01/03/2025", "DraftOn=01/03/2025", "CompletedOn=01/01/1990",
                                 "Edit1On=01/01/1990", "Edit2On=01/01/1990", "PublishedOn=01/01/1990",
                                 "DiscontinuedOn=01/01/1990"})
            EXPECT_TRUE(saved.contains(QByteArray("\n") + line + "\r\n")) << line;
    }
    // Guards the loop itself: with few locales at hand it would pass after trying next to nothing.
    EXPECT_GT(formats.size(), 10);
}

TEST_F(ProjectPropertiesTest, NoWorkMeansNothingIsReadOrWritten)
{
    const std::string file = S(testenv::path("Missing.quil"));
    TProjectProperties p;
    p.Title = "kept";
    // A load without a file name is the one silent failure of the four. A save without a name does
    // warn, and with a name but no document both do, which gives the three messages below in the
    // order of the calls.
    EXPECT_FALSE(LoadProjectProperties(nullptr, "", settings(), p, warn));
    EXPECT_TRUE(warnings.empty()) << "no file name: silent";
    EXPECT_FALSE(LoadProjectProperties(nullptr, file, settings(), p, warn));
    EXPECT_FALSE(SaveProjectProperties(nullptr, "", p, warn));
    EXPECT_FALSE(SaveProjectProperties(nullptr, file, p, warn));
    EXPECT_EQ(warnings, (std::vector<std::string>{"No Filename Opened to Load Properties From!",
                                                  "No Filename to save properties to!",
                                                  "No Filename opened to save properties to!"}));
    // A refused load leaves the record as it was: the title stays and no GUID is made up. The
    // refused saves create no file either.
    EXPECT_EQ(p.Title, "kept");
    EXPECT_TRUE(p.ProjectGUID.empty());
    EXPECT_FALSE(QFileInfo::exists(Q(file)));
}

TEST_F(ProjectPropertiesTest, AFileThatCannotBeWrittenIsReported)
{
    // A plain file stands where the path needs a folder, so the save must fail whatever rights the
    // user running the test has.
    testenv::writeFile(QStringLiteral("blocker"), "a file where a folder should be");
    const std::string file = S(testenv::path("blocker/Novel.quil"));
    TBigIniFile ini(file);
    TProjectProperties p;
    // The load has no stored values to read and fills the record with defaults without a warning,
    // so the one warning counted below is the save's.
    LoadProjectProperties(&ini, file, settings(), p, warn);
    EXPECT_FALSE(SaveProjectProperties(&ini, file, p, warn));
    ASSERT_EQ(warnings.size(), 1u);
    // The wording of the message is left open; what counts is that it names the file.
    EXPECT_NE(warnings[0].find(file), std::string::npos);
}

} // namespace

namespace {

TEST_F(ProjectPropertiesTest, TypedLineBreaksAddNoKeysOrSections)
{
    const std::string file = S(testenv::path("Typed.quil"));
    // Written as it stands, this title would end its own line, open [Options] and set the chapter
    // goal to 9.
    const std::string sneaky = "Title\r\n[Options]\r\nDefaultChapterGoal=9";
    {
        TBigIniFile ini(file);
        TProjectProperties p;
        LoadProjectProperties(&ini, file, settings(), p, warn);
        p.Title = sneaky;
        // The same for list lines: the first holds a break followed by a Count of 99, and the
        // second looks like the header of the disclaimer's section.
        p.Notes = TStrings{"line one\nCount=99", "[PropertyDisclaimer]"};
        ASSERT_TRUE(SaveProjectProperties(&ini, file, p, warn));
    }
    TBigIniFile ini(file);
    TProjectProperties p;
    LoadProjectProperties(&ini, file, settings(), p, warn);
    EXPECT_EQ(p.Title, sneaky);
    // 2500 is the goal from the settings, which the save stored; a 9 would mean that the title had
    // leaked into [Options].
    EXPECT_EQ(p.DefaultChapterGoal, 2500);
    // The breaks also have to come back: two notes are read, the first still with its line break
    // inside, and not three.
    EXPECT_EQ(*p.Notes, (TStrings{"line one\nCount=99", "[PropertyDisclaimer]"}));
    EXPECT_TRUE(p.Disclaimer->empty());
}

} // namespace
