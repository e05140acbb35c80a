#pragma once
// The submissions tracker: one submissions document shown as a list, with the commands to add,
// edit and delete submissions, run the reports, and save, reload, copy and zip the document.
#include "tools/ToolListWindow.h"

#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class QAction;
class QLabel;
class QMenuBar;
class QProgressBar;
class QStackedWidget;
class QStatusBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class QTreeWidgetItem;
class TToolDocumentEdit;
class TWriterLabel;
struct TSubmissionReportRow;
using TStrings = std::vector<std::string>;

class TfrmSubmission : public QDialog {
    Q_OBJECT
public:
    // `main` gives the settings, the backup folder and the works registry and publisher commands.
    explicit TfrmSubmission(TToolWindowLinks links);
    ~TfrmSubmission() override;

    QMenuBar* mnuMain = nullptr;
    QToolBar* tbSubmission = nullptr;
    QToolBar* tbSubmission3 = nullptr;
    QTreeWidget* tvSelector = nullptr;
    QStackedWidget* nbSelector = nullptr;
    QWidget* pgSubmissions = nullptr;
    QTreeWidget* lvSubmissions = nullptr;
    QProgressBar* pbar = nullptr;
    QStatusBar* sbar = nullptr;
    std::array<TWriterLabel*, 3> sbarPanels{};
    QTimer* tmrUpdate = nullptr;
    QTimer* tmrAutoSave = nullptr;

    // The window's action with this object name, or nullptr.
    QAction* action(const QString& name) const;
    const std::string& documentFileName() const { return DocumentFileName; }

    // Makes the file the window's document and shows it; a missing file is created.
    // False, with the reason shown, when the document is refused (cut short): nothing is then
    // shown or written, and the window holds no document.
    bool LoadSubmissionsFile(const std::string& fileName);
    // Writes what the writer changed since the document was shown or last saved: "Contents" as the
    // rows are ordered, the submissions added, changed or deleted, the column widths
    // (tools/ToolDocumentEdit.h). Another copy's change of the document meanwhile stays.
    void SaveSubmissionsFile(const std::string& fileName);

    void actApplicationReloadExecute();
    void actApplicationSaveExecute();
    void actApplicationSaveAsExecute();
    void actApplicationBackupExecute();
    void actSubAddExecute();
    void actSubEditExecute();
    void actSubDeleteExecute();
    void actSubLaunchPostingURLExecute();
    void actReportSubByResponseExecute();
    void actReportSubByPubExecute();
    void actReportEarningsExecute();
    void actReportFeebackExecute();
    void actEditorsWorksExecute();
    void lvSubmissionsDblClick();
    void tvSelectorClick();
    void tmrUpdateTimer();
    void tmrAutoSaveTimer();

private:
    void buildActions();
    void buildMenusAndBars();
    void buildList();
    void showSubmissionsPage();
    void setCaption();
    void letMessagesRun();
    void resetProgress();
    std::string backupFolder() const;
    std::vector<TSubmissionReportRow> reportRows() const;
    void showReport(const TStrings& lines, const std::string& caption);
    QTreeWidgetItem* selectedRow() const;
    TStrings rowGUIDs();
    std::vector<std::int32_t> columnWidths() const;

    TToolWindowLinks links_;
    std::string DocumentFileName;
    // Set while a load fills the list, so that the auto-save never writes a partial list.
    bool loading_ = false;
    // Set while the document shown opened without some of its listed records: its side copy, made
    // when it was last read whole, is kept until a document is read whole again.
    bool keepSideCopy_ = false;
    std::unique_ptr<TToolDocumentEdit> edit_;
};
