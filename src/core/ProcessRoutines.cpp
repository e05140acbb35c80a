/*
 * Turns UTF-8 style calls into Qt ones along two paths: addresses, files and folders end at
 * platform::openUrl, and programs end at QProcess with a ready argument list. ShellExecuteFile
 * sorts a verb and a name onto the first path. Waiting calls all meet in runAndWait, which blocks
 * the calling thread without a time limit. No state is kept between calls.
 */
#include "core/ProcessRoutines.h"

#include "core/UserMessages.h"
#include "platform/Desktop.h"
#include "platform/Str.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>

namespace {

// Lines end at CR, LF or CR LF; a last empty line after a final break is no line.
QStringList parameterLines(const std::string& text)
{
    // An empty line in the middle counts as an empty argument: "-a\r\n\r\nb" gives "-a", "" and
    // "b".
    QStringList lines;
    QString current;
    bool open = false;
    const QString t = Q(text);
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            lines << current;
            current.clear();
            open = false;
            if (c == QLatin1Char('\r') && i + 1 < t.size() && t[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            current += c;
            open = true;
        }
    }
    // Text after the last break is still a line, so "x\ny" gives two; after "x\n" nothing is open
    // and one remains.
    if (open)
        lines << current;
    return lines;
}

bool runAndWait(const QString& program, const QStringList& args)
{
    if (program.isEmpty())
        return false;
    QProcess p;
    p.setStandardInputFile(QProcess::nullDevice());
    // Output nobody reads must not fill a pipe and stall the program.
    p.setStandardOutputFile(QProcess::nullDevice());
    p.setStandardErrorFile(QProcess::nullDevice());
    p.start(program, args);
    if (!p.waitForStarted(-1))
        return false;
    // The limit of -1 waits for as long as the program runs. The exit code is not looked at: a
    // program that ends by itself with code 3 gives true, one that crashes gives false.
    p.waitForFinished(-1);
    return p.exitStatus() == QProcess::NormalExit;
}

bool hasScheme(const QString& text)
{
    const QUrl u(text);
    return u.isValid() && u.scheme().size() > 1; // one letter would be a drive, not a scheme
}

} // namespace

bool OpenURL(const std::string& URL)
{
    const QString text = Q(URL).trimmed();
    if (text.isEmpty())
        return false;
    const QUrl url = hasScheme(text) ? QUrl(text) : QUrl::fromUserInput(text);
    return platform::openUrl(url);
}

bool OpenDocument(const std::string& FileName)
{
    const QFileInfo info(Q(FileName));
    if (FileName.empty() || !info.exists())
        return false;
    // The absolute path is needed because a file URL must not depend on the current folder.
    return platform::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool OpenFolder(const std::string& Folder)
{
    const QFileInfo info(Q(Folder));
    if (Folder.empty() || !info.isDir())
        return false;
    return platform::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}

bool ShellExecuteFile(const std::string& Verb, const std::string& FileName)
{
    if (FileName.empty())
        return false;
    const QString verb = Q(Verb).trimmed().toLower();
    if (verb.isEmpty() || verb == QLatin1String("open")) {
        // An existing file wins over an address, so a file whose name looks like "notes:1" is
        // opened as a file.
        if (!QFileInfo::exists(Q(FileName)) && hasScheme(Q(FileName)))
            return OpenURL(FileName);
        return OpenDocument(FileName);
    }
    if (verb == QLatin1String("explore"))
        return OpenFolder(FileName);
    TellUser("The action \"" + Verb + "\" is not available on this system.");
    return false;
}

bool RunProcess(const std::string& Program, const std::string& Parameters, TShowMode, bool ReadOutput)
{
    const QString program = Q(Program);
    if (program.isEmpty())
        return false;
    const QStringList args = parameterLines(Parameters);
    if (ReadOutput)
        return runAndWait(program, args);
    // A detached program lives on after this one ends, and its later failure is not seen here.
    return QProcess::startDetached(program, args);
}

bool RunCommand(const std::string& CommandLine)
{
    QStringList parts = QProcess::splitCommand(Q(CommandLine));
    if (parts.isEmpty())
        return false;
    // Taking the program out leaves just the arguments in `parts`.
    const QString program = parts.takeFirst();
    return runAndWait(program, parts);
}

bool RunCommand(const std::string& Program, const TStrings& Arguments)
{
    QStringList args;
    for (const std::string& a : Arguments)
        args << Q(a);
    return runAndWait(Q(Program), args);
}
