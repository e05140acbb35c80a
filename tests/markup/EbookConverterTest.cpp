// The e-book wizard against the real converter and the real EPUB validator: what an author gets
// on disk. Skipped, with the reason, only where the converter is not installed.
#include "ExportsTestSupport.h"

#include "core/ArchiveRoutines.h"
#include "markup/uWizEBook.h"
#include "platform/ShortDate.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const char* const kCurly = "\xE2\x80\x9C" "Caf\xC3\xA9 cr\xC3\xA8me,\xE2\x80\x9D she said. It\xE2\x80\x99s na\xC3\xAFve.";

std::vector<TestChapter> threeChapters()
{
    return {{"Harbour", {"The boat came in at dawn.[FN01]", "Nobody waited on the quay.", "#FNDEFHTML#"},
             "Footnote0=Dawn is early.\r\n"},
            {"Market", {"[SCENE]Noon[/SCENE]", "Stalls of pears and plums.", "A gull stole a loaf."}, ""},
            {"Letters", {kCurly, "\xC3\x85sa wrote back \xE2\x80\x98soon\xE2\x80\x99."}, ""}};
}

// Every page of the unpacked book, read as text, joined.
QString allText(const QString& folder)
{
    QString text;
    QDirIterator it(folder, {QStringLiteral("*.html"), QStringLiteral("*.xhtml")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile f(it.next());
        if (f.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(f.readAll());
    }
    return text;
}

// The real validator finds nothing wrong with the book.
void expectValidEpub(const QString& epub)
{
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("java"), {QStringLiteral("-jar"), QStringLiteral("/usr/bin/epubcheck"), epub});
    ASSERT_TRUE(check.waitForStarted()) << "a Java runtime runs the validator";
    ASSERT_TRUE(check.waitForFinished(300000));
    const QString verdict = QString::fromUtf8(check.readAll());
    EXPECT_EQ(check.exitCode(), 0) << verdict.toStdString();
    EXPECT_TRUE(verdict.contains(QStringLiteral("No errors or warnings detected"))) << verdict.toStdString();
}

QString packageDocument(const QString& folder)
{
    QDirIterator it(folder, {QStringLiteral("*.opf")}, QDir::Files, QDirIterator::Subdirectories);
    if (!it.hasNext())
        return QString();
    QFile f(it.next());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

} // namespace

TEST(EbookConverter, TheWizardMakesEveryFormatWithTheRealConverter)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    // The converter's web engine (PDF) refuses to run as root with its sandbox on.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    qputenv("QT_QPA_PLATFORM", "offscreen");

    ScriptedAnswerer answers;
    ExportStudio s(threeChapters());
    s.w.prefs().Settings.AutoOpenOnExport = false;
    const QString out = testenv::path(QStringLiteral("Books"));
    QDir().mkpath(out);
    QString log;
    // The author fills the wizard, generates, and closes it with OK.
    answers.then(inDialog<TfrmWizEBook>([&](TfrmWizEBook& wiz) {
        wiz.feCalibre->setText(converter);
        wiz.deExportDestination->setText(out);
        wiz.txtMeta_Title->setText(QStringLiteral("The Long Quay"));
        wiz.txtMeta_Author->setText(QString::fromUtf8("Zo\xC3\xAB Writer & Co"));
        wiz.txtMeta_Publisher->setText(QStringLiteral("Pen & Ink"));
        wiz.txtMeta_Language->setText(QStringLiteral("en"));
        wiz.txtMeta_EPUBISBN->setText(QStringLiteral("9780306406157"));
        // A day that could be a month: the converter must not turn the 5th of December into May.
        wiz.txtMeta_PublishedDate->setText(
            Q(platform::dateTimeText(QDateTime(QDate(2026, 12, 5), QTime(12, 20, 18)))));
        for (int kind = 0; kind < 4; ++kind)
            wiz.lbExportTo->item(kind)->setCheckState(Qt::Checked);
        wiz.btnGenerateClick();
        log = wiz.memOutput->toPlainText();
    }));
    s.trigger("actExportEbookWizard");
    ASSERT_TRUE(answers.allAnswered());

    const QString base = out + QStringLiteral("/Novel");
    for (const char* ext : {".epub", ".azw3", ".mobi", ".pdf"}) {
        const QFileInfo book(base + QLatin1String(ext));
        EXPECT_TRUE(book.isFile()) << ext << "\n" << log.toStdString();
        EXPECT_GT(book.size(), 0) << ext;
    }
    EXPECT_FALSE(log.contains(QStringLiteral("no such option"))) << log.toStdString();

    // The validator finds nothing wrong with the EPUB.
    const QString epub = base + QStringLiteral(".epub");
    expectValidEpub(epub);

    // Its package document carries what was typed; every chapter is inside, letters intact.
    const QString unpacked = testenv::path(QStringLiteral("unpacked"));
    ASSERT_TRUE(UnzipFile(S(epub), S(unpacked)));
    const QString opf = packageDocument(unpacked);
    ASSERT_FALSE(opf.isEmpty());
    EXPECT_TRUE(opf.contains(QStringLiteral(">The Long Quay</dc:title>"))) << opf.toStdString();
    // One author, "&" and all, as the converter read it; the publisher as typed.
    EXPECT_EQ(PackageCreators(opf), QStringList{QString::fromUtf8("Zo\xC3\xAB Writer &amp; Co")}) << opf.toStdString();
    EXPECT_TRUE(opf.contains(QStringLiteral(">Pen &amp; Ink</dc:publisher>"))) << opf.toStdString();
    for (const char* ext : {".azw3", ".mobi"}) {
        const QString read = testenv::path(QStringLiteral("meta")) + QLatin1String(ext) + QStringLiteral(".opf");
        QProcess meta;
        meta.start(QStringLiteral("ebook-meta"), {base + QLatin1String(ext), QStringLiteral("--to-opf=") + read});
        ASSERT_TRUE(meta.waitForStarted() && meta.waitForFinished(120000)) << ext;
        EXPECT_EQ(PackageCreators(QString::fromUtf8(testenv::readFile(read))),
                  QStringList{QString::fromUtf8("Zo\xC3\xAB Writer &amp; Co")})
            << ext;
    }
    EXPECT_TRUE(opf.contains(QStringLiteral(">en</dc:language>"))) << opf.toStdString();
    EXPECT_TRUE(opf.contains(QStringLiteral("<dc:date>2026-12-05T"))) << opf.toStdString();
    EXPECT_TRUE(opf.contains(QRegularExpression(QStringLiteral("<dc:identifier[^>]*>(urn:isbn:)?9780306406157<"))))
        << opf.toStdString();
    const QString book = allText(unpacked);
    for (const char* line : {"The boat came in at dawn.", "Dawn is early.", "Stalls of pears and plums.", "A gull stole a loaf."})
        EXPECT_TRUE(book.contains(QLatin1String(line))) << line;
    // Letters arrive as written (no doubly encoded bytes); quotes as the e-book export sets them.
    EXPECT_TRUE(book.contains(QString::fromUtf8("Caf\xC3\xA9 cr\xC3\xA8me,"))) << "accented letters";
    EXPECT_TRUE(book.contains(QString::fromUtf8("she said. It\xE2\x80\x99s na\xC3\xAFve.")) ||
                book.contains(QString::fromUtf8("she said. It's na\xC3\xAFve.")))
        << "apostrophe and diaeresis";
    EXPECT_FALSE(book.contains(QString::fromUtf8("\xC3\x83"))) << "no mis-decoded UTF-8";
    EXPECT_TRUE(book.contains(QString::fromUtf8("\xC3\x85sa wrote back")));
}

// The quick EPUB export replaces the book of the last run with the real converter's new one,
// which it wrote beside it under a working name.
TEST(EbookConverter, TheQuickExportReplacesTheOldBookWithTheRealConverter)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    ScriptedAnswerer answers;
    ExportStudio s(threeChapters());
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.prefs().Settings.Calibre = S(converter);
    const QString target = testenv::writeFile(QStringLiteral("Exports/Novel.epub"), "an older book");
    answers.then(1, target);
    s.trigger("actExportDocumentEPUB");
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(testenv::readFile(target).startsWith("PK")) << "an EPUB, a zip archive, in the old book's place";
    EXPECT_EQ(QDir(QFileInfo(target).absolutePath()).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("Novel.epub")});
    const QString unpacked = testenv::path(QStringLiteral("unpacked"));
    ASSERT_TRUE(UnzipFile(S(target), S(unpacked)));
    EXPECT_TRUE(allText(unpacked).contains(QStringLiteral("Stalls of pears and plums.")));
}

namespace {

// Three short chapters, each with two scenes and a footnote the chapter does not place.
std::vector<TestChapter> scenesAndFootnotes()
{
    std::vector<TestChapter> work;
    for (const char* title : {"Harbour", "Market", "Letters"})
        work.push_back({title,
                        {"[SCENE]First light[/SCENE]", std::string(title) + " woke slowly.[FN01]",
                         "Gulls circled the roofs.", "[SCENE]Later[/SCENE]", "Rain came in from the sea."},
                        "Footnote0=A note on " + std::string(title) + ".\r\n"});
    return work;
}

int pdfPages(const QString& pdf)
{
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pdf});
    if (!info.waitForStarted() || !info.waitForFinished(60000))
        return -1;
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(info.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

} // namespace

// Footnotes that the chapters do not place reach the book with working links, so the validator
// passes it; scenes share their chapter's pages, so the book has a title page and one new page per
// chapter.
TEST(EbookConverter, FootnotesAndScenesMakeAValidBookWithANewPageOnlyPerChapter)
{
    const QString converter = QStandardPaths::findExecutable(QStringLiteral("ebook-convert"));
    if (converter.isEmpty())
        GTEST_SKIP() << "ebook-convert (Debian package calibre) is not installed; `make test` installs it";
    if (QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty())
        GTEST_SKIP() << "pdfinfo (Debian package poppler-utils) is not installed; `make test` installs it";
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    ScriptedAnswerer answers;
    ExportStudio s(scenesAndFootnotes());
    s.w.prefs().Settings.AutoOpenOnExport = false;
    s.w.prefs().Settings.Calibre = S(converter);
    const QString epub = testenv::path(QStringLiteral("Exports/Novel.epub"));
    const QString pdf = testenv::path(QStringLiteral("Exports/Novel.pdf"));
    QDir().mkpath(testenv::path(QStringLiteral("Exports")));
    answers.then(1, epub);
    s.trigger("actExportDocumentEPUB");
    answers.then(1, pdf);
    s.trigger("actExportDocumentPDF");
    ASSERT_TRUE(answers.allAnswered());

    expectValidEpub(epub);
    const QString unpacked = testenv::path(QStringLiteral("unpacked"));
    ASSERT_TRUE(UnzipFile(S(epub), S(unpacked)));
    const QString book = allText(unpacked);
    for (const char* note : {"A note on Harbour.", "A note on Market.", "A note on Letters."})
        EXPECT_TRUE(book.contains(QLatin1String(note))) << note;

    EXPECT_EQ(pdfPages(pdf), 4) << "the title page and one page for each chapter";
}
