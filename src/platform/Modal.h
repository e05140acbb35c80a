#pragma once
#include <QString>
#include <QStringList>
#include <functional>

class QDialog;
class QWidget;

namespace platform {

// What kind of modal window is being shown.
enum class ModalKind {
    Dialog,       // any dialog window of the program
    Message,      // a message, question or input box
    OpenFile,     // choose an existing file
    OpenFiles,    // choose several existing files (answer: names joined by '\n')
    SaveFile,     // choose a file name to write
    SelectFolder, // choose a folder
    Color,        // choose a colour (answer: "#rrggbb")
    Font,         // choose a font (answer: QFont::toString())
};

// One modal window about to be shown: what it asks, and the window itself where there is one.
struct ModalRequest {
    ModalKind kind = ModalKind::Dialog;
    QString name;    // object name of the window
    QString caption; // window title
    QString text;    // message or prompt
    QString value;   // default answer, initial file, folder, colour or font
    QString filter;  // file-name filter of file windows
    // A file chosen to write: whether the window asks before an existing file is chosen. Commands
    // that ask themselves what to do with an existing file (merge or replace) turn it off.
    bool askBeforeReplacing = true;
    QDialog* dialog = nullptr;
};

// How a modal window was answered. `result` is the window's result code; `text` the chosen
// file, folder, colour, font or typed text where the window has one.
struct ModalAnswer {
    int result = 0;
    QString text;
};

using ModalHandler = std::function<ModalAnswer(ModalRequest&)>;

// Every modal window of the program is shown through these routines.
// Shows `dlg` modally; returns its result code. `kind` and `text` describe it to an installed
// handler. A handler's result 1 accepts and 0 rejects the dialog through its own accept() and
// reject(); any other value ends it with that result.
int showModal(QDialog& dlg, ModalKind kind = ModalKind::Dialog, const QString& text = QString());

// File, folder, colour and font choices; an empty string means cancelled.
QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter);
QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       bool askBeforeReplacing = true);
QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir);
QString chooseColor(QWidget* parent, const QString& caption, const QString& initial);
QString chooseFont(QWidget* parent, const QString& caption, const QString& initial);

// The real windows behind these routines. The platform layer shows no window itself: the window
// layer installs them once at start (InstallWindowSeams in window/WindowSeams.h).
class ModalWindows {
public:
    virtual ~ModalWindows() = default;
    // Puts the dialog's object name and window title into `req`, for a handler.
    virtual void describe(QDialog& dlg, ModalRequest& req) = 0;
    // Sizes and places the dialog before it shows (or before a handler answers it in its place).
    virtual void place(QDialog& dlg) = 0;
    // Shows the dialog modally and gives its result code.
    virtual int exec(QDialog& dlg) = 0;
    // Ends the dialog with a handler's answer (1 through accept(), 0 through reject(), any other
    // value through done()) and gives its result code.
    virtual int finish(QDialog& dlg, int result) = 0;
    virtual QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) = 0;
    virtual QString saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                             bool askBeforeReplacing) = 0;
    virtual QString folder(QWidget* parent, const QString& caption, const QString& dir) = 0;
    virtual QString color(QWidget* parent, const QString& caption, const QString& initial) = 0;
    virtual QString font(QWidget* parent, const QString& caption, const QString& initial) = 0;
};

// Installs the real windows (not owned; nullptr removes them).
void setModalWindows(ModalWindows* windows);

// Replaces the real windows by `handler` (tests); an empty handler restores them.
void setModalHandler(ModalHandler handler);
bool hasModalHandler();
ModalHandler currentModalHandler();

} // namespace platform
