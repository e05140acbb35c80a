#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "reports/uDLGReport.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QTextBrowser>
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
        for (const char* scheme : {"http", "https"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    ~WebLinks() override
    {
        for (const char* scheme : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
public Q_SLOTS:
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
        return platform::ModalAnswer{0, {}};
    });
    ShowHTMLReport(nullptr, S(file), "Weekly Report");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Weekly Report"));
    EXPECT_EQ(shown.trimmed(), QStringLiteral("Words this week"));
    EXPECT_TRUE(QFileInfo::exists(file));
}

TEST(ReportViewer, WebLinksGoToTheBrowserAndLocalLinksStayInTheViewer)
{
    const QString file = testenv::writeFile(QStringLiteral("r/index.html"), "<a href=\"next.html\">next</a>");
    testenv::writeFile(QStringLiteral("r/next.html"), "<p>Second page</p>");
    TfrmDLGReport dlg(nullptr, S(file), "Report");
    WebLinks opened;
    dlg.htmReportHotClick(QUrl(QStringLiteral("https://quillaro.invalid/page")));
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].toString(), QStringLiteral("https://quillaro.invalid/page"));

    dlg.htmReportHotClick(QUrl(QStringLiteral("next.html")));
    EXPECT_EQ(dlg.htmReport->toPlainText().trimmed(), QStringLiteral("Second page"));
    EXPECT_EQ(opened.urls.size(), 1);
}

#include "ReportViewerTest.moc"
