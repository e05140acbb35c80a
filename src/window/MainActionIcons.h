#pragma once
// The pictures of the main window's commands: standard icon names of the desktop's icon theme.
#include <QString>

struct TActionDef;

// The desktop icon name for a command of the action table; empty for a plain check mark.
QString MainActionIconName(const TActionDef& def);

// Makes the bundled theme the fallback for names the desktop's own theme lacks (or when the
// desktop names no theme), so every command has its picture on any desktop.
void UseFallbackIconTheme();
