#pragma once
// The open series: its document (".qlSeries"), the list of its works `lvSeries`, its safety copy
// and every series command of the main window.
#include "projects/SeriesDocument.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class TOpenWork;
class TProgramSettings;
class ElementsFront;
class TRecentFiles;
class TMainStatus;
class THeaderBar;
class QAction;
class QProgressBar;
class QTimer;
class QWidget;
class QTreeWidget;
class QStackedWidget;
class QTabWidget;
class ProjectsFront;

// Columns of `lvSeries`; the hidden ones hold the path and the plain numbers the totals add up.
enum TSeriesColumn : int {
    scTitle = 0,
    scFileName = 1,
    scWordCount = 2,
    scDataWC = 3,
    scGoal = 4,
    scGoalData = 5,
    scColumnCount = 6,
};

// What the series works with besides the projects front: the open work and the settings, the
// widgets that show the series, the timers it holds still while it reads works, and the services
// it calls. The projects front fills it.
struct TSeriesContext {
    TOpenWork* Work = nullptr;
    TProgramSettings* Prefs = nullptr;
    // The tag-list editor of the series properties.
    ElementsFront* Elements = nullptr;
    TRecentFiles* RecentFiles = nullptr;
    // The status bar's message panel.
    TMainStatus* Status = nullptr;
    // The dialogs' parent and the connections' context.
    QWidget* Window = nullptr;
    // The works of the series, the totals under them and the page that shows both.
    QTreeWidget* List = nullptr;
    THeaderBar* Totals = nullptr;
    QWidget* Page = nullptr;
    QStackedWidget* ProjectPages = nullptr;
    QTabWidget* ProjectTabs = nullptr;
    QTabWidget* EditorPages = nullptr;
    // Shows the progress of a work's chapters being counted as it joins.
    QProgressBar* Progress = nullptr;
    QTimer* UpdateTimer = nullptr;
    QTimer* AutoSaveTimer = nullptr;
    QTimer* HourlyTimer = nullptr;
    // A New under way that asks nothing.
    bool* SilentNew = nullptr;
    // The action of this object name, or nullptr.
    std::function<QAction*(const char*)> Action;
    // The words of a chapter's text as the program counts them.
    std::function<int(const std::string&)> CountWords;
    // The periodic refresh, run at once.
    std::function<void()> UpdateNow;
};

class TSeries {
public:
    TSeries(TSeriesContext context, ProjectsFront& projects);
    TSeries(const TSeries&) = delete;
    TSeries& operator=(const TSeries&) = delete;

    // Columns of the list and the connections of the series actions and events.
    void init();

    void LoadSeries(const std::string& FileName);
    // False when the series could not be written (the writer was told why).
    bool SaveSeries(const std::string& FileName);
    bool IsInSeries(const std::string& FileName) const;
    int SeriesIndexOf(const std::string& FileName) const;
    void AddProjectToSeries(const std::string& FileName);

    // The periodic refresh's part: the open work's row from its live count, then the footer.
    void RefreshTotals();

    void actSeriesNewExecute();
    void actSeriesOpenExecute();
    void actSeriesSaveExecute();
    void actSeriesSaveAsExecute();
    void actSeriesAddExecute();
    void actSeriesEditExecute();
    void actSeriesDeleteExecute();
    void actSeriesMoveUpExecute();
    void actSeriesMoveDownExecute();
    void actSeriesViewLogExecute();
    void actSeriesPropertiesExecute();
    void actSeriesItemPropExecute();
    void lvSeriesDblClick();

    // Project notebook page 0, project page control on the series page.
    void showSeriesPage();

private:
    // What the series commands reach of the context, defined in Series.cpp.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    ElementsFront& elements() const;
    QWidget* window() const;
    QTreeWidget* seriesList() const;
    QStackedWidget* projectPages() const;
    QTabWidget* projectTabs() const;
    QTabWidget* editorPages() const;
    // A New under way that asks nothing.
    bool& silentNew() const;

    void audit(const std::string& Kind, const std::string& Text) const;
    void stopTimers();
    void startTimers();
    void setStatus(const std::string& Text);
    std::string backupFolder() const;
    // The compressed copy of the document; false when the plain working copy could not be made.
    bool writeBackup();
    void rotateBackup();
    void moveSelected(int Step);
    bool requireSeries() const;
    void openSelectedWork();

    TSeriesContext c_;
    ProjectsFront& projects_;
    // The works of the series as the list was shown them (read, or last saved): a save writes only
    // the writer's change from them to the rows.
    std::vector<std::string> shownWorks_;
};
