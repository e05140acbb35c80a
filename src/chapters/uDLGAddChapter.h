#pragma once
// The dialogs that ask for a new chapter's first properties and for a run of numbered chapters.
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;
class QToolButton;

class TfrmDLGAddChapter : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGAddChapter(QWidget* parent = nullptr);

    QLabel* lblHeading = nullptr;
    QLineEdit* txtChapterTitle = nullptr;
    QLineEdit* txtSummary = nullptr;
    QComboBox* cboChapter_Status = nullptr;
    QComboBox* cboViewPoint = nullptr;
    QComboBox* cboViewPointGUID = nullptr; // hidden: the GUIDs at the names' indexes
    QComboBox* cboAct = nullptr;
    QToolButton* btnThreeActHelp = nullptr;
    QToolButton* btnThreeActHelp1 = nullptr;
    QComboBox* cboChapter_Importance = nullptr;
    QLineEdit* txtChapter_Tags = nullptr;
    QToolButton* btnTag = nullptr;
    QLineEdit* txtArc = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdatre = nullptr;

    void cboViewPointChange();
    void tmrUpdatreTimer();
};

class TfrmDLGAddMulti : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGAddMulti(QWidget* parent = nullptr);

    QSpinBox* seChapters = nullptr;
    QPushButton* btnAddTen = nullptr;
    QPushButton* btnSubtractTen = nullptr;
    QSpinBox* seCountFrom = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    void btnAddTenClick();
    void btnSubtractTenClick();
};

// The fixed choice lists of a chapter's status, importance and act.
const QStringList& ChapterStatusNames();
const QStringList& ChapterImportanceNames();
const QStringList& ChapterActNames();
