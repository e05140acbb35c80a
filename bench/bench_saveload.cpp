// Opening and saving a work-sized project through the main window: 300 chapters of numbered
// paragraphs (1,000,000 words) and 2,000 characters in the element lists.
#include "BenchWindowApp.h"
#include "core/ArchiveRoutines.h"
#include "core/CompressedCopy.h"
#include "core/Settings.h"
#include "window/uMain.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QTreeWidget>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

// An optional first argument scales the work (2 doubles chapters, words and elements), to see
// that the times grow with the file and no faster.
int kChapters = 300;
int kWords = 1000000;
// Not scaled by the argument: a larger work gets more chapters, while a paragraph keeps its
// length. Chapters keep theirs too, since chapters and words grow by the same factor.
constexpr int kWordsPerParagraph = 60;
int kElements = 2000;

// The highest resident size the process has reached so far, which Linux gives in KiB. It never
// falls, so the difference of two readings shows only growth past the earlier peak, not memory
// given back in between.
long peakKiB()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss;
}

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Random hex digits in groups of 8, 4, 4, 4 and 12 between braces. The 12-digit group is the last,
// so it is the one that ends in a brace instead of a hyphen.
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

// Writes the work as an INI file and returns its size in bytes. The fixed seed makes the same
// identifiers and prose for a given scale, so the times of two runs can be compared.
std::uintmax_t generate(const std::string& path)
{
    // The literal is split before "door" because d is a hex digit, which the escape in front of it
    // would otherwise take in.
    static const char* const words[] = {"the", "quiet", "harbour", "lantern", "she", "walked", "towards",
                                        "a", "letter", "never", "opened", "across", "winter", "morning",
                                        "whispered", "of", "and", "\xE2\x80\x9C" "door\xE2\x80\x9D", "caf\xC3\xA9",
                                        "remembered"};
    std::mt19937 rng(42);
    // The identifiers are drawn before anything is written: each is needed twice, first in a
    // numbered list and later as the name of its own section.
    std::vector<std::string> chapters, elements;
    for (int c = 0; c < kChapters; ++c)
        chapters.push_back(guid(rng));
    for (int e = 0; e < kElements; ++e)
        elements.push_back(guid(rng));
    std::ofstream out(path, std::ios::binary);
    out << "[Properties]\r\nGUID=" << guid(rng) << "\r\nTitle=Benchmark Work\r\nAuthor=A. Writer\r\n\r\n";
    out << "[Project]\r\nCurrentChapter=3\r\nPanelWidth=275\r\n\r\n[ChapterList]\r\nCount=" << kChapters << "\r\n";
    for (int c = 0; c < kChapters; ++c)
        out << c + 1 << '=' << chapters[c] << "\r\n";
    out << "\r\n[CharacterList]\r\nCount=" << kElements << "\r\n";
    for (int e = 0; e < kElements; ++e)
        out << e + 1 << '=' << elements[e] << "\r\n";
    out << "\r\n";
    // Whole division: 1,000,000 / 300 gives 3,333 words a chapter, so the file holds 999,900
    // words.
    const int wordsPerChapter = kWords / kChapters;
    for (int c = 0; c < kChapters; ++c) {
        out << '[' << chapters[c] << "]\r\nTitle=Chapter " << c + 1 << "\r\nStatus=1\r\nViewPoint=Someone\r\n"
            << "Color=clWhite\r\nWordGoal=3000\r\nDateCreated=10/03/2025\r\nExportCount=0\r\n"
            << "Summary=A summary line\r\n\r\n";
        out << '[' << chapters[c] << "_Content]\r\n";
        // Rounded up, so the rest gets a paragraph of its own: 3,333 words make (3,333 + 59) / 60
        // = 56 paragraphs, 55 of 60 words and a last one of 33.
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
        out << '[' << elements[e] << "]\r\nDisplayName=Person " << e << "\r\nFirstName=Given" << e
            << "\r\nLastName=Family" << e << "\r\n";
        for (int k = 0; k < 16; ++k)
            out << "Field" << k << "=Element value " << e << '/' << k << "\r\n";
        out << "\r\n";
    }
    // Closed before the size is read; text still in the stream's buffer would not be counted.
    out.close();
    return std::filesystem::file_size(path);
}

void report(const char* what, double value, double target, const char* unit)
{
    std::printf("%-44s %10.1f %-4s (target < %.0f) %s\n", what, value, unit, target, value < target ? "ok" : "MISSED");
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before generate(), which reads these counts. An argument that is no number, zero
    // or negative counts as 1.
    if (argc > 1) {
        const int scale = std::max(1, std::atoi(argv[1]));
        kChapters *= scale;
        kWords *= scale;
        kElements *= scale;
    }
    TBenchWindowApp app(argc, argv);
    const QDir dir(app.dir());

    const std::string path = dir.path().toStdString() + "/work.quil";
    const std::uintmax_t fileSize = generate(path);
    std::printf("work: %.1f MB, %d chapters, %d words, %d characters\n", fileSize / 1e6, kChapters, kWords,
                kElements);

    // Read after the file is generated, so that the generator's own memory is not counted as the
    // window's.
    const long startKiB = peakKiB();
    TfrmMain w;
    // The first open and save run with the compressed copy and the automatic backup on; the second
    // pair below runs with both off, and the difference shows what the copies cost.
    w.prefs().Settings.BackupDir = dir.path().toStdString() + "/Backup/";
    w.prefs().Settings.EnableQuilBak = true;
    w.prefs().Settings.EnableBlackBox = false;
    w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
    const long windowKiB = peakKiB();

    // The load lets window messages run after every item: a zero timer sees the list fill.
    auto t0 = std::chrono::steady_clock::now();
    // Negative until the probe sees a full list. Only the first sighting is kept, so later ticks
    // cannot overwrite the time.
    double listFilledMs = -1;
    QTimer probe;
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (listFilledMs < 0 && w.ui.lvProject->topLevelItemCount() == kChapters)
            listFilledMs = msSince(t0);
    });
    probe.start(0);
    const bool loaded = w.projects().LoadProject(path);
    const double loadMs = msSince(t0);
    probe.stop();
    const long loadedKiB = peakKiB();
    std::printf("loaded %s: %d chapter rows, %d character rows\n", loaded ? "ok" : "FAILED",
                w.ui.lvProject->topLevelItemCount(), w.ui.lvCharacters->topLevelItemCount());

    w.work().SetModified(true);
    t0 = std::chrono::steady_clock::now();
    const bool saved = w.projects().SaveProject(w.work().ProjectFileName);
    const double saveMs = msSince(t0);
    std::printf("saved %s\n", saved ? "ok" : "FAILED");

    w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(false);
    w.prefs().Settings.EnableQuilBak = false;
    t0 = std::chrono::steady_clock::now();
    w.projects().LoadProject(path);
    const double loadNoCopiesMs = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    w.projects().SaveProject(w.work().ProjectFileName);
    const double saveNoCopiesMs = msSince(t0);

    // The safety copies are level-9 deflate streams; one of them costs this much on its own.
    t0 = std::chrono::steady_clock::now();
    ZipFiles(dir.path().toStdString() + "/one.zip", dir.path().toStdString(), TStrings{path});
    const double oneZipMs = msSince(t0);
    std::printf("%-44s %10.1f ms\n", "one zip archive of the work (for scale)", oneZipMs);
    // The compressed copy must be a level-9 stream; its cost alone, for scale.
    const std::string working = dir.path().toStdString() + "/work.copy";
    // Copied before the clock starts, so only the compression is timed.
    std::filesystem::copy_file(path, working, std::filesystem::copy_options::overwrite_existing);
    t0 = std::chrono::steady_clock::now();
    CompressFile(dir.path().toStdString() + "/work.quilBak", working);
    std::printf("%-44s %10.1f ms\n", "one level-9 compressed copy (for scale)", msSince(t0));
    // The targets are for the work at its normal size and do not grow with the scale argument. A
    // miss is only printed; the exit code stays 0.
    report("open, until the chapter list is filled", listFilledMs, 500, "ms");
    report("open, whole (with safety zips)", loadMs, 500, "ms");
    report("save (with compressed copy and zip)", saveMs, 500, "ms");
    report("open, automatic backup off", loadNoCopiesMs, 500, "ms");
    report("save, no compressed copy, backup off", saveNoCopiesMs, 500, "ms");
    std::printf("%-44s %10.1f MB\n", "peak memory: window", (windowKiB - startKiB) / 1024.0);
    std::printf("%-44s %10.1f MB\n", "peak memory growth by the open", (loadedKiB - windowKiB) / 1024.0);
    // Covers the whole run, with the generator, the second open and save and the single copies.
    std::printf("%-44s %10.1f MB\n", "peak memory of the process", peakKiB() / 1024.0);
    return 0;
}
