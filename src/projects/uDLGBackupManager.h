#pragma once
// The two backup managers: modal windows over the archives and compressed copies of the backup
// folder, one for the open work's files and one for all of them.
#include "projects/BackupFiles.h"

#include <QDialog>

#include <functional>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;
class QToolBar;
class QTreeWidget;
class THeaderBar;

// What the managers read of the main window, asked afresh at each use.
struct TBackupManagerContext {
    std::function<std::string()> BackupDir;       // the work's backup folder
    std::function<std::string()> ProjectFileName; // the open work's file
};

class TBackupManagerWindow : public QDialog {
    Q_OBJECT
public:
    QMenuBar* mnuBackupManager = nullptr;
    QToolBar* tbMain = nullptr;
    QWidget* Panel1 = nullptr;
    QLabel* imgIcon = nullptr;
    QLabel* Label1 = nullptr;
    QTreeWidget* lvFiles = nullptr;
    THeaderBar* hdrFooter = nullptr;
    QMenu* popFilesContext = nullptr;
    QTimer* tmrUpdate = nullptr;

    // The window's action by object name ("actScanScan"), or nullptr.
    QAction* action(const QString& name) const;

    void actScanScanExecute();
    void actFileDeleteExecute();
    void actFileExtractToExecute();
    void actFileMoveToExecute();
    void actFileCopyToExecute();
    void actSelectAllExecute();
    void actSelectNoneExecute();
    void actSelectInvertExecute();
    void actSelectOlder30Execute();
    void actSelectOlder90Execute();
    void actSelectOlder180Execute();
    void actSelectXXExecute();
    void actFormExitExecute();
    void lvFilesDblClick();
    void tmrUpdateTimer();

    // The full paths of the rows, top to bottom, and of the selected ones.
    TStrings rowFiles() const;
    TStrings selectedFiles() const;

protected:
    TBackupManagerWindow(TBackupScope scope, TBackupManagerContext context, QWidget* parent);

private:
    void buildActions();
    void buildMenus();
    void addRow(const std::string& file);
    void selectOlderThan(int days);
    // Walks the selected rows from the last to the first; `work` says whether the row is done.
    enum class TRowResult { Done, Failed, Neither };
    void walkSelected(const std::function<TRowResult(const std::string&)>& work, bool removeDone, int& done,
                      int& failed);
    // The folder chosen in dlgDir; "" when cancelled.
    std::string chooseDir();

    TBackupScope scope_;
    TBackupManagerContext context_;
    std::string lastDir_;
};

class TfrmDLGBackupManager : public TBackupManagerWindow {
    Q_OBJECT
public:
    explicit TfrmDLGBackupManager(TBackupManagerContext context, QWidget* parent = nullptr);
};

class TfrmDLGGlobalBackupManager : public TBackupManagerWindow {
    Q_OBJECT
public:
    explicit TfrmDLGGlobalBackupManager(TBackupManagerContext context, QWidget* parent = nullptr);
};
