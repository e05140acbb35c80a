// The planning sheets and the stage goals report: a dialog remembers its entries in the work,
// and the page is written to the file the author chose, which stays.
#include "reports/ReportsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/StageGoals.h"
#include "reports/GoalPlanSheets.h"
#include "reports/WorkReports.h"
#include "reports/uDLGReport.h"
#include "reports/uDLGReportPlanSheet.h"
#include "reports/uDLGReportWordsPerHour.h"
#include "reports/uDLGStageGoals.h"
#include "window/DateBox.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QSpinBox>
#include <QTimeEdit>

#include <vector>

namespace {

// The section of the work's document in which the dialogs on this page keep their entries.
constexpr char kDialogs[] = "Dialogs";

// Shows in `box` the date stored under `key`, `fallback` where there is none or the text is no
// date; a text that is no date, or a date no box shows, goes to `notShown`.
platform::TStoredDate showStoredDate(const TBigIniFile& doc, const char* key, const QDate& fallback, TDateBox& box,
                                     std::vector<std::string>& notShown)
{
    // A missing key reads as the fallback written in the short date form, so it takes the same
    // path as a stored date.
    const std::string text = doc.ReadString(kDialogs, key, platform::shortDateFormat().toText(fallback));
    const platform::TStoredDate stored(text, fallback);
    QDate read;
    // showDate comes first in the condition so that the box is set in every case. An empty text is
    // not reported, since there is nothing stored that the author could miss.
    if (!box.showDate(stored.date()) || (!text.empty() && !platform::shortDateFormat().fromStoredText(text, read)))
        notShown.push_back(text);
    // Handed back so that the caller can later ask it for the text to store, which depends on the
    // date the box then holds.
    return stored;
}

} // namespace

// Connects the three planning commands and leaves them enabled; each returns at once when there is
// no work with a file name.
void ReportsFront::initPlanning()
{
    const std::pair<const char*, void (ReportsFront::*)()> commands[] = {
        {"actReportHourlyGoal", &ReportsFront::actReportHourlyGoalExecute},
        {"actReportPlanSheet", &ReportsFront::actReportPlanSheetExecute},
        {"actReportStageGoals", &ReportsFront::actReportStageGoalsExecute},
    };
    for (const auto& [name, handler] : commands)
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, a, [this, h = handler] { (this->*h)(); });
            a->setEnabled(true);
        }
}

// Only the last extension is dropped: a work called "My.Novel.txt" proposes "My.Novel.html" in the
// export folder. All three dialogs start from this name until another has been stored.
std::string ReportsFront::defaultSheetFileName() const
{
    return AddBackslash(work().ProjectExportDir) + S(QFileInfo(Q(work().ProjectFileName)).completeBaseName()) + ".html";
}

// A work without properties gives an empty author and mail address instead of failing.
std::string ReportsFront::sheetAuthorLine() const
{
    const TProjectProperties* p = work().ProjectProperties.get();
    return SheetAuthorLine(platform::clock().now(), p ? p->Author : std::string(), p ? p->EMail : std::string());
}

// The last step of all three sheets: asks before replacing a file, writes it, then opens it. The
// lines are already built by then, so answering no to the replacement drops the finished sheet and
// leaves the old file as it was.
void ReportsFront::writeSheet(const std::string& FileName, const TStrings& Lines, const std::string& Question,
                              const std::string& Caption, const std::string& Failure)
{
    // The sheets propose one name for the work: another sheet, or any file, may stand there.
    if (QFileInfo::exists(Q(FileName)) &&
        AskDefaultNo("The file\n" + FileName + "\nexists already. Replace it?") != TfrmAsk::ResultYes)
        return;
    // Written whole or not at all: a failed write never leaves an older sheet to be shown as new.
    std::string why;
    const bool written = WriteReportFile(FileName, ReportText(Lines), &why);
    QCoreApplication::processEvents();
    // Looks for the file as well as at the result, so the viewer is not opened on a name with
    // nothing behind it. The warning adds whatever reason the write gave.
    if (!written || !QFileInfo::exists(Q(FileName))) {
        ShowWarning("Quillaro", Failure + "\n" + FileName + "\n" + why);
        return;
    }
    // Yes hands the file to OpenDocument, and any other answer shows it in the report window. The
    // file stays in both cases.
    if (Ask(Question) == TfrmAsk::ResultYes)
        OpenDocument(FileName);
    else
        ShowHTMLReport(window(), FileName, Caption);
}

// Fills the dialog from the work, stores the accepted entries and only then makes the sheet.
// Cancelling leaves the work's stored entries unchanged.
void ReportsFront::actReportHourlyGoalExecute()
{
    if (!work().ProjectIni || Q(work().ProjectFileName).trimmed().isEmpty())
        return;
    TBigIniFile& doc = *work().ProjectIni;
    const int words = projectCount();
    TfrmDLGWordsPerHour dlg(window());
    // The defaults, 5000 words at 250 an hour, come to 20 hours of writing.
    dlg.seChapterWC->setValue(doc.ReadInteger(kDialogs, "WordsPerHour_WordGoal", 5000));
    dlg.seWordsPerHour->setValue(doc.ReadInteger(kDialogs, "WordsPerHour_WPH", 250));
    // Read in whatever locale's form it was stored; kept as stored while the box keeps it.
    const std::string startText = doc.ReadString(kDialogs, "WordsPerHour_StartTime", platform::longTimeText(QTime(0, 0)));
    const platform::TStoredTime start(startText, QTime(0, 0));
    // Midnight stands in for a time that cannot be read. The warning appears before the dialog
    // opens, so the author knows why the box does not show the stored time.
    if (QTime read; !startText.empty() && !platform::timeFromText(startText, read))
        NotifyWarning("The start time stored for this sheet, \"" + startText +
                      "\", is no time any form reads: kept as stored until you set it.");
    dlg.teStart->setTime(start.time());
    // The key keeps its old spelling: existing works hold it so.
    dlg.feFilename->setText(Q(doc.ReadString(kDialogs, "WorsdPerHour_Filename", defaultSheetFileName())));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // The dialog's OK refuses figures that make too long a sheet; whatever closed it, none is made.
    if (const std::string refused = WordsPerHourRefusal(dlg.seChapterWC->value(), dlg.seWordsPerHour->value());
        !refused.empty()) {
        ShowWarning("Quillaro", refused);
        return;
    }

    // The entries are stored before the sheet is written, so they are remembered even if the
    // author then declines to replace an existing file or the write fails.
    const std::string file = S(dlg.feFilename->text().trimmed());
    doc.WriteInteger(kDialogs, "WordsPerHour_WordGoal", dlg.seChapterWC->value());
    doc.WriteInteger(kDialogs, "WordsPerHour_WPH", dlg.seWordsPerHour->value());
    doc.WriteString(kDialogs, "WordsPerHour_StartTime", start.textFor(dlg.teStart->time()));
    doc.WriteString(kDialogs, "WorsdPerHour_Filename", file);
    doc.UpdateFile();

    // Sets no Progress callback, unlike the daily plan, so this sheet does not move the progress
    // bar.
    TReportRun run;
    run.StartTick = platform::clock().tickCount();
    TWordsPerHourFacts facts;
    facts.Title = projectTitle();
    facts.AuthorLine = sheetAuthorLine();
    // The count taken before the dialog opened, not a fresh one.
    facts.ProjectCount = words;
    facts.Goal = dlg.seChapterWC->value();
    facts.Rate = dlg.seWordsPerHour->value();
    facts.Start = dlg.teStart->time();
    writeSheet(file, WordsPerHourSheet(facts, run), "View In External Viewer?", "Hourly Word Count Goal Report",
               "Failed to generate Hourly Word Count Goal Report!");
}

// Follows the same course as the hourly sheet: read the entries, show the dialog, refuse or store,
// then build and write.
void ReportsFront::actReportPlanSheetExecute()
{
    if (!work().ProjectIni || Q(work().ProjectFileName).trimmed().isEmpty())
        return;
    TBigIniFile& doc = *work().ProjectIni;
    const int words = projectCount();
    // The number of chapters the work has now. The number being planned is a separate figure from
    // the dialog, and the sheet gets both.
    const int chapters = static_cast<int>(chapterRows().size());
    const QDate today = platform::clock().today();
    // The dialog receives a function and not a fixed text, so it gets the export folder as it
    // stands when it asks.
    TfrmDLGReportPlanSheet dlg([this] { return Q(AddBackslash(work().ProjectExportDir)); }, window());
    // A date is written back as it was stored while its box keeps it.
    std::vector<std::string> notShown;
    // Both dates add to the same list, so the author gets one warning and not two.
    const platform::TStoredDate start = showStoredDate(doc, "PlanReport_StartDate", today, *dlg.deStartDate, notShown);
    // The end defaults to one month from today. Qt shortens the day where the month is too short,
    // so 31 January leads to the last day of February.
    const platform::TStoredDate end =
        showStoredDate(doc, "PlanReport_EndDate", today.addMonths(1), *dlg.deEndDate, notShown);
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The dates of the plan sheet", notShown));
    dlg.seChapterCount->setValue(doc.ReadInteger(kDialogs, "PlanReport_ChapterCount", 10));
    dlg.seChapterWC->setValue(doc.ReadInteger(kDialogs, "PlanReport_WCount", 5000));
    dlg.feFilename->setText(Q(doc.ReadString(kDialogs, "PlanReport_Filename", defaultSheetFileName())));
    // Run once by hand, after the boxes are filled, so that it works with the loaded values before
    // the dialog appears.
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    // Checked before anything is stored, so a refused range of dates does not replace the earlier
    // entries.
    if (const std::string refused = DailyPlanRefusal(dlg.deStartDate->value(), dlg.deEndDate->value()); !refused.empty()) {
        ShowWarning("Quillaro", refused);
        return;
    }

    const std::string file = S(dlg.feFilename->text().trimmed());
    // Each box is paired with the TStoredDate it was filled from; mixing up start and end would
    // write back the wrong stored text.
    doc.WriteString(kDialogs, "PlanReport_StartDate", start.textFor(dlg.deStartDate->value()));
    doc.WriteString(kDialogs, "PlanReport_EndDate", end.textFor(dlg.deEndDate->value()));
    doc.WriteInteger(kDialogs, "PlanReport_ChapterCount", dlg.seChapterCount->value());
    doc.WriteInteger(kDialogs, "PlanReport_WCount", dlg.seChapterWC->value());
    doc.WriteString(kDialogs, "PlanReport_Filename", file);
    doc.UpdateFile();

    TReportRun run;
    run.StartTick = platform::clock().tickCount();
    QProgressBar* bar = progressBar();
    run.Progress = [bar](int index, int count) {
        if (bar) {
            // Held at 0 or above: a count of 31 gives a maximum of 30, and a count of 0 gives 0
            // and not -1.
            bar->setMaximum(std::max(0, count - 1));
            bar->setValue(index);
        }
        QCoreApplication::processEvents();
    };
    TDailyPlanFacts facts;
    facts.Title = projectTitle();
    facts.AuthorLine = sheetAuthorLine();
    facts.ProjectCount = words;
    // ChapterRows is what the work already holds, while Chapters below is the number entered in
    // the dialog.
    facts.ChapterRows = chapters;
    facts.Start = dlg.deStartDate->value();
    facts.End = dlg.deEndDate->value();
    facts.Chapters = dlg.seChapterCount->value();
    facts.WordsPerChapter = dlg.seChapterWC->value();
    writeSheet(file, DailyPlanSheet(facts, run), "Plan Generated!\nLoad in External Viewer for Printing?",
               "Daily Goal Plan Report", "Failed to generate Daily Goal Plan Report!");
}

// Reads the stage dates, lets the author change them, stores them in the work and reports on the
// chapters against them.
void ReportsFront::actReportStageGoalsExecute()
{
    if (!work().ProjectIni || Q(work().ProjectFileName).trimmed().isEmpty())
        return;
    TBigIniFile& doc = *work().ProjectIni;
    TfrmDLGStageGoals dlg(window());
    const TStoredStageGoals stored = ReadStoredStageGoals(doc, platform::clock().today());
    std::vector<std::string> notShown;
    // Stored dates and dialog fields are matched by position, so both must list the stages in the
    // same order and there must be a field for every stored date.
    for (std::size_t i = 0; i < stored.size(); ++i)
        if (!dlg.StageFields()[i]->showDate(stored[i].date()))
            notShown.push_back(stored[i].text());
    // One warning lists all the dates that could not be shown, in the order of the stages.
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The stage goal dates of this work", notShown));
    dlg.feFilename->setText(Q(doc.ReadString(kDialogs, "StageGoals_Filename", defaultSheetFileName())));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;

    TReportRun run;
    run.StartTick = platform::clock().tickCount();
    TStageGoalDates dates;
    // Relies on the same pairing by position as the loop that filled the fields.
    for (std::size_t i = 0; i < dates.size(); ++i)
        dates[i] = dlg.StageFields()[i]->value();
    const std::string file = S(dlg.feFilename->text().trimmed());
    // Receives the dates as they were read as well as the new ones, so stored must stay unchanged
    // while the dialog is open.
    WriteStageGoals(doc, dates, stored);
    doc.WriteString(kDialogs, "StageGoals_Filename", file);
    doc.UpdateFile();

    // The chapters are gathered after the dialog has closed, so the report shows them as they
    // stand at that point.
    const std::vector<TStageChapter> chapters = StageChapters(work(), chapterRows());
    const TStrings lines = StageGoalsReport(projectTitle(), dates, chapters, platform::clock().now(), run);
    writeSheet(file, lines, "View In External Viewer?", "Porject - Stage Goal Report",
               "Failed to generate Stage Goals Report!");
}
