#pragma once
// The options dialog: one window of nineteen pages chosen by the tree on its left.
#include <QDialog>
#include <QLatin1String>
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;
class TSettingsEdit;

class QComboBox;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;
class TDictionaryPage;
class TQuickCorrectPage;
class TRecentListsPage;
class TWordLists;

// The notebook's pages, in order.
enum TOptionsPage {
    pgGeneral = 0, pgEditorOptions, pgAutoCorrect, pgDefaults, pgDict, pgAutoSaveUnused, pgFilesNFolders, pgMRU,
    pgBlackBox, pgGlobalZizaTags, pgGlobalTagCloud, pgPokes, pgChapterStyles, pgFileSecurity, pgPublisherManager,
    pgExport, pgFocusedWriting, pgFtpDefaults, pgTagOptions, kOptionsPageCount
};

class TfrmDLGOptions : public QDialog {
    Q_OBJECT
public:
    // `settings` holds the tag-option histories; `blackBoxDir` the black-box copies.
    TfrmDLGOptions(TBigIniFile& settings, std::string blackBoxDir, QWidget* parent = nullptr);
    ~TfrmDLGOptions() override;

    QTreeWidget* tvOptions = nullptr;
    QStackedWidget* nbOptions = nullptr;

    // What the pages use of the main window, set by the caller before the dialog is shown.
    // `ExportDir` starts the word-list pages' file dialogs and follows the folder of every file
    // chosen there; the caller takes it back whatever the result.
    std::string ExportDir;
    TWordLists* WordLists = nullptr;
    std::string WebSearchAddress;
    // The file name last confirmed in the export dialog that the quick-correct and dictionary
    // pages share.
    std::string LastExportFileName;

    TQuickCorrectPage* quickCorrect = nullptr;
    TDictionaryPage* dictionary = nullptr;
    TRecentListsPage* recentLists = nullptr;

    TBigIniFile& settings() const { return settings_; }
    // The start folder of the word-list pages' file dialogs, and the folder taken from a chosen file.
    QString exportStartDir() const;
    void followExportDir(const QString& chosenFile);

    // A control of the dialog by object name.
    template <class T> T* ctl(const char* name) const { return findChild<T*>(QLatin1String(name)); }

    // Fills the font lists, selects "General", loads the black box and the tag histories.
    void FormCreate();
    // Writes the forty-five tag histories back, each as the writer changed it from what the page
    // showed; runs whenever the dialog closes.
    void FormClose();
    void tvOptionsClick(QTreeWidgetItem* node);
    // Shows one page alone: the tree hidden and disabled.
    void showSinglePage(int page);

    // The drop-down of a tag string: part 0..9 as TExportPart, format 0..4.
    QComboBox* tagCombo(int part, int format) const;
    // Re-reads the history of a tag drop-down (a chapter break refills its [BREAK] twin too).
    void reloadTagHistory(int part, int format);
    void tagHistoryButtonClick(int part, int format);

    void chkGeneral_ShowNotificationsChange();
    void seAutoSaveIntervalChange();
    void seTimedINTChange();

    // Black-box page.
    void btnBBRefreshClick();
    void btnBBDeleteClick();
    void btnBBClearClick();
    void btnBBSaveAsClick();
    void btnBBViewDirectoryClick();

    // Goal sounds, the default chapter file and the HTML header/footer editors.
    void playSound(const char* field);
    void resetSound(const char* field, const char* defaultFile);
    void clearHtml(const char* editor);
    void loadHtml(const char* editor, const char* history);
    void saveHtml(const char* editor, const char* history);
    void chooseHtmlHistory(const char* editor, const char* history);

    // The fill of the transfer sets controls without the interval boxes ticking their check boxes.
    bool Filling = false;

    void done(int r) override;

private:
    QWidget* addPage(int index, const char* name, const char* header);
    void buildTree();
    void buildGeneral();
    void buildEditor();
    void buildDefaults();
    void buildFiles();
    void buildSecurity();
    void buildBlackBox();
    void buildExport();
    void buildFocusAndFtp();
    void buildTagOptions();
    void buildListPages();

    TBigIniFile& settings_;
    // The tag histories as the page shows them and as the writer leaves them.
    std::unique_ptr<TSettingsEdit> histories_;
    std::string blackBoxDir_;
    std::vector<QVBoxLayout*> pageLayouts_;
    bool closed_ = false;
};

// Section of the history of a tag drop-down (the [BREAK] row shares the chapter break's).
std::string TagHistorySection(int part, int format);
