#pragma once
// The conditional HTML export's dialog: target, export type, condition type and the tag list.
#include <QDialog>

#include <string>

class TBigIniFile;

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTimer;
class QToolButton;

class TfrmDLGConditionalExport : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGConditionalExport(QWidget* parent = nullptr);

    QComboBox* cboExportType = nullptr;
    QLabel* lblFilename = nullptr;
    QStackedWidget* nbFilename = nullptr;
    QLineEdit* feFilename = nullptr;
    QToolButton* btnFilename = nullptr;
    QLineEdit* deDirectory = nullptr;
    QToolButton* btnDirectory = nullptr;
    QComboBox* cboType = nullptr;
    QToolButton* btnAddTag = nullptr;
    QToolButton* btnEditTag = nullptr;
    QToolButton* btnDeleteTags = nullptr;
    QToolButton* btnGlobalTags = nullptr;
    QToolButton* btnSaveTag = nullptr;
    QLineEdit* txtTag = nullptr;
    QListWidget* lbTags = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdate = nullptr;
    // The folder the file button starts in.
    QString InitialDir;
    // The settings whose global tag cloud the cloud button offers (none without them).
    const TBigIniFile* Settings = nullptr;

    void cboExportTypeChange();
    void btnAddTagClick();
    void btnEditTagClick();
    void btnSaveTagClick();
    void btnDeleteTagsClick();
    // Adds each tag ticked in the global tag selector that the list does not hold yet, as the
    // cloud writes it.
    void btnGlobalTagsClick();
    void tmrUpdateTimer();
};
