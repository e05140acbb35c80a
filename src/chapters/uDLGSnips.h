#pragma once
// The snippet manager: add, edit, rename and delete the ".snip" files of the snippet folder.
#include <QDialog>

#include <string>

class QListWidget;
class QToolButton;

class TfrmDLGSnips : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGSnips(const std::string& snipsDir, QWidget* parent = nullptr);

    void btnAddClick();
    void btnEditClick();
    void btnRenameClick();
    void btnDeleteClick();

    QListWidget* lbSnips;
    QToolButton* btnDelete;
    QToolButton* btnAdd;
    QToolButton* btnEdit;
    QToolButton* btnRename;

private:
    std::string dir_;
};

// Opens a snippet file in the text window; on OK its lines are written back.
void EditSnippetFile(const std::string& path);
