#pragma once
#include "elements/ElementEditorContext.h"
#include "elements/ElementKinds.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QAction;
class QTimer;
class QTreeWidget;
class QTabWidget;
class QToolBar;
class QMenu;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QLabel;
class QWidget;
class TfrmMain;
class TMainStatus;
class QStackedWidget;
class QProgressBar;
class MarkupFront;
class ReportsFront;
class THtmlPanel;
class TfrmDLGCharacter;
class ChaptersFront;
class TOpenWork;
class TProgramSettings;
class TInterchangeEntryEditor;
class TWorkListView;
class QTreeWidgetItem;
class TWriterLabel;
struct TPlanEditorLinks;
enum class TRecordList : int;

// Story elements: the command handlers of this area and the services it offers to the others.
class ElementsFront {
public:
    explicit ElementsFront(TfrmMain& main);
    ElementsFront(const ElementsFront&) = delete;
    ElementsFront& operator=(const ElementsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // The previews under the lists follow their lists' selections again; run once the lists were
    // emptied or refilled (another work), so that no element of the work before stays in sight.
    void ShowElementPreviews();

    // ---- Element list pages (ElementLists.cpp)
    QTreeWidget* listOf(TElementKind kind) const;
    // The page's tool bar.
    QToolBar* toolBarOf(TElementKind kind) const;
    // The drop-down menus of further commands the pages' tool bars offer.
    enum class TPageMenu {
        CharacterSelect,
        CharacterMultiEdit,
        ItemSelect,
        LocationSelect,
        OrganizationSelect,
        NoteSelect,
        NoteImport,
        NoteExport,
        DictionarySelect,
        PlanSelect,
        DocumentSelect,
    };
    // The preview panel under the page's list, whose height the work keeps; nullptr for a page
    // without one. A page that builds its preview records it in previewPanels_.
    QWidget* previewPanel(TElementKind kind) const;
    void SelectAll(TElementKind kind);
    void SelectNone(TElementKind kind);
    void SelectInvert(TElementKind kind);
    // Selects exactly the rows whose mention column reads "Unused".
    void SelectUnused(TElementKind kind);
    void FindByTag(TElementKind kind);
    // Deletes the selected elements after the kind's question.
    void DeleteSelected(TElementKind kind);
    // Recomputes the kind's mention columns from the chapter store.
    void RefreshMentions(TElementKind kind);
    void actCharRefreshExecute() { RefreshMentions(TElementKind::Character); }
    void actItemRefreshExecute() { RefreshMentions(TElementKind::Item); }
    void actLocationRefreshExecute() { RefreshMentions(TElementKind::Location); }
    void actOrgRefreshExecute() { RefreshMentions(TElementKind::Organization); }
    void actDictRefreshExecute() { RefreshMentions(TElementKind::Dictionary); }
    // The "Display Name" of the character with that GUID (any case); empty when none.
    std::string CharacterNameByGUID(const std::string& guid) const;
    // The tag-list editor on a comma-separated line: the edited line on OK, nothing when cancelled.
    std::optional<std::string> EditTagList(const std::string& tags);

    // ---- Characters page (ElementCharacters.cpp)
    void lvCharactersClick();
    void MoveCharacter(int delta);
    // Opens the selected character's related link; says so when there is none.
    void btnCharacterLaunchURLClick();
    void actCharSelectByNameExecute();
    // Selects the characters whose full name another character has too.
    void actCharSelectDupeFullnameExecute();
    // Selects the double-clicked "In" character in the characters list and edits it.
    void lvCharInDblClick();
    void actCharMultiEditImportanceExecute();
    void actCharMultiEditTypeExecute();
    void actCharMultiEditOriginExecute();
    void actCharMultiEditTagExecute();
    void actCharMultiEditColorExecute();

    // ---- Adding and editing characters (ElementCharacterEdit.cpp)
    void actCharAddExecute();
    void actCharEditExecute();
    // The character editor run on a character file alone; OK writes the file back.
    void EditCharacterFile(const std::string& fileName);
    // What the element editors get of the window: names, folders, settings and commands.
    TElementEditorContext editorContext() const;
    // Panel buttons of the characters page.
    void txtCharURLButtonClick();
    void txtCharVisualizationButtonClick();

    // ---- Items, locations and organisations (ElementPlacePanels.cpp, ElementPlaceEdits.cpp)
    void actItemAddExecute();
    void actItemEditExecute();
    void actLocationAddExecute();
    void actLocationEditExecute();
    void actOrgAddExecute();
    void actOrgEditExecute();
    // The detail panel of the kind's selected row (items, locations, organisations).
    void ShowPlacePanel(TElementKind kind);
    // Opens the selected row's related link; says so when there is none.
    void LaunchPlaceLink(TElementKind kind);
    // Selects the double-clicked "In" row's element in its list and edits it.
    void PlaceInDblClick(TElementKind kind);

    // ---- In-chapter lists (ElementsIn.cpp)
    // Rebuilds the lists of the elements named in the editor's current text.
    void btnRefreshInClick();
    QTabWidget* pcChapterReport = nullptr;
    QTreeWidget* lvCharIn = nullptr;
    QTreeWidget* lvItemsIn = nullptr;
    QTreeWidget* lvLocationsIn = nullptr;
    QTreeWidget* lvOrganizationsIn = nullptr;
    QTreeWidget* lvDictIn = nullptr;
    QPushButton* btnRefreshIn = nullptr;

    // ---- Notes page (ElementNotes.cpp)
    void actNotesAddExecute();
    void actNotesEditExecute();
    void actNotesImportTXTExecute();
    void actNotesExportHTMLExecute();
    // Shows the selected note's body as HTML under the list.
    void lvNotesClick();
    // The notes page shown: the selected note, or the first one when none is selected.
    void ShowNotesPage();
    void btnNotesLaunchURLClick();
    TWriterLabel* stPreview = nullptr;
    THtmlPanel* htmNotePreview = nullptr;
    QToolButton* btnNotesLaunchURL = nullptr;

    // ---- Plan page (ElementPlan.cpp)
    // What the plan editor takes of the open work, the lists and the chapter editor.
    TPlanEditorLinks planEditorLinks() const;
    void actPlanAddExecute();
    void actPlanEditExecute();
    // Shows the selected entry in the panel under the list.
    void lvPlanClick();
    QLineEdit* txtPlan_Title = nullptr;
    QLineEdit* txtPlan_Status = nullptr;
    QLineEdit* txtPlan_AssociatedChapter = nullptr;
    QLineEdit* txtPlan_AssociatedGUID = nullptr;
    QPlainTextEdit* memPlan_Plan = nullptr;

    // ---- Dictionary page (ElementDictionary.cpp)
    void actDictAddExecute();
    void actDictEditExecute();
    void actDictSearchByWordExecute();
    void btnDictionaryLaunchURLClick();
    // Edits the entry double-clicked in the chapter's dictionary list.
    void lvDictInDblClick();
    QToolButton* btnDictionaryLaunchURL = nullptr;

    // ---- Research documents page (ElementDocuments.cpp)
    void actDocuAddExecute();
    void actDocuEditExecute();
    // One document as HTML or text, several as HTML files into a folder.
    void actDocuExportExecute();
    void actDocuImportExecute();
    void actDocuFindByTitleExecute();
    void actDocuFindBySummaryExecute();
    // Shows the selected document as HTML under the list.
    void lvDocuClick();
    THtmlPanel* htmDocu = nullptr;

    // ---- Interchange files (ElementInterchange.cpp)
    // Export and import of one kind of element (TInterchangeType) through an interchange file.
    void ExportInterchange(int type);
    void ImportInterchange(int type);
    // A character file taken in by the character import.
    void ImportCharacterFile(const std::string& fileName);
    void actToolsInterchangeEditorExecute();
    // The interchange file editor on `fileName` as the program's whole run (a command-line file).
    void RunInterchangeEditor(const std::string& fileName);
    // The element editors the interchange file editor runs on a file's entries, by kind.
    std::function<std::unique_ptr<TInterchangeEntryEditor>(int type)> interchangeEntryEditors();

private:
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const char* name) const;
    ChaptersFront& chapters() const;
    // The editor's pages, the chapter editor's lines and the auto-save timer,
    // which the "In" lists' refresh holds still while it runs.
    QTabWidget* editorPages() const;
    std::vector<std::string> editorLines() const;
    QTimer* autoSaveTimer() const;
    // The timers an element command holds still while its editor is open.
    QTimer* hourlyTimer() const;
    QTimer* updateTimer() const;
    // The status bar's message panel.
    TMainStatus& status() const;
    // The window's project pages (0 shows the chapter editor) and its progress bar.
    QStackedWidget* projectPages() const;
    QProgressBar* progressBar() const;
    // The chapter editor's selected text as it stands; empty without an editor.
    std::string editorSelText() const;
    // The window's actions follow the lists' selections now rather than at the next tick.
    void updateControls() const;
    MarkupFront& markup() const;
    ReportsFront& reports() const;
    // The settings dialog and the help, which the element editors offer.
    void openSettings() const;
    void helpContents() const;
    // A chapter switch, commit or scan is under way.
    bool editorBusy() const;
    QMenu* pageMenu(TPageMenu which) const;

    // The work's list of the kind's elements and the window's view of it. Commands that add,
    // remove or move elements change the work's list; the view follows.
    static TRecordList recordListOf(TElementKind kind);
    TWorkListView& listView(TElementKind kind) const;
    // The element joins the end of the work's list of its kind (a sorting list: the place its sort
    // gives it); its row is made from its record.
    QTreeWidgetItem* appendElement(TElementKind kind, const std::string& guid);
    // An element the kind's Add command made joins the work's list as `appendElement` has it; its
    // mention cells stay as an add leaves them until they are counted.
    void addElement(TElementKind kind, const std::string& guid);
    // The element of the view's row `at` leaves the work's list (and the view its row).
    void removeShownElement(TElementKind kind, int at);
    // Each list's view makes the row of an element the work's list gains from its record.
    void initRowMakers();

    void initInterchange();
    void initDocumentsPage();
    void findDocuments(const char* prompt, int column);
    // Selects exactly the rows of `lv` whose text (`textOf`) holds `answer`, case ignored as every
    // search ignores it ("STRASSE" selects "Straße", an accent typed either way is one).
    static void selectRowsHolding(QTreeWidget* lv, const std::string& answer,
                                  const std::function<std::string(const QTreeWidgetItem&)>& textOf);
    void initDictionaryPage();
    void initPlanPage();
    void initNotesPage();
    void initLists();
    void initToolBars();
    void initCharacterPanel();
    void initInLists();
    void initPlaces();
    bool projectOpen() const;
    // The trimmed selection of the chapter editor while the chapter page shows; element adds
    // start with it.
    std::string editorSelection() const;
    // Whether adds and edits recount the mentions (the "Toggle Automatically Refresh Reports" mark).
    bool automaticRefresh() const;
    // Writes the work; says so when that failed (the change stays in memory for the next save).
    bool writeProject(const std::string& what);
    void takeViewerChoices(const TfrmDLGCharacter& dlg, const std::string& portrait);
    // Connections of the remaining characters to deleted ones are removed from the work's document.
    void dropConnectionsToMissingCharacters();

    TfrmMain& main_;
    // The detail panels of the item, location and organisation pages.
    std::shared_ptr<struct TPlacePanels> places_;
    std::array<QWidget*, 8> previewPanels_{}; // by TElementKind
};

// Index of the first row whose caption equals `text` exactly; -1 when none.
int IndexOfListCaption(const QTreeWidget* list, const std::string& text);
bool ListCaptionExists(const QTreeWidget* list, const std::string& text);
