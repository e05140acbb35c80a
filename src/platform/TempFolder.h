#pragma once
#include <QString>

namespace platform {

// The process's private temporary folder inside the system's temporary folder, made on first use
// with mode 0700 and checked to be ours on every call. No trailing separator; "" when it cannot
// be made or something else stands in its place.
QString privateTempFolder();

} // namespace platform
