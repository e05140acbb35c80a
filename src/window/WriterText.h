#pragma once
// The writer's own text (a title, a name, a label they typed) put into a widget so that it shows
// as typed. Qt reads some texts as more than text: a label or a tool tip that looks like HTML as
// rich text, a chart's axis labels always as HTML, and an "&" in a caption as the mark of the key
// that follows it. Every place that shows what the writer typed goes through these.
#include <QString>

class QAbstractButton;
class QAction;
class QMenu;
class QMessageBox;
class QWidget;
class TWriterLabel;

// A caption of a menu entry, a sub-menu, a button or a tab: every "&" doubled.
QString WriterCaption(const QString& Text);
// For what always reads HTML (the category labels of a chart's axis): the markup characters
// escaped, runs of blanks and line breaks kept.
QString WriterMarkup(const QString& Text);
// A tool tip, which reads its text as HTML whenever it looks like HTML.
QString WriterToolTip(const QString& Text);
// A window's title, where Qt reads "[*]" as the place of the modified mark and drops it.
QString WriterWindowTitle(const QString& Text);

// The text into the widget, shown as typed: a label's cut short to its room (only a TWriterLabel
// shows the writer's text, so that no label's width follows what was typed), a message box's as
// plain text, an action's, a button's or a menu's caption.
// `Mark` is the program's own text after the writer's (" : ", " - *"), kept whole where a
// TWriterLabel cuts the writer's text short.
void ShowWriterText(TWriterLabel& Label, const QString& Text, const QString& Mark = QString());
void ShowWriterText(QAction& Action, const QString& Text);
void ShowWriterText(QAbstractButton& Button, const QString& Text);
void ShowWriterText(QMenu& Menu, const QString& Text);
void ShowWriterText(QMessageBox& Box, const QString& Text);
// The title of a window (a dialog, the main window) that holds the writer's text.
void ShowWriterTitle(QWidget& Window, const QString& Title);
// The title a window shows, as ShowWriterTitle was given it (its windowTitle() holds the escapes).
QString ShownWindowTitle(const QWidget& Window);
