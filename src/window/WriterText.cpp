#include "window/WriterText.h"

#include "window/WriterLabel.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTextDocument>
#include <QWidget>

QString WriterCaption(const QString& Text)
{
    QString caption = Text;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString WriterMarkup(const QString& Text)
{
    // HTML folds a run of blanks into one and a line break into a blank.
    const QString escaped = Text.toHtmlEscaped();
    QString markup;
    markup.reserve(escaped.size());
    bool blankBefore = true;
    for (const QChar c : escaped) {
        if (c == QLatin1Char(' ')) {
            markup += blankBefore ? QStringLiteral("&nbsp;") : QStringLiteral(" ");
            blankBefore = true;
            continue;
        }
        blankBefore = false;
        if (c == QLatin1Char('\n'))
            markup += QStringLiteral("<br>");
        else if (c != QLatin1Char('\r'))
            markup += c;
    }
    return markup;
}

QString WriterToolTip(const QString& Text)
{
    // A text that does not look like HTML already shows as it is, and keeps the plain tool tip.
    if (!Qt::mightBeRichText(Text))
        return Text;
    return QStringLiteral("<qt>") + WriterMarkup(Text) + QStringLiteral("</qt>");
}

QString WriterWindowTitle(const QString& Text)
{
    // Of a run of "[*]" Qt drops an odd last one and turns each pair into one.
    QString title = Text;
    return title.replace(QLatin1String("[*]"), QLatin1String("[*][*]"));
}

void ShowWriterText(TWriterLabel& Label, const QString& Text, const QString& Mark)
{
    Label.setWriterText(Text, Mark);
}

void ShowWriterText(QAction& Action, const QString& Text) { Action.setText(WriterCaption(Text)); }

void ShowWriterText(QAbstractButton& Button, const QString& Text) { Button.setText(WriterCaption(Text)); }

void ShowWriterText(QMenu& Menu, const QString& Text) { Menu.setTitle(WriterCaption(Text)); }

void ShowWriterText(QMessageBox& Box, const QString& Text)
{
    Box.setTextFormat(Qt::PlainText);
    Box.setText(Text);
}

void ShowWriterTitle(QWidget& Window, const QString& Title) { Window.setWindowTitle(WriterWindowTitle(Title)); }

QString ShownWindowTitle(const QWidget& Window)
{
    QString title = Window.windowTitle();
    return title.replace(QLatin1String("[*][*]"), QLatin1String("[*]"));
}
