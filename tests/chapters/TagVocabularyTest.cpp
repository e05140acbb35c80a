/*
 * Checks the tag table and the functions that read tags with it, from a single mark up to whole
 * texts. The first tests fix what a mark resolves to, what table entries hold and how a mark or
 * link opening is matched at an offset. The next ones hold tag stripping, scene heading rows and
 * TLinkOpenings to one shared notion of what counts as a link. The remaining tests cover the
 * colouring pairs, the Word-compatible forms, the block search and ASCII case folding.
 */
#include "chapters/TagVocabulary.h"

#include "chapters/SceneScan.h"
#include "chapters/TagInserts.h"
#include "core/LinkRoutines.h"

#include <gtest/gtest.h>

#include <set>

using namespace tags;

TEST(TagVocabulary, MarksMatchWithoutRegardToCase)
{
    struct Case {
        const char* mark;
        const char* name;
        bool closing;
    };
    const Case cases[] = {
        {"[B]", "B", false},        {"[b]", "B", false},          {"[/b]", "B", true},
        {"[Speech]", "SPEECH", false}, {"[/thought]", "THOUGHT", true}, {"[h3]", "H3", false},
        {"[/H4]", "H4", true},      {"[fn07]", "FN07", false},    {"[Fn20]", "FN20", false},
        {"[/url]", "URL", true},    {"[ignore]", "IGNORE", false}, {"[br]", "BR", false},
        {"/*", "COMMENT", false},   {"*/", "COMMENT", true},      {"[td]", "TD", false},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected value, so a lookup that leaves the flag untouched
        // fails the check below.
        bool closing = !c.closing;
        const TagDef* t = FindTagByMark(c.mark, &closing);
        ASSERT_NE(t, nullptr) << c.mark;
        EXPECT_EQ(t->name, c.name) << c.mark;
        EXPECT_EQ(closing, c.closing) << c.mark;
    }
    // Near misses: footnote marks need two digits and end at FN20, headings do not reach H5,
    // single tags such as BR and FN01 have no closing mark, and a bare name without brackets is no
    // mark.
    for (const char* notATag : {"[BOLD]", "[H5]", "[FN21]", "[FN1]", "[/BR]", "[/BREAK]", "[/FN01]", "B", "[WordB]"})
        EXPECT_EQ(FindTagByMark(notATag), nullptr) << notATag;
}

TEST(TagVocabulary, PairsAndSinglesFollowTheClosingRule)
{
    std::set<std::string> names;
    for (const TagDef& t : TagTable()) {
        // insert() reports false for a name already in the set, which is how a duplicate table
        // entry shows up.
        EXPECT_TRUE(names.insert(t.name).second) << "duplicate " << t.name;
        if (t.kind == TagKind::Single) {
            EXPECT_TRUE(t.close.empty()) << t.name;
        } else if (t.name != "COMMENT" && t.name != "URL") {
            // The closing tag is the opening tag with "/" after "[".
            EXPECT_EQ(t.close, "[/" + t.open.substr(1)) << t.name;
        }
    }
    // The lower-case and upper-case lookups must both reach the URL entry. Its opening stops at
    // "=", because the address and the "]" vary from link to link.
    EXPECT_EQ(TagByName("url")->open, "[URL=");
    EXPECT_EQ(TagByName("URL")->close, "[/URL]");
    EXPECT_EQ(TagByName("BREAK")->kind, TagKind::Single);
    EXPECT_EQ(TagByName("FN20")->open, "[FN20]");
    EXPECT_EQ(TagByName("QUOTE")->scope, TagScope::Block);
    EXPECT_EQ(TagByName("LI")->scope, TagScope::Inline);
    EXPECT_EQ(TagByName("AN")->wordCount, WordCountRule::Excluded);
    EXPECT_EQ(TagByName("IGNORE")->wordCount, WordCountRule::Excluded);
    EXPECT_EQ(TagByName("COMMENT")->wordCount, WordCountRule::Excluded);
    EXPECT_EQ(TagByName("SCENE")->wordCount, WordCountRule::ExcludedBySetting);
    EXPECT_EQ(TagByName("B")->wordCount, WordCountRule::Counted);
    EXPECT_TRUE(TagByName("TABLE")->stripOnly);
    EXPECT_TRUE(TagByName("HR")->plainTextOnly);
    EXPECT_EQ(TagByName("B")->writtenBy, "actFormatBold");
    EXPECT_EQ(TagByName("H2")->writtenBy, "actHeading02");
}

TEST(TagVocabulary, MatchTagAtFindsMarksAndLinkAddresses)
{
    // The fixed offsets used below depend on this string: "[b]" starts at 1, "[/B]" at 5 and
    // "[url=" at 9. Changing anything before the link means recounting them.
    const std::string text = "a[b]x[/B][url=\"http://x\"]site[/Url]/*c*/[URL=open";
    auto m = MatchTagAt(text, 1);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tag->name, "B");
    EXPECT_EQ(m->length, 3u);
    m = MatchTagAt(text, 5);
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->closing);
    m = MatchTagAt(text, 9);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tag->name, "URL");
    // The address is reported with its quotes still on.
    EXPECT_EQ(m->address, "\"http://x\"");
    // The length covers the whole opening: 5 for "[url=", 10 for the quoted address and 1 for "]"
    // make 16, so the link text starts at 9 + 16 = 25.
    EXPECT_EQ(text.substr(9 + m->length, 4), "site");
    m = MatchTagAt(text, text.find("[/Url]"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->closing);
    m = MatchTagAt(text, text.find("/*"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->tag->name, "COMMENT");
    EXPECT_FALSE(m->closing);
    m = MatchTagAt(text, text.find("*/"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->closing);
    // "[URL=" with no "]" after it is no link.
    EXPECT_FALSE(MatchTagAt(text, text.rfind("[URL=")));
    EXPECT_FALSE(MatchTagAt(text, 0));
    // An offset equal to the text's size is a permitted argument and simply matches nothing.
    EXPECT_FALSE(MatchTagAt(text, text.size()));
    EXPECT_FALSE(MatchTagAt("[B", 0));
}

// Every reader of tags takes a link opening the way the conversions do: one whose "]" is on a later
// line, or whose address would run script, is the writer's text and no mark to strip.
TEST(TagVocabulary, ALinkOpeningThatIsNoLinkIsNoMark)
{
    const struct {
        const char* text;
        const char* stripped;
    } cases[] = {
        {"Never closed [URL=https://example.org/open and seven more words here.\r\n[B]bold[/B] words.",
         "Never closed [URL=https://example.org/open and seven more words here.\r\nbold words."},
        {"See [URL=https://a.org]the page[/URL] now.", "See the page now."},
        {"A [URL=javascript:alert(1)]trap[/URL] here.", "A [URL=javascript:alert(1)]trap here."},
        {"A [url=\" VBScript:msgbox(1)\"]trap", "A [url=\" VBScript:msgbox(1)\"]trap"},
        {"Opened [URL=x\nand]", "Opened [URL=x\nand]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // Only the refused opening stays in the text. Its "[/URL]" is still stripped as an
        // ordinary closing mark, so the javascript case keeps "[URL=...]" but loses the end tag.
        EXPECT_EQ(taginsert::StripTagMarks(c.text, {}), c.stripped);
    }
    // The scene list's rows read a heading the same way.
    EXPECT_EQ(SceneHeadingRowText("The quay [URL=https://a.org/open\r\nat dawn] [B]Dock[/B]"),
              "The quay [URL=https://a.org/open\r\nat dawn] Dock");
    EXPECT_EQ(SceneHeadingRowText("[URL=data:text/html,x]Dock[/URL]"), "[URL=data:text/html,x]Dock");
}

// A text's openings read once give at every place what the one-place readers give: a seeded mix of
// openings, brackets, end tags, quotes, script schemes and line breaks, in every order.
TEST(TagVocabulary, OpeningsReadOnceAgreeWithEachPlaceReadAlone)
{
    // The upper and lower case marks, the stray brackets and the scheme with a leading space and
    // an inner tab are there to produce openings that are nested, unclosed, broken by a line or
    // refused for their address.
    const char* const pieces[] = {"[URL=", "[url=", "]", "[", "[/URL]", "[/url]", "javascript:", " Java\tScript:",
                                  "\"", "'", "a", " ", "\r\n", "\n", "data:", "https://e.org/", "[B]", "[/B]"};
    // A fixed seed gives the same 400 texts on every run, so a failure can be repeated.
    unsigned seed = 20261217;
    const auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        // Uses the upper bits, since the low bits of this kind of generator repeat after short
        // cycles. The result lies between 0 and 32767.
        return (seed >> 16) & 0x7FFFu;
    };
    for (int round = 0; round < 400; ++round) {
        std::string text;
        const unsigned length = 1 + next() % 40;
        for (unsigned k = 0; k < length; ++k)
            text += pieces[next() % (sizeof pieces / sizeof *pieces)];
        const TLinkOpenings openings(text);
        // Runs up to and including text.size(), so the position just past the last character is
        // compared too.
        for (std::size_t at = 0; at <= text.size(); ++at) {
            // The length of the whole opening, or 0 where none closes. For "[URL=a]" it is 7, so
            // the address taken below is 7 - 6 = 1 character from at + 5. The closed > 0 test has
            // to come first, because 0 - 6 would wrap round.
            const std::size_t closed = ClosedLinkOpeningLength(text, at);
            ASSERT_EQ(openings.ClosedLength(at), closed) << text << " at " << at;
            // A link is an opening that closes with an address that runs nothing, as the address
            // is taken off the tag.
            const bool runs = closed > 0 && AddressRunsScript(LinkTagAddress(text.substr(at + 5, closed - 6)));
            const std::size_t link = runs ? 0 : closed;
            ASSERT_EQ(LinkOpeningLength(text, at), link) << text << " at " << at;
            ASSERT_EQ(openings.Length(at), link) << text << " at " << at;
        }
    }
}

TEST(TagVocabulary, ColouringPairsInTheirOrder)
{
    const auto& pairs = ColouredTagPairs();
    // An assertion that stops the test, since the fixed indexes below need a list of this size.
    // The order is part of what is checked: with 41 pairs the last one sits at index 40.
    ASSERT_EQ(pairs.size(), 41u);
    EXPECT_EQ(pairs.front(), (std::pair<std::string, std::string>{"[SCENE]", "[/SCENE]"}));
    // BR and BREAK are paired with an end tag here, although the table gives single tags an empty
    // close and FindTagByMark refuses "[/BR]". The pairs therefore cannot be built from the
    // table's close values alone.
    EXPECT_EQ(pairs[2], (std::pair<std::string, std::string>{"[BR]", "[/BR]"}));
    EXPECT_EQ(pairs[18], (std::pair<std::string, std::string>{"[BREAK]", "[/BREAK]"}));
    EXPECT_EQ(pairs[20], (std::pair<std::string, std::string>{"[FN01]", "[/FN01]"}));
    EXPECT_EQ(pairs.back(), (std::pair<std::string, std::string>{"[IGNORE]", "[/IGNORE]"}));
    for (const auto& [open, close] : pairs)
        EXPECT_NE(open, "[URL=");
}

TEST(TagVocabulary, WordCompatibleFormsOnlyForFourPairs)
{
    // The four pairs are B, I, U and EM. Input matches in either case, while the result has one
    // fixed spelling, so "[b]" and "[B]" do not lead to different forms.
    EXPECT_EQ(ToWordCompatible("[b]"), "[WordB]");
    EXPECT_EQ(ToWordCompatible("[/EM]"), "[/WordEM]");
    EXPECT_EQ(ToWordCompatible("[/u]"), "[/WordU]");
    // A tag outside the four gives an empty string, not the tag itself, so a caller has to check
    // the result before putting it in the text.
    EXPECT_EQ(ToWordCompatible("[SPEECH]"), "");
    EXPECT_EQ(FromWordCompatible("[wordi]"), "[I]");
    EXPECT_EQ(FromWordCompatible("[/WordB]"), "[/B]");
    EXPECT_EQ(FromWordCompatible("[WordSPEECH]"), "");
}

TEST(TagVocabulary, BlockRule)
{
    struct Case {
        const char* text;
        std::vector<BlockRange> blocks;
    };
    const Case cases[] = {
        {"a/*x*/b/*y*/c", {{1, 6}, {7, 12}}},
        // The first "*/" before the first "/*": no comment at all.
        {"a*/b/*c*/", {}},
        // A closing mark before the next opening one ends the recognition.
        {"/*a*/ x */ /*b*/", {{0, 5}}},
        {"/*open only", {}},
        {"no marks", {}},
        {"/*line one\r\nline two*/ rest", {{0, 22}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindBlocks(c.text, "/*", "*/"), c.blocks) << c.text;
    // Bracket blocks match without regard to case and do not nest.
    EXPECT_EQ(FindBlocks("a[scene]x[SCENE]y[/Scene]b[/SCENE]", "[SCENE]", "[/SCENE]"),
              (std::vector<BlockRange>{{1, 25}}));
    // The stray "[/AN]" at 1 comes before the first "[AN]" at 7, so the complete pair after it is
    // not reported either.
    EXPECT_EQ(FindBlocks("a[/AN]b[AN]c[/AN]d", "[AN]", "[/AN]"), std::vector<BlockRange>{});
}

TEST(TagVocabulary, CaseFoldingTouchesOnlyAsciiLetters)
{
    EXPECT_EQ(UpperAscii("[b]é ñ z"), "[B]é ñ Z");
    EXPECT_EQ(FindNoCase("xx[speech]", "[SPEECH]"), 2u);
    // The third argument is where the search starts, but the result still counts from the
    // beginning of the text: the match at 0 is skipped and the one at 3 is returned.
    EXPECT_EQ(FindNoCase("[B][b]", "[B]", 1), 3u);
    EXPECT_EQ(FindNoCase("abc", "x"), std::string::npos);
}
