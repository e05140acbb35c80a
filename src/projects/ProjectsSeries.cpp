// The projects area's side of the open series: the series object and the save's and load's questions.
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "projects/Series.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTabWidget>

// Built on the first call and kept in series_, so the widgets, timers and pages below are the ones
// that exist at that moment. A widget replaced later would not reach the series object, so the
// first call must come after the window's parts are made.
TSeries& ProjectsFront::series()
{
    if (!series_) {
        TSeriesContext c;
        c.Work = &work();
        c.Prefs = &prefs();
        c.Elements = &elements();
        c.RecentFiles = &recentFiles();
        c.Status = &status();
        c.Window = window();
        c.List = seriesList();
        c.Totals = seriesHeader();
        c.Page = seriesPage();
        c.ProjectPages = projectPages();
        c.ProjectTabs = projectTabs();
        c.EditorPages = editorPages();
        c.Progress = progressBar();
        c.UpdateTimer = updateTimer();
        c.AutoSaveTimer = autoSaveTimer();
        c.HourlyTimer = hourlyTimer();
        c.SilentNew = &silentNew();
        // These three run when the series calls them, not now. They capture this, so the series
        // object must not use them after this ProjectsFront is gone.
        c.Action = [this](const char* name) { return action(name); };
        c.CountWords = [this](const std::string& text) { return reports().CountWords(text); };
        c.UpdateNow = [this] { updateNow(); };
        series_ = std::make_shared<TSeries>(std::move(c), *this);
    }
    return *series_;
}

void ProjectsFront::initSeries() { series().init(); }

int ProjectsFront::ProjectWordCount() const { return projectWords(); }

void ProjectsFront::SeriesAfterSave(const std::string& FileName, TSaveQuestions Questions)
{
    if (work().SeriesFileName.empty())
        return;
    // The order of the tests matters: the dialog comes last, so a save with other questions, or of
    // a work already listed, asks nothing.
    if (Questions == TSaveQuestions::SeriesMembership && !series().IsInSeries(FileName) &&
        Ask("Add " + S(QFileInfo(Q(FileName)).fileName()) + " to series?") == TfrmAsk::ResultYes)
        series().AddProjectToSeries(FileName);
    // Not tied to the answer above: changes the series already carried are written even when the
    // writer said no or was not asked.
    if (work().SeriesModified)
        series().SaveSeries(work().SeriesFileName);
}

void ProjectsFront::SeriesAfterLoad(const std::string& FileName)
{
    if (work().SeriesFileName.empty()) {
        const std::string associated = work().ProjectIni->ReadString("Project", "SeriesDoc", std::string());
        // A SeriesDoc that names no existing file is passed over without a word and the entry
        // stays in the work.
        if (associated.empty() || !QFileInfo(Q(associated)).isFile())
            return;
        if (Ask("There is a Series document associated, would you like to open it too?") == TfrmAsk::ResultYes) {
            series().LoadSeries(associated);
            projectPages()->setCurrentIndex(0);
            projectTabs()->setCurrentIndex(0);
            editorPages()->setCurrentIndex(0);
            QCoreApplication::processEvents();
        } else {
            // Declining the series ends the work's association with it.
            work().ProjectIni->WriteString("Project", "SeriesDoc", std::string());
        }
        // Every path with no series open at the start ends here, so a series just loaded is not
        // followed by the membership question.
        return;
    }
    if (!series().IsInSeries(FileName)) {
        OfferSeriesMembership(FileName, "Add " + S(QFileInfo(Q(FileName)).fileName()) + " to series?");
        return;
    }
    WriteSeriesCurrent(prefs().SideDocuments.Of(work().SeriesFileName), work().ProjectFileName);
}

void ProjectsFront::OfferSeriesMembership(const std::string& FileName, const std::string& Question)
{
    // Repeats the caller's check, so a direct call cannot add a work twice or ask with no series
    // open.
    if (work().SeriesFileName.empty() || series().IsInSeries(FileName))
        return;
    if (Ask(Question) != TfrmAsk::ResultYes)
        return;
    series().AddProjectToSeries(FileName);
    // The writer asked for the work in the series: the series file lists it from now on, not only
    // the list on screen.
    if (work().SeriesModified)
        series().SaveSeries(work().SeriesFileName);
}

// True lets the close go on; false stops it.
bool ProjectsFront::KeepSeriesBeforeClose()
{
    if (work().SeriesFileName.empty() || !work().SeriesModified)
        return true;
    switch (AskYesNoCancel("The series " + S(QFileInfo(Q(work().SeriesFileName)).fileName()) +
                           " has changes that are not saved.\nSave the series first?")) {
    case TfrmAsk::ResultYes:
        // A failed save returns false, which keeps the series open with its changes.
        return series().SaveSeries(work().SeriesFileName);
    case TfrmAsk::ResultNo:
        // SeriesModified stays set here; nothing is written or reset.
        return true;
    default:
        return false;
    }
}
