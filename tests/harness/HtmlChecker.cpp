/*
 * Runs a Java program over a batch of HTML pages and turns its tab-separated output into problems,
 * each with the page line it points at. A run that fails is itself reported as a problem, so a
 * caller that only prints the list still sees the reason. The remaining functions tell whether the
 * tools are installed, pick out expected errors and format the list.
 */
#include "harness/HtmlChecker.h"

#include "harness/TestEnv.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

namespace {

const char kParserJar[] = "/usr/share/java/htmlparser.jar";

QString checkerSource() { return testenv::fixture(QStringLiteral("../harness/HtmlCheck.java")); }

} // namespace

// Gives an empty string for a line below 1 or past the end and for a file that cannot be read.
// Trimming also takes off the carriage return of a CRLF ending.
QString PageLine(const QString& file, int line)
{
    QFile f(file);
    if (line < 1 || !f.open(QIODevice::ReadOnly))
        return QString();
    const QList<QByteArray> lines = f.readAll().split('\n');
    return line <= lines.size() ? QString::fromUtf8(lines[line - 1]).trimmed() : QString();
}

QString HtmlParserJar() { return QLatin1String(kParserJar); }

QString HtmlCheckerMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty())
        return QStringLiteral("no Java runtime (Debian package default-jdk-headless)");
    if (!QFileInfo::exists(QLatin1String(kParserJar)))
        return QStringLiteral("no Nu HTML parser (Debian package libhtml5parser-java)");
    return QString();
}

std::vector<THtmlProblem> CheckHtmlPages(const QStringList& files, bool& ok)
{
    std::vector<THtmlProblem> problems;
    QProcess java;
    // The checker is one source file that the Java launcher compiles as it starts.
    java.start(QStringLiteral("java"),
               QStringList{QStringLiteral("-cp"), QLatin1String(kParserJar), checkerSource()} + files);
    ok = java.waitForStarted() && java.waitForFinished(300000) && java.exitStatus() == QProcess::NormalExit &&
         java.exitCode() == 0;
    const QStringList lines = QString::fromUtf8(java.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The count shows that the checker got through the whole batch, which the exit code alone
    // would not.
    ok = ok && lines.contains(QStringLiteral("checked\t") + QString::number(files.size()));
    if (!ok)
        problems.push_back({QString(), 0, QStringLiteral("fatal"),
                            QString::fromUtf8(java.readAllStandardError()).left(2000), QString()});
    for (const QString& line : lines) {
        const QStringList f = line.split(QLatin1Char('\t'));
        // A problem has four fields: file, line, kind and message. The "checked" line has two and
        // is dropped here.
        if (f.size() != 4)
            continue;
        problems.push_back({f[0], f[1].toInt(), f[2], f[3], PageLine(f[0], f[1].toInt())});
    }
    return problems;
}

// Compares only the start of the message, and only for kind "error": a fatal problem is never
// excused.
bool MadeOnPurpose(const THtmlProblem& p)
{
    return p.Kind == QLatin1String("error") &&
           p.Message.startsWith(QStringLiteral("Start tag seen without seeing a doctype first."));
}

// Each problem takes two lines, as in "a.html:12: error: message" and, indented below it, the text
// of that page line.
std::string DescribeHtmlProblems(const std::vector<THtmlProblem>& problems)
{
    std::string out;
    for (const THtmlProblem& p : problems)
        out += (QFileInfo(p.File).fileName() + QLatin1Char(':') + QString::number(p.Line) + QStringLiteral(": ") + p.Kind +
                QStringLiteral(": ") + p.Message + QStringLiteral("\n    ") + p.Text + QLatin1Char('\n'))
                   .toStdString();
    return out;
}
