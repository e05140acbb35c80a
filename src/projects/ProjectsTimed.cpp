// The timed jobs: auto-save, timed backup and the once-a-second hourly and daily archives.
#include "projects/ProjectsFront.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "chapters/ChapterEditor.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/Series.h"
#include "projects/TimedBackups.h"
#include "reports/DailyWordCount.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>

namespace {

void pump() { QCoreApplication::processEvents(); }

std::string nameOnly(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }

void warnNotWritten(const std::string& text) { NotifyWarning(text); }

QString statusStamp(TfrmMain& m)
{
    const QDateTime now = platform::clock().now();
    return now.toString(m.mainStatus().dateFormat()) + QLatin1Char(' ') + now.toString(m.mainStatus().timeFormat());
}

} // namespace

void ProjectsFront::tmrAutoSaveTimer()
{
    TfrmMain& m = main_;
    if (m.LoadSaveBusy || !m.work().ProjectIni || !autoSaveOn())
        return;
    QString text;
    if (m.work().Modified) {
        pump();
        SaveCurrentChapter();
        pump();
        actFileSaveExecute();
        if (!m.work().SeriesFileName.empty() && m.work().SeriesModified)
            series().SaveSeries(m.work().SeriesFileName);
        text = statusStamp(m) + QStringLiteral(" - Auto Saved (") + Q(nameOnly(m.work().ProjectFileName)) + QLatin1Char(')');
    } else {
        text = statusStamp(m) + QStringLiteral(" - Not Modified (") + Q(nameOnly(m.work().ProjectFileName)) +
               QLatin1Char(')');
    }
    m.mainStatus().setPanelText(TMainStatus::PanelMessage, text);
}

void ProjectsFront::tmrTimedBUTimer()
{
    TfrmMain& m = main_;
    if (m.LoadSaveBusy || !m.prefs().Settings.EnabledTimedBU || m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    if (m.CurrentChapterIndex != -1)
        SaveCurrentChapter();
    pump();
    // A work nobody changed since it was saved or opened is not written again, nor a save
    // announced: its file and its copies hold it already.
    if (!m.work().Modified && !m.ui.rtfEditor->Modified() && m.work().ProjectIni->Revision() == m.work().SavedRevision)
        return;
    // The save makes the running zip, and says so. A second zip of the same state would push the
    // previous generation out of the predecessor; an unchanged work gets no new one at all.
    announceRunningZip_ = true;
    actFileSaveExecute();
    announceRunningZip_ = false;
}

void ProjectsFront::backupSideDocuments(bool daily)
{
    ArchiveSideDocuments(main_.prefs().Settings, main_.prefs().Paths, main_.work().ProjectBackupDir, daily, pump, warnNotWritten);
}

void ProjectsFront::tmrHourlyTimer()
{
    TfrmMain& m = main_;
    if (m.LoadSaveBusy || !m.work().ProjectIni || m.work().ProjectFileName.empty())
        return;
    m.tmrHourly->stop();

    THourlyClock clock{m.work().LastBackupHour, m.work().LastBackupDay};
    const THourlyPlan plan = PlanHourlyJobs(platform::clock().now(), clock, autoBackupOn());
    m.work().LastBackupHour = clock.LastBackupHour;
    m.work().LastBackupDay = clock.LastBackupDay;

    if (plan.Hourly) {
        LogDailyWordCount(
            m.work().ProjectIni.get(), m.work().ProjectFileName, [&m] { return m.reports().RecountProjectWords(); },
            platform::clock().now(), m.prefs().Settings.Author, m.work().DailyStartCount,
            [](const TDailyAnnouncement& a) { Notify(a.NotifyText); });
        if (m.work().Modified)
            actFileSaveExecute();
        pump();
        const std::string archive = HourlyArchiveName(m.work().ProjectBackupDir, TBackupDocument::Project,
                                                      m.work().ProjectFileName, platform::clock().now().time());
        if (WriteTimedArchive(archive, m.work().ProjectBackupDir, m.work().ProjectFileName, warnNotWritten))
            Notify("Hourly Backed Up - (" + nameOnly(archive) + ")");
        backupSideDocuments(false);
    }
    if (plan.Daily) {
        pump();
        const std::string archive = DailyArchiveName(m.work().ProjectBackupDir, TBackupDocument::Project,
                                                     m.work().ProjectFileName, platform::clock().today());
        // A daily archive of this date that already exists is left as it is.
        if (!QFileInfo::exists(Q(archive)) && WriteTimedArchive(archive, m.work().ProjectBackupDir, m.work().ProjectFileName, warnNotWritten))
            Notify("Daily Backed Up - (" + nameOnly(archive) + ")");
        backupSideDocuments(true);
    }
    m.tmrHourly->start();
}
