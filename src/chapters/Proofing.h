#pragma once
// The proofing commands of the chapter editor: spell check, quick-correct, clichés and problem
// words, best-practice rules, capitals of names, web look-ups and the writing tools.
#include "chapters/ChapterHelperLinks.h"
#include <QObject>

class TBigIniFile;

#include <functional>
#include <string>
#include <vector>

class QAction;
class QLineEdit;
class QListWidget;
class QMenu;
class QToolButton;
class TChapterEditor;
class TMainStatus;
class TOpenWork;
class TProgramSettings;
class ChaptersFront;
class ProjectsFront;
class QProgressBar;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QWidget;
struct TSearchOptions;

using TStrings = std::vector<std::string>;

// Replaces every hit of `find` in the editor from the top by `replacement`; each search resumes
// right after the inserted text, so a replacement that holds the phrase is not searched again.
// With `keepWhenBlank`, a blank replacement leaves the hits as they are. The count of replacements.
int ReplaceInEditor(TChapterEditor& editor, const std::string& find, const std::string& replacement,
                    const TSearchOptions& options, bool keepWhenBlank = false);
// The same, each hit replaced by what `replacementFor` makes of the text found.
int ReplaceInEditor(TChapterEditor& editor, const std::string& find,
                    const std::function<std::string(const std::string& found)>& replacementFor,
                    const TSearchOptions& options);

// The web look-up addresses, kept in the settings file's section "Lookups".
// Public reference and search sites answer out of the box; the author may point each elsewhere.
struct TLookupAddresses {
    std::string Dictionary = "https://www.dictionary.com/browse/";
    std::string Wiktionary = "https://en.wiktionary.org/wiki/";
    std::string Search = "https://duckduckgo.com/?q=";
    std::string ImageSearchSuffix = "&iax=images&ia=images";
    std::string Encyclopedia = "https://en.wikipedia.org/wiki/";
    static TLookupAddresses Read(const TBigIniFile& settings);
};
enum class TLookupKind { Dictionary, Wiktionary, Search, ImageSearch, Encyclopedia };
// The page address for `selection`; empty when nothing is left to look up.
std::string LookupAddress(const TLookupAddresses& a, TLookupKind kind, const std::string& selection);

// The file the external proofing program is given: the chapter title without the characters file
// names cannot hold, nor path separators, so that no title leads out of `tempFolder`.
std::string ProofExchangeFileName(const std::string& tempFolder, const std::string& title);

// What the proofing commands take of the program: the work, the settings, the window's commands,
// the fronts they call, the editor and the panes around it, the timers a pass over the text holds
// still and the status bar.
struct TProofingLinks : TChapterHelperLinks {
    ProjectsFront* Projects = nullptr;
    // A chapter switch, commit or scan is under way.
    bool* EditorBusy = nullptr;
    QTreeWidget* CharacterList = nullptr;
    QWidget* ChaptersPanel = nullptr;
    QTabWidget* EditorPages = nullptr;
    QStackedWidget* ProjectPanes = nullptr;
    // The context pane beside the editor and its pages; page 0 is the spelling page.
    QWidget* ContextPane = nullptr;
    QStackedWidget* ContextPages = nullptr;
    QProgressBar* ProgressBar = nullptr;
    QMenu* ClicheMenu = nullptr;
    QMenu* ClicheSearchMenu = nullptr;
    QMenu* ProofingPopup = nullptr;
    QTimer* UpdateTimer = nullptr;
    QTimer* ControlsTimer = nullptr;
    QTimer* CountsTimer = nullptr;
    QTimer* ScenesTimer = nullptr;
    QTimer* AutoSaveTimer = nullptr;
    QTimer* SaveToProjectTimer = nullptr;
    QTimer* UploadTimer = nullptr;
    std::function<void()> UpdateControlsNow;
    std::function<void()> RefreshControlStates;
    TMainStatus* Status = nullptr;
};

class TProofing : public QObject {
    Q_OBJECT
public:
    explicit TProofing(TProofingLinks links);

    // Builds the spelling page's controls and connects every proofing action.
    void init();

    // ---- Spell check
    void actProofingSpellCheckExecute();
    void actProofingSpellNextErrorExecute();
    void actProofingSpellingReplaceCurrentExecute() { lbSpellingsDblClick(); }
    void actProofingSpellReplaceAllExecute();
    void actEditSpellCheckWordExecute();
    void actProofAddToDictExecute();
    void actProofingSpellAddToDictExecute();
    void actToolsSpellReloadAndRehashExecute();
    void lbSpellingsClick();
    void lbSpellingsDblClick();
    // No chapter is shown (the window was cleared for another work): no misspelling of the chapter
    // before stays on the spelling page.
    void ClearSpellingPage();
    // The names the scan accepts besides the word list.
    TStrings NamesList() const;

    QLineEdit* txtToReplace = nullptr;
    QToolButton* btnAddToReplaceToDictionary = nullptr;
    QListWidget* lbSpellings = nullptr;
    QLineEdit* txtToReplaceWith = nullptr;
    QToolButton* btnAddToReplaceToDictionary1 = nullptr;

    // ---- Quick-correct
    void actEditAutoCorrectExecute();
    void actProofQuickCorrectExecute();
    void actEditProjectAutoCorrectionsExecute();
    void actEditSeriesAutoCorrectExecute();
    void actEditAddToQuickCorrectExecute();
    void actProofingAddSelectedToQuickCorrectExecute();
    void actToolsReloadQuickExecute();
    void actSettingsAutoCorrectExecute();
    // Passes run without questions or summaries while set; every pass clears it.
    bool SilentMode = false;

    // ---- Clichés and problem words
    void actProblemAsExecute(QAction* sender);
    void mnuSearchItemClick(QAction* item);
    void actSearchClicheExecute();
    void actSearchAddToClicheExecute();
    void actSearchClicheEditorExecute();
    void LoadCliches();
    void popProofingPopup();

    // ---- Best-practice rules
    void actBestPracticesCapitalizeNewSentencesExecute();
    void actBestPracticeSingleSpaceExecute();
    void actBestPracticesSpaceAfterParagraphExecute();
    void actBestPracticesUsingSaidTooOftenExecute();
    void actBestSpaceAfterPunctuationExecute();

    // ---- Capitals of names
    void actProofingCapNamesExecute();
    void actProofNamesAddExecute();
    void actProofNamesManagerExecute();

    // ---- Look-ups and tools
    void lookup(TLookupKind kind);
    void actEditProofingToolExecute();
    void actToolsGenerateRandomWordsExecute();
    // Pause after starting the proofing program, before asking whether it is done.
    int ProofWaitMs = 5000;
    // Random numbers in [0, n); tests set their own.
    std::function<int(int)> RandomBelow;

    // The last search text of the proofing searches (Find Again repeats the work's).
    std::string SearchText;

private:
    // What the handler files reach of the program, defined beside the constructor.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const QString& name) const;
    ChaptersFront& chapters() const;
    ProjectsFront& projects() const;
    // A chapter switch, commit or scan is under way; a pass over the text holds it.
    bool& editorBusy() const;
    QTreeWidget* chapterList() const;
    QWidget* chaptersPanel() const;
    QTabWidget* editorPages() const;
    QStackedWidget* projectPanes() const;
    QProgressBar* progressBar() const;
    // The user-defined cliché menus: the one that replaces and the one that only searches.
    QMenu* clicheMenu() const;
    QMenu* clicheSearchMenu() const;
    // The timers a pass over the text holds still, and the updates run at once afterwards.
    QTimer* updateTimer() const;
    QTimer* controlsTimer() const;
    QTimer* countsTimer() const;
    QTimer* scenesTimer() const;
    QTimer* autoSaveTimer() const;
    QTimer* saveToProjectTimer() const;
    QTimer* uploadTimer() const;
    void updateControlsNow() const;
    void refreshControlStates() const;
    // The status bar's message is cleared after this many milliseconds.
    void clearStatusAfter(int ms) const;

    // A project is open and a chapter row is selected.
    bool chapterShown() const;
    // A chapter is shown and its text may change: the commands that rewrite it ask nothing otherwise.
    bool chapterWritable() const;
    TChapterEditor& editor() const;
    void setStatus(const QString& text);
    void setSpellActionsEnabled(bool on);
    void showSpellingPage();
    void buildSpellingPage();
    void connectActions();
    void rebuildClicheMenu(QMenu* menu);
    int quickCorrectPass(const std::vector<std::pair<std::string, std::string>>& pairs, bool focus);
    void listPass(const TStrings& list);
    void selectHit(int start, int length);

    TProofingLinks links_;
};
