#pragma once
// The batch exporter: loads each listed work in turn and runs one export on it, with named sets of
// its settings kept in the settings file.
#include <QDialog>

#include <functional>
#include <memory>
#include <optional>
#include <string>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QToolButton;
class QWidget;
class MarkupFront;
class TOpenWork;
class TProgramSettings;
class TBigIniFile;
class TSettingsEdit;

// What the batch export reaches of the program: the open work, the settings file its lists live in,
// the exports, the tag-list editor, and the quiet loads of the works in turn.
struct TCustomExportLinks {
    MarkupFront& markup;
    TOpenWork& work;
    TProgramSettings& prefs;
    std::function<std::optional<std::string>(const std::string&)> editTagList;
    // A new empty work, then the work of that file loaded in its place without questions; false
    // when it could not be opened (the load has said why).
    std::function<bool(const std::string&)> loadQuietly;
    // The window's update tick held while a work of the batch is exported.
    std::function<void()> stopUpdates;
    // The batch is over: loads are no longer quiet and the update tick runs again.
    std::function<void()> endBatch;
    // The whole work as one HTML page (file, chapters not marked for export too, tags, tag mode): a
    // work loaded for the batch has no chapter chosen yet, and its page does not wait for one.
    std::function<bool(const std::string&, bool, const std::string&, int)> exportWholeHtml;
};

class TfrmDLGCustomExport : public QDialog {
    Q_OBJECT
public:
    TfrmDLGCustomExport(TCustomExportLinks links, QWidget* parent = nullptr);
    ~TfrmDLGCustomExport() override;

    QComboBox* cboExports = nullptr;
    QWidget* tbCustomExports = nullptr;
    QToolButton* ToolButton1 = nullptr; // new
    QToolButton* ToolButton5 = nullptr; // save
    QToolButton* ToolButton6 = nullptr; // save under a new name
    QToolButton* ToolButton8 = nullptr; // delete
    QComboBox* cboType = nullptr;
    QLineEdit* deOutput = nullptr;
    QToolButton* deOutputButton = nullptr; // the folder chooser of deOutput
    QWidget* pnlCTF = nullptr;
    QLineEdit* feCTFFile = nullptr;
    QComboBox* cboTagType = nullptr;
    QLineEdit* txtTags = nullptr;
    QToolButton* btnTagEditor = nullptr;
    QListWidget* lbOptions = nullptr;
    QListWidget* lbProjects = nullptr;
    QToolButton* btnFileAddTo = nullptr;
    QToolButton* btnFileDelete = nullptr;
    QToolButton* btnFileCheck = nullptr;
    QProgressBar* pbarFile = nullptr;
    QPushButton* btnGo = nullptr;
    QPushButton* btnStop = nullptr;
    QPushButton* btnClose = nullptr;

    void cboExportsClick();
    void cboTypeClick();
    void deOutputButtonClick();
    void btnTagEditorClick();
    void ToolButton1Click();
    void ToolButton5Click();
    void ToolButton6Click();
    void ToolButton8Click();
    void btnFileAddToClick();
    void btnFileDeleteClick();
    void btnFileCheckClick();
    void btnGoClick();
    void btnStopClick() { stopRequested_ = true; }
    // Stores the list of saved exports and the selection; the controls are not stored.
    void FormClose();

private:
    void storeControls(const std::string& name);
    void loadControls(const std::string& name);
    // The controls as the definition's section holds them, written into `doc`.
    void writeControls(TBigIniFile& doc, const std::string& section) const;
    void resetControls();
    void setRunning(bool running);
    bool ignoreFlag() const;
    // Checks the run can write at all before any work is loaded; false after telling why.
    bool canRun();
    // Exports the loaded work under `name` (a single file's name; for the types with a file per
    // chapter, the name of the work's own folder when `ownFolder`, else its pages go straight into
    // the output folder). Nothing when its file was written, else why not.
    std::optional<std::string> exportOne(const std::string& name, bool ownFolder);

    TCustomExportLinks links_;
    int current_ = -1;
    // The definitions and their list as the window showed them and as the writer leaves them: each
    // store writes only what the writer changed, so that another copy's writes stay.
    std::unique_ptr<TSettingsEdit> edit_;
    bool stopRequested_ = false;
};
