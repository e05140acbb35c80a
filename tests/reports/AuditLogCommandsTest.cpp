// The project audit log's commands as the main window runs them.
#include "../projects/ProjectsTestSupport.h"

#include "reports/AuditLog.h"
#include "reports/LogViewer.h"
#include "window/uNotify.h"

#include <QTreeWidget>

namespace {

// A main window with a new work open. The answers are declared before the window, so they exist
// when the constructor needs them and are destroyed after it.
struct LogStudio {
    ScriptedAnswerer answers;
    Studio s;
    LogStudio() { s.newWork(answers, QStringLiteral("Works/Novel.quil")); }
    void setLog(const TStrings& lines)
    {
        // The section is erased first so that no entry of an earlier, longer list stays behind the
        // new one.
        s.w.work().ProjectIni->EraseSection(kAuditLogSection);
        s.w.work().ProjectIni->WriteNumberedList(kAuditLogSection, lines);
        s.w.work().ProjectIni->UpdateFile();
    }
    TStrings log()
    {
        TStrings lines;
        // Reads through a reread of the work rather than the ini the window holds, so a command
        // that forgot to store its result would fail.
        s.reread().ReadNumberedList(kAuditLogSection, lines);
        return lines;
    }
    QString message() { return s.w.mainStatus().panelText(TMainStatus::PanelMessage); }
};

const std::string kDaily = "01/03/2025 09:00:00|DAILYWORDCOUNT|1200|Ann||||";
const std::string kSaved = "02/03/2025 10:00:00|Saved|Novel.quil|Ann||||";
const std::string kAdded = "02/03/2025 11:00:00|AddChapter|Chapter 02|Ann||||";

} // namespace

TEST(AuditLogCommands, ViewShowsTheLogInTheViewerAndWarnsWhenEmpty)
{
    LogStudio t;
    t.setLog({kAdded, kDaily});
    QStringList shown;
    t.answers.then([&shown](platform::ModalRequest& req) {
        EXPECT_EQ(req.name, QStringLiteral("TfrmDLGViewLog"));
        if (auto* lv = req.dialog->findChild<QTreeWidget*>(QStringLiteral("lvLog")))
            for (int i = 0; i < lv->topLevelItemCount(); ++i)
                shown << lv->topLevelItem(i)->text(1);
        return platform::ModalAnswer {0, {}};
    });
    t.s.trigger("actContentViewAuditLog");
    // The viewer keeps the stored order; column 1 holds the kind of entry.
    EXPECT_EQ(shown, (QStringList {QStringLiteral("AddChapter"), QStringLiteral("DAILYWORDCOUNT")}));

    t.setLog({});
    // No answer is queued for this run, because an empty log is reported in the status panel and
    // opens no viewer.
    t.s.trigger("actContentViewAuditLog");
    EXPECT_TRUE(t.message().contains(QStringLiteral("Project Audit Log Empty!")));
    EXPECT_TRUE(t.answers.allAnswered());
}

TEST(AuditLogCommands, ClearEmptiesTheLogUnlessTheAnswerIsNo)
{
    LogStudio t;
    t.setLog({kAdded, kSaved});
    // 7 is No and must leave both lines; the 6 given further down lets the clearing go ahead.
    t.answers.then(7);
    t.s.trigger("actContentClearAuditLog");
    EXPECT_EQ(t.log().size(), 2u);
    t.answers.then(6);
    t.s.trigger("actContentClearAuditLog");
    EXPECT_TRUE(t.log().empty());
    // An emptied log still has its Count entry, with the value 0.
    EXPECT_EQ(t.s.reread().ReadString(kAuditLogSection, "Count", ""), "0");
}

TEST(AuditLogCommands, ClearDailyCountsKeepsTheOtherLines)
{
    LogStudio t;
    t.setLog({kAdded, kDaily, kSaved, kDaily});
    t.answers.then(6);
    t.s.trigger("actToolsClearDailyWordCountLog");
    // Both daily lines go, wherever they stand, and the others keep their order.
    EXPECT_EQ(t.log(), (TStrings {kAdded, kSaved}));
    EXPECT_TRUE(t.message().contains(QStringLiteral("Daily Word Count Log - Cleared!")));
}

TEST(AuditLogCommands, TrimAndTidyDropsSavedLinesAfterTheQuestionAndTheOnceWarning)
{
    LogStudio t;
    t.setLog({kAdded, kSaved, kDaily});
    // Creating the work may already have asked something, so only the questions added from here on
    // are counted.
    const std::size_t before = t.answers.asked().size();
    // The 6 agrees to the trim and the 0 closes the explanation that follows it.
    t.answers.then(6).then(0);
    t.s.trigger("actToolsTrimAndTidyAuditLog");
    EXPECT_EQ(t.log(), (TStrings {kAdded, kDaily}));
    ASSERT_EQ(t.answers.asked().size(), before + 2);
    EXPECT_TRUE(t.answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Saved and Loaded Log Entries")));
    EXPECT_TRUE(t.message().contains(QStringLiteral("Audit Log, Trimmed and Tidied!")));

    // A No ends the command at the question, so one answer is enough and the Saved line stays.
    t.answers.then(7);
    t.setLog({kSaved});
    t.s.trigger("actToolsTrimAndTidyAuditLog");
    EXPECT_EQ(t.log(), (TStrings {kSaved}));
}
