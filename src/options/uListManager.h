#pragma once
// The list manager: a modal window in which the user edits a list of file paths.
#include <QDialog>
#include <string>
#include <vector>

class QDialogButtonBox;
class QListWidget;
class QProgressBar;
class QToolBar;
class QToolButton;

using TStrings = std::vector<std::string>;

class TfrmDLGListManager : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGListManager(QWidget* parent = nullptr);

    QToolBar* tbList = nullptr;
    QToolButton* ToolButton1 = nullptr;  // add
    QToolButton* ToolButton3 = nullptr;  // edit
    QToolButton* ToolButton5 = nullptr;  // delete
    QToolButton* ToolButton7 = nullptr;  // clear
    QToolButton* ToolButton9 = nullptr;  // sort
    QToolButton* ToolButton11 = nullptr; // move up
    QToolButton* ToolButton12 = nullptr; // move down
    QToolButton* btnCheck = nullptr;
    QToolButton* btnAddFromDirs = nullptr;
    QToolButton* btnSaveTopvList = nullptr;
    QToolButton* btnDeleteDuplicates = nullptr;
    QToolButton* btnCopyToDirectory = nullptr;
    QToolButton* btnMoveToDirectory = nullptr;
    QListWidget* lbList = nullptr;
    QProgressBar* pbar = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // The filter of the file dialogs and of adding from a folder, in the stored "Text|*.ext" form.
    std::string FileFilter;

    void setEntries(const TStrings& entries);
    TStrings entries() const;
    // Shows and enables the commands that work on the listed files themselves.
    void showFileCommands();

    // Appends each path that no entry matches without regard to case.
    void addPaths(const QStringList& paths);

    void ToolButton1Click();
    void ToolButton3Click();
    void ToolButton5Click();
    void ToolButton7Click();
    void ToolButton9Click();
    void ToolButton11Click();
    void ToolButton12Click();
    void btnCheckClick();
    void btnAddFromDirsClick();
    void btnSaveTopvListClick();
    void btnDeleteDuplicatesClick();
    void btnCopyToDirectoryClick();
    void btnMoveToDirectoryClick();

protected:
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    bool listed(const QString& path) const;
    void startProgress(int steps);
    void stepProgress();
    void endProgress();
    // Copies the selected entries' files into a chosen folder; with `move`, a copied entry then
    // names its new place and its source is deleted.
    void copySelectedTo(bool move);
};

// Shows the list manager titled `caption` over the entries of `list`; only on OK the edited entries
// replace them. Without a list it does nothing.
void ShowListManager(const std::string& caption, TStrings* list, const std::string& fileFilter);
