// The timed jobs: auto-save, timed backup and the once-a-second hourly and daily archives.
#include "projects/ProjectsFront.h"

#include "core/ArchiveRoutines.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "chapters/ChapterEditor.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/SafetyCopies.h"
#include "projects/Series.h"
#include "projects/TimedBackups.h"
#include "reports/DailyWordCount.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

namespace {

void pump() { QCoreApplication::processEvents(); }

std::string nameOnly(const std::string& fileName) { return S(QFileInfo(Q(fileName)).fileName()); }

// One archive holding the one file under its own name; a failure is said with the archive's path,
// since the author relies on these archives being there.
bool writeArchive(const std::string& archive, const std::string& backupDir, const std::string& file)
{
    QDir().mkpath(Q(backupDir));
    std::string why;
    const bool written = ZipFiles(archive, S(QFileInfo(Q(file)).absolutePath()), TStrings{file}, &why);
    if (!written)
        NotifyWarning(BackupNotWrittenText(archive, why));
    return written;
}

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
    TfrmMain& m = main_;
    const TSettings& s = m.prefs().Settings;
    const std::pair<TBackupDocument, std::string> docs[] = {
        {TBackupDocument::Ideas, s.IdeasFile.empty() ? m.prefs().Paths.IdeasFileName : s.IdeasFile},
        {TBackupDocument::Registry, s.RegistryFile.empty() ? m.prefs().Paths.RegistryFileName : s.RegistryFile},
        {TBackupDocument::Submissions, s.SubmissionFile.empty() ? m.prefs().Paths.SubmissionFileName : s.SubmissionFile},
    };
    for (const auto& [kind, file] : docs) {
        pump();
        if (file.empty() || !QFileInfo::exists(Q(file)))
            continue;
        const QDateTime now = platform::clock().now();
        const std::string archive = daily ? DailyArchiveName(m.work().ProjectBackupDir, kind, file, now.date())
                                          : HourlyArchiveName(m.work().ProjectBackupDir, kind, file, now.time());
        writeArchive(archive, m.work().ProjectBackupDir, file);
    }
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
        if (writeArchive(archive, m.work().ProjectBackupDir, m.work().ProjectFileName))
            Notify("Hourly Backed Up - (" + nameOnly(archive) + ")");
        backupSideDocuments(false);
    }
    if (plan.Daily) {
        pump();
        const std::string archive = DailyArchiveName(m.work().ProjectBackupDir, TBackupDocument::Project,
                                                     m.work().ProjectFileName, platform::clock().today());
        // A daily archive of this date that already exists is left as it is.
        if (!QFileInfo::exists(Q(archive)) && writeArchive(archive, m.work().ProjectBackupDir, m.work().ProjectFileName))
            Notify("Daily Backed Up - (" + nameOnly(archive) + ")");
        backupSideDocuments(true);
    }
    m.tmrHourly->start();
}
