// Two copies of the program on one series: copy A shows the series while copy B, another process,
// adds a work to it and changes its properties, before A's save or between A's reading and its save.
// The series read from disk holds what each changed: B's work beside A's list as A left it, B's
// property beside A's.
#include "ProjectsTestSupport.h"

#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/SharedDocuments.h"
#include "projects/Series.h"
#include "projects/SeriesDocument.h"
#include "projects/uDLGSeriesProperties.h"
#include "work/OpenWork.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

namespace {

QString seriesWork(const QString& name, const QByteArray& title)
{
    return testenv::writeFile(QStringLiteral("Works/") + name,
                              "[Properties]\r\nTitle=" + title + "\r\n[Project]\r\nCurrentWC=10\r\n[ChapterList]\r\nCount=0\r\n");
}

// B's change, made in this (child) process as B's program makes it: its list saved with work C added,
// and the series' summary changed in its properties.
bool otherCopySaves(const std::string& series, const std::string& c, const std::function<void()>& between)
{
    TProgramSettings prefs;
    prefs.Settings.EnableBlackBox = false;
    prefs.Settings.BackupDir = p(QStringLiteral("Backups/"));
    TOpenWork work;
    work.SeriesFileName = series;
    std::vector<std::string> shown;
    TBigIniFile(series).ReadNumberedList("Content", shown);
    TSettingsEdit properties(prefs.SideDocuments.Of(series));
    properties.NoteSectionShown("Properties");
    between();
    std::vector<std::string> rows = shown;
    rows.push_back(c);
    properties.Edited().WriteString("Properties", "Summary", "B's summary");
    return SaveSeriesDocument(work, prefs, series, rows, shown) && properties.Write();
}

} // namespace

TEST(SeriesTwoCopies, EachCopysChangeOfTheSeriesIsInTheFile)
{
    for (const bool interleaved : {false, true}) {
        SCOPED_TRACE(interleaved ? "B writing after A's save" : "B first");
        ScriptedAnswerer answers;
        Studio s;
        const std::string a = S(seriesWork(QStringLiteral("A.quil"), "Book One"));
        const std::string b = S(seriesWork(QStringLiteral("B.quil"), "Book Two"));
        const std::string c = S(seriesWork(QStringLiteral("C.quil"), "Book Three"));
        const std::string series = S(testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"),
                                                        "[Properties]\r\nTitle=Saga\r\nSummary=first\r\n[Content]\r\nCount=2\r\n1=" +
                                                            QByteArray::fromStdString(a) + "\r\n2=" + QByteArray::fromStdString(b) + "\r\n"));
        answers.then(7); // "Load first in series?"
        TSeries& seriesOfA = s.w.projects().series();
        seriesOfA.LoadSeries(series);
        ASSERT_EQ(s.w.ui.lvSeries->topLevelItemCount(), 2);

        int ready[2], go[2];
        ASSERT_EQ(::pipe(ready), 0);
        ASSERT_EQ(::pipe(go), 0);
        const pid_t other = ::fork();
        if (other == 0) {
            const bool written = otherCopySaves(series, c, [&] {
                char x = 0;
                if (interleaved && (::write(ready[1], "r", 1) != 1 || ::read(go[0], &x, 1) != 1))
                    ::_exit(1);
            });
            ::_exit(written ? 0 : 1);
        }
        int status = 0;
        const auto aChanges = [&] {
            // A takes work B out of its list and changes the series' title in its properties.
            QTreeWidget& list = *s.w.ui.lvSeries;
            list.clearSelection();
            list.setCurrentItem(list.topLevelItem(1));
            list.topLevelItem(1)->setSelected(true);
            answers.then(6).then(7); // delete: sure, and not from the disk
            seriesOfA.actSeriesDeleteExecute();
            answers.then([](platform::ModalRequest& req) {
                auto* d = qobject_cast<TfrmDLGSeriesProperties*>(req.dialog);
                EXPECT_NE(d, nullptr) << req.text.toStdString();
                if (d)
                    d->txtSeries_Title->setText(QStringLiteral("Saga of A"));
                return platform::ModalAnswer{d ? 1 : 0, {}};
            });
            seriesOfA.actSeriesPropertiesExecute();
            ASSERT_TRUE(seriesOfA.SaveSeries(series));
        };
        if (interleaved) {
            char x = 0;
            ASSERT_EQ(::read(ready[0], &x, 1), 1);
            aChanges();
            ASSERT_EQ(::write(go[1], "g", 1), 1);
            ASSERT_EQ(::waitpid(other, &status, 0), other);
        } else {
            ASSERT_EQ(::waitpid(other, &status, 0), other);
            aChanges();
        }
        for (const int fd : {ready[0], ready[1], go[0], go[1]})
            ::close(fd);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "B's write was made";
        // A saves again as it leaves: nothing of B's goes.
        ASSERT_TRUE(seriesOfA.SaveSeries(series));

        const TBigIniFile onDisk(series);
        TStrings works;
        onDisk.ReadNumberedList("Content", works);
        EXPECT_EQ(works, (TStrings{a, c}));
        EXPECT_EQ(onDisk.ReadString("Properties", "Title", ""), "Saga of A");
        EXPECT_EQ(onDisk.ReadString("Properties", "Summary", ""), "B's summary");
        EXPECT_TRUE(answers.allAnswered());
    }
}

// Copy A shows the series' properties while copy B, another process, takes "adn" out of the series'
// quick-correct list and changes "teh"; A then leaves the page alone, or changes both words. The
// list read from disk has one entry a word: a page left alone gives B's list as B wrote it (the line
// the page cannot show kept), a word both changed is A's, and the word B took out stays out, A told.
TEST(SeriesTwoCopies, TheSeriesQuickCorrectPageLaysOnlyTheWritersChangeAWordAtATime)
{
    const TStrings found{"adn|and|||", "odd line", "teh|the|||"};
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> aUpdates;
        TStrings onDisk;
        const char* aIsTold;
    } rows[] = {
        {"A leaves the page alone", {}, {"odd line", "teh|tea|||"}, nullptr},
        {"A changes both words", {{"teh", "thee"}, {"adn", "an"}}, {"odd line", "teh|thee|||"}, "adn|an|||"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        ScriptedAnswerer answers;
        Studio s;
        const std::string series = S(testenv::writeFile(
            QStringLiteral("Works/Saga.qlSeries"),
            "[Properties]\r\nTitle=Saga\r\n[AutoCorrect]\r\nCount=3\r\n1=adn|and|||\r\n2=odd line\r\n3=teh|the|||\r\n"));
        s.w.work().SeriesFileName = series;
        answers.then([&](platform::ModalRequest& req) {
            auto* d = qobject_cast<TfrmDLGSeriesProperties*>(req.dialog);
            EXPECT_NE(d, nullptr) << req.text.toStdString();
            if (!d)
                return platform::ModalAnswer{0, {}};
            const pid_t other = ::fork();
            if (other == 0) {
                TSharedDocuments session;
                TSettingsEdit edit(session.Of(series));
                edit.KeyList("AutoCorrect", QuickCorrectKey);
                edit.Shown().WriteNumberedList("AutoCorrect", found);
                edit.Edited().WriteNumberedList("AutoCorrect", {"odd line", "teh|tea|||"});
                ::_exit(edit.Write() ? 0 : 1);
            }
            int status = 0;
            EXPECT_EQ(::waitpid(other, &status, 0), other);
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "B's write was made";
            for (const auto& [wrong, right] : row.aUpdates) {
                const QList<QTreeWidgetItem*> rowsOf = d->lvAutoCorrect->findItems(QString::fromUtf8(wrong), Qt::MatchExactly, 0);
                EXPECT_EQ(rowsOf.size(), 1) << wrong;
                if (rowsOf.size() != 1)
                    continue;
                d->lvAutoCorrect->setCurrentItem(rowsOf.front());
                d->txtToCorrect->setText(QString::fromUtf8(wrong));
                d->txtCorrection->setText(QString::fromUtf8(right));
                d->findChild<QPushButton*>(QStringLiteral("btnAutoCorrect_Update"))->click();
            }
            return platform::ModalAnswer{QDialog::Accepted, {}};
        });
        if (row.aIsTold)
            answers.then(0);
        s.w.projects().series().actSeriesPropertiesExecute();
        const QString told = answers.texts().join(QLatin1Char('\n'));
        if (row.aIsTold)
            EXPECT_TRUE(told.contains(QLatin1String(row.aIsTold))) << told.toStdString();
        EXPECT_TRUE(answers.allAnswered()) << told.toStdString();

        TStrings list;
        TBigIniFile(series).ReadNumberedList("AutoCorrect", list);
        std::sort(list.begin(), list.end());
        EXPECT_EQ(list, row.onDisk);
    }
}
