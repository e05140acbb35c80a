/*
 * Builds a message box titled with the application's name and runs it through showModal(), whose
 * result is dropped.
 */
#include "platform/PlainMessage.h"

#include "platform/Modal.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

void ShowPlainMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QApplication::applicationName(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("PlainMessage"));
    showModal(box, ModalKind::Message, text);
}

} // namespace platform
