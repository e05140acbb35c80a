// The table viewer filling its sheet: long tables of short rows, and a small file whose one wide
// line would ask for gigabytes of cells if the whole sheet were made.
#include "BenchWindowApp.h"
#include "markup/uDLGCSVViewer.h"

#include <QApplication>
#include <QDir>
#include <QTableWidget>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

void writeTable(const std::string& path, int rows, int wideLine)
{
    std::ofstream out(path, std::ios::binary);
    if (wideLine > 0)
        out << std::string(static_cast<std::size_t>(wideLine), ',') << "\r\n";
    for (int i = 0; i < rows; ++i)
        out << "row " << i << ",1\r\n";
}

} // namespace

int main(int argc, char** argv)
{
    TBenchWindowApp app(argc, argv);
    const QDir dir(app.dir());

    std::printf("%-34s %10s %10s %8s\n", "table", "load (ms)", "rows shown", "columns");
    const struct {
        const char* what;
        int rows;
        int wideLine;
    } tables[] = {{"20,000 rows", 20000, 0},
                  {"200,000 rows", 200000, 0},
                  {"25,000 commas, then 25,000 rows", 25000, 25000}};
    for (const auto& t : tables) {
        const std::string path = dir.path().toStdString() + "/table.csv";
        writeTable(path, t.rows, t.wideLine);
        TfrmDLGCSVViewer viewer;
        const auto t0 = std::chrono::steady_clock::now();
        viewer.LoadCSVFile(path);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-34s %10.1f %10d %8d\n", t.what, ms, viewer.wsSheet->rowCount(), viewer.wsSheet->columnCount());
    }
    return 0;
}
