#pragma once
// The chapter tools around the editor: scenes, versions, footnotes, favourites, quick search, the
// to-do list, snippets and find/replace in one chapter or across all of them. Owned by the
// chapters front; its handlers are spread over the ChapterTools*.cpp files.
#include "chapters/ChapterHelperLinks.h"
#include "chapters/ChapterEditor.h"

#include <functional>
#include <string>
#include <vector>

class QLabel;
class QListWidget;
class QProgressBar;
class QCheckBox;
class QLineEdit;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class QAction;
class TBigIniFile;
class TOpenWork;
class TProgramSettings;
class ChaptersFront;
class ReportsFront;
class QMenu;
class QString;
class QTabWidget;
class QTimer;
class QPushButton;
class QToolBar;
class TfrmDLGSearchDocument;
class TWriterLabel;
struct TSearchDocumentLinks;

// What the chapter tools take of the program: the work, the settings, the window's commands, the
// fronts they call, the editor and its pages, the scene selector, the lists and search box of the
// pages beside the chapter list, and the timers they start or hold still.
struct TChapterToolsLinks : TChapterHelperLinks {
    ReportsFront* Reports = nullptr;
    // The row of the chapter the editor shows; -1 when none.
    const int* ShownChapterIndex = nullptr;
    // A chapter switch, commit or scan is under way.
    bool* EditorBusy = nullptr;
    QTabWidget* EditorPages = nullptr;
    // The editor's page, which the change browser joins below the editor.
    QWidget* ContentPage = nullptr;
    QMenu* SnippetMenu = nullptr;
    QWidget* ScenePanel = nullptr;
    QListWidget* SceneSelector = nullptr;
    QTimer* SceneTimer = nullptr;
    QTimer* SelectorTimer = nullptr;
    QTimer* AutoSaveTimer = nullptr;
    QTimer* UpdateTimer = nullptr;
    QTimer* CountsTimer = nullptr;
    QTabWidget* ProjectPages = nullptr;
    QLabel* FavouritesHeading = nullptr;
    QTreeWidget* FavouritesList = nullptr;
    QTreeWidget* QuickSearchList = nullptr;
    QTreeWidget* ToDoList = nullptr;
    QLineEdit* QuickSearchBox = nullptr;
    QWidget* QuickSearchPage = nullptr;
    // The row of the quick search box and its button.
    QWidget* QuickSearchBar = nullptr;
    QPushButton* QuickSearchButton = nullptr;
    QToolBar* QuickToolBar = nullptr;
    QProgressBar* ProgressBar = nullptr;
};

class TChapterTools {
public:
    explicit TChapterTools(TChapterToolsLinks links);
    TChapterTools(const TChapterTools&) = delete;
    TChapterTools& operator=(const TChapterTools&) = delete;

    // Builds the tools' widgets into the window's containers and connects the actions.
    void init();

    // The chapter switch on the row selected in the chapter list.
    void ShowSelectedChapter();

    // ---- Scenes (ChapterToolsScenes.cpp)
    void btnDoScenesClick();
    void actSceneRefreshSelectorExecute() { btnDoScenesClick(); }
    void tmrUpdateScenesTimer();
    // On every counts tick: the rows' word counts follow the typing without waiting for the
    // 30-second rebuild; nothing is done while the text is unchanged since the last count.
    void RefreshSceneCounts();
    void lbSceneSelectorClick();
    // No chapter is shown (the window was cleared for another work): no scene is listed.
    void ClearSceneSelector();
    bool SceneSelectorBusy = false;
    std::vector<int> SceneOffsets;                    // the caret offset of each row's heading
    std::vector<std::pair<int, int>> SceneRanges;     // first and last character of each row's scene

    // ---- Versions (ChapterToolsVersions.cpp)
    // The shown chapter's versions; run by every chapter switch. With no chapter shown the list is
    // emptied.
    void actVersionLoadExecute();
    // The versions page takes the editor's font, colours and zoom.
    void TakeEditorLook();
    void actVersionAddExecute();
    void actVersionEditExecute();
    void actVersionDeleteExecute();
    void actVersionRestoreExecute();
    void actVersionFindFirstExecute();
    void actVersionFindNextExecute();
    void btnVersionFindNextCharClick();
    void lvVersionsClick();
    QWidget* tsVersions = nullptr;
    QTreeWidget* lvVersions = nullptr;
    QTextEdit* rtfVersion = nullptr;
    TWriterLabel* lblVersionTitle = nullptr;
    QLabel* imgChange = nullptr;
    QLabel* imgNoChange = nullptr;
    QWidget* pnlChanges = nullptr;
    QTextEdit* memChangedLine = nullptr;
    int LastChangeLine = -1;
    bool ChangeFound = false;
    std::string VersionLine;
    int ChangeLineStart = 0;
    int ChangeChar = -1;
    int ChangeCharPos = -1;
    int ChangeLineLength = -1;

    // ---- Footnotes (ChapterToolsFootnotes.cpp)
    void actFootnoteInsertExecute(QAction* sender);
    void actFootnoteAddExecute();
    void actFootnoteEditExecute();
    void actFootnoteDeleteExecute();
    void actFootnoteClearExecute();
    // The chapter panel's footnote list; the chapter switch fills it and the commit reads it.
    QTreeWidget* lvFootnotes = nullptr;

    // ---- Favourites, quick search, to-do (ChapterToolsLists.cpp)
    void actFavAddExecute();
    void actFavRemoveExecute();
    void stFavsClick();
    void lvFavsDblClick();
    void btnQuickSearchClick();
    void lvQuickSearchDblClick();
    void actToDoAddExecute();
    void actToDoEditExecute();
    void actToDoDeleteExecute();
    void actToDoDeleteCheckedExecute();
    QCheckBox* chkSearchIgnoreCase = nullptr;
    QProgressBar* pbarSearch = nullptr;

    // ---- Snippets (ChapterToolsSnippets.cpp)
    void popSnipDropDownPopup();
    void mnuSnipItemClick(const std::string& path);
    void actSnipSaveExecute();
    void actSnipManageExecute();

    // ---- Find and replace (ChapterToolsFind.cpp)
    void actFindFindInDocumentExecute();
    void actFindFindAgainExecute();
    void txtQSearchButtonClick();
    void actFindSearchandReplaceInDocumentExecute();
    // The last search and replacement texts are the window's, travelling with the work.
    std::string& SearchText();
    std::string& LastReplaceText();
    // Match case and whole word of Find Again and the quick find box, kept in the settings.
    TSearchOptions SearchOptions() const;
    void SetSearchOptions(TSearchOptions options);
    QLineEdit* txtQSearch = nullptr;

    // ---- Across all chapters (ChapterToolsGlobal.cpp)
    void actFindFindInEntireDocumentExecute();
    void actFindSearchAndReplaceInEntireDocumentExecute();
    // What the whole-work search window takes: the work, the settings, the chapter list, the
    // quick search list and box, and the switch to the chapter selected in the list.
    TSearchDocumentLinks searchDocumentLinks() const;

private:
    // Fills the selector from the editor text and keeps the selected row; no timer is touched.
    void fillSceneSelector();
    int sceneRevision_ = -1; // the editor document's revision the selector was counted from

    void buildVersionWidgets();
    void buildFootnoteWidgets();
    void connectActions();
    void resetChangeBrowser();
    void findChange(bool fromTop);
    // The change browser found nothing to show: it says so.
    void showNoChange(const std::vector<std::string>& version, const std::vector<std::string>& editorLines);
    // The changed / unchanged icon compares the editor's text as it reads now.
    void refreshChangeIcons();
    void showChange(int index, const std::vector<std::string>& version, const std::vector<std::string>& editor,
                    int searchStart);
    std::string selectedChapterGuid() const;
    std::string selectedChapterTitle() const;
    // The row of the chapter the editor shows (row CurrentChapterIndex), or nullptr when none is
    // shown: the versions belong to it, whatever row the list has selected.
    const QTreeWidgetItem* shownChapterRow() const;
    std::string shownChapterGuid() const;
    QTreeWidgetItem* findChapterRow(const std::string& guid) const;
    void setChapterPage(int index);
    void awardGlobalAchievement(const char* key, const std::string& title, const std::string& text);
    bool projectOpen() const;
    // Whether the footnote definitions of the shown chapter may change now.
    bool footnotesChange() const;

    // What the handler files reach of the program, defined beside the constructor.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const QString& name) const;
    ChaptersFront& chapters() const;
    ReportsFront& reports() const;
    TChapterEditor* chapterEditor() const;
    QTreeWidget* chapterList() const;
    QTabWidget* editorPages() const;
    QMenu* snippetMenu() const;
    // The row of the chapter the editor shows; -1 when none.
    int shownChapterIndex() const;
    // A chapter switch, commit or scan is under way; the scene scan holds it while it reads.
    bool& editorBusy() const;
    QWidget* scenePanel() const;
    QListWidget* sceneSelector() const;
    QTimer* sceneTimer() const;
    QTimer* selectorTimer() const;
    QTimer* autoSaveTimer() const;
    // The pages beside the chapter list and the lists and search box on them.
    QTabWidget* projectPages() const;
    QTreeWidget* favouritesList() const;
    QTreeWidget* quickSearchList() const;
    QTreeWidget* toDoList() const;
    QLineEdit* quickSearchBox() const;
    QWidget* quickSearchPage() const;
    QProgressBar* progressBar() const;
    QTimer* updateTimer() const;
    QTimer* countsTimer() const;
    // A new whole-work search window over the window, which deletes itself when closed.
    TfrmDLGSearchDocument* newSearchWindow() const;

    TChapterToolsLinks links_;
};
