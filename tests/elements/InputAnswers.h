#pragma once
// Answers for the program's one-line input box.
#include "harness/ScriptedAnswerer.h"

#include <QDialog>
#include <QLineEdit>

// Types `text` into the input box and presses OK; checks the offered default on the way.
inline ScriptedAnswerer::Step typeInput(const QString& text, QString* offered = nullptr)
{
    return [text, offered](platform::ModalRequest& req) {
        auto* edit = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"));
        if (offered)
            *offered = edit->text();
        edit->setText(text);
        return platform::ModalAnswer{1, {}};
    };
}
