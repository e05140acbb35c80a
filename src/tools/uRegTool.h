#pragma once
// The works registry window: the registered works as a list, with commands to add project
// files, find and delete entries of vanished files, open the works, copy the document and
// report each work's stage.
#include "tools/ToolListWindow.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class QProgressBar;
class QToolBar;
class QTreeWidget;
class TToolDocumentEdit;
using TStrings = std::vector<std::string>;
enum class TRegistryReport;

class TfrmRegistry : public TToolListWindow {
    Q_OBJECT
public:
    explicit TfrmRegistry(TToolWindowLinks links);
    ~TfrmRegistry() override;

    QToolBar* tbRegistry = nullptr;
    QTreeWidget* lvRegistry = nullptr;
    QProgressBar* pbar = nullptr;
    // Opens a work's file with the program the desktop associates with it (tests replace it).
    std::function<bool(const std::string&)> OpenDocument;

    // Appends one row per registered work (the list is not emptied) and applies the widths.
    // False, with the reason shown, when the document is refused (cut short): nothing is then
    // shown or written, and the window holds no document.
    bool LoadRegistry(const std::string& FileName);
    // Writes what the writer changed since the document was shown or last saved: "Contents" as the
    // rows are ordered, the sections of the rows deleted, the column widths (tools/ToolDocumentEdit.h).
    // Another copy's change of the document meanwhile stays.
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
    TStrings rowGUIDs() const;
    std::vector<std::int32_t> columnWidths() const;

    TToolWindowLinks links_;
    std::unique_ptr<TToolDocumentEdit> edit_;
};
