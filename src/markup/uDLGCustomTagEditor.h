#pragma once
// The editor of custom tag files (".qlctf") and its row editor.
#include "markup/CustomTagFile.h"

#include <QDialog>

#include <string>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;

// One tag's open and close strings.
class TfrmDLGCustTagEdit : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGCustTagEdit(QWidget* parent = nullptr);
    QPlainTextEdit* memTagOpen = nullptr;
    QPlainTextEdit* memTagClose = nullptr;
    // A value is one line in the file: the lines of a box are joined.
    std::string OpenText() const;
    std::string CloseText() const;
};

class TfrmDLGCustomTagEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGCustomTagEditor(QWidget* parent = nullptr);

    QWidget* tbCustomTags = nullptr;
    QToolButton* ToolButton1 = nullptr; // open
    QToolButton* ToolButton3 = nullptr; // save
    QToolButton* btnEditTag = nullptr;
    QLineEdit* txtDefaultExt = nullptr;
    QTabWidget* pcTags = nullptr;
    QTreeWidget* lvTags = nullptr;
    QPlainTextEdit* memHeader = nullptr;
    QPlainTextEdit* memFooter = nullptr;
    QToolButton* ToolButton6 = nullptr;  // header from a file
    QToolButton* ToolButton10 = nullptr; // header to a file
    QToolButton* ToolButton7 = nullptr;  // footer from a file
    QToolButton* ToolButton12 = nullptr; // footer to a file
    QPushButton* btnClose = nullptr;

    // The file last opened or saved; "" before.
    std::string FileName;

    void ToolButton1Click();
    void ToolButton3Click();
    void btnEditTagClick();
    void ToolButton6Click() { loadMemo(memHeader, "Load Header from file..."); }
    void ToolButton7Click() { loadMemo(memFooter, "Load Footer from file..."); }
    void ToolButton10Click() { saveMemo(memHeader, "Save Header to file..."); }
    void ToolButton12Click() { saveMemo(memFooter, "Save Footer to file..."); }

    // Shows the record in the controls, and the record the controls hold.
    void ShowRecord(const recTagFile& record);
    recTagFile RecordFromControls() const;
    void LoadFile(const std::string& fileName);

private:
    void loadMemo(QPlainTextEdit* memo, const char* title);
    void saveMemo(QPlainTextEdit* memo, const char* title);
};

// The command-line start: the editor on the file (loaded when it exists), shown modally.
void LoadCustomTagFileIntoEditor(TfrmDLGCustomTagEditor& editor, const std::string& fileName);
