#pragma once

#include "reports/IdleReminder.h"
#include "reports/WordCount.h"

#include <functional>
#include <string>

class TfrmMain;

// Reports, goals and statistics: the command handlers of this area and the services it offers to the others.
class ReportsFront {
public:
    explicit ReportsFront(TfrmMain& main);
    ReportsFront(const ReportsFront&) = delete;
    ReportsFront& operator=(const ReportsFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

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

private:
    TfrmMain& main_;
};
