#pragma once
// The idea editor: one idea's fields on five pages, with the shared category and series lists
// of the settings file.
#include <QDialog>
#include <QPushButton>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/ShortDate.h"
#include "platform/TColor.h"

class TBigIniFile;
class TSettingsEdit;

class QCheckBox;
class QComboBox;
class TDateBox;
class QDialogButtonBox;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QToolButton;
class QTreeWidget;
class QUrl;
struct TIdea;

// A button showing and choosing one colour.
class TColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TColorButton(QWidget* parent = nullptr);
    TColor color() const { return color_; }
    void setColor(TColor c);
    void chooseColor();

private:
    TColor color_ = clBlack;
};

// The 114 genre names the category drop-downs start with.
const QStringList& BuiltInCategories();

class TfrmDLGIdeaEditor : public QDialog {
    Q_OBJECT
public:
    TfrmDLGIdeaEditor(QWidget* owner, TBigIniFile& settings);
    ~TfrmDLGIdeaEditor() override;

    QTreeWidget* tvSelector = nullptr;
    QStackedWidget* nbSelector = nullptr;
    QCheckBox* chkComplete = nullptr;
    QLineEdit* txtTitle = nullptr;
    TDateBox* deCreated = nullptr;
    QComboBox* cboStatus = nullptr;
    QLineEdit* txtSummary = nullptr;
    QComboBox* cboCategory = nullptr;
    QComboBox* cboSubCategory = nullptr;
    QComboBox* cboSeries = nullptr;
    QSpinBox* seSeriesIndex = nullptr;
    QLineEdit* txtRelatedFandom = nullptr;
    QLineEdit* txtTags = nullptr;
    QToolButton* btnTags = nullptr;
    QPlainTextEdit* memNotes = nullptr;
    QPlainTextEdit* memPlot = nullptr;
    TDateBox* deWorking = nullptr;
    TDateBox* deCompleted = nullptr;
    QComboBox* cboAuthor = nullptr;
    QLineEdit* txtRelatedURL = nullptr;
    QToolButton* btnLaunchRelevant = nullptr;
    QLineEdit* txtTopic = nullptr;
    QToolButton* btnSearchTopic = nullptr;
    QLineEdit* feAssociatedFile = nullptr;
    QToolButton* btnAssociatedFile = nullptr;
    QToolButton* btnLaunchAssociatedFile = nullptr;
    TColorButton* cbFore = nullptr;
    TColorButton* cbBack = nullptr;
    QDialogButtonBox* ButtonPanel1 = nullptr;
    QTimer* tmrUpdate = nullptr;

    // Opens an address or a file with the desktop's handler (tests replace it).
    std::function<bool(const QUrl&)> OpenUrl;

    // Fills the fields from a stored idea, its dates read in any form the program writes under
    // any locale; a blank author becomes `defaultAuthor`. False, with `error` set and the fields
    // partly filled, when a stored date reads in none.
    bool LoadIdea(const TIdea& idea, const std::string& defaultAuthor, std::string& error);
    // The fields as a stored idea (an empty date field gives the zero date's text); a date left
    // as it was loaded keeps the text it was stored as.
    TIdea StoredIdea() const;

    void cboStatusChange();
    void chkCompleteClick();
    void tvSelectorClick();
    void tmrUpdateTimer();
    void txtTagsButtonClick();
    void btnLaunchRelevantClick();
    void btnSearchTopicClick();
    void btnLaunchAssociatedFileClick();
    // The address the Topic button opens for a topic.
    static QString TopicSearchAddress(const std::string& topic);

    // Every close stores newly typed categories and series names.
    void done(int result) override;

private:
    void FormCreate();
    void FormClose();
    QWidget* memoPage(QPlainTextEdit*& memo, const char* memoName, const std::string& clearQuestion);
    // Reads a stored date into a field; an empty one leaves the field empty, or sets `fallback`
    // when that is valid. The text of a date the field cannot show goes to `notShown`.
    bool loadDate(TDateBox* field, const std::string& text, const QDate& fallback, std::string& error,
                  std::vector<std::string>& notShown);
    std::string dateText(const TDateBox* field) const;

    TBigIniFile& settings_;
    // The category and series histories as the editor shows them and as the writer leaves them: its
    // close writes only what the writer added, so that another copy's entries stay.
    std::unique_ptr<TSettingsEdit> histories_;
    // The dates read from the stored idea, by field.
    std::map<const TDateBox*, platform::TStoredDate> storedDates_;
};
