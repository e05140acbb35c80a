#pragma once
#include <QString>

class QUrl;

namespace platform {

// Hands the address to the desktop's default handler (browser, file manager, viewer); does not wait.
bool openUrl(const QUrl& url);

// Moves a file or folder into the desktop's trash. False when it is still in its place afterwards.
bool moveToTrash(const QString& path);

} // namespace platform
