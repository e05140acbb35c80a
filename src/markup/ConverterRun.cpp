/*
 * Runs a converter program in a nested event loop, keeps its output away from the old book until
 * it is whole, and boils its messages down to one reason. A TBookReplacement supplies the output
 * name, the process runs, and commit() then moves the result into place. When a run fails, the
 * reason is sought from the most telling form to the least: a system error, an error the converter
 * named, then its last line.
 */
#include "markup/ConverterRun.h"

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace markup {

TConverterProcess::TConverterProcess(QObject* parent) : QObject(parent) {}

TConverterProcess::~TConverterProcess() { stop(); }

bool TConverterProcess::run(const QString& program, const QStringList& args,
                            const std::function<void(const QString&)>& onLines)
{
    stopped_ = false;
    succeeded_ = false;
    exitCode_ = 0;
    crashed_ = false;
    // The event loop lets a second call arrive during a run; it is refused, since process_ can
    // follow only one process.
    if (process_ || program.isEmpty())
        return false;
    QProcess proc;
    proc.setProcessChannelMode(QProcess::MergedChannels);
    // With the null device as its input, a program that asks a question reads end of file instead
    // of waiting for ever.
    proc.setStandardInputFile(QProcess::nullDevice());
    proc.start(program, args);
    if (!proc.waitForStarted(-1))
        return false;
    QString pending;
    // Passes on whole lines and holds back an unfinished one: of "a\nb\nc", onLines gets "a\nb",
    // and "c" waits for the next chunk.
    const auto take = [&proc, &pending, &onLines] {
        pending += QString::fromUtf8(proc.readAll());
        const qsizetype end = pending.lastIndexOf(QLatin1Char('\n'));
        if (end >= 0) {
            const QString lines = pending.left(end);
            pending.remove(0, end + 1);
            if (onLines)
                onLines(lines);
        }
    };
    // The loop is the context object of both connections and is destroyed before pending and proc,
    // so no late signal can reach take once its references are gone.
    QEventLoop wait;
    connect(&proc, &QProcess::readyRead, &wait, take);
    connect(&proc, &QProcess::finished, &wait, &QEventLoop::quit);
    process_ = &proc;
    // A short run may end before the connections are made; its finished signal would then be
    // missed and the loop would never quit.
    if (proc.state() != QProcess::NotRunning)
        wait.exec();
    process_ = nullptr;
    // Output may still sit in the buffer after the last signal. Once take has passed on its whole
    // lines, pending holds only a last line without a line break.
    take();
    if (!pending.isEmpty() && onLines)
        onLines(pending);
    crashed_ = proc.exitStatus() != QProcess::NormalExit;
    // QProcess gives no valid exit code after a crash, so 0 stands in and success has to test
    // crashed_ as well.
    exitCode_ = crashed_ ? 0 : proc.exitCode();
    succeeded_ = !stopped_ && !crashed_ && exitCode_ == 0;
    return true;
}

void TConverterProcess::stop()
{
    if (!process_)
        return;
    // Set before the kill, so that a run which manages to end with code 0 at this moment still
    // does not count as succeeded. The finished signal then ends the loop in run.
    stopped_ = true;
    process_->kill();
}

TBookReplacement::TBookReplacement(const QString& target) : target_(QFileInfo(target).absoluteFilePath())
{
    // For "/books/My.Book.epub" the pattern is "/books/.My.Book-XXXXXX.epub", the six X replaced
    // by characters that make the name unique.
    const QFileInfo info(target_);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // A hidden name of its own in the same folder, so that the rename is one step on one disk.
    QTemporaryFile reserve(info.absolutePath() + QStringLiteral("/.") + info.completeBaseName() +
                           QStringLiteral("-XXXXXX") + suffix);
    reserve.setAutoRemove(false);
    if (!reserve.open())
        return;
    working_ = reserve.fileName();
    reserve.close();
    // The converter makes the file itself, with the permissions a new book gets; a file left
    // empty would look like a book it made.
    QFile::remove(working_);
}

TBookReplacement::~TBookReplacement()
{
    if (!working_.isEmpty())
        QFile::remove(working_);
}

bool TBookReplacement::made() const
{
    // An empty file counts as no book, so commit cannot put one over a good older book.
    const QFileInfo book(working_);
    return !working_.isEmpty() && book.isFile() && book.size() > 0;
}

bool TBookReplacement::commit(QString* error)
{
    if (!made()) {
        if (error)
            *error = QStringLiteral("the converter made no book");
        return false;
    }
    // rename() replaces the old book in one step: there is no moment without a book.
    if (std::rename(QFile::encodeName(working_).constData(), QFile::encodeName(target_).constData()) != 0) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(errno));
        // working_ keeps its name here, so the destructor removes the book that could not be
        // moved.
        return false;
    }
    working_.clear();
    return true;
}

QString SystemReasonIn(const QString& output)
{
    // The capture stops at a colon followed by a quote, where the file name starts, or at the
    // line's end: "[Errno 2] No such file: 'x'" gives "No such file".
    static const QRegularExpression errno_(QStringLiteral("\\[Errno \\d+\\] ([^\\r\\n]*?)(?::\\s*['\"]|\\s*$)"),
                                           QRegularExpression::MultilineOption);
    QString reason;
    for (auto it = errno_.globalMatch(output); it.hasNext();)
        reason = it.next().captured(1).trimmed();
    return reason;
}

QString ConverterReasonIn(const QString& output)
{
    if (QString system = SystemReasonIn(output); !system.isEmpty())
        return system;
    // "[123:123:1216/101218.728794:ERROR:zygote_host_impl_linux.cc(90)] Running as root ...": a
    // log line of the web engine that makes the PDFs.
    static const QRegularExpression engineError(QStringLiteral("^\\[[^\\]\\r\\n]*:(?:ERROR|FATAL):[^\\]\\r\\n]*\\]\\s*(\\S[^\\r\\n]*)"));
    // "calibre.ebooks.conversion.ConversionError: Failed to ...": the last line of a traceback.
    static const QRegularExpression exception(QStringLiteral("^(?:[\\w.]+\\.)?\\w*(?:Error|Exception):\\s*(\\S[^\\r\\n]*)"));
    QString reason;
    // Each match overwrites the one before, so the error nearest the end of the output wins,
    // whichever of the two forms it has.
    for (const QString& line : output.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts)) {
        for (const QRegularExpression* form : {&engineError, &exception})
            if (const QRegularExpressionMatch m = form->match(line); m.hasMatch())
                reason = m.captured(1).trimmed();
    }
    return reason;
}

QString ConverterFailureIn(const QString& program, const QString& output, int exitCode, bool crashed)
{
    if (QString reason = ConverterReasonIn(output); !reason.isEmpty())
        return reason;
    const QString name = QFileInfo(program).fileName();
    QString said = crashed ? name + QStringLiteral(" crashed")
                           : name + QStringLiteral(" ended with exit status %1").arg(exitCode);
    const QStringList lines = output.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    // Walks back over blank lines: for "/usr/bin/conv", status 3 and the output "Reading\nBad
    // input\n \n" the result is "conv ended with exit status 3: Bad input".
    for (auto it = lines.crbegin(); it != lines.crend(); ++it)
        if (const QString line = it->trimmed(); !line.isEmpty())
            return said + QStringLiteral(": ") + line;
    return said + QStringLiteral(" and wrote nothing");
}

} // namespace markup
