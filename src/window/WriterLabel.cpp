#include "window/WriterLabel.h"

#include "window/WriterText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QHelpEvent>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>

namespace {

// The least a label asks for: a few letters and the ellipsis, so that a cut text still says
// something; the most: a short line, past which a longer text waits for the room to be given.
constexpr int kLeastLetters = 4;
constexpr int kMostLetters = 40;

} // namespace

TWriterLabel::TWriterLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

void TWriterLabel::setWriterText(const QString& text, const QString& mark)
{
    // Whatever format the label was given, what the writer typed shows as typed.
    setTextFormat(Qt::PlainText);
    text_ = text;
    mark_ = mark;
    fit();
    updateGeometry();
}

void TWriterLabel::setMaximumLines(int lines)
{
    lines_ = std::max(1, lines);
    fit();
    updateGeometry();
}

int TWriterLabel::chrome() const
{
    // What QLabel puts around its text: frame, margins and, beside a frame, half an "x".
    const QMargins around = contentsMargins();
    int extra = around.left() + around.right() + 2 * margin();
    if (indent() > 0)
        extra += indent();
    else if (indent() < 0 && frameWidth() > 0)
        extra += fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    return extra;
}

QSize TWriterLabel::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int most = kMostLetters * metrics.horizontalAdvance(QLatin1Char('x'));
    const int wanted = std::min(metrics.horizontalAdvance(text_), most) + metrics.horizontalAdvance(mark_);
    return {wanted + chrome(), QLabel::sizeHint().height()};
}

QSize TWriterLabel::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    const int least = kLeastLetters * metrics.horizontalAdvance(QLatin1Char('x')) +
                      metrics.horizontalAdvance(QChar(0x2026));
    const int wanted = std::min(metrics.horizontalAdvance(text_), least) + metrics.horizontalAdvance(mark_);
    return {wanted + chrome(), QLabel::minimumSizeHint().height()};
}

void TWriterLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    fit();
}

void TWriterLabel::showEvent(QShowEvent* event)
{
    QLabel::showEvent(event);
    fit();
}

bool TWriterLabel::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTipChange && !settingTip_)
        ownTip_ = toolTip();
    if (event->type() == QEvent::ToolTip && !toolTip().isEmpty()) {
        // The tip belongs to the window, not to the label: a caption's own style sheet (bold,
        // underlined under the mouse) would reach the tip's window as well, and a long title
        // there would read as one heading.
        QWidget* host = window();
        const auto* help = static_cast<QHelpEvent*>(event);
        QToolTip::showText(help->globalPos(), toolTip(), host, QRect(mapTo(host, QPoint(0, 0)), size()));
        return true;
    }
    return QLabel::event(event);
}

void TWriterLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
        fit();
        break;
    default:
        break;
    }
}

void TWriterLabel::fit()
{
    const QFontMetrics metrics = fontMetrics();
    const int room = contentsRect().width() - chrome() + contentsMargins().left() + contentsMargins().right();
    const int roomForText = room - metrics.horizontalAdvance(mark_);
    // Until the label shows, its width is not yet the one its window gives it.
    cut_ = false;
    QString shown = !isVisible() || metrics.horizontalAdvance(text_) <= roomForText ? text_ : wrapped(room, cut_);
    shown += mark_;
    // A label with a buddy reads "&" as a key mark even in plain text.
    const QString caption = buddy() ? WriterCaption(shown) : shown;
    if (QLabel::text() != caption)
        QLabel::setText(caption);

    const QString tip = cut_ ? WriterToolTip(text_) : ownTip_;
    if (toolTip() != tip) {
        settingTip_ = true;
        setToolTip(tip);
        settingTip_ = false;
    }
}

// The text broken at word ends onto the label's lines, the last one cut short where the room for it
// and the program's mark ends.
QString TWriterLabel::wrapped(int room, bool& cut) const
{
    const QFontMetrics metrics = fontMetrics();
    const int roomForText = std::max(0, room - metrics.horizontalAdvance(mark_));
    QStringList shown;
    int from = 0;
    if (lines_ > 1) {
        QTextLayout layout(text_, font());
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (int n = 1; n < lines_; ++n) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(room);
            const int end = line.textStart() + line.textLength();
            if (end >= text_.size())
                break;
            shown << text_.mid(line.textStart(), line.textLength()).trimmed();
            from = end;
        }
        layout.endLayout();
    }
    const QString rest = text_.mid(from);
    shown << metrics.elidedText(rest, Qt::ElideRight, roomForText);
    cut = shown.back() != rest;
    return shown.join(QLatin1Char('\n'));
}
