// The commands that search one chapter many times, each at 1x and 4x its input, printed with the
// ratio of the two times (about 4 where the cost grows with the input, 16 where it is quadratic),
// each the best of three runs:
// - Find and Replace's Replace All over a chapter with a hit every 200 characters or so
//   (62 KB with 315 hits, 250 KB with 1,259), as Ctrl+H runs it;
// - the cliché check of a 5,000-phrase list over a chapter of 5,000 and of 20,000 words;
// - a quick-correct pass of 113 entries that stand nowhere as words (each is the start of a
//   longer word of the chapter) over a chapter of 62 KB and 250 KB;
// - the mention check of 100 characters over a work of 40 and of 160 chapters;
// - opening Global Search: the duplicates of a search history of 5,000 and of 20,000 entries;
// - the spelling scan (F7) over a chapter of 10,400 and of 41,600 words, every one of them known,
//   so that one run reads the whole chapter;
// - the spelling page's Replace All over the same chapters, each hit given its own capitals.
#include "BenchHeap.h"
#include "BenchWindowApp.h"
#include "chapters/ChapterEditor.h"
#include "chapters/Proofing.h"
#include "chapters/ProofingText.h"
#include "core/CaseBlindLists.h"
#include "core/TextSearch.h"
#include "elements/ElementKinds.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace {

// Processor time of this thread: on a shared machine the wall clock also counts other programs.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

const char* const kWords[] = {"the",    "harbour", "was",  "quiet",  "when", "caf\xC3\xA9", "boat",   "came",
                              "in",     "lanterns", "over", "ridge", "she",  "said",        "don't",  "Stra\xC3\x9F" "e",
                              "rowing", "towards", "dusk", "and",    "then", "\xCE\xA3\xCE\xBF\xCF\x86\xCE\xAF\xCE\xB1",
                              "under",  "sails"};
constexpr int kWordCount = sizeof kWords / sizeof kWords[0];

// `words` words of prose in paragraphs of 100; every `every`-th word is `hit` when one is given.
std::string prose(int words, std::mt19937& rng, const std::string& hit = {}, int every = 0)
{
    std::uniform_int_distribution<int> pick(0, kWordCount - 1);
    std::string t;
    for (int i = 0; i < words; ++i) {
        t += !hit.empty() && every > 0 && i % every == every - 1 ? hit : kWords[pick(rng)];
        t += i % 100 == 99 ? "\n" : " ";
    }
    return t;
}

struct Figure {
    double seconds = 0;
    long long made = 0;
};

void report(const char* what, const char* unit, long long small, long long large, Figure a, Figure b)
{
    std::printf("%-58s 1x: %8lld %-8s %9.3f s (%lld)   4x: %8lld %-8s %9.3f s (%lld)   ratio %5.1f\n", what, small,
                unit, a.seconds, a.made, large, unit, b.seconds, b.made, a.seconds > 0 ? b.seconds / a.seconds : 0.0);
    std::fflush(stdout);
}

template <class Run> Figure timed(Run run)
{
    Figure f;
    const double t0 = threadSeconds();
    f.made = run();
    f.seconds = threadSeconds() - t0;
    return f;
}

// The best of three runs: on a shared machine other programs only ever add time.
template <class Measure> Figure best(Measure measure)
{
    Figure f = measure();
    for (int i = 0; i < 2; ++i) {
        const Figure again = measure();
        if (again.seconds < f.seconds)
            f = again;
    }
    return f;
}

// Ctrl+H: every whole word "port" in any case becomes "harbour town".
Figure replaceAll(int words)
{
    std::mt19937 rng(1);
    TChapterEditor editor;
    editor.SetText(prose(words, rng, "port", 33));
    return timed([&] {
        return editor.ReplaceAll("port", 0, {false, true}, [](const std::string&) { return std::string("harbour town"); });
    });
}

// The cliché check: every listed phrase replaced where it stands, case kept.
Figure clicheCheck(int words, const std::vector<std::pair<std::string, std::string>>& phrases)
{
    std::mt19937 rng(2);
    TChapterEditor editor;
    editor.SetText(prose(words, rng));
    return timed([&] {
        int changes = 0;
        for (const auto& [phrase, replacement] : phrases)
            changes += ReplaceInEditor(editor, phrase, replacement, TSearchOptions{true, true}, true);
        return changes;
    });
}

// A quick-correct pass whose entries are found only inside longer words.
Figure quickCorrect(int words)
{
    std::mt19937 rng(3);
    TChapterEditor editor;
    editor.SetText(prose(words, rng));
    // The starts and ends of the longer words, none of them a word of the chapter.
    std::vector<std::string> pieces;
    for (const char* word : kWords) {
        const std::string w = word;
        // Letters only, ASCII: a piece of a longer word that is none itself.
        if (w.size() < 4 || std::any_of(w.begin(), w.end(), [](char c) { return c == '\'' || (c & 0x80); }))
            continue;
        for (const std::string& piece : {w.substr(0, w.size() - 1), w.substr(0, w.size() - 2), w.substr(1), w.substr(2)})
            if (std::none_of(std::begin(kWords), std::end(kWords), [&](const char* k) { return piece == k; }))
                pieces.push_back(piece);
    }
    std::vector<std::string> entries;
    for (int i = 0; i < 113; ++i)
        entries.push_back(pieces[std::size_t(i) % pieces.size()]);
    return timed([&] {
        int count = 0;
        for (const std::string& wrong : entries)
            count += ReplaceInEditor(editor, wrong, "X", TSearchOptions{true, true});
        return count;
    });
}

// The mention columns of 100 characters over `chapters` chapters of 3,000 words.
Figure mentions(int chapters)
{
    std::mt19937 rng(4);
    std::vector<TMentionChapter> work;
    for (int i = 0; i < chapters; ++i)
        work.push_back({"{" + std::to_string(i) + "}", "Chapter " + std::to_string(i), "",
                        prose(3000, rng, i % 3 ? "\xC2\xABMira\xC2\xBB" : "Miranda", 500), 0});
    std::vector<TElementNames> cast(100);
    for (std::size_t i = 0; i < cast.size(); ++i) {
        cast[i].FirstName = i == 0 ? "Mira" : "Name" + std::to_string(i);
        cast[i].LastName = "Family" + std::to_string(i);
        cast[i].NickName = "Nick" + std::to_string(i);
    }
    std::vector<TMentionElement> elements;
    for (const TElementNames& names : cast)
        elements.push_back({"{C}", names});
    return timed([&] {
        long long used = 0;
        for (const std::vector<std::string>& columns : MentionTable(TElementKind::Character, elements, work))
            used += columns[0] != "Unused" ? 1 : 0;
        return used;
    });
}

// The history as Global Search reads it: each term typed in several cases.
Figure historyDuplicates(int entries)
{
    std::vector<std::string> history;
    for (int i = 0; i < entries; ++i) {
        std::string term = "Stra\xC3\x9F" "e " + std::to_string(i / 2);
        if (i % 2)
            term = "STRASSE " + std::to_string(i / 2);
        history.push_back(term);
    }
    return timed([&] { return static_cast<long long>(DistinctIgnoringCase(history).size()); });
}

// One run of the spelling scan from the top of a chapter whose words are all known (a name among
// them every 50 words): the number of words looked up.
Figure spellScan(int words)
{
    std::mt19937 rng(6);
    const QString text = QString::fromStdString(prose(words, rng, "Mira", 50));
    std::set<QString> known = {QStringLiteral("mira")};
    for (const char* word : kWords)
        known.insert(QString::fromUtf8(word).toLower());
    return timed([&] {
        long long looked = 0;
        const auto isKnown = [&](const QString& word) {
            ++looked;
            return known.count(word.toLower()) > 0;
        };
        proofing::TSpellHit hit;
        const auto isName = [&](const QString& word) { return word == QStringLiteral("Mira"); };
        return proofing::FindNextMisspelt(text, 0, isKnown, isName, hit) == proofing::TScanResult::NoneFound ? looked : -1;
    });
}

// The spelling page's Replace All: every whole "recieve" in any case, each hit taking the capitals of
// its own word.
Figure spellingReplaceAll(int words)
{
    std::mt19937 rng(7);
    TChapterEditor editor;
    editor.SetText(prose(words, rng, "Recieve", 33));
    return timed([&] {
        return ReplaceInEditor(
            editor, "recieve", [](const std::string& found) { return proofing::MatchCapitals(found, "receive"); },
            TSearchOptions{false, true});
    });
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindowApp app(argc, argv);
    KeepHeap();
    // The tables of folded characters are made at the first search that ignores case: not timed.
    replaceAll(100);

    report("Replace All (Ctrl+H), words of the chapter", "words", 10400, 41600, best([] { return replaceAll(10400); }),
           best([] { return replaceAll(41600); }));

    std::mt19937 rng(5);
    std::uniform_int_distribution<int> pick(0, kWordCount - 1);
    std::vector<std::pair<std::string, std::string>> phrases;
    for (int i = 0; i < 5000; ++i)
        phrases.emplace_back(std::string(kWords[pick(rng)]) + " " + kWords[pick(rng)] + " " + kWords[pick(rng)],
                             i % 2 ? "[cliche]" : "");
    report("cliche check, 5,000 phrases, words of the chapter", "words", 5000, 20000,
           best([&] { return clicheCheck(5000, phrases); }), best([&] { return clicheCheck(20000, phrases); }));

    report("quick correct, 113 entries without a hit, words", "words", 10400, 41600,
           best([] { return quickCorrect(10400); }), best([] { return quickCorrect(41600); }));

    report("mention check, 100 characters, chapters of the work", "chapters", 40, 160, best([] { return mentions(40); }),
           best([] { return mentions(160); }));

    report("Global Search's history, duplicates removed, entries", "entries", 5000, 20000,
           best([] { return historyDuplicates(5000); }), best([] { return historyDuplicates(20000); }));

    report("spelling scan (F7), every word known, words", "words", 10400, 41600, best([] { return spellScan(10400); }),
           best([] { return spellScan(41600); }));

    report("spelling page's Replace All, own capitals, words", "words", 10400, 41600,
           best([] { return spellingReplaceAll(10400); }), best([] { return spellingReplaceAll(41600); }));
    return 0;
}
