#pragma once
// What the message, question and input boxes share: their window frame and how they come forward.
#include <Qt>

class QWidget;

// A fixed dialog frame with only the system menu and the close button.
Qt::WindowFlags BoxWindowFlags();

// Restores a minimised box, centres it on its screen keeping its size, raises it and gives it the
// input focus, so a box opened behind another window or while minimised is seen.
void CenterAndRaiseBox(QWidget& box);

// Restores, centres on its screen, raises and focuses any window (nothing for nullptr).
void CenterAndBringToFront(QWidget* Form);
