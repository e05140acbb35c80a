/*
 * Connects the chapter features to the main window. Short accessors hand out the window's work,
 * widgets, timers and state, so that the other chapter code need not reach into TfrmMain itself.
 * The links functions pack the same pointers, together with callbacks, for helper objects such as
 * the editor area and proofing. init() runs the set-up steps in a fixed order, and the links are
 * filled during set-up with the pointers as they are then, so the window's widgets and timers must
 * exist before it is called.
 */
#include "chapters/ChaptersFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"
#include "window/Ribbon.h"
#include "window/WorkListViews.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChapterTools.h"
#include "chapters/EditorArea.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "platform/Str.h"

#include <QAction>
#include <QMenu>

// Keeps the reference and does nothing else; the set-up waits for init(). The window must outlive
// this object, as nearly everything here goes through main_.
ChaptersFront::ChaptersFront(TfrmMain& main) : main_(main) { (void)main_; }

// These accessors are const yet give modifiable objects: const covers this class's own members,
// not the window that main_ refers to.
TOpenWork& ChaptersFront::work() const { return main_.work(); }

TProgramSettings& ChaptersFront::prefs() const { return main_.prefs(); }

QWidget* ChaptersFront::window() const { return &main_; }

// Looked up by name, so a misspelt name shows up at run time and not when compiling. init() tests
// its own lookup for null before connecting.
QAction* ChaptersFront::action(const QString& name) const { return main_.action(name); }

ProjectsFront& ChaptersFront::projects() const { return main_.projects(); }

ReportsFront& ChaptersFront::reports() const { return main_.reports(); }

MarkupFront& ChaptersFront::markup() const { return main_.markup(); }

ElementsFront& ChaptersFront::elements() const { return main_.elements(); }

QTreeWidget* ChaptersFront::chapterList() const { return main_.ui.lvProject; }

TWorkListView& ChaptersFront::chapterView() const { return main_.listViews()[TRecordList::Chapters]; }

TChapterEditor* ChaptersFront::chapterEditor() const { return main_.ui.rtfEditor; }

// A reference to the window's own field, so that shownChapterIndex() = -1 changes it for all who
// read it. -1 means that no chapter is shown, and the delete command relies on this to drop the
// editor's text.
int& ChaptersFront::shownChapterIndex() const { return main_.CurrentChapterIndex; }

// Also a reference: assigning through it sets the window's flag, and the links below carry the
// address of the same flag.
bool& ChaptersFront::editorBusy() const { return main_.EditorBusy; }

QTimer* ChaptersFront::updateTimer() const { return main_.tmrUpdate; }

QTimer* ChaptersFront::countsTimer() const { return main_.tmrUpdateCounts; }

QTimer* ChaptersFront::scenesTimer() const { return main_.tmrUpdateScenes; }

QTimer* ChaptersFront::autoSaveTimer() const { return main_.tmrAutoSave; }

QTimer* ChaptersFront::saveToProjectTimer() const { return main_.tmrSaveToProject; }

// Runs the timer's handler at once instead of waiting for the next tick, and leaves the timer
// itself alone. It therefore also works while that timer is stopped.
void ChaptersFront::updateControlsNow() const { main_.tmrUpdateTimer(); }

QTimer* ChaptersFront::chaptersTimer() const { return main_.tmrUpdateChapters; }

bool ChaptersFront::loadSaveBusy() const { return main_.LoadSaveBusy; }

void ChaptersFront::syncEditorActions() const { main_.SyncEditorActions(); }

QMenu* ChaptersFront::projectPopup() const { return main_.ui.popProject; }

QMenu* ChaptersFront::stylesMenu() const { return main_.ui.mnuStyles; }

QTreeWidget* ChaptersFront::characterList() const { return main_.ui.lvCharacters; }

QProgressBar* ChaptersFront::progressBar() const { return main_.ui.pbar; }

void ChaptersFront::setStatusText(int panel, const QString& text) const { main_.mainStatus().setPanelText(panel, text); }

// Not the same as updateControlsNow(): this calls the handler tmrUpdateControlsTimer, the other
// tmrUpdateTimer.
void ChaptersFront::refreshControlStates() const { main_.tmrUpdateControlsTimer(); }

// Goes through the window's own button handler, so that the help button in the add-chapter dialog
// does the same as the one in the window.
void ChaptersFront::showThreeActHelp() const { main_.btnThreeActHelpClick(); }

void ChaptersFront::openThreeActLink() const { main_.actHelpLinkThreeActExecute(); }

QStackedWidget* ChaptersFront::projectPanes() const { return main_.ui.nbProject; }

QWidget* ChaptersFront::contextPane() const { return main_.ui.pnlContext; }

QStackedWidget* ChaptersFront::contextPages() const { return main_.ui.nbContentPanel; }

QPlainTextEdit* ChaptersFront::contextPlanMemo() const { return main_.ui.memContext_Plan; }

QPlainTextEdit* ChaptersFront::contextNotesMemo() const { return main_.ui.memContext_Notes; }

QTabWidget* ChaptersFront::editorPages() const { return main_.ui.pcEditor; }

QTabWidget* ChaptersFront::formatTabs() const { return main_.ui.pcFormatTabs; }

QWidget* ChaptersFront::chaptersPanel() const { return main_.ui.pnlChapters; }

QWidget* ChaptersFront::scenePanel() const { return main_.ui.pnlScene; }

TWriterLabel* ChaptersFront::chapterTitle() const { return main_.ui.tsChapterTitle; }

TWriterLabel* ChaptersFront::navigationTitle() const { return main_.ui.tsChapterTitle_Nav; }

QTreeWidget* ChaptersFront::planList() const { return main_.ui.lvPlan; }

QTimer* ChaptersFront::undoTimer() const { return main_.tmrUndo; }

QTimer* ChaptersFront::selectorTimer() const { return main_.tmrSelector; }

// A reference, like shownChapterIndex(), so callers can set the window's value as well as read it.
int& ChaptersFront::pendingChapterIndex() const { return main_.PendingChapterIndex; }

std::uint32_t& ChaptersFront::lastActivityTick() const { return main_.LastActivityTick; }

void ChaptersFront::uncheckEditorActions() const { main_.UncheckEditorActions(); }

// Gathers what the chapter panel needs. The links hold plain addresses and own nothing, so the
// window, its work and this object must outlive whoever keeps them. Work is the address of one
// object: were the window to swap in another TOpenWork, the holder would go on using the old one.
TChapterPanelLinks ChaptersFront::panelLinks()
{
    TMainUi& ui = main_.ui;
    TChapterPanelLinks links;
    links.Owner = &main_;
    links.Work = &work();
    links.Chapters = this;
    links.Elements = &elements();
    links.Editor = ui.rtfEditor;
    links.ChapterList = ui.lvProject;
    links.CharacterList = ui.lvCharacters;
    links.PlanList = ui.lvPlan;
    links.PropertiesPage = ui.sbChapter_Properties;
    links.ChapterTitle = ui.tsChapterTitle;
    links.NavigationTitle = ui.tsChapterTitle_Nav;
    links.PostedMark = ui.imgPosted;
    links.WithEditorMark = ui.imgWithEditor;
    links.ExcludedMark = ui.imgDisIncluded;
    links.ContextPlanMemo = ui.memContext_Plan;
    links.ContextNotesMemo = ui.memContext_Notes;
    // The callbacks capture this object and ask the window on each call, whereas the pointers
    // above are fixed once copied.
    links.RefreshControlStates = [this] { refreshControlStates(); };
    links.ShowThreeActHelp = [this] { showThreeActHelp(); };
    links.OpenThreeActLink = [this] { openThreeActLink(); };
    return links;
}

// The part shared by the tools, the editor area and proofing. A link added here reaches all three,
// while one added in a function below reaches just that helper.
TChapterHelperLinks ChaptersFront::helperLinks()
{
    TChapterHelperLinks links;
    links.Window = &main_;
    links.Work = &work();
    links.Prefs = &prefs();
    links.Action = [this](const QString& name) { return action(name); };
    links.Chapters = this;
    links.Editor = main_.ui.rtfEditor;
    links.ChapterList = main_.ui.lvProject;
    return links;
}

TChapterToolsLinks ChaptersFront::toolsLinks()
{
    TMainUi& ui = main_.ui;
    TChapterToolsLinks links;
    // Assigns only the shared base part of the struct; the cast is needed because a base object
    // cannot be assigned to the derived type. It comes first, so that the fields set below add to
    // it.
    static_cast<TChapterHelperLinks&>(links) = helperLinks();
    links.Reports = &reports();
    // Addresses of the fields, not their values, so the tools and the window see each other's
    // changes to the shown chapter and the busy flag.
    links.ShownChapterIndex = &main_.CurrentChapterIndex;
    links.EditorBusy = &main_.EditorBusy;
    links.EditorPages = ui.pcEditor;
    links.ContentPage = ui.tsContent;
    links.SnippetMenu = ui.popSnipDropDown;
    links.ScenePanel = ui.pnlScene;
    links.SceneSelector = ui.lbSceneSelector;
    // Timers are copied as pointers. One that the window has not created yet would be copied as it
    // stands and not be updated later.
    links.SceneTimer = main_.tmrUpdateScenes;
    links.SelectorTimer = main_.tmrSelector;
    links.AutoSaveTimer = main_.tmrAutoSave;
    links.UpdateTimer = main_.tmrUpdate;
    links.CountsTimer = main_.tmrUpdateCounts;
    links.ProjectPages = ui.pcProject;
    links.FavouritesHeading = ui.stFavs;
    links.FavouritesList = ui.lvFavs;
    links.QuickSearchList = ui.lvQuickSearch;
    links.ToDoList = ui.lvToDo;
    links.QuickSearchBox = ui.txtSearch;
    links.QuickSearchPage = ui.tsQuickSearchView;
    links.QuickSearchBar = ui.pnlQSearch;
    links.QuickSearchButton = ui.btnQuickSearch;
    links.QuickToolBar = ui.tbQuick;
    links.ProgressBar = ui.pbar;
    return links;
}

TEditorAreaLinks ChaptersFront::editorLinks()
{
    TMainUi& ui = main_.ui;
    TEditorAreaLinks links;
    // Same base assignment as in toolsLinks(): window, work, settings, action lookup, editor and
    // chapter list come from the shared part.
    static_cast<TChapterHelperLinks&>(links) = helperLinks();
    links.Reports = &reports();
    links.Markup = &markup();
    links.Projects = &projects();
    links.Elements = &elements();
    links.EditorPages = ui.pcEditor;
    links.PreviewView = ui.htmPreview;
    links.UndoTimer = main_.tmrUndo;
    links.SyntaxTimer = main_.tmrSyntax;
    // The address of the counter that lastActivityTick() gives by reference, so both routes change
    // one value.
    links.LastActivityTick = &main_.LastActivityTick;
    links.WorkMacroMenu = ui.mnuZizaCustom;
    links.GlobalMacroMenu = ui.mnuZizaGlobal;
    links.MacroPopup = ui.popZizaDropDown;
    links.CustomTagPopup = ui.popCustomCTD;
    links.ThemePopup = ui.popEditorTheme;
    links.EditPopup = ui.popEdit;
    links.CharacterNameMenu = ui.mnuCharName;
    links.FirstNameMenu = ui.mnuCharFirstName;
    links.LastNameMenu = ui.mnuCharLastName;
    links.NickNameMenu = ui.mnuCharNickName;
    links.ItemNameMenu = ui.mnuItemName;
    links.LocationNameMenu = ui.mnuLocationName;
    links.OrganizationNameMenu = ui.mnuOrgName;
    links.CatchPhraseMenu = ui.mnuCharCatch;
    links.DictionaryMenu = ui.mnuDict;
    links.CharacterNotesMenu = ui.mnuCharNotes;
    links.CharacterList = ui.lvCharacters;
    links.ItemList = ui.lvItems;
    links.LocationList = ui.lvLocations;
    links.OrganizationList = ui.lvOrganizations;
    links.DefinitionList = ui.lvDefinitions;
    links.ContextPane = ui.pnlContext;
    links.ContextPages = ui.nbContentPanel;
    // Captures a reference to the window instead of this object, so the callback depends on the
    // window alone staying alive.
    links.CloseContextPane = [&m = main_] { m.SpeedButton2Click(); };
    links.ChaptersPanel = ui.pnlChapters;
    links.Ribbon = ui.spkMain;
    links.QuickSearchBar = ui.pnlQSearch;
    links.QuickToolBar = ui.tbQuick;
    links.FocusToolBar = ui.tbFocus;
    links.FormatTabs = ui.pcFormatTabs;
    links.ChapterTitle = ui.tsChapterTitle;
    links.NavigationTitle = ui.tsChapterTitle_Nav;
    links.ChapterHeader = ui.pnlChapterHeader;
    links.ProjectPanes = ui.nbProject;
    links.FocusNav = ui.pnlFocusNav;
    links.HeaderBar = ui.hdrChapter;
    links.SceneProgress = ui.pbarScene;
    links.ScenePanel = ui.pnlScene;
    links.SceneSelector = ui.lbSceneSelector;
    return links;
}

TProofingLinks ChaptersFront::proofingLinks()
{
    TMainUi& ui = main_.ui;
    TProofingLinks links;
    static_cast<TChapterHelperLinks&>(links) = helperLinks();
    links.Projects = &projects();
    links.EditorBusy = &main_.EditorBusy;
    links.CharacterList = ui.lvCharacters;
    links.ChaptersPanel = ui.pnlChapters;
    links.EditorPages = ui.pcEditor;
    links.ProjectPanes = ui.nbProject;
    links.ContextPane = ui.pnlContext;
    links.ContextPages = ui.nbContentPanel;
    links.ProgressBar = ui.pbar;
    links.ClicheMenu = ui.mnuUserDefined;
    links.ClicheSearchMenu = ui.mnuUserDefinedSearchOnly;
    links.ProofingPopup = ui.popProofing;
    links.UpdateTimer = main_.tmrUpdate;
    links.ControlsTimer = main_.tmrUpdateControls;
    links.CountsTimer = main_.tmrUpdateCounts;
    links.ScenesTimer = main_.tmrUpdateScenes;
    links.AutoSaveTimer = main_.tmrAutoSave;
    links.SaveToProjectTimer = main_.tmrSaveToProject;
    links.UploadTimer = main_.tmrFTP;
    // Both refreshes are handed over as separate callbacks, since they run different handlers of
    // the window.
    links.UpdateControlsNow = [this] { updateControlsNow(); };
    links.RefreshControlStates = [this] { refreshControlStates(); };
    links.Status = &main_.mainStatus();
    return links;
}

bool ChaptersFront::IsKnownWord(const std::string& word) const
{
    // Without loaded word lists the answer is false for any word, so a caller cannot tell an
    // unknown word from missing lists. The first test also keeps Contains from being called on a
    // null pointer.
    return main_.prefs().WordLists && main_.prefs().WordLists->Contains(word);
}

void ChaptersFront::LoadCliches()
{
    // Does nothing while proofing_ is null, so a request to reload the clichés at that time is
    // dropped, not kept for later.
    if (proofing_)
        proofing_->LoadCliches();
}

void ChaptersFront::initProofing()
{
    // The member is set before init() runs, so a call to LoadCliches() made during that set-up
    // already finds the object.
    proofing_ = new TProofing(proofingLinks());
    proofing_->init();
}

// Meant to run once: a second call would build new helper objects and connect the delete action
// again, so that one click would run the delete command twice.
void ChaptersFront::init()
{
    initChapterOrder();
    initEditorCommands();
    initChapterSwitch();
    initProofing();
    initChapterTools();
    // If the window has no such action, the delete command is left unconnected and the set-up goes
    // on.
    if (QAction* a = main_.action(QStringLiteral("actContentDelete")))
        QObject::connect(a, &QAction::triggered, &main_, [this] { actContentDeleteExecute(); });
    initChapterCommands();
}
