#pragma once
#include "work/ChapterRows.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

class TfrmMain;
class TChapterTools;
class TEditorArea;
class TChapterPanel;
class TPaneHeight;
class QAction;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class TWorkListView;
class QWidget;
struct TChapterRecord;
enum class TCommitKind;
class TProofing;
class TChapterEditor;
class TOpenWork;
class TProgramSettings;
class ProjectsFront;
class ReportsFront;
class MarkupFront;
class ElementsFront;
class QPlainTextEdit;
class QStackedWidget;
class QString;
class QMenu;
class QProgressBar;
class QLabel;
class QTabWidget;
class TWriterLabel;
struct TNewChapter;
struct TChapterHelperLinks;
struct TChapterPanelLinks;
struct TChapterToolsLinks;
struct TEditorAreaLinks;
struct TProofingLinks;

// Chapters, editor and proofing: the command handlers of this area and the services it offers to the others.
class ChaptersFront {
public:
    explicit ChaptersFront(TfrmMain& main);
    ChaptersFront(const ChaptersFront&) = delete;
    ChaptersFront& operator=(const ChaptersFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // Whether the word is in the spell-check word list, its case ignored (TWordLists::Contains).
    bool IsKnownWord(const std::string& word) const;
    // Rebuilds the user-defined cliché search menu from the settings list "Cliche".
    void LoadCliches();
    // Moves the selected chapter into the work's recycle bin (ChaptersDelete.cpp).
    void actContentDeleteExecute();

    // ---- The editor's commands, view and colouring (EditorArea.h)
    void initEditorCommands();
    TEditorArea& editorArea() { return *editorArea_; }
    void tmrSyntaxTimer();
    // ---- end of the editor's commands
    // ---- Chapter switch, chapter list and chapter panel (ChapterSwitch.cpp, ChapterList.cpp)
    void initChapterSwitch();
    // Commits the shown chapter, then shows the selected row's chapter; nothing while EditorBusy.
    void lvProjectClick();
    // The switch as the author asks for it, by a click or a key in the chapter list: the chosen
    // chapter's text comes to the front.
    void showChosenChapter();
    // Many chapters switched to in a row (an import of many files): while one of these is alive the
    // switch leaves out the refreshes that go over every row (counts, totals and goals, choice
    // lists, scenes, colouring, action states, element links); the last one to go runs them once.
    class TBulkSwitches {
    public:
        explicit TBulkSwitches(ChaptersFront& chapters);
        ~TBulkSwitches();
        TBulkSwitches(const TBulkSwitches&) = delete;
        TBulkSwitches& operator=(const TBulkSwitches&) = delete;

    private:
        ChaptersFront& chapters_;
    };
    // Commits the shown chapter without showing another.
    void SaveCurrentChapter();
    // The editor was emptied and holds no chapter (a new or another work): the timed undo and the
    // versions list forget the chapter it held.
    void EditorCleared();
    // The window shows no chapter (cleared for another work, or the last chapter went): the chapter
    // panel, its choices, the scene list and the spelling page keep nothing of the chapter before,
    // and the editor takes no text until a chapter is shown.
    void ShowNoChapter();
    void tmrSaveToProjectTimer();
    double GetDefaultZoom() const;
    TChapterPanel& panel() { return *panel_; }
    // Recounts every row's words and the running totals.
    void actContentRefreshChapterListExecute();
    // Words of a chapter's stored text (not the editor's). A count is kept per content revision of
    // the store and made again only when the text or the count settings change; while the work's
    // variables take part in counts (they may change at any time) every count is made afresh.
    int StoredChapterWords(const std::string& guid);
    // A count of the chapter's stored text made elsewhere (the load counts each text as it reads it).
    void RememberChapterWords(const std::string& guid, int words);
    void tmrUpdateChaptersTimer();
    void tmrIdleUpdateTimer();
    // Row of the GUID (letter case ignored), or -1.
    int FindChapterItem(const std::string& guid) const;
    bool ChapterExists(const std::string& guid) const;
    // Selects the row of exactly this GUID without showing its chapter.
    void SelectChapterByGUID(const std::string& guid);
    void popProjectPopup();
    void mnuStyleItemClick(QAction* item);
    void actContentSetStyleExecute();
    void actContentClearStyleExecute();
    void actContentSetColorExecute();
    // Every marker action: the row's marker becomes the action's tag.
    void actMarkerBlueExecute(QAction* sender);
    void actMarkerRemoveExecute();
    QTreeWidgetItem* selectedChapterRow() const;
    // Every chapter of the work with its record, and whether the list shows it selected or checked,
    // for the plain work of the other areas.
    TChapterRows chapterRows() const;
    // ---- The chapter order and the chapters' records (ChapterOrder.cpp): the work holds them, the
    // list view shows them.
    // Puts the chapter `guid` with its record at `at` of the work's chapter order, -1 at its end.
    // Returns the row that shows it.
    QTreeWidgetItem* InsertChapter(int at, const std::string& guid, TChapterLine line);
    // Changes the record of the chapter at `at` of the order (nothing when there is none).
    void changeChapterLine(int at, const std::function<void(TChapterLine&)>& change);
    // The place in the order of the chapter chosen in the list (the current row when it is
    // selected, else the first selected one), -1 when none is; and its GUID.
    int selectedChapterIndex() const;
    std::string selectedChapterGUID() const;
    // Makes the chapter at `at` the only one chosen in the list (none for -1), without showing it.
    void selectChapterOnly(int at);
    // Whether the chapter list takes the author's clicks; a load, save or long command turns it off.
    bool chapterListOn() const;
    void setChapterListOn(bool on);
    // The widths of the list's title and word-count columns, which the work's file keeps.
    std::pair<int, int> chapterColumnWidths() const;
    void setChapterColumnWidths(int title, int words);
    // ---- Proofing: spell check, quick-correct, clichés, rules, names, look-ups (Proofing*.cpp)
    void initProofing();
    TProofing& proofing() { return *proofing_; }
    // ---- end of proofing
    // ---- Adding, inserting, moving, renaming and marking chapters (ChaptersAdd.cpp, ChaptersMove.cpp).
    void initChapterCommands();
    void actContentAddExecute();
    void actContentInsertChapterExecute();
    void actContentAddMultipleChaptersExecute();
    void actContentMoveUpExecute();
    void actContentMoveDownExecute();
    void actContentRenameChapterExecute();
    void actContentEditExecute();
    void actContentTagDisincludedExecute();
    void actContentPostedURLExecute();
    // Check actions: the first use shows the pane, the next hides it.
    void actContentViewNotesExecute();
    void actContentViewPlanExecute();
    // The chapter manager: many chapters' properties edited at once (ChaptersManager.cpp).
    void actContentMultiExecute();
    // ---- end of the chapter commands

    // ---- Scenes, versions, footnotes, favourites, to-do, snippets and search (ChapterTools*.cpp)
    TChapterTools& tools() { return *tools_; }
    void initChapterTools();
    // The chapter versions list, whose column widths the work keeps.
    QTreeWidget* versionsList() const;
    // ---- end of the chapter tools

private:
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const QString& name) const;
    ProjectsFront& projects() const;
    ReportsFront& reports() const;
    MarkupFront& markup() const;
    ElementsFront& elements() const;
    QTreeWidget* chapterList() const;
    // The chapter list view's binding to the work's chapter order.
    TWorkListView& chapterView() const;
    TChapterEditor* chapterEditor() const;
    // The row of the chapter the editor shows; -1 when none.
    int& shownChapterIndex() const;
    // A chapter switch, commit or scan is under way.
    bool& editorBusy() const;
    // The timers a chapter change holds still, and the control update run at once afterwards.
    QTimer* updateTimer() const;
    QTimer* countsTimer() const;
    QTimer* scenesTimer() const;
    QTimer* autoSaveTimer() const;
    QTimer* saveToProjectTimer() const;
    void updateControlsNow() const;
    QTimer* chaptersTimer() const;
    // A whole load or save is under way.
    bool loadSaveBusy() const;
    // The editor page actions' check marks follow the shown page.
    void syncEditorActions() const;
    // The chapter list's popup and its submenu of chapter styles.
    QMenu* projectPopup() const;
    QMenu* stylesMenu() const;
    // The character list the viewpoint choices offer.
    QTreeWidget* characterList() const;
    // The window's progress bar and a panel of its status bar, for long passes over the chapters.
    QProgressBar* progressBar() const;
    void setStatusText(int panel, const QString& text) const;
    // The actions' enabled states follow the work at once.
    void refreshControlStates() const;
    // The three-act help: the window's explanation and its web page.
    void showThreeActHelp() const;
    void openThreeActLink() const;
    // The add-chapter dialog filled from the work's remembered inputs; on OK remembers them again
    // and gives the new chapter's properties (ChaptersAdd.cpp).
    std::optional<TNewChapter> askNewChapter(const std::string& proposal, bool insert);
    // The pages beside the chapter list, and the context pane with its plan and notes memos.
    QStackedWidget* projectPanes() const;
    QWidget* contextPane() const;
    QStackedWidget* contextPages() const;
    QPlainTextEdit* contextPlanMemo() const;
    QPlainTextEdit* contextNotesMemo() const;
    // The editor's pages and its format tabs, the panel of the chapter list, the scene panel, and
    // the chapter's title captions above the editor and in the navigation bar.
    QTabWidget* editorPages() const;
    QTabWidget* formatTabs() const;
    QWidget* chaptersPanel() const;
    QWidget* scenePanel() const;
    TWriterLabel* chapterTitle() const;
    TWriterLabel* navigationTitle() const;
    // The plan list the plan choices follow.
    QTreeWidget* planList() const;
    // The timed undo, and the delayed display of the chapter remembered at open with its row.
    QTimer* undoTimer() const;
    QTimer* selectorTimer() const;
    int& pendingChapterIndex() const;
    // The tick of the author's last keystroke, click or switch.
    std::uint32_t& lastActivityTick() const;
    void uncheckEditorActions() const;
    // What the area's own objects take of the window: the chapter panel, the chapter tools, the
    // editor's commands and view, and proofing.
    TChapterPanelLinks panelLinks();
    TChapterToolsLinks toolsLinks();
    TChapterHelperLinks helperLinks();
    TEditorAreaLinks editorLinks();
    TProofingLinks proofingLinks();

    void initChapterList();
    // The list view makes the rows of chapters it does not show yet with makeChapterRow.
    void initChapterOrder();
    QTreeWidgetItem* makeChapterRow(const std::string& guid);
    // The entry at `at` of the chapter order is now `guid` (a row given a GUID it lacked).
    void RenameChapterEntry(int at, const std::string& guid);
    void fillChoiceLists();
    void fillViewpoints();
    void showViewpoint(const std::string& viewPoint, bool fallBack);
    // The panel's choices of characters and plans follow their lists at once (an add, a rename, a
    // delete), the shown chapter's choice kept while its element is there.
    void followElementLists();
    void refreshElementChoices();
    std::string repairedGuid(QTreeWidgetItem* row);
    TChapterRecord shownRecord(const std::string& guid);
    bool commitShown(TCommitKind kind);
    void loadSelected(QTreeWidgetItem* row);
    // What a switch refreshes after it, over every row; `row` is the row switched to, if any.
    void refreshAfterSwitch(QTreeWidgetItem* row);
    int bulkSwitches_ = 0;
    struct TCountMemo {
        std::uint64_t revision = 0;
        int words = 0;
    };
    // False (and nothing kept) while counts cannot be kept; forgets every count when the count
    // settings changed since the last call.
    bool countsKeepable();
    std::unordered_map<std::string, TCountMemo> countMemo_;
    std::string countMemoSettings_;
    TChapterPanel* panel_ = nullptr; // owned by the window
    // The heights the writer gave the shown chapter's scene panel and version list (owned by
    // their splitters).
    TPaneHeight* scenePane_ = nullptr;
    TPaneHeight* versionPane_ = nullptr;
    QTimer* tmrIdleUpdate_ = nullptr;
    // ---- end of chapter switch, list and panel

    TfrmMain& main_;
    TEditorArea* editorArea_ = nullptr; // owned by the window
    TProofing* proofing_ = nullptr; // owned by the window (a QObject child)
    void moveSelectedChapter(int step);
    void toggleContextPane(const char* actionName, int page, QWidget* memo);
    std::unique_ptr<TChapterTools, void (*)(TChapterTools*)> tools_{nullptr, nullptr};
};
