// The proofing rules on plain text: the spelling scan, capitals, record lines, the quick-correct
// table, the best-practice rules, the names list and the random words.
#include "chapters/ProofingText.h"

#include <QLocale>
#include <gtest/gtest.h>

#include <random>
#include <set>

using namespace proofing;

namespace {

struct ScanCase {
    const char* name;
    const char* text;
    // The scan begins at this offset, which is where the user's selection ends; 0 scans from the
    // top.
    int selEnd;
    TScanResult result;
    const char* word; // the word found
    // Offset of the word in the QString, or -1 in rows that expect no word, where it is not
    // compared.
    int start;
};

bool knownWord(const QString& w)
{
    // Entries must be in small letters because the look-up lowers the word first. Words such as
    // "tis" and "dogs" are listed bare, so "'tis dogs'" passes only if the outer apostrophes are
    // dropped before asking.
    static const std::set<QString> words = {"the", "cat", "sat", "on", "mat", "tis", "dogs", "john", "b", "c'mon"};
    return words.count(w.toLower()) > 0;
}

// The work's names, as the names check knows them.
bool knownName(const QString& w) { return w.toLower() == QStringLiteral("alba"); }

} // namespace

TEST(SpellScan, FindsTheNextUnknownPlainWord)
{
    // The selection end decides where the scan starts. In "zorp zzq" an end of 2 falls inside the
    // first word, whose rest is passed over, so "zzq" at 5 is found. In "zzq cat" an end of 6
    // leaves no whole word, and the scan wraps round to "zzq" at 0. An end of 7 in "cat zzq" is
    // the full length, and that gives NothingToScan without wrapping.
    const ScanCase cases[] = {
        {"first unknown word", "the cat sta on the mat", 0, TScanResult::Found, "sta", 8},
        {"a word between tags is skipped", "[B]Teh[/B] cat", 0, TScanResult::NoneFound, "", -1},
        {"variables are skipped", "#TITLE# cat", 0, TScanResult::NoneFound, "", -1},
        {"single letters and numbers are skipped", "I a 3.14 1999 2,000 1.234,50 cat", 0, TScanResult::NoneFound, "", -1},
        {"initials are skipped", "the U.S. cat on 5 a.m., e.g.", 0, TScanResult::NoneFound, "", -1},
        {"letters joined by a point are one word", "cat St.Zorp", 0, TScanResult::Found, "St.Zorp", 4},
        {"an elided article is skipped, the word after it is read", "qu'zorp", 0, TScanResult::Found, "zorp", 3},
        {"a word the choices part, known whole", "cat c'mon mat", 0, TScanResult::NoneFound, "", -1},
        {"a word known without its soft hyphen", "cat ma\u00ADt", 0, TScanResult::NoneFound, "", -1},
        {"1990s is a word", "cat 1990s", 0, TScanResult::Found, "1990s", 4},
        {"apostrophes at the ends are dropped", "'tis dogs' cat", 0, TScanResult::NoneFound, "", -1},
        {"the selection excludes the dropped apostrophe", "cat 'zorp' mat", 0, TScanResult::Found, "zorp", 5},
        {"a possessive of an accepted name", "john's cat", 0, TScanResult::NoneFound, "", -1},
        {"a name with the suffix Turkish writes after it", "cat Alba'nın mat", 0, TScanResult::NoneFound, "", -1},
        {"a suffix after a word that is no name: one word", "Zorp'un cat", 0, TScanResult::Found, "Zorp'un", 0},
        {"an apostrophe inside a word that is no name's: one word", "cat Hawai'i", 0, TScanResult::Found, "Hawai'i", 4},
        {"the same", "cat Ma'am", 0, TScanResult::Found, "Ma'am", 4},
        {"the same", "cat Qur’an", 0, TScanResult::Found, "Qur’an", 4},
        {"a possessive's ending is no part of the word flagged", "cat zorp's mat", 0, TScanResult::Found, "zorp", 4},
        {"a word against a tag through its ending is skipped", "[B]Teh's[/B] cat", 0, TScanResult::NoneFound, "", -1},
        {"a word in guillemets", "cat \u00ABzorp\u00BB", 0, TScanResult::Found, "zorp", 5},
        {"a word between Japanese characters", "\u6771\u4EACzorp\u99C5", 0, TScanResult::Found, "zorp", 2},
        {"the selection ends inside a word: the next word", "zorp zzq", 2, TScanResult::Found, "zzq", 5},
        {"digits of another script are a number", "cat \u0661\u0662\u0663", 0, TScanResult::NoneFound, "", -1},
        {"misspelt last word without a full stop", "the cat zzq", 0, TScanResult::Found, "zzq", 8},
        {"misspelt last word with a full stop", "the cat zzq.", 0, TScanResult::Found, "zzq", 8},
        {"the scan starts after the selection", "zzq cat zzr", 3, TScanResult::Found, "zzr", 8},
        {"the selection at the end: nothing to scan", "cat zzq", 7, TScanResult::NothingToScan, "", -1},
        {"one before the end: over again from the top", "zzq cat", 6, TScanResult::Found, "zzq", 0},
        {"only delimiters follow", "cat...", 3, TScanResult::NothingToScan, "", -1},
        {"the pound sign ends a word", "cat\u00A3zzq", 0, TScanResult::Found, "zzq", 4},
        {"a letter sharing a byte with the pound sign stays in its word", "S\u00E3o", 0, TScanResult::Found,
         "S\u00E3o", 0},
    };
    for (const ScanCase& c : cases) {
        TSpellHit hit;
        // Positions count QString characters, not UTF-8 bytes: the guillemet before "zorp" takes
        // two bytes but one position, so the word starts at 5.
        const TScanResult r = FindNextMisspelt(QString::fromUtf8(c.text), c.selEnd, knownWord, knownName, hit);
        EXPECT_EQ(r, c.result) << c.name;
        // The hit is compared only when a word was both expected and found; a differing result has
        // already been reported above.
        if (r == TScanResult::Found && c.result == TScanResult::Found) {
            EXPECT_EQ(hit.word, QString::fromUtf8(c.word)) << c.name;
            EXPECT_EQ(hit.start, c.start) << c.name;
            EXPECT_EQ(hit.length, hit.word.size()) << c.name;
        }
    }
}

TEST(SpellScan, ReplacementTakesTheCapitalsOfTheWordItReplaces)
{
    // A word all in capitals puts the whole suggestion in capitals, and a capital first letter
    // raises only the suggestion's first. The sharp s is not a capital, so "STRAßE" does not count
    // as all capitals and gives "Straße".
    const std::tuple<const char*, const char*, const char*> cases[] = {
        {"TEH", "the", "THE"}, {"Teh", "the", "The"}, {"", "xY", "xY"}, {"tEh", "tHe", "tHe"}, {"'teh", "the", "The"},
        // A word typed in small letters takes the suggestion as it is listed: names and
        // abbreviations keep their capitals.
        {"teh", "THE", "THE"}, {"adn", "Adan", "Adan"}, {"adn", "and", "and"},
        // Capitals of every script.
        {"\u00C9COLE", "\u00E9cole", "\u00C9COLE"}, {"\u00DCbr", "\u00FCber", "\u00DCber"},
        {"\u00E9xample", "example", "example"}, {"\u03C9\u03BC\u03B5\u03B3\u03B1", "omega", "omega"},
        {"\u03A9\u039C\u0395\u0393\u0391", "\u03C9\u03BC\u03AD\u03B3\u03B1", "\u03A9\u039C\u0388\u0393\u0391"},
        {"\u0401\u043B\u043A", "\u0451\u043B\u043A\u0430", "\u0401\u043B\u043A\u0430"},
        {"STRA\u00DFE", "stra\u00DFe", "Stra\u00DFe"},
    };
    for (auto [o, r, expected] : cases)
        EXPECT_EQ(MatchCapitals(o, r), expected) << o << " -> " << r;
}

TEST(RecordLines, SplitMakeAndCaseBlindMembership)
{
    std::string a, b;
    EXPECT_TRUE(SplitRecord("teh|the||||", a, b));
    EXPECT_EQ(a, "teh");
    EXPECT_EQ(b, "the");
    EXPECT_FALSE(SplitRecord("no fields", a, b));
    EXPECT_FALSE(SplitRecord("trailing|", a, b)); // an empty last field is no field
    // Two fields are followed by four bars, the form that the lists in these tests use.
    EXPECT_EQ(MakeRecord("a b", "c"), "a b|c||||");
    // The whole line is compared, ignoring case, so a different second field makes it a different
    // record.
    EXPECT_TRUE(HoldsLine({"teh|the||||"}, "Teh|The||||"));
    EXPECT_FALSE(HoldsLine({"teh|the||||"}, "teh|thee||||"));
}

TEST(QuickCorrectTable, GlobalProjectAndSeriesMergedOnceAndSorted)
{
    // "TEH|THE" differs from the first entry only in case and is dropped, keeping the earlier
    // spelling. "adn" stands in two lists but comes out once, and "junk" has no second field, so
    // it gives no pair. Sorting ignores case too: by plain byte order "Cd" would come before
    // "adn".
    const auto pairs = QuickCorrectPairs({"teh|the||||", "recieve|receive||||"}, {"TEH|THE||||", "adn|and||||", "junk"},
                                         {"adn|and||||", "Cd|ef||||"});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"adn", "and"}, {"Cd", "ef"}, {"recieve", "receive"}, {"teh", "the"}};
    EXPECT_EQ(pairs, expected);
}

TEST(BestPractice, CapitalizeNewSentences)
{
    // After a sentence mark or a line break the next letter is raised, whatever other characters
    // stand between. In "see e.g. this" that raises s, g and t, hence 3; in "3rd" the digit is
    // passed over and the r raised. A letter that has no other form still uses up the start: the B
    // of "[B]" leaves "bold" alone, and a Chinese character leaves the x after it alone.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"hello. world", "Hello. World", 2},
        {"see e.g. this", "See e.G. This", 3},
        {"end. [B]bold[/B]", "End. [B]bold[/B]", 1},
        {"x? 3rd place", "X? 3Rd place", 2},
        {"one\ntwo\r\nthree", "One\nTwo\r\nThree", 3},
        {"Already. Fine!", "Already. Fine!", 0},
        // A letter is a whole character, of any script: the capital replaces it, never a later one.
        {"\u00E9mile met. \u00E8ve left", "\u00C9mile met. \u00C8ve left", 2},
        {"\u00C9MILE met", "\u00C9MILE met", 0},
        {"\u03C9mega! \u00AB\u0434\u0430\u00BB", "\u03A9mega! \u00AB\u0414\u0430\u00BB", 2},
        {"\u4E2D\u6587 and. \u4E2D x", "\u4E2D\u6587 and. \u4E2D x", 0},
        {"\u01C6emal", "\u01C5emal", 1}, // the title form of a letter pair, not its capitals
        {"\uFB01rst. \uFB02ew", "First. Flew", 2}, // a ligature's capital is its first letter
    };
    for (auto [in, out, count] : cases) {
        // The rule edits its argument, so it needs a copy of the row's text. The length may
        // change, as when a one-character ligature becomes "Fi".
        std::string text = in;
        EXPECT_EQ(CapitalizeNewSentences(text), count) << in;
        EXPECT_EQ(text, out) << in;
    }
}

TEST(NameCapitals, WordsOfANameGainCapitalsAndKeepTheirOwn)
{
    // Only the first letter of a word is raised and the others stay as they are, so "mARY" becomes
    // "MARY", not "Mary". Blanks, hyphens, commas, semicolons, brackets and guillemets start a new
    // word; an apostrophe does not.
    const std::pair<const char*, const char*> cases[] = {
        {"mary jane", "Mary Jane"},
        {"MARY JANE", "MARY JANE"},
        {"mARY jANE", "MARY JANE"},
        {"\u00E9mile", "\u00C9mile"},
        {"\u00C9MILE", "\u00C9MILE"},
        {"o'brien", "O'brien"},
        {"mary-jane", "Mary-Jane"},
        {"st. john,jr;x", "St. John,Jr;X"},
        {"st.john", "St.john"}, // letters joined by a point are one word
        {"anselme's (bob) \u00ABzo\u00EB\u00BB", "Anselme's (Bob) \u00ABZo\u00EB\u00BB"},
        {"\u0434\u0438\u043C\u0430", "\u0414\u0438\u043C\u0430"},
        {"\uFB01ona", "Fiona"},
    };
    for (const auto& [found, named] : cases)
        EXPECT_EQ(NameWithCapitals(found), named) << found;
    // To a Dutch reader "ij" begins a name as the one capital "IJ".
    const QLocale before;
    // The default locale belongs to the whole process, which is why the earlier one was kept.
    QLocale::setDefault(QLocale(QLocale::Dutch));
    EXPECT_EQ(NameWithCapitals("ijsbrand (ijsselstein)"), "IJsbrand (IJsselstein)");
    // EXPECT_EQ lets the test go on after a failure, so this line still runs and later tests do
    // not inherit the Dutch rules.
    QLocale::setDefault(before);
}

TEST(BestPractice, SpaceAfterParagraphSeparatesLinesOutsideSceneBlocks)
{
    EXPECT_EQ(SpaceAfterParagraph({"one", "two"}), (TStrings{"one", "", "two"}));
    // A line of blanks counts as empty, so nothing is added beside it, and none is added after the
    // last line.
    EXPECT_EQ(SpaceAfterParagraph({"one", "", "two", "  "}), (TStrings{"one", "", "two", "  "}));
    // Scene markers are recognised in either case and with blanks around them. The lines from the
    // opening to the closing marker stay together, while the block as a whole is set apart from
    // "a" and "d".
    EXPECT_EQ(SpaceAfterParagraph({"a", " [scene] ", "b", "c", "[/SCENE]", "d"}),
              (TStrings{"a", "", " [scene] ", "b", "c", "[/SCENE]", "", "d"}));
    EXPECT_EQ(SpaceAfterParagraph({}), TStrings{});
}

TEST(BestPractice, CountOccurrences)
{
    std::string said25, said19;
    for (int i = 0; i < 25; ++i)
        said25 += "he said so. ";
    for (int i = 0; i < 19; ++i)
        said19 += "Said ";
    EXPECT_EQ(CountOccurrences(said25, "said", true), 25);
    EXPECT_EQ(CountOccurrences(said19, "said", true), 19);
    EXPECT_EQ(CountOccurrences("saidsaid", "said", true), 1); // a hit right after another is skipped
    EXPECT_EQ(CountOccurrences("Said SAID said", "said", true), 3);
    EXPECT_EQ(CountOccurrences("Said SAID said", "said", false), 1);
    // Hits inside longer words count, unlike in a whole-word search.
    EXPECT_EQ(CountOccurrences("unsaid", "said", true), 1);
    EXPECT_EQ(CountOccurrences("", "said", true), 0);
}

TEST(BestPractice, SpaceAfterPunctuation)
{
    // Every mark is treated alike, whether it ends a sentence or not, so "3.5" is split and an
    // opening bracket gets a blank after it. Before a quotation mark, a comma or full stop gets
    // one only if no blank follows the quotation mark: that sets off the opening quote in
    // "said,"go"" and leaves the closing one in "Stop." alone. A line break is not a blank, so one
    // is put before it.
    const std::tuple<const char*, const char*, int> cases[] = {
        {"wait...then", "wait. . . then", 3},
        {"3.5 apples", "3. 5 apples", 1},
        {"(open) it", "( open) it", 1},
        {"He said,\"go\"", "He said, \"go\"", 1},
        {"\"Stop.\" she", "\"Stop.\" she", 0},
        {"end.\nnext", "end. \nnext", 1},
        {"fine, already.", "fine, already.", 0},
    };
    for (auto [in, out, count] : cases) {
        std::string text = in;
        EXPECT_EQ(SpaceAfterPunctuation(text), count) << in;
        EXPECT_EQ(text, out) << in;
    }
}

TEST(BestPractice, SpaceAfterPunctuationInOnePassMatchesInsertingInPlace)
{
    // The rule done the obvious way: walk the text, putting each blank in where it is found.
    const auto byInserting = [](std::string text) {
        static const std::string marks = ".,;()?!";
        // The size is read again on each step because the text grows. An inserted blank is visited
        // next and is no mark, so the walk still ends. The last character never gets a blank after
        // it.
        for (std::size_t j = 0; j + 1 < text.size(); ++j) {
            if (marks.find(text[j]) == std::string::npos)
                continue;
            if (text[j + 1] == '"') {
                // The character after the quotation mark must exist and must not be the last of
                // the text: a,"b stays as it is, while a,"bc gets a blank after the comma.
                if (j + 2 < text.size() - 1 && text[j + 2] != ' ' && (text[j] == ',' || text[j] == '.'))
                    text.insert(j + 1, 1, ' ');
            } else if (text[j + 1] != ' ') {
                text.insert(j + 1, 1, ' ');
            }
        }
        return text;
    };
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    const char pieces[] = ".,;()?!\" a\n";
    for (int n = 0; n < 5000; ++n) {
        std::string text;
        // Lengths run from 1 to 20, so marks at the very start and end of a text come up often.
        for (int i = 0; i < 1 + n % 20; ++i)
            text += pieces[rng() % (sizeof pieces - 1)];
        // The expected text is built before the rule under test changes its own copy.
        const std::string expected = byInserting(text);
        std::string got = text;
        const int count = SpaceAfterPunctuation(got);
        // The test stops at the first differing text instead of reporting thousands.
        ASSERT_EQ(got, expected) << text;
        // The rule only adds single blanks, so the growth in length must equal the count.
        EXPECT_EQ(count, static_cast<int>(expected.size() - text.size())) << text;
    }
}

TEST(NamesList, TheWordsOfCharactersNamesAndListedNames)
{
    // Names are split at blanks, commas and hyphens, lowered, sorted and listed once, so " John "
    // and "john" give one entry and "Jean-Luc" gives two. "J.S." loses its last point but keeps
    // the inner one.
    const TStrings names = BuildNamesList(
        {{" John ", "Smith", "Quincy", "Jack", "Jonny, J.S., Jean-Luc"}, {"john", "", "", "", ""}}, {"london", "mary jane"});
    const TStrings expected = {"j.s",    "jack", "jane", "jean",   "john",
                               "jonny", "london", "luc", "mary", "quincy", "smith"};
    EXPECT_EQ(names, expected);
}

TEST(RandomWordsText, PicksFromAllButTheLastEntryAndAvoidsRepeats)
{
    // Answers in turn from a fixed sequence.
    auto sequence = [](std::vector<int> values) {
        // The position is shared by pointer, so copies of the returned function go on through the
        // same sequence instead of each starting again. Each answer is reduced to below the n
        // asked for.
        auto at = std::make_shared<std::size_t>(0);
        return [values, at](int n) { return values[(*at)++ % values.size()] % n; };
    };
    EXPECT_EQ(RandomWords({"alpha", "beta", "gamma"}, 0, sequence({0})), "");
    // Picks 0, then full stop (30), no break (50); pick 0 again is refused, 1 taken, blank (31), break (10).
    EXPECT_EQ(RandomWords({"alpha", "beta", "gamma"}, 2, sequence({0, 30, 50, 0, 1, 31, 10})), "alpha.beta\n");
    // Every pickable entry the same word: that word every time.
    auto firstAndBlank = [](int n) { return n == 100 ? 99 : 0; };
    // Picks always get 0 and rolls out of 100 get 99, which means a blank and no line break.
    // Refusing every repeat would never end here, since both pickable entries are "echo".
    EXPECT_EQ(RandomWords({"echo", "echo", "last"}, 3, firstAndBlank), "echo echo echo ");
    // The last entry is never picked.
    auto highest = [](int n) { return n - 1; };
    // The highest answer reaches only "only", and with a single pickable entry the repeat is
    // accepted.
    EXPECT_EQ(RandomWords({"only", "never"}, 2, highest), "only only ");
    // A list of one entry leaves nothing to pick, so the result is empty although five words are
    // asked for.
    EXPECT_EQ(RandomWords({"lonely"}, 5, sequence({0})), "");
}
