#include "harness/PageText.h"

#include "harness/HtmlChecker.h"
#include "harness/TestEnv.h"
#include "markup/HtmlVocabulary.h"

#include <QProcess>

namespace {

// What the element table says a reader sees: the elements of running text, which part no words,
// and those that hide their content ("name/open" where an "open" attribute shows it).
QStringList elementProperties()
{
    QStringList inlineNames;
    QStringList hidden;
    for (const markup::THtmlElement& e : markup::HtmlElements()) {
        const QString name = QString::fromLatin1(e.Name);
        if ((e.Traits & markup::kHtmlInline) != 0 && (e.Traits & markup::kHtmlVoid) == 0)
            inlineNames << name;
        if ((e.Traits & markup::kHtmlShownWhenAsked) == 0)
            continue;
        markup::THtmlTag opened;
        opened.kind = markup::THtmlTag::Kind::Start;
        opened.name = e.Name;
        opened.attributes = {"open"};
        hidden << (markup::HidesItsContent(opened) ? name : name + QStringLiteral("/open"));
    }
    return {QStringLiteral("-Dinline=") + inlineNames.join(QLatin1Char(',')),
            QStringLiteral("-Dhidden=") + hidden.join(QLatin1Char(','))};
}

} // namespace

QMap<QString, QString> ReadPageTexts(const QStringList& files, bool& ok)
{
    QMap<QString, QString> texts;
    QProcess java;
    // The reader is one source file that the Java launcher compiles as it starts.
    java.start(QStringLiteral("java"), elementProperties() +
                                           QStringList{QStringLiteral("-cp"), HtmlParserJar(),
                                                       testenv::fixture(QStringLiteral("../harness/PageText.java"))} +
                                           files);
    ok = java.waitForStarted() && java.waitForFinished(300000) && java.exitStatus() == QProcess::NormalExit &&
         java.exitCode() == 0;
    const QStringList lines = QString::fromUtf8(java.readAllStandardOutput()).split(QLatin1Char('\n'));
    ok = ok && lines.contains(QStringLiteral("read\t") + QString::number(files.size()));
    for (const QString& line : lines) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0 && files.contains(line.left(tab)))
            texts.insert(line.left(tab), line.mid(tab + 1));
    }
    return texts;
}
