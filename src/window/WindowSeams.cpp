/*
 * Joins the lower layers' requests for windows to Qt. RealModalWindows answers them with Qt's
 * standard choosers and the dialog's own exec, and showUserMessage turns the core's messages into
 * boxes, the yes/no question going through platform::showModal. InstallWindowSeams registers both,
 * so it must run before a request that is meant to reach them.
 */
#include "window/WindowSeams.h"

#include "core/UserMessages.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/ScreenFit.h"
#include "window/uWarning.h"
#include "window/WriterText.h"

#include <QColorDialog>
#include <QDialog>
#include <QFileDialog>
#include <QFont>
#include <QFontDialog>
#include <QMessageBox>

namespace {

class RealModalWindows final : public platform::ModalWindows {
public:
    void describe(QDialog& dlg, platform::ModalRequest& req) override
    {
        req.name = dlg.objectName();
        req.caption = ShownWindowTitle(dlg);
    }

    void place(QDialog& dlg) override { FitOnScreen(dlg); }

    int exec(QDialog& dlg) override { return dlg.exec(); }

    // Goes through accept or reject for those two results, so a dialog that overrides them runs
    // its own code; any other code goes to done. The result is read back from the dialog because
    // such an override may settle on another one.
    int finish(QDialog& dlg, int result) override
    {
        if (result == QDialog::Accepted)
            dlg.accept();
        else if (result == QDialog::Rejected)
            dlg.reject();
        else
            dlg.done(result);
        return dlg.result();
    }

    QString openFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileName(parent, caption, dir, filter);
    }

    QStringList openFiles(QWidget* parent, const QString& caption, const QString& dir, const QString& filter) override
    {
        return QFileDialog::getOpenFileNames(parent, caption, dir, filter);
    }

    QString saveFile(QWidget* parent, const QString& caption, const QString& dir, const QString& filter,
                     bool askBeforeReplacing) override
    {
        // Qt asks before replacing a file unless told not to, so the option is added only when
        // askBeforeReplacing is false.
        return QFileDialog::getSaveFileName(parent, caption, dir, filter, nullptr,
                                            askBeforeReplacing ? QFileDialog::Options()
                                                               : QFileDialog::DontConfirmOverwrite);
    }

    QString folder(QWidget* parent, const QString& caption, const QString& dir) override
    {
        return QFileDialog::getExistingDirectory(parent, caption, dir);
    }

    QString color(QWidget* parent, const QString& caption, const QString& initial) override
    {
        const QColor c = QColorDialog::getColor(QColor::fromString(initial), parent, caption);
        // A cancelled chooser gives an invalid colour, returned as an empty string; a chosen one
        // is returned as "#rrggbb", without its alpha.
        return c.isValid() ? c.name() : QString();
    }

    QString font(QWidget* parent, const QString& caption, const QString& initial) override
    {
        QFont f;
        f.fromString(initial);
        bool ok = false;
        const QFont chosen = QFontDialog::getFont(&ok, f, parent, caption);
        // On cancel getFont still returns a usable font, the initial one, so only ok tells a
        // choice from a cancel.
        return ok ? chosen.toString() : QString();
    }
};

// Only a Yes returns true; the other two kinds have no answer to give and return false once shown.
bool showUserMessage(const UserMessage& msg)
{
    switch (msg.kind) {
    case UserMessageKind::Plain:
        ShowPlainMessage(Q(msg.text));
        return false;
    case UserMessageKind::Warning:
        ShowWarning(msg.caption, msg.text);
        return false;
    case UserMessageKind::YesNo:
        break;
    }
    const QString text = Q(msg.text);
    QMessageBox box(QMessageBox::Question, Q(msg.caption), QString(), QMessageBox::Yes | QMessageBox::No);
    ShowWriterText(box, text);
    box.setObjectName(Q(msg.name));
    box.setDefaultButton(QMessageBox::Yes);
    return platform::showModal(box, platform::ModalKind::Message, text) == QMessageBox::Yes;
}

} // namespace

void InstallWindowSeams()
{
    // Static because its address is handed over and must stay valid after this function returns.
    static RealModalWindows windows;
    platform::setModalWindows(&windows);
    SetUserMessageHandler(showUserMessage);
}
