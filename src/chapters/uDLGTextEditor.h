#pragma once
// A small modal plain-text editor with its own menu and tool bar, used to edit a text file on
// disk or a string list in place.
#include <QDialog>

#include <string>
#include <vector>

class QAction;
class QDialogButtonBox;
class QPlainTextEdit;

class TfrmDLGTextEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGTextEditor(QWidget* parent = nullptr);

    void actFileNewExecute();
    void actFileOpenExecute();
    // False when nothing was written (no name chosen, or the write failed).
    bool actFileSaveExecute();
    bool actFileSaveAsExecute();
    void actHelpAboutExecute();
    // Loads a file into the memo; false (and a warning) when it cannot be read.
    bool LoadFile(const std::string& fileName);

    QAction* action(const char* name) const;
    QPlainTextEdit* memEdit;
    QDialogButtonBox* buttons;
    std::string FileName;
    std::string AboutText;

private:
    bool saveTo(const std::string& fileName);
};

// Edits a text file; whatever the user saved is on disk. Nothing happens when the file given
// cannot be read.
void EditTextFile(const std::string& fileName, const std::string& aboutText, const std::string& caption);
// Edits a string list in place: on OK `list` receives the memo's lines, on Cancel it is unchanged.
// Returns whether the window closed with OK.
bool EditStrings(std::vector<std::string>* list, const std::string& aboutText, const std::string& caption);
