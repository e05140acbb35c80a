// Comma-separated tables and the table viewer.
#include "markup/CsvTable.h"
#include "markup/uDLGCSVViewer.h"

#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QAction>
#include <QFile>
#include <QProgressBar>
#include <QTableWidget>
#include <QToolBar>
#include <gtest/gtest.h>

using Row = std::vector<std::string>;

TEST(CsvTable, LinesSplitIntoFields)
{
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
    const std::vector<Row> rows = {{"Name", "Words"},
                                   {"Smith, John", "1,200"},
                                   {"Say \"hi\"", ""},
                                   {"two\r\nlines", " lead", "\ttab"},
                                   {std::string(5000, 'w'), "end"},
                                   {}};
    const std::string text = FormatCSVText(rows);
    const std::string start = "Name,Words,\r\n\"Smith, John\",\"1,200\",\r\n\"Say \"\"hi\"\"\",,\r\n"
                              "\"two\r\nlines\",\" lead\",\"\ttab\",\r\n";
    EXPECT_EQ(text.substr(0, start.size()), start) << "quoted only where needed, each line still ending in a comma";
    EXPECT_EQ(ParseCSVText(text), rows);
    EXPECT_EQ(ParseCSVText("a\nb\rc\r\n").size(), 3u);
    EXPECT_EQ(ParseCSVText("\"open\nquote").size(), 1u) << "a quoted field runs on over the line break";
    EXPECT_EQ(FormatTSVText({{"a\tb", "c\nd"}}), "a b\tc d\r\n");
}

TEST(CsvViewer, LoadsSavesAndExportsTheGrid)
{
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
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("report.csv"))),
              "Title,Words,,\r\n\"Dawn, early\",\"1\"\"2\",extra,\r\nFinal,,,\r\n");

    answers.then(1, testenv::path(QStringLiteral("sheet")));
    dlg.action("actFileExport")->trigger();
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("sheet.tsv"))), "Title\tWords\t\r\nDawn, early\t1\"2\textra\r\nFinal\t\t\r\n");

    // New asks first; No keeps the table.
    answers.then(7);
    dlg.action("actFileNew")->trigger();
    EXPECT_EQ(dlg.wsSheet->rowCount(), 3);
    answers.then(6);
    dlg.action("actFileNew")->trigger();
    EXPECT_EQ(dlg.wsSheet->rowCount(), 0);
    EXPECT_TRUE(dlg.FileName.empty());

    // Without a file name Save asks for one and adds the extension.
    answers.then(1, testenv::path(QStringLiteral("fresh")));
    dlg.action("actFileSave")->trigger();
    EXPECT_TRUE(QFile::exists(testenv::path(QStringLiteral("fresh.csv"))));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(CsvViewer, MissingFileWarnsAndUnwritableSaveIsReported)
{
    ScriptedAnswerer answers;
    TfrmDLGCSVViewer dlg;
    answers.then(1);
    dlg.LoadCSVFile(S(testenv::path(QStringLiteral("nowhere.csv"))));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("That file cannot be loaded, it doesn't exist!"));
    EXPECT_TRUE(dlg.FileName.empty());

    testenv::writeFile(QStringLiteral("plain"), "a file, not a folder");
    answers.then(1);
    EXPECT_FALSE(dlg.SaveCSVFile(S(testenv::path(QStringLiteral("plain/table.csv")))));
    EXPECT_TRUE(answers.allAnswered()) << "the failed save is reported";

    // Shown through the caller's entry point with the caller's caption.
    const QString csv = testenv::writeFile(QStringLiteral("r.csv"), "a,b\r\n");
    answers.then([](platform::ModalRequest& req) {
        auto* shown = static_cast<TfrmDLGCSVViewer*>(req.dialog);
        EXPECT_EQ(req.caption, QStringLiteral("Chapter Report"));
        EXPECT_EQ(shown->wsSheet->item(0, 1)->text(), QStringLiteral("b"));
        return platform::ModalAnswer{0, {}};
    });
    ShowCSVFile("Chapter Report", S(csv));
    EXPECT_TRUE(answers.allAnswered());
}
