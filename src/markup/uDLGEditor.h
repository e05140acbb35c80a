#pragma once
// The plain-text window in which the program shows text it has produced for the author to
// copy, edit or save.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

class TfrmDLGEditor : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGEditor(QWidget* parent = nullptr);

    QPlainTextEdit* memEditor = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
};
