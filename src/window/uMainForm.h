#pragma once
// The widgets of the main window that several areas of the program share, by their names.
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class TChapterEditor;
class TWriterLabel;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QWidget;
class THeaderBar;
class THtmlPanel;
class TRibbon;
class TRibbonPane;

struct TMainUi {
    TRibbon* spkMain = nullptr;
    TRibbonPane* pnlEditors = nullptr; // panes of the ribbon with a "more options" arrow (BuildMainRibbon)
    TRibbonPane* pnlTools = nullptr;
    TRibbonPane* pnlNanoWri = nullptr; // shown in November only
    QToolButton* btnBookmarks = nullptr;
    // The further editor pages' buttons (shown while "MoreButtons" is set) and the further tools
    // (shown while pnlTools' tag is 1).
    QToolButton* btnEditorOrg = nullptr;
    QToolButton* btnEditorNotes = nullptr;
    QToolButton* btnEditorDict = nullptr;
    QToolButton* btnEditorPlan = nullptr;
    QToolButton* btnEditorDocu = nullptr;
    QToolButton* btnFormatting = nullptr;
    QToolButton* btnSelection = nullptr;
    QToolButton* btnOther = nullptr;
    QToolButton* btnProofing = nullptr;
    QToolBar* tbQuick = nullptr;
    QToolBar* tbFocus = nullptr;
    QWidget* pnlGoals = nullptr;
    QWidget* pnlTimer = nullptr;
    QLabel* stTimer = nullptr;
    QProgressBar* pbarTimer = nullptr;
    QWidget* pnlArch = nullptr;
    QProgressBar* pbar = nullptr;

    // Left: chapter list and its companions.
    QSplitter* Splitter1 = nullptr;
    QWidget* pnlChapters = nullptr;
    QTabWidget* pcProject = nullptr;
    TWriterLabel* stProject = nullptr;
    THeaderBar* hdrProject = nullptr;
    QTreeWidget* lvProject = nullptr;
    QWidget* tsFavView = nullptr;
    QLabel* stFavs = nullptr;
    QTreeWidget* lvFavs = nullptr;
    QWidget* tsQuickSearchView = nullptr;
    QWidget* pnlQSearch = nullptr;
    QLineEdit* txtSearch = nullptr;
    QPushButton* btnQuickSearch = nullptr;
    QLabel* stQuickSearch = nullptr;
    QTreeWidget* lvQuickSearch = nullptr;
    QWidget* tsSeriesView = nullptr;
    TWriterLabel* stSeries = nullptr;
    QToolBar* tbSeries = nullptr;
    QTreeWidget* lvSeries = nullptr;
    THeaderBar* hdrSeries = nullptr;
    QWidget* tsToDoView = nullptr;
    QLabel* stProjectToDo = nullptr;
    QTreeWidget* lvToDo = nullptr;

    // Right: the main notebook, page 0 the chapter editor.
    QStackedWidget* nbProject = nullptr;
    QWidget* pnlChapterHeader = nullptr;
    TWriterLabel* tsChapterTitle = nullptr;
    QLabel* imgPosted = nullptr;
    QLabel* imgWithEditor = nullptr;
    QLabel* imgDisIncluded = nullptr;
    QTabWidget* pcFormatTabs = nullptr;
    QWidget* pnlScene = nullptr;
    QListWidget* lbSceneSelector = nullptr;
    QSplitter* spltScene = nullptr;
    QTabWidget* pcEditor = nullptr;
    QWidget* tsContent = nullptr;
    TChapterEditor* rtfEditor = nullptr;
    QWidget* tsPreview = nullptr;
    QTextBrowser* htmPreview = nullptr;
    QWidget* tsEditor_Properites = nullptr;
    QScrollArea* sbChapter_Properties = nullptr;
    QWidget* pnlContext = nullptr;
    QStackedWidget* nbContentPanel = nullptr;
    QPlainTextEdit* memContext_Plan = nullptr;  // the plan and notes pages' memos of the context pane
    QPlainTextEdit* memContext_Notes = nullptr;
    QWidget* pnlFocusNav = nullptr;
    TWriterLabel* tsChapterTitle_Nav = nullptr;
    THeaderBar* hdrChapter = nullptr;
    QProgressBar* pbarScene = nullptr;

    // Pages 1 to 9 of the main notebook.
    QTreeWidget* lvCharacters = nullptr;
    QTreeWidget* lvItems = nullptr;
    QTreeWidget* lvLocations = nullptr;
    QTreeWidget* lvOrganizations = nullptr;
    THtmlPanel* htmWelcome = nullptr;
    QTreeWidget* lvNotes = nullptr;
    QTreeWidget* lvDefinitions = nullptr;
    QTreeWidget* lvPlan = nullptr;
    QTreeWidget* lvDocu = nullptr;

    // The window's popup menus (BuildMainPopups), shown by the menu bar, the ribbon, the tool bars
    // and the lists, and the submenus that fill themselves when they open.
    QMenu* popZoomDropdown = nullptr;
    QMenu* popContextPanel = nullptr;
    QMenu* popProject = nullptr;
    QMenu* popEdit = nullptr;
    QMenu* popZizaDropDown = nullptr;
    QMenu* popProofing = nullptr;
    QMenu* popSeriesDropDown = nullptr;
    QMenu* popCharDropDown = nullptr;
    QMenu* popEditMultiChar = nullptr;
    QMenu* popItemsDropdown = nullptr;
    QMenu* popLocationsDropDown = nullptr;
    QMenu* popOrganizationsDropDown = nullptr;
    QMenu* popNotesDropdown = nullptr;
    QMenu* popNoteImport = nullptr;
    QMenu* popNotesExport = nullptr;
    QMenu* popPlanDropDown = nullptr;
    QMenu* popDictDropDown = nullptr;
    QMenu* popDocu = nullptr;
    QMenu* popFileNew = nullptr;
    QMenu* popMRU = nullptr;
    QMenu* popBookmarks = nullptr;
    QMenu* popSnipDropDown = nullptr;
    QMenu* popCustomCTD = nullptr;
    QMenu* popEditorTheme = nullptr;
    QMenu* popFormatting = nullptr;
    QMenu* popSelection = nullptr;
    QMenu* popOther = nullptr;
    QMenu* popGoals = nullptr;
    QMenu* popProperties = nullptr;
    // Submenus: chapter styles (popProject), the editor popup's element inserts and character
    // notes (popEdit), the custom and global macros (popZizaDropDown), the user-defined cliché
    // searches of popProofing and of the Proofing menu.
    QMenu* mnuStyles = nullptr;
    QMenu* mnuCharName = nullptr;
    QMenu* mnuCharFirstName = nullptr;
    QMenu* mnuCharLastName = nullptr;
    QMenu* mnuCharNickName = nullptr;
    QMenu* mnuItemName = nullptr;
    QMenu* mnuLocationName = nullptr;
    QMenu* mnuOrgName = nullptr;
    QMenu* mnuCharCatch = nullptr;
    QMenu* mnuDict = nullptr;
    QMenu* mnuCharNotes = nullptr;
    QMenu* mnuZizaCustom = nullptr;
    QMenu* mnuZizaGlobal = nullptr;
    QMenu* mnuUserDefined = nullptr;
    QMenu* mnuUserDefinedSearchOnly = nullptr;
};

// Builds the main window's shared widgets into `window` and records them in `ui`.
void BuildMainUi(QMainWindow& window, TMainUi& ui);
