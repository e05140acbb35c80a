// Opening a work whose element list says it holds far more entries than it does (a damaged
// "Count"): the open must take about as long whatever the count says, and show the one real row.
#include "BenchWindowApp.h"
#include "core/Settings.h"
#include "window/uMain.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTreeWidget>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

void writeWork(const std::string& path, int count)
{
    std::ofstream out(path, std::ios::binary);
    out << "[Properties]\r\nGUID={5A1E0000-0000-0000-0000-00000000BE0C}\r\nTitle=Damaged\r\n\r\n"
        << "[Project]\r\nCurrentChapter=0\r\n\r\n"
        << "[ChapterList]\r\nCount=1\r\n1={C0000000-0000-0000-0000-000000000001}\r\n\r\n"
        << "[CharacterList]\r\nCount=" << count << "\r\n1={CA000000-0000-0000-0000-000000000001}\r\n\r\n"
        << "[{C0000000-0000-0000-0000-000000000001}]\r\nTitle=Opening\r\n\r\n"
        << "[{C0000000-0000-0000-0000-000000000001}_Content]\r\nCount=1\r\n1=Some words.\r\n\r\n"
        << "[{CA000000-0000-0000-0000-000000000001}]\r\nDisplayName=Ada\r\n\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindowApp app(argc, argv);
    const QDir dir(app.dir());

    TfrmMain w;
    w.prefs().Settings.BackupDir = dir.path().toStdString() + "/Backup/";
    w.prefs().Settings.EnableBlackBox = false;
    w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(false);

    std::printf("%-28s %10s %6s\n", "\"Count\" of CharacterList", "open (ms)", "rows");
    // An argument gives the largest count tried (at most 1,000,000, the reader's own ceiling).
    const int largest = argc > 1 ? std::atoi(argv[1]) : 1000000;
    for (const int count : {1, 2000, 10000, 100000, 1000000}) {
        if (count > largest)
            break;
        const std::string path = dir.path().toStdString() + "/damaged" + std::to_string(count) + ".quil";
        writeWork(path, count);
        const auto t0 = std::chrono::steady_clock::now();
        const bool loaded = w.projects().LoadProject(path);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-28d %10.1f %6d%s\n", count, ms, w.ui.lvCharacters->topLevelItemCount(),
                    loaded ? "" : "  (refused)");
    }
    return 0;
}
