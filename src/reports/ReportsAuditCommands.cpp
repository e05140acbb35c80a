// The project audit log's commands: view, clear, clear the daily counts, trim and tidy.
#include "reports/ReportsFront.h"

#include "reports/AuditLog.h"
#include "reports/LogViewer.h"
#include "window/uAsk.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/OpenWork.h"

#include <QAction>

// Bundles the program's message boxes as callbacks. The audit log commands receive them as an
// argument, so their questions and notices can be replaced without touching the log code. A fresh
// set is built for each command.
TLogPrompts ReportsFront::logPrompts() const
{
    TLogPrompts p;
    p.Ask = [](const std::string& question) { return Ask(question); };
    p.ShowWarningOnce = [](const std::string& title, const std::string& text) { return ShowWarningOnce(title, text); };
    p.Notify = [](const std::string& text) { Notify(text); };
    p.NotifyWarning = [](const std::string& text) { NotifyWarning(text); };
    return p;
}

void ReportsFront::initAuditLogCommands()
{
    // Takes a pointer to a member function, so one helper serves all four commands. A name without
    // an action is skipped, and an action is enabled only once its handler is connected.
    const auto connectAction = [this](const char* name, void (ReportsFront::*handler)()) {
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, a, [this, handler] { (this->*handler)(); });
            a->setEnabled(true);
        }
    };
    connectAction("actContentViewAuditLog", &ReportsFront::actContentViewAuditLogExecute);
    connectAction("actContentClearAuditLog", &ReportsFront::actContentClearAuditLogExecute);
    connectAction("actToolsClearDailyWordCountLog", &ReportsFront::actToolsClearDailyWordCountLogExecute);
    connectAction("actToolsTrimAndTidyAuditLog", &ReportsFront::actToolsTrimAndTidyAuditLogExecute);
}

void ReportsFront::actContentViewAuditLogExecute()
{
    // The ini is lent as a plain pointer: ownership stays with the work, and no check is made
    // here, so it may be null. The last argument receives the log lines and shows them in the
    // viewer over this window.
    ViewAuditLog(work().ProjectIni.get(), work().ProjectFileName, logPrompts(),
                 [this](const TStrings& lines) { ShowLogViewer(lines, window()); });
}

void ReportsFront::actContentClearAuditLogExecute()
{
    ClearAuditLog(work().ProjectIni.get(), work().ProjectFileName, logPrompts());
}

void ReportsFront::actToolsClearDailyWordCountLogExecute()
{
    ClearDailyWordCountLog(work().ProjectIni.get(), work().ProjectFileName, logPrompts());
}

void ReportsFront::actToolsTrimAndTidyAuditLogExecute()
{
    TrimAndTidyAuditLog(work().ProjectIni.get(), work().ProjectFileName, false, logPrompts());
}
