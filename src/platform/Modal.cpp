#include "platform/Modal.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>

namespace platform {

namespace {
ModalHandler& handlerSlot()
{
    static ModalHandler h;
    return h;
}

// Asks the installed handler about a window that has no QDialog of ours.
ModalAnswer askHandler(ModalKind kind, const QString& caption, const QString& value, const QString& filter)
{
    ModalRequest req;
    req.kind = kind;
    req.caption = caption;
    req.value = value;
    req.filter = filter;
    return handlerSlot()(req);
}
} // namespace

void setModalHandler(ModalHandler handler) { handlerSlot() = std::move(handler); }
bool hasModalHandler() { return static_cast<bool>(handlerSlot()); }
ModalHandler currentModalHandler() { return handlerSlot(); }

int showModal(QDialog& dlg, ModalKind kind, const QString& text)
{
    if (!handlerSlot())
        return dlg.exec();
    ModalRequest req;
    req.kind = kind;
    req.name = dlg.objectName();
    req.caption = dlg.windowTitle();
    req.text = text;
    req.dialog = &dlg;
    const ModalAnswer a = handlerSlot()(req);
    // Go through the dialog's own accept() and reject() so that what they write back happens.
    if (a.result == QDialog::Accepted)
        dlg.accept();
    else if (a.result == QDialog::Rejected)
        dlg.reject();
    else
        dlg.done(a.result);
    return dlg.result();
}

QString chooseOpenFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (handlerSlot())
        return askHandler(ModalKind::OpenFile, caption, dir, filter).text;
    return QFileDialog::getOpenFileName(parent, caption, dir, filter);
}

QStringList chooseOpenFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (handlerSlot()) {
        const QString t = askHandler(ModalKind::OpenFiles, caption, dir, filter).text;
        return t.isEmpty() ? QStringList() : t.split(QLatin1Char('\n'));
    }
    return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
}

QString chooseSaveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter)
{
    if (handlerSlot())
        return askHandler(ModalKind::SaveFile, caption, dir, filter).text;
    return QFileDialog::getSaveFileName(parent, caption, dir, filter);
}

QString chooseFolder(QWidget* parent, const QString& caption, const QString& dir)
{
    if (handlerSlot())
        return askHandler(ModalKind::SelectFolder, caption, dir, QString()).text;
    return QFileDialog::getExistingDirectory(parent, caption, dir);
}

QString chooseColor(QWidget* parent, const QString& caption, const QString& initial)
{
    if (handlerSlot())
        return askHandler(ModalKind::Color, caption, initial, QString()).text;
    const QColor c = QColorDialog::getColor(QColor::fromString(initial), parent, caption);
    return c.isValid() ? c.name() : QString();
}

QString chooseFont(QWidget* parent, const QString& caption, const QString& initial)
{
    if (handlerSlot())
        return askHandler(ModalKind::Font, caption, initial, QString()).text;
    QFont f;
    f.fromString(initial);
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, f, parent, caption);
    return ok ? chosen.toString() : QString();
}

} // namespace platform
