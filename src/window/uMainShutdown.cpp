// Closing the main window: the save question and the shut-down.
#include "core/FileRoutines.h"
#include "window/RecentFiles.h"
#include "window/Ribbon.h"
#include "core/SettingsSession.h"
#include "core/SharedWrites.h"
#include "window/uAsk.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uSplash.h"
#include "projects/ProjectsFront.h"
#include "chapters/ChapterEditor.h"
#include "core/WordLists.h"
#include "platform/Str.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QDir>
#include <QTimer>

#include <cmath>

namespace {

bool checked(const TfrmMain& w, const char* action, bool fallback)
{
    const QAction* a = w.action(QLatin1String(action));
    return a ? a->isChecked() : fallback;
}

std::string withSlash(const std::string& dir) { return dir.empty() ? dir : AddBackslash(dir); }

} // namespace

bool TfrmMain::FormCloseQuery()
{
    if (!work().ProjectFileName.empty() && work().IsModified()) {
        switch (AskYesNoCancel("Save file first?")) {
        case TfrmAsk::ResultYes:
            // A save that fails keeps the window open, so the work is not lost with it.
            if (!projects().SaveBeforeClose())
                return false;
            break;
        case TfrmAsk::ResultNo:
            break;
        default:
            // Cancel, Escape or the question's close button: the program stays open with the work.
            return false;
        }
    }
    // The work's save keeps a changed series; one still changed is asked about on its own.
    return projects().KeepSeriesBeforeClose();
}

void TfrmMain::closeEvent(QCloseEvent* e)
{
    if (closed_) {
        e->accept();
        return;
    }
    if (!FormCloseQuery()) {
        e->ignore();
        return;
    }
    FormClose();
    e->accept();
}

void TfrmMain::collectSettings()
{
    TSettings& s = prefs().Settings;
    s.AutoSave = checked(*this, "actSettingsAutoSave", s.AutoSave);
    s.AutoBackup = checked(*this, "actSettingsAutoBackup", s.AutoBackup);
    s.AutoCorrect = checked(*this, "actSettingsAutoCorrect", s.AutoCorrect);
    s.AutoOpenOnExport = checked(*this, "actSettingsOpenOnExport", s.AutoOpenOnExport);
    s.Quick = checked(*this, "actSettingsToolBar", s.Quick);
    s.VisibleRibbon = checked(*this, "actSettingsRibbon", s.VisibleRibbon);
    s.QSearch = checked(*this, "actSettingsQSearch", s.QSearch);
    s.UpdateCILOND = checked(*this, "actSettingsRefreshReports", s.UpdateCILOND);
    s.DontIncludeSceneTag = checked(*this, "actSettingDontIncludeSCENETag", s.DontIncludeSceneTag);
    s.ToggleFormatTabs = checked(*this, "actSettingsFormatTabs", s.ToggleFormatTabs);
    s.SyntaxHighlighting = checked(*this, "actSettingsSyntax", s.SyntaxHighlighting);
    s.NameCapRunAfterQuick = checked(*this, "actSettingsNameCap", s.NameCapRunAfterQuick);
    s.ChangePanel = checked(*this, "actSettingsChangePanel", s.ChangePanel);
    s.ViewSceneSelector = checked(*this, "actSettingsScene", s.ViewSceneSelector);
    s.AutoTrimAndTidy = checked(*this, "actSettingsAutoTrimAndTidy", s.AutoTrimAndTidy);
    s.WordWrap = checked(*this, "actSettingsWordWrap", s.WordWrap);
    s.IncludeZizaValues = checked(*this, "actSettingsZizaValues", s.IncludeZizaValues);
    s.EnableBlackBox = checked(*this, "actSettingsBlackBox", s.EnableBlackBox);
    s.SaveToProject = checked(*this, "actSettingsSaveToProject", s.SaveToProject);
    s.FormatedEditing = checked(*this, "actSettingsWYG", s.FormatedEditing);
    s.GoalsPanel = !ui.pnlGoals->isHidden();
    s.MoreButtons = MoreButtons;
    if (TRibbonPane* tools = ui.pnlTools)
        s.ShowMoreTools = tools->tag();
    if (ui.pnlScene->height() > 0 && !ui.pnlScene->isHidden())
        s.ScenePanelHeight = ui.pnlScene->height();
    s.Top = y();
    s.Left = x();
    s.CurrentDir = AddBackslash(S(QDir::currentPath()));
    s.LastMediaDir = work().ProjectMediaDir;
    s.LastDocDir = withSlash(work().ProjectFolder);
    // The editor's base look, not its zoomed widget font.
    if (!ui.rtfEditor->FontName().empty())
        s.Font_Name = ui.rtfEditor->FontName();
    if (ui.rtfEditor->FontSize() > 0)
        s.Font_Size = static_cast<int>(std::lround(ui.rtfEditor->FontSize()));
    s.Font_ColorFG = ui.rtfEditor->FontColor();
    s.Font_ColorBG = ui.rtfEditor->BackgroundColor();
}

void TfrmMain::FormClose()
{
    if (closed_)
        return;
    closed_ = true;
    QApplication::processEvents();

    // The settings as they were before this close stay in ".bak", copied before anything of the
    // close changes the file; a failed copy keeps the older one.
    if (const std::string why = RefreshSettingsBackup(prefs().Paths); !why.empty())
        NotifyWarning("The settings copy could not be refreshed; the older copy is kept. " + why);

    PurgeMissingFiles(prefs().SettingsIni(), "Bookmarks");
    PurgeMissingFiles(prefs().SettingsIni(), "FileMRU");
    collectSettings();
    {
        // There is no later for the close's writes: each waits here for another copy writing its
        // file, the window painted meanwhile but taking no input and running no timer.
        const sharedwrites::TWritesMadeNow now([] {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers);
        });
        // The settings of this session exist nowhere else: a write that failed is said here, and may
        // be tried again once there is room.
        {
            const sharedwrites::TFailuresSaidByCaller asked;
            for (std::string why; !(why = WriteSettingsFile(prefs())).empty();)
                if (Ask("The settings could not be saved: " + why +
                        "\n\nThe settings file keeps what it held before; the changes to the settings made in this "
                        "session are not in it.\nTry again? (Make room first when the disk is full.)") !=
                    TfrmAsk::ResultYes)
                    break;
        }
        // A write the close gave up stays given up: nothing tries it after the close.
        sharedwrites::GiveUp(&prefs().SettingsIni());
        // Every other change not yet written (the list files beside the settings, the side
        // documents, whose windows may be long closed): made, or asked about by what it carries.
        sharedwrites::WriteLeftAtClose();
        tmrSharedWrites->stop();
    }
    prefs().WordLists.reset();
    prefs().QuickCorrectList.clear();
}
