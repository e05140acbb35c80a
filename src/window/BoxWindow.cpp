#include "window/BoxWindow.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLayout>
#include <QScreen>
#include <QStyle>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace {

// Puts a window whose frame is `outer` in the middle of the screen's free area (clear of panels
// and docks); one larger than that keeps its title bar on the screen.
void centreOnFreeArea(QWidget& window, QSize outer, const QScreen& screen)
{
    const QRect free = screen.availableGeometry();
    window.move(free.x() + std::max(0, (free.width() - outer.width()) / 2),
                free.y() + std::max(0, (free.height() - outer.height()) / 2));
}

} // namespace

Qt::WindowFlags BoxWindowFlags()
{
    return Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
           | Qt::WindowCloseButtonHint;
}

void CenterAndRaiseBox(QWidget& box)
{
    if (box.isMinimized())
        box.showNormal();
    if (QScreen* screen = box.screen() ? box.screen() : QGuiApplication::primaryScreen())
        centreOnFreeArea(box, box.frameGeometry().size(), *screen);
    box.raise();
    box.activateWindow();
    box.setFocus();
}

void CenterAndBringToFront(QWidget* Form)
{
    if (!Form)
        return;
    if (Form->isMinimized())
        Form->setWindowState(Form->windowState() & ~Qt::WindowMinimized);
    QScreen* screen = Form->screen() ? Form->screen() : QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->geometry();
        const QRect frame = Form->frameGeometry();
        // Integer division rounds toward zero, also for a window larger than the screen.
        Form->move(area.x() + (area.width() - frame.width()) / 2, area.y() + (area.height() - frame.height()) / 2);
    }
    Form->raise();
    Form->activateWindow();
    Form->setFocus();
}

QScreen* BoxScreen(const QWidget& box)
{
    if (const QWidget* parent = box.parentWidget(); parent && parent->window()->screen())
        return parent->window()->screen();
    if (const QWidget* active = QApplication::activeWindow(); active && active != &box && active->screen())
        return active->screen();
    return box.screen() ? box.screen() : QGuiApplication::primaryScreen();
}

namespace {

// The window manager's title bar and borders, which come on top of a box.
const QMargins kBoxFrame(4, 28, 4, 6);

// A box not shown yet is laid out only as it shows: laid out now, at its present size, to learn
// the memo's share of it.
void layOutNow(QWidget& widget)
{
    if (QLayout* layout = widget.layout()) {
        layout->activate();
        layout->setGeometry(widget.rect());
    }
    for (QWidget* child : widget.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (!child->isWindow())
            layOutNow(*child);
}

// The height `memo` needs to show `text` whole without scrolling when its box is `boxWidth` wide;
// lines wrap as the memo wraps them.
int textHeight(const QDialog& box, const QAbstractScrollArea& memo, const QTextDocument& text, int boxWidth)
{
    const int margin = static_cast<int>(std::ceil(text.documentMargin()));
    const int frame = memo.frameWidth();
    // Room for a scroll bar is kept: the text must not need one once it is shown in full.
    const int scrollBar = memo.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &memo);
    const int textWidth = std::max(40, memo.width() + (boxWidth - box.width()) - 2 * (margin + frame) - scrollBar);
    const QFontMetricsF metrics(memo.font());
    QTextOption wrap = text.defaultTextOption();
    qreal height = 0;
    for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
        QTextLayout layout(block.text(), memo.font());
        layout.setTextOption(wrap);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(textWidth);
            height += std::max(line.height(), metrics.lineSpacing());
        }
        layout.endLayout();
        if (block.text().isEmpty() && layout.lineCount() == 0)
            height += metrics.lineSpacing();
    }
    // One line to spare: the memo's own layout may round each line up.
    return static_cast<int>(std::ceil(height + metrics.lineSpacing())) + 2 * (margin + frame);
}

} // namespace

void FitBoxToText(QDialog& box, const QAbstractScrollArea& memo, const QTextDocument& text, QSize designed)
{
    box.setMinimumSize(designed);
    box.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    box.resize(designed);
    layOutNow(box);
    QScreen* screen = BoxScreen(box);
    if (!screen)
        return;
    if (box.screen() != screen)
        box.setScreen(screen);
    const QRect area = screen->availableGeometry().marginsRemoved(kBoxFrame);
    const int around = designed.height() - memo.height();
    const int widest = std::max(designed.width(), std::min(area.width(), 2 * designed.width()));
    int width = designed.width();
    int height = around + textHeight(box, memo, text, width);
    while (height > area.height() && width < widest) {
        width = std::min(widest, width + designed.width() / 4);
        height = around + textHeight(box, memo, text, width);
    }
    const int highest = std::max(designed.height(), area.height());
    height = std::clamp(height, designed.height(), highest);
    // Laid out at that size, the memo may come out a little smaller than reckoned (a title above
    // it wraps differently at another width): what is missing is added, as far as the screen allows.
    for (int pass = 0; pass < 2; ++pass) {
        box.resize(width, height);
        layOutNow(box);
        const int missing = textHeight(box, memo, text, width) - memo.height();
        if (missing <= 0 || height >= highest)
            break;
        height = std::min(highest, height + missing);
    }
    box.resize(width, height);
    layOutNow(box);
    centreOnFreeArea(box, box.size().grownBy(kBoxFrame), *screen);
}
