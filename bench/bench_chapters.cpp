// Speed of the chapter store lookups and of the chapter commit, for works of growing size.
#include "core/uBigIni.h"
#include "chapters/ChapterCommit.h"
#include "work/ChapterStore.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Converts through a floating-point duration, so fractions of a millisecond survive. The lookup
// figures need them, because they are divided down to nanoseconds.
double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

// The first group alone keeps the results distinct; the last is n * 7919 in hex, so guid(1) is
// {00000001-1A2B-3C4D-5E6F-000000001EEF}. That is 38 characters and the terminator, which fit
// `buf`. The product is computed as an int and would overflow past n of about 271,000; the largest
// n used here is 9,999.
std::string guid(int n)
{
    char buf[40];
    std::snprintf(buf, sizeof buf, "{%08X-1A2B-3C4D-5E6F-%012X}", n, n * 7919);
    return buf;
}

// Paragraph lines of about 100 words each.
std::vector<std::string> chapterLines(int words)
{
    static const char* vocab[] = {"the", "quiet", "harbour", "\xE2\x80\x9CYes,\xE2\x80\x9D", "she", "said",
                                  "don't", "lantern", "[B]storm[/B]", "w\xC3\xA4lder", "over", "ridge"};
    std::vector<std::string> lines;
    std::string line;
    for (int w = 0; w < words; ++w) {
        if (!line.empty())
            line += ' ';
        // The word index runs on across lines. As 100 % 12 is 4, the second line starts at "she",
        // so neighbouring lines differ although nothing is random.
        line += vocab[w % 12];
        if (w % 100 == 99) {
            lines.push_back(line);
            line.clear();
        }
    }
    // Keeps a last short line: 250 words give two lines of 100 and one of 50, while 0 words give
    // an empty list.
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

void benchLookup()
{
    std::printf("Chapter store lookup by GUID (mean of 1,000,000 lookups of taken GUIDs):\n");
    for (int chapters : {100, 1000, 10000}) {
        auto store = std::make_unique<ChapterStore>();
        std::vector<std::string> guids;
        for (int i = 0; i < chapters; ++i) {
            guids.push_back(guid(i));
            store->AddChapterSlot(guids.back(), "");
        }
        // The fixed seed gives the same lookups at every run, and they are drawn before the clock
        // starts, so the generator's cost stays out of the figure.
        std::mt19937 rng(42);
        std::uniform_int_distribution<int> pick(0, chapters - 1);
        std::vector<int> order(1000000);
        for (auto& o : order)
            o = pick(rng);
        // Printed at the end, so the compiler cannot drop the lookups as unused work.
        long long sum = 0;
        const auto t0 = Clock::now();
        for (int o : order)
            sum += store->FindChapterSlot(guids[static_cast<std::size_t>(o)]);
        // 1,000,000 lookups in 50 ms come out as 50 ns each.
        const double ms = msSince(t0);
        std::printf("  %6d chapters: %7.1f ns per lookup (checksum %lld)\n", chapters, ms * 1e6 / static_cast<double>(order.size()), sum);
    }
}

void benchCommit(const QString& folder)
{
    std::printf("Commit of a 20,000-word chapter (median of 5; other chapters 2,000 words each):\n");
    const std::vector<std::string> text = chapterLines(20000);
    const std::vector<std::string> other = chapterLines(2000);
    const TStampTexts now{"10/03/2025", "09:30:00"};
    for (int chapters : {10, 100, 1000}) {
        const std::string file = (folder + "/work" + QString::number(chapters) + ".quil").toStdString();
        auto store = std::make_unique<ChapterStore>();
        {
            // The inner scope destroys this document before the file is opened again below. File
            // and store are filled with the same chapters in the same order, as the commits work
            // on both.
            TBigIniFile doc(file);
            for (int i = 0; i < chapters; ++i) {
                doc.WriteString(guid(i), "Title", "Chapter " + std::to_string(i));
                doc.WriteNumberedList(guid(i) + "_Content", other);
                store->AddChapterSlot(guid(i), ChapterStore::JoinLines(other));
            }
            doc.UpdateFile();
        }
        TBigIniFile doc(file);
        std::vector<double> inMemory, whole;
        for (int round = 0; round < 5; ++round) {
            // A changed text each round so every commit really rewrites the list and the file.
            std::vector<std::string> lines = text;
            // `lines` is a fresh copy, so the first paragraph carries only this round's number,
            // not those of earlier rounds.
            lines.front() += std::to_string(round);
            TChapterRecord rec;
            rec.Description = "round " + std::to_string(round);
            auto t0 = Clock::now();
            CommitChapterToDocument(doc, *store, guid(chapters / 2), rec, lines, chapters, now, TCommitKind::Save);
            inMemory.push_back(msSince(t0));
            // Without this the second commit would bring the very text the first one has just put
            // into the document.
            lines.front() += "x";
            t0 = Clock::now();
            const TCommitResult r = CommitChapter(doc, *store, guid(chapters / 2), rec, lines, chapters, now,
                                                  TCommitKind::Save);
            whole.push_back(msSince(t0));
            if (!r.written)
                std::printf("  write failed: %s\n", r.error.c_str());
        }
        // Sorting puts the median of the five rounds at index 2, which is what gets printed.
        std::sort(inMemory.begin(), inMemory.end());
        std::sort(whole.begin(), whole.end());
        std::printf("  %5d chapters (file %6.1f MB): in memory %6.2f ms, with the file write %7.2f ms\n", chapters,
                    static_cast<double>(QFileInfo(QString::fromStdString(file)).size()) / 1e6, inMemory[2], whole[2]);
    }
}

} // namespace

int main()
{
    QTemporaryDir dir;
    benchLookup();
    benchCommit(dir.path());
    return 0;
}
