/*
 * Gives the markup area's handlers their access to the main window and assembles the links that
 * the e-book wizard and the batch export dialog work through. The short accessors forward to the
 * window at each call, so a caller sees its present state. init() needs the window's actions to
 * exist and hands over to one init function per group of commands. The callbacks in the links
 * capture this object, which therefore has to outlive them.
 */
#include "markup/MarkupFront.h"

#include "chapters/ChaptersFront.h"
#include "elements/ElementsFront.h"
#include "markup/uDLGCSVViewer.h"
#include "markup/uDLGCustomExport.h"
#include "projects/ProjectsFront.h"
#include "markup/uWizEBook.h"
#include "markup/ExportWork.h"
#include "markup/WorkExports.h"
#include "work/OpenWork.h"
#include "window/uMain.h"

MarkupFront::MarkupFront(TfrmMain& main) : main_(main) {}

TOpenWork& MarkupFront::work() const { return main_.work(); }

TProgramSettings& MarkupFront::prefs() const { return main_.prefs(); }

QWidget* MarkupFront::window() const { return &main_; }

QAction* MarkupFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

int MarkupFront::chapterCount() const { return static_cast<int>(main_.work().List(TRecordList::Chapters).size()); }

QTreeWidget* MarkupFront::characterList() const { return main_.ui.lvCharacters; }

TChapterEditor* MarkupFront::editor() const { return main_.ui.rtfEditor; }

QProgressBar* MarkupFront::progressBar() const { return main_.ui.pbar; }

TMainStatus& MarkupFront::mainStatus() const { return main_.mainStatus(); }

ProjectsFront& MarkupFront::projects() const { return main_.projects(); }

ChaptersFront& MarkupFront::chapters() const { return main_.chapters(); }

ReportsFront& MarkupFront::reports() const { return main_.reports(); }

ElementsFront& MarkupFront::elements() const { return main_.elements(); }

QTabWidget* MarkupFront::editorPages() const { return main_.ui.pcEditor; }

QWidget* MarkupFront::chapterPanel() const { return main_.ui.pnlChapters; }

QStackedWidget* MarkupFront::projectPages() const { return main_.ui.nbProject; }

// The switch has no default, so a compiler that checks enum switches can point out an enumerator
// left without a case; nullptr is reached only by a value outside the list.
QTimer* MarkupFront::timer(TWindowTimer which) const
{
    switch (which) {
    case TWindowTimer::Update: return main_.tmrUpdate;
    case TWindowTimer::UpdateCounts: return main_.tmrUpdateCounts;
    case TWindowTimer::UpdateControls: return main_.tmrUpdateControls;
    case TWindowTimer::UpdateScenes: return main_.tmrUpdateScenes;
    case TWindowTimer::AutoSave: return main_.tmrAutoSave;
    case TWindowTimer::SaveToProject: return main_.tmrSaveToProject;
    case TWindowTimer::Hourly: return main_.tmrHourly;
    case TWindowTimer::FTP: return main_.tmrFTP;
    }
    return nullptr;
}

void MarkupFront::updateNow() const { main_.tmrUpdateTimer(); }

void MarkupFront::updateControlsNow() const { main_.tmrUpdateControlsTimer(); }

void MarkupFront::updateTitleNow() const { main_.tmrUpdateTitleTimer(); }

// This and the four flags below come back by reference: assigning to the result changes the
// window's own member.
int& MarkupFront::currentChapterIndex() const { return main_.CurrentChapterIndex; }

bool& MarkupFront::silentNew() const { return main_.SilentNew; }

bool& MarkupFront::quietLoad() const { return main_.QuietLoad; }

bool& MarkupFront::timersPaused() const { return main_.TimersPaused; }

bool& MarkupFront::editorBusy() const { return main_.EditorBusy; }

void MarkupFront::init()
{
    initVariables();
    initImports();
    initFileImports();
    initDocumentExports();
    initEbook();
    initTextExports();
    initPosts();
    initCustomExports();
}

TEbookWizardLinks MarkupFront::ebookWizardLinks()
{
    return {*this, work(), [this](const std::string& tags) { return elements().EditTagList(tags); },
            [this] { chapters().actContentRefreshChapterListExecute(); }};
}

// Entries are matched to the struct by position, so their order matters. The callback that loads a
// project leaves SilentNew and QuietLoad set; the one that clears them also restarts the update
// timer, so it has to run after the loads.
TCustomExportLinks MarkupFront::customExportLinks()
{
    return {*this,
            work(),
            prefs(),
            [this](const std::string& tags) { return elements().EditTagList(tags); },
            [this](const std::string& fileName) {
                main_.SilentNew = true;
                projects().actFileNewExecute();
                work().SetModified(false);
                main_.QuietLoad = true;
                return projects().LoadProject(fileName);
            },
            [this] { main_.tmrUpdate->stop(); },
            [this] {
                main_.SilentNew = false;
                main_.QuietLoad = false;
                main_.tmrUpdate->start();
            },
            [this](const std::string& fileName, bool includeExcluded, const std::string& tags, int tagMode) {
                // exportWork() is called anew for each export, so it describes the work open at
                // that moment, which the load callback may have changed.
                return markup::ExportWholeWorkHtml(exportWork(), chapters().chapterRows(), fileName, includeExcluded,
                                                   tags, tagMode);
            }};
}

// The leading :: picks the free function; the plain name would find this two-argument member and
// the call would not compile.
void MarkupFront::ShowCSVFile(const std::string& caption, const std::string& fileName)
{
    ::ShowCSVFile(caption, fileName, window());
}
