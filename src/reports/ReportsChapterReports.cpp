// Reports over the chapter list and the characters: the chapter profile and timeline, Dramatis
// Personae, the viewpoint chart and the chapter CSV report.
#include "reports/ReportsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "elements/ElementsFront.h"
#include "markup/MarkupFront.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "reports/ChapterProfileReports.h"
#include "reports/DramatisPersonae.h"
#include "reports/ReportCsv.h"
#include "reports/ReportListRows.h"
#include "reports/WorkReports.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QClipboard>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProgressBar>
#include <QTreeWidget>

void ReportsFront::initChapterReports()
{
    // To add a report, add a line here with its action name and handler; the loop below connects
    // and enables it.
    const std::pair<const char*, void (ReportsFront::*)()> commands[] = {
        {"actReportChapterProfile", &ReportsFront::actReportChapterProfileExecute},
        {"actReportChapterTimeline", &ReportsFront::actReportChapterTimelineExecute},
        {"actReportCharacterVisualizations", &ReportsFront::actReportCharacterVisualizationsExecute},
        {"actReportCharacterVPChart", &ReportsFront::actReportCharacterVPChartExecute},
        {"actReportsProjectCSV", &ReportsFront::actReportsProjectCSVExecute},
    };
    // Each report refuses by itself without what it needs, so they are always offered.
    for (const auto& [name, handler] : commands)
        if (QAction* a = action(name)) {
            // The h = handler copy is needed because C++17 does not let a lambda capture a
            // structured binding by name.
            QObject::connect(a, &QAction::triggered, a, [this, h = handler] { (this->*h)(); });
            a->setEnabled(true);
        }
}

bool ReportsFront::chapterReportReady() const
{
    // Index 0 is a valid selection; a negative one means no chapter is selected. The selection is
    // only a condition here, since the reports below take all of chapterRows().
    return work().ProjectIni && chapters().selectedChapterIndex() >= 0 && !Q(work().ProjectFileName).trimmed().isEmpty();
}

void ReportsFront::actReportChapterProfileExecute()
{
    if (!chapterReportReady())
        return;
    const std::string subject = projectTitle();
    runHtmlReport("ChapterPlan", "Chapter Profile/Plan - Report for " + subject, [&](const TReportRun& run) {
        // Plan texts are stored with markup tags, so the report is handed a converter to turn each
        // one into HTML.
        return ChapterProfileReport(
            subject, ChapterReportRows(chapterRows()), *work().ProjectIni,
            [this](const std::string& plan) { return markup().TagsToHTML(plan); }, run);
    });
}

void ReportsFront::actReportChapterTimelineExecute()
{
    if (!chapterReportReady())
        return;
    const std::string subject = projectTitle();
    // The title and the word count are taken before the report runs, while the chapter rows and
    // the time are read inside the callback.
    const int words = projectCount();
    runHtmlReport("ChapterCreationUpdateTimeline", "Chapter - Creation/Update Timeline - Report for " + subject,
                  [&](const TReportRun& run) {
                      return ChapterTimelineReport(subject, ChapterReportRows(chapterRows()), *work().ProjectIni,
                                                   words, platform::clock().now(), run);
                  });
}

void ReportsFront::actReportCharacterVisualizationsExecute()
{
    // Without a work the character list is empty and the page has its header row alone.
    std::vector<TDramatisRow> rows;
    if (const QTreeWidget* list = characterList()) {
        // If the caption is missing this is -1, and ListCell then gives an empty name for each
        // row.
        const int full = ListColumn(*list, "Full Name");
        for (int i = 0; i < list->topLevelItemCount(); ++i) {
            const QTreeWidgetItem& r = *list->topLevelItem(i);
            // The first column holds the character's key, which is also the name of its section in
            // the project ini.
            const std::string guid = S(r.text(0));
            rows.push_back({ListCell(r, full),
                            work().ProjectIni ? work().ProjectIni->ReadString(guid, "Visualization", "") : std::string()});
        }
    }
    const std::string subject = projectTitle();
    runHtmlReport("", "Dramatis Personae",
                  [&](const TReportRun& run) { return DramatisPersonaeReport(subject, rows, run); });
}

void ReportsFront::actReportCharacterVPChartExecute()
{
    if (work().ProjectFileName.empty())
        return;
    // The refresh has to come before the rows are read, because the chart takes its viewpoint
    // figures from the list's cells and not from the project.
    elements().actCharRefreshExecute();
    std::vector<TViewpointRow> rows;
    if (const QTreeWidget* list = characterList()) {
        const int display = ListColumn(*list, "Display Name");
        const int viewpoint = ListColumn(*list, "VP Chap.");
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.push_back({ListCell(*list->topLevelItem(i), display), ListCell(*list->topLevelItem(i), viewpoint)});
    }
    // The number of chapters goes along with the rows. A report with nothing to show is dealt with
    // in showChart.
    showChart(ViewpointChart(rows, static_cast<int>(chapterRows().size()), RandomColourDraw()));
}

void ReportsFront::actReportsProjectCSVExecute()
{
    if (Q(work().ProjectFileName).trimmed().isEmpty() || !work().ProjectIni)
        return;
    // Only an explicit No stops the report here, whereas the save question further down goes on
    // only with an explicit Yes.
    if (Ask("Are you sure you want to run this report, it could take a moment?") == TfrmAsk::ResultNo)
        return;
    const TChapterRows chapters = chapterRows();
    QProgressBar* bar = progressBar();
    // Steps count from zero, so 5 chapters give a maximum of 4; with no chapters the limit stays
    // at 0 instead of -1.
    if (bar)
        bar->setMaximum(std::max(0, static_cast<int>(chapters.size()) - 1));
    const std::vector<TChapterCsvRow> rows = ChapterCsvRows(
        work(), chapters, [this](const std::string& text) { return CountWords(text); },
        [bar](int i) {
            if (bar)
                bar->setValue(i);
            // Counting words runs on the window's own thread, so events are handled between
            // chapters to keep the bar moving.
            QCoreApplication::processEvents();
        });
    if (bar) {
        // Qt draws a bar whose range is 0 to 0 as busy, which one chapter would leave behind. A
        // maximum of 1 with value 0 shows it empty.
        bar->setMaximum(1);
        bar->setValue(0);
    }
    const std::string text = ChapterCsvText(rows);
    // The clipboard is filled before the save question, so declining to save still leaves the
    // writer with the report.
    QGuiApplication::clipboard()->setText(Q(text));
    Notify("Project CSV Report - Copied to Clipboard!");

    if (Ask("Save to CSV File?") != TfrmAsk::ResultYes)
        return;
    QString file = platform::chooseSaveFile(window(), QStringLiteral("Export to CSV..."),
                                            Q(AddBackslash(work().ProjectExportDir) + LastCsvFileName),
                                            ToQtFileFilter("Comma Seperated Values|*.csv"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    // Only the name is remembered, not the folder: the next export offers it again in the
    // project's export folder.
    LastCsvFileName = S(QFileInfo(file).fileName());
    // An existing file is removed before the new one is written, so the delete call must stay
    // ahead of WriteReportFile.
    if (QFileInfo::exists(file))
        DeleteToRecycleBin(S(file), true, false);
    std::string bytes;
    // Each line gets a CR LF ending. As the text separates rows with LF CR, the split yields an
    // empty line between them, and the file has a blank line after each row but the last.
    for (const std::string& line : ChapterCsvFileLines(text))
        bytes += line + "\r\n";
    // Success needs both a good result from the write and a file that is really there. The reason
    // text is declared in the condition so that the failure branch can show it.
    if (std::string why; WriteReportFile(S(file), bytes, &why) && QFileInfo::exists(file))
        Notify("Exported to CSV File\n" + S(file));
    else
        ShowFailure("Failed to export to CSV\n" + S(file) + "\n" + why);
}
