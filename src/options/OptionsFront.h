#pragma once
#include <string>
#include <vector>

class TfrmMain;
class TOpenWork;
class QWidget;
class QAction;
class QProgressBar;
class QTabWidget;
class QToolBar;
class TRibbon;
class TChapterEditor;
class TProgramSettings;
class ReportsFront;
class ChaptersFront;
struct TSettings;

// Options and custom tags: the command handlers of this area and the services it offers to the others.
class OptionsFront {
public:
    explicit OptionsFront(TfrmMain& main);
    OptionsFront(const OptionsFront&) = delete;
    OptionsFront& operator=(const OptionsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // The options dialog: every setting in, and on OK back, applied and written.
    void actApplicationSettingsExecute();
    // The options dialog on its publisher page alone.
    void actToolsPublisherManagerExecute();
    // The options dialog on its black-box page alone; nothing is transferred back.
    void ShowBlackBoxPage();
    // The open work's own macros, edited and on OK written to the work file at once.
    void actZizaCustomEditorExecute();

    // The settings toggles; each runs after its check mark has flipped.
    void actSettingsOpenOnExportExecute();
    void actSettingsRefreshReportsExecute();
    void actSettingsCountToggleExecute(); // scene tag and macro values in word counts
    void actSettingsBlackBoxExecute();
    void actSettingsRibbonExecute();
    void actSettingsToolBarExecute();
    void actSettingsQSearchExecute();
    void actSettingsFormatTabsExecute();
    void actSettingsGoalsExecute();
    void actSettingsSceneExecute();
    // Shows or hides the scene progress bar under the editor.
    void actSettingsViewSceneBarExecute();
    void actSettingsWordWrapExecute();
    // Plain check marks: the setting follows the mark.
    void actSettingsPlainExecute();

private:
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TOpenWork& work() const;
    QWidget* window() const;
    QAction* action(const char* name) const;
    TProgramSettings& prefs() const;
    ReportsFront& reports() const;
    ChaptersFront& chapters() const;
    // The bars and panels the view toggles show or hide, and the chapter editor the wrap toggle sets.
    TRibbon* ribbon() const;
    QToolBar* quickToolBar() const;
    QToolBar* focusToolBar() const;
    QWidget* quickSearchPanel() const;
    QTabWidget* formatTabs() const;
    QWidget* goalsPanel() const;
    QWidget* scenePanel() const;
    QProgressBar* sceneProgressBar() const;
    TChapterEditor* chapterEditor() const;

    void initMacros();
    // The check-mark settings and the editor's state into the in-memory settings.
    void collectCheckMarks(TSettings& s) const;
    // What must take effect at once after OK.
    void applyOptions(const TSettings& s);
    // The quick-correct page's change, from the lines it showed to those it gives back, when it has one.
    void saveQuickCorrect(std::vector<std::string> shown, std::vector<std::string> lines);
    // The dictionary page's words, sorted, as the dictionary when the writer changed them from those
    // it was shown.
    void saveDictionary(const std::vector<std::string>& shown, std::vector<std::string> words);
    TfrmMain& main_;
};
