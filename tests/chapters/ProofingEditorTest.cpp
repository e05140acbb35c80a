// Replacing throughout the chapter editor, as the quick-correct, cliché and name passes do, and
// the look-up addresses.
#include "chapters/ChapterEditor.h"
#include "chapters/Proofing.h"
#include "chapters/ProofingText.h"

#include <gtest/gtest.h>

namespace {

// These tests run the chapter editor's replace-all on short texts and compare both the resulting
// text and the number of replacements. The helper replaced() loads a text into a new editor, makes
// one replacing pass and reads the text back; the chaining test keeps one editor across several
// passes instead. The last two tests need no editor: they check how a selected text becomes a
// look-up address and how a chapter title becomes a file name.
constexpr TSearchOptions kWholeWordCase{true, true};
// The first flag makes case count and the second asks for whole words, so this differs from the
// options above only in ignoring case.
constexpr TSearchOptions kWholeWordAnyCase{false, true};

std::string replaced(const std::string& text, const std::string& find, const std::string& by, TSearchOptions o,
                     int* count = nullptr, bool keepWhenBlank = false)
{
    TChapterEditor ed;
    ed.SetText(text);
    const int n = ReplaceInEditor(ed, find, by, o, keepWhenBlank);
    if (count)
        *count = n;
    return ed.Text();
}

} // namespace

TEST(EditorReplace, QuickCorrectEntriesMatchWholeWordsWithTheirCase)
{
    struct Case {
        const char* text;
        const char* find;
        const char* by;
        const char* expected;
        int count;
    } cases[] = {
        {"teh cat", "teh", "the", "the cat", 1},                           // at the very start
        {"Teh tehran teh.", "teh", "the", "Teh tehran the.", 1},           // case and whole words
        {"color and color", "color", "color colour", "color colour and color colour", 2}, // no endless pass
        {"ab,ab ab", "ab", "x", "x,x x", 3},                                // adjacent hits
        {"don't dont", "don", "do", "don't dont", 0},                       // an apostrophe joins a word
        {"nothing here", "teh", "the", "nothing here", 0},
    };
    for (const Case& c : cases) {
        // No replacement can report -1, so a row expecting 0 cannot pass on the starting value.
        int n = -1;
        EXPECT_EQ(replaced(c.text, c.find, c.by, kWholeWordCase, &n), c.expected) << c.text;
        EXPECT_EQ(n, c.count) << c.text;
    }
}

TEST(EditorReplace, QuickCorrectPairsChainInTableOrder)
{
    TChapterEditor ed;
    ed.SetText("ab here");
    // The lines are given with cd first, but the table comes back sorted with ab first. "ab here"
    // therefore becomes "cd here" and then "ef here"; in the given order it would stop at "cd
    // here".
    for (const auto& [wrong, right] : proofing::QuickCorrectPairs({"cd|ef||||", "ab|cd||||"}, {}, {}))
        ReplaceInEditor(ed, wrong, right, kWholeWordCase);
    EXPECT_EQ(ed.Text(), "ef here");
}

TEST(EditorReplace, NamesAreCapitalisedAsWholeWordsIgnoringCase)
{
    int n = 0;
    EXPECT_EQ(replaced("mary jane met MARY JANE; marys stayed", "mary jane", "Mary Jane", kWholeWordAnyCase, &n),
              "Mary Jane met Mary Jane; marys stayed");
    EXPECT_EQ(n, 2);
    // Already written correctly: still found and counted.
    EXPECT_EQ(replaced("Mary Jane", "mary jane", "Mary Jane", kWholeWordAnyCase, &n), "Mary Jane");
    EXPECT_EQ(n, 1);
    // Inside a longer word only: nothing.
    EXPECT_EQ(replaced("londoner", "london", "London", kWholeWordAnyCase, &n), "londoner");
    EXPECT_EQ(n, 0);
}

TEST(EditorReplace, BlankClicheReplacementLeavesThePhrase)
{
    int n = -1;
    EXPECT_EQ(replaced("at the end of the day", "at the end of the day", "  ", kWholeWordCase, &n, true),
              "at the end of the day");
    EXPECT_EQ(n, 0);
    // Case counts here, so the phrase with the capital A stays and only the second one is
    // replaced.
    EXPECT_EQ(replaced("At the end of the day, at the end of the day", "at the end of the day", "finally",
                       kWholeWordCase, &n, true),
              "At the end of the day, finally");
    EXPECT_EQ(n, 1);
}

TEST(EditorReplace, WithoutWholeWordsAlsoReplacesInsideLongerWords)
{
    int n = 0;
    // Default options ignore both case and word limits. The replacement goes in exactly as
    // written, so "Teh" loses its capital.
    EXPECT_EQ(replaced("teh tehran Teh", "teh", "the", TSearchOptions{}, &n), "the theran the");
    EXPECT_EQ(n, 3);
}

TEST(Lookups, AddressesAndEncoding)
{
    const TLookupAddresses a;
    const std::string cafe = "caf\xC3\xA9";
    // Blanks between words become "+", and the accented letter is encoded byte by byte from its
    // UTF-8 form.
    EXPECT_EQ(LookupAddress(a, TLookupKind::Search, "a " + cafe + " b"),
              "https://duckduckgo.com/?q=a+caf%C3%A9+b");
    EXPECT_EQ(LookupAddress(a, TLookupKind::ImageSearch, "cat"),
              "https://duckduckgo.com/?q=cat&iax=images&ia=images");
    EXPECT_EQ(LookupAddress(a, TLookupKind::Wiktionary, " cat "), "https://en.wiktionary.org/wiki/cat");
    EXPECT_EQ(LookupAddress(a, TLookupKind::Encyclopedia, "New York"),
              "https://en.wikipedia.org/wiki/New+York");
    // The dictionary encodes before trimming: blanks at the ends become "+".
    EXPECT_EQ(LookupAddress(a, TLookupKind::Dictionary, " cat "), "https://www.dictionary.com/browse/+cat+");
    // Blank text gives an empty address, even for the dictionary, which turns blanks into "+" in
    // other texts.
    for (TLookupKind k : {TLookupKind::Dictionary, TLookupKind::Search, TLookupKind::Encyclopedia})
        EXPECT_EQ(LookupAddress(a, k, "   "), "");
}

TEST(ExternalProofFile, TitleNeverLeadsOutOfTheTemporaryFolder)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Chapter 1: \"Dawn?\"", "/tmp/q/Chapter 1 Dawn.txt"},
        {"../../etc/passwd", "/tmp/q/etcpasswd.txt"},
        {"a\\b/c", "/tmp/q/abc.txt"},
        {"..", "/tmp/q/Chapter.txt"},
        {"", "/tmp/q/Chapter.txt"},
    };
    // Separators are dropped, not replaced, so "a\b/c" gives "abc". A title of which nothing is
    // left, such as "..", takes the name "Chapter".
    for (auto [title, expected] : cases)
        EXPECT_EQ(ProofExchangeFileName("/tmp/q", title), expected) << title;
}
