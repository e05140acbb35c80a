// Opening every document the program keeps when its file is damaged: a list counted past its
// entries ("Count=999999999"), a section named twice, an entry of a megabyte whose record is
// missing, and the same document saved as UTF-16. Each is opened as the program opens it (a work,
// the works registry, the ideas, the submissions through their windows, the settings through the
// start), at 1x and 4x its records (and 1 MB and 4 MB for the long entry), boxes answered at once.
// Printed: the milliseconds of processor time of the best of three opens and the rows shown. The
// open must take about as long whatever a count says, and grow with the file, no faster.
#include "BenchWindowApp.h"
#include "core/ProgramSettings.h"
#include "core/Settings.h"
#include "core/SettingsSession.h"
#include "projects/ProjectsFront.h"
#include "tools/ToolsFront.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/uSubmission.h"
#include "window/uMain.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QTreeWidget>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace {

// Counts the calling thread only, so waiting and work done on other threads do not show. 2 s and
// 500,000,000 ns give 2500 ms.
double threadMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// The numeric values become part of the folder names in main, so they must stay distinct.
enum class Damage { None, CountPast, Repeated, LongEntry, Utf16 };
// The LongEntry label is a general one; main prints the real size, such as "4 MB entry", in its
// place.
const char* name(Damage d)
{
    switch (d) {
    case Damage::None: return "whole";
    case Damage::CountPast: return "Count=999999999";
    case Damage::Repeated: return "section named twice";
    case Damage::LongEntry: return "entry of N MB";
    case Damage::Utf16: return "UTF-16";
    }
    return "";
}

// Writes the little-endian byte order mark FF FE, then each UTF-16 unit with its low byte first:
// "A" becomes 41 00. A character beyond the basic plane comes through as its two surrogate units.
QByteArray utf16(const QByteArray& utf8)
{
    QByteArray bytes("\xFF\xFE");
    // The comma joins both appends into the one statement that is the loop's body; as two
    // statements without braces, the high byte would be added only once, after the loop.
    for (const QChar c : QString::fromUtf8(utf8))
        bytes += static_cast<char>(c.unicode() & 0xFF), bytes += static_cast<char>(c.unicode() >> 8);
    return bytes;
}

// The number is padded with zeros to twelve digits, so guid(7) ends in 000000000007. List entries
// and record headings both use this function, which is what ties an entry to its record.
QByteArray guid(int i) { return "{B0000000-0000-0000-0000-" + QByteArray::number(i).rightJustified(12, '0') + "}"; }

// A list section of `n` records and the records, as `record` writes each; damaged as asked, `scale`
// megabytes for the long entry.
QByteArray document(const QByteArray& header, const char* list, int n, Damage damage, int scale,
                    const std::function<QByteArray(const QByteArray&, int)>& record, const QByteArray& end)
{
    // The comparison adds 1 for the long entry, so 2,000 records are counted as 2,001 and the
    // count stays true there. CountPast is the one damage that makes the count wrong.
    QByteArray text = header + "[" + list + "]\r\nCount=" +
                      (damage == Damage::CountPast ? QByteArray("999999999") : QByteArray::number(n + (damage == Damage::LongEntry)))
                      + "\r\n";
    // Entries are numbered from 1, and the records below follow in the same order.
    for (int i = 1; i <= n; ++i)
        text += QByteArray::number(i) + "=" + guid(i) + "\r\n";
    // A scale of 4 gives 4 << 20, or 4,194,304 letters between the braces. No section of that name
    // is written, so the entry points at nothing.
    if (damage == Damage::LongEntry)
        text += QByteArray::number(n + 1) + "={" + QByteArray(scale << 20, 'x') + "}\r\n";
    text += "\r\n";
    for (int i = 1; i <= n; ++i)
        text += record(guid(i), i);
    // The second section of the first record comes after all the others and holds a different
    // title, so the two disagree.
    if (damage == Damage::Repeated)
        text += "[" + guid(1) + "]\r\nTitle=Again\r\n\r\n";
    text += end;
    // Encoding comes last, over the finished text, so the UTF-16 file holds the same document as
    // the whole one, at about twice the bytes since the text is plain ASCII.
    return damage == Damage::Utf16 ? utf16(text) : text;
}

// Truncating replaces whatever an earlier open left in the file, even where that was longer.
void write(const QString& file, const QByteArray& bytes)
{
    QFile f(file);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(bytes);
}

// The best of three: other programs only ever add time.
double best(const std::function<int()>& open, int& rows)
{
    // Starts far above any real run, so the first run always replaces it. `rows` is overwritten
    // each time and ends as the last run's count.
    double least = 1e12;
    for (int run = 0; run < 3; ++run) {
        const double t0 = threadMs();
        rows = open();
        least = std::min(least, threadMs() - t0);
    }
    return least;
}

} // namespace

int main(int argc, char** argv)
{
    // Must come before any window, as Qt needs its application object first. Being declared first
    // it is also destroyed last, after `w`.
    TBenchWindowApp app(argc, argv);
    const QString dir = app.dir();
    TfrmMain w;
    // Lies inside the temporary folder, which is removed at the end unless BENCH_KEEP is set.
    w.prefs().Settings.BackupDir = dir.toStdString() + "/Backup/";
    w.prefs().Settings.EnableBlackBox = false;
    w.prefs().Settings.EnableQuilBak = false;
    w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(false);

    // This and the next three lambdas share the signature that document() expects of `record`: the
    // section's name and the record's number in, the finished section with its closing blank line
    // out.
    const auto registryRecord = [](const QByteArray& g, int i) {
        return "[" + g + "]\r\nTitle=Work " + QByteArray::number(i) + "\r\nAuthor=Ann\r\nSummary=\r\nTags=\r\nFilename=/w/" +
               QByteArray::number(i) + ".quil\r\nNotesCount=0\r\n\r\n";
    };
    const auto ideaRecord = [](const QByteArray& g, int i) {
        return "[" + g + "]\r\nIdeaComplete=0\r\nStatus=Idea\r\nDateLive=\r\nTitle=Idea " + QByteArray::number(i) +
               "\r\nSummary=s\r\nCategory=c\r\nForeColor=clBlack\r\nBackColor=clWindow\r\n\r\n";
    };
    const auto submissionRecord = [](const QByteArray& g, int i) {
        return "[" + g + "]\r\nGUID=" + g + "\r\nPublisherName=Harbour\r\nDate=01/02/2025\r\nStatus=Ongoing\r\nWorkName=W" +
               QByteArray::number(i) + "\r\n\r\n";
    };
    // A chapter takes two sections, the record and its text under the same GUID with "_Content"
    // added, so a work of 500 chapters holds 1,000 of them besides its list.
    const auto chapterRecord = [](const QByteArray& g, int i) {
        return "[" + g + "]\r\nTitle=Chapter " + QByteArray::number(i) + "\r\n\r\n[" + g + "_Content]\r\nCount=2\r\n"
               "1=The harbour was quiet when the boat came in.\r\n2=Gulls.\r\n\r\n";
    };
    const QByteArray header = "[Header]\r\nCreatedOn=01/02/2025 10:00:00\r\n\r\n";
    const QByteArray workHeader = "[Properties]\r\nGUID={5A1E0000-0000-0000-0000-00000000BE0D}\r\nTitle=Damaged\r\n\r\n"
                                  "[Project]\r\nCurrentChapter=0\r\n\r\n";

    // One row for each kind of document. `Bytes` builds the file from a record count, a damage and
    // a scale; `Open` opens it and returns the rows shown; `Records` is the count at 1x. The
    // lambdas capture main's locals by reference, so a row must not outlive them.
    struct TKind {
        const char* Name;
        int Records;
        std::function<QByteArray(int, Damage, int)> Bytes;
        std::function<int(const QString&)> Open;
        const char* Suffix;
    };
    const TKind kinds[] = {
        {"work", 500,
         [&](int n, Damage d, int s) { return document(workHeader, "ChapterList", n, d, s, chapterRecord, ""); },
         [&](const QString& f) {
             // Works are all opened in the one main window, each following the work before it,
             // whereas the registry, ideas and submissions get a new window for every open.
             w.projects().LoadProject(f.toStdString());
             return w.ui.lvProject->topLevelItemCount();
         },
         ".quil"},
        {"works registry", 2000,
         [&](int n, Damage d, int s) { return document(header, "Contents", n, d, s, registryRecord, "[Options]\r\nCol0=90\r\n\r\n"); },
         [&](const QString& f) {
             // The window lives only for this call, so building and destroying it is part of the
             // measured time.
             TfrmRegistry r(w.tools().windowLinks());
             r.LoadRegistry(f.toStdString());
             return r.lvRegistry->topLevelItemCount();
         },
         ".qlrDOC"},
        {"ideas", 2000,
         [&](int n, Damage d, int s) { return document(header, "Contents", n, d, s, ideaRecord, "[Options]\r\nCol0=90\r\n\r\n"); },
         [&](const QString& f) {
             TfrmIdeasManager m(w.tools().windowLinks());
             m.LoadIdeasFile(f.toStdString());
             return m.lvIdeas->topLevelItemCount();
         },
         ".qliDOC"},
        {"submissions", 2000,
         [&](int n, Damage d, int s) {
             return document("[Header]\r\nCreatedDate=01/02/2025 10:00:00\r\n\r\n", "Contents", n, d, s, submissionRecord,
                             "[Columns]\r\nCol0=90\r\n\r\n");
         },
         [&](const QString& f) {
             TfrmSubmission m(w.tools().windowLinks());
             m.LoadSubmissionsFile(f.toStdString());
             return m.lvSubmissions->topLevelItemCount();
         },
         ".qlsDOC"},
        {"settings", 2000,
         [&](int n, Damage d, int s) {
             return document("[Default]\r\nAuthor=Ann\r\n\r\n", "GlobalTagCloud", n, d, s,
                             [](const QByteArray& g, int) { return "[" + g + "]\r\nValue=1\r\n\r\n"; }, "");
         },
         [&](const QString& f) {
             // Both paths must be set before StartSettings, since the context is made from them.
             // The file name is set after InConfigFolder, which assigns the whole of `Paths` and
             // would overwrite it.
             TProgramSettings program;
             program.Paths = TSettingsPaths::InConfigFolder(QFileInfo(f).absolutePath().toStdString());
             program.Paths.SettingsFileName = f.toStdString();
             StartSettings(program, TSettingsContext::ForCurrentUser(program.Paths));
             TStrings cloud;
             // Settings have no list window here, so the entries read back from the list stand in
             // for the rows.
             program.SettingsIni().ReadNumberedList("GlobalTagCloud", cloud);
             return static_cast<int>(cloud.size());
         },
         ".cfg"},
    };

    std::printf("%-16s %-22s %8s %10s %8s\n", "document", "damage", "records", "open (ms)", "rows");
    for (const TKind& kind : kinds)
        for (const Damage damage : {Damage::None, Damage::CountPast, Damage::Repeated, Damage::LongEntry, Damage::Utf16})
            for (const int scale : {1, 4}) {
                // At 4x a work has 2,000 chapters and the other kinds 8,000 records.
                const int records = kind.Records * scale;
                // Each combination has a folder of its own, "ideas-2-4" for a repeated section at
                // 4x, so files that opening one document leaves beside it do not meet the next.
                const QString folder = dir + "/" + kind.Name + "-" + QString::number(static_cast<int>(damage)) + "-" +
                                       QString::number(scale);
                QDir().mkpath(folder);
                const QString file = folder + "/Document" + kind.Suffix;
                // Built once, outside the timed call, and reused for all three runs.
                const QByteArray bytes = kind.Bytes(records, damage, scale);
                int rows = 0;
                // Each open finds the file as damaged as it was: an open may write it.
                const double ms = best(
                    [&] {
                        write(file, bytes);
                        return kind.Open(file);
                    },
                    rows);
                // The temporary string behind c_str() lives until the whole printf call has ended,
                // so the pointer stays valid while it is printed.
                std::printf("%-16s %-22s %8d %10.1f %8d\n", kind.Name,
                            damage == Damage::LongEntry ? (std::to_string(scale) + " MB entry").c_str() : name(damage),
                            records, ms, rows);
            }
    return 0;
}
