#include "reports/WordCount.h"

#include <gtest/gtest.h>

#include "core/TextRoutines.h"

#include <array>
#include <random>
#include <stdexcept>
#include <utility>

namespace {

struct CountCase {
    const char* name;
    const char* text;
    int words;
};

int count(std::string_view text, const TWordCountSettings& s = {})
{
    TWordCountDepth depth;
    const int n = CountWords(text, s, depth);
    EXPECT_EQ(depth.Value(), 0) << "a finished count leaves the depth as it found it";
    return n;
}

TEST(CountWords, CountsByTheProgramsRule)
{
    const CountCase cases[] = {
        {"empty", "", 0},
        {"blanks and line breaks only", "  \r\n\t \n\v\f ", 0},
        {"comma between words", "one, two", 2},
        {"punctuation alone between blanks is a word", "one - two", 3},
        {"bold word then a word", "[B]bold[/B] word", 2},
        {"tags in any case", "[b]bold[/b] [Em]x[/eM]", 2},
        {"a line-break tag parts the words around it", "one[BR]two [b]First half[br]second half[/B]", 6},
        {"heading and alignment tags go", "[H1]Title[/H1]\n[CENTER]a b[/CENTER]", 3},
        {"closed comment between words", "one /* not this */ two", 2},
        {"two comments on one line", "a /* x */ b /* y */ c", 3},
        {"unclosed comment counts as text", "one /* two three", 4},
        {"comment closer before the opener stops all comment removal", "a */ b /* c */ d", 7},
        {"author's note left out", "one [AN]a note here[/AN] two", 2},
        {"note closer before the first opener keeps every note", "x [/AN] y [AN]note[/AN] z", 4},
        {"ignore block left out", "one [IGNORE]skip these words[/IGNORE] two", 2},
        {"ignore block in lower case", "one [ignore]skip these[/ignore] two", 2},
        {"scene block counted without the setting", "[SCENE]At sea[/SCENE] more", 3},
        {"unclosed ignore block counts, its tag goes", "a [IGNORE] b c", 3},
        {"link leaves its label", "see [URL=\"http://x.org/a b\"]the site[/URL] now", 4},
        {"URL opener without a closing bracket stays", "see [URL=nowhere now", 3},
        {"footnote marks go, unknown brackets stay", "word[FN01] [FN20] [FN21] [HR] [XYZ]", 4},
        {"curly quotes belong to their word", "\xE2\x80\x9CHello,\xE2\x80\x9D she said", 3},
        {"accented word counts once", "caf\xC3\xA9 na\xC3\xAFve", 2},
        {"no-break space joins two words", "one\xC2\xA0two", 1},
        {"blank lines between paragraphs", "First line.\n\n\nSecond line here.", 5},
        {"speech and thought tags", "[SPEECH]Go now[/SPEECH] [THOUGHT]why[/THOUGHT]", 3},
        {"a tag joined by an earlier deletion goes too", "[[B]I]word and more", 3},
        {"a tag joined by a later deletion stays", "[B[I]]bold it", 2},
        {"a joined footnote mark goes", "x[[B]FN01] y", 2},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(count(c.text), c.words);
    }
}

// The tag step as its rule is written: every mark deleted kind after kind in a fixed order (a line
// break made one), each kind over the text the earlier ones left, then link openings, link ends and
// footnote marks.
std::string stripOneKindAfterAnother(std::string text)
{
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    const auto erase = [&text](const std::string& mark, const std::string& by = {}) {
        std::string r;
        std::size_t rest = 0;
        for (std::size_t p = text.find(mark); p != std::string::npos; p = text.find(mark, rest)) {
            r.append(text, rest, p - rest);
            r += by;
            rest = p + mark.size();
        }
        text = r + text.substr(rest);
    };
    for (const char* name : {"TITLE", "H1", "H2", "H3", "H4", "IGNORE"}) {
        erase(std::string("[") + name + "]");
        erase(std::string("[/") + name + "]");
    }
    erase("[BR]", "\n"); // a line break, which parts the words around it
    for (const char* name : {"QUOTE", "MONO", "THOUGHT", "SPEECH", "B", "EM", "I", "U", "LEFT", "RIGHT", "CENTER", "SCENE"}) {
        erase(std::string("[") + name + "]");
        erase(std::string("[/") + name + "]");
    }
    erase("[BREAK]");
    for (const char* name : {"AN", "UL", "LI", "OL", "TABLE", "TR", "TD", "TH"}) {
        erase(std::string("[") + name + "]");
        erase(std::string("[/") + name + "]");
    }
    text = StripSpans(text, "[URL=", "]", TCloseRule::FirstInText);
    erase("[/URL]");
    for (int n = 1; n <= 20; ++n)
        erase(std::string("[FN") + (n < 10 ? "0" : "") + std::to_string(n) + "]");
    return text;
}

TEST(CountWords, TagStepMatchesItsRuleOnTagSoup)
{
    // Whole marks, and parts that a deletion may join into one.
    static const std::array<const char*, 27> pieces = {
        "[B]", "[/b]", "[I]", "[/I]", "[Speech]", "[/SPEECH]", "[BR]", "[BREAK]", "[/BREAK]", "[FN01]",
        "[fn20]", "[FN21]", "[URL=a.org]", "[/URL]", "[", "]", "[/", "word", " ", "\n", "caf\xC3\xA9", "[XYZ]",
        "B", "i", "FN", "01", "URL="};
    std::mt19937 rng(7);
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int n = static_cast<int>(rng() % 24);
        for (int i = 0; i < n; ++i)
            text += pieces[rng() % pieces.size()];
        ASSERT_EQ(StripTagsForCount(text, {}), stripOneKindAfterAnother(text)) << text;
    }
}

TEST(CountWords, SceneBlocksFollowTheSetting)
{
    TWordCountSettings s;
    const char* text = "[SCENE]Two words[/SCENE] more";
    EXPECT_EQ(count(text, s), 3);
    s.DontIncludeSceneTag = true;
    EXPECT_EQ(count(text, s), 1);
    EXPECT_EQ(count("[scene]lower case[/scene] more", s), 1);
}

TEST(CountWords, ExpandsMacrosOnlyWhenAskedAndCountsWhatTheyStandFor)
{
    TWordCountSettings s;
    std::string seen;
    s.ReplaceProjectVariables = [&](const std::string& t) {
        seen = t;
        std::string r = t;
        const auto p = r.find("#HERO#");
        if (p != std::string::npos) r.replace(p, 6, "Anna Maria [b]Lopez[/b]");
        return r;
    };
    EXPECT_EQ(count("Here is #hero# today", s), 4);
    EXPECT_TRUE(seen.empty()) << "expansion runs only while the setting is on";

    s.IncludeZizaValues = true;
    EXPECT_EQ(count("Here is #hero# today", s), 6);
    EXPECT_EQ(seen, "HERE IS #HERO# TODAY") << "the expansion sees the upper-cased copy";
}

TEST(CountWords, AFailingExpansionIsSkipped)
{
    TWordCountSettings s;
    s.IncludeZizaValues = true;
    s.ReplaceProjectVariables = [](const std::string&) -> std::string { throw std::runtime_error("broken"); };
    EXPECT_EQ(count("one [AN]note[/AN] two [B]three[/B]", s), 3);
}

TEST(CountWords, RemovesCustomTagMarksInAnyCase)
{
    TWordCountSettings s;
    s.CustomTagMarks = {"<<shout>>", "<</shout>>", ""};
    EXPECT_EQ(count("say <<SHOUT>>hey<</Shout>>there", s), 2);
    EXPECT_EQ(count("<<shout>> hey", s), 1);
    EXPECT_EQ(count("<<shout>> hey"), 2) << "without a project no custom mark is known";
}

// The work's bracket marks go in any letter case, written with the letters a case-blind search
// reads as theirs too, and where a mark stands inside brackets or before a letter beyond ASCII.
TEST(CountWords, RemovesBracketMarksOfTheWorkHoweverWritten)
{
    TWordCountSettings s;
    s.CustomTagMarks = {"[MINE0]", "[/MINE0]", "[Aside]", "[/Aside]"};
    const std::pair<const char*, int> cases[] = {
        {"one [mine0] two [/MINE0] three", 3},
        {"one [M\xC4\xB0NE0] two [/mine0] three", 3}, // a capital I with its dot above
        {"a [ASIDE] b [/mine0] c [aside] d", 4},
        {"one [[MINE0]] two", 3}, // the brackets left stand as a word, as the marks go one after another
        {"x [MINE0]\xC3\xA9 [MINE0] y", 3},
        {"x [MINE1] y", 3},
        {"x [MINE0]\xCC\x81 [MINE0] y", 3}, // a mark an accent joins is no mark
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(count(text, s), words) << text;
    // A mark of the work's named as one of the program's goes as the work's marks go, leaving nothing.
    TWordCountSettings br;
    br.CustomTagMarks = {"[BR]"};
    EXPECT_EQ(count("half[br]way", br), 1);
}

// A sign that joins a mark's bracket into one character with it (a zero-width non-joiner or joiner,
// a skin-tone modifier, an accent) makes it no mark to the search, which keeps it: the count keeps
// it too.
TEST(CountWords, KeepsAMarkJoinedToASignAsTheSearchKeepsIt)
{
    const TStrings marks = {"[MINE0]"};
    for (const std::string joined : {"\u200C", "\U0001F3FD", "\u0301", "\u200D"}) {
        const std::string text = "x [mine0]" + joined + " y [MINE0] z";
        EXPECT_EQ(ReplaceAll(text, "[MINE0]", ""), "x [mine0]" + joined + " y  z") << "the search";
        EXPECT_EQ(StripTagsForCount(text, marks), "X [MINE0]" + joined + " Y  Z");
    }
}

TEST(CountWords, DepthGuardRefusesPastTheLimitAndNeverGoesNegative)
{
    TWordCountDepth depth;
    for (int i = 0; i < TWordCountDepth::Limit; ++i) ASSERT_TRUE(depth.Enter());
    EXPECT_EQ(CountWords("some words here", {}, depth), 0);
    EXPECT_EQ(depth.Value(), TWordCountDepth::Limit);
    depth.Reset();
    depth.Leave();
    EXPECT_EQ(depth.Value(), 0);
}

TEST(CountWords, CountsStartedFromThePumpNestAndUnwind)
{
    // A handler run from the message pump starts another count before this one starts its work.
    TWordCountDepth depth;
    TWordCountSettings s;
    int pumps = 0;
    int deepest = 0;
    std::vector<int> inner;
    s.ProcessMessages = [&] {
        deepest = std::max(deepest, depth.Value());
        if (++pumps < 5) inner.push_back(CountWords("a b", s, depth));
    };
    EXPECT_EQ(CountWords("x y z", s, depth), 3);
    EXPECT_EQ(inner, (std::vector<int>{2, 2, 2, 2}));
    EXPECT_EQ(depth.Value(), 0);
    EXPECT_EQ(deepest, 0) << "the pump runs before the depth is raised";
}

TEST(ProjectWordCount, LeavesOutOnlyExcludedChaptersWithAStatePicture)
{
    const std::vector<TChapterCountRow> rows = {
        {"1000", 0, false},
        {"200", 0, true},  // plain picture: counts whatever its section says
        {"30", 3, true},   // excluded
        {"4", 1, false},   // out with the editor, not excluded
        {"5", 2, true},    // posted and excluded
        {"x12", 0, false}, // not a number: adds nothing
    };
    EXPECT_EQ(GetProjectWordCount(rows), 1204);
    EXPECT_EQ(GetProjectWordCount({}), 0);
}

TEST(ProjectWordCount, RecountUsesTheStoredTextOfCountingChapters)
{
    const std::string a = "[B]one[/B] two three";
    const std::string b = "four [AN]x y[/AN]";
    const std::string c = "left out entirely";
    TWordCountDepth depth;
    EXPECT_EQ(RecountProjectWords({{a, ChapterCounts(0, true)}, {b, ChapterCounts(1, false)},
                                   {c, ChapterCounts(3, true)}},
                                  {}, depth),
              4);
    EXPECT_EQ(RecountProjectWords({}, {}, depth), 0);
}

} // namespace
