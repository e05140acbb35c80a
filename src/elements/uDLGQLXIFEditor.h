#pragma once
// The interchange file editor: one interchange file worked on by itself, without a work: new
// files of a kind, open, save, save as, and its entries added, edited and deleted with the
// element editors. Every change goes into the file at once.
#include "elements/InterchangeEntryEditors.h"

#include <QDialog>

#include <memory>
#include <string>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class TBigIniFile;
class TOpenWork;

class TfrmDLGInterchangeEditor : public QDialog {
    Q_OBJECT
public:
    // The work gives the folder the file commands start in; `editors` the element editor of each kind.
    TfrmDLGInterchangeEditor(TOpenWork& work, TInterchangeEditorMaker editors, QWidget* parent);
    ~TfrmDLGInterchangeEditor() override;

    QAction* action(const char* name) const;

    // Opens the file into the window; a missing file only sets the title.
    void LoadInterchangeFile(const std::string& fileName);
    // Writes the rows' GUIDs as the kind's list and the file to disk; nothing without a file.
    void SaveInterchangeList(const std::string& fileName);

    // A new, empty file of the kind (its "Header" only); an existing file of that name is replaced.
    void NewFile(int type);
    void actFileOpenExecute();
    void actFileSaveExecute();
    void actFileSaveAsExecute();
    void actGlobalAddExecute();
    void actGlobalEditExecute();
    void actGlobalDeleteExecute();
    void actCheckAllExecute();
    void actCheckInvertExecute();
    void actCheckNoneExecute();
    void tmrUpdateTimer();

    const std::string& InterchangeFileName() const { return fileName_; }
    int InterchangeType() const { return type_; }

    QLabel* stHeader = nullptr;
    QToolBar* tbQLXIF = nullptr;
    QToolButton* btnNew = nullptr;
    QMenu* popNew = nullptr;
    QTreeWidget* lvItems = nullptr;
    QMenu* popItems = nullptr;
    QPushButton* btnClose = nullptr;
    QTimer* tmrUpdate = nullptr;

private:
    void buildActions();
    void setTitle();
    void setTicks(int mode);

    TOpenWork& work_;
    TInterchangeEditorMaker editors_;
    std::unique_ptr<TBigIniFile> ini_;
    std::string fileName_;
    int type_ = -1;
    // Where the New commands' dialog showed last.
    std::string lastNewFolder_;
};
