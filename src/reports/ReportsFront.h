#pragma once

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

private:
    TfrmMain& main_;
};
