/*
 * Has a Java reader extract the text of a batch of pages in one run and maps each file to its
 * text.
 */
#include "harness/PageText.h"

#include "harness/HtmlChecker.h"
#include "harness/TestEnv.h"

#include <QProcess>

QMap<QString, QString> ReadPageTexts(const QStringList& files, bool& ok)
{
    QMap<QString, QString> texts;
    QProcess java;
    // The reader is one source file that the Java launcher compiles as it starts.
    java.start(QStringLiteral("java"), QStringList{QStringLiteral("-cp"), HtmlParserJar(),
                                                   testenv::fixture(QStringLiteral("../harness/PageText.java"))} +
                                           files);
    ok = java.waitForStarted() && java.waitForFinished(300000) && java.exitStatus() == QProcess::NormalExit &&
         java.exitCode() == 0;
    const QStringList lines = QString::fromUtf8(java.readAllStandardOutput()).split(QLatin1Char('\n'));
    // The closing line with the file count shows that the reader got through the whole batch.
    ok = ok && lines.contains(QStringLiteral("read\t") + QString::number(files.size()));
    for (const QString& line : lines) {
        // Only the first tab separates file from text, so later tabs stay in the text. Lines that
        // don't begin with a requested file are passed over.
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab > 0 && files.contains(line.left(tab)))
            texts.insert(line.left(tab), line.mid(tab + 1));
    }
    return texts;
}
