#pragma once

#include "reports/GoalChecks.h"
#include "reports/ChartReports.h"
#include "reports/HtmlReport.h"
#include "reports/IdleReminder.h"
#include "reports/WordCount.h"
#include "work/ChapterRows.h"

#include <cstdint>
#include <functional>
#include <string>

class QAction;
class QLabel;
class QString;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;
class TBigIniFile;
class QProgressBar;
class QWidget;
class TfrmMain;
class ChaptersFront;
class ProjectsFront;
class MarkupFront;
class ElementsFront;
class TChapterEditor;
class THeaderBar;
class TOpenWork;
class TProgramSettings;
struct TLogPrompts;
struct TSettings;

// Reports, goals and statistics: the command handlers of this area and the services it offers to the others.
// The goals panel's rows and the achievement banner, built by ReportsFront::initGoals.
struct TGoalWidgets {
    QProgressBar* pbarGoalDay = nullptr;
    QLabel* stGoalDay = nullptr;
    QProgressBar* pbarGoalMonth = nullptr;
    QLabel* stGoalMonth = nullptr;
    QProgressBar* pbarGoalProject = nullptr;
    QLabel* stGoalProject = nullptr;
    QWidget* pnlNano = nullptr; // the NaNoWriMo row, shown in November while a goal is set
    QProgressBar* pbarGoalNano = nullptr;
    QLabel* stGoalNano = nullptr;
    QProgressBar* pbarGoalChapter = nullptr;
    QLabel* stGoalChapter = nullptr;
    QLabel* imgArchi = nullptr;
    QLabel* stArchTitle = nullptr;
    QLabel* lblArch = nullptr;
};

class ReportsFront {
public:
    explicit ReportsFront(TfrmMain& main);
    ReportsFront(const ReportsFront&) = delete;
    ReportsFront& operator=(const ReportsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();
    // Takes the count switches from the settings.
    void applySettings(const TSettings& settings);

    // Words of a tagged text by the program's one counting rule.
    int CountWords(const std::string& text);
    // Words of the editor's own text, the one count of the shown chapter wherever it is shown (the
    // header, the row, the totals, the goals). The editor's text keeps every character as typed: the
    // text box's own plain text turns a no-break space into a blank and would count one word more.
    int EditorWords();
    // The idle reminder, shown at every 15th whole idle minute.
    void ShowIdlePoke();

    // What the count reads: the two count settings, the macro expansion, the project's custom tag
    // marks and the message pump; the window keeps them current.
    TWordCountSettings CountSettings;
    // CountSettings with the custom tag marks as the open work's document holds them now: a tag
    // added, changed or deleted in the work's properties counts from the next count on.
    const TWordCountSettings& CurrentCountSettings();
    // Counts in progress; start-up and every project load reset it.
    TWordCountDepth WordCountDepth;
    // Shows a reminder (tray balloon and status bar); nothing is shown until the window sets it.
    std::function<void(const TPoke&)> ShowPoke;

    // ---- Goals, achievements and the count-down (ReportsGoals*.cpp, ReportsCountDown.cpp).
    void initGoals();
    // Counts the work and the shown chapter into the headers and the list, runs the goal checks
    // and ends with the daily log.
    void tmrUpdateCountsTimer();
    // While the counts tick or a goal check runs, the window's per-second tick does nothing
    // (instead of being stopped and restarted, which would keep it from ever firing).
    void HoldSecondTick(bool hold);
    bool SecondTickHeld() const { return secondTickHolds_ > 0; }
    void tmrArchiCheckTimer();
    void tmrArchTimer();
    void tmrCountDownTimer();
    void CheckProjectGoal();
    void CheckProjectDailyGoal();
    void CheckChapterGoal();
    void CheckMonthlyGoal();
    void CheckNaNoWriMoGoal();
    void ShowAchievement(const std::string& Title, const std::string& Text);
    // The achievement banner without its picture, for reached goals.
    void ShowGoalBanner(const std::string& Title, const std::string& Text);
    bool HasProjectAchievement(const std::string& Key) const;
    void SetProjectAchievement(const std::string& Key, bool Value);
    bool HasGlobalAchievement(const std::string& Key) const;
    void SetGlobalAchievement(const std::string& Key, bool Value);
    // Shows and sets an achievement unless it is already set.
    void AwardProjectAchievement(const std::string& Key, const std::string& Title, const std::string& Text);
    void AwardGlobalAchievement(const std::string& Key, const std::string& Title, const std::string& Text);
    void actContentWCGoalExecute();
    void actEditWCGoalExecute();
    void actContentSetProjectGoalTodayExecute();
    void actContentCheckDailyGoalExecute();
    void actContentSetMonthlyGoalExecute();
    void actToolsNaNoWriMoSetupExecute();
    void actToolsNaNoWriMoCheckExecute();
    void actToolsSetTimerExecute();
    void actToolsToggleTimerExecute();
    void actToolsTimerStopAndClearExecute();
    void actChapterProgressExecute();
    // The project progress and goal report window (ReportsProjectReport.cpp).
    void actContentViewProjectProgressGoalExecute();
    // Words of every chapter that counts, recounted from the stored texts.
    int RecountProjectWords();

    TGoalReachedFlags GoalReachedFlags;
    TGoalWidgets goals;
    // Every goal row empty, as for a window without a work: no value of the last work stays.
    void ClearGoalRows();
    int CountDownStartCount = 0;
    // Plays a sound file; the goals call it only for files that exist.
    std::function<void(const std::string&)> PlaySound;
    // The project audit log's commands, in ReportsAuditCommands.cpp.
    void initAuditLogCommands();
    void actContentViewAuditLogExecute();
    void actContentClearAuditLogExecute();
    void actToolsClearDailyWordCountLogExecute();
    // The interactive trim and tidy; the load runs the silent one itself.
    void actToolsTrimAndTidyAuditLogExecute();
    // The generated HTML reports of the window, in ReportsHtml.cpp.
    void initHtmlReports();
    void actReportProjectChapterSizeWCExecute();
    void actReportProjectSynopsisLongExecute();
    void actReportProjectSynopsisSummaryExecute();
    void actReportProjectPrimaryVPExecute();
    void actReportCharactersExecute();
    void actReportCharacterUnsedExecute();
    void actReportProjectProgressExecute();
    void actReportChapterUsedExecute(int Kind);

    // The chart reports, in ReportsCharts.cpp.
    void initCharts();
    void actReportWCChartExecute();
    void actReportProjectDailyCountsExecute();
    void actReportProjectImportanceChartExecute();
    void actReportProjectThreeActChartExecute();
    // The chapter profile and timeline, Dramatis Personae, the viewpoint chart and the chapter
    // CSV report, in ReportsChapterReports.cpp.
    void initChapterReports();
    void actReportChapterProfileExecute();
    void actReportChapterTimelineExecute();
    void actReportCharacterVisualizationsExecute();
    void actReportCharacterVPChartExecute();
    void actReportsProjectCSVExecute();
    // The file name the chapter CSV report's save dialog last held.
    std::string LastCsvFileName;
    // The planning sheets and the stage goals report, in ReportsPlanning.cpp.
    void initPlanning();
    void actReportHourlyGoalExecute();
    void actReportPlanSheetExecute();
    void actReportStageGoalsExecute();
    // The act and ratings reports, in ReportsActRatings.cpp.
    void initActRatingsReports();
    void actReportProjectActExecute();
    void actReportProjectRatingsExecute();

private:
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const char* Name) const;
    // The chapter list as plain rows, in the writer's order.
    TChapterRows chapterRows() const;
    // The status bar's progress bar; null before the form is built.
    QProgressBar* progressBar() const;
    ChaptersFront& chapters() const;
    ProjectsFront& projects() const;
    MarkupFront& markup() const;
    ElementsFront& elements() const;
    // The tabs the chapter list is the first page of, and the character list.
    QTabWidget* chapterListTabs() const;
    QTreeWidget* characterList() const;
    TChapterEditor* chapterEditor() const;
    // The main notebook; its first page is the chapter editor.
    QStackedWidget* mainPages() const;
    // The count headers above the chapter list and under the editor.
    THeaderBar* projectHeader() const;
    THeaderBar* chapterHeader() const;
    // The shown chapter's goal bar under the editor.
    QProgressBar* chapterGoalBar() const;
    // The goals area: the goal rows' panel, the count-down row with its bar and time, the banner.
    QWidget* goalsPanel() const;
    QWidget* timerRow() const;
    QProgressBar* timerBar() const;
    QLabel* timerLabel() const;
    QWidget* bannerPanel() const;
    // A panel of the status bar.
    void setStatusText(int panel, const QString& text) const;
    // The timers a long read holds still, and the goals' own: the milestone check, the banner's
    // hiding and the count-down's second.
    QTimer* updateTimer() const;
    QTimer* controlsTimer() const;
    QTimer* countsTimer() const;
    QTimer* scenesTimer() const;
    QTimer* autoSaveTimer() const;
    QTimer* saveToProjectTimer() const;
    QTimer* milestoneTimer() const;
    QTimer* bannerTimer() const;
    QTimer* countDownTimer() const;
    // A chapter switch, commit or long read is under way.
    bool& editorBusy() const;
    // A whole load or save is under way; while it runs the timed jobs do nothing.
    bool loadSaveBusy() const;
    bool timersPaused() const;
    // Seconds left on the count-down; -1 while none is set.
    int& countDownSeconds() const;
    // The tick of the author's last activity, which the idle reminder measures from.
    std::uint32_t& lastActivityTick() const;

    int secondTickHolds_ = 0;
    // The document and its revision the custom tag marks were last read from.
    const TBigIniFile* marksDocument_ = nullptr;
    std::uint64_t marksRevision_ = 0;
    TLogPrompts logPrompts() const;
    void showChart(const TChartReport& Report);
    // The subject of the reports about the work: its title, else its file name.
    std::string projectTitle() const;
    int projectCount() const;
    void playIfExists(const std::string& file);
    void showBar(QProgressBar* bar, QLabel* label, const TGoalCheck& check);
    void buildGoalPanel();
    void buildBanner();
    // A work with a file and a selected chapter row.
    bool chapterReportReady() const;
    // The export folder and the work's file name with ".html".
    std::string defaultSheetFileName() const;
    std::string sheetAuthorLine() const;
    // Writes a sheet the author named, then offers the external viewer or shows it. A file of that
    // name is replaced only after the author said so. A sheet that cannot be written is told with
    // `Failure`, the file name and the system's reason; an older file stays as it was.
    void writeSheet(const std::string& FileName, const TStrings& Lines, const std::string& Question,
                    const std::string& Caption, const std::string& Failure);
    TfrmMain& main_;
    bool runHtmlReport(const std::string& Stem, const std::string& Caption,
                       const std::function<TStrings(const TReportRun&)>& Build);
};
