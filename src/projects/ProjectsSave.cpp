// SaveProject: the window's part of the save. It gathers what only the window holds and hands it
// to the plain save (WorkFile.h), then asks the series questions and shows the outcome.
#include "projects/ProjectsFront.h"

#include "core/AppTitle.h"
#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "core/TextRoutines.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "window/RecentFiles.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "options/GlobalTagCloud.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectDocument.h"
#include "projects/ProjectNames.h"
#include "work/ProjectProperties.h"
#include "projects/SafetyCopies.h"
#include "projects/WorkFile.h"
#include "work/OpenWork.h"
#include "reports/WorkCounts.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"

#include <QAction>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProgressBar>
#include <QTabWidget>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

#include <tuple>

namespace {

// Timers the save stops and starts again; each restarts only when it ran before.
struct TPausedTimers {
    bool autoSave = false;
    bool hourly = false;
    bool undo = false;
};

} // namespace

int ProjectsFront::projectWords() const
{
    return WorkWordCount(work(), chapters().chapterRows());
}

TWorkShown ProjectsFront::shownState()
{
    TWorkShown shown;
    shown.Favourites = ColumnTexts(*favouritesList(), 1);
    layout_->CurrentChapter = chapters().selectedChapterIndex();

    // A widget not on screen (a window never shown, a page never opened) has no size of the
    // user's; the remembered size stays then.
    TProjectLayout& l = *layout_;
    std::tie(l.Column01, l.Column02) = chapters().chapterColumnWidths();
    auto shownOnScreen = [](QWidget* w) { return w && w->isVisible(); };
    if (shownOnScreen(chaptersPanel()))
        l.PanelWidth = chaptersPanel()->width();
    if (QWidget* plan = elements().listOf(TElementKind::Plan); shownOnScreen(plan))
        l.PlanHeight = plan->height();
    if (QWidget* notes = elements().listOf(TElementKind::Note); shownOnScreen(notes))
        l.NotesHeight = notes->height();
    if (QWidget* report = elements().pcChapterReport; shownOnScreen(report))
        l.ChapterReportHeight = report->height();
    shown.Layout = l;
    shown.ProjectWords = projectWords();

    QTreeWidget& lvToDo = *toDoList();
    shown.ToDo.emplace();
    for (int i = 0; i < lvToDo.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *lvToDo.topLevelItem(i);
        shown.ToDo->push_back({row.checkState(0) == Qt::Checked, S(row.text(0))});
    }
    for (const auto& [key, kind] : kPreviewHeights) {
        if (QWidget* w = elements().previewPanel(kind); w && w->isVisible())
            shown.PreviewHeights.emplace_back(key, w->height());
    }
    if (QTreeWidget* versions = chapters().versionsList()) {
        for (int i = 0; i < versions->columnCount(); ++i)
            shown.VersionColumns.push_back(versions->columnWidth(i));
    }
    return shown;
}

void ProjectsFront::restoreAfterSave()
{
    progressBar()->setValue(0);
    editorPages()->setEnabled(true);
    projectPages()->setEnabled(true);
    chapters().setChapterListOn(true);
    chaptersPanel()->setEnabled(true);
    timersPaused() = false;
    loadSaveBusy() = false;
    editorBusy() = false;
}

bool ProjectsFront::SaveProject(const std::string& FileName, TSaveQuestions Questions)
{
    // A load or save in progress lets window messages run; a second one must not start then.
    if (QString::fromStdString(FileName).trimmed().isEmpty() || !work().ProjectIni || loadSaveBusy())
        return false;

    // A save the writer asked for asks again whether to write over a file changed on disk; a timed
    // one keeps the answer the writer gave last.
    if (Questions != TSaveQuestions::None)
        work().AskOverwriteAgain();
    // Saving a work with no unsaved changes again makes no new generation of its safety copies.
    TWorkSaveCopies copies;
    copies.Unchanged = WorkUnchanged(work(), FileName, chapterEditor()->Modified());
    copies.AnnounceZip = announceRunningZip_;

    loadSaveBusy() = true;
    RegisterWork(FileName);
    uncheckEditorActions();
    refreshControlStates();
    chaptersPanel()->setEnabled(false);
    if (QAction* content = action("actEditorContent"))
        content->setChecked(true);
    timersPaused() = true;
    recentFiles().AddToMRU(FileName);

    if (chapters().selectedChapterIndex() >= 0)
        lvProjectClick();

    TPausedTimers paused{autoSaveTimer()->isActive(), hourlyTimer()->isActive(), undoTimer()->isActive()};
    autoSaveTimer()->stop();
    hourlyTimer()->stop();
    undoTimer()->stop();
    auto restartTimers = [this, paused] {
        if (paused.autoSave)
            autoSaveTimer()->start();
        if (paused.hourly)
            hourlyTimer()->start();
        if (paused.undo)
            undoTimer()->start();
    };

    work().ProjectFileName = FileName;
    work().ProjectFolder = S(QFileInfo(Q(FileName)).absolutePath()) + "/";
    status().setProjectFileName(FileName);
    SetApplicationTitle(S(QFileInfo(Q(FileName)).fileName()));
    chapters().setChapterListOn(false);
    progressBar()->setValue(0);
    QCoreApplication::processEvents();

    auto fail = [&] {
        const TBigIniFile& doc = *work().ProjectIni;
        const std::string why = doc.LastError();
        // Every write is whole, so the file holds the last one that succeeded: the last save's
        // only when nothing (a chapter committed, a record, a part of this save) was written since.
        const bool writtenSinceSave = doc.WrittenRevision() != work().SavedWrittenRevision;
        restoreAfterSave();
        restartTimers();
        work().SetModified(true);
        // The writer chose to keep the file another copy wrote: that is no failure to tell of again.
        if (doc.OverwriteRefused()) {
            status().setPanelText(TMainStatus::PanelMessage,
                                  QStringLiteral("Not Saved - ") + Q(doc.FileName()) +
                                      QStringLiteral(" was changed on disk and is kept as it is"));
            return false;
        }
        ShowWarning("Save Failed", "The work could not be saved to " + doc.FileName() +
                                       (why.empty() ? std::string() : "\n" + why) +
                                       (writtenSinceSave ? "\nThe file on disk holds what was last written to it whole, "
                                                           "with the changes written to it since the last save."
                                                         : "\nThe file on disk keeps its previous content."));
        return false;
    };

    copies.Safety = safetyState();
    copies.Services = safetyServices();
    if (!SaveWorkFile(work(), prefs().Settings, FileName, shownState(), copies))
        return fail();

    progressBar()->setValue(0);
    editorPages()->setEnabled(true);
    projectPages()->setEnabled(true);
    work().SetModified(false);
    restartTimers();
    QCoreApplication::processEvents();
    SeriesAfterSave(FileName, Questions);

    SaveProjectProperties();
    BuildGlobalTagCloud(prefs(), work(), chapters().chapterRows());
    if (TBigIniFile& doc = *work().ProjectIni; doc.Changed() && !doc.UpdateFile())
        return fail();

    restoreAfterSave();
    updateNow();
    refreshControlStates();
    work().SetModified(false);
    chapterEditor()->SetModified(false);
    updateTimer()->start();

    // Nothing was saved that the last save had not: the log gets no line for it.
    if (!copies.Unchanged)
        AddAuditEntry("Saved", work().ProjectFileName);
    const QDateTime now = platform::clock().now();
    status().setPanelText(TMainStatus::PanelMessage,
                          QStringLiteral("Saved to File @ ") + now.toString(status().dateFormat()) +
                              QLatin1Char(' ') + now.toString(status().timeFormat()));
    status().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
    chapters().LoadCliches();
    work().SavedRevision = work().ProjectIni->Revision();
    work().SavedWrittenRevision = work().ProjectIni->WrittenRevision();
    return true;
}
