#pragma once
// The dialog that renames a chapter; it shows the chapter's id for copying.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

class TfrmDLGRenameChapter : public QDialog {
    Q_OBJECT
public:
    TfrmDLGRenameChapter(const QString& title, const QString& guid, QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;
    QLineEdit* txtChapterGUID = nullptr;
    QToolButton* btnCopy = nullptr;
    QLineEdit* txtChapterTitle = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdate = nullptr;

    // Puts the chapter id on the clipboard as plain text.
    void Label1Click();
    void Label1MouseEnter();
    void Label1MouseLeave();
    void tmrUpdateTimer();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};
