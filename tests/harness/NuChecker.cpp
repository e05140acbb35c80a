/*
 * Runs an HTML checker in Java as one child process over a batch of pages and turns its JSON
 * report into THtmlProblem records. NuCheckerMissing looks for the Java program and the jar
 * beforehand, NuCheckPages does the run, and NuByDesign picks out the records whose message is
 * expected. The functions share no state beyond the jar's path.
 */
#include "harness/NuChecker.h"

#include "testpaths.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

namespace {

QString checkerJar()
{
    return QFileInfo(QStringLiteral(QUILLARO_SOURCES "/../.cache/vnu/node_modules/vnu-jar/build/dist/vnu.jar"))
        .absoluteFilePath();
}

} // namespace

QString NuCheckerMissing()
{
    if (QStandardPaths::findExecutable(QStringLiteral("java")).isEmpty())
        return QStringLiteral("no Java runtime (Debian package default-jre-headless)");
    if (!QFileInfo::exists(checkerJar()))
        return QStringLiteral("no Nu HTML Checker at ") + checkerJar();
    return QString();
}

std::vector<THtmlProblem> NuCheckPages(const QStringList& files, bool& ok)
{
    std::vector<THtmlProblem> problems;
    QProcess java;
    java.start(QStringLiteral("java"), QStringList{QStringLiteral("-jar"), checkerJar(), QStringLiteral("--errors-only"),
                                                   QStringLiteral("--format"), QStringLiteral("json"),
                                                   QStringLiteral("--stdout")} +
                                           files);
    // The checker ends with 1 when it found an error: that is an answer, not a failure to run.
    ok = java.waitForStarted() && java.waitForFinished(300000) && java.exitStatus() == QProcess::NormalExit;
    QJsonParseError parsed;
    const QJsonDocument doc = QJsonDocument::fromJson(java.readAllStandardOutput(), &parsed);
    // A normal exit alone is not enough: output that is cut off or is not JSON fails here, so an
    // unread report can't pass for pages without errors.
    ok = ok && parsed.error == QJsonParseError::NoError && doc.isObject();
    if (!ok) {
        problems.push_back({QString(), 0, QStringLiteral("fatal"),
                            QString::fromUtf8(java.readAllStandardError()).left(2000), QString()});
        return problems;
    }
    for (const QJsonValue& v : doc.object().value(QStringLiteral("messages")).toArray()) {
        const QJsonObject m = v.toObject();
        const QString type = m.value(QStringLiteral("type")).toString();
        if (type == QLatin1String("info"))
            continue;
        const QString file = QUrl(m.value(QStringLiteral("url")).toString()).toLocalFile();
        const int line = m.value(QStringLiteral("lastLine")).toInt();
        // Type "error" with subType "fatal" gives "fatal", type "error" without it gives "error",
        // and another type that is not "info" also counts as "fatal".
        const bool fatal = type != QLatin1String("error") || m.value(QStringLiteral("subType")).toString() == "fatal";
        problems.push_back({file, line, fatal ? QStringLiteral("fatal") : QStringLiteral("error"),
                            m.value(QStringLiteral("message")).toString(), PageLine(file, line)});
    }
    return problems;
}

bool NuByDesign(const THtmlProblem& p)
{
    // The pattern is anchored at both ends, so a message with one differing word stays a problem.
    // A step from “h1” to “h3”, "skipping 1 heading level.", matches.
    static const QRegularExpression kinds(QStringLiteral(
        "^(Start tag seen without seeing a doctype first\\. Expected “<!DOCTYPE html>”\\."
        "|The “(font|center)” element is obsolete\\. Use CSS instead\\."
        "|The “(align|width|border|valign)” attribute on the “[a-z0-9]+” element is obsolete\\. Use CSS instead\\."
        "|The heading “h[1-6]” \\(with computed level [1-6]\\) follows the heading “h[1-6]” \\(with computed level "
        "[1-6]\\), skipping [1-5] heading levels?\\."
        "|Element “a” is missing required attribute “href”\\.)$"));
    return p.Kind == QLatin1String("error") && kinds.match(p.Message).hasMatch();
}
