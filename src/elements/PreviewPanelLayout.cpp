#include "elements/PreviewPanelLayout.h"

#include <QFrame>
#include <QScrollArea>
#include <QSplitter>

QWidget* ScrollingPanelPage(QWidget* fields)
{
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setWidget(fields);
    return scroll;
}

void ShareListAndPanel(QSplitter& splitter)
{
    splitter.setChildrenCollapsible(false);
    splitter.setStretchFactor(0, 3);
    splitter.setStretchFactor(1, 2);
    // Sizes in that proportion; the splitter scales them to the page it gets.
    splitter.setSizes({600, 400});
}
