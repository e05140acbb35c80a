/*
 * Runs the about box: a topic tree on the left chooses the page shown on the right, and the update
 * page compares the running version with the published one. The constructor builds the frame, then
 * the pages, then the tree, connects the handlers and ends with FormCreate, which fills in the
 * version details. That order matters, because the page builders create the controls that the
 * connections and FormCreate use. The first showing starts an update check by itself, and later
 * checks come from the button. Addresses that arrive with the update description pass through
 * openWebAddress before they are opened.
 */
#include "window/uDLGAbout.h"
#include "window/WriterRows.h"

#include "window/AboutLinks.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/UpdateCheck.h"
#include "core/VersionInfo.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int kWidth = 732;
constexpr int kHeight = 496;
constexpr const char* kProductName = "Quillaro";

// Changes the text colour alone; the palette is copied from the field first, so its other colours
// stay as they are.
void setTextColor(QLineEdit& edit, const QColor& color)
{
    QPalette p = edit.palette();
    p.setColor(QPalette::Text, color);
    edit.setPalette(p);
}

// Only web addresses from the update description are handed to the desktop.
void openWebAddress(const QString& text)
{
    // Blanks around the address are dropped before the test, and an empty field opens nothing.
    const std::string address = S(text.trimmed());
    if (!address.empty() && IsWebAddress(address))
        OpenURL(address);
}

} // namespace

// The everyday form: the default update address and the running program's own version information.
TfrmDLGAbout::TfrmDLGAbout(QWidget* parent) : TfrmDLGAbout(parent, kDefaultUpdateAddress, ProgramFileName()) {}

// Both strings are stored before any control is built: FormCreate reads programFile_ at the end of
// this constructor, and SpeedButton3Click reads updateAddress_ at each check.
TfrmDLGAbout::TfrmDLGAbout(QWidget* parent, const std::string& UpdateAddress, const std::string& ProgramFile)
    : QDialog(parent), updateAddress_(UpdateAddress), programFile_(ProgramFile)
{
    setObjectName(QStringLiteral("frmDLGAbout"));
    setWindowTitle(QStringLiteral("About Quillaro"));
    setFixedSize(kWidth, kHeight);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    setAutoFillBackground(true);

    auto* outer = new QVBoxLayout(this);
    // No margins here, so the banner reaches the window's edges; the middle row and the button box
    // bring their own.
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    lblBanner = new QLabel(QStringLiteral("About Quillaro"), this);
    lblBanner->setObjectName(QStringLiteral("lblBanner"));
    QFont bannerFont = lblBanner->font();
    bannerFont.setPixelSize(22);
    bannerFont.setBold(true);
    lblBanner->setFont(bannerFont);
    lblBanner->setFixedHeight(56);
    lblBanner->setContentsMargins(16, 0, 16, 0);
    lblBanner->setStyleSheet(QStringLiteral("QLabel { background: #1F3A5F; color: white; }"));
    outer->addWidget(lblBanner);

    auto* middle = new QHBoxLayout;
    middle->setContentsMargins(8, 8, 8, 8);
    tvAbout = new QTreeWidget(this);
    tvAbout->setObjectName(QStringLiteral("tvAbout"));
    tvAbout->setHeaderHidden(true);
    tvAbout->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tvAbout->setSelectionBehavior(QAbstractItemView::SelectRows);
    tvAbout->setSelectionMode(QAbstractItemView::SingleSelection);
    tvAbout->setIconSize(QSize(32, 32));
    tvAbout->setMouseTracking(true); // hot tracking
    tvAbout->setFixedWidth(240);
    middle->addWidget(tvAbout);

    // Must exist before buildPages, since the page builders use it as the parent of their pages.
    nbAbout = new QStackedWidget(this);
    nbAbout->setObjectName(QStringLiteral("nbAbout"));
    middle->addWidget(nbAbout, 1);
    outer->addLayout(middle, 1);

    ButtonPanel = new QDialogButtonBox(this);
    ButtonPanel->setObjectName(QStringLiteral("ButtonPanel"));
    ButtonPanel->setContentsMargins(8, 0, 8, 8);
    OKButton = ButtonPanel->addButton(QDialogButtonBox::Ok);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setText(QStringLiteral("&OK"));
    connect(ButtonPanel, &QDialogButtonBox::accepted, this, &QDialog::accept);
    outer->addWidget(ButtonPanel);

    // The buttons connected below are created in here, so connecting them any earlier would use
    // null pointers.
    buildPages();
    buildTree();
    connect(tvAbout, &QTreeWidget::itemSelectionChanged, this, &TfrmDLGAbout::tvAboutClick);
    connect(SpeedButton1, &QPushButton::clicked, this, &TfrmDLGAbout::SpeedButton1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TfrmDLGAbout::SpeedButton3Click);
    connect(btnDownload, &QPushButton::clicked, this, &TfrmDLGAbout::btnDownloadClick);
    connect(btnAppURL, &QToolButton::clicked, this, &TfrmDLGAbout::btnAppURLClick);
    connect(btnDirectDownload, &QToolButton::clicked, this, &TfrmDLGAbout::btnDirectDownloadClick);
    FormCreate();
}

// A null parent makes a top-level node, otherwise the node goes under the parent. The page index
// is stored in the item, so the order of the tree is free to differ from the order of the pages.
QTreeWidgetItem* TfrmDLGAbout::addNode(QTreeWidgetItem* parent, const QString& caption, int page, int icon)
{
    auto* item = parent ? new TListRow(parent) : new TListRow(tvAbout);
    item->setText(0, caption);
    item->setData(0, PageRole, page);
    // Some themes only have small sizes of an icon; every node shows its picture at 32 pixels.
    const QPixmap picture = style()->standardIcon(static_cast<QStyle::StandardPixmap>(icon)).pixmap(32, 32);
    // A picture that comes back at 16 by 16 is enlarged to 32 by 32, which matches the icon size
    // of the tree.
    item->setIcon(0, QIcon(picture.scaled(32, 32, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    return item;
}

// Each node names its page by the enum value: License is the fourth child of the first node, yet
// it opens page 9. The first node added must stay the about node, because FormCreate selects
// top-level item 0 together with PageAbout.
void TfrmDLGAbout::buildTree()
{
    QTreeWidgetItem* about = addNode(nullptr, QStringLiteral("About Quillaro"), PageAbout, QStyle::SP_MessageBoxInformation);
    addNode(about, QStringLiteral("About Halvorn Works"), PageAboutHalvorn, QStyle::SP_DirHomeIcon);
    addNode(about, QStringLiteral("Other Halvorn Software"), PageOther, QStyle::SP_DesktopIcon);
    addNode(about, QStringLiteral("Application Details"), PageAppDetails, QStyle::SP_FileDialogDetailedView);
    addNode(about, QStringLiteral("License"), PageLicense, QStyle::SP_FileIcon);
    addNode(nullptr, QStringLiteral("Feedback"), PageFeedback, QStyle::SP_DialogHelpButton);
    addNode(nullptr, QStringLiteral("With Thanks"), PageThanks, QStyle::SP_DialogYesButton);
    addNode(nullptr, QStringLiteral("Credits"), PageCredits, QStyle::SP_FileDialogInfoView);
    addNode(nullptr, QStringLiteral("Updates"), PageUpdates, QStyle::SP_BrowserReload);
    addNode(nullptr, QStringLiteral("Links"), PageLinks, QStyle::SP_DriveNetIcon);
    addNode(nullptr, QStringLiteral("Help Us Out!"), PageHelpUsOut, QStyle::SP_DialogApplyButton);
    // Comes last, since it opens only the nodes that exist when it is called.
    tvAbout->expandAll();
}

// The stack numbers its pages in the order they are added, and that number has to equal the Page
// enum value. pgUpdates, for example, is the sixth entry below and gets index 5, which is
// PageUpdates.
void TfrmDLGAbout::buildPages()
{
    // Added in page-index order.
    pgAbout = makeAboutPage();
    pgAppDetails = makeAppDetailsPage();
    pgThanks = makeThanksPage();
    pgFeedback = makeFeedbackPage();
    pgLinks = makeLinksPage();
    pgUpdates = makeUpdatesPage();
    pgAboutHalvorn = makeAboutHalvornPage();
    pgOther = makeOtherPage();
    pgHelpUsOut = makeHelpUsOutPage();
    pgLicense = makeLicensePage();
    pgCredits = makeCreditsPage();
    // Filled after the builders have run, as it copies their pointers. A new page needs an enum
    // value, a builder call and an entry at the matching place; an entry left out would leave a
    // null page at the end, and the loop would dereference it.
    const std::pair<QWidget*, const char*> pages[PageCount] = {
        {pgAbout, "pgAbout"},   {pgAppDetails, "pgAppDetails"},     {pgThanks, "pgThanks"},
        {pgFeedback, "pgFeedback"}, {pgLinks, "pgLinks"},           {pgUpdates, "pgUpdates"},
        {pgAboutHalvorn, "pgAboutHalvorn"}, {pgOther, "pgOther"},   {pgHelpUsOut, "pgHelpUsOut"},
        {pgLicense, "pgLicense"}, {pgCredits, "pgCredits"},
    };
    for (const auto& [page, name] : pages) {
        page->setObjectName(QLatin1String(name));
        nbAbout->addWidget(page);
    }
}

// Compares the property text exactly, upper and lower case included, and returns the first match.
// A missing row and an empty value both give an empty string, so a caller can't tell them apart.
QString TfrmDLGAbout::AppDetail(const QString& property) const
{
    for (int row = 0; row < vlApp->rowCount(); ++row) {
        const QTableWidgetItem* key = vlApp->item(row, 0);
        if (key && key->text() == property) {
            const QTableWidgetItem* value = vlApp->item(row, 1);
            return value ? value->text() : QString();
        }
    }
    return QString();
}

// Fills the detail rows and the version fields from the program file, then selects the first
// topic.
void TfrmDLGAbout::FormCreate()
{
    const TVersionInfo info(programFile_);
    const QString version = Q(info.FileVersionString());
    // Only fills rows that makeAppDetailsPage has made; a property name that matches none of them
    // changes nothing. Both cells of a row must exist, as they are used without a null test.
    const auto setRow = [this](const QString& property, const QString& value) {
        for (int row = 0; row < vlApp->rowCount(); ++row)
            if (vlApp->item(row, 0)->text() == property)
                vlApp->item(row, 1)->setText(value);
    };
    setRow(QStringLiteral("Version"), version);
    txtCurrentVersion->setText(version);
    setWindowTitle(QStringLiteral("About Quillaro ") + version);
    setRow(QStringLiteral("Product Version"), Q(info.GetString("ProductVersion")));
    setRow(QStringLiteral("Description"), Q(info.GetString("FileDescription")));
    setRow(QStringLiteral("Comments"), Q(info.GetString("Comments")));
    setRow(QStringLiteral("Copyright"), Q(info.GetString("LegalCopyright")));
    setRow(QStringLiteral("Current Username"), Q(GetWindowsUserName()));
    setRow(QStringLiteral("Computer Name"), Q(GetMachineName()));

    // Selecting the node also runs tvAboutClick through the signal. The page is set directly as
    // well, so it is right even when the selection did not change.
    tvAbout->setCurrentItem(tvAbout->topLevelItem(0));
    nbAbout->setCurrentIndex(PageAbout);
    firstShowPending_ = true;
}

// Centres the box on the primary screen at each showing, whatever screen its owner is on. With a
// free area of 1920 by 1040 from the origin, the centre (959, 519) less the box's own centre (365,
// 247) gives the position (594, 272).
void TfrmDLGAbout::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
}

void TfrmDLGAbout::FormShow()
{
    if (!firstShowPending_)
        return;
    // Cleared before the check starts, so a further show event cannot start a second one.
    firstShowPending_ = false;
    SpeedButton3Click();
}

// Follows the selection rather than the mouse, so the arrow keys change the page too. With nothing
// selected the current page stays.
void TfrmDLGAbout::tvAboutClick()
{
    const QList<QTreeWidgetItem*> selected = tvAbout->selectedItems();
    if (selected.isEmpty())
        return;
    nbAbout->setCurrentIndex(selected.first()->data(0, PageRole).toInt());
}

// Fetches the update description and puts it on the update page. If the fetch fails, the method
// returns before touching a control, so the fields, buttons and notes keep what they showed.
void TfrmDLGAbout::SpeedButton3Click()
{
    TUpdateDescription d;
    if (!FetchUpdateDescription(updateAddress_, kProductName, aboutaddress::MakerSite, d))
        return;
    txtInternetVersion->setText(Q(d.Version));
    txtDownloadURL->setText(Q(d.URL));
    txtAppURL->setText(Q(d.AppURL));

    const bool differs = txtCurrentVersion->text() != txtInternetVersion->text();
    setTextColor(*txtInternetVersion, differs ? QColor(Qt::red) : QColor(0x00, 0x80, 0x00));
    btnDownload->setEnabled(differs);
    // The arrow buttons depend on their address alone; they can be used even when the two versions
    // are equal.
    btnDirectDownload->setEnabled(IsWebAddress(S(txtDownloadURL->text())));
    btnAppURL->setEnabled(IsWebAddress(S(txtAppURL->text())));

    QStringList notes;
    for (const std::string& line : d.ReleaseNotes)
        notes << Q(line);
    // Replaces the introductory text of the page; a description without notes leaves the box
    // empty.
    memReleaseNotes->setPlainText(notes.join(QLatin1Char('\n')));
}

// This button is enabled by a version difference alone, so the address may be empty;
// openWebAddress then does nothing.
void TfrmDLGAbout::btnDownloadClick() { openWebAddress(txtAppURL->text()); }
void TfrmDLGAbout::btnAppURLClick() { openWebAddress(txtAppURL->text()); }
void TfrmDLGAbout::btnDirectDownloadClick() { openWebAddress(txtDownloadURL->text()); }

// Builds the mailto address from what is in the two fields at this moment. A subject of "Maps"
// gives "?subject=Quillaro%20Feedback_Maps" followed by the body.
std::string TfrmDLGAbout::FeedbackMailURL() const
{
    // Mail programs expect CR LF between the lines of a body.
    QString body = memMessage->toPlainText();
    // Done before encoding, while the line breaks are still single characters; toPlainText
    // separates lines with LF alone, so no CR is doubled.
    body.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return std::string("mailto:") + aboutaddress::FeedbackMail + "?subject=Quillaro%20Feedback_" +
           URLEncode(S(txtFeedbackSubject->text()), false) + "&body=" + URLEncode(S(body), false);
}

// Goes straight to OpenURL, since this mailto address is built by the program and is not a web
// address from the update description.
void TfrmDLGAbout::SpeedButton1Click() { OpenURL(FeedbackMailURL()); }

// The box is a local variable, so it lives just as long as the modal call.
void ShowAboutBox(QWidget* Owner, const std::string& UpdateAddress)
{
    TfrmDLGAbout dlg(Owner, UpdateAddress, ProgramFileName());
    platform::showModal(dlg);
}
