#pragma once
// The small modal dialogs of the chapter tools: scene heading, version entry, footnote
// definition, to-do entry, search and replace. Built in code; the caller fills and reads the
// public controls and shows them through platform::showModal.
#include <QDialog>

class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QLabel;
class TWriterLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QTextEdit;
class QTimer;
class QToolButton;

// The input box of the scene-heading command.
class TfrmDLGScene : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGScene(QWidget* parent = nullptr);
    // OK only while the memo holds something besides blanks and control characters.
    void tmrUpdateTimer();
    QPlainTextEdit* memScene;
    QPushButton* btnOK;
};

class TfrmDLGVersion : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGVersion(QWidget* parent = nullptr);
    void SetHeader(const QString& text);
    TWriterLabel* lblHeader;
    QLineEdit* txtGUID;
    QLineEdit* txtDateTime;
    QLineEdit* txtTitle;
    QLineEdit* txtNotes;
    QTextEdit* rtfVersion;
};

class TfrmDLGFootnote : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGFootnote(QWidget* parent = nullptr);
    // OK only while a footnote is chosen and the definition is not blank.
    void tmrUpdateTimer();
    // The bold, italic and underline buttons: tags around the selection, less one trailing blank.
    void wrapSelection(const QString& open, const QString& close);
    QComboBox* cboFootnote;
    QLineEdit* memDefinition;
    QToolButton* btnBold;
    QToolButton* btnItalic;
    QToolButton* btnUnderline;
    QPushButton* btnOK;
};

class TfrmDLGToDo : public QDialog {
    Q_OBJECT
public:
    static constexpr int MaxLength = 2048;
    explicit TfrmDLGToDo(QWidget* parent = nullptr);
    // OK only while the memo is not blank; stToDo shows the characters still free.
    void tmrUpdateTimer();
    // Inserts at the memo's caret and gives it the focus.
    void insertText(const QString& text);
    QCheckBox* chkComplete;
    QLineEdit* memToDo;
    QLabel* stToDo;
    QToolButton* btnAddTitle;
    QToolButton* btnAddSummary;
    QToolButton* btnInsertSelected;
    QPushButton* btnOK;
};

class TfrmDLGSearchNew : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGSearchNew(QWidget* parent = nullptr);
    QLineEdit* txtSearchText;
    QListWidget* lbOptions; // "Match Case", "Whole Word"
    bool checked(int option) const;
    void setChecked(int option, bool on);
};

class TfrmDLGReplace : public QDialog {
    Q_OBJECT
public:
    enum { MatchCase = 0, ReplaceAll = 1, WholeDocument = 2 };
    explicit TfrmDLGReplace(QWidget* parent = nullptr);
    // OK only while both edits are not blank.
    void tmrUpdateTimer();
    // Hides the options panel and shrinks the dialog by its height.
    void HideOptions();
    bool checked(int option) const;
    void setChecked(int option, bool on);
    QLineEdit* txtSearchText;
    QLineEdit* txtReplaceText;
    QWidget* pnlOptions;
    QListWidget* lbOptions;
    QPushButton* btnOK;

protected:
    // The term the window opens with is selected, as in every find window: a new term typed
    // replaces it.
    void showEvent(QShowEvent* event) override;
};

// Whether a text is blank: nothing besides blanks and control characters.
bool IsBlankText(const QString& text);
