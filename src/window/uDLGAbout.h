#pragma once
#include <QDialog>
#include <string>

class QDialogButtonBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTableWidget;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TfrmMain;

// The about box: a tree of topics on the left, one notebook page per topic on the right; the
// program's details, a feedback form that opens a mail in the user's mail program, and the update
// page that fetches the published update description.
class TfrmDLGAbout : public QDialog {
    Q_OBJECT
public:
    // Page indexes of nbAbout; each tree node keeps its page's index.
    enum Page {
        PageAbout = 0,
        PageAppDetails = 1,
        PageThanks = 2,
        PageFeedback = 3,
        PageLinks = 4,
        PageUpdates = 5,
        PageAboutHalvorn = 6,
        PageOther = 7,
        PageHelpUsOut = 8,
        PageLicense = 9,
        PageCredits = 10,
        PageCount = 11,
    };
    // The item data role holding a tree node's page index.
    static constexpr int PageRole = 0x0100 + 1; // Qt::UserRole + 1

    // UpdateAddress: the folder the update description is fetched from ("" switches the check
    // off). ProgramFile: the executable whose version information is shown.
    explicit TfrmDLGAbout(QWidget* parent, const std::string& UpdateAddress, const std::string& ProgramFile);
    explicit TfrmDLGAbout(QWidget* parent = nullptr);

    QLabel* lblBanner = nullptr;
    QTreeWidget* tvAbout = nullptr;
    QStackedWidget* nbAbout = nullptr;
    QWidget* pgAbout = nullptr;
    QWidget* pgAppDetails = nullptr;
    QWidget* pgThanks = nullptr;
    QWidget* pgFeedback = nullptr;
    QWidget* pgLinks = nullptr;
    QWidget* pgUpdates = nullptr;
    QWidget* pgAboutHalvorn = nullptr;
    QWidget* pgOther = nullptr;
    QWidget* pgHelpUsOut = nullptr;
    QWidget* pgLicense = nullptr;
    QWidget* pgCredits = nullptr;

    QTableWidget* vlApp = nullptr;

    QLineEdit* txtFeedbackSubject = nullptr;
    QPlainTextEdit* memMessage = nullptr;
    QPushButton* SpeedButton1 = nullptr;

    QLineEdit* txtCurrentVersion = nullptr;
    QLineEdit* txtInternetVersion = nullptr;
    QLineEdit* txtDownloadURL = nullptr;
    QToolButton* btnDirectDownload = nullptr;
    QLineEdit* txtAppURL = nullptr;
    QToolButton* btnAppURL = nullptr;
    QPlainTextEdit* memReleaseNotes = nullptr;
    QPushButton* SpeedButton3 = nullptr;
    QPushButton* btnDownload = nullptr;

    QDialogButtonBox* ButtonPanel = nullptr;
    QPushButton* OKButton = nullptr;

    // The value of a row of vlApp ("" for a row that is not there).
    QString AppDetail(const QString& property) const;
    // The mail address the feedback button opens, made from the subject and message now entered.
    std::string FeedbackMailURL() const;

    // Handlers, public so that tests run them as the controls do.
    void FormCreate();
    void FormShow();
    void tvAboutClick();
    void SpeedButton3Click();
    void SpeedButton1Click();
    void btnDownloadClick();
    void btnAppURLClick();
    void btnDirectDownloadClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildTree();
    void buildPages();
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, const QString& caption, int page, int icon);

    // Descriptive pages (uDLGAboutPages.cpp).
    QWidget* makeAboutPage();
    QWidget* makeAppDetailsPage();
    QWidget* makeThanksPage();
    QWidget* makeFeedbackPage();
    QWidget* makeLinksPage();
    QWidget* makeUpdatesPage();
    QWidget* makeAboutHalvornPage();
    QWidget* makeOtherPage();
    QWidget* makeHelpUsOutPage();
    QWidget* makeLicensePage();
    QWidget* makeCreditsPage();

    std::string updateAddress_;
    std::string programFile_;
    bool firstShowPending_ = true;
};

// Shows the about box modally, owned by Owner, and frees it.
void ShowAboutBox(QWidget* Owner, const std::string& UpdateAddress);
