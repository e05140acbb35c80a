#pragma once
// What the message, question and input boxes share: their window frame and how they come forward.
#include <QSize>
#include <Qt>

class QAbstractScrollArea;
class QDialog;
class QScreen;
class QTextDocument;
class QWidget;

// A fixed dialog frame with only the system menu and the close button.
Qt::WindowFlags BoxWindowFlags();

// Restores a minimised box, centres it on its screen keeping its size, raises it and gives it the
// input focus, so a box opened behind another window or while minimised is seen.
void CenterAndRaiseBox(QWidget& box);

// Restores, centres on its screen, raises and focuses any window (nothing for nullptr).
void CenterAndBringToFront(QWidget* Form);

// The screen a box opens on: its parent's, or else that of the window the author is working in.
QScreen* BoxScreen(const QWidget& box);

// Sizes a box that is not shown yet so that `text` (shown in `memo`, which wraps it at its width,
// breaking a long file name anywhere) is seen whole without a scroll bar, within the free area
// of the box's screen: taller first, then wider up to twice `designed`, and only a text too long
// for the screen scrolls. `designed` is the least the author can shrink the box to; it can be
// resized like any other window.
void FitBoxToText(QDialog& box, const QAbstractScrollArea& memo, const QTextDocument& text, QSize designed);
