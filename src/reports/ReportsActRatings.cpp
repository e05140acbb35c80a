// The act and chapter ratings report commands.
#include "reports/ReportsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/uBigIni.h"
#include "platform/Str.h"
#include "reports/WorkReports.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QCoreApplication>
#include <QProgressBar>

void ReportsFront::initActRatingsReports()
{
    if (QAction* a = action("actReportProjectAct")) {
        // The action is also the connection's context, so the handler goes away with it. An action
        // that is not found is skipped.
        QObject::connect(a, &QAction::triggered, a, [this] { actReportProjectActExecute(); });
        a->setEnabled(true);
    }
    if (QAction* a = action("actReportProjectRatings")) {
        QObject::connect(a, &QAction::triggered, a, [this] { actReportProjectRatingsExecute(); });
        a->setEnabled(true);
    }
}

void ReportsFront::actReportProjectActExecute()
{
    if (!work().ProjectIni)
        return;
    // The rows are fetched once and used for both the facts and the table, so the heading and the
    // body describe the same chapters.
    const TChapterRows rows = chapterRows();
    const TActFacts facts = WorkActFacts(work(), rows);
    // The viewer shares its caption with the progress report: the act report is the progress of the
    // work act by act.
    runHtmlReport("Act", "Project Progress Report for " + facts.Subject, [&](const TReportRun& run) {
        // The lambda refers to this method's locals, so it must not be kept after the method
        // returns.
        return ActReport(facts, ChapterReportRows(rows), *work().ProjectIni, run);
    });
}

void ReportsFront::actReportProjectRatingsExecute()
{
    // Unlike the act report, this one also needs a project file name that is not blank.
    if (!work().ProjectIni || Q(work().ProjectFileName).trimmed().isEmpty())
        return;
    const std::string subject = WorkRatingsSubject(work());
    runHtmlReport("Ratings", "Project Ratings Report for " + subject, [&](const TReportRun& run) {
        return RatingsReport(subject, ChapterReportRows(chapterRows()), *work().ProjectIni, run);
    });
    if (progressBar())
        progressBar()->setValue(0);
    // Lets the window repaint the emptied bar at once.
    QCoreApplication::processEvents();
}
