#include "window/uMain.h"

#include "window/MainActionIcons.h"
#include "window/MainActionTable.h"
#include "window/MainCommands.h"
#include "core/uBigIni.h"
#include "window/ListCaptions.h"
#include "window/uNotify.h"
#include "window/RecentFiles.h"
#include "window/AboutCommand.h"
#include "window/UpdateCheck.h"
#include "core/SettingsPaths.h"
#include "core/SharedWrites.h"
#include "chapters/ChapterEditor.h"
#include "window/uSplash.h"
#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "markup/MarkupFront.h"
#include "options/OptionsFront.h"
#include "projects/ProjectsFront.h"
#include "projects/Series.h"
#include "reports/ReportsFront.h"
#include "tools/ToolsFront.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QThread>
#include <QTimer>

#include "platform/Str.h"
#include "window/WorkListViews.h"
#include "work/ChapterRows.h"

TfrmMain::TfrmMain(QWidget* parent)
    : QMainWindow(parent),
      StartFolder(QDir::currentPath()),
      projects_(std::make_unique<ProjectsFront>(*this)),
      chapters_(std::make_unique<ChaptersFront>(*this)),
      markup_(std::make_unique<MarkupFront>(*this)),
      elements_(std::make_unique<ElementsFront>(*this)),
      reports_(std::make_unique<ReportsFront>(*this)),
      tools_(std::make_unique<ToolsFront>(*this)),
      options_(std::make_unique<OptionsFront>(*this))
{
    prefs_.Paths = TSettingsPaths::ForCurrentUser();
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Quillaro :: Click New/Open for file"));
    UseFallbackIconTheme();
    CreateMainActions(this);
    BuildMainUi(*this, ui);
    listViews_ = std::make_unique<TWorkListViews>(
        work_,
        std::array<QTreeWidget*, kRecordListCount>{ui.lvProject, ui.lvCharacters, ui.lvItems, ui.lvLocations,
                                                   ui.lvOrganizations, ui.lvNotes, ui.lvDefinitions, ui.lvPlan,
                                                   ui.lvDocu},
        std::array<int, kRecordListCount>{kChapterGuidColumn, 0, 0, 0, 0, 0, 0, 0, 2});
    // The captions name the work's modified state as soon as it turns (the title timer as well
    // catches what it does not tell, such as the series' state).
    modifiedListener_ = work_.Listen([this](const TWorkChange& change) {
        if (change.What == TWorkChange::TWhat::Modified)
            tmrUpdateTitleTimer();
    });
    BuildMainCommands(*this);
    createTimers();
    status_ = std::make_unique<TMainStatus>(*statusBar());
    connect(ui.rtfEditor, &QTextEdit::selectionChanged, this, &TfrmMain::rtfEditorSelectionChanged);
    SetNotifyTarget(status_.get());
    {
        TRecentFilesHooks hooks;
        hooks.LoadProject = [this](const std::string& f) { projects_->OpenWork(f); };
        hooks.LoadSeries = [this](const std::string& f) { projects_->series().LoadSeries(f); };
        hooks.ShowAchievement = [this](const std::string& t, const std::string& x) { reports_->ShowAchievement(t, x); };
        recentFiles_ = TRecentFiles::install(*this, prefs_, std::move(hooks));
    }
    ConnectHelpAbout(*this, [this] { return ReadUpdateAddress(prefs_.SettingsIni()); });
    connectPageCommands();
    connectWindowCommands();
    projects_->init();
    chapters_->init();
    markup_->init();
    elements_->init();
    reports_->init();
    tools_->init();
    options_->init();
    // After the fronts: the achievement banner's title is among the captions it watches.
    new TListCaptions(*this);
    resize(1280, 800);
    FormCreate();
}

TfrmMain::~TfrmMain()
{
    sharedwrites::RemoveRetryStarter(this);
    work_.StopListening(modifiedListener_);
}

QAction* TfrmMain::action(const QString& name) const
{
    return findChild<QAction*>(name, Qt::FindDirectChildrenOnly);
}

bool TfrmMain::ebookConverterReady() const
{
    // The converter the e-book commands would run: the one the settings name, else the one on the PATH.
    const std::string converter = markup_->EbookConverterProgram();
    return !converter.empty() && QFileInfo(Q(converter)).isFile();
}

void TfrmMain::createTimers()
{
    struct Def {
        QTimer** slot;
        const char* name;
        int interval;
        bool singleShot;
    };
    // Intervals as the window is designed; start-up and the settings adjust some of them.
    const Def defs[] = {
        {&tmrUpdate, "tmrUpdate", 1000, false},
        {&tmrUpdateControls, "tmrUpdateControls", 950, false},
        {&tmrUpdateTitle, "tmrUpdateTitle", 2000, false},
        {&tmrUpdateCounts, "tmrUpdateCounts", 750, false},
        {&tmrUpdateScenes, "tmrUpdateScenes", 30000, false},
        {&tmrUpdateChapters, "tmrUpdateChapters", 10000, false},
        {&tmrSelector, "tmrSelector", 1500, false},
        {&tmrSaveToProject, "tmrSaveToProject", 40000, false},
        {&tmrAutoSave, "tmrAutoSave", 15 * 60000, false},
        {&tmrTimedBU, "tmrTimedBU", 300000, false},
        {&tmrHourly, "tmrHourly", 1000, false},
        {&tmrFTP, "tmrFTP", 45 * 60000, false},
        {&tmrUndo, "tmrUndo", 30000, false},
        {&tmrSyntax, "tmrSyntax", 30000, false},
        {&tmrArchiCheck, "tmrArchiCheck", 10000, false},
        {&tmrArch, "tmrArch", 8000, true},
        {&tmrCountDown, "tmrCountDown", 1000, false},
        {&tmrZero, "tmrZero", 120000, false},
        {&tmrSharedWrites, "tmrSharedWrites", 500, false},
    };
    for (const Def& d : defs) {
        auto* t = new QTimer(this);
        t->setObjectName(QLatin1String(d.name));
        t->setInterval(d.interval);
        t->setSingleShot(d.singleShot);
        *d.slot = t;
    }
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmMain::tmrUpdateTimer);
    connect(tmrUpdateControls, &QTimer::timeout, this, &TfrmMain::tmrUpdateControlsTimer);
    connect(tmrUpdateTitle, &QTimer::timeout, this, &TfrmMain::tmrUpdateTitleTimer);
    connect(tmrZero, &QTimer::timeout, this, &TfrmMain::tmrZeroTimer);
    connect(tmrSharedWrites, &QTimer::timeout, this, &TfrmMain::tmrSharedWritesTimer);
    // A write of a shared file that finds the other copy writing is left pending, and this timer
    // tries it again while the window goes on.
    sharedwrites::SetRetryStarter(this, [this] { tmrSharedWrites->start(); });
    // The per-second refresh starts at the first showing; the other refreshers run from creation.
    tmrUpdateControls->start();
    tmrUpdateTitle->start();
    tmrZero->start();
}

void TfrmMain::tmrSharedWritesTimer()
{
    // Inside a dialog's event loop the dialog's code may be reading what the writes would change.
    if (!sharedwrites::RetryPendingWrites(QThread::currentThread()->loopLevel() > 1))
        tmrSharedWrites->stop();
}
