/*
 * Draws a check box in two parts: the style paints the indicator in a strip one line high, and the
 * caption is drawn separately with word wrap. Both heightForWidth and paintEvent take the
 * caption's place from captionRect and use the same kCaptionFlags, so the height asked for fits
 * what is painted. The size policy set in the constructor tells layouts that the height depends on
 * the width.
 */
#include "chapters/WrappingCheckBox.h"

#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>
#include <climits>

namespace {

constexpr int kCaptionFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

} // namespace

TWrappingCheckBox::TWrappingCheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent)
{
    // Taller by the lines its caption wraps onto.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TWrappingCheckBox::lineHeight() const
{
    // The height the style gives a check box with a one-line caption.
    return QCheckBox::sizeHint().height();
}

QRect TWrappingCheckBox::captionRect(int width, int height) const
{
    QStyleOptionButton opt;
    initStyleOption(&opt);
    opt.rect = QRect(0, 0, width, lineHeight());
    const QRect beside = style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, this);
    // The first line sits where the style puts a one-line caption.
    const int top = std::max(0, (lineHeight() - fontMetrics().height()) / 2);
    return QRect(beside.left(), top, std::max(1, beside.width()), std::max(1, height - 2 * top));
}

QSize TWrappingCheckBox::minimumSizeHint() const
{
    int widest = 0;
    for (const QString& word : text().split(QLatin1Char(' '), Qt::SkipEmptyParts))
        widest = std::max(widest, fontMetrics().horizontalAdvance(word));
    const QSize oneLine = QCheckBox::sizeHint();
    // What the style needs around the caption, such as the indicator. With a one-line width of
    // 220, a caption of 200 and a longest word of 60, the minimum is min(220, 20 + 60) = 80.
    const int besides = oneLine.width() - fontMetrics().horizontalAdvance(text());
    return QSize(std::min(oneLine.width(), besides + widest), lineHeight());
}

int TWrappingCheckBox::heightForWidth(int width) const
{
    const QRect caption = captionRect(width, lineHeight());
    // The rectangle is in effect bottomless, so the width alone decides the line breaks and the
    // full height comes back.
    const QRect lines = fontMetrics().boundingRect(QRect(0, 0, caption.width(), INT_MAX / 2), kCaptionFlags, text());
    return std::max(lineHeight(), lines.height() + 2 * caption.top());
}

void TWrappingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton opt;
    initStyleOption(&opt);
    // The indicator beside the first line, drawn as the style draws a check box without caption.
    opt.text.clear();
    opt.rect = QRect(0, 0, width(), lineHeight());
    // Focus is masked out because the focus rectangle is drawn below, around the wrapped caption.
    opt.state &= ~QStyle::State_HasFocus;
    painter.drawControl(QStyle::CE_CheckBox, opt);

    const QRect caption = captionRect(width(), height());
    style()->drawItemText(&painter, caption, kCaptionFlags, palette(), isEnabled(), text(), QPalette::WindowText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(caption, kCaptionFlags, text()).adjusted(-1, 0, 1, 0);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

bool TWrappingCheckBox::hitButton(const QPoint& pos) const { return rect().contains(pos); }
