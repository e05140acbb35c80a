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
#include <QTreeWidget>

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
