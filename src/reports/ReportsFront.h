#pragma once

class TfrmMain;

// Reports, goals and statistics: the command handlers of this area and the services it offers to the others.
class ReportsFront {
public:
    explicit ReportsFront(TfrmMain& main);
    ReportsFront(const ReportsFront&) = delete;
    ReportsFront& operator=(const ReportsFront&) = delete;

private:
    TfrmMain& main_;
};
