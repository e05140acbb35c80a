// Comma-separated tables and the table viewer.
#include "markup/CsvTable.h"
#include "markup/SheetGrid.h"
#include "markup/uDLGCSVViewer.h"
#include "markup/XlsxWorkbook.h"

#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QToolBar>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <zip.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

using Row = std::vector<std::string>;

namespace {

// Returns the unpacked content of one archive entry, or an empty string when the archive does not
// open, the entry is missing or nothing can be read.
std::string zipEntry(const QString& zipName, const char* entry)
{
    int err = 0;
    zip_t* za = zip_open(QFile::encodeName(zipName).constData(), ZIP_RDONLY, &err);
    if (!za)
        return {};
    std::string out;
    zip_stat_t st;
    if (zip_stat(za, entry, 0, &st) == 0) {
        if (zip_file_t* f = zip_fopen(za, entry, 0)) {
            // Sized for the unpacked entry first, then cut to the bytes really read. zip_fread
            // returns -1 on failure, which the max turns into an empty result.
            out.resize(st.size);
            out.resize(static_cast<std::size_t>(std::max<zip_int64_t>(0, zip_fread(f, out.data(), st.size))));
            zip_fclose(f);
        }
    }
    zip_close(za);
    return out;
}

} // namespace

TEST(CsvTable, LinesSplitIntoFields)
{
    // Blanks before a field are dropped, and a doubled quote inside quotes stands for one. A comma
    // closes the field before it, so "a,b," has two fields while "a,,b" keeps its empty middle
    // one. An empty line has no fields at all.
    const struct {
        const char* line;
        Row fields;
    } cases[] = {
        {"one, two,  three", {"one", "two", "three"}},
        {"\"a, b\",\"say \"\"hi\"\"\",c", {"a, b", "say \"hi\"", "c"}},
        {"a,b,", {"a", "b"}},                        // the comma every saved line ends with
        {"a,,b", {"a", "", "b"}},
        {"\t \"q\" junk ,x", {"q", "x"}},           // nothing after the closing quote counts
        {"\"open quote, never closed", {"open quote, never closed"}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseCSVLine(c.line), c.fields) << c.line;

    // A long line is read whole.
    const Row longLine = ParseCSVLine(std::string(5000, 'x') + ",y");
    ASSERT_EQ(longLine.size(), 2u);
    EXPECT_EQ(longLine[0].size(), 5000u);
}

TEST(CsvTable, WrittenTablesReadBackCellForCell)
{
    // Each row tests one risk of the round trip: commas, quotes, an empty last field, a line break
    // inside a cell, leading blanks, a very long cell and a row without cells.
    const std::vector<Row> rows = {{"Name", "Words"},
                                   {"Smith, John", "1,200"},
                                   {"Say \"hi\"", ""},
                                   {"two\r\nlines", " lead", "\ttab"},
                                   {std::string(5000, 'w'), "end"},
                                   {}};
    const std::string text = FormatCSVText(rows);
    // A leading blank or tab needs quotes because the parser drops blanks before an unquoted
    // field. The empty cell after Say "hi" survives because its own comma closes it, giving two
    // commas at the end.
    const std::string start = "Name,Words,\r\n\"Smith, John\",\"1,200\",\r\n\"Say \"\"hi\"\"\",,\r\n"
                              "\"two\r\nlines\",\" lead\",\"\ttab\",\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start) << "quoted only where needed, each line still ending in a comma";
    EXPECT_EQ(ParseCSVText(text), rows);
    // A lone line feed, a lone carriage return and the pair each end a row, and the last break
    // does not open a fourth.
    EXPECT_EQ(ParseCSVText("a\nb\rc\r\n").size(), 3u);
    EXPECT_EQ(ParseCSVText("\"open\nquote").size(), 1u) << "a quoted field runs on over the line break";
}

TEST(CsvViewer, LoadsSavesAndExportsTheGrid)
{
    // Plays the user: each answer is queued before the action that opens its window, and they are
    // used in that order.
    ScriptedAnswerer answers;
    const QString csv = testenv::writeFile(QStringLiteral("report.csv"),
                                           "Title, Words\r\n\"Dawn, early\",\"1\"\"2\",extra\r\nLast\r\n");
    TfrmDLGCSVViewer dlg;
    dlg.LoadCSVFile(S(csv));
    ASSERT_EQ(dlg.wsSheet->rowCount(), 3);
    EXPECT_EQ(dlg.wsSheet->columnCount(), 3) << "as wide as the widest line";
    EXPECT_EQ(dlg.wsSheet->item(0, 1)->text(), QStringLiteral("Words"));
    EXPECT_EQ(dlg.wsSheet->item(1, 0)->text(), QStringLiteral("Dawn, early"));
    EXPECT_EQ(dlg.wsSheet->item(1, 1)->text(), QStringLiteral("1\"2"));
    EXPECT_TRUE(dlg.pbar->isHidden());
    EXPECT_TRUE(dlg.tbMain->isEnabled());
    EXPECT_EQ(dlg.FileName, S(csv));

    dlg.wsSheet->item(2, 0)->setText(QStringLiteral("Final"));
    dlg.action("actFileSave")->trigger();
    // Every row is written to the sheet's full width of three, each cell followed by a comma, so
    // Final becomes "Final,,,". The blank before Words was dropped on loading.
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("report.csv"))),
              "Title,Words,,\r\n\"Dawn, early\",\"1\"\"2\",extra,\r\nFinal,,,\r\n");

    // Export writes a workbook: plain numbers as numbers, everything else (a formula too) as text.
    dlg.wsSheet->setItem(1, 1, new QTableWidgetItem(QStringLiteral("6")));
    dlg.wsSheet->setItem(1, 2, new QTableWidgetItem(QStringLiteral("=SUM(B1:B2)")));
    dlg.wsSheet->setItem(2, 1, new QTableWidgetItem(QStringLiteral("007")));
    answers.then(1, testenv::path(QStringLiteral("sheet")));
    // The name chosen has no extension; the export adds .xlsx.
    dlg.action("actFileExport")->trigger();
    const QString xlsx = testenv::path(QStringLiteral("sheet.xlsx"));
    const std::string sheet = zipEntry(xlsx, "xl/worksheets/sheet1.xml");
    const std::string strings = zipEntry(xlsx, "xl/sharedStrings.xml");
    // Grid row 1, column 1 is B2 in the workbook. A cell marked t="s" holds an index into the
    // shared strings, not its text, so the words are looked up in the other entry.
    EXPECT_NE(sheet.find("<c r=\"B2\"><v>6</v></c>"), std::string::npos) << sheet;
    EXPECT_NE(sheet.find("<c r=\"C2\" t=\"s\">"), std::string::npos) << sheet;
    // As a number 007 would become 7, so it has to be stored as text.
    EXPECT_NE(sheet.find("<c r=\"B3\" t=\"s\">"), std::string::npos) << "leading zeros stay: " << sheet;
    EXPECT_EQ(sheet.find("<f>"), std::string::npos) << "no formula";
    for (const char* text : {"Title", "Dawn, early", "=SUM(B1:B2)", "007", "Final"})
        EXPECT_NE(strings.find(text), std::string::npos) << text;
    // No hidden .part file may be left beside the finished workbook.
    EXPECT_TRUE(QDir(testenv::path(QString())).entryList({QStringLiteral(".*.part")}, QDir::Hidden | QDir::Files).isEmpty());

    // New asks first; No keeps the table.
    answers.then(7);
    dlg.action("actFileNew")->trigger();
    EXPECT_EQ(dlg.wsSheet->rowCount(), 3);
    // 6 is Yes and 7 is No. Yes also clears the file name, which is why the Save below has to ask
    // for one.
    answers.then(6);
    dlg.action("actFileNew")->trigger();
    EXPECT_EQ(dlg.wsSheet->item(0, 0), nullptr) << "an empty sheet";
    EXPECT_TRUE(dlg.FileName.empty());
    EXPECT_TRUE(dlg.sbStatus->currentMessage().isEmpty()) << "no file named any more";

    // Without a file name Save asks for one and adds the extension; an empty sheet writes nothing.
    answers.then(1, testenv::path(QStringLiteral("fresh")));
    dlg.action("actFileSave")->trigger();
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("fresh.csv"))), QByteArray());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(CsvViewer, MissingFileWarnsAndUnwritableSaveIsReported)
{
    ScriptedAnswerer answers;
    TfrmDLGCSVViewer dlg;
    answers.then(1);
    dlg.LoadCSVFile(S(testenv::path(QStringLiteral("nowhere.csv"))));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("That file cannot be loaded, it doesn't exist!"));
    // A failed load must not leave a name behind that a later Save would write to.
    EXPECT_TRUE(dlg.FileName.empty());

    // A path below a plain file can never be created, whatever rights the test runs with.
    testenv::writeFile(QStringLiteral("plain"), "a file, not a folder");
    answers.then(1);
    EXPECT_FALSE(dlg.SaveCSVFile(S(testenv::path(QStringLiteral("plain/table.csv")))));
    EXPECT_TRUE(answers.allAnswered()) << "the failed save is reported";

    // An export that cannot be written shows the writer's own reason and the file.
    answers.then(1, testenv::path(QStringLiteral("plain/sheet")));
    // The export needs two answers: the file chooser takes the first, the error message this one.
    answers.then(1);
    dlg.action("actFileExport")->trigger();
    ASSERT_TRUE(answers.allAnswered());
    const QString told = answers.asked().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("Error creating output xlsx file"))) << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("plain/sheet.xlsx"))) << told.toStdString();

    // Shown through the caller's entry point with the caller's caption.
    const QString csv = testenv::writeFile(QStringLiteral("r.csv"), "a,b\r\n");
    // ShowCSVFile opens its own viewer, so the test looks at it through the request while it is
    // shown.
    answers.then([](platform::ModalRequest& req) {
        auto* shown = static_cast<TfrmDLGCSVViewer*>(req.dialog);
        EXPECT_EQ(req.caption, QStringLiteral("Chapter Report"));
        EXPECT_EQ(shown->wsSheet->item(0, 1)->text(), QStringLiteral("b"));
        return platform::ModalAnswer{0, {}};
    });
    ShowCSVFile("Chapter Report", S(csv));
    EXPECT_TRUE(answers.allAnswered());
}

namespace {

// Keys as the window system delivers them: to whatever has the focus, the cell editor included.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // The focus is looked up for each key, since an earlier key may have opened or closed a cell
    // editor.
    QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), modifiers);
}

// The first character opens the cell editor, which takes the focus, and the rest must go there;
// press and this function therefore never hold on to a widget. The text has to be Latin-1, as
// toLatin1 gives 0 for other characters.
void type(const QString& text)
{
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
}

QString shown(const TfrmDLGCSVViewer& dlg, int row, int column)
{
    // A cell that was never filled has no item and counts as empty text.
    const QTableWidgetItem* item = dlg.wsSheet->item(row, column);
    return item ? item->text() : QString();
}

} // namespace

TEST(CsvViewer, NewSheetTakesTypingEnterMovesDownAndFormulasShowTheirResults)
{
    ScriptedAnswerer answers;
    TfrmDLGCSVViewer dlg;
    dlg.show();
    // Without an active window there is no focus widget to send the keys to.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    answers.then(6);
    press(Qt::Key_N, Qt::ControlModifier);
    QTableWidget* grid = dlg.wsSheet;
    ASSERT_EQ(grid->columnCount(), 26);
    EXPECT_GT(grid->rowCount(), 0);
    EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), QStringLiteral("A"));
    EXPECT_EQ(grid->horizontalHeaderItem(25)->text(), QStringLiteral("Z"));
    // The keys below go to whatever has the focus, so the grid must have it before typing starts.
    grid->setFocus();

    type(QStringLiteral("2"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(dlg, 0, 0), QStringLiteral("2"));
    EXPECT_EQ(grid->currentRow(), 1) << "Enter moves down";
    // Enter left the cursor in A2, so Up and Right lead to B1. The same two keys after the next
    // entry lead from B2 to C1.
    press(Qt::Key_Up);
    press(Qt::Key_Right);
    type(QStringLiteral("3"));
    // The keypad's Enter has a key code of its own and must finish an entry just as Return does.
    press(Qt::Key_Enter, Qt::KeypadModifier);
    press(Qt::Key_Up);
    press(Qt::Key_Right);
    type(QStringLiteral("=A1+B1"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(dlg, 0, 2), QStringLiteral("5")) << "the cell shows the result";
    EXPECT_EQ(grid->currentRow(), 1);
    EXPECT_EQ(grid->currentColumn(), 2);

    // A changed cell changes the formulas that read it.
    grid->setCurrentCell(0, 0);
    // Typing on a selected cell replaces its content, and C1 follows without being touched: 10 + 3
    // = 13.
    type(QStringLiteral("10"));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(dlg, 0, 2), QStringLiteral("13"));

    // Editing a formula cell edits the formula.
    grid->setCurrentCell(0, 2);
    // F2 opens the cell with its present content, which must be the formula and not the 13 on
    // show.
    press(Qt::Key_F2);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), QStringLiteral("=A1+B1"));
    // With everything selected, the typed text replaces the old formula instead of being added to
    // it.
    editor->selectAll();
    type(QStringLiteral("=C1/0"));
    press(Qt::Key_Return);
    // The formula stands in C1 and reads C1, so the cycle is reported and not the division by
    // zero.
    EXPECT_EQ(shown(dlg, 0, 2), QStringLiteral("#CIRC!"));
    grid->setCurrentCell(0, 2);
    type(QStringLiteral("=A1/4"));
    press(Qt::Key_Return);
    // A1 still holds 10, and 10 / 4 = 2.5. The cell recovers from the cycle once its formula no
    // longer reads itself.
    EXPECT_EQ(shown(dlg, 0, 2), QStringLiteral("2.5"));
    grid->setCurrentCell(1, 1);
    type(QStringLiteral("== Part =="));
    press(Qt::Key_Return);
    EXPECT_EQ(shown(dlg, 1, 1), QStringLiteral("== Part ==")) << "text that is no formula stays as typed";

    // Moving past the last row adds a row, by arrow and by Enter.
    const int rows = grid->rowCount();
    grid->setCurrentCell(rows - 1, 0);
    press(Qt::Key_Down);
    EXPECT_EQ(grid->rowCount(), rows + 1);
    EXPECT_EQ(grid->currentRow(), rows);
    // Goes into the row that Down has just added, index rows, which makes it the last filled row.
    // Enter then adds one more, which stays empty.
    type(QStringLiteral("last"));
    press(Qt::Key_Return);
    EXPECT_EQ(grid->rowCount(), rows + 2);
    EXPECT_EQ(grid->currentRow(), rows + 1);

    // The file holds what the cells show, up to the last filled row and column.
    answers.then(1, testenv::path(QStringLiteral("typed")));
    press(Qt::Key_S, Qt::ControlModifier);
    // C1 is the last filled column, so each line has three cells. Rows 2 to rows - 1 are blank but
    // are written to keep the last entry in its place; the empty row after it is left out.
    std::string expected = "10,3,2.5,\r\n,== Part ==,,\r\n";
    for (int r = 2; r < rows; ++r)
        expected += ",,,\r\n";
    expected += "last,,,\r\n";
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("typed.csv"))).toStdString(), expected);
    EXPECT_TRUE(answers.allAnswered());
}

// A1 and A2 count B1:C9, which holds B3; B3 sums A1:B2: all three need each other's values. Typed
// in any order, the grid shows every one of them as a cycle, and the cell beside that only reads
// the cycle as having no value either.
TEST(CsvViewer, TypedCellsOfACycleShowItInEveryOrderOfEntry)
{
    // Row, column and text, counted from 0: the cells are A1, A2, B3 and A4. The range B1:C9
    // reaches below the five rows of the grid, which must not matter.
    const std::vector<std::tuple<int, int, QString>> entries = {
        {0, 0, QStringLiteral("=COUNT(B1:C9)")}, {1, 0, QStringLiteral("=COUNT(B1:C9)")},
        {2, 1, QStringLiteral("=SUM(A1:B2)/2")}, {3, 0, QStringLiteral("=A2+1")}};
    // next_permutation visits every order only when it starts from the sorted one, here all 24.
    std::vector<int> order = {0, 1, 2, 3};
    do {
        // A new grid for each order keeps results of the last one from hiding a mistake.
        TSheetGrid grid;
        grid.Reset(5, 3);
        QString sequence;
        for (int i : order) {
            const auto& [row, column, text] = entries[static_cast<std::size_t>(i)];
            grid.SetEntry(row, column, text);
            sequence += text + QLatin1Char(' ');
        }
        // Checked once all four are entered, since the cycle does not exist before its last cell
        // is there.
        for (const auto& [row, column, text] : entries)
            EXPECT_EQ(grid.item(row, column)->text(), QStringLiteral("#CIRC!")) << S(text) << " entered " << S(sequence);
    } while (std::next_permutation(order.begin(), order.end()));
}

TEST(CsvViewer, CellsOfAFileAreValuesEvenWhenTheyStartWithAnEqualsSign)
{
    ScriptedAnswerer answers;
    const QString csv = testenv::writeFile(QStringLiteral("titles.csv"), "=B1,2\r\n=== Part One ===,4\r\n");
    TfrmDLGCSVViewer dlg;
    dlg.LoadCSVFile(S(csv));
    // Read as a formula this cell would show 2, the value of B1.
    EXPECT_EQ(shown(dlg, 0, 0), QStringLiteral("=B1"));
    EXPECT_EQ(dlg.wsSheet->horizontalHeaderItem(1)->text(), QStringLiteral("B"));
    dlg.action("actFileSave")->trigger();
    EXPECT_EQ(testenv::readFile(csv), QByteArray("=B1,2,\r\n=== Part One ===,4,\r\n")) << "read back unchanged";
}

TEST(CsvViewer, ATableTooLargeForTheSheetShowsTheRowsThatFitAndSaysSo)
{
    // 75 KB: one line of 25,000 commas, then 25,000 short lines.
    QByteArray text = QByteArray(25000, ',') + "\r\n";
    // Each comma closes a field, so the first line has 25,000. With the short lines the full grid
    // would need 25,001 times 25,000 cells, over 600 million; at that width at most 40 rows stay
    // within a million.
    for (int i = 0; i < 25000; ++i)
        text += "x\r\n";
    const QString csv = testenv::writeFile(QStringLiteral("wide.csv"), text);
    ScriptedAnswerer answers;
    TfrmDLGCSVViewer dlg;
    answers.then(1);
    dlg.LoadCSVFile(S(csv));

    // Multiplied in 64 bits, so that a far too large sheet cannot overflow and pass the check.
    const std::int64_t cells = std::int64_t{dlg.wsSheet->rowCount()} * dlg.wsSheet->columnCount();
    EXPECT_GT(dlg.wsSheet->rowCount(), 0);
    EXPECT_LE(cells, 1'000'000);
    ASSERT_TRUE(answers.allAnswered()) << "what was not shown is said";
    const QString told = answers.asked().back().text;
    EXPECT_TRUE(told.contains(QStringLiteral("Only the first %1 of the 25,001 rows").arg(dlg.wsSheet->rowCount())))
        << told.toStdString();
    EXPECT_TRUE(told.contains(QStringLiteral("25,000 fields"))) << told.toStdString();

    // Save asks for a new name: the part shown never replaces the file.
    answers.then(0);
    dlg.action("actFileSave")->trigger();
    // The answer 0 cancels the chooser, so nothing is written and wide.csv keeps all its rows.
    EXPECT_EQ(answers.asked().back().kind, platform::ModalKind::SaveFile);
    EXPECT_EQ(testenv::readFile(csv), text);
}

TEST(CsvViewer, ALongTableFillsWithoutARoundOfMessagesPerRow)
{
    QByteArray text;
    for (int i = 0; i < 20000; ++i)
        text += "row " + QByteArray::number(i) + ",1\r\n";
    const QString csv = testenv::writeFile(QStringLiteral("long.csv"), text);
    TfrmDLGCSVViewer dlg;
    int steps = 0;
    // Connected before the load, so that every change of the bar during it is counted.
    QObject::connect(dlg.pbar, &QProgressBar::valueChanged, [&steps] { ++steps; });
    dlg.LoadCSVFile(S(csv));
    EXPECT_EQ(dlg.wsSheet->rowCount(), 20000);
    // The last row must be there even though the progress moves in large steps.
    EXPECT_EQ(dlg.wsSheet->item(19999, 0)->text(), QStringLiteral("row 19999"));
    // At most 40 changes for 20,000 rows means 500 rows or more to a step on average.
    EXPECT_LE(steps, 40) << "progress moves in steps of many rows";
}

// A wide table opened after a long one: the sheet never holds the long table's rows times the
// wide table's columns, not even for a moment, and the cell limit holds as if nothing was open.
TEST(CsvViewer, AWideTableAfterALongOneStaysWithinTheCellLimit)
{
    QByteArray longText;
    for (int i = 0; i < 400; ++i)
        longText += "row " + QByteArray::number(i) + ",a,b,c\r\n";
    const QString longCsv = testenv::writeFile(QStringLiteral("long4.csv"), longText);
    // 899 commas and the x after them make 900 fields, so two lines need 1,800 cells and fit
    // within 2,000. The wider file has 1,500 to a line; its two lines would need 3,000.
    const QByteArray wideLine = QByteArray(899, ',') + "x\r\n";
    const QString wideCsv = testenv::writeFile(QStringLiteral("wide2.csv"), wideLine + wideLine);
    const QString widerCsv = testenv::writeFile(QStringLiteral("wider2.csv"), QByteArray(1499, ',') + "x\r\n" +
                                                                                 QByteArray(1499, ',') + "y\r\n");

    ScriptedAnswerer answers;
    TfrmDLGCSVViewer dlg;
    // A low limit lets small files reach it.
    dlg.MaxCells = 2000;
    std::int64_t peak = 0;
    const auto measure = [&] {
        peak = std::max(peak, std::int64_t{dlg.wsSheet->rowCount()} * dlg.wsSheet->columnCount());
    };
    // Both signals come after the sheet has grown, so the peak also catches sizes that last only a
    // moment during a load. Shrinking needs no signal, as it cannot raise the peak.
    QObject::connect(dlg.wsSheet->model(), &QAbstractItemModel::rowsInserted, measure);
    QObject::connect(dlg.wsSheet->model(), &QAbstractItemModel::columnsInserted, measure);

    dlg.LoadCSVFile(S(longCsv));
    ASSERT_EQ(dlg.wsSheet->rowCount(), 400);
    ASSERT_EQ(dlg.wsSheet->columnCount(), 4);
    EXPECT_TRUE(answers.asked().empty()) << "1,600 cells fit whole";

    peak = 0;
    // The rows of the long table must go before the columns of the wide one arrive: 400 rows of
    // 900 columns would be 360,000 cells.
    dlg.LoadCSVFile(S(wideCsv));
    EXPECT_LE(peak, 2000) << "the sheet held more cells than the limit on the way";
    EXPECT_EQ(dlg.wsSheet->rowCount(), 2);
    EXPECT_EQ(dlg.wsSheet->columnCount(), 900);
    EXPECT_EQ(dlg.wsSheet->item(1, 899)->text(), QStringLiteral("x"));
    EXPECT_EQ(shown(dlg, 0, 0), QString()) << "nothing of the long table is left";
    EXPECT_TRUE(answers.asked().empty()) << "the wide table fits whole, whatever was open before";

    // Too wide for two rows: the first row is shown, and the limit still holds on the way.
    dlg.LoadCSVFile(S(longCsv));
    // Measured afresh, because the sheet again starts with 400 rows; at 1,500 columns they would
    // make 600,000 cells.
    peak = 0;
    answers.then(1);
    dlg.LoadCSVFile(S(widerCsv));
    EXPECT_LE(peak, 2000);
    EXPECT_EQ(dlg.wsSheet->rowCount(), 1);
    EXPECT_EQ(dlg.wsSheet->columnCount(), 1500);
    EXPECT_TRUE(answers.allAnswered()) << "what is not shown is said";
}

TEST(CsvViewer, OpenAsksBeforeItReplacesTypedCells)
{
    const QString first = testenv::writeFile(QStringLiteral("first.csv"), "a,b\r\n");
    const QString second = testenv::writeFile(QStringLiteral("second.csv"), "c,d\r\n");
    ScriptedAnswerer answers;
    TfrmDLGCSVViewer dlg;
    // Loading fills cells too, but does not count as typing.
    dlg.LoadCSVFile(S(first));

    // Nothing typed: Open goes straight to the file chooser.
    answers.then(1, second);
    dlg.action("actFileOpen")->trigger();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked().back().kind, platform::ModalKind::OpenFile);
    EXPECT_EQ(shown(dlg, 0, 0), QStringLiteral("c"));

    // A typed cell: No and closing the question keep it; Yes opens the file.
    static_cast<TSheetGrid*>(dlg.wsSheet)->SetEntry(0, 1, QStringLiteral("typed"));
    // 7 is No and 2 is closing the question. One answer is queued for each pass, and the question
    // being the last thing asked shows that no file chooser followed.
    for (const int answer : {7, 2}) {
        answers.then(answer);
        dlg.action("actFileOpen")->trigger();
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_EQ(answers.asked().back().text, QStringLiteral("Are you sure?"));
        EXPECT_EQ(shown(dlg, 0, 1), QStringLiteral("typed")) << answer;
    }
    // Yes answers the question, and the second answer is for the file chooser that comes after it.
    answers.then(6).then(1, first);
    dlg.action("actFileOpen")->trigger();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(shown(dlg, 0, 1), QStringLiteral("b"));

    // A saved table has nothing to lose, nor has a new one.
    static_cast<TSheetGrid*>(dlg.wsSheet)->SetEntry(0, 0, QStringLiteral("saved"));
    // Once saved, the typed cell is no longer at risk, so the Open below needs a single answer,
    // the one for the chooser.
    ASSERT_TRUE(dlg.SaveCSVFile(S(first)));
    answers.then(1, second);
    dlg.action("actFileOpen")->trigger();
    EXPECT_EQ(answers.asked().back().kind, platform::ModalKind::OpenFile);
    // Typed and then given up through New: the Yes below covers the loss, so Open must not ask
    // about it again.
    static_cast<TSheetGrid*>(dlg.wsSheet)->SetEntry(0, 0, QStringLiteral("gone"));
    answers.then(6);
    dlg.action("actFileNew")->trigger();
    // 0 cancels the chooser; what matters is that the chooser, not the question, is what came up.
    answers.then(0);
    dlg.action("actFileOpen")->trigger();
    EXPECT_EQ(answers.asked().back().kind, platform::ModalKind::OpenFile);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(CsvViewer, AWorkbookThatCannotBeWrittenSaysTheSystemsReason)
{
    // The rows differ from each other, so that the packed workbook is still too large for the
    // 4,096 bytes of the first case.
    std::vector<std::vector<std::string>> rows;
    for (int r = 0; r < 2000; ++r)
        rows.push_back({"row " + std::to_string(r), std::to_string(r), "some words of text"});
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    // Stands at the first case's target, to show what a failed write does to a file already there.
    const QString older = testenv::writeFile(QStringLiteral("Out/sheet.xlsx"), "an older workbook");
    struct Case {
        const char* what;
        QString target;
        // Largest file size allowed during the write. RLIM_INFINITY sets no bound, so in the
        // second case the path alone makes it fail.
        rlim_t room;
        QString reason;
    } cases[] = {
        {"a full disk", older, 4096, FileSizeLimit::reason()},
        {"a folder that is a file", testenv::path(QStringLiteral("plainfile/sheet.xlsx")), RLIM_INFINITY,
         QString::fromLocal8Bit(std::strerror(ENOTDIR))},
    };
    for (const Case& c : cases) {
        std::string error;
        // Starts as true, so the check below passes just when the writer itself returned false.
        bool written = true;
        {
            // The limit lives in a block of its own, so it covers the write and not the checks
            // after it.
            const FileSizeLimit full(c.room);
            written = WriteXlsxWorkbook(S(c.target), rows, error);
        }
        EXPECT_FALSE(written) << c.what;
        EXPECT_NE(error.find(S(c.reason)), std::string::npos) << c.what << ": " << error;
        // The old workbook must survive a write that breaks off halfway, so the writer may not
        // empty the target before the new content is complete.
        EXPECT_EQ(testenv::readFile(older), QByteArray("an older workbook")) << c.what;
    }
}
