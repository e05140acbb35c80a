#pragma once
// What a widget shows of its text, read as assistive tools read it, by Qt's own rules: a label's
// rich text as the words it shows, a caption without its key marks.
#include <QString>

class QAction;
class QWidget;

// The text a label, a button or a message box's label shows.
QString ShownText(QWidget& Widget);
// The caption an action shows as an entry of a menu.
QString ShownCaption(QAction& Action);
// The text a tool tip window shows for `Tip`.
QString ShownToolTip(const QString& Tip);
