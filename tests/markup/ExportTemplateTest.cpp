#include "markup/ExportTemplate.h"

#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/ProjectProperties.h"

#include <QFile>
#include <gtest/gtest.h>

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
    props.WWW = " HTTPS://secure.example";
    EXPECT_EQ(run("#WEBHTML#", "a.html"), "<a href=\" HTTPS://secure.example\"> HTTPS://secure.example</a>");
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

TEST_F(ExportTemplate, WithARefusalHandlerOnlyFilesBelowTheWorksFolderAreIncluded)
{
    std::vector<std::string> refused;
    ctx.IncludeRefused = [&refused](const std::string& file) { refused.push_back(file); };
    testenv::writeFile(QStringLiteral("Works/parts/inside.txt"), "inside");
    const QString outside = testenv::writeFile(QStringLiteral("Secrets/key.txt"), "secret");
    // A link inside the folder that points out of it is outside too.
    QFile::link(outside, testenv::path(QStringLiteral("Works/parts/link.txt")));
    EXPECT_EQ(run("a#INCLUDE=parts/inside.txt#b", "x.html"), "ainsideb");
    EXPECT_EQ(run("a#INCLUDE=../Secrets/key.txt#b", "x.html"), "ab");
    EXPECT_EQ(run("a#INCLUDE=" + S(outside) + "#b", "x.txt"), "ab");
    EXPECT_EQ(run("a#INCLUDE=parts/link.txt#b", "x.txt"), "ab");
    EXPECT_EQ(run("a#INCLUDE=../Secrets/none.txt#b", "x.txt"), "ab");
    ASSERT_EQ(refused.size(), 3u) << "a missing file is no refusal";
    for (const std::string& f : refused)
        EXPECT_TRUE(f.find("Secrets/key.txt") != std::string::npos || f.find("parts/link.txt") != std::string::npos)
            << f;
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
    EXPECT_EQ(run("#CHARLISTVIS#", "x.html"), plainCRLF);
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

} // namespace
