#pragma once
// The chapter editor's commands and view: tag inserts, tag colouring, edit commands, editor
// events, focused writing mode, themes, format tabs, macro and custom-tag inserts.
#include "chapters/ChapterHelperLinks.h"
#include <QObject>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QKeyEvent;
class QLabel;
class QListWidget;
class QProgressBar;
class QStackedWidget;
class QToolBar;
class THeaderBar;
class TChapterEditor;
class TTagColouring;
class TOpenWork;
class TProgramSettings;
class ChaptersFront;
class ReportsFront;
class MarkupFront;
class ProjectsFront;
class ElementsFront;
class QString;
class QTabWidget;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QWidget;
class QMenu;

// What the editor area takes of the program: the work, the settings, the window's commands, the
// fronts it calls, the editor and its pages, its timers and menus, the element lists its context
// menu offers, and the panes focused writing mode hides and shows again. Its `Window` is also where
// an Escape no control used arrives.
struct TEditorAreaLinks : TChapterHelperLinks {
    ReportsFront* Reports = nullptr;
    MarkupFront* Markup = nullptr;
    ProjectsFront* Projects = nullptr;
    ElementsFront* Elements = nullptr;
    QTabWidget* EditorPages = nullptr;
    QTextBrowser* PreviewView = nullptr;
    QTimer* UndoTimer = nullptr;
    QTimer* SyntaxTimer = nullptr;
    // The tick of the author's last keystroke, click or edit.
    std::uint32_t* LastActivityTick = nullptr;
    QMenu* WorkMacroMenu = nullptr;
    QMenu* GlobalMacroMenu = nullptr;
    QMenu* MacroPopup = nullptr;
    QMenu* CustomTagPopup = nullptr;
    QMenu* ThemePopup = nullptr;
    // The editor's context menu and its insert submenus.
    QMenu* EditPopup = nullptr;
    QMenu* CharacterNameMenu = nullptr;
    QMenu* FirstNameMenu = nullptr;
    QMenu* LastNameMenu = nullptr;
    QMenu* NickNameMenu = nullptr;
    QMenu* ItemNameMenu = nullptr;
    QMenu* LocationNameMenu = nullptr;
    QMenu* OrganizationNameMenu = nullptr;
    QMenu* CatchPhraseMenu = nullptr;
    QMenu* DictionaryMenu = nullptr;
    QMenu* CharacterNotesMenu = nullptr;
    QTreeWidget* CharacterList = nullptr;
    QTreeWidget* ItemList = nullptr;
    QTreeWidget* LocationList = nullptr;
    QTreeWidget* OrganizationList = nullptr;
    QTreeWidget* DefinitionList = nullptr;
    // The context pane beside the editor, its pages, and the command that closes it.
    QWidget* ContextPane = nullptr;
    QStackedWidget* ContextPages = nullptr;
    std::function<void()> CloseContextPane;
    // What focused writing mode hides, shows or colours.
    QWidget* ChaptersPanel = nullptr;
    QWidget* Ribbon = nullptr;
    QWidget* QuickSearchBar = nullptr;
    QToolBar* QuickToolBar = nullptr;
    QToolBar* FocusToolBar = nullptr;
    QTabWidget* FormatTabs = nullptr;
    QLabel* ChapterTitle = nullptr;
    QLabel* NavigationTitle = nullptr;
    QWidget* ChapterHeader = nullptr;
    QStackedWidget* ProjectPanes = nullptr;
    QWidget* FocusNav = nullptr;
    THeaderBar* HeaderBar = nullptr;
    QProgressBar* SceneProgress = nullptr;
    QWidget* ScenePanel = nullptr;
    QListWidget* SceneSelector = nullptr;
};

class TEditorArea : public QObject {
    Q_OBJECT
public:
    // Parented to the window; connects nothing until init().
    explicit TEditorArea(TEditorAreaLinks links);
    void init();

    // ---- Tag inserts (EditorInserts.cpp)
    // The standard wrap of the format commands; `action` names the command for its first-use award.
    void FormatWrap(const std::string& open, const std::string& close, const char* action);
    void actHeadingTitleExecute();
    void actFormatOrderedListExecute();
    void actFormatUnorderedListExecute();
    void actFormatSceneExecute();
    void actFormatHRExecute();
    void actFormatCommentExecute();
    void actFormatIgnoreTagExecute();
    void actSelectionStripCTDExecute();
    // The project's custom tag marks ("Open" and "Close" of every custom tag).
    std::vector<std::string> CustomTagMarks() const;

    // ---- Macro and custom-tag inserts (EditorMacros.cpp)
    void actZizaTitleExecute(QAction* sender);
    // The conditional blocks: `open` + selection + `close`.
    void ZizaBlock(const std::string& open, const std::string& close);
    // The include forms: `prefix` + quote + selection + quote + "#", caret after the first quote.
    void ZizaQuoted(const std::string& prefix);
    void popZizaDropDownPopup();
    void mnuCustomTagClick(QAction* item);
    void popCustomCTDPopup();
    void mnuCTDItemClick(QAction* item);
    void actInsertComputerNameExecute();
    void actInsertUsernameExecute();

    // ---- Colouring (EditorView.cpp)
    void tmrSyntaxTimer();
    TTagColouring& colouring() { return *colouring_; }

    // ---- Edit commands (EditorCommands.cpp)
    void tmrUndoTimer() { TakeUndoSnapshot(); }
    // The timed undo's snapshot becomes the editor's lines as they stand. Taken by the timer, and
    // whenever the editor's text becomes another chapter's or is committed, so that the timed undo
    // never brings one chapter's text into another.
    void TakeUndoSnapshot();
    const std::vector<std::string>& UndoSnapshot() const { return undoSnapshot_; }
    void actEditBigUndoExecute();
    void actEditCopyExecute();
    void actEditCutExecute();
    void actEditPasteExecute();
    void actPastePlainTextExecute();
    void btnPasteFromRTFClick();
    void actEditConvertBackExecute();
    void actEditCountQuotesExecute();
    // Replaces the selection by `change` of it; the result stays selected.
    void ChangeSelection(std::string (*change)(const std::string&));
    void actTrimBlankLinesExecute();

    // ---- Events, focus mode, themes (EditorView.cpp)
    void rtfEditorChange();
    void rtfEditorKeyDown();
    // True when the typed character started a colouring pass.
    bool rtfEditorKeyPress(QKeyEvent* e);
    void rtfEditorMouseDown();
    void rtfEditorSelectionChange();
    void actFocusWritingModeExecute();
    void btnFocusTopClick();
    void btnFocusBottomClick();
    void btnFocusNextClick();
    void btnFocusBackClick();
    void popEditorThemePopup();
    // The editor's context menu: the insert submenus refilled from the story elements (EditorContextMenu.cpp).
    void popEditPopup();
    void mnuCharNameItemClick(QAction* item);
    void mnuCharNotesAddClick(const std::string& guid);
    void mnuThemeItemClick(const std::string& section);
    // ---- The editor's pages (EditorPreview.cpp)
    void pcEditorChange(int page);
    // The shown chapter converted to HTML, as the exports would convert it, in the preview page.
    void ShowChapterPreview();
    // The page the preview shows, as written into the preview.
    std::string ChapterPreviewPage();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // What the handler files reach of the program, defined beside the constructor.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const QString& name) const;
    ChaptersFront& chapters() const;
    ReportsFront& reports() const;
    MarkupFront& markup() const;
    QTreeWidget* chapterList() const;
    QTabWidget* editorPages() const;
    QTextBrowser* previewView() const;
    QTimer* undoTimer() const;
    // The macro menus (the work's and the program's), the macro drop-down and the custom tag popup.
    QMenu* workMacroMenu() const;
    QMenu* globalMacroMenu() const;
    QMenu* macroPopup() const;
    QMenu* customTagPopup() const;
    TChapterEditor& ed() const;
    bool chapterSelected() const;
    void touched(); // the work is modified and the colouring runs
    // Escape in the window: closes the spelling pane when it is shown, or else leaves focused
    // writing mode; false when it did neither.
    bool escapePressed();
    void awardGlobal(const char* key, const char* title, const char* text);
    void awardProject(const char* key, const char* title, const char* text);
    void connectInserts();
    void connectMacros();
    void connectCommands();
    void connectView();
    void connectContextMenu();
    void buildFormatTabs();
    void buildFocusNav();
    void selectChapterRow(int row);
    void on(const char* action, void (TEditorArea::*handler)());
    void connectAction(QAction* a, std::function<void()> handler);

    TEditorAreaLinks links_;
    TTagColouring* colouring_ = nullptr;
    std::vector<std::string> undoSnapshot_;
};
