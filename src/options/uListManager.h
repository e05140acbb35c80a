#pragma once
// The list manager: a modal window in which the user edits a list of file paths.
#include <QDialog>
#include <string>
#include <vector>

class QDialogButtonBox;
class QListWidget;
class QToolBar;
class QToolButton;

using TStrings = std::vector<std::string>;

class TfrmDLGListManager : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGListManager(QWidget* parent = nullptr);

    QToolBar* tbList = nullptr;
    QToolButton* ToolButton1 = nullptr; // add
    QToolButton* ToolButton5 = nullptr; // delete
    QListWidget* lbList = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    // The filter of the file dialogs, in the stored "Text|*.ext" form.
    std::string FileFilter;

    void setEntries(const TStrings& entries);
    TStrings entries() const;

    // Adds the chosen file when no entry matches it without regard to case.
    void ToolButton1Click();
    // Removes every selected entry.
    void ToolButton5Click();
};

// Shows the list manager titled `caption` over the entries of `list`; only on OK the edited entries
// replace them. Without a list it does nothing.
void ShowListManager(const std::string& caption, TStrings* list, const std::string& fileFilter);
