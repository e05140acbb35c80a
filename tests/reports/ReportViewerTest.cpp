/*
 * Checks the report viewer from outside: pages are written to test files, shown through
 * ShowHTMLReport or a TfrmDLGReport built directly, and read back from the browser widget.
 * ScriptedAnswerer stands in for the user, so a test that expects a dialog queues the answer
 * first, runs the viewer, and then looks at what was asked. WebLinks takes the place of the
 * desktop and collects the addresses handed over.
 */
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "reports/uDLGReport.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPushButton>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextLayout>
#include <QTextDocument>
#include <QToolButton>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Takes the web addresses the viewer hands to the desktop.
class WebLinks : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
    WebLinks()
    {
        // The file scheme is needed for the external view, which hands over a local file, and
        // mailto so that a mail link wrongly passed on would be counted too.
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~WebLinks() override
    {
        for (const char* scheme : {"http", "https", "mailto", "file"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
public Q_SLOTS:
    // Qt finds this slot by the name string given to setUrlHandler, so after a rename here the
    // code still compiles but no address arrives.
    void open(const QUrl& url) { urls << url; }
};

} // namespace

TEST(ReportViewer, ShowsTheFileUnderItsCaptionAndLeavesItInPlace)
{
    const QString file = testenv::writeFile(QStringLiteral("report.html"), "<h1>Words this week</h1>");
    ScriptedAnswerer answers;
    QString shown;
    answers.then([&](platform::ModalRequest& req) {
        shown = req.dialog->findChild<QTextBrowser*>(QStringLiteral("htmReport"))->toPlainText();
        return platform::ModalAnswer{1, {}};
    });
    ShowHTMLReport(nullptr, S(file), "Weekly Report");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Weekly Report"));
    EXPECT_EQ(shown.trimmed(), QStringLiteral("Words this week"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(ReportViewer, NoFileMeansNoWindowAndNoMessage)
{
    ScriptedAnswerer answers;
    ShowHTMLReport(nullptr, "", "Empty");
    ShowHTMLReport(nullptr, S(testenv::path(QStringLiteral("gone.html"))), "Gone");
    EXPECT_TRUE(answers.asked().empty());
}

TEST(ReportViewer, AFileThatVanishedBeforeLoadingIsReportedAndNotShown)
{
    TfrmDLGReport dlg;
    ScriptedAnswerer answers;
    // ShowHTMLReport passes over a missing file in silence, but LoadReportHTML called directly
    // puts up a message, and this answer closes it.
    answers.then(1);
    const std::string gone = S(testenv::path(QStringLiteral("gone.html")));
    EXPECT_FALSE(dlg.LoadReportHTML(gone));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, Q("File not found!\n\r" + gone));
    EXPECT_TRUE(dlg.reportFileName().empty());
}

TEST(ReportViewer, OnlyWebLinksLeaveTheViewerWhateverTheirCase)
{
    const QString file = testenv::writeFile(QStringLiteral("r/index.html"), "<p>First page</p>");
    // The relative link has a real target beside the page, so the last check fails if the viewer
    // follows it instead of staying on the first page.
    testenv::writeFile(QStringLiteral("r/next.html"), "<p>Second page</p>");
    TfrmDLGReport dlg;
    ASSERT_TRUE(dlg.LoadReportHTML(S(file)));
    WebLinks opened;
    const struct {
        const char* link;
        bool toBrowser;
    } cases[] = {
        {"https://quillaro.invalid/page", true}, {"HTTP://quillaro.invalid/a", true},
        {"mailto:author@quillaro.invalid", false}, {"next.html", false}, {"#top", false},
    };
    for (const auto& c : cases) {
        const int before = opened.urls.size();
        dlg.htmReportHotClick(QUrl(QLatin1String(c.link)));
        EXPECT_EQ(opened.urls.size() - before, c.toBrowser ? 1 : 0) << c.link;
    }
    EXPECT_EQ(dlg.htmReport->toPlainText().trimmed(), QStringLiteral("First page"));
}

TEST(ReportViewer, PicturesComeFromTheProgramsHelpFolderNotFromBesideThePage)
{
    const QString helpDir = QCoreApplication::applicationDirPath() + QStringLiteral("/Help/img");
    QDir().mkpath(helpDir);
    const QString picture = helpDir + QStringLiteral("/report-test-logo.png");
    // Two pictures share one name but not one size, so the size alone tells which folder was used:
    // 7 by 5 from the help folder, 3 by 3 from beside the page.
    QImage(7, 5, QImage::Format_RGB32).save(picture);
    const QString page = testenv::writeFile(QStringLiteral("pages/r.html"), "<img src=\"report-test-logo.png\">");
    QImage(3, 3, QImage::Format_RGB32).save(testenv::path(QStringLiteral("pages/report-test-logo.png")));

    TfrmDLGReport dlg;
    ASSERT_TRUE(dlg.LoadReportHTML(S(page)));
    const QVariant shown =
        dlg.htmReport->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("report-test-logo.png")));
    const QVariant missing =
        dlg.htmReport->document()->resource(QTextDocument::ImageResource, QUrl(QStringLiteral("no-such-picture.png")));
    // This picture lies beside the test program, not under testenv's path, so it is removed by
    // hand once both lookups are done.
    QFile::remove(picture);
    EXPECT_EQ(shown.value<QImage>().size(), QSize(7, 5));
    EXPECT_TRUE(missing.value<QImage>().isNull());
}

TEST(ReportViewer, SaveAsReplacesAnExistingFileWithAnExactCopy)
{
    const QByteArray body = "<HTML>\r\n<BODY>Chapter sizes</BODY>\r\n</HTML>\r\n";
    const QString shown = testenv::writeFile(QStringLiteral("tmp/Progress42.html"), body);
    QFile f(shown);
    // setFileTime works only on an open file. The date lies far from the time of the test run, so
    // an equal stamp on the copy must come from the source.
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QDateTime stamp(QDate(2024, 5, 6), QTime(7, 8, 9));
    f.setFileTime(stamp, QFileDevice::FileModificationTime);
    f.close();
    const QString target = testenv::writeFile(QStringLiteral("out/saved.html"), "an older, longer report text");

    TfrmDLGReport dlg;
    ASSERT_TRUE(dlg.LoadReportHTML(S(shown)));
    ScriptedAnswerer answers;
    answers.then(1, target);
    dlg.btnSaveAsClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Save Report To..."));
    EXPECT_EQ(testenv::readFile(target), body);
    EXPECT_EQ(QFileInfo(target).lastModified(), stamp);

    // Cancelled: nothing written.
    const QString other = testenv::path(QStringLiteral("out/other.html"));
    answers.then(0, QString());
    dlg.btnSaveAsClick();
    EXPECT_FALSE(QFileInfo::exists(other));

    // A copy that cannot be written is told.
    const QString blocked = testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder") +
                            QStringLiteral("/saved.html");
    // Two answers are needed: the first names a path below a plain file, where nothing can be
    // created, and the second closes the message that follows.
    answers.then(1, blocked).then(1);
    dlg.btnSaveAsClick();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("could not be saved to ") + blocked));
}

TEST(ReportViewer, TheThirdToolButtonClosesLikeOk)
{
    const QString file = testenv::writeFile(QStringLiteral("r.html"), "<p>x</p>");
    ScriptedAnswerer answers;
    int result = -1;
    answers.then([&](platform::ModalRequest& req) {
        auto* dlg = static_cast<TfrmDLGReport*>(req.dialog);
        dlg->ToolButton3->click();
        // The click sets the result at once, while the modal call still waits; the same value is
        // then returned so that the dialog ends as the button ends it.
        result = dlg->result();
        return platform::ModalAnswer{dlg->result(), {}};
    });
    ShowHTMLReport(nullptr, S(file), "Report");
    EXPECT_EQ(result, QDialog::Accepted);
}

TEST(ReportViewer, ExternalViewHandsTheShownFileToTheDesktop)
{
    const QString file = testenv::writeFile(QStringLiteral("tmp/CharUsed7.html"), "<p>x</p>");
    WebLinks opened;
    {
        // The block ends the viewer before the checks, so the removal below also shows that
        // closing it did not delete the page.
        TfrmDLGReport dlg;
        ASSERT_TRUE(dlg.LoadReportHTML(S(file)));
        dlg.btnExternalView->click();
    }
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0], QUrl::fromLocalFile(file));
    // The viewer holds nothing open: the caller can delete the page at once.
    EXPECT_TRUE(QFile::remove(file));
}

#include "ReportViewerTest.moc"

// A narrow column of the report's own table widens to its longest word instead of splitting it.
TEST(ReportViewer, ColumnHeadersBreakBetweenWordsOnly)
{
    const QString file = testenv::writeFile(
        QStringLiteral("cols.html"),
        R"(<TABLE width="95%"><TR><TD width="60%">Chapter Title</TD><TD width="5%">Status</TD>)"
        R"(<TD width="5%">W/Count</TD><TD width="5%">Versions</TD><TD width="25%">Arc</TD></TR></TABLE>)");
    TfrmDLGReport dlg;
    // At this width a 5% column gets at most about 33 pixels (700 x 0.95 x 0.05), too little for a
    // heading such as Versions unless the column widens.
    dlg.resize(700, 400);
    ASSERT_TRUE(dlg.LoadReportHTML(S(file)));
    // Lines can be counted only once the text has been laid out at its real width, which showing
    // the window and running the events brings about.
    dlg.show();
    QCoreApplication::processEvents();
    QTextDocument* doc = dlg.htmReport->document();
    for (const char* word : {"Status", "Versions"}) {
        const QTextBlock block = doc->find(QLatin1String(word)).block();
        ASSERT_TRUE(block.isValid()) << word;
        ASSERT_NE(block.layout(), nullptr);
        EXPECT_EQ(block.layout()->lineCount(), 1) << word << " is split across lines";
    }
}
