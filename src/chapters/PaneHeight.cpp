#include "chapters/PaneHeight.h"

#include <QSplitter>

#include <algorithm>

TPaneHeight::TPaneHeight(QSplitter* splitter, QWidget* pane) : QObject(splitter), splitter_(splitter), pane_(pane)
{
    connect(splitter, &QSplitter::splitterMoved, this, [this] { dragged(); });
}

void TPaneHeight::Show(int height)
{
    height_ = height;
    const int at = splitter_->indexOf(pane_);
    QList<int> sizes = splitter_->sizes();
    if (height <= 0 || pane_->isHidden() || at < 0 || sizes.size() < 2)
        return;
    // The neighbour gives or takes the difference, so the splitter keeps its own size; it never
    // gets 0, which would fold it away. (A splitter not laid out yet has no sizes: a pane that does
    // not stretch gets its height when it is.)
    const int neighbour = at + 1 < sizes.size() ? at + 1 : at - 1;
    sizes[neighbour] = std::max(1, sizes[neighbour] + sizes[at] - height);
    sizes[at] = height;
    splitter_->setSizes(sizes);
}

void TPaneHeight::dragged()
{
    if (pane_->isHidden())
        return;
    const int at = splitter_->indexOf(pane_);
    if (at >= 0)
        height_ = splitter_->sizes().value(at);
}
