#include "core/TextRoutines.h"
#include "core/WordLists.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

std::string writeList(const char* name, const QByteArray& text) { return S(testenv::writeFile(QString::fromLatin1(name), text)); }

TWordLists listsFor(const QByteArray& mainText, const QByteArray& customText = QByteArray())
{
    const std::string main = writeList("Quillaro.dict", mainText);
    const std::string custom = S(testenv::path(QStringLiteral("Custom.dict")));
    if (!customText.isNull()) writeList("Custom.dict", customText);
    return TWordLists(main, custom);
}

} // namespace

TEST(WordLists, RebuildMergesCustomWordsLowerCasedOnceAndSorts)
{
    TWordLists lists = listsFor("Paris\r\nhouse\r\nzebra\r\nApple\r\nwrite\r\nmoon\r\nstar\r\nhouse\r\n",
                                "paris\nQuokka\r\nquokka\n\n  \nBanana\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    EXPECT_EQ(lists.WordList(),
              (TStrings{"Apple", "banana", "house", "house", "moon", "Paris", "quokka", "star", "write", "zebra"}));
    ASSERT_EQ(lists.SoundexList().size(), lists.WordList().size());
    for (std::size_t i = 0; i < lists.WordList().size(); ++i)
        EXPECT_EQ(lists.SoundexList()[i], Soundex(wordlists::Lower(lists.WordList()[i]))) << lists.WordList()[i];
}

TEST(WordLists, MembershipIgnoresCaseButNotTheRestOfTheWord)
{
    TWordLists lists = listsFor("Paris\nhouse's\n\xC3\x85ngstr\xC3\xB6m\nNew York\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    const struct {
        const char* word;
        bool known;
    } cases[] = {
        {"paris", true},   {"PARIS", true},      {"house's", true}, {"house", false}, {"pari", false},
        {"parisx", false}, {"\xC3\xA5ngstr\xC3\xB6m", true}, {"new york", true}, {"", false}, {" paris", false},
    };
    for (const auto& c : cases) EXPECT_EQ(lists.Contains(c.word), c.known) << '"' << c.word << '"';
}

// A word is known however its case or its accents were typed, in every script.
TEST(WordLists, MembershipReadsTheWordAsAReaderDoes)
{
    TWordLists lists = listsFor("stra\u00DFe\ncaf\u00E9\n\u03BF\u03B4\u03C5\u03C3\u03C3\u03B5\u03B1\u03C2\n\uFB01ord\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    const struct {
        const char* word;
        bool known;
    } cases[] = {
        {"STRASSE", true}, {"Stra\u1E9Ee", true}, {"CAFE\u0301", true}, {"cafe", false},
        {"\u039F\u0394\u03A5\u03A3\u03A3\u0395\u0391\u03A3", true}, {"FIORD", true},
    };
    for (const auto& c : cases) EXPECT_EQ(lists.Contains(c.word), c.known) << '"' << c.word << '"';
}

// Words are kept in small letters as a reader writes them (a Greek word ends in its final sigma)
// and sorted as the writer's language sorts, accents beside their letters.
TEST(WordLists, AddedWordsAreKeptInSmallLettersAndSortedAsTheLanguageSorts)
{
    TWordLists lists = listsFor("house\nwrite\nPlace\nriver\nstone\n", "zest\nacorn\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    ASSERT_TRUE(lists.AddToUserDictionary("\u039F\u0394\u03A5\u03A3\u03A3\u0395\u0391\u03A3"));
    ASSERT_TRUE(lists.AddToUserDictionary("\u00C9clair"));
    EXPECT_EQ(testenv::readFile(Q(lists.CustomDictionaryFileName())),
              QByteArray("acorn\r\n\xC3\xA9" "clair\r\nzest\r\n"
                         "\xCE\xBF\xCE\xB4\xCF\x85\xCF\x83\xCF\x83\xCE\xB5\xCE\xB1\xCF\x82\r\n"));
}

TEST(WordLists, CustomFileAsLongAsTheMainListIsNotMergedAndKept)
{
    const QByteArray main = "one\ntwo\nthree\nfour\n";
    for (const auto& [custom, merged] : {std::pair<QByteArray, bool>{"alpha\nbeta\ngamma\n", true},
                                         std::pair<QByteArray, bool>{"alpha\nbeta\ngamma\ndelta\n", false},
                                         std::pair<QByteArray, bool>{"alpha\nbeta\ngamma\ndelta\nepsilon\n", false}}) {
        TWordLists lists = listsFor(main, custom);
        ASSERT_TRUE(lists.LoadUserDictionary());
        EXPECT_EQ(lists.Contains("alpha"), merged) << custom.constData();
        EXPECT_EQ(lists.WordList().size(), merged ? 7u : 4u);
        EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Custom.dict"))), custom);
    }
}

TEST(WordLists, MissingMainDictionaryKeepsTheListsAsTheyWere)
{
    TWordLists lists = listsFor("house\nwrite\n", "garden\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    QFile::remove(Q(lists.DictionaryFileName()));
    EXPECT_FALSE(lists.LoadUserDictionary());
    EXPECT_EQ(lists.WordList(), (TStrings{"garden", "house", "write"}));
    EXPECT_TRUE(lists.Contains("garden"));

    TWordLists none(S(testenv::path(QStringLiteral("nowhere.dict"))), S(testenv::path(QStringLiteral("c.dict"))));
    EXPECT_FALSE(none.LoadUserDictionary());
    EXPECT_TRUE(none.WordList().empty());
    EXPECT_FALSE(none.Contains("house"));
}

TEST(WordLists, SoundAlikesCloseToTheWordComeFirstAndAppend)
{
    TWordLists lists = listsFor("Tymczak\nPfyster\nBister\nPfister\nTomsick\nhouse\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    const auto code = [&lists](const std::string& w) {
        const auto at = std::find(lists.WordList().begin(), lists.WordList().end(), w) - lists.WordList().begin();
        return lists.SoundexList()[std::size_t(at)];
    };
    EXPECT_EQ(code("Pfister"), "P1236");
    EXPECT_EQ(code("Tymczak"), "T52");

    TStrings found{"kept"};
    lists.FindSoundAlikes("pfister", found);
    EXPECT_EQ(found, (TStrings{"kept", "Pfister", "Pfyster"}));
    found.clear();
    lists.FindSoundAlikes("TYMCZAK", found); // the code's letter is compared without regard to case
    EXPECT_EQ(found, (TStrings{"Tymczak", "Tomsick"}));
    found.clear();
    lists.FindSoundAlikes("Xylophone", found);
    EXPECT_TRUE(found.empty());
}

// The sound code gathers the candidates; how close each is to what was typed orders them.
TEST(WordLists, TheLikelyWordIsSuggestedFirst)
{
    TWordLists lists = listsFor("Adan\nAden\nand\nrasp\nrecap\nreceipt\nreceive\nrecipe\nrespire\nseparate\n"
                                "separated\nsepartee\nspared\nsport\nsuperate\nthe\nthee\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    const struct {
        const char* typed;
        const char* first;
    } cases[] = {{"recieve", "receive"}, {"seperate", "separate"}, {"Recieve", "receive"}, {"rasp", "rasp"},
                 // Two neighbours swapped: the word itself, though its sound code differs.
                 {"adn", "and"}, {"hte", "the"}, {"ADN", "and"}};
    for (const auto& c : cases) {
        TStrings found;
        lists.FindSoundAlikes(c.typed, found);
        ASSERT_FALSE(found.empty()) << c.typed;
        EXPECT_EQ(found.front(), c.first) << c.typed;
    }
    TStrings all;
    lists.FindSoundAlikes("recieve", all);
    EXPECT_EQ(std::count(all.begin(), all.end(), "rasp"), 1) << "every sound-alike is still offered";
    all.clear();
    lists.FindSoundAlikes("adn", all);
    EXPECT_EQ(all, (TStrings{"and", "Adan", "Aden"})) << "the swap first, once; then the sound-alikes";
}

TEST(WordLists, AddingAWordRewritesTheCustomFileSortedWithoutDuplicates)
{
    TWordLists lists = listsFor("house\nwrite\nPlace\nriver\nstone\n", "zest\nacorn\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    const QString custom = Q(lists.CustomDictionaryFileName());

    ASSERT_TRUE(lists.AddToUserDictionary("Mirabel"));
    EXPECT_EQ(testenv::readFile(custom), QByteArray("acorn\r\nmirabel\r\nzest\r\n"));
    EXPECT_TRUE(lists.Contains("mirabel"));
    EXPECT_EQ(lists.WordList().size(), lists.SoundexList().size());

    ASSERT_TRUE(lists.AddToUserDictionary("MIRABEL")); // already there: the file is only rewritten
    EXPECT_EQ(testenv::readFile(custom), QByteArray("acorn\r\nmirabel\r\nzest\r\n"));
    EXPECT_EQ(std::count(lists.WordList().begin(), lists.WordList().end(), "mirabel"), 1);

    EXPECT_FALSE(lists.AddToUserDictionary("   "));
    EXPECT_EQ(testenv::readFile(custom), QByteArray("acorn\r\nmirabel\r\nzest\r\n"));
}

TEST(WordLists, AddingCreatesAMissingCustomFile)
{
    TWordLists lists = listsFor("house\nwrite\n");
    ASSERT_TRUE(lists.LoadUserDictionary());
    ASSERT_TRUE(lists.AddToUserDictionary("New York"));
    EXPECT_EQ(testenv::readFile(Q(lists.CustomDictionaryFileName())), QByteArray("new york\r\n"));
    EXPECT_TRUE(lists.Contains("New York"));
}

TEST(WordLists, FailedWriteOfTheCustomFileIsReportedAndChangesNothing)
{
    testenv::writeFile(QStringLiteral("blocker"), "a regular file, not a folder");
    const std::string main = writeList("Quillaro.dict", "house\nwrite\n");
    TWordLists lists(main, S(testenv::path(QStringLiteral("blocker/Custom.dict"))));
    ASSERT_TRUE(lists.LoadUserDictionary());
    ScriptedAnswerer answers;
    answers.then(0);
    EXPECT_FALSE(lists.AddToUserDictionary("mirabel"));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(testenv::path(QStringLiteral("blocker/Custom.dict"))));
    EXPECT_FALSE(lists.Contains("mirabel"));
    EXPECT_EQ(lists.WordList(), (TStrings{"house", "write"}));
}

TEST(WordLists, LinesAreSplitAtEveryKindOfBreak)
{
    TStrings lines;
    ASSERT_TRUE(wordlists::ReadLines(writeList("mixed.txt", "\xEF\xBB\xBF" "one\r\ntwo\nthree\rfour"), lines));
    EXPECT_EQ(lines, (TStrings{"one", "two", "three", "four"}));
    ASSERT_TRUE(wordlists::ReadLines(writeList("empty.txt", ""), lines));
    EXPECT_TRUE(lines.empty());
    EXPECT_FALSE(wordlists::ReadLines(S(testenv::path(QStringLiteral("missing.txt"))), lines));
}
