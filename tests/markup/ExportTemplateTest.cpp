#include "markup/ExportTemplate.h"

#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"

#include "core/TextRoutines.h"
#include "markup/TemplateBlocks.h"

#include <QFile>
#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

struct TemplateCase {
    const char* name;
    const char* text;
    const char* target;
    const char* expected;
};

class ExportTemplate : public ::testing::Test {
protected:
    void SetUp() override
    {
        props.ZizaTags = true;
        props.Title = "Storm";
        props.Author = "A. Writer";
        props.EMail = "a@writer.example";
        props.WWW = "writer.example";
        props.PostedURL = "http://posted.example/1";
        ctx.Properties = &props;
        ctx.ProjectFileName = S(testenv::path(QStringLiteral("Works/Saga.quil")));
        ctx.Characters = [this] {
            ++castReads;
            return cast;
        };
    }
    std::string run(const std::string& text, const char* target) { return ExpandExportTemplate(text, target, ctx); }
    void check(std::initializer_list<TemplateCase> cases)
    {
        for (const TemplateCase& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " -> " + c.target);
            EXPECT_EQ(run(c.text, c.target), c.expected);
        }
    }

    TProjectProperties props;
    TExportTemplateContext ctx;
    std::vector<TCastMember> cast = {{"Ayla", "Storm", "red hair", "Hero,Sailor"},
                                     {"Morg", "Dark", "tall & grim", "villain"},
                                     {"Pip", "Small", "boy", "superheroine"},
                                     {"Nob", "Body", "x", "  "},
                                     {"Zed", "Z", "z", "crew"}};
    int castReads = 0;
};

TEST_F(ExportTemplate, BlocksAreKeptForTheirTargetOnly)
{
    check({
        {"HTML block in HTML", "a#HTML# <b>x</b> #/HTML#b", "out.html", "a<b>x</b>b"},
        {"HTML block in XHTML", "a#HTML#x#/HTML#b", "out.XHTML", "axb"},
        {"HTML block in text", "a#HTML#x#/HTML#b", "out.txt", "ab"},
        {"lower-case markers found", "a#txt# t #/txt#b", "out.txt", "atb"},
        {"lower-case markers dropped", "a#txt# t #/txt#b", "out.html", "ab"},
        {"converter block in EPUB and .cal", "#CALIBRE#c#/CALIBRE#", "book.epub", "c"},
        {"converter block in .cal", "#CALIBRE#c#/CALIBRE#", "text.cal", "c"},
        {"converter block nowhere else", "#CALIBRE#c#/CALIBRE#|", "book.mobi", "|"},
        {"TeX block", "#TEX#t#/TEX##TXT#x#/TXT#", "a.latex", "t"},
        {"every copy of a block goes at once", "#TXT#x#/TXT#-#TXT#x#/TXT#", "a.html", "-"},
        {"opening marker without closing: only the marker goes", "a#TXT#b", "a.txt", "ab"},
        {"opening marker without closing, other target", "a#TXT#b#TXT#", "a.html", "ab"},
        {"nested blocks kept", "#HTML#a#HTML#b#/HTML#c#/HTML#", "x.html", "abc"},
        {"nested blocks dropped leave the last closing marker", "#HTML#a#HTML#b#/HTML#c#/HTML#", "x.txt", "c#/HTML#"},
        {"markers sharing their #", "a#TXT#/TXT#b", "x.txt", "ab"},
        {"closing marker before the opening one stays", "#/TXT#a#TXT#", "x.txt", "#/TXT#a#TXT#"},
    });
}

TEST_F(ExportTemplate, LinkVariables)
{
    check({
        {"web link gets a scheme", "#WEBHTML#", "a.html", "<a href=\"http://writer.example\">writer.example</a>"},
        {"mail link", "#emailhtml#", "a.htm", "<a href=\"mailto:a@writer.example\">A. Writer</a>"},
        {"posting link", "#PostingHTML#", "a.cal", "<a href=\"http://posted.example/1\">Storm</a>"},
        {"plain values elsewhere", "#WEBHTML# #EMAILHTML# #POSTINGHTML#", "a.epub",
         "writer.example a@writer.example http://posted.example/1"},
    });
    // A scheme in any letter case is kept; the blanks typed round the address are not part of it.
    props.WWW = " HTTPS://secure.example";
    EXPECT_EQ(run("#WEBHTML#", "a.html"), "<a href=\"HTTPS://secure.example\"> HTTPS://secure.example</a>");
}

// The links are HTML: what the writer typed is their text and their address, whatever it holds.
TEST_F(ExportTemplate, LinksHoldTypedTextAndAddressesAndNeedAnAddress)
{
    props.Title = "Lists & Quotes";
    props.Author = "Ann <Quill> & Co";
    props.EMail = "ann\"@x.org";
    props.WWW = "writer.example/a b?c=1&d=\"2\"";
    props.PostedURL = "https://posted.example/\" onclick=\"x";
    check({
        {"web", "#WEBHTML#", "a.html",
         "<a href=\"http://writer.example/a%20b?c=1&amp;d=%222%22\">writer.example/a b?c=1&amp;d=\"2\"</a>"},
        {"mail", "#EMAILHTML#", "a.xhtml", "<a href=\"mailto:ann%22@x.org\">Ann &lt;Quill&gt; &amp; Co</a>"},
        {"posting", "#POSTINGHTML#", "a.cal", "<a href=\"https://posted.example/%22%20onclick=%22x\">Lists &amp; Quotes</a>"},
        {"plain values as typed elsewhere", "#WEBHTML#|#EMAILHTML#", "a.txt", "writer.example/a b?c=1&d=\"2\"|ann\"@x.org"},
    });
    // Left empty or at "http://", an address makes no link.
    props.EMail.clear();
    props.PostedURL = "http://";
    for (const char* www : {"", "http://", "https://"}) {
        props.WWW = www;
        EXPECT_EQ(run("[#WEBHTML#|#EMAILHTML#|#POSTINGHTML#]", "a.html"), "[|Ann &lt;Quill&gt; &amp; Co|Lists &amp; Quotes]")
            << www;
    }
    // A website that runs script makes no link either, with "http://" put in front or not: it
    // reads as typed.
    for (const char* www : {"javascript:alert(1)", " JavaScript:alert(2)", "vbscript:msgbox(3)", "data:text/html,x"}) {
        props.WWW = www;
        EXPECT_EQ(run("#WEBHTML#", "a.html"), www) << www;
    }
}

TEST_F(ExportTemplate, CastTablesAndListsInAPageHoldTheNamesAsTyped)
{
    cast = {{"Ann & <Bo>", "O'Hara", "a \"tall\" man", "hero"}};
    const std::string table = run("#CASTLISTHTMLTAG=hero#", "book.epub");
    EXPECT_NE(table.find("<TD align=\"left\">Ann &amp; &lt;Bo&gt;</TD>"), std::string::npos) << table;
    EXPECT_NE(table.find("<TD align=\"left\">O'Hara</TD>"), std::string::npos) << table;
    EXPECT_NE(table.find("\">a \"tall\" man</a></TD>"), std::string::npos) << table;
    EXPECT_EQ(run("#CHARLISTVISHTML#", "x.html"), table);
    EXPECT_EQ(run("#CHARLISTVIS#", "x.htm"),
              "First Name - Last Name - Visualization\n\rAnn &amp; &lt;Bo&gt; - O'Hara - a \"tall\" man\n\r");
    EXPECT_EQ(run("#CASTLISTHTMLTAG=hero#", "cast.txt"), "Ann & <Bo>\n\rO'Hara\n\ra \"tall\" man\n\r\n\r");
    EXPECT_EQ(run("#CHARLISTVIS#", "x.ctd"), "First Name - Last Name - Visualization\nAnn & <Bo> - O'Hara - a \"tall\" man\n");
}

TEST_F(ExportTemplate, CastListsMatchTagsAnywhereInAnyCase)
{
    const std::string golden = testenv::readFile(testenv::fixture(QStringLiteral("markup/castlist-hero-villain.html")))
                                   .toStdString();
    const std::string directive = "#CASTLISTHTMLTAG=hero, 'villain'#";
    EXPECT_EQ(run("<" + directive + ">", "cast.html"), "<" + golden + ">");
    EXPECT_EQ(run(directive, "book.pdf"), golden);
    // No cast-list form for these targets: the directive stays.
    EXPECT_EQ(run(directive, "book.xhtml"), directive);
    EXPECT_EQ(run(directive, "book.tex"), directive);
}

TEST_F(ExportTemplate, CastListsMatchTagsAsAReaderIgnoringCaseReadsThem)
{
    cast = {{"Ann", "Lee", "", "Stra\u00DFenkind, cafe\u0301 regular"}, {"Bo", "Ng", "", "sailor"}};
    EXPECT_EQ(run("#CASTLISTHTMLTAG=STRASSENKIND#", "cast.txt"), "Ann\n\rLee\n\r\n\r\n\r");
    EXPECT_EQ(run("#CASTLISTHTMLTAG=CAF\u00C9#", "cast.txt"), "Ann\n\rLee\n\r\n\r\n\r");
}

TEST_F(ExportTemplate, EachTextCastListHasItsOwnCharacters)
{
    EXPECT_EQ(run("#CASTLISTHTMLTAG=sailor#|#castlisthtmltag=crew,#", "cast.txt"),
              "Ayla\n\rStorm\n\rred hair\n\r\n\r|Zed\n\rZ\n\rz\n\r\n\r");
    // A directive with no closing "#" stays as written.
    EXPECT_EQ(run("#CASTLISTHTMLTAG=hero", "cast.txt"), "#CASTLISTHTMLTAG=hero");
}

TEST_F(ExportTemplate, IncludesReadFromTheWorksFolder)
{
    testenv::writeFile(QStringLiteral("Works/parts/head.html"), "\r\n  <h1>Head</h1>\nline2\r\n");
    testenv::writeFile(QStringLiteral("Works/note.txt"), "plain note");
    testenv::writeFile(QStringLiteral("Works/outer.txt"), "[#INCLUDE=note.txt#]");
    check({
        {"typed include for its target", "a#INCLUDEHTML=parts/head.html#b", "x.html", "a<h1>Head</h1>\r\nline2b"},
        {"quotes around the name", "#includehtml=\"parts/head.html\"#", "x.htm", "<h1>Head</h1>\r\nline2"},
        {"typed include for another target goes", "a#INCLUDEHTML=parts/head.html#b", "x.txt", "ab"},
        {"text include", "#INCLUDETXT=note.txt#", "x.txt", "plain note"},
        {"missing file goes", "a#INCLUDE=nothere.txt#b", "x.html", "ab"},
        {"plain include for every target", "#INCLUDE='note.txt'#", "x.mobi", "plain note"},
        {"includes inside included files", "#INCLUDE=outer.txt#", "x.rtf", "[plain note]"},
    });
    const std::string absolute = S(testenv::path(QStringLiteral("Works/note.txt")));
    EXPECT_EQ(run("#INCLUDE=" + absolute + "#", "x.txt"), "plain note");
}

TEST_F(ExportTemplate, OnlyFilesBelowTheWorksFolderAreIncludedAndTheOthersNamed)
{
    testenv::writeFile(QStringLiteral("Works/parts/inside.txt"), "inside");
    const QString outside = testenv::writeFile(QStringLiteral("Secrets/key.txt"), "secret");
    // A link inside the folder that points out of it is outside too.
    QFile::link(outside, testenv::path(QStringLiteral("Works/parts/link.txt")));
    const std::string key = S(outside);
    const std::string link = S(testenv::path(QStringLiteral("Works/parts/link.txt")));
    const struct {
        std::string text;
        const char* expected;
        std::string named; // the file left out, "" for none
    } cases[] = {
        {"a#INCLUDE=parts/inside.txt#b", "ainsideb", ""},
        {"a#INCLUDE=../Secrets/key.txt#b", "ab", key},
        {"a#INCLUDE=" + key + "#b", "ab", key},
        {"a#INCLUDEHTML=" + key + "#b", "ab", key},
        {"a#INCLUDE=parts/link.txt#b", "ab", link},
        {"a#INCLUDE=../Secrets/none.txt#b", "ab", ""}, // a missing file is no refusal, but is said
    };
    const std::string none = S(testenv::path(QStringLiteral("Secrets/none.txt")));
    // Notes and research documents collect the names themselves; every other caller (chapter
    // exports, previews) is told through its warning.
    for (const bool collected : {true, false}) {
        std::vector<std::string> refused;
        std::vector<std::string> warnings;
        ctx.IncludeRefused = nullptr;
        if (collected)
            ctx.IncludeRefused = [&refused](const std::string& file) { refused.push_back(file); };
        ctx.Warn = [&warnings](const std::string& message) { warnings.push_back(message); };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.text + (collected ? " (collected)" : " (warned)"));
            refused.clear();
            warnings.clear();
            EXPECT_EQ(run(c.text, "x.html"), c.expected);
            const std::vector<std::string> named = c.named.empty() ? std::vector<std::string>{}
                                                                   : std::vector<std::string>{c.named};
            const bool isMissing = c.text.find("none.txt") != std::string::npos;
            std::vector<std::string> told;
            if (!collected && !named.empty())
                told.push_back("Not included, outside the work's folder: " + c.named);
            if (isMissing)
                told.push_back("Not included, no such file or not readable: " + none);
            EXPECT_EQ(warnings, told);
            if (collected)
                EXPECT_EQ(refused, named);
        }
    }
}

// A file an include names that is not there (moved, renamed, never made) is named in one message
// for the expansion, however often it is included, with the others missing beside it.
TEST_F(ExportTemplate, IncludedFilesThatAreNotThereAreNamed)
{
    testenv::writeFile(QStringLiteral("Works/here.txt"), "here");
    std::vector<std::string> warnings;
    ctx.Warn = [&warnings](const std::string& message) { warnings.push_back(message); };
    EXPECT_EQ(run("#INCLUDE=gone.txt#[#INCLUDE=here.txt#]#INCLUDE=gone.txt##INCLUDE=parts/lost.txt#", "x.txt"), "[here]");
    EXPECT_EQ(warnings, std::vector<std::string>{"Not included, no such file or not readable: " +
                                                 S(testenv::path(QStringLiteral("Works/gone.txt"))) + ", " +
                                                 S(testenv::path(QStringLiteral("Works/parts/lost.txt")))});
    warnings.clear();
    EXPECT_EQ(run("#INCLUDE=here.txt#", "x.txt"), "here");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(ExportTemplate, FilesThatIncludeThemselvesAreExpandedOnce)
{
    // Twice itself would double the text every round: without a stop it exhausts memory.
    testenv::writeFile(QStringLiteral("Works/self.txt"), "x#INCLUDE=self.txt##INCLUDE=self.txt#");
    EXPECT_EQ(run("#INCLUDE=self.txt#", "x.txt"), "x");
    // A ring of two files ends too; an ordinary include used twice still works.
    testenv::writeFile(QStringLiteral("Works/a.txt"), "a#INCLUDE=b.txt#");
    testenv::writeFile(QStringLiteral("Works/b.txt"), "b#INCLUDE=a.txt#");
    EXPECT_EQ(run("#INCLUDE=a.txt#", "x.txt"), "ab");
    testenv::writeFile(QStringLiteral("Works/note.txt"), "plain note");
    EXPECT_EQ(run("#INCLUDE=note.txt#-#INCLUDE=note.txt#", "x.txt"), "plain note-plain note");
}

TEST_F(ExportTemplate, CharacterListsByTarget)
{
    const std::string plainCRLF = "First Name - Last Name - Visualization\n\rAyla - Storm - red hair\n\r"
                                  "Morg - Dark - tall & grim\n\rPip - Small - boy\n\rNob - Body - x\n\rZed - Z - z\n\r";
    std::string plainLF = plainCRLF;
    for (std::size_t at = plainLF.find("\n\r"); at != std::string::npos; at = plainLF.find("\n\r", at + 1))
        plainLF.erase(at + 1, 1);
    EXPECT_EQ(run("#CHARLISTVIS#", "x.html"), ReplaceAll(plainCRLF, "tall & grim", "tall &amp; grim"));
    EXPECT_EQ(run("#CHARLISTVIS#|#charlistvis#", "x.ctd"), plainLF + "|" + plainLF);
    EXPECT_EQ(run("#CHARLISTVISHTML#", "x.txt"), plainLF);
    const std::string table = run("#CHARLISTVISHTML#", "x.cal");
    EXPECT_EQ(table.rfind("<table", 0), 0u);
    EXPECT_NE(table.find("Nob"), std::string::npos) << "every character, no tag filter";
    EXPECT_EQ(run("#CHARLISTVIS#", "x.latex"), "#CHARLISTVIS#");
    EXPECT_EQ(run("a#CHARLISTVIS#b", "x.pdf"), "ab");

    // Written in lower case only, the list is not built.
    castReads = 0;
    EXPECT_EQ(run("#charlistvis#", "x.html"), "#charlistvis#");
    EXPECT_EQ(castReads, 0);
    EXPECT_EQ(run("#charlistvis#", "x.pdf"), "");
}

TEST_F(ExportTemplate, NothingIsExpandedWithoutAWorkOrWithTheSwitchOff)
{
    const std::string text = "#TXT#a#/TXT##WEBHTML##INCLUDE=x#";
    props.ZizaTags = false;
    EXPECT_EQ(run(text, "x.html"), text);
    props.ZizaTags = true;
    ctx.ProjectFileName.clear();
    EXPECT_EQ(run(text, "x.html"), text);
    ctx.ProjectFileName = "w.quil";
    ctx.Properties = nullptr;
    EXPECT_EQ(run(text, "x.html"), text);
}

TEST_F(ExportTemplate, AFileIsIncludedOnceWhateverItsDirectiveSpellsItsName)
{
    // Each spelling used to add another copy of the file inside itself, doubling the text.
    testenv::writeFile(QStringLiteral("Works/a"), "x#INCLUDE=a##INCLUDE=./a##INCLUDE=.//a##INCLUDE=\"a\"##INCLUDE=' a'#");
    std::vector<std::string> told;
    ctx.Warn = [&told](const std::string& m) { told.push_back(m); };
    EXPECT_EQ(run("[#INCLUDE=a#]", "x.txt"), "[x]");
    ASSERT_EQ(told.size(), 1u) << "told once, however many includes were left out";
    EXPECT_NE(told[0].find("includes itself"), std::string::npos) << told[0];
    // A file included in several places of the chapter comes in at each of them.
    testenv::writeFile(QStringLiteral("Works/sep.txt"), "* * *");
    EXPECT_EQ(run("1#INCLUDE=sep.txt#2#include=./sep.txt#3", "x.txt"), "1* * *2* * *3");
}

TEST_F(ExportTemplate, IncludesStopAtTheSizeLimit)
{
    // Each file includes the next one twice: thirty files would make a gigabyte of text.
    for (int i = 0; i < 30; ++i)
        testenv::writeFile(QStringLiteral("Works/f%1.txt").arg(i),
                           QStringLiteral("%1#INCLUDE=f%2.txt##INCLUDE=f%2.txt#").arg(i).arg(i + 1).toUtf8());
    testenv::writeFile(QStringLiteral("Works/f30.txt"), "end"); // the last one a file like the others
    std::vector<std::string> told;
    ctx.Warn = [&told](const std::string& m) { told.push_back(m); };
    ctx.IncludeLimit = 1u << 20;
    const std::string text = run("#INCLUDE=f0.txt#", "x.txt");
    EXPECT_LE(text.size(), ctx.IncludeLimit);
    EXPECT_EQ(text.substr(0, 5), "01234");
    EXPECT_EQ(text.find("#INCLUDE"), std::string::npos);
    EXPECT_EQ(told.size(), 1u);
}

TEST_F(ExportTemplate, ACastListIsNeverExpandedAgain)
{
    // Two characters whose looks quote the directive for their own tag: expanding the list's own
    // text again would repeat it until memory runs out.
    cast = {{"Ana", "One", "#CASTLISTHTMLTAG=x#", "x"}, {"Bo", "Two", "see #castlisthtmltag=X#", "x"}};
    const std::string html = run("#CASTLISTHTMLTAG=x#", "x.html");
    EXPECT_NE(html.find(">#CASTLISTHTMLTAG=x#</a>"), std::string::npos) << html;
    EXPECT_NE(html.find("Bo"), std::string::npos);
    EXPECT_EQ(QString::fromStdString(html).count(QLatin1String("<table")), 1) << html;
    const std::string text = run("#CASTLISTHTMLTAG=x#", "x.txt");
    EXPECT_EQ(text, "Ana\n\rOne\n\r#CASTLISTHTMLTAG=x#\n\rBo\n\rTwo\n\rsee #castlisthtmltag=X#\n\r\n\r");
}

TEST_F(ExportTemplate, EveryBlockAndIncludeIsResolvedHoweverMany)
{
    // Rounds used to stop at 9,999 whether or not they made progress.
    std::string blocks, kept, includes;
    for (int i = 0; i < 10050; ++i) {
        blocks += "#TXT#" + std::to_string(i) + "#/TXT#,";
        kept += std::to_string(i) + ",";
        includes += "#INCLUDE=missing" + std::to_string(i) + ".txt#,";
    }
    EXPECT_EQ(run(blocks, "x.txt"), kept);
    EXPECT_EQ(run(blocks, "x.html"), std::string(10050, ','));
    EXPECT_EQ(run(includes, "x.html"), std::string(10050, ','));
}

// Blocks resolved round by round as the rule reads: upper-case the text, pair the first opening
// marker with the first closing marker of the text, replace that block (or, with `everyCopy`, every
// copy of it), start over. Without a closing marker the opening markers go: the first one, or with
// `everyCopy` every one as a replace-all would take them.
std::string blocksByRounds(std::string t, const std::string& open, const std::string& close, bool keep, bool everyCopy)
{
    const auto upper = [](std::string s) {
        for (char& c : s)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        return s;
    };
    const auto trim = [](const std::string& s) {
        std::size_t b = 0, e = s.size();
        while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
        while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
        return s.substr(b, e - b);
    };
    while (true) {
        const std::string u = upper(t);
        const std::size_t o = u.find(open);
        if (o == std::string::npos) break;
        const std::size_t c = u.find(close);
        if (c == std::string::npos) {
            t = everyCopy ? ReplaceAll(t, open, "") : t.erase(o, open.size());
            continue;
        }
        if (c < o) break;
        const std::string block = t.substr(o, c + close.size() - o);
        const std::string content = c > o + open.size() ? trim(t.substr(o + open.size(), c - o - open.size())) : "";
        t = everyCopy ? ReplaceAll(t, block, keep ? content : "") : t.replace(o, block.size(), keep ? content : "");
    }
    return t;
}

std::string randomPieces(std::mt19937& rng, const std::vector<std::string>& pieces, int count, int& word)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        const std::string& piece = pieces[rng() % pieces.size()];
        text += piece == "w" ? "w" + std::to_string(word++) : piece;
    }
    return text;
}

TEST(TemplateBlocks, OnePassMatchesResolvingRoundByRound)
{
    // Markers whole and in pieces: a deletion may join a new marker from the bytes around it.
    const std::vector<std::string> pieces = {"#TXT#", "#/TXT#", "#txt#", "#TX", "T#", "#/", "#", " ", "\n",
                                             "#/TXT", "/TXT#", "w"};
    std::mt19937 rng(31);
    int word = 0;
    for (int n = 0; n < 6000; ++n) {
        const std::string text = randomPieces(rng, pieces, 1 + n % 16, word);
        for (bool keep : {true, false})
            ASSERT_EQ(markup::ResolveTemplateBlocks(text, "#TXT#", "#/TXT#", keep),
                      blocksByRounds(text, "#TXT#", "#/TXT#", keep, false))
                << (keep ? "kept: " : "dropped: ") << text;
    }
}

TEST(TemplateBlocks, SameAsReplacingEveryCopyOfABlockAtOnce)
{
    // Blocks that repeat (markers in any letter case), text between them, and at the end an opening marker
    // without a closing one or a closing marker that pairs with nothing.
    const std::vector<std::string> items = {"#TXT#a#/TXT#", "#txt#a#/Txt#", "#TXT# b #/TXT#", "#TXT##/TXT#",
                                            " ", "\n", "x", "#", "/"};
    const std::vector<std::string> ends = {"", "#TXT#", "#/TXT#", "#TXT#y"};
    std::mt19937 rng(77);
    for (int n = 0; n < 6000; ++n) {
        std::string text;
        for (int i = 0; i < 1 + n % 10; ++i)
            text += items[rng() % items.size()];
        text += ends[rng() % ends.size()];
        for (bool keep : {true, false})
            ASSERT_EQ(markup::ResolveTemplateBlocks(text, "#TXT#", "#/TXT#", keep),
                      blocksByRounds(text, "#TXT#", "#/TXT#", keep, true))
                << (keep ? "kept: " : "dropped: ") << text;
    }
}

} // namespace

