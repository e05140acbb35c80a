// The act and chapter ratings report commands.
#include "reports/ReportsFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "work/ProjectProperties.h"
#include "reports/ActRatingsReports.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>

namespace {

std::vector<TChapterReportRow> listRows(const QTreeWidget& list)
{
    std::vector<TChapterReportRow> rows;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& r = *list.topLevelItem(i);
        rows.push_back({S(r.text(0)), S(r.text(1)), S(r.text(2)), S(r.text(3))});
    }
    return rows;
}

} // namespace

void ReportsFront::initActRatingsReports()
{
    if (QAction* a = main_.action(QStringLiteral("actReportProjectAct"))) {
        QObject::connect(a, &QAction::triggered, a, [this] { actReportProjectActExecute(); });
        a->setEnabled(true);
    }
    if (QAction* a = main_.action(QStringLiteral("actReportProjectRatings"))) {
        QObject::connect(a, &QAction::triggered, a, [this] { actReportProjectRatingsExecute(); });
        a->setEnabled(true);
    }
}

void ReportsFront::actReportProjectActExecute()
{
    if (!main_.work().ProjectIni || !main_.ui.lvProject)
        return;
    const QTreeWidget& list = *main_.ui.lvProject;
    std::vector<TChapterCountRow> counted;
    for (int i = 0; i < list.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& r = *list.topLevelItem(i);
        const int state = r.data(0, kStateIndexRole).toInt();
        counted.push_back({S(r.text(3)), state < 0 ? 0 : state,
                           main_.work().ProjectIni->ReadBool(S(r.text(2)), "DisIncluded", false)});
    }
    TActFacts facts;
    facts.Subject = main_.work().ProjectProperties ? main_.work().ProjectProperties->Title : std::string();
    facts.ProjectStatus = main_.work().ProjectIni->ReadInteger("Properties", "Status", 0);
    facts.ProjectGoal = main_.work().ProjectGoalValue;
    facts.ProjectWords = GetProjectWordCount(counted);
    // The viewer shares its caption with the progress report: the act report is the progress of the
    // work act by act.
    runHtmlReport("Act", "Project Progress Report for " + facts.Subject,
                  [&](const TReportRun& run) { return ActReport(facts, listRows(list), *main_.work().ProjectIni, run); });
}

void ReportsFront::actReportProjectRatingsExecute()
{
    if (!main_.work().ProjectIni || Q(main_.work().ProjectFileName).trimmed().isEmpty() || !main_.ui.lvProject)
        return;
    const std::string subject = main_.work().ProjectIni->ReadString(
        "Properties", "Title", S(QFileInfo(Q(main_.work().ProjectFileName)).completeBaseName()));
    runHtmlReport("Ratings", "Project Ratings Report for " + subject, [&](const TReportRun& run) {
        return RatingsReport(subject, listRows(*main_.ui.lvProject), *main_.work().ProjectIni, run);
    });
    if (main_.ui.pbar)
        main_.ui.pbar->setValue(0);
    QCoreApplication::processEvents();
}
