#pragma once
// The history-list editor: edits one numbered list of the settings file.
#include <QDialog>
#include <string>
#include <vector>

class TBigIniFile;

class QDialogButtonBox;
class QListWidget;
class QToolBar;
class QToolButton;

using TStrings = std::vector<std::string>;

class TfrmDLGMRU : public QDialog {
    Q_OBJECT
public:
    explicit TfrmDLGMRU(QWidget* parent = nullptr);

    QToolBar* tbMRU = nullptr;
    QToolButton* btnAdd = nullptr;
    QToolButton* btnEdit = nullptr;
    QToolButton* btnDelete = nullptr;
    QToolButton* btnClear = nullptr;
    QToolButton* btnSort = nullptr;
    QToolButton* btnDuplicateRemove = nullptr;
    QToolButton* btnImport = nullptr;
    QToolButton* btnExport = nullptr;
    QListWidget* lbMRU = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;

    void setEntries(const TStrings& entries);
    TStrings entries() const;

    void btnAddClick();
    void btnEditClick();
    void btnDeleteClick();
    void btnClearClick();
    void btnSortClick();
    void btnDuplicateRemoveClick();
    void btnImportClick();
    void btnExportClick();

protected:
    void showEvent(QShowEvent* event) override;
};

// Lines of a history file (".quilMRU"): one entry a line, every line ended by CR LF.
QByteArray HistoryFileText(const TStrings& entries);
// Its lines, read as outside text is (IncomingText.h); a last line without an ending counts, the
// empty piece after the last ending does not.
TStrings HistoryFileLines(const QByteArray& text);

// Edits the numbered list `section` of the settings file in the list editor; only OK writes it
// back. `caption` is the caller's name for the list; the window keeps its own title.
void EditMRUList(TBigIniFile& settings, const std::string& caption, const std::string& section);
