// The window's report commands: each builds its page from the open work, writes it to a private
// temporary file, shows it and deletes it once the viewer has closed.
#include "reports/ReportsFront.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "work/ProjectProperties.h"
#include "reports/ReportListRows.h"
#include "reports/WorkReports.h"
#include "reports/uDLGReport.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>


// Connects the report commands to their actions and enables them. Each command checks for itself
// whether there is a work to report on, so the actions need no further enabling or disabling here.
void ReportsFront::initHtmlReports()
{
    // The action is its own context object, so the connection ends with it. A name that has no
    // action is passed over.
    const auto connectAction = [this](const char* name, std::function<void()> handler) {
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, a, std::move(handler));
            a->setEnabled(true);
        }
    };
    connectAction("actReportProjectChapterSizeWC", [this] { actReportProjectChapterSizeWCExecute(); });
    connectAction("actReportProjectSynopsisLong", [this] { actReportProjectSynopsisLongExecute(); });
    connectAction("actReportProjectSynopsisSummary", [this] { actReportProjectSynopsisSummaryExecute(); });
    connectAction("actReportProjectPrimaryVP", [this] { actReportProjectPrimaryVPExecute(); });
    connectAction("actReportCharacters", [this] { actReportCharactersExecute(); });
    connectAction("actReportCharacterUnsed", [this] { actReportCharacterUnsedExecute(); });
    connectAction("actReportProjectProgress", [this] { actReportProjectProgressExecute(); });
    // The four element reports share one handler. The number is both the TElementUsageKind value
    // and the index into the handler's table of lists, so the three must stay in step.
    for (int kind = 0; kind < 4; ++kind) {
        const TReportTexts texts = ElementUsageTexts(static_cast<TElementUsageKind>(kind));
        connectAction(texts.Command.c_str(), [this, kind] { actReportChapterUsedExecute(kind); });
    }
}

std::string ReportsFront::projectTitle() const
{
    return WorkReportTitle(work());
}

// Runs one report from building to clean-up. Build is called once, before the file is created, and
// is not kept, so the commands' lambdas may capture their locals by reference. The result is false
// only when the file could not be written.
bool ReportsFront::runHtmlReport(const std::string& Stem, const std::string& Caption,
                                 const std::function<TStrings(const TReportRun&)>& Build)
{
    TReportRun run;
    run.StartTick = platform::clock().tickCount();
    QProgressBar* bar = progressBar();
    run.Progress = [bar](int index, int count) {
        if (bar) {
            // The last index is count - 1: with 12 steps the maximum is 11, and index 11 fills the
            // bar.
            bar->setMaximum(count - 1);
            bar->setValue(index);
        }
        // Keeps the window painting during a long build. It also lets input and timers through, so
        // other handlers can run between two steps of a report.
        QCoreApplication::processEvents();
    };
    const std::string fileName = ReportTempFileName(Stem, platform::clock().tickCount());
    const QString file = Q(fileName);
    // A leftover under this name has to go first, because the write below creates the file new.
    if (!fileName.empty() && QFileInfo::exists(file))
        QFile::remove(file);
    // Created afresh and private: a file that appeared under the name meanwhile is not written
    // through.
    if (!WriteNewPrivateFile(fileName, ReportText(Build(run)))) {
        ShowWarning("Quillaro", "Unable to write the report to\n\r" + fileName);
        return false;
    }
    // The file is deleted as soon as this returns, so the viewer must have finished with it by
    // then.
    ShowHTMLReport(window(), fileName, Caption);
    QFile::remove(file);
    return true;
}


// Like the commands after it, returns without a message when no work is open.
void ReportsFront::actReportProjectChapterSizeWCExecute()
{
    if (!work().ProjectIni)
        return;
    const std::string subject = projectTitle();
    runHtmlReport("Progress", "Project Chapter Size's (Word Count) - Report for " + subject, [&](const TReportRun& run) {
        return ChapterSizeReport(subject, ChapterReportRows(chapterRows()), *work().ProjectIni, run);
    });
}

// Shares its builder with the short synopsis; the kind passed in makes the difference.
void ReportsFront::actReportProjectSynopsisLongExecute()
{
    if (!work().ProjectIni)
        return;
    const std::string subject = projectTitle();
    runHtmlReport("Progress", "Project Chapter Synopsis (Long) - Report for " + subject, [&](const TReportRun& run) {
        return SynopsisReport(TSynopsisKind::Long, subject, ChapterReportRows(chapterRows()), *work().ProjectIni, run);
    });
}

void ReportsFront::actReportProjectSynopsisSummaryExecute()
{
    if (!work().ProjectIni)
        return;
    const std::string subject = projectTitle();
    runHtmlReport("Progress", "Project Chapter Synposis (Short) - Report for " + subject, [&](const TReportRun& run) {
        return SynopsisReport(TSynopsisKind::Short, subject, ChapterReportRows(chapterRows()), *work().ProjectIni,
                              run);
    });
}

// Needs the character list as well as the chapters, and reads both as they stand when the report
// is built.
void ReportsFront::actReportProjectPrimaryVPExecute()
{
    if (!work().ProjectIni)
        return;
    const std::string subject = projectTitle();
    runHtmlReport("PrimaryVP", "Primary Viewpoint Report for " + subject, [&](const TReportRun& run) {
        return PrimaryViewpointReport(subject, ChapterReportRows(chapterRows()), CharacterReportRows(characterList()),
                                      *work().ProjectIni, run);
    });
}

void ReportsFront::actReportCharactersExecute()
{
    if (!work().ProjectIni)
        return;
    const std::string subject = projectTitle();
    runHtmlReport("Characters", "Character Report for " + subject, [&](const TReportRun& run) {
        // The mention columns as the chapters read now, not as the list was last refreshed.
        elements().actCharRefreshExecute();
        return CharacterReport(false, subject, CharacterReportRows(characterList()), run);
    });
}

// Uses the same builder as the full character report, with true to pick the unused ones. The
// refresh comes first here too, or a character could be judged by old mention columns.
void ReportsFront::actReportCharacterUnsedExecute()
{
    if (!work().ProjectIni)
        return;
    const std::string subject = projectTitle();
    runHtmlReport("Progress", "Unused Character Report for " + subject, [&](const TReportRun& run) {
        elements().actCharRefreshExecute();
        return CharacterReport(true, subject, CharacterReportRows(characterList()), run);
    });
}

// Kind must be 0 to 3, since it indexes the table below unchecked. With no chapter selected the
// index is negative and nothing happens.
void ReportsFront::actReportChapterUsedExecute(int Kind)
{
    if (!work().ProjectIni || chapters().selectedChapterIndex() < 0)
        return;
    const auto kind = static_cast<TElementUsageKind>(Kind);
    const TReportTexts texts = ElementUsageTexts(kind);
    const std::string subject = work().ChapterLine(chapters().selectedChapterGUID()).Title;
    // The lists of the elements in the chapter as the editor holds it now.
    ElementsFront& area = elements();
    // Has to come before the rows are read, because the report takes them from these lists and not
    // from the chapter text.
    area.btnRefreshInClick();
    // The order must match TElementUsageKind: Kind 0 reads the characters, 1 the items, 2 the
    // locations and 3 the organizations.
    const QTreeWidget* const lists[] = {area.lvCharIn, area.lvItemsIn, area.lvLocationsIn, area.lvOrganizationsIn};
    const QTreeWidget* source = lists[Kind];
    // Caption and title are joined as they are, so any space between them has to be part of
    // Caption.
    runHtmlReport(texts.Stem, texts.Caption + subject, [&](const TReportRun& run) {
        return ElementUsageReport(kind, subject, ElementUsageRows(source), run);
    });
}

// Also needs a file name that is not blank and the work's properties, whose title goes into the
// caption.
void ReportsFront::actReportProjectProgressExecute()
{
    if (!work().ProjectIni || Q(work().ProjectFileName).trimmed().isEmpty() || !work().ProjectProperties)
        return;
    const TChapterRows rows = chapterRows();
    setStatusText(TMainStatus::PanelFile, QStringLiteral("Collating Report..."));
    runHtmlReport("Progress", "Project Progress Report for [" + work().ProjectProperties->Title + "]",
                  [&](const TReportRun& run) {
                      TStrings lines = WorkProgressReport(work(), rows, run);
                      // Cleared inside the build and not after runHtmlReport, which returns only
                      // after the viewer call. Otherwise "Collating Report..." would stay in the
                      // status bar while the finished report is being read.
                      setStatusText(TMainStatus::PanelFile, QString());
                      QCoreApplication::processEvents();
                      return lines;
                  });
}
