/*
 * Has a Java reader parse a batch of pages and collects the elements it prints, one per line,
 * under each page's file name. ScriptingElements then filters such element lines by their
 * attributes.
 */
#include "harness/PageElements.h"

#include "harness/HtmlChecker.h"
#include "harness/TestEnv.h"

#include <QProcess>
#include <QRegularExpression>

QMap<QString, QStringList> ReadPageElements(const QStringList& files, bool& ok)
{
    QMap<QString, QStringList> elements;
    QProcess java;
    java.start(QStringLiteral("java"), QStringList{QStringLiteral("-cp"), HtmlParserJar(),
                                                   testenv::fixture(QStringLiteral("../harness/PageElements.java"))} +
                                           files);
    ok = java.waitForStarted() && java.waitForFinished(300000) && java.exitStatus() == QProcess::NormalExit &&
         java.exitCode() == 0;
    const QStringList lines = QString::fromUtf8(java.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The reader's line "read", a tab and the number of files must be there: for three files,
    // "read" and 3. Without it the output counts as incomplete, though the lines that came are
    // still returned.
    ok = ok && lines.contains(QStringLiteral("read\t") + QString::number(files.size()));
    for (const QString& line : lines) {
        QStringList fields = line.split(QLatin1Char('\t'));
        if (fields.size() < 2 || !files.contains(fields.first()))
            continue;
        // The first field is the file; the rest become one element, so "p.html", "a", "href=x" is
        // stored under p.html as "a href=x".
        const QString file = fields.takeFirst();
        elements[file] << fields.join(QLatin1Char(' '));
    }
    return elements;
}

QStringList ScriptingElements(const QStringList& elements)
{
    // The URL reader drops blanks and controls before an address's scheme. A "data:" address runs
    // the HTML document it holds where a link or a form leads to it.
    static const QRegularExpression script(
        QStringLiteral(R"((^| )(on[a-z]+=|[a-z]+=[\x00-\x20]*(javascript|vbscript):|(href|action|formaction)=[\x00-\x20]*data:))"),
        QRegularExpression::CaseInsensitiveOption);
    QStringList found;
    for (const QString& e : elements)
        if (script.match(e).hasMatch())
            found << e;
    return found;
}
