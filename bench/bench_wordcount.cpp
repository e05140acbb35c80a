// Word counting: one chapter of 10,000 and of 40,000 tagged words (the count every 750 ms tick makes
// of the shown chapter), the same chapter in a work with a dozen custom tags of its own, and the
// recount of a 1,000,000-word work of 300 chapters.
#include "BenchClock.h"
#include "platform/HeapTuning.h"
#include "reports/WordCount.h"

#include <algorithm>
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

// Prose with the tags, comments, notes and scene headings a chapter typically holds.
std::string chapterText(int words, std::mt19937& rng)
{
    static const char* vocabulary[] = {"the", "river", "caf\xC3\xA9", "ran", "quietly,", "\xE2\x80\x9CNo!\xE2\x80\x9D",
                                       "she", "said", "under", "lanterns"};
    std::uniform_int_distribution<int> pick(0, 9);
    std::string t;
    t.reserve(static_cast<std::size_t>(words) * 9);
    for (int i = 0; i < words; ++i) {
        if (i % 500 == 0) t += "[SCENE]A new scene[BR][/SCENE]\n";
        if (i % 120 == 0) t += "\n\n";
        if (i % 40 == 0) t += "[B]";
        t += vocabulary[pick(rng)];
        if (i % 40 == 0) t += "[/B]";
        if (i % 300 == 0) t += " /* check this */ [AN]later[/AN] [FN03]";
        t += ' ';
    }
    return t;
}

// The mean processor time of `runs` counts of `text`, in milliseconds.
double countMs(const std::string& text, const TWordCountSettings& settings, int runs, long long& words)
{
    TWordCountDepth depth;
    const double t0 = ThreadSeconds();
    words = 0;
    for (int i = 0; i < runs; ++i) words += CountWords(text, settings, depth);
    words /= runs;
    return (ThreadSeconds() - t0) * 1000.0 / runs;
}

// The text with a custom tag of the work round a word every 100 words.
std::string withCustomTags(const std::string& chapter)
{
    std::string withTags;
    int word = 0;
    for (char c : chapter) {
        withTags += c;
        if (c == ' ' && ++word % 100 == 0)
            withTags += "[MINE" + std::to_string(word / 100 % 3) + "]aside[/MINE" + std::to_string(word / 100 % 3) + "] ";
    }
    return withTags;
}

} // namespace

int main()
{
    platform::KeepFreedMemoryForReuse(); // as the program starts
    std::mt19937 rng(7);
    TWordCountSettings settings;
    settings.DontIncludeSceneTag = true;
    TWordCountDepth depth;
    // Twelve custom tags, three of them used in the text every 100 words.
    TWordCountSettings tagged = settings;
    for (int t = 0; t < 12; ++t) {
        tagged.CustomTagMarks.push_back("[MINE" + std::to_string(t) + "]");
        tagged.CustomTagMarks.push_back("[/MINE" + std::to_string(t) + "]");
    }

    for (int words : {10000, 40000}) {
        const std::string chapter = chapterText(words, rng);
        const int runs = 2000000 / words;
        long long plain = 0, withTags = 0;
        // The best of three rounds: other programs on the machine only ever add time.
        double plainMs = 1e9, taggedMs = 1e9;
        const std::string tagText = withCustomTags(chapter);
        for (int round = 0; round < 3; ++round) {
            plainMs = std::min(plainMs, countMs(chapter, settings, runs, plain));
            taggedMs = std::min(taggedMs, countMs(tagText, tagged, runs, withTags));
        }
        std::printf("count of one %d-word chapter: %.3f ms (%lld)\n", words, plainMs, plain);
        std::printf("count of the same chapter with 12 custom tags of the work: %.3f ms (%lld)\n", taggedMs, withTags);
    }

    std::vector<std::string> texts;
    for (int c = 0; c < 300; ++c) texts.push_back(chapterText(1000000 / 300, rng));
    std::vector<TChapterText> chapters;
    for (const std::string& t : texts) chapters.push_back({t, true});
    const auto t0 = std::chrono::steady_clock::now();
    const int total = RecountProjectWords(chapters, settings, depth);
    const double recount = msSince(t0);
    std::printf("recount of a 1,000,000-word work in 300 chapters: %.1f ms (%d words)\n", recount, total);
    return 0;
}
