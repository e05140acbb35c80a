// A work open in two copies of the program: no write of one copy replaces what the other saved
// without the writer's word, and the day's record of an idle copy goes onto the file as it is.
#include "ProjectsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "reports/ReportsFront.h"
#include "window/uAsk.h"
#include "window/uNotify.h"

#include <QFile>
#include <QTreeWidget>

#include <functional>

namespace {

const std::string kTheirs = "{0THE1R5C-0000-4000-8000-00000000C0P1}";

void at(const QDate& day, const QTime& time) { testenv::clock().setNow(QDateTime(day, time)); }

QString message(Studio& s) { return s.w.mainStatus().panelText(TMainStatus::PanelMessage); }

// What the other copy's save leaves in the file: the work as it read it, with a chapter of its own,
// written whole as every save writes it.
QByteArray anotherCopySaves(const std::string& file)
{
    {
        TBigIniFile doc(file);
        TStrings order;
        doc.ReadNumberedList("ChapterList", order);
        order.push_back(kTheirs);
        doc.WriteNumberedList("ChapterList", order);
        doc.WriteString(kTheirs, "Title", "Their chapter");
        doc.WriteNumberedList(kTheirs + "_Content", {"Written in the other copy."});
        EXPECT_TRUE(doc.UpdateFile()) << doc.LastError();
    }
    return testenv::readFile(Q(file));
}

// A copy with a work saved at 10:30 whose chapter the writer then changed, unsaved.
struct CopyWithChanges : Studio {
    ScriptedAnswerer& answers;
    std::string file;
    std::string chapter;
    explicit CopyWithChanges(ScriptedAnswerer& a) : answers(a)
    {
        at(QDate(2025, 3, 10), QTime(10, 30));
        newWork(answers, QStringLiteral("Works/Novel.quil"));
        file = w.work().ProjectFileName;
        chapter = S(w.ui.lvProject->topLevelItem(0)->text(2));
        // The counts have begun the writing day.
        w.reports().tmrUpdateCountsTimer();
        type("Morning words.");
        trigger("actFileSave");
    }
    void type(const char* text)
    {
        w.ui.rtfEditor->SetText(text);
        w.work().SetModified(true);
    }
    std::string chapterText() const { return TBigIniFile(file).ReadString(chapter + "_Content", "1", ""); }
};

bool askedOverwrite(const ScriptedAnswerer::Asked& a, const std::string& file)
{
    return a.text.contains(QStringLiteral("changed on disk")) && a.text.contains(Q(file));
}

} // namespace

// Each path that writes the work asks before it writes over the file the other copy saved: No keeps
// that file byte for byte and the work unsaved here, Yes writes this copy's work. The answer holds
// for the file as it stood: the timed saves after it ask nothing more, the writer's Save asks again.
TEST(WorkChangedOnDisk, EveryWriteOfTheWorkAsksBeforeItReplacesTheOtherCopysSave)
{
    const struct {
        const char* what;
        std::function<void(CopyWithChanges&)> write;
    } paths[] = {
        {"save", [](CopyWithChanges& c) { c.trigger("actFileSave"); }},
        {"timed backup",
         [](CopyWithChanges& c) {
             c.w.prefs().Settings.EnabledTimedBU = true;
             c.projects().tmrTimedBUTimer();
         }},
        {"hourly save",
         [](CopyWithChanges& c) {
             c.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
             at(QDate(2025, 3, 10), QTime(11, 0));
             c.projects().tmrHourlyTimer();
         }},
        {"auto save",
         [](CopyWithChanges& c) {
             c.w.action(QStringLiteral("actSettingsAutoSave"))->setChecked(true);
             c.projects().tmrAutoSaveTimer();
         }},
    };
    for (const auto& path : paths) {
        for (const bool overwrite : {false, true}) {
            SCOPED_TRACE(std::string(path.what) + (overwrite ? ", Yes" : ", No"));
            ScriptedAnswerer answers;
            CopyWithChanges c(answers);
            ASSERT_EQ(c.chapterText(), "Morning words.");
            const QByteArray theirs = anotherCopySaves(c.file);
            c.type("Afternoon words.");
            const std::size_t before = answers.asked().size();

            answers.then(overwrite ? TfrmAsk::ResultYes : TfrmAsk::ResultNo);
            path.write(c);
            ASSERT_EQ(answers.asked().size(), before + 1) << "one question, and no failure shown after it";
            EXPECT_TRUE(askedOverwrite(answers.asked().back(), c.file)) << S(answers.asked().back().text);
            if (overwrite) {
                EXPECT_EQ(c.chapterText(), "Afternoon words.");
                EXPECT_FALSE(c.reread().HasSection(kTheirs)) << "replaced on the writer's word";
                EXPECT_FALSE(c.w.work().IsModified());
                c.type("Evening words.");
                c.trigger("actFileSave");
                EXPECT_EQ(answers.asked().size(), before + 1) << "the file is this copy's again";
                EXPECT_EQ(c.chapterText(), "Evening words.");
                continue;
            }
            EXPECT_EQ(testenv::readFile(Q(c.file)), theirs);
            EXPECT_TRUE(c.w.work().IsModified()) << "this copy's changes stay, unsaved";
            EXPECT_FALSE(message(c).contains(QStringLiteral("Saved to File")) || message(c).contains(QStringLiteral("Auto Saved")))
                << S(message(c));

            // A timer asks nothing more of the file the writer kept; the writer's Save asks again.
            c.w.prefs().Settings.EnabledTimedBU = true;
            c.projects().tmrTimedBUTimer();
            EXPECT_EQ(answers.asked().size(), before + 1);
            EXPECT_EQ(testenv::readFile(Q(c.file)), theirs);
            answers.then(TfrmAsk::ResultYes);
            c.trigger("actFileSave");
            ASSERT_EQ(answers.asked().size(), before + 2);
            EXPECT_TRUE(askedOverwrite(answers.asked().back(), c.file));
            EXPECT_EQ(c.chapterText(), "Afternoon words.");
            EXPECT_TRUE(answers.allAnswered());
        }
    }
}

// The day's roll-over of a copy left idle since morning lays its own record onto the file the other
// copy saved, asking nothing, and the file stays the other copy's for the next save.
TEST(WorkChangedOnDisk, TheDaysRollOverOfAnIdleCopyKeepsTheOtherCopysSave)
{
    const struct {
        const char* what;
        std::function<void(CopyWithChanges&)> tick;
    } paths[] = {
        {"the hourly watcher at midnight",
         [](CopyWithChanges& c) {
             c.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
             c.projects().tmrHourlyTimer();
         }},
        {"the counts", [](CopyWithChanges& c) { c.w.reports().tmrUpdateCountsTimer(); }},
    };
    for (const auto& path : paths) {
        SCOPED_TRACE(path.what);
        ScriptedAnswerer answers;
        CopyWithChanges c(answers);
        ASSERT_FALSE(c.w.work().IsModified());
        at(QDate(2025, 3, 10), QTime(15, 0));
        anotherCopySaves(c.file);
        TStrings theirLog;
        c.reread().ReadNumberedList("AuditLog", theirLog);
        const std::size_t before = answers.asked().size();

        at(QDate(2025, 3, 11), QTime(0, 0));
        path.tick(c);
        EXPECT_EQ(answers.asked().size(), before) << "the roll-over asks nothing: " << S(answers.texts().join(QLatin1Char('|')));
        const TBigIniFile file = c.reread();
        EXPECT_EQ(file.ReadString(kTheirs, "Title", ""), "Their chapter");
        EXPECT_EQ(file.ReadInteger("Daily", "Day", -1), 11);
        EXPECT_EQ(file.ReadString("Daily", "StartDate", ""), platform::dateTimeText(testenv::clock().now()));
        TStrings log;
        file.ReadNumberedList("AuditLog", log);
        ASSERT_EQ(log.size(), theirLog.size() + 1);
        EXPECT_NE(log.front().find("|DAILYWORDCOUNT|"), std::string::npos) << log.front();
        EXPECT_TRUE(std::equal(theirLog.begin(), theirLog.end(), log.begin() + 1)) << "the other copy's lines stay";
        EXPECT_EQ(c.w.work().DailyStartCount, file.ReadInteger("Daily", "StartCount", -1));

        const QByteArray theirs = testenv::readFile(Q(c.file));
        c.type("Words of the new day.");
        answers.then(TfrmAsk::ResultNo);
        c.trigger("actFileSave");
        ASSERT_EQ(answers.asked().size(), before + 1);
        EXPECT_TRUE(askedOverwrite(answers.asked().back(), c.file)) << S(answers.asked().back().text);
        EXPECT_EQ(testenv::readFile(Q(c.file)), theirs);
        EXPECT_TRUE(answers.allAnswered());
    }
}
