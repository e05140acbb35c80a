#pragma once
// The dialog in which one submission is entered or changed. It owns no data: the submission
// window fills it from a record and writes the record back on OK.
#include "platform/ShortDate.h"

#include <QDialog>
#include <functional>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class TDateBox;
class QDoubleSpinBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class TBigIniFile;
struct TSubmissionRecord;

// Where the dialog finds its works and publishers, and the commands its two buttons run.
struct TSubmissionEditorContext {
    std::string RegistryFileName;
    const TBigIniFile* Settings = nullptr;
    std::function<void()> OpenWorksRegistry;
    std::function<void()> OpenPublisherManager;
};

class TfrmDLGSubmissionEditor : public QDialog {
    Q_OBJECT
public:
    TfrmDLGSubmissionEditor(QWidget* owner, TSubmissionEditorContext context);

    QTreeWidget* tvSelector = nullptr;
    QStackedWidget* nbSelector = nullptr;
    QComboBox* cboWork = nullptr;
    QComboBox* cboWorkGUID = nullptr;
    QComboBox* cboPublisher = nullptr;
    QComboBox* cboPublisherGUID = nullptr;
    TDateBox* deSubmissionDate = nullptr;
    QComboBox* cboStatus = nullptr;
    QLineEdit* txtPostingURL = nullptr;
    QCheckBox* chkResponse = nullptr;
    TDateBox* deResponseDate = nullptr;
    QListWidget* lbResponseType = nullptr;
    QSpinBox* seCommentCount = nullptr;
    QSpinBox* seLikesCount = nullptr;
    QSpinBox* seHitsCount = nullptr;
    QDoubleSpinBox* fsePaid = nullptr;
    QPushButton* btnAddComment = nullptr;
    QPushButton* btnMinusComment = nullptr;
    QPushButton* btnAddLikes = nullptr;
    QPushButton* btnMinusLikes = nullptr;
    QPushButton* btnAddHits = nullptr;
    QPushButton* btnMinusHits = nullptr;
    QPushButton* btnPostingURL = nullptr;
    QPushButton* btnWorksRegistry = nullptr;
    QPushButton* btnPublisherEditor = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer* tmrUpdate = nullptr;

    // Fills the work and publisher lists and resets every control.
    void FormCreate();
    void tvSelectorClick();
    void cboWorkClick();
    void cboPublisherClick();
    // `userTicked`: the user ticked the box now, so the response date becomes today.
    void chkResponseChange(bool userTicked = false);
    void btnPostingURLClick();
    void tmrUpdateTimer();

    // Fills the controls from the stored record, its dates and amount read in any form the
    // program writes under any locale. False, with a message shown and nothing changed in the
    // document, when a stored date or amount reads in none.
    bool LoadRecord(TBigIniFile& doc, const std::string& guid);
    // The record the controls describe, under `guid`. A date or amount left as it was loaded
    // keeps the text it was stored as.
    TSubmissionRecord Record(const std::string& guid) const;

private:
    TSubmissionEditorContext context_;
    platform::TStoredDate storedDate_;
    platform::TStoredDate storedResponseDate_;
    // The amount as stored and as the box showed it once loaded.
    std::optional<std::pair<std::string, double>> storedPaid_;
};
