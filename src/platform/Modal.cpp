/*
 * Sends each modal window either to an installed handler or to the installed ModalWindows, both
 * kept in function-local statics. A handler goes first: the choose routines then leave the real
 * windows alone, while showModal() still needs them to place, describe and finish the dialog. So
 * setModalWindows() has to run before the first showModal(), handler or not.
 */
#include "platform/Modal.h"

#include <QtGlobal>

namespace platform {

namespace {
ModalHandler& handlerSlot()
{
    static ModalHandler h;
    return h;
}

ModalWindows*& windowsSlot()
{
    static ModalWindows* w = nullptr;
    return w;
}

// Ends the program through qFatal() when nothing is installed, so the reference handed out is
// never to null.
ModalWindows& windows()
{
    ModalWindows* w = windowsSlot();
    if (!w)
        qFatal("No modal windows installed: the program calls InstallWindowSeams() at start.");
    return *w;
}

// Asks the installed handler about a window that has no QDialog of ours.
ModalAnswer askHandler(ModalKind kind, const QString& caption, const QString& value, const QString& filter)
{
    // The request's `dialog` stays null and its `name` empty, since there is no window object to
    // pass on.
    ModalRequest req;
    req.kind = kind;
    req.caption = caption;
    req.value = value;
    req.filter = filter;
    return handlerSlot()(req);
}
} // namespace

void setModalWindows(ModalWindows* w) { windowsSlot() = w; }
void setModalHandler(ModalHandler handler) { handlerSlot() = std::move(handler); }
bool hasModalHandler() { return static_cast<bool>(handlerSlot()); }
ModalHandler currentModalHandler() { return handlerSlot(); }

// With a handler set the dialog is never run by exec(): the handler's result goes to finish(),
// whose return value is the caller's result code.
int showModal(QDialog& dlg, ModalKind kind, const QString& text)
{
    // Boxes size themselves as they show and are placed by their own routines.
    if (kind != ModalKind::Message)
        windows().place(dlg);
    if (!handlerSlot())
        return windows().exec(dlg);
    ModalRequest req;
    req.kind = kind;
    windows().describe(dlg, req);
    // Set after describe(), which fills the same request, so that the caller's text is the one the
    // handler sees.
    req.text = text;
    req.dialog = &dlg;
    const ModalAnswer a = handlerSlot()(req);
    // Go through the dialog's own accept() and reject() so that what they write back happens.
    return windows().finish(dlg, a.result);
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (handlerSlot())
        return askHandler(ModalKind::OpenFile, caption, dir, filter).text;
    return windows().openFile(parent, caption, dir, filter);
}

QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (handlerSlot()) {
        const QString t = askHandler(ModalKind::OpenFiles, caption, dir, filter).text;
        // Splitting an empty string would give a list of one empty name, so a cancelled choice is
        // turned into an empty list here; "a\nb" gives two names.
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    return windows().openFiles(parent, caption, dir, filter);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                       bool askBeforeReplacing)
{
    // The request is built here because askHandler() takes no askBeforeReplacing and would leave
    // it at its default, true.
    if (handlerSlot()) {
        ModalRequest req;
        req.kind = ModalKind::SaveFile;
        req.caption = caption;
        req.value = dir;
        req.filter = filter;
        req.askBeforeReplacing = askBeforeReplacing;
        return handlerSlot()(req).text;
    }
    return windows().saveFile(parent, caption, dir, filter, askBeforeReplacing);
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir)
{
    if (handlerSlot())
        return askHandler(ModalKind::SelectFolder, caption, dir, QString()).text;
    return windows().folder(parent, caption, dir);
}

QString chooseColor(QWidget* parent, const QString& caption, const QString& initial)
{
    if (handlerSlot())
        return askHandler(ModalKind::Color, caption, initial, QString()).text;
    return windows().color(parent, caption, initial);
}

QString chooseFont(QWidget* parent, const QString& caption, const QString& initial)
{
    if (handlerSlot())
        return askHandler(ModalKind::Font, caption, initial, QString()).text;
    return windows().font(parent, caption, initial);
}

} // namespace platform
