// The converter's command line, the tag filter and the text transforms of the plain-text exports.
#include "markup/EbookConvert.h"
#include "markup/PlainTextExports.h"

#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

using namespace markup;
using Args = std::vector<std::string>;

// Whole argument lists are compared, so the order of the options counts as much as their text.
TEST(QuickConvertArguments, EpubAloneCarriesCommentsCoverAndNoDefaultCover)
{
    // The file is really written, because a cover is passed on only when it exists on disk.
    const std::string cover = S(testenv::writeFile(QStringLiteral("cover.jpg"), "jpg"));
    // The quotes and the double space in the summary must come through unchanged: it travels as
    // one argument, with no escaping or trimming.
    TQuickEbookMeta meta{"Ann Writer", "Small Press", "She said \"go\"  twice", cover};
    const Args common{"/tmp/1.html", "/out/My Book.x", "--authors=Ann Writer", "--publisher=Small Press",
                      "--book-producer=Quillaro", "--level1-toc=//h:h1[@class='chapter']/@title",
                      "--max-toc-links=0"};
    Args epub = common;
    // These three follow the shared seven in this order. With the cover last, the check on back()
    // below finds the comments once the cover is dropped.
    epub.insert(epub.end(), {"--no-default-epub-cover", "--comments=She said \"go\"  twice", "--cover=" + cover});
    EXPECT_EQ(QuickConvertArguments("/tmp/1.html", "/out/My Book.x", ebEPUB, meta), epub);
    // The summary and cover are still set here, so equality with the shared list shows that these
    // kinds leave them out.
    for (int kind : {ebMOBI, ebAZW3, ebPDF})
        EXPECT_EQ(QuickConvertArguments("/tmp/1.html", "/out/My Book.x", kind, meta), common) << kind;

    meta.Cover = S(testenv::path(QStringLiteral("missing.jpg")));
    const Args noCover = QuickConvertArguments("/tmp/1.html", "/out/My Book.x", ebEPUB, meta);
    // Ten arguments become nine: only the cover option goes.
    EXPECT_EQ(noCover.size(), epub.size() - 1) << "a cover that does not exist is not passed";
    EXPECT_EQ(noCover.back(), "--comments=She said \"go\"  twice");
}

// The converter splits its authors at each "&" and reads "&&" as one: a typed name stays one
// author; the other options take "&" as it stands.
TEST(QuickConvertArguments, AnAuthorWithAnAmpersandStaysOneAuthor)
{
    // Each "&" is doubled on its own, so a typed "A&&B" comes out with four and is not taken as
    // already escaped.
    const std::pair<const char*, const char*> names[] = {
        {"Ann & Co", "Ann && Co"}, {"A&&B", "A&&&&B"}, {"&", "&&"}, {"Ann Writer", "Ann Writer"}, {"", ""}};
    for (const auto& [typed, passed] : names)
        EXPECT_EQ(ConverterAuthors(typed), passed) << typed;
    const Args args = QuickConvertArguments("/tmp/1.html", "/out/b.azw3", ebAZW3, {"Ann & Co", "Pen & Ink", "", ""});
    EXPECT_EQ(args[2], "--authors=Ann && Co");
    EXPECT_EQ(args[3], "--publisher=Pen & Ink");
}

// Mode 0 needs one item of the list to be found in the tags, mode 1 needs them all. Items match
// inside words, so "war" finds "Warning".
TEST(MatchesTagFilter, AnyOrEveryItemAsUpperCasedSubstring)
{
    struct Case {
        const char* list;
        const char* tags;
        int mode;
        bool match;
    };
    // Blank items are skipped: ",, ,war" asks for "war" alone even in mode 1, while a list of
    // nothing but spaces matches no chapter.
    const Case cases[] = {
        {"war", "Warning, Love", 0, true}, {"a, b", "b, a, c", 1, true},   {"a, b", "a", 1, false},
        {"x, love", "Warning, Love", 0, true}, {"war", "", 0, false},    {"  ", "Warning", 0, false},
        {",, ,war", "WAR", 1, true},           {"peace", "Warning", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MatchesTagFilter(c.list, c.tags, c.mode), c.match) << c.list << " / " << c.tags << " / " << c.mode;
}

TEST(CurlyQuotesToReferences, OnlyTheFourQuoteMarksChange)
{
    // The references are decimal, so U+2018 becomes 8216. The dash and the accented letter stay as
    // raw UTF-8.
    EXPECT_EQ(CurlyQuotesToReferences("\u2018a\u2019 \u201Cb\u201D \u2014 \u00E9"),
              "&#8216;a&#8217; &#8220;b&#8221; \u2014 \u00E9");
}

TEST(ObscureText, LettersBecomeNKeepingEveryOtherByte)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // Only ASCII letters are masked, with their case kept, so "é" survives. Tag names are masked
    // like any other text: "[B]" becomes "[N]".
    const Case cases[] = {
        {"Hello, World! 42", "Nnnnn, Nnnnn! 42"},
        {"Caf\u00E9 \u00C9t\u00E9\r\nzZ", "Nnn\u00E9 \u00C9n\u00E9\r\nnN"},
        {"[B]bold[/B] <i>", "[N]nnnn[/N] <n>"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObscureText(c.in), c.out) << c.in;
}

TEST(WordCompatibleTags, EightEmphasisTagsRenamedWhateverTheirCase)
{
    // The whole bracketed name must match, so "[BREAK]" and "[bi]" stay although they begin like
    // "[b]". The new names have one fixed spelling, whatever case came in.
    EXPECT_EQ(ToWordCompatibleTags("[b]bold[/b] [I]it[/i] [Em]e[/EM] [u]u[/U] [BREAK] [bi]"),
              "[WordB]bold[/WordB] [WordI]it[/WordI] [WordEM]e[/WordEM] [WordU]u[/WordU] [BREAK] [bi]");
}

TEST(RuleWidthsAsStyle, RulesKeepTheirWidthAsAStyle)
{
    // A bare number gains "px", so 50 becomes "width:50px", while a percentage is kept as it is. A
    // rule that already has a style is left alone, and so is a cell's width even with a rule after
    // it.
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {R"(<hr width="30%" align="center">)", R"(<hr style="width:30%" align="center">)"},
        {"<HR width=30% align=center>", R"(<HR style="width:30%" align=center>)"},
        {"<hr width='50'>", R"(<hr style="width:50px">)"},
        {R"(<hr style="color:red" width="30%">)", R"(<hr style="color:red" width="30%">)"},
        {R"(<td width="30%">x</td><hr>)", R"(<td width="30%">x</td><hr>)"},
        {"caf\u00E9 <hr width=\"10%\"> na\u00EFve", "caf\u00E9 <hr style=\"width:10%\"> na\u00EFve"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RuleWidthsAsStyle(c.in), c.out) << c.in;
}
