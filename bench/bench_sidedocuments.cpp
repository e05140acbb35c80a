// Writes of the files two running copies of the program share that lay this copy's change onto the
// file as it is, at 1x and 4x: the quick-correct list of 20,000 and 80,000 entries, one correction
// changed onto the other copy's change (by the entries' keys, one correction a word, and by whole
// entries as the list was laid before); and the works registry of 2,000 and 8,000 works, the
// registry window's save of one deleted row onto a work the other copy registered (through the
// session's document of it, and as the window wrote it before: the list read and written whole,
// then the widths). Processor time, the best of three.
#include "BenchClock.h"
#include "core/FileRoutines.h"
#include "core/ProgramSettings.h"
#include "core/SharedDocuments.h"
#include "core/SharedListFile.h"
#include "core/WordLists.h"
#include "core/uBigIni.h"
#include "platform/WholeWrites.h"
#include "tools/ToolDocumentEdit.h"

#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// The best of three timed runs of `timed`, each after its own `setUp`, in milliseconds.
template <class SetUp, class Timed> double bestMs(SetUp setUp, Timed timed)
{
    double best = 1e9;
    for (int run = 0; run < 3; ++run) {
        setUp();
        const double t0 = ThreadSeconds();
        timed();
        best = std::min(best, ThreadSeconds() - t0);
    }
    return best * 1000;
}

void putText(const std::string& path, const std::string& text)
{
    QString why;
    platform::writeFileWhole(QString::fromStdString(path), QByteArray::fromStdString(text), why);
}

std::string entry(int i, const std::string& correction) { return "w" + std::to_string(i) + "|" + correction + "||||"; }

void runQuickCorrect(const std::string& dir, int scale)
{
    const std::string path = dir + "/AutoCorrect" + std::to_string(scale) + ".lst";
    const int n = 20000 * scale;
    TStrings shown;
    for (int i = 0; i < n; ++i)
        shown.push_back(entry(i, "word" + std::to_string(i)));
    wordlists::SortCaseInsensitive(shown);
    // This copy changes one correction; the other changed another and added an entry.
    TStrings edited = shown;
    edited[static_cast<std::size_t>(n / 2)] = entry(n / 2, "changed");
    wordlists::SortCaseInsensitive(edited);
    TStrings theirs = shown;
    theirs[static_cast<std::size_t>(n / 3)] = entry(n / 3, "theirs");
    theirs.push_back("zzz|added||||");
    wordlists::SortCaseInsensitive(theirs);

    const auto write = [&](TListKey key) {
        return bestMs([&] { WriteLinesWhole(path, theirs, "\r\n"); },
                      [&] {
                          int owner = 0;
                          WriteListChange(&owner, {path, shown, edited, wordlists::LessCaseInsensitive, {}, {}, key});
                      });
    };
    const double keyedMs = write(QuickCorrectKey);
    const double wholeMs = write({});
    std::printf("%dx quick-correct list (%d entries), one correction onto the other copy's change:\n", scale, n);
    std::printf("  %-52s %8.2f ms\n", "laid by its keys (one correction a word)", keyedMs);
    std::printf("  %-52s %8.2f ms\n", "laid by whole entries (before)", wholeMs);
}

std::string registryText(int works, bool withOthers)
{
    std::string text = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n[Contents]\r\nCount=" +
                       std::to_string(works + (withOthers ? 1 : 0)) + "\r\n";
    for (int i = 0; i < works; ++i)
        text += std::to_string(i + 1) + "={W" + std::to_string(i) + "}\r\n";
    if (withOthers)
        text += std::to_string(works + 1) + "={Theirs}\r\n";
    text += "\r\n[Options]\r\nCol0=100\r\nCol1=200\r\n\r\n";
    for (int i = 0; i < works + (withOthers ? 1 : 0); ++i) {
        const std::string guid = i < works ? "{W" + std::to_string(i) + "}" : "{Theirs}";
        text += "[" + guid + "]\r\nTitle=Work " + std::to_string(i) + "\r\nAuthor=Me\r\nSummary=A summary of the work\r\n" +
                "Tags=a,b\r\nFilename=/home/me/Works/Work" + std::to_string(i) + ".quil\r\nNotesCount=0\r\n\r\n";
    }
    return text;
}

void runRegistry(const std::string& dir, int scale)
{
    const std::string path = dir + "/Works" + std::to_string(scale) + ".qlrDOC";
    const int works = 2000 * scale;
    const std::string asShown = registryText(works, false);
    const std::string withTheirs = registryText(works, true);
    const std::vector<std::int32_t> widths{100, 200};
    TStrings rows;
    for (int i = 1; i < works; ++i)
        rows.push_back("{W" + std::to_string(i) + "}");

    std::unique_ptr<TSharedDocuments> session;
    std::unique_ptr<TToolDocumentEdit> edit;
    const double laidMs = bestMs(
        [&] {
            edit.reset();
            session = std::make_unique<TSharedDocuments>();
            putText(path, asShown);
            TBigIniFile& doc = session->Of(path);
            edit = std::make_unique<TToolDocumentEdit>(doc, doc, "Options", widths);
            doc.EraseSection("{W0}");
            // The other copy registers its work meanwhile.
            putText(path, withTheirs);
        },
        [&] { edit->Write(rows, widths); });
    const double wholeMs = bestMs([&] { putText(path, withTheirs); },
                                  [&] {
                                      {
                                          TBigIniFile doc(path);
                                          doc.EraseSection("{W0}");
                                          doc.UpdateFile();
                                      }
                                      {
                                          TBigIniFile doc(path);
                                          doc.WriteNumberedList("Contents", rows);
                                          doc.UpdateFile();
                                      }
                                      TBigIniFile doc(path);
                                      for (std::size_t i = 0; i < widths.size(); ++i)
                                          doc.WriteInteger("Options", "Col" + std::to_string(i), widths[i]);
                                      doc.UpdateFile();
                                  });
    std::printf("%dx works registry (%d works), a row deleted onto a work the other copy registered:\n", scale, works);
    std::printf("  %-52s %8.2f ms\n", "this copy's change laid onto the file as it is", laidMs);
    std::printf("  %-52s %8.2f ms\n", "the window's list written whole (before)", wholeMs);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    for (const int scale : {1, 4})
        runQuickCorrect(dir.path().toStdString(), scale);
    for (const int scale : {1, 4})
        runRegistry(dir.path().toStdString(), scale);
    return 0;
}
