// The timed jobs: auto-save, timed backup and the once-a-second hourly and daily archives.
#include "projects/ProjectsFront.h"

#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "chapters/ChapterEditor.h"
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

QString statusStamp(TMainStatus& status)
{
    const QDateTime now = platform::clock().now();
    return now.toString(status.dateFormat()) + QLatin1Char(' ') + now.toString(status.timeFormat());
}

} // namespace

void ProjectsFront::tmrAutoSaveTimer()
{
    // A work without a file is saved only when the writer names one: a timer asks nothing.
    if (loadSaveBusy() || !work().ProjectIni || work().ProjectFileName.empty() || !autoSaveOn())
        return;
    QString text;
    if (work().IsModified()) {
        pump();
        SaveCurrentChapter();
        pump();
        const bool saved = saveKeepingPlaces(TSaveQuestions::None);
        if (!work().SeriesFileName.empty() && work().SeriesModified)
            series().SaveSeries(work().SeriesFileName);
        // A save that was not made has said why; it is not called saved.
        if (!saved)
            return;
        text = statusStamp(status()) + QStringLiteral(" - Auto Saved (") + Q(nameOnly(work().ProjectFileName)) + QLatin1Char(')');
    } else {
        text = statusStamp(status()) + QStringLiteral(" - Not Modified (") + Q(nameOnly(work().ProjectFileName)) +
               QLatin1Char(')');
    }
    status().setPanelText(TMainStatus::PanelMessage, text);
}

void ProjectsFront::tmrTimedBUTimer()
{
    if (loadSaveBusy() || !prefs().Settings.EnabledTimedBU || work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    if (currentChapterIndex() != -1)
        SaveCurrentChapter();
    pump();
    // A work nobody changed since it was saved or opened is not written again, nor a save
    // announced: its file and its copies hold it already.
    if (!work().IsModified() && !editorModified() && work().ProjectIni->Revision() == work().SavedRevision)
        return;
    // The save makes the running zip, and says so. A second zip of the same state would push the
    // previous generation out of the predecessor; an unchanged work gets no new one at all.
    announceRunningZip_ = true;
    saveKeepingPlaces(TSaveQuestions::None);
    announceRunningZip_ = false;
}

void ProjectsFront::backupSideDocuments(bool daily)
{
    ArchiveSideDocuments(prefs().Settings, prefs().Paths, work().ProjectBackupDir, daily, pump, warnNotWritten);
}

void ProjectsFront::tmrHourlyTimer()
{
    if (loadSaveBusy() || !work().ProjectIni || work().ProjectFileName.empty())
        return;
    hourlyTimer()->stop();

    THourlyClock clock{work().LastBackupHour, work().LastBackupDay};
    const THourlyPlan plan = PlanHourlyJobs(platform::clock().now(), clock, autoBackupOn());
    work().LastBackupHour = clock.LastBackupHour;
    work().LastBackupDay = clock.LastBackupDay;

    if (plan.Hourly) {
        LogDailyWordCount(
            work().ProjectIni.get(), work().ProjectFileName, [this] { return reports().RecountProjectWords(); },
            platform::clock().now(), prefs().Settings.Author, work().DailyStartCount,
            [](const TDailyAnnouncement& a) { Notify(a.NotifyText); });
        if (work().IsModified())
            saveKeepingPlaces(TSaveQuestions::None);
        pump();
        const std::string archive = HourlyArchiveName(work().ProjectBackupDir, TBackupDocument::Project,
                                                      work().ProjectFileName, platform::clock().now().time());
        if (WriteTimedArchive(archive, work().ProjectBackupDir, work().ProjectFileName, warnNotWritten))
            Notify("Hourly Backed Up - (" + nameOnly(archive) + ")");
        backupSideDocuments(false);
    }
    if (plan.Daily) {
        pump();
        const std::string archive = DailyArchiveName(work().ProjectBackupDir, TBackupDocument::Project,
                                                     work().ProjectFileName, platform::clock().today());
        // A daily archive of this date that already exists is left as it is.
        if (!QFileInfo::exists(Q(archive)) && WriteTimedArchive(archive, work().ProjectBackupDir, work().ProjectFileName, warnNotWritten))
            Notify("Daily Backed Up - (" + nameOnly(archive) + ")");
        backupSideDocuments(true);
    }
    hourlyTimer()->start();
}
