// SaveProject: the window's part of the save. It gathers what only the window holds and hands it
// to the plain save (WorkFile.h), then asks the series questions and shows the outcome.
#include "projects/ProjectsFront.h"

#include "core/AppTitle.h"
#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/SettingsPaths.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/RecentFiles.h"
#include "window/uMain.h"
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
#include "work/WorkLists.h"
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
    return WorkWordCount(main_.work(), main_.chapters().chapterRows());
}

TWorkShown ProjectsFront::shownState()
{
    TfrmMain& m = main_;
    TWorkShown shown;
    QTreeWidget& chapters = *m.ui.lvProject;
    for (int i = 0; i < chapters.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *chapters.topLevelItem(i);
        shown.ChapterFlags.push_back({S(row.text(kChapterGuidColumn)), RowImageIndex(row)});
    }
    shown.Lists = WorkRecordLists(m.work());
    shown.Favourites = ColumnTexts(*m.ui.lvFavs, 1);
    const auto selected = chapters.selectedItems();
    layout_->CurrentChapter = selected.isEmpty() ? -1 : chapters.indexOfTopLevelItem(selected.first());

    // A widget not on screen (a window never shown, a page never opened) has no size of the
    // user's; the remembered size stays then.
    TProjectLayout& l = *layout_;
    l.Column01 = chapters.columnWidth(0);
    l.Column02 = chapters.columnWidth(1);
    auto shownOnScreen = [](QWidget* w) { return w && w->isVisible(); };
    if (shownOnScreen(m.ui.pnlChapters))
        l.PanelWidth = m.ui.pnlChapters->width();
    if (shownOnScreen(m.ui.lvPlan))
        l.PlanHeight = m.ui.lvPlan->height();
    if (shownOnScreen(m.ui.lvNotes))
        l.NotesHeight = m.ui.lvNotes->height();
    if (QWidget* report = m.elements().pcChapterReport; shownOnScreen(report))
        l.ChapterReportHeight = report->height();
    shown.Layout = l;
    shown.ProjectWords = projectWords();

    QTreeWidget& lvToDo = *m.ui.lvToDo;
    for (int i = 0; i < lvToDo.topLevelItemCount(); ++i) {
        const QTreeWidgetItem& row = *lvToDo.topLevelItem(i);
        shown.ToDo.push_back({row.checkState(0) == Qt::Checked, S(row.text(0))});
    }
    for (const auto& [key, kind] : kPreviewHeights) {
        if (QWidget* w = m.elements().previewPanel(kind); w && w->isVisible())
            shown.PreviewHeights.emplace_back(key, w->height());
    }
    if (QTreeWidget* versions = m.chapters().versionsList()) {
        for (int i = 0; i < versions->columnCount(); ++i)
            shown.VersionColumns.push_back(versions->columnWidth(i));
    }
    return shown;
}

void ProjectsFront::restoreAfterSave()
{
    TfrmMain& m = main_;
    m.ui.pbar->setValue(0);
    m.ui.pcEditor->setEnabled(true);
    m.ui.nbProject->setEnabled(true);
    m.ui.lvProject->setEnabled(true);
    m.ui.pnlChapters->setEnabled(true);
    m.TimersPaused = false;
    m.LoadSaveBusy = false;
    m.EditorBusy = false;
}

bool ProjectsFront::SaveProject(const std::string& FileName)
{
    TfrmMain& m = main_;
    // A load or save in progress lets window messages run; a second one must not start then.
    if (QString::fromStdString(FileName).trimmed().isEmpty() || !m.work().ProjectIni || m.LoadSaveBusy)
        return false;

    // Saving a work with no unsaved changes again makes no new generation of its safety copies.
    TWorkSaveCopies copies;
    copies.Unchanged = WorkUnchanged(m.work(), FileName, m.ui.rtfEditor->Modified());
    copies.AnnounceZip = announceRunningZip_;

    m.LoadSaveBusy = true;
    RegisterWork(FileName);
    m.UncheckEditorActions();
    m.tmrUpdateControlsTimer();
    m.ui.pnlChapters->setEnabled(false);
    if (QAction* content = m.action(QStringLiteral("actEditorContent")))
        content->setChecked(true);
    m.TimersPaused = true;
    m.recentFiles().AddToMRU(FileName);

    if (!m.ui.lvProject->selectedItems().isEmpty())
        lvProjectClick();

    TPausedTimers paused{m.tmrAutoSave->isActive(), m.tmrHourly->isActive(), m.tmrUndo->isActive()};
    m.tmrAutoSave->stop();
    m.tmrHourly->stop();
    m.tmrUndo->stop();
    auto restartTimers = [&m, paused] {
        if (paused.autoSave)
            m.tmrAutoSave->start();
        if (paused.hourly)
            m.tmrHourly->start();
        if (paused.undo)
            m.tmrUndo->start();
    };

    m.work().ProjectFileName = FileName;
    m.work().ProjectFolder = S(QFileInfo(Q(FileName)).absolutePath()) + "/";
    m.mainStatus().setProjectFileName(FileName);
    SetApplicationTitle(S(QFileInfo(Q(FileName)).fileName()));
    m.ui.lvProject->setEnabled(false);
    m.ui.pbar->setValue(0);
    QCoreApplication::processEvents();

    auto fail = [&] {
        const std::string why = m.work().ProjectIni->LastError();
        restoreAfterSave();
        restartTimers();
        m.work().SetModified(true);
        ShowWarning("Save Failed", "The work could not be saved to " + m.work().ProjectIni->FileName() +
                                       (why.empty() ? std::string() : "\n" + why) +
                                       "\nThe file on disk keeps its previous content.");
        return false;
    };

    copies.Safety = safetyState();
    copies.Services = safetyServices();
    if (!SaveWorkFile(m.work(), m.prefs().Settings, FileName, shownState(), copies))
        return fail();

    m.ui.pbar->setValue(0);
    m.ui.pcEditor->setEnabled(true);
    m.ui.nbProject->setEnabled(true);
    m.work().SetModified(false);
    restartTimers();
    QCoreApplication::processEvents();
    SeriesAfterSave(FileName);

    SaveProjectProperties();
    BuildGlobalTagCloud(m.prefs(), m.work(), m.chapters().chapterRows());
    if (TBigIniFile& doc = *m.work().ProjectIni; doc.Changed() && !doc.UpdateFile())
        return fail();

    restoreAfterSave();
    m.tmrUpdateTimer();
    m.tmrUpdateControlsTimer();
    m.work().SetModified(false);
    m.ui.rtfEditor->SetModified(false);
    m.tmrUpdate->start();

    // Nothing was saved that the last save had not: the log gets no line for it.
    if (!copies.Unchanged)
        AddAuditEntry("Saved", m.work().ProjectFileName);
    const QDateTime now = platform::clock().now();
    m.mainStatus().setPanelText(TMainStatus::PanelMessage,
                                QStringLiteral("Saved to File @ ") + now.toString(m.mainStatus().dateFormat()) +
                                    QLatin1Char(' ') + now.toString(m.mainStatus().timeFormat()));
    m.mainStatus().tmrClearSbar().restart(TMainStatus::ClearStatusMs);
    m.chapters().LoadCliches();
    m.work().SavedRevision = m.work().ProjectIni->Revision();
    return true;
}
