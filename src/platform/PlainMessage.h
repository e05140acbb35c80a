#pragma once
#include <QString>

namespace platform {

// A plain modal message box: the text and an OK button. Shown through showModal() so that tests
// see and answer it.
void ShowPlainMessage(const QString& text);

} // namespace platform
