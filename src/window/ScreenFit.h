#pragma once
// Keeping a window that is about to open wholly on its screen, title bar included.
#include <QMargins>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window goes: its client size and the top-left corner of its frame.
struct WindowPlace {
    QSize size;
    QPoint framePos;
};

// A window of client size `wanted`, that cannot be smaller than `smallest`, with `frame` around
// it, shrunk to fit `available` and centred over `over` (or over `available` when `over` is
// empty); the frame never leaves `available` where the window fits, and a window that cannot fit
// keeps its title bar on the screen.
WindowPlace FitWindow(QSize wanted, QSize smallest, QMargins frame, const QRect& available, const QRect& over);

// Sizes a top-level window that is not shown yet to fit the available area of its parent's screen
// and centres it over its parent. A window that sets its own position is moved all the same: one
// whose title bar is off the screen cannot be moved by the author.
void FitOnScreen(QWidget& window);
