// Reading, list reading, writing and memory of a work-sized INI document: 300 chapters of
// numbered paragraphs (1,000,000 words, or that many times an argument), a record section per chapter and
// 2,000 element sections. Times are the processor time of the program's thread.
#include "BenchClock.h"
#include "core/uBigIni.h"

#include <QTemporaryDir>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kChapters = 300;
constexpr int kWords = 1000000;
constexpr int kWordsPerParagraph = 60;
constexpr int kElements = 2000;
constexpr int kElementKeys = 20;

// Peak resident memory of the process so far, in KiB on Linux. The figure never falls, so the
// difference between two calls shows only growth beyond the highest point already reached.
long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

// Processor time of this thread since `t0` (ThreadSeconds), in milliseconds: the machine may be shared.
double msSince(double t0) { return (ThreadSeconds() - t0) * 1000.0; }

// Joins groups of 8, 4, 4, 4 and 12 random hex digits inside braces, 38 characters in all. Only
// the last group is 12 long, so its length alone decides between the closing brace and a dash.
std::string guid(std::mt19937& rng)
{
    static const char hex[] = "0123456789ABCDEF";
    std::string g = "{";
    for (int len : {8, 4, 4, 4, 12}) {
        for (int i = 0; i < len; ++i)
            g += hex[rng() % 16];
        g += len == 12 ? '}' : '-';
    }
    return g;
}

// Written straight to the file so that the process's peak memory stays low before the reading.
std::uintmax_t generate(const std::string& path, int wordCount, std::vector<std::string>& chapterIds)
{
    // The opening curly quote stands in a literal of its own: a hex escape takes every hex digit
    // after it, so the "d" of "door" would otherwise be read as part of the last byte.
    static const char* const words[] = {"the", "quiet", "harbour", "lantern", "she", "walked", "towards",
                                        "a", "letter", "never", "opened", "across", "winter", "morning",
                                        "whispered", "of", "and", "\xE2\x80\x9C" "door\xE2\x80\x9D", "caf\xC3\xA9",
                                        "remembered"};
    // A fixed seed gives the same ids and the same text on every run, so timings of different runs
    // compare the same document.
    std::mt19937 rng(42);
    std::ofstream out(path, std::ios::binary);
    out << "[Properties]\r\nTitle=Benchmark Work\r\nAuthor=A. Writer\r\n\r\n[ChapterList]\r\n";
    for (int c = 0; c < kChapters; ++c) {
        chapterIds.push_back(guid(rng));
        out << c << '=' << chapterIds.back() << "\r\n";
    }
    out << "\r\n";
    // Whole-number division: 1,000,000 words over 300 chapters give 3,333 each, so 999,900 are
    // written.
    const int wordsPerChapter = wordCount / kChapters;
    for (const std::string& id : chapterIds) {
        out << '[' << id << "]\r\nTitle=Chapter title\r\nStatus=Draft\r\nPOV=Someone\r\nIncluded=1\r\n"
            << "Color=clWhite\r\nWordGoal=3000\r\nCreated=10/03/2025\r\nModified=10/03/2025 09:30\r\n"
            << "Exported=0\r\nExportCount=0\r\nStage=2\r\nBookmark=0\r\nNotes=\r\nSummary=A summary line\r\n"
            << "Version=1\r\n\r\n";
        // The numbered list that main reads and rewrites: a Count key, then one key per paragraph,
        // numbered from 1 to Count.
        out << '[' << id << "_Content]\r\n";
        // Rounds up, so a short last paragraph is counted too: 3,333 words give (3333 + 59) / 60 =
        // 56 paragraphs, of which 55 hold 60 words and the last holds 33.
        const int paragraphs = (wordsPerChapter + kWordsPerParagraph - 1) / kWordsPerParagraph;
        out << "Count=" << paragraphs << "\r\n";
        int left = wordsPerChapter;
        for (int p = 1; p <= paragraphs; ++p) {
            out << p << '=';
            const int n = std::min(left, kWordsPerParagraph);
            for (int w = 0; w < n; ++w)
                out << (w ? " " : "") << words[rng() % std::size(words)];
            left -= n;
            out << "\r\n";
        }
        out << "\r\n";
    }
    for (int e = 0; e < kElements; ++e) {
        out << '[' << guid(rng) << "]\r\n";
        for (int k = 0; k < kElementKeys; ++k)
            out << "Field" << k << "=Element value " << e << '/' << k << "\r\n";
        out << "\r\n";
    }
    // Closing writes out what the stream still buffers; without it the size taken next could fall
    // short.
    out.close();
    return std::filesystem::file_size(path);
}

// Smaller is better for every figure passed here, and a value equal to its target counts as
// missed.
void report(const char* what, double value, double target, const char* unit)
{
    std::printf("%-40s %10.1f %-4s (target < %.0f) %s\n", what, value, unit, target, value < target ? "ok" : "MISSED");
}

} // namespace

// An argument multiplies the words (and so the paragraphs of every chapter's list): 4 for 4x.
int main(int argc, char** argv)
{
    // atoi gives 0 for text that is no number, and the lower bound of 1 turns that, or a negative
    // argument, into the plain size.
    const int words = kWords * (argc > 1 ? std::max(1, std::atoi(argv[1])) : 1);
    QTemporaryDir dir;
    const std::string path = dir.path().toStdString() + "/work.quil";
    std::vector<std::string> chapterIds;
    const std::uintmax_t fileSize = generate(path, words, chapterIds);
    std::printf("document: %.1f MB, %d chapters, %d words, %d elements\n", fileSize / 1e6, kChapters, words,
                kElements);

    // Taken after the document is generated and before it is read, so the memory that generating
    // needed is already in the baseline.
    const long before = peakKiB();
    double t0 = ThreadSeconds();
    TBigIniFile ini(path);
    const double readMs = msSince(t0);
    const long afterRead = peakKiB();

    std::size_t paragraphs = 0;
    const double listsMs = BestSeconds(
                               [&] {
                                   // Reset at the start of each run, so that repeated runs by
                                   // BestSeconds do not add up; at the plain size the count is 300
                                   // * 56 = 16,800.
                                   paragraphs = 0;
                                   for (const std::string& id : chapterIds) {
                                       TStrings items;
                                       ini.ReadNumberedList(id + "_Content", items);
                                       paragraphs += items.size();
                                   }
                                   return paragraphs;
                               },
                               10.0) *
                           1000.0;

    t0 = ThreadSeconds();
    // Changes one short value in a middle chapter, so nearly all of this time goes to what a small
    // edit costs in a large document.
    ini.WriteString(chapterIds[kChapters / 2], "Status", "Revised");
    const bool written = ini.UpdateFile();
    const double writeMs = msSince(t0);

    // A chapter commit: its paragraphs rewritten with one of them edited, then the file written.
    TStrings chapter;
    const std::string content = chapterIds[7] + "_Content";
    ini.ReadNumberedList(content, chapter);
    // Reading the list and editing its middle paragraph (index 28 of 56) stay outside the timing,
    // which starts on the next line.
    chapter[chapter.size() / 2] += " Edited.";
    t0 = ThreadSeconds();
    ini.WriteNumberedList(content, chapter);
    ini.UpdateFile();
    const double commitMs = msSince(t0);

    t0 = ThreadSeconds();
    TStrings sections;
    ini.ReadSections(sections);
    std::size_t found = 0;
    // Asks all sections for the 20 keys, though only the 2,000 element sections have them, so
    // misses are timed as well as hits. The file spells the keys "Field0" and so on, so a value is
    // found only where names match regardless of case; then 40,000 are found.
    for (const std::string& section : sections)
        for (int k = 0; k < kElementKeys; ++k)
            found += !ini.ReadString(section, "FIELD" + std::to_string(k), "").empty();
    const double lookupMs = msSince(t0);

    // From KiB to bytes, the unit of fileSize, so that the two can be divided below.
    const double docBytes = static_cast<double>(afterRead - before) * 1024.0;
    std::printf("%zu paragraphs read, write %s\n", paragraphs, written ? "succeeded" : "FAILED");
    report("read the document", readMs, 150, "ms");
    report("read every numbered list", listsMs, 150, "ms");
    report("read plus every list", readMs + listsMs, 150, "ms");
    report("one WriteString plus UpdateFile", writeMs, 100, "ms");
    report("rewrite one chapter plus UpdateFile", commitMs, 100, "ms");
    std::printf("%-40s %10.1f ms (%zu values of %zu sections)\n", "look up 20 keys in every section", lookupMs,
                found, sections.size());
    std::printf("%-40s %10.1f MB\n", "peak memory growth while reading", docBytes / 1e6);
    report("memory / file size", docBytes / static_cast<double>(fileSize), 4, "x");
    std::printf("%-40s %10.1f MB\n", "peak memory growth in all", static_cast<double>(peakKiB() - before) / 1024.0 * 1.024);
    return 0;
}
