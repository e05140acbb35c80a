/*
 * Tests the audit log's functions directly on ini files, without the main window: adding entries,
 * showing them, trimming and clearing. The log is a numbered list in the AuditLog section, newest
 * line first, with fields parted by bars. Results are mostly checked through a newly opened ini,
 * so what counts is what reached the disk and not what the tested object holds. Questions and
 * messages go to a recorder whose answers each test sets before the call.
 */
#include "reports/AuditLog.h"

#include "ReportsTestSupport.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/LogViewer.h"

#include <QFile>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

class AuditLogTest : public FixedDateFormatTest {
protected:
    std::string projectFile = S(testenv::path("work.quil"));
    QDateTime morning{QDate(2025, 3, 10), QTime(9, 30, 0)};

    // Opens the file anew on each call, which is how the tests see that a function has saved its
    // change by itself.
    TStrings logOf(const std::string& file) const
    {
        TBigIniFile ini(file);
        TStrings lines;
        ini.ReadNumberedList("AuditLog", lines);
        return lines;
    }
    // A stored log, newest first.
    void storeLog(const TStrings& lines)
    {
        TBigIniFile ini(projectFile);
        ini.WriteNumberedList("AuditLog", lines);
        // A failed ASSERT leaves only this helper, not the test that called it, and it needs a
        // function returning void.
        ASSERT_TRUE(ini.UpdateFile());
    }
};

// Stands in for the user: gives the set answers and keeps every text it was sent. The callbacks
// hold a pointer to this object, so it must outlive the prompts made from it. The answers are read
// when a callback runs, so they can be changed between calls.
struct PromptLog {
    std::vector<std::string> asked, notified, warned;
    int answer = 6;
    // False means the user wants no further explanation; the trim then stores AuditTrimWarn and
    // stays quiet about it afterwards.
    bool leftUnticked = true;
    int warningsShown = 0;
    TLogPrompts prompts()
    {
        return {[this](const std::string& q) { asked.push_back(q); return answer; },
                [this](const std::string&, const std::string&) { ++warningsShown; return leftUnticked; },
                [this](const std::string& t) { notified.push_back(t); },
                [this](const std::string& t) { warned.push_back(t); }};
    }
};

TEST_F(AuditLogTest, LinesAreAddedNewestFirstInTheExactFieldFormAndWrittenAtOnce)
{
    TBigIniFile ini(projectFile);
    ASSERT_TRUE(AddAuditEntry(&ini, projectFile, "Loaded", "/books/work.quil", "Jo Writer", morning));
    ASSERT_TRUE(AddAuditEntry(&ini, projectFile, "AddChapter", "Chapter 2", "Jo Writer", morning.addSecs(65)));
    // At exactly midnight the stamp loses its time and reads "11/03/2025"; one second later it is
    // written in full again.
    ASSERT_TRUE(AddAuditEntry(&ini, projectFile, "Saved", "/books/work.quil", "Jo Writer",
                              QDateTime(QDate(2025, 3, 11), QTime(0, 0))));
    // The goal text brings a bar of its own, "Chapter 2|12,500", so this kind of line has one
    // field more than the others before the author.
    ASSERT_TRUE(AddAuditEntry(&ini, projectFile, "ChapterGoalComplete", ChapterGoalCompleteText("Chapter 2", 12500),
                              "Jo Writer", QDateTime(QDate(2025, 3, 11), QTime(0, 0, 1))));
    ASSERT_TRUE(AddAuditEntry(&ini, projectFile, "TimerCompleted", TimerCompletedText(1500), "Jo Writer",
                              QDateTime(QDate(2025, 3, 11), QTime(0, 0, 1))));
    // The test never calls UpdateFile, so these lines are in the file only because each call wrote
    // its own.
    EXPECT_EQ(logOf(projectFile),
              (TStrings{"11/03/2025 00:00:01|TimerCompleted|Words Written - 1,500|Jo Writer||||",
                        "11/03/2025 00:00:01|ChapterGoalComplete|Chapter 2|12,500|Jo Writer||||",
                        "11/03/2025|Saved|/books/work.quil|Jo Writer||||",
                        "10/03/2025 09:31:05|AddChapter|Chapter 2|Jo Writer||||",
                        "10/03/2025 09:30:00|Loaded|/books/work.quil|Jo Writer||||"}));
}

TEST_F(AuditLogTest, AnEntryAddedFromThePumpIsKept)
{
    TBigIniFile ini(projectFile);
    int pumps = 0;
    const std::function<void()> pump = [&] {
        // Adds a second entry while the first is still being added, as an event handled in between
        // could. The counter keeps it to one entry however often the pump runs.
        if (++pumps == 1) AddAuditEntry(&ini, projectFile, "TimerCompleted", "Words Written - 1,500", "Jo", morning);
    };
    ASSERT_TRUE(AddAuditEntry(&ini, projectFile, "Saved", "work.quil", "Jo", morning, pump));
    // The outer entry stands above the one added from the pump. Had the outer call put back a list
    // it read before pumping, the inner entry would be lost.
    EXPECT_EQ(logOf(projectFile), (TStrings{"10/03/2025 09:30:00|Saved|work.quil|Jo||||",
                                            "10/03/2025 09:30:00|TimerCompleted|Words Written - 1,500|Jo||||"}));
}

TEST_F(AuditLogTest, WritersDoNothingWithoutAProjectOrASeries)
{
    TBigIniFile ini(projectFile);
    // Three ways of having nothing to write to: an empty project name, no ini, and a series ini
    // without a file name. Each returns false, and no file may appear.
    EXPECT_FALSE(AddAuditEntry(&ini, "", "Saved", "x", "a", morning));
    EXPECT_FALSE(AddAuditEntry(nullptr, projectFile, "Saved", "x", "a", morning));
    TBigIniFile none{std::string()};
    EXPECT_FALSE(AddSeriesAuditEntry(none, "10/03/2025|SAVED|File"));
    EXPECT_FALSE(QFile::exists(Q(projectFile)));
}

TEST_F(AuditLogTest, AFailedWriteIsReportedAsSuch)
{
    // A plain file takes the place of the folder, so nothing can be created below it and the write
    // is bound to fail.
    testenv::writeFile("plain", "not a folder");
    const std::string blocked = S(testenv::path("plain/work.quil"));
    TBigIniFile ini(blocked);
    EXPECT_FALSE(AddAuditEntry(&ini, blocked, "Saved", "x", "a", morning));
}

TEST_F(AuditLogTest, SeriesLinesGetTheFourBarsAndKeepTheRestOfTheFile)
{
    const std::string series = S(testenv::writeFile("saga.qlsr", "[Series]\nTitle=Saga\n"));
    TBigIniFile doc(series);
    // Series entries are passed as finished lines without the closing bars, which are added on
    // storing.
    ASSERT_TRUE(AddSeriesAuditEntry(doc, "10/03/2025 09:30:00|OPENED|File"));
    ASSERT_TRUE(AddSeriesAuditEntry(doc, "10/03/2025 09:31:00|SAVED|File"));
    EXPECT_EQ(logOf(series), (TStrings{"10/03/2025 09:31:00|SAVED|File||||", "10/03/2025 09:30:00|OPENED|File||||"}));
    EXPECT_EQ(TBigIniFile(series).ReadString("Series", "Title", ""), "Saga");
}

TEST_F(AuditLogTest, ViewerRowsFollowTheFieldsOfEachLine)
{
    // Six lines give five rows. The goal line shows its count in the last column; the series line
    // has an empty fourth field and shows nothing there; a line of three fields falls back to the
    // login name. Two fields give an empty row, and a line without a bar gives none.
    const TStrings lines = {
        "10/03/2025 09:30:00|ChapterGoalComplete|Chapter 1|2,000|Jo||||",
        "10/03/2025 09:30:00|SAVED|File||||",
        "10/03/2025|Kind|Text",
        "just|two",
        "one field",
        "10/03/2025 09:30:00|Saved|work.quil|Jo||||",
    };
    EXPECT_EQ(LogViewerRows(lines, "login"),
              (std::vector<TLogViewerRow>{{"10/03/2025 09:30:00", "ChapterGoalComplete", "Chapter 1", "2,000"},
                                          {"10/03/2025 09:30:00", "SAVED", "File", ""},
                                          {"10/03/2025", "Kind", "Text", "login"},
                                          {},
                                          {"10/03/2025 09:30:00", "Saved", "work.quil", "Jo"}}));
}

TEST_F(AuditLogTest, ViewerWindowListsTheRowsAndCloses)
{
    // Set only inside the handler; without it the test would pass even if no dialog ever opened.
    bool shown = false;
    platform::setModalHandler([&](platform::ModalRequest& r) {
        auto* dlg = qobject_cast<TfrmDLGViewLog*>(r.dialog);
        EXPECT_NE(dlg, nullptr);
        // The handler returns a value, so a fatal ASSERT cannot be used in it; the check above
        // only records the failure and this one prevents the use of a null pointer.
        if (dlg) {
            shown = true;
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("View Log"));
            // Three lines go in, but "x" has no bar and gets no row.
            EXPECT_EQ(dlg->lvLog->topLevelItemCount(), 2);
            EXPECT_EQ(dlg->lvLog->headerItem()->text(2), QStringLiteral("Details"));
            EXPECT_EQ(dlg->lvLog->topLevelItem(0)->text(1), QStringLiteral("Saved"));
        }
        return platform::ModalAnswer{1, {}};
    });
    ShowLogViewer({"10/03/2025|Saved|a|Jo||||", "x", "10/03/2025|Loaded|a|Jo||||"});
    EXPECT_TRUE(shown);
}

TEST_F(AuditLogTest, ViewingWarnsWhenOnlyBlankLinesAreStored)
{
    // Lines of nothing but spaces count as an empty log, so the warning comes instead of the
    // viewer.
    storeLog({"", "  ", ""});
    TBigIniFile ini(projectFile);
    PromptLog p;
    bool viewerShown = false;
    ViewAuditLog(&ini, projectFile, p.prompts(), [&](const TStrings&) { viewerShown = true; });
    EXPECT_FALSE(viewerShown);
    EXPECT_EQ(p.warned, (std::vector<std::string>{"Project Audit Log Empty!"}));

    // The list is trimmed as one text: blank lines at both ends go and the first line loses its
    // leading space, but the blank line in the middle and the space after "c" stay.
    EXPECT_EQ(TrimLogText({"", " a|b|c ", "", "d|e|f", " "}), (TStrings{"a|b|c ", "", "d|e|f"}));
}

// A log of `total` lines: every `dailyEvery`-th line a daily line, of the others those whose index
// is a multiple of seven "Saved" lines, the rest chapter lines.
TStrings syntheticLog(int total, int dailyEvery, int& daily, int& saved)
{
    TStrings lines;
    daily = saved = 0;
    for (int i = 0; i < total; ++i) {
        const std::string n = std::to_string(i);
        // Daily lines are decided first, so an index that fits both rules, such as 28 with every
        // fourth line daily, is daily and not saved.
        if (i % dailyEvery == 0) {
            lines.push_back("01/01/2025|DAILYWORDCOUNT|" + n + "|Jo||||");
            ++daily;
        } else if (i % 7 == 0) {
            lines.push_back("01/01/2025|Saved|" + n + "|Jo||||");
            ++saved;
        } else {
            lines.push_back("01/01/2025|AddChapter|" + n + "|Jo||||");
        }
    }
    return lines;
}

TEST_F(AuditLogTest, TidyDropsSavesAndLoadsAndCutsOnlyPastAThousandLines)
{
    // The kind is matched without regard to case, as "saved" goes too, and so does the short line
    // "a|b".
    TStrings lines = {"01/01/2025|saved|x|Jo||||", "01/01/2025|Loaded|x|Jo||||", "a|b",
                      "01/01/2025|Created|x|Jo||||"};
    TidyAuditLines(lines);
    EXPECT_EQ(lines, (TStrings{"01/01/2025|Created|x|Jo||||"}));

    // 1200 lines, 300 of them daily: over a thousand stay after the tidy, so only the newest 250
    // and the older daily lines remain.
    int daily = 0, saved = 0;
    TStrings big = syntheticLog(1200, 4, daily, saved);
    ASSERT_EQ(daily, 300);
    // Of the 172 multiples of seven below 1200, 43 are also multiples of four and so daily. That
    // leaves 129 saved lines and 1071 after the tidy, enough to set off the cut.
    ASSERT_GT(1200 - saved, 1000);
    TidyAuditLines(big);
    // The same arguments give the same lines again, so the expected result can be worked out
    // separately from the list that was tidied.
    TStrings expected = syntheticLog(1200, 4, daily, saved);
    std::erase_if(expected, [](const std::string& l) { return l.find("|Saved|") != std::string::npos; });
    TStrings cut(expected.begin(), expected.begin() + 250);
    // Starts after the 250 kept lines, so that the daily lines among them are not added twice.
    for (std::size_t i = 250; i < expected.size(); ++i)
        if (expected[i].find("|DAILYWORDCOUNT|") != std::string::npos) cut.push_back(expected[i]);
    EXPECT_EQ(big, cut);
    EXPECT_EQ(std::count_if(big.begin(), big.end(),
                            [](const std::string& l) { return l.find("|DAILYWORDCOUNT|") != std::string::npos; }),
              300);
    EXPECT_EQ(big.front(), expected.front());

    TStrings exactly(1000, "01/01/2025|AddChapter|x|Jo||||");
    TidyAuditLines(exactly);
    EXPECT_EQ(exactly.size(), 1000u) << "a log of exactly 1000 lines after the tidy is not cut";
}

TEST_F(AuditLogTest, InteractiveTrimAsksWarnsOnceAndReports)
{
    storeLog({"01/01/2025|Saved|x|Jo||||", " ", "01/01/2025|AddChapter|One|Jo||||"});
    TBigIniFile ini(projectFile);
    PromptLog p;
    p.answer = 7;
    EXPECT_FALSE(TrimAndTidyAuditLog(&ini, projectFile, false, p.prompts()));
    EXPECT_EQ(logOf(projectFile).size(), 3u) << "No leaves the log alone";

    p.answer = 2; // closing the question counts as consent
    p.leftUnticked = false;
    EXPECT_TRUE(TrimAndTidyAuditLog(&ini, projectFile, false, p.prompts()));
    // The blank line is dropped together with the Saved one.
    EXPECT_EQ(logOf(projectFile), (TStrings{"01/01/2025|AddChapter|One|Jo||||"}));
    EXPECT_EQ(p.warningsShown, 1);
    EXPECT_TRUE(TBigIniFile(projectFile).ReadBool("Messages", "AuditTrimWarn", false));
    EXPECT_EQ(p.notified.back(), "Audit Log, Trimmed and Tidied!  If necessary down to circa 250 entries!");

    // The log now has nothing left to drop, yet the trim still counts as done and returns true.
    EXPECT_TRUE(TrimAndTidyAuditLog(&ini, projectFile, false, p.prompts()));
    EXPECT_EQ(p.warningsShown, 1) << "a dismissed explanation is not shown again";
}

TEST_F(AuditLogTest, TrimOfAnEmptyLogWarnsOnlyWhenInteractive)
{
    storeLog({"", "   "});
    TBigIniFile ini(projectFile);
    PromptLog p;
    // With true as the third argument the trim runs silently: it neither asks nor warns, and
    // returns false as there was nothing to trim.
    EXPECT_FALSE(TrimAndTidyAuditLog(&ini, projectFile, true, p.prompts()));
    EXPECT_TRUE(p.asked.empty());
    EXPECT_TRUE(p.warned.empty());
    // Reading 0 and not the default of -1 shows that the count is stored even for an emptied log.
    EXPECT_EQ(TBigIniFile(projectFile).ReadInteger("AuditLog", "Count", -1), 0);

    EXPECT_FALSE(TrimAndTidyAuditLog(&ini, projectFile, false, p.prompts()));
    EXPECT_EQ(p.warned, (std::vector<std::string>{"Audit Log Empty, Cannot Act On It!"}));
}

TEST_F(AuditLogTest, LoadTrimsSilentlyFrom251Lines)
{
    TBigIniFile ini(projectFile);
    // The limit lies between 250 and 251 lines: 250 are left alone and one more calls for a trim,
    // unless the second argument switches it off.
    ini.WriteNumberedList("AuditLog", TStrings(250, "01/01/2025|Saved|x|Jo||||"));
    EXPECT_FALSE(AuditLogNeedsAutoTrim(ini, true));
    ini.WriteNumberedList("AuditLog", TStrings(251, "01/01/2025|Saved|x|Jo||||"));
    EXPECT_TRUE(AuditLogNeedsAutoTrim(ini, true));
    EXPECT_FALSE(AuditLogNeedsAutoTrim(ini, false));
    EXPECT_EQ(AutoTidiedStatusText(morning), "File Loaded, Audit Log Auto Tidied! (10/03/2025 09:30:00)");
}

TEST_F(AuditLogTest, ClearingTheLogAndTheDailyLines)
{
    // One daily line is in mixed case and one in capitals; both must be recognised.
    storeLog({"02/01/2025|DailyWordCount|5|Jo||||", "01/01/2025|AddChapter|One|Jo||||",
              "01/01/2025|DAILYWORDCOUNT|7|Jo||||"});
    TBigIniFile ini(projectFile);
    PromptLog p;
    p.answer = 7;
    EXPECT_FALSE(ClearDailyWordCountLog(&ini, projectFile, p.prompts()));
    EXPECT_EQ(logOf(projectFile).size(), 3u);

    p.answer = 6;
    EXPECT_TRUE(ClearDailyWordCountLog(&ini, projectFile, p.prompts()));
    EXPECT_EQ(logOf(projectFile), (TStrings{"01/01/2025|AddChapter|One|Jo||||"}));
    EXPECT_EQ(p.notified.back(), "Daily Word Count Log - Cleared!");

    // The answer is still 6 from the step before, so this question is agreed to as well.
    EXPECT_TRUE(ClearAuditLog(&ini, projectFile, p.prompts()));
    EXPECT_EQ(p.asked.back(), "Are you sure you want to clear the audit log?");
    EXPECT_TRUE(logOf(projectFile).empty());
    EXPECT_EQ(TBigIniFile(projectFile).ReadString("AuditLog", "Count", ""), "0");
}

} // namespace
