#pragma once
// The widgets of the main window that several areas of the program share, by their names.
class QLabel;
class QLineEdit;
class QListWidget;
class QMainWindow;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QSplitter;
class QStackedWidget;
class QTabWidget;
class QTextBrowser;
class TChapterEditor;
class QToolBar;
class QTreeWidget;
class QWidget;
class THeaderBar;
class THtmlPanel;
class TRibbon;

struct TMainUi {
    TRibbon* spkMain = nullptr;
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
    QLabel* stProject = nullptr;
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
    QLabel* stSeries = nullptr;
    QToolBar* tbSeries = nullptr;
    QTreeWidget* lvSeries = nullptr;
    THeaderBar* hdrSeries = nullptr;
    QWidget* tsToDoView = nullptr;
    QLabel* stProjectToDo = nullptr;
    QTreeWidget* lvToDo = nullptr;

    // Right: the main notebook, page 0 the chapter editor.
    QStackedWidget* nbProject = nullptr;
    QWidget* pnlChapterHeader = nullptr;
    QLabel* tsChapterTitle = nullptr;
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
    QWidget* pnlFocusNav = nullptr;
    QLabel* tsChapterTitle_Nav = nullptr;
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
};

// Builds the main window's shared widgets into `window` and records them in `ui`.
void BuildMainUi(QMainWindow& window, TMainUi& ui);
