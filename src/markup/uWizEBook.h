#pragma once
// The e-book wizard: the book's metadata and per-format settings on five pages, and one run of
// the converter program per chosen format with a log of each run.
#include <QDialog>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class MarkupFront;
class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QStackedWidget;
class QTimer;
class QTreeWidget;
class QWidget;
class TOpenWork;
namespace markup {
class TConverterProcess;
}

// What the wizard reaches of the program: the open work, the exports that write its pages, the
// tag-list editor and the chapter list's refresh before a run.
struct TEbookWizardLinks {
    MarkupFront& markup;
    TOpenWork& work;
    std::function<std::optional<std::string>(const std::string&)> editTagList;
    std::function<void()> refreshChapterList;
};

class TfrmWizEBook : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWizEBook(TEbookWizardLinks links, QWidget* parent = nullptr);

    // Pages
    QTreeWidget* tvEBook = nullptr;
    QStackedWidget* nbEBook = nullptr;
    QWidget* pgMetaData = nullptr;
    QWidget* pgCalibreSetup = nullptr;
    QWidget* pgEBookSettings = nullptr;
    QWidget* pgGeneralSettings = nullptr;
    QWidget* pgGenerate = nullptr;
    // Meta data
    QLineEdit* txtMeta_Title = nullptr;
    QLineEdit* txtMeta_TitleSort = nullptr;
    QLineEdit* txtMeta_Author = nullptr;
    QLineEdit* txtMeta_AuthorSort = nullptr;
    QLineEdit* txtMeta_PublishedDate = nullptr;
    QPushButton* btnPublishedDate = nullptr;
    QLineEdit* txtMeta_Tags = nullptr; // upper case, whatever is typed or filled in
    QPushButton* btnTag = nullptr;
    QLineEdit* memMeta_Blurb = nullptr; // one line: Enter does not break it
    QLineEdit* txtMeta_Publisher = nullptr;
    QLineEdit* txtMeta_Series = nullptr;
    QSpinBox* seMeta_SeriesIndex = nullptr;
    QLineEdit* txtMeta_Language = nullptr;
    // Converter
    QLineEdit* feCalibre = nullptr;
    QPushButton* feCalibreButton = nullptr;
    QLabel* lblCalibreWebSite = nullptr;
    // E-book settings
    QLineEdit* txtMeta_MobiISBN = nullptr;
    QLineEdit* txtMeta_EPUBISBN = nullptr;
    QLineEdit* txtMeta_AZW3ISBN = nullptr;
    QLineEdit* txtMeta_PDFISBN = nullptr;
    QListWidget* lbExportTo = nullptr;
    QCheckBox* chkDefaultCover = nullptr;
    QLineEdit* feMeta_Cover = nullptr;
    QPushButton* feMeta_CoverButton = nullptr;
    QCheckBox* chkCover = nullptr;
    // General settings
    QLineEdit* deExportDestination = nullptr;
    QPushButton* deExportDestinationButton = nullptr;
    // Generate
    QPushButton* btnGenerate = nullptr;
    QPushButton* btnStop = nullptr; // shown while the converter runs
    QPlainTextEdit* memOutput = nullptr;
    // Window
    QPushButton* btnBack = nullptr;
    QPushButton* btnNext = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnClose1 = nullptr;
    QProgressBar* pbar = nullptr;
    QTimer* tmrUpdate = nullptr;

    void btnNextClick();
    void btnBackClick();
    void tvEBookClick();
    void tmrUpdateTimer();
    void txtMeta_PublishedDateButtonClick();
    void txtMeta_SeriesExit();
    void btnTagClick();
    void feMeta_CoverChange();
    void lblCalibreWebSiteClick();
    void btnGenerateClick();

    // The converter's options for a format (its target name's lower-cased extension decides),
    // one item per argument, values as entered.
    void BuildEbookConvertParams(std::vector<std::string>& options, const std::string& target) const;
    // Runs the converter with the options as its arguments and logs the run and its output as it
    // comes. The window keeps answering meanwhile; Stop (or Cancel) ends the run.
    void RunExternalProgram(const std::string& program, const std::vector<std::string>& options,
                            std::vector<std::string>& output);
    // A converter run is going on.
    bool converting() const;

    // While the converter runs, closing the window stops the run instead.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showPage(int index);
    void log(const std::string& line);
    // Adds lines to the log and shows the last of them.
    void addToLog(const QString& lines);
    std::string stamp() const;

    void stopConverter();

    TEbookWizardLinks links_;
    markup::TConverterProcess* converter_ = nullptr;
    bool stopped_ = false;
    bool succeeded_ = false; // the last run ended by itself without an error
};
