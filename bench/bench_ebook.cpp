// E-books of a 1,000,000-word work (300 chapters) through the e-book wizard and the real converter:
// the time each format takes. Prints a note and nothing else where the converter is missing.
#include "window/uMain.h"
#include "markup/MarkupFront.h"
#include "markup/uWizEBook.h"
#include "platform/Modal.h"
#include "projects/ProjectsFront.h"
#include "window/WindowSeams.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

namespace {

constexpr int kChapters = 300;
constexpr int kWords = 1000000;
constexpr int kWordsPerParagraph = 60;

// Writes the work that every format is made from: properties, the chapter list, then two sections
// for each chapter. The stream closes on return, so the file is complete before main loads it.
void generate(const std::string& path)
{
    // The quoted word is split into two literals because the "d" of "door" is a hex digit and
    // would otherwise be read as part of the escape before it.
    static const char* const words[] = {"the", "quiet", "harbour", "lantern", "she", "walked", "towards",
                                        "a", "letter", "never", "opened", "across", "winter", "morning",
                                        "whispered", "of", "and", "\xE2\x80\x9C" "door\xE2\x80\x9D", "caf\xC3\xA9",
                                        "remembered"};
    // With a fixed seed the text is the same at every run, so times can be compared.
    std::mt19937 rng(42);
    std::ofstream out(path, std::ios::binary);
    out << "[Properties]\r\nTitle=Benchmark Work\r\nAuthor=A. Writer\r\n\r\n[ChapterList]\r\nCount=" << kChapters
        << "\r\n";
    // Entries count from 1 but names from 0: the first is "1={C0}". The sections below must use
    // the same names.
    for (int c = 0; c < kChapters; ++c)
        out << c + 1 << "={C" << c << "}\r\n";
    // Integer division gives 3,333 words a chapter, 999,900 in all.
    const int perChapter = kWords / kChapters;
    for (int c = 0; c < kChapters; ++c) {
        out << "[{C" << c << "}]\r\nTitle=Chapter " << c + 1 << "\r\n[{C" << c << "}_Content]\r\n";
        // Rounds up, as the count has to be written before the paragraphs: (3333 + 59) / 60 is 56,
        // that is 55 paragraphs of 60 words and a last one of 33.
        const int paragraphs = (perChapter + kWordsPerParagraph - 1) / kWordsPerParagraph;
        out << "Count=" << paragraphs << "\r\n";
        int left = perChapter;
        for (int p = 1; p <= paragraphs; ++p) {
            out << p << '=';
            const int n = std::min(left, kWordsPerParagraph);
            for (int w = 0; w < n; ++w)
                out << (w ? " " : "") << words[rng() % std::size(words)];
            left -= n;
            out << "\r\n";
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform when the application object is made, so this has to be set before it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    // Ends with 0, so a machine without the converter does not count as a failed run.
    if (converter.isEmpty()) {
        std::printf("e-book exports: ebook-convert (package calibre) is not installed, nothing measured\n");
        return 0;
    }
    // The converter's web engine (PDF) refuses to run as root with its sandbox on.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QTemporaryDir dir;
    // Set before the application and window exist, so that paths looked up from these variables
    // lead into the temporary folder.
    for (const char* var : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(var, dir.path().toLocal8Bit());
    QApplication app(argc, argv);
    InstallWindowSeams();
    platform::setModalHandler([](platform::ModalRequest&) { return platform::ModalAnswer{}; });

    const std::string path = dir.path().toStdString() + "/work.quil";
    generate(path);
    TfrmMain w;
    w.prefs().Settings.BackupDir = dir.path().toStdString() + "/Backup/";
    w.prefs().Settings.EnableBlackBox = false;
    if (!w.projects().LoadProject(path)) {
        std::printf("e-book exports: the work did not load\n");
        return 1;
    }
    w.tmrSelector->stop();
    const QString out = dir.path() + QStringLiteral("/Books");
    QDir().mkpath(out);
    std::printf("e-book exports of %d words in %d chapters (calibre's ebook-convert)\n", kWords, kChapters);
    // These two arrays and the wizard's list must keep the same order, as one index picks from all
    // three.
    const char* const names[] = {"EPUB", "MOBI", "AZW3", "PDF"};
    const char* const exts[] = {".epub", ".mobi", ".azw3", ".pdf"};
    for (int kind = 0; kind < 4; ++kind) {
        TfrmWizEBook wiz(w.markup().ebookWizardLinks(), &w);
        wiz.feCalibre->setText(converter);
        wiz.deExportDestination->setText(out);
        // Sets every box, not just the wanted one, so that each pass makes a single format
        // whatever the wizard had checked at first.
        for (int k = 0; k < 4; ++k)
            wiz.lbExportTo->item(k)->setCheckState(k == kind ? Qt::Checked : Qt::Unchecked);
        const auto t0 = std::chrono::steady_clock::now();
        // Calls the click handler directly; the time covers what happens until it returns.
        wiz.btnGenerateClick();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        // The name must match the Title that generate() writes, or a finished book would be
        // reported as not written.
        const QFileInfo book(out + QStringLiteral("/Benchmark Work") + QLatin1String(exts[kind]));
        std::printf("  %-5s %8.1f s  %8.1f MB %s\n", names[kind], s, book.size() / 1e6,
                    book.isFile() ? "" : "(no file written)");
        // Shows each line as soon as its format is done, even when the output goes to a pipe or
        // file.
        std::fflush(stdout);
    }
    return 0;
}
