#pragma once
// The project properties dialog: sixteen pages over the open work's properties, its word lists,
// custom tags and the export tag texts. The properties command fills and reads it; the custom
// tags, the names-capitalisation list and the tag-option histories it writes by itself.
#include <QDialog>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;
class TSettingsEdit;

class QCheckBox;
class QComboBox;
class TDateBox;
class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class TOpenWork;
class TProgramSettings;

using TStrings = std::vector<std::string>;

class TfrmDLGProps : public QDialog {
    Q_OBJECT
public:
    // The dialog works on the open work (its document and folders) and the program's settings
    // (the settings file, the word lists).
    TfrmDLGProps(TOpenWork& work, TProgramSettings& prefs, QWidget* parent = nullptr);
    ~TfrmDLGProps() override;

    // Runs the publisher manager, whose changes the publisher page then reads again; the
    // button only reads them again without it.
    std::function<void()> OpenPublisherManager;

    // Page indexes of nbProps, as the tree's nodes name them.
    enum Page {
        pGeneral = 0, pPublisher = 1, pDates = 2, pNotes = 3, pDisclaimer = 4, pCover = 5, pMacros = 6,
        pQuickCorrect = 7, pFilesFolders = 8, pRatings = 9, pHeader = 10, pFooter = 11, pExportGeneral = 12,
        pHTMLExport = 13, pCustomTags = 14, pTagOptions = 15
    };
    // Picture indexes carried by list rows (the main window's shared image list).
    static constexpr int kImageAdded = 41;
    static constexpr int kImageUpdated = 4;

    // Rebuilds every list the dialog fills itself; may run more than once.
    void FormCreate();
    void FormShow();
    // A close by OK: the tag-option histories go back to the settings file.
    void FormClose(int result);
    void tvPropsClick();
    void tmrUpdateTimer();
    void cboProj_StatusClick();
    void deOverviewButtonClick(TDateBox* sender);
    // The goal dates after the overview moved; Yes to the question moves the others by weeks.
    void advanceGoalDates();
    void cboPublisherClick();
    void btnPublisherManagerClick();
    void btnGenCopyGUIDClick();
    void btnCopyIDClick();
    void StaticText19Click();
    void btnTagClick();
    void btnEditContentFileClick();
    void btnZiza_EditorClick();
    void btnTagCopyLowerClick();
    void openMailOrWeb(const QString& button);
    void btnNotes_NewClick();
    void btnNotes_OpenClick();
    void btnNotes_SaveAsClick();
    void wrapNotesSelection(const QString& open, const QString& close);
    void TrimSelectionEnd();
    void btnDisc_NewClick();
    void btnDisc_OpenClick();
    void btnDisc_SaveClick();
    void cboDiscMRUChange();
    void btnCover_SetClick();
    void btnCover_BlankClick();
    // Header (footer false) or footer page tool bar.
    void htmlNew(bool header);
    void htmlOpen(bool header);
    void htmlSaveAs(bool header);
    void htmlMRUClick(bool header);

    // Quick Correct page.
    void btnAutoCorrect_AddClick();
    void btnAutoCorrect_UpdateClick();
    void btnAutoCorrect_EditClick();
    void btnAutoCorrect_DeleteClick();
    void btnAutoCorrect_ClearClick();
    void btnPasteToCorrectClick(bool correction);
    void btnSearchClick(bool correction);
    void btnCheckWordClick(bool correction);
    void btnAddToNamesCapsListClick();
    void btnExportQuickClick();
    void btnQuickSaveClick();
    void btnImportQuickClick();
    // Macros page.
    void btnAddClick();
    void btnTag_SaveClick();
    void btnEditClick();
    void btnDeleteClick();
    void ToolButton13Click();
    void ToolButton14Click();
    void ToolButton16Click();
    void btnExportTagsClick();
    void btnImportTagsClick();
    // Custom CTD Tags page.
    void txtTagChange();
    void btnCTAddClick();
    void btnCTSaveClick();
    void btnCTEditClick();
    void btnCTDeleteClick();
    void btnCTClearClick();
    void btnTag_ExportClick();
    void btnTag_ImportClick();
    void ClearCustomTagEditor();
    void SaveCustomCTDTagList();
    bool CustomTagExists(const std::string& name) const;
    void LoadCustomCTDTagList();
    // Tag Options page: the history button serving the list `section` and its drop-downs.
    void historyButtonClick(const std::string& section, const std::vector<QComboBox*>& combos);
    void LoadTagOptionHistories();
    void SaveTagOptionHistories();

    QComboBox* tagOption(const QString& name) const;

    // The chosen cover picture, empty for none.
    std::string CoverFileName;
    bool FirstShowPending = true;

    QTreeWidget* tvProps;
    QStackedWidget* nbProps;
    QDialogButtonBox* ButtonPanel1;
    QPushButton* OKButton;
    QTimer* tmrUpdate;

    // General.
    QLineEdit *txtProj_GUID, *txtProj_Title, *txtProj_SubTitle, *txtProj_Author, *txtProj_EMail, *txtProj_WWW,
        *txtProj_ISBN, *txtProj_Summary, *txtProj_Copyright, *txtProj_PostedWWW, *txtProj_Editor,
        *txtProj_EditorEMail, *txtProj_EditorWWW, *txtProj_Tags;
    QComboBox *cboProj_Category, *cboProj_SubCategory, *cboProj_Series, *cboProj_Status, *cboProj_Rating,
        *cboProj_Theme;
    QSpinBox *seProj_SeriesOrder, *seProjectChapterGoal;
    QPlainTextEdit* memPremise;
    QLabel *StaticText5, *StaticText19;
    // Publisher.
    QComboBox *cboPublisher, *cboPublisherGUID, *cboBook_PublisherPreferedFormat;
    QLineEdit *txtBook_PublisherGUID, *txtBook_PublisherTitle, *txtBook_PublisherEMail, *txtBook_PublisherWebsite,
        *txtBook_PublisherTelephone, *txtBook_PublisherStreet01, *txtBook_PublisherStreet02, *txtBook_PublisherTown,
        *txtBook_PublisherCounty, *txtBook_PublisherCountry, *txtBook_PublisherZIP;
    QTabWidget* pcPublisher;
    // Dates.
    TDateBox *deOverview, *deDraft, *deEdit1, *deEdit2, *deComplete;
    TDateBox *deProj_CreationDate, *deProj_DraftDate, *deProj_Edit1Date, *deProj_Edit2Date, *deProj_CompletedDate,
        *deProj_PublishedDate;
    // Notes, disclaimer, cover.
    QPlainTextEdit *memProj_Notes, *memProj_Disclaimer;
    QComboBox* cboDiscMRU;
    QLabel* imgCover;
    // Files and folders, ratings.
    QLineEdit *deExport, *deBackup, *deMedia, *deInterchange, *feDefaultChapterFile;
    QLineEdit *txtProj_Rating01, *txtProj_Rating02, *txtProj_Rating03, *txtProj_Rating04, *txtProj_Rating05;
    // HTML header and footer.
    QPlainTextEdit *memHeader, *memFooter;
    QComboBox *cboHeaderMRU, *cboFooterMRU;
    // Export options.
    QCheckBox *chkProj_ZizaTags, *chkFancyQuotes, *chkConvertToSingle, *chkBreakBeforeScene, *chkModifyOnExport,
        *chkStripSceneHeaders, *chkUseTextBreaks, *chkChapterHeaders, *chkHTMLSceneTogether, *chkHTMLTextIndent,
        *chkDropCap, *chkOutputToUTF, *chkBreaks;
    QComboBox *cboProj_TextBreak, *cboProj_HTMLBreak;
    // Quick Correct.
    QLineEdit *txtToCorrect, *txtCorrection;
    QTreeWidget* lvAutoCorrect;
    QListWidget* lbAutoCorrectOptions;
    QToolButton *btnAutoCorrect_Add, *btnAutoCorrect_Edit, *btnAutoCorrect_Update, *btnAutoCorrect_Delete,
        *btnAutoCorrect_Clear, *btnExportQuick;
    // Macros.
    QLineEdit* txtName;
    QPlainTextEdit* memValue;
    QTreeWidget* lvTags;
    // Custom CTD tags.
    QLineEdit *txtTag_Title, *txtTag_Open, *txtTag_Close;
    QTabWidget* pcCT;
    QTreeWidget* lvCustomTags;
    // Content boxes in key order: TXT, HTML, LaTeX, BBCode, MarkDown, open before close.
    std::vector<std::pair<std::string, QPlainTextEdit*>> contentBoxes;
    // Tag options: the six tab controls and every drop-down by object name.
    std::vector<QTabWidget*> tagTabs;
    std::map<QString, QComboBox*> tagOptions;

    // Last file names of the dialog's own export dialog (quick save tests its extension).
    std::string LastExportFile;

protected:
    void done(int result) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneral();
    QWidget* buildPublisher();
    QWidget* buildDates();
    QWidget* buildNotes();
    QWidget* buildDisclaimer();
    QWidget* buildCover();
    QWidget* buildMacros();
    QWidget* buildQuickCorrect();
    QWidget* buildFilesFolders();
    QWidget* buildRatings();
    QWidget* buildHtmlPage(bool header);
    QWidget* buildExportGeneral();
    QWidget* buildHTMLExport();
    QWidget* buildCustomTags();
    QWidget* buildTagOptions();
    void buildTree();
    void loadPublishers();
    void resetQuickCorrect();
    TStrings quickCorrectLines(const char* tail) const;
    // Writes the lines; a file that could not be written is reported, and false returned.
    static bool saveLines(const QString& fileName, const TStrings& lines);
    TBigIniFile& settings() const;

    TOpenWork& work_;
    TProgramSettings& prefs_;
    // The tag option histories as the dialog shows them and as the writer leaves them.
    std::unique_ptr<TSettingsEdit> tagHistories_;
    std::map<int, QWidget*> firstField_;
    bool closed_ = false;
};

// The address of the fiction-rating guide.
extern const char* const kFictionRatingGuideUrl;

// Trimmed text with "[" before and "]" after unless already there; empty stays empty.
std::string EnsureTagBrackets(const std::string& text);
// Object name of the tag-options drop-down that edits the export text stored under `key`
// ("Scene_MarkDown_Open" -> "cboScene_Open_Markdown"); empty for a key the page does not show.
QString TagOptionControlName(const std::string& key);
