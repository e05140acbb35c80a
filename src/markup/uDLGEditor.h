#pragma once
// A plain-text window for text the program produced (posts, snippets): the caller fills it,
// shows it and reads it back; it owns no data of its own.
#include <QDialog>

class QDialogButtonBox;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

class TfrmDLGEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGEditor(QWidget* parent = nullptr);

    void ToolButton1Click(); // clear, after asking
    void ToolButton3Click(); // load a text file
    void ToolButton8Click(); // save to a text file
    void ToolButton5Click(); // cut
    void ToolButton6Click(); // copy
    void ToolButton7Click(); // paste

    QToolButton* ToolButton1 = nullptr;
    QToolButton* ToolButton3 = nullptr;
    QToolButton* ToolButton8 = nullptr;
    QToolButton* ToolButton5 = nullptr;
    QToolButton* ToolButton6 = nullptr;
    QToolButton* ToolButton7 = nullptr;
    QPlainTextEdit* memEditor = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    // The button box's own OK and Cancel buttons (callers relabel Cancel as "Close").
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
