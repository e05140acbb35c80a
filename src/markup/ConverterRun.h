#pragma once
// Running the e-book converter: a long book takes it minutes, so the window must go on answering
// and the author must be able to stop it; and a run that fails or is stopped must not cost the
// author the book made last time.
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class QProcess;

namespace markup {

// One run of the converter program. `run` returns when the program has ended, but the event loop
// turns meanwhile: the window draws, its buttons answer, and `stop` ends the run.
class TConverterProcess : public QObject {
    Q_OBJECT
public:
    explicit TConverterProcess(QObject* parent = nullptr);
    ~TConverterProcess() override;

    // Starts `program` with `args` (each one argument, never through a shell) and hands the
    // complete lines of its output, standard and error merged, to `onLines` as they come, and the
    // rest once it ended. False when it could not be started.
    bool run(const QString& program, const QStringList& args, const std::function<void(const QString&)>& onLines);
    // Ends a run that is going on; `run` then returns soon.
    void stop();
    bool running() const { return process_ != nullptr; }
    // The last run was ended by `stop`.
    bool stopped() const { return stopped_; }
    // The last run ended by itself with exit code 0.
    bool succeeded() const { return succeeded_; }
    // How the last run ended: the program's exit code, or that it crashed (killed by a signal).
    int exitCode() const { return exitCode_; }
    bool crashed() const { return crashed_; }

private:
    QProcess* process_ = nullptr;
    bool stopped_ = false;
    bool succeeded_ = false;
    int exitCode_ = 0;
    bool crashed_ = false;
};

// The system's reason for a failure in what the converter wrote ("No space left on device" of
// "OSError: [Errno 28] No space left on device: '...'"), the last one it gave; "" when it gave none.
QString SystemReasonIn(const QString& output);
// Why the converter failed as it said it: the system's reason when it gave one, else the last
// error it named (a line of the web engine's log marked ERROR, the message of an exception); ""
// when it named none.
QString ConverterReasonIn(const QString& output);
// Why a run of `program` that did not succeed failed: ConverterReasonIn when the output names a
// reason; else, so that no failure goes without its cause, the program's name, its exit status (or
// that it crashed) and the last line it wrote.
QString ConverterFailureIn(const QString& program, const QString& output, int exitCode, bool crashed);

// The book a converter run makes, written under a working name beside the book it replaces: the
// old book stays as it was until the new one is whole. A working file never committed is removed.
class TBookReplacement {
public:
    explicit TBookReplacement(const QString& target);
    ~TBookReplacement();
    TBookReplacement(const TBookReplacement&) = delete;
    TBookReplacement& operator=(const TBookReplacement&) = delete;

    // The name to hand the converter as its output: in the target's folder, with the target's
    // extension (the converter chooses the format by it). Empty when the folder takes no file.
    QString workingName() const { return working_; }
    // The converter left a book under the working name.
    bool made() const;
    // Puts the new book in the target's place in one step, replacing an old book; false (with the
    // reason in `error`) leaves the old book and removes the new one.
    bool commit(QString* error = nullptr);

private:
    QString target_;
    QString working_;
};

} // namespace markup
