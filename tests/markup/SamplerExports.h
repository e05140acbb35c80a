#pragma once
// Every HTML export of a loaded work, as an author makes them through the menu, and the Nu HTML
// Checker's verdict on the pages beyond what the program's frames write by design.
#include "ExportsTestSupport.h"

#include "core/ArchiveRoutines.h"
#include "harness/HtmlChecker.h"
#include "harness/NuChecker.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "markup/EbookConvert.h"
#include "markup/MarkupFront.h"
#include "markup/uDLGEditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>
#include <iterator>
#include <vector>

inline QStringList filesIn(const QString& folder, const QStringList& patterns)
{
    QStringList files;
    QDirIterator it(folder, patterns, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << it.next();
    files.sort();
    return files;
}

// Every HTML export of the work into the test folder `name`: the whole work, a page per chapter,
// the shown chapter, the chapter's post (in the least page that holds it: a post goes into
// someone else's page) and the page the e-book converter reads. The pages written.
inline QStringList writeEveryHtmlExport(ExportStudio& s, ScriptedAnswerer& answers, const QString& name)
{
    const QString pages = testenv::path(name);
    QDir().mkpath(pages + QStringLiteral("/multi"));
    answers.then(1, pages + QStringLiteral("/work.html")).then(7);
    s.trigger("actExportDocumentHTMLSingle");
    answers.then(1, pages + QStringLiteral("/multi"));
    s.trigger("actExportDocumentHTMLMulti");
    answers.then(1, pages + QStringLiteral("/current.html"));
    s.trigger("actExportCurrentHTML");
    answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}));
    s.trigger("actExportCurrentHTMLPost");
    EXPECT_TRUE(answers.allAnswered());
    testenv::writeFile(name + QStringLiteral("/post.html"),
                       "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Post</title></head><body>\n" +
                           QApplication::clipboard()->text().toUtf8() + "\n</body></html>\n");
    EXPECT_TRUE(s.w.markup().ExportEbookHTML(S(pages + QStringLiteral("/ebook.html")), false, "", 0, markup::ebEPUB));
    return filesIn(pages, {QStringLiteral("*.html")});
}

// What the checker finds in the pages beyond what the frames hold by design.
inline std::vector<THtmlProblem> checkerFaults(const QStringList& pages, bool& ran)
{
    const std::vector<THtmlProblem> problems = NuCheckPages(pages, ran);
    std::vector<THtmlProblem> faults;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(faults),
                 [](const THtmlProblem& p) { return !NuByDesign(p); });
    return ran ? faults : problems;
}

// Why the page checker or the page reader cannot run here; empty when both can.
inline QString pageCheckersMissing()
{
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        return missing + QStringLiteral("; `make test` fetches it");
    return HtmlCheckerMissing();
}

// Every HTML export of the work into the test folder `name` (writeEveryHtmlExport, the pages into
// `written`), in which the checker must find nothing beyond what the frames hold by design; the text
// a reader sees on each page, by file.
inline QMap<QString, QString> checkedPageTexts(ExportStudio& s, ScriptedAnswerer& answers, const QString& name,
                                               QStringList& written)
{
    written = writeEveryHtmlExport(s, answers, name);
    bool checked = false;
    const std::vector<THtmlProblem> faults = checkerFaults(written, checked);
    EXPECT_TRUE(checked) << DescribeHtmlProblems(faults);
    EXPECT_TRUE(faults.empty()) << DescribeHtmlProblems(faults);
    bool ran = false;
    QMap<QString, QString> texts = ReadPageTexts(written, ran);
    EXPECT_TRUE(ran) << "the page reader ran";
    return texts;
}

// The validator's verdict on the book: every line it reports, with the count line.
inline QString epubcheck(const QString& epub, int& errors)
{
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(QStringLiteral("java"), {QStringLiteral("-jar"), QStringLiteral("/usr/bin/epubcheck"), epub});
    errors = -1;
    if (!check.waitForStarted() || !check.waitForFinished(300000))
        return QStringLiteral("the validator did not run");
    const QString verdict = QString::fromUtf8(check.readAll());
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Messages: (\\d+) fatals? / (\\d+) errors?")).match(verdict);
    if (m.hasMatch())
        errors = m.captured(1).toInt() + m.captured(2).toInt();
    else if (verdict.contains(QStringLiteral("No errors or warnings detected")))
        errors = 0;
    return verdict;
}

// The book is there and the validator finds no error in it.
inline void expectValidBook(const QString& epub)
{
    ASSERT_TRUE(QFileInfo::exists(epub));
    int errors = -1;
    const QString verdict = epubcheck(epub, errors);
    EXPECT_EQ(errors, 0) << verdict.toStdString();
}

// What a reader finds in a book, unpacked into the test folder `folder`: the text of its pages and
// their HTML, each joined in the book's order, and the elements the pages make. `ok` is false when
// the book did not unpack or a reader did not run.
struct TBookRead {
    QString text;
    QByteArray html;
    QStringList elements;
    bool ok = false;
};

inline TBookRead readBook(const QString& epub, const QString& folder)
{
    TBookRead book;
    const QString unpacked = testenv::path(folder);
    if (!UnzipFile(S(epub), S(unpacked)))
        return book;
    const QStringList pages = filesIn(unpacked, {QStringLiteral("*.html"), QStringLiteral("*.xhtml")});
    bool textsRead = false;
    bool elementsRead = false;
    const QMap<QString, QString> texts = ReadPageTexts(pages, textsRead);
    const QMap<QString, QStringList> elements = ReadPageElements(pages, elementsRead);
    for (const QString& page : pages) {
        book.text += texts.value(page) + QLatin1Char(' ');
        book.html += testenv::readFile(page);
        book.elements += elements.value(page);
    }
    book.ok = textsRead && elementsRead;
    return book;
}
