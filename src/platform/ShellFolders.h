#pragma once
#include <QString>

namespace platform {

// The user's folder behind a shell-folder name ("AppData", "Personal", "My Pictures", ...), without
// a trailing separator. `known` tells whether the name means anything here; an unknown name gives "".
QString shellFolder(const QString& name, bool* known = nullptr);

} // namespace platform
