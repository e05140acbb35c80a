#pragma once
// The options dialog's quick-correct page: pairs of a text to correct and its correction, edited
// on the page and taken into the quick-correct list by the transfer after OK.
#include <QObject>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class TfrmDLGOptions;

using TStrings = std::vector<std::string>;

class TQuickCorrectPage : public QObject {
    Q_OBJECT
public:
    TQuickCorrectPage(TfrmDLGOptions& dlg, QWidget* page, QVBoxLayout* layout);

    QLineEdit* txtToCorrect = nullptr;
    QToolButton* btnCheckWord = nullptr;
    QToolButton* btnPasteToCorrect = nullptr;
    QToolButton* btnSearchGoogleToCorrect = nullptr;
    QLineEdit* txtCorrection = nullptr;
    QToolButton* btnCheckCorrection = nullptr;
    QToolButton* btnSearchGoogle = nullptr;
    QToolButton* btnPasteCorreection = nullptr;
    QToolBar* tbAutoCorrect = nullptr;
    QToolButton* btnAutoCorrect_Add = nullptr;
    QToolButton* btnAutoCorrect_Edit = nullptr; // hidden: a click on the list does the same
    QToolButton* btnAutoCorrect_Update = nullptr;
    QToolButton* btnAutoCorrect_Delete = nullptr;
    QToolButton* btnImportQuick = nullptr;
    QToolButton* btnExportQuick = nullptr;
    QToolButton* btnClearQuickCorrect = nullptr;
    QToolButton* btnAddToNamesCap = nullptr;
    QToolButton* btnExportToPreviousFilename = nullptr;
    QTreeWidget* lvAutoCorrect = nullptr;
    QListWidget* lbAutoCorrectOptions = nullptr; // 0 "Trim To Correct", 1 "Trim Correction"

    // The rows from "find|replace|..." lines; lines of fewer than two fields are not offered.
    void setLines(const TStrings& lines);
    // The lines that gave the rows, as setLines found them: what the page shows of the list.
    const TStrings& shownLines() const { return shown_; }
    // The rows in list order as the list's lines: a row the writer left as it was shown gives back
    // its line as found, any other is written as a record line (proofing::MakeRecord).
    TStrings lines() const;
    QTreeWidgetItem* addRow(const QString& toCorrect, const QString& correction);

    void btnAutoCorrect_AddClick();
    void btnAutoCorrect_UpdateClick();
    void btnAutoCorrect_EditClick();
    void btnAutoCorrect_DeleteClick();
    void btnClearQuickCorrectClick();
    void btnImportQuickClick();
    void btnExportQuickClick();
    void btnExportToPreviousFilenameClick();
    void btnAddToNamesCapClick();
    void btnCheckWordClick() { checkSpelling(txtToCorrect); }
    void btnCheckCorrectionClick() { checkSpelling(txtCorrection); }
    void btnSearchGoogleToCorrectClick() { searchWeb(txtToCorrect); }
    void btnSearchGoogleClick() { searchWeb(txtCorrection); }
    void btnPasteToCorrectClick() { paste(txtToCorrect); }
    void btnPasteCorreectionClick() { paste(txtCorrection); }

private:
    bool trimOption(int index) const;
    void checkSpelling(QLineEdit* field);
    void searchWeb(QLineEdit* field);
    void paste(QLineEdit* field);
    // The rows in list order as the record lines of a quick-correct file.
    TStrings records() const;
    // Writes the rows to `fileName`; the notice text on success, a warning shown and "" otherwise.
    std::string writeExport(const std::string& fileName);
    void focusAndUnselect();
    TfrmDLGOptions& dlg_;
    TStrings shown_;
};
