#pragma once

#include "reports/HtmlReport.h"
#include "reports/IdleReminder.h"
#include "reports/WordCount.h"

#include <functional>
#include <string>

class TfrmMain;
struct TSettings;

// Reports, goals and statistics: the command handlers of this area and the services it offers to the others.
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
    // The idle reminder, shown at every 15th whole idle minute.
    void ShowIdlePoke();

    // What the count reads: the two count settings, the macro expansion, the project's custom tag
    // marks and the message pump; the window keeps them current.
    TWordCountSettings CountSettings;
    // Counts in progress; start-up and every project load reset it.
    TWordCountDepth WordCountDepth;
    // The settings file the reminder reads its switch and texts from.
    std::string SettingsFileName;
    // Shows a reminder (tray balloon and status bar); nothing is shown until the window sets it.
    std::function<void(const TPoke&)> ShowPoke;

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

private:
    TfrmMain& main_;
    bool runHtmlReport(const std::string& Stem, const std::string& Caption,
                       const std::function<TStrings(const TReportRun&)>& Build);
};
