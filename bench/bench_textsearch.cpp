// Searching a book: a Global Search over a work of 40 chapters of 3,000 words (Latin with accents,
// Greek, Cyrillic and Japanese mixed) and over one four times as long, with and without regard to
// case and as whole words, and the characters counted for the chapter progress report of one
// 10,000-word chapter.
#include "BenchHeap.h"
#include "core/TextCount.h"
#include "core/TextSearch.h"

#include <QCoreApplication>

#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::string chapterText(int words, std::mt19937& rng)
{
    static const char* vocabulary[] = {"the",   "river", "caf\xC3\xA9", "ran",  "Σοφία", "ёлка",
                                       "said",  "Straße", "時計は三時に", "under", "lanterns,", "cafe\xCC\x81"};
    std::uniform_int_distribution<int> pick(0, 11);
    std::string t;
    for (int i = 0; i < words; ++i) {
        if (i % 120 == 0) t += "\r\n";
        t += vocabulary[pick(rng)];
        t += ' ';
    }
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    KeepHeap();
    std::mt19937 rng(11);
    struct Run {
        const char* what;
        const char* term;
        bool ignoreCase, wholeWord;
    } runs[] = {
        {"case kept, anywhere", "lantern", false, false},
        {"case ignored, anywhere", "LANTERN", true, false},
        {"case ignored, Greek", "σοφία", true, false},
        {"case ignored, whole word", "café", true, true},
        {"whole word, Japanese", "三時", false, true},
    };
    for (const int count : {40, 160}) {
        std::vector<std::string> chapters;
        std::size_t bytes = 0;
        for (int i = 0; i < count; ++i) {
            chapters.push_back(chapterText(3000, rng));
            bytes += chapters.back().size();
        }
        std::printf("work: %zu chapters, %.1f MB\n", chapters.size(), bytes / 1e6);
        for (const Run& r : runs) {
            int found = 0;
            const auto t0 = std::chrono::steady_clock::now();
            for (const std::string& c : chapters)
                found += (r.wholeWord ? ContainsWord(c, r.term, r.ignoreCase) : TextContains(c, r.term, r.ignoreCase)) ? 1 : 0;
            std::printf("global search, %-26s %8.1f ms (%d chapters)\n", r.what, msSince(t0), found);
        }
    }

    const std::string chapter = chapterText(10000, rng);
    const auto t0 = std::chrono::steady_clock::now();
    const int characters = CountCharacters(chapter);
    std::printf("characters of a 10,000-word chapter: %8.1f ms (%d)\n", msSince(t0), characters);
    return 0;
}
