#pragma once
// The works registry window: the registered works as a list, with commands to add project
// files, find and delete entries of vanished files, open the works, copy the document and
// report each work's stage.
#include "tools/ToolListWindow.h"

#include <functional>
#include <string>

class QProgressBar;
class QToolBar;
class QTreeWidget;
enum class TRegistryReport;

class TfrmRegistry : public TToolListWindow {
    Q_OBJECT
public:
    explicit TfrmRegistry(TToolWindowLinks links);

    QToolBar* tbRegistry = nullptr;
    QTreeWidget* lvRegistry = nullptr;
    QProgressBar* pbar = nullptr;
    // Opens a work's file with the program the desktop associates with it (tests replace it).
    std::function<bool(const std::string&)> OpenDocument;

    // Appends one row per registered work (the list is not emptied) and applies the widths.
    // False, with the reason shown, when the document is refused (cut short): nothing is then
    // shown or written, and the window holds no document.
    bool LoadRegistry(const std::string& FileName);
    // Writes "Contents" from the rows in display order and the column widths.
    void SaveRegistry(const std::string& FileName);

    void actApplicationSaveExecute();
    void actApplicationSaveAsExecute();
    void actApplicationReloadExecute();
    void actApplicationBackupExecute();
    void actApplicationExitExecute();
    void actRegAddExecute();
    void actRegDeleteExecute();
    void actRegCheckExecute();
    void actRegLaunchExecute();
    void actSelectAllExecute();
    void actSelectNoneExecute();
    void actSelectInvertExecute();
    void actReportHTMLWorkStatusExecute();
    void actReportsHTMLCompletedExecute();
    void actReportsHTMLDiscontinuedExecute();
    void actHelpAboutExecute();
    void tmrUpdateTimer() override;

private:
    void buildMenus();
    void showReport(TRegistryReport kind);

    TToolWindowLinks links_;
};
