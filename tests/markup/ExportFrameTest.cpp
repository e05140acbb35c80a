// Which chapters a whole-work export takes, the stamps it leaves and the HTML page frame.
#include "core/FileRoutines.h"
#include "core/TitleFileName.h"
#include "markup/ExportFrame.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

#include <QDateTime>

#include <algorithm>

using markup::MatchesTagFilter;

TEST(TagFilter, MatchesItemsAsCaseBlindSubstrings)
{
    struct Case {
        const char* list;
        const char* tags;
        int mode;
        bool matches;
    };
    const Case cases[] = {
        {"war", "Warning, Love", 0, true},       // a part of a tag is enough
        {"WAR", "warning", 0, true},
        {"peace, love", "Warning, Love", 0, true}, // any one item in mode 0
        {"peace, hope", "Warning, Love", 0, false},
        {"a, b", "b, a, c", 1, true},             // every item in mode 1
        {"a, b", "a", 1, false},
        {" , ,love", "Love", 0, true},            // empty items are skipped
        {" , ", "Love", 0, false},
        {" , ", "Love", 1, false},                // a list naming no tag matches nothing
        {"love", "", 0, false},                   // a chapter without tags never passes
        {"love", "   ", 1, false},
        {"", "Love", 0, false},
        {"ing, ov", "Warning,Love", 1, true},
        {"g, l", "Warning", 1, false},
        {"warning love", "Warning, Love", 0, false}, // an item is one piece of text, not words
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9", 0, true},
        // Case is ignored as a reader ignores it, in every script and however accents were typed.
        {"STRASSE", "Stra\u00DFe, Love", 0, true},
        {"\u00C9T\u00C9", "e\u0301te\u0301", 0, true},
        {"istanbul", "\u0130stanbul", 0, true},
        {"I\u0307STANBUL", "\u0130stanbul", 0, true},
        {"\u0131stanbul", "\u0130stanbul", 0, false}, // the dotless i is no i
        {"fiord", "\uFB01ord", 0, true},
        {"ete", "\u00E9t\u00E9", 0, false}, // a letter without its accent is another
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesTagFilter(c.list, c.tags, c.mode), c.matches)
            << '"' << c.list << "\" in \"" << c.tags << "\" mode " << c.mode;
}

TEST(ExportInclusion, FlagsAndTagFilterDecide)
{
    const QString file = testenv::writeFile(QStringLiteral("w.quil"),
                                            "[plain]\r\n"
                                            "[excluded]\r\nExportChapter=0\r\n"
                                            "[ownOnly]\r\nExportWhen_All=0\r\nExportWhen_HTMLSingle=1\r\nExportWhen_TextSingle=0\r\n"
                                            "[tagged]\r\nTags=Warning, Love\r\n");
    TBigIniFile doc(S(file));
    struct Case {
        const char* guid;
        const char* flag;
        bool includeExcluded;
        const char* tags;
        int mode;
        bool takes;
    };
    const Case cases[] = {
        {"plain", "ExportWhen_HTMLSingle", false, "", 0, true},  // missing keys default to yes
        {"excluded", "ExportWhen_HTMLSingle", false, "", 0, false},
        {"excluded", "ExportWhen_HTMLSingle", true, "", 0, true},
        {"ownOnly", "ExportWhen_HTMLSingle", false, "", 0, true},
        {"ownOnly", "ExportWhen_TextSingle", false, "", 0, false},
        {"ownOnly", "", false, "", 0, false},                    // an export without a flag of its own
        {"plain", "ExportWhen_HTMLSingle", false, "love", 0, false},
        {"tagged", "ExportWhen_HTMLSingle", false, "war", 0, true},
        {"tagged", "ExportWhen_HTMLSingle", false, "war, peace", 1, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markup::ChapterTakesPart(doc, c.guid, c.flag, c.includeExcluded, c.tags, c.mode), c.takes)
            << c.guid << " / " << c.flag << " / \"" << c.tags << '"';
}

TEST(ExportStamps, CountUpAndReachTheDisk)
{
    const QString file = testenv::writeFile(QStringLiteral("w.quil"), "[ch]\r\nExportCount=4\r\n[new]\r\nTitle=x\r\n");
    TBigIniFile doc(S(file));
    const QDateTime first = testenv::clock().now();
    markup::StampChapterExport(doc, "ch", first);
    markup::StampChapterExport(doc, "new", first);
    const QDateTime later = first.addDays(2).addSecs(3725);
    markup::StampChapterExport(doc, "new", later);

    TBigIniFile disk(S(file));
    EXPECT_EQ(disk.ReadInteger("ch", "ExportCount", -1), 5);
    EXPECT_EQ(disk.ReadInteger("new", "ExportCount", -1), 2);
    EXPECT_EQ(disk.ReadString("ch", "DateLastExported", ""), platform::shortDateFormat().toText(first.date()));
    EXPECT_EQ(disk.ReadString("new", "DateLastExported", ""), platform::shortDateFormat().toText(later.date()));
    EXPECT_EQ(disk.ReadString("new", "TimeLastExported", ""), platform::longTimeText(later.time()));
    EXPECT_NE(disk.ReadString("ch", "DateLastExported", ""), disk.ReadString("new", "DateLastExported", ""));
}

TEST(ExportStamps, WorkTitleFallsBackToTheFileName)
{
    const QString titled = testenv::writeFile(QStringLiteral("a/Titled.quil"), "[Properties]\r\nTitle=Moor House\r\n");
    const QString bare = testenv::writeFile(QStringLiteral("a/My.Long Story.quil"), "[Properties]\r\nAuthor=x\r\n");
    EXPECT_EQ(markup::WorkTitle(TBigIniFile(S(titled)), S(titled)), "Moor House");
    EXPECT_EQ(markup::WorkTitle(TBigIniFile(S(bare)), S(bare)), "My.Long Story");
}

TEST(ChapterFiles, TitleBecomesOneNameInTheFolder)
{
    struct Case {
        const char* folder;
        const char* title;
        const char* file;
    };
    const Case cases[] = {
        {"/out/", "The Start", "/out/The Start.html"},
        {"/out", "The Start", "/out/The Start.html"},
        {"/out/", "Who? \"Me\" <3 | you*", "/out/Who Me 3  you.html"},
        {"/out/", "Part 1/Act 2: Night", "/out/Part 1Act 2 Night.html"}, // never a sub-folder
        {"/out/", "../../etc/x", "/out/etcx.html"},                        // nor a way out of the folder
        {"/out/", "C:\\Temp\\y", "/out/CTempy.html"},
        {"/out/", ".profile", "/out/profile.html"},                        // nor a hidden file
        {"/out/", "?*", "/out/Untitled.html"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AddBackslash(c.folder) + TDistinctFileNames().Next(c.title, ".html"), c.file) << c.title;
}

TEST(HtmlPageFrame, StyleBlocksFollowTheOptions)
{
    markup::THtmlFrame plain;
    plain.Title = "T";
    plain.Header = {"<meta a>", "<meta b>"};
    plain.Footer = {"<p>end</p>"};
    const TStrings head = markup::HtmlPageHead(plain);
    ASSERT_GE(head.size(), 6u);
    // The head names the character set, so that a browser reads the UTF-8 letters right.
    EXPECT_EQ((TStrings(head.begin(), head.begin() + 4)),
              (TStrings{"<HTML>", "<HEAD><TITLE>T</TITLE>", "<meta charset=\"utf-8\">", "<STYLE>"}));
    EXPECT_EQ((TStrings(head.end() - 5, head.end())),
              (TStrings{"</STYLE>", "<meta a>", "<meta b>", "</HEAD>", "<BODY>"}));
    const auto has = [](const TStrings& l, const char* line) { return std::count(l.begin(), l.end(), line); };
    EXPECT_EQ(has(head, "table.scene"), 0);
    EXPECT_EQ(has(head, "p.drop:first-letter {"), 0);
    EXPECT_EQ(has(head, "     text-indent: 1.0em;"), 0);

    markup::THtmlFrame all = plain;
    all.KeepScenesTogether = all.TextIndent = all.DropCap = true;
    const TStrings full = markup::HtmlPageHead(all);
    EXPECT_EQ(has(full, "table.scene"), 1);
    // A new page before a chapter only; a scene heading keeps to the text it heads.
    EXPECT_EQ(has(full, "\t\tpage-break-before: always;"), 1);
    EXPECT_EQ(has(full, "\t\tpage-break-after: avoid;"), 1);
    EXPECT_EQ(has(full, "p.drop:first-letter {"), 1);
    EXPECT_EQ(has(full, "     text-indent: 1.0em;"), 2); // paragraphs and the drop capital
    EXPECT_EQ(full.size(), head.size() + 5 + 1 + 8); // scene block, indent, drop capital block

    EXPECT_EQ(markup::HtmlPageTail(plain, "</HTML>"), (TStrings{"<p>end</p>", "</BODY>", "</HTML>"}));
    EXPECT_EQ(markup::JoinExportLines({"a", "", "b\nc"}), "a\r\n\r\nb\nc\r\n");
}
