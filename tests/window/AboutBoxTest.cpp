/*
 * Runs the About box against a local HTTP server and checks its pages, application details, update
 * check, feedback mail and links, then the menu command that shows it. Each folder on the server
 * holds a different update description, and a box is pointed at one of them when it is made. A
 * check fetches that description and fills the update page, whose texts, colours and buttons are
 * compared with what was served. Addresses the box opens are collected in the fixture instead of
 * reaching a browser, and its message boxes are answered by script.
 */
#include "window/uDLGAbout.h"

#include "harness/LocalHttpServer.h"
#include "harness/OpenedUrls.h"
#include "harness/QtPrint.h"
#include "window/AboutCommand.h"
#include "window/AboutLinks.h"
#include "core/FileRoutines.h"
#include "core/VersionInfo.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "version.h"

#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEnterEvent>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

// A failed open is reported with the file's name, but the function goes on and returns an empty
// description. ASSERT cannot be used here, as it needs a function that returns nothing.
QByteArray fixture(const char* name)
{
    QFile f(testenv::fixture(QStringLiteral("update/") + QLatin1String(name)));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// Taken from the running program, so the expectations follow when its version changes.
QString ownVersion() { return QString::fromStdString(TVersionInfo(ProgramFileName()).FileVersionString()); }

QColor textColor(const QWidget& w) { return w.palette().color(QPalette::Text); }

// Splitting an empty text would give a list with one empty line, so an empty memo is turned into
// an empty list first.
QStringList memoLines(const QPlainTextEdit& m)
{
    return m.toPlainText().isEmpty() ? QStringList() : m.toPlainText().split(QLatin1Char('\n'));
}

class AboutBox : public ::testing::Test {
protected:
    AboutBox()
    {
        server.route("/newer/Quillaro.halvornUDF", fixture("Quillaro.halvornUDF").toStdString());
        server.route("/plain/Quillaro.halvornUDF", fixture("NoAppURL.halvornUDF").toStdString());
        // Built from the program's own version, so this description is equal to it whatever that
        // version is.
        server.route("/same/Quillaro.halvornUDF", "[Header]\nVersion=" + ownVersion().toStdString() + "\n");
        server.route("/major/Quillaro.halvornUDF", "[Header]\nVersion=2.0.0.0\nAppURL=https://quillaro.invalid/2/\n");
        // Both the page and the direct link name local files, which the box may show but must not
        // open.
        server.route("/local/Quillaro.halvornUDF",
                     "[Header]\nVersion=2.0.0.0\nAppURL=file:///usr/bin/xterm\nURL=file:///tmp/setup.sh\n");
    }

    // The folder chooses the description the check will fetch. The program is the file whose
    // version information is shown; passing another one gives a box without such information.
    // There is no parent, so the returned pointer alone owns the box.
    std::unique_ptr<TfrmDLGAbout> box(const std::string& folder, const std::string& program = ProgramFileName())
    {
        return std::make_unique<TfrmDLGAbout>(nullptr, server.url(folder), program);
    }

    // The server and the collector belong to the fixture, so they outlive the boxes made inside
    // the test bodies.
    LocalHttpServer server;
    OpenedUrls opened;
};

} // namespace

TEST_F(AboutBox, WindowTreeAndPages)
{
    auto dlg = box("/newer/");
    EXPECT_EQ(dlg->objectName(), QStringLiteral("frmDLGAbout"));
    EXPECT_EQ(dlg->size(), QSize(732, 496));
    // Equal smallest and largest sizes mean that the window cannot be resized.
    EXPECT_EQ(dlg->minimumSize(), dlg->maximumSize());
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("About Quillaro ") + ownVersion());
    EXPECT_EQ(dlg->lblBanner->text(), QStringLiteral("About Quillaro"));
    ASSERT_EQ(dlg->ButtonPanel->buttons().size(), 1);
    EXPECT_EQ(dlg->ButtonPanel->buttons()[0], dlg->OKButton);
    EXPECT_EQ(dlg->tvAbout->iconSize(), QSize(32, 32));
    ASSERT_EQ(dlg->nbAbout->count(), 11);

    // The index is the page's place in the notebook, not the row in the tree: the second row,
    // "About Halvorn Works", leads to page 6. Code that matched tree rows to pages by position
    // would open the wrong ones.
    struct Node {
        QString caption;
        int depth;
        const char* page;
        int index;
    };
    const Node expected[] = {
        {QStringLiteral("About Quillaro"), 0, "pgAbout", 0},
        {QStringLiteral("About Halvorn Works"), 1, "pgAboutHalvorn", 6},
        {QStringLiteral("Other Halvorn Software"), 1, "pgOther", 7},
        {QStringLiteral("Application Details"), 1, "pgAppDetails", 1},
        {QStringLiteral("License"), 1, "pgLicense", 9},
        {QStringLiteral("Feedback"), 0, "pgFeedback", 3},
        {QStringLiteral("With Thanks"), 0, "pgThanks", 2},
        {QStringLiteral("Credits"), 0, "pgCredits", 10},
        {QStringLiteral("Updates"), 0, "pgUpdates", 5},
        {QStringLiteral("Links"), 0, "pgLinks", 4},
        {QStringLiteral("Help Us Out!"), 0, "pgHelpUsOut", 8},
    };
    EXPECT_EQ(dlg->nbAbout->currentIndex(), 0);
    EXPECT_EQ(dlg->tvAbout->currentItem()->text(0), QStringLiteral("About Quillaro"));

    std::size_t i = 0;
    for (QTreeWidgetItemIterator it(dlg->tvAbout); *it; ++it, ++i) {
        // Stops before reading past the end of the array when the tree has more items than
        // expected. The count after the loop catches a tree with fewer.
        ASSERT_LT(i, std::size(expected));
        const Node& n = expected[i];
        SCOPED_TRACE(n.caption.toStdString());
        QTreeWidgetItem* item = *it;
        EXPECT_EQ(item->text(0), n.caption);
        EXPECT_EQ(item->parent() ? 1 : 0, n.depth);
        EXPECT_EQ(item->data(0, TfrmDLGAbout::PageRole).toInt(), n.index);
        EXPECT_EQ(dlg->nbAbout->widget(n.index)->objectName(), QLatin1String(n.page));
        dlg->tvAbout->setCurrentItem(item); // the user's click
        EXPECT_EQ(dlg->nbAbout->currentWidget()->objectName(), QLatin1String(n.page));
    }
    EXPECT_EQ(i, std::size(expected));
}

TEST_F(AboutBox, ApplicationDetailsFromTheVersionInformation)
{
    auto dlg = box("/newer/");
    const TVersionInfo info(ProgramFileName());
    EXPECT_EQ(dlg->vlApp->horizontalHeaderItem(0)->text(), QStringLiteral("Property"));
    EXPECT_EQ(dlg->vlApp->horizontalHeaderItem(1)->text(), QStringLiteral("Value"));
    const std::pair<QString, std::string> rows[] = {
        {QStringLiteral("Version"), info.FileVersionString()},
        {QStringLiteral("Product Version"), QUILLARO_VERSION},
        {QStringLiteral("Description"), info.GetString("FileDescription")},
        {QStringLiteral("Comments"), info.GetString("Comments")},
        {QStringLiteral("Copyright"), info.GetString("LegalCopyright")},
        {QStringLiteral("Current Username"), GetWindowsUserName()},
        {QStringLiteral("Computer Name"), GetMachineName()},
    };
    // This has to stop the test when it fails, because item() gives a null pointer for a row that
    // is not there.
    ASSERT_EQ(dlg->vlApp->rowCount(), 7);
    for (int r = 0; r < 7; ++r) {
        SCOPED_TRACE(rows[r].first.toStdString());
        EXPECT_EQ(dlg->vlApp->item(r, 0)->text(), rows[r].first);
        EXPECT_EQ(dlg->AppDetail(rows[r].first), QString::fromStdString(rows[r].second));
        // Both sides of the comparison above come from the same version information, so without
        // this check two empty values would pass as equal.
        EXPECT_FALSE(dlg->AppDetail(rows[r].first).isEmpty());
    }
    EXPECT_EQ(dlg->txtCurrentVersion->text(), ownVersion());
}

TEST_F(AboutBox, OpensWithoutVersionInformation)
{
    // The shell is an existing program without the version information the box looks for. The
    // version then reads as four zeros and the other texts stay empty, but the box still opens.
    auto dlg = box("/newer/", "/bin/sh");
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("About Quillaro 0.0.0.0"));
    EXPECT_EQ(dlg->AppDetail(QStringLiteral("Version")), QStringLiteral("0.0.0.0"));
    EXPECT_EQ(dlg->txtCurrentVersion->text(), QStringLiteral("0.0.0.0"));
    // The user and computer names are left out of this list because they do not come from the
    // program file.
    for (const char* row : {"Product Version", "Description", "Comments", "Copyright"})
        EXPECT_EQ(dlg->AppDetail(QLatin1String(row)), QString()) << row;
}

TEST_F(AboutBox, UpdatePageBeforeAnyCheck)
{
    auto dlg = box("/newer/");
    EXPECT_EQ(dlg->txtCurrentVersion->text(), ownVersion());
    EXPECT_EQ(textColor(*dlg->txtCurrentVersion), QColor(Qt::blue));
    EXPECT_TRUE(dlg->txtCurrentVersion->font().bold());
    // This is the text shown before any check, not an answer from the server. A failed check
    // leaves it standing too.
    EXPECT_EQ(dlg->txtInternetVersion->text(), QStringLiteral("1.0.0.0"));
    EXPECT_TRUE(dlg->txtInternetVersion->font().bold());
    for (QLineEdit* e : {dlg->txtCurrentVersion, dlg->txtInternetVersion, dlg->txtDownloadURL, dlg->txtAppURL})
        EXPECT_TRUE(e->isReadOnly()) << e->objectName().toStdString();
    EXPECT_EQ(dlg->txtDownloadURL->placeholderText(),
              QStringLiteral("Direct Download Link will appear here, if available.  Click button to launch"));
    EXPECT_EQ(dlg->txtAppURL->placeholderText(), dlg->txtDownloadURL->placeholderText());
    EXPECT_EQ(dlg->btnDirectDownload->toolTip(),
              QStringLiteral("Click to directly launch the direct download URL in your default browser"));
    // The three buttons stay off until a check has brought an address for them to open.
    EXPECT_FALSE(dlg->btnDirectDownload->isEnabled());
    EXPECT_FALSE(dlg->btnAppURL->isEnabled());
    EXPECT_FALSE(dlg->btnDownload->isEnabled());
    EXPECT_EQ(dlg->SpeedButton3->text(), QStringLiteral("Check for New Version"));
    EXPECT_EQ(dlg->btnDownload->text(), QStringLiteral("Go to Download Page  "));
    EXPECT_TRUE(dlg->memReleaseNotes->isReadOnly());
    EXPECT_EQ(dlg->memReleaseNotes->font().pixelSize(), 13);
    EXPECT_EQ(dlg->memReleaseNotes->font().family(), QStringLiteral("Courier New"));
    EXPECT_EQ(dlg->memReleaseNotes->palette().color(QPalette::Base), QColor(Qt::black));
    EXPECT_EQ(textColor(*dlg->memReleaseNotes), QColor(0x00, 0xFF, 0x00));
    EXPECT_FALSE(dlg->memReleaseNotes->toPlainText().isEmpty());
    EXPECT_TRUE(server.requests().empty()); // nothing fetched before the first showing
}

TEST_F(AboutBox, CheckFillsTheUpdatePage)
{
    auto dlg = box("/newer/");
    ScriptedAnswerer answers;
    // The results are read directly after this call, so the check has to be finished when it
    // returns.
    dlg->SpeedButton3Click();
    EXPECT_EQ(dlg->txtInternetVersion->text(), QStringLiteral("1.0.1.0"));
    // Red marks a version that differs from the running one; an equal version is shown in green.
    EXPECT_EQ(textColor(*dlg->txtInternetVersion), QColor(Qt::red));
    EXPECT_TRUE(dlg->btnDownload->isEnabled());
    EXPECT_EQ(dlg->txtDownloadURL->text(), QStringLiteral("https://quillaro.invalid/download/quillaro-1.0.1.0.deb"));
    EXPECT_TRUE(dlg->btnDirectDownload->isEnabled());
    EXPECT_EQ(dlg->txtAppURL->text(), QStringLiteral("https://quillaro.invalid/download/"));
    EXPECT_TRUE(dlg->btnAppURL->isEnabled());
    EXPECT_EQ(memoLines(*dlg->memReleaseNotes),
              (QStringList{QStringLiteral("New: chapter styles can be copied between works."),
                           QStringLiteral("Fixed: the word count of a chapter with comments."),
                           QStringLiteral("Faster opening of large works.")}));

    dlg->btnDownloadClick();
    dlg->btnDirectDownloadClick();
    dlg->btnAppURLClick();
    // The first and the last click open the same page, the AppURL of the description. Only the
    // direct download uses its URL, the link to the package.
    EXPECT_EQ(opened.encoded(), (QStringList{QStringLiteral("https://quillaro.invalid/download/"),
                                             QStringLiteral("https://quillaro.invalid/download/quillaro-1.0.1.0.deb"),
                                             QStringLiteral("https://quillaro.invalid/download/")}));
}

TEST_F(AboutBox, SameVersionIsGreenAndMissingValuesFallBack)
{
    // The same box checks twice: the second description has no page, no link and no notes.
    auto first = box("/newer/");
    ScriptedAnswerer answers;
    first->SpeedButton3Click();
    // This box has not checked yet, so leftovers of an earlier check are put in by hand: notes, a
    // link and an enabled button. The check has to clear them, as the description served here
    // holds only a version.
    auto dlg = std::make_unique<TfrmDLGAbout>(nullptr, server.url("/same/"), ProgramFileName());
    dlg->memReleaseNotes->setPlainText(QStringLiteral("old notes"));
    dlg->txtDownloadURL->setText(QStringLiteral("https://old.invalid/"));
    dlg->btnDownload->setEnabled(true);
    dlg->SpeedButton3Click();
    EXPECT_EQ(dlg->txtInternetVersion->text(), ownVersion());
    EXPECT_EQ(textColor(*dlg->txtInternetVersion), QColor(0x00, 0x80, 0x00));
    EXPECT_FALSE(dlg->btnDownload->isEnabled());
    // Without an AppURL the maker's site takes its place, so this button is on, while the download
    // button stays off because there is no other version to fetch.
    EXPECT_EQ(dlg->txtAppURL->text(), QLatin1String(aboutaddress::MakerSite));
    EXPECT_TRUE(dlg->btnAppURL->isEnabled());
    EXPECT_EQ(dlg->txtDownloadURL->text(), QString());
    EXPECT_FALSE(dlg->btnDirectDownload->isEnabled());
    EXPECT_EQ(dlg->memReleaseNotes->toPlainText(), QString());
}

TEST_F(AboutBox, AnyDifferentVersionIsShownAsOther)
{
    ScriptedAnswerer answers;
    auto dlg = box("/major/");
    dlg->SpeedButton3Click();
    EXPECT_EQ(dlg->txtInternetVersion->text(), QStringLiteral("2.0.0.0"));
    // Only the first number and the missing direct link set this apart from the description with
    // the newer version; the page still has an address, so the download button is enabled.
    EXPECT_EQ(textColor(*dlg->txtInternetVersion), QColor(Qt::red));
    EXPECT_TRUE(dlg->btnDownload->isEnabled());
}

TEST_F(AboutBox, AddressesThatAreNotWebPagesAreNeverOpened)
{
    ScriptedAnswerer answers;
    auto dlg = box("/local/");
    dlg->SpeedButton3Click();
    // The address is still shown as it was served. What is refused is opening it.
    EXPECT_EQ(dlg->txtAppURL->text(), QStringLiteral("file:///usr/bin/xterm"));
    EXPECT_FALSE(dlg->btnAppURL->isEnabled());
    EXPECT_FALSE(dlg->btnDirectDownload->isEnabled());
    // The handlers are called directly, which passes by the disabled state of the buttons. So the
    // handlers themselves have to refuse the address as well.
    dlg->btnDownloadClick();
    dlg->btnAppURLClick();
    dlg->btnDirectDownloadClick();
    EXPECT_TRUE(opened.urls.isEmpty());
}

TEST_F(AboutBox, FailedCheckWarnsAndKeepsThePage)
{
    // No description is served under this folder, so the fetch fails.
    auto dlg = box("/missing/");
    ScriptedAnswerer answers;
    // Has to be queued before the check, because the warning comes up while the check is still
    // running.
    answers.then(1);
    dlg->SpeedButton3Click();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Download Error!"));
    EXPECT_EQ(dlg->txtInternetVersion->text(), QStringLiteral("1.0.0.0"));
    // The colour is compared with that of a field the check did not touch, since the normal text
    // colour depends on the desktop's palette.
    EXPECT_EQ(textColor(*dlg->txtInternetVersion), textColor(*dlg->txtAppURL));
    EXPECT_FALSE(dlg->btnDownload->isEnabled());
    EXPECT_FALSE(dlg->btnAppURL->isEnabled());
}

TEST_F(AboutBox, FirstShowingChecksOnce)
{
    auto dlg = box("/newer/");
    ScriptedAnswerer answers;
    dlg->show();
    // Lets the event loop run, so that a check queued by the showing is done before the requests
    // are counted.
    QApplication::processEvents();
    EXPECT_EQ(server.requests(), (std::vector<std::string>{"/newer/Quillaro.halvornUDF"}));
    EXPECT_EQ(dlg->txtInternetVersion->text(), QStringLiteral("1.0.1.0"));
    dlg->hide();
    dlg->show();
    QApplication::processEvents();
    // The count is still one after the second showing: the box remembers that it has checked, even
    // though it was hidden in between.
    EXPECT_EQ(server.requests().size(), 1u);
    dlg->hide();
}

TEST_F(AboutBox, FeedbackOpensAMailWithEncodedSubjectAndMessage)
{
    auto dlg = box("/newer/");
    EXPECT_EQ(dlg->txtFeedbackSubject->placeholderText(), QStringLiteral("Enter your additional subject here"));
    EXPECT_EQ(dlg->SpeedButton1->text(), QStringLiteral("Send Message using default E-Mail handler"));
    // An ampersand left as it is would end the subject and begin a new field of the mail address,
    // so it has to become %26.
    dlg->txtFeedbackSubject->setText(QStringLiteral("Plot holes & more"));
    // The line break has to become %0D%0A, the form line ends take in a mail address, and the
    // accented letter becomes its two UTF-8 bytes, %C3%A9.
    dlg->memMessage->setPlainText(QStringLiteral("Line one\nLine two é"));
    const QString expected = QStringLiteral(
        "mailto:feedback@halvorn.invalid?subject=Quillaro%20Feedback_Plot%20holes%20%26%20more"
        "&body=Line%20one%0D%0ALine%20two%20%C3%A9");
    EXPECT_EQ(QString::fromStdString(dlg->FeedbackMailURL()), expected);
    // Clicking the button, and not calling the handler, also proves that the two are connected.
    dlg->SpeedButton1->click();
    EXPECT_EQ(opened.encoded(), QStringList{expected});
}

TEST_F(AboutBox, LinksOpenTheAddressInTheirHint)
{
    ScriptedAnswerer answers;
    auto dlg = box("/newer/");
    const QList<TLinkLabel*> labels = dlg->findChildren<TLinkLabel*>();
    // Without this the loop below would pass even if no label were found.
    ASSERT_FALSE(labels.isEmpty());
    for (TLinkLabel* l : labels) {
        EXPECT_TRUE(l->font().underline()) << l->objectName().toStdString();
        EXPECT_EQ(l->cursor().shape(), Qt::PointingHandCursor);
        EXPECT_FALSE(l->toolTip().isEmpty()) << l->objectName().toStdString();
    }

    auto* site = dlg->findChild<TLinkLabel*>(QStringLiteral("lblMakerSite"));
    ASSERT_TRUE(site);
    // The events are sent straight to the label, so the test does not depend on where the real
    // pointer is. Entering adds bold and italic, and leaving has to take away just these two and
    // keep the underline.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(site, &enter);
    EXPECT_TRUE(site->font().bold() && site->font().italic());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(site, &leave);
    EXPECT_FALSE(site->font().bold() || site->font().italic());
    EXPECT_TRUE(site->font().underline());

    // The label's page is brought to the front and shown before the release is sent, as it would
    // be for a user. This first showing also runs the update check, which the local server
    // answers.
    dlg->nbAbout->setCurrentWidget(dlg->pgAbout);
    dlg->show();
    QApplication::processEvents();
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(site, &release);
    dlg->hide();
    auto* mail = dlg->findChild<TLinkLabel*>(QStringLiteral("lblHalvornMail"));
    ASSERT_TRUE(mail);
    mail->openLink();
    auto* product = dlg->findChild<TLinkButton*>(QStringLiteral("btnOtherNotebook"));
    ASSERT_TRUE(product);
    product->click();
    // The address is read from the hint at the moment of the click, so emptying the hint is enough
    // to leave the button without a target.
    product->setToolTip(QString());
    product->click(); // an empty hint opens nothing
    // Four links were used but only three addresses arrive, in the order of use. The button with
    // the empty hint adds none.
    EXPECT_EQ(opened.encoded(), (QStringList{QLatin1String(aboutaddress::MakerSite),
                                             QStringLiteral("mailto:contact@halvorn.invalid"),
                                             QLatin1String(aboutaddress::NotebookPage)}));
}

TEST(AboutCommand, HelpAboutShowsTheBoxOwnedByTheWindow)
{
    TfrmMain w; // the window connects its own command; no update address is set
    QAction* about = w.action(QStringLiteral("actHelpAbout"));
    ASSERT_TRUE(about);
    EXPECT_TRUE(about->isEnabled());

    ScriptedAnswerer answers;
    // Becomes null by itself when the dialog is destroyed, so it can be asked about the dialog
    // later without keeping it alive.
    QPointer<QDialog> shown;
    // This runs while the box is open, the only time its name, caption and parent can be looked
    // at. The answer it returns closes the box.
    answers.then([&](platform::ModalRequest& req) {
        shown = req.dialog;
        EXPECT_EQ(req.name, QStringLiteral("frmDLGAbout"));
        EXPECT_TRUE(req.caption.startsWith(QStringLiteral("About Quillaro ")));
        EXPECT_EQ(req.dialog->parentWidget(), &w);
        return platform::ModalAnswer{1, QString()};
    });
    // Comes back only after the box has been answered and closed, so the checks below see the
    // final state.
    about->trigger();
    // Shows that the box really came up. Without it, a command that did nothing would leave the
    // pointer null and pass the last check.
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_TRUE(shown.isNull()); // freed after closing
}
