#pragma once
// The series properties dialog: identity, descriptive fields, default folders, notes, dates and
// the series' own quick-correct list. The caller fills it, shows it and stores it on OK.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QComboBox;
class TDateBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;

using TStrings = std::vector<std::string>;

// The categories both category drop-downs start with.
const TStrings& DesignCategories();

// A stored quick-correct line split into its two texts; false for a line of fewer than two pieces.
bool SplitQuickCorrectLine(const std::string& Line, std::string& ToCorrect, std::string& Correction);
std::string QuickCorrectLine(const std::string& ToCorrect, const std::string& Correction);

class TfrmDLGSeriesProperties : public QDialog {
    Q_OBJECT
public:
    // `Categories`: the settings' list, or empty for the built-in one.
    TfrmDLGSeriesProperties(const TStrings& Categories, QWidget* Parent = nullptr);

    // Reads the open work's quick-correct list for the import button; unset or false: no work is open.
    std::function<bool(TStrings& Lines)> ReadProjectQuickCorrect;
    // The tag-list editor: the edited line, or nothing when the author cancelled; unset: no editor.
    std::function<std::optional<std::string>(const std::string& Tags)> EditTags;
    // The start folder of the notes' open and save choices.
    std::string NotesFolder;
    // The web guide to the fiction ratings.
    static const char* const RatingGuideURL;

    QTreeWidget* tvSeries = nullptr;
    QStackedWidget* nbSeries = nullptr;
    QLineEdit* txtSeries_ID = nullptr;
    QLineEdit* txtSeries_Title = nullptr;
    QLineEdit* txtSeries_EMail = nullptr;
    QLineEdit* txtSeries_Website = nullptr;
    QLineEdit* txtSeries_Summary = nullptr;
    QComboBox* cboSeries_Category = nullptr;
    QComboBox* cboSeries_SubCategory = nullptr;
    QComboBox* cboSeries_Status = nullptr;
    QComboBox* cboSeries_Rating = nullptr;
    QLineEdit* txtSeries_Tags = nullptr;
    QLineEdit* deExport = nullptr;
    QLineEdit* deBackup = nullptr;
    QLineEdit* deMedia = nullptr;
    QPlainTextEdit* memSeries_Notes = nullptr;
    TDateBox* deSeries_CreationDate = nullptr;
    TDateBox* deSeries_PlanningDate = nullptr;
    TDateBox* deSeries_CompletedDate = nullptr;
    TDateBox* deSeries_PublishedDate = nullptr;
    QLineEdit* txtToCorrect = nullptr;
    QLineEdit* txtCorrection = nullptr;
    QTreeWidget* lvAutoCorrect = nullptr;

    // Rows of the quick-correct list in row order, as stored lines.
    // The quick-correct rows as lines: a row left as it was added from a stored line gives that line.
    TStrings QuickCorrectLines() const;
    QTreeWidgetItem* AddQuickCorrectRow(const std::string& ToCorrect, const std::string& Correction);
    // The category list as the close leaves it: typed category and sub-category added, sorted.
    TStrings CategoryList() const;

    void tvSeriesClick();
    void cboSeries_StatusChange();
    void btnChapter_CopyIDClick();
    void btnProj_WWW1Click();
    void btnProj_WWWClick();
    void StaticText19Click();
    void btnTagClick();
    void btnNotes_NewClick();
    void btnNotes_OpenClick();
    void btnNotes_SaveAsClick();
    void wrapNotesSelection(const QString& Open, const QString& Close);
    void btnAutoCorrect_AddClick();
    void btnAutoCorrect_UpdateClick();
    void btnAutoCorrect_EditClick();
    void btnAutoCorrect_DeleteClick();
    void btnAutoCorrectClearClick();
    void btnImportCurrentClick();

private:
    QWidget* buildGeneral(const TStrings& Categories);
    QWidget* buildFolders();
    QWidget* buildNotes();
    QWidget* buildDates();
    QWidget* buildAutoCorrect();
};
