// The table viewer filling its sheet: long tables of short rows, a small file whose one wide line
// would ask for gigabytes of cells if the whole sheet were made, a wide table opened after a long
// one, and a formula over a range that reaches to the sheet's last cell.
#include "BenchWindowApp.h"
#include "markup/SheetGrid.h"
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

    // 200,000 rows of 4 fields, then in the same viewer a 2-line table of 25,000 fields a line.
    {
        const std::string longPath = dir.path().toStdString() + "/long4.csv";
        {
            std::ofstream out(longPath, std::ios::binary);
            for (int i = 0; i < 200000; ++i)
                out << "row " << i << ",a,b,c\r\n";
        }
        const std::string widePath = dir.path().toStdString() + "/wide2.csv";
        {
            std::ofstream out(widePath, std::ios::binary);
            for (int line = 0; line < 2; ++line)
                out << std::string(24999, ',') << "x\r\n";
        }
        TfrmDLGCSVViewer viewer;
        viewer.LoadCSVFile(longPath);
        const auto t0 = std::chrono::steady_clock::now();
        viewer.LoadCSVFile(widePath);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        std::printf("%-34s %10.1f %10d %8d\n", "2 x 25,000 after 200,000 x 4", ms, viewer.wsSheet->rowCount(),
                    viewer.wsSheet->columnCount());

        // A formula over A2:XFD1048576 in the long table, typed into a cell.
        viewer.LoadCSVFile(longPath);
        auto* grid = static_cast<TSheetGrid*>(viewer.wsSheet);
        const auto t1 = std::chrono::steady_clock::now();
        grid->SetEntry(0, 3, QStringLiteral("=COUNT(A2:XFD1048576)"));
        const double formulaMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t1).count();
        std::printf("%-34s %10.1f %21s\n", "=COUNT(A2:XFD1048576), 200,000 rows", formulaMs,
                    grid->item(0, 3)->text().toStdString().c_str());
    }
    return 0;
}
