#include "tools/ToolStatusBar.h"

#include <QLabel>
#include <QStatusBar>

QStatusBar* BuildToolStatusBar(QWidget* parent, QLabel* (&panels)[4])
{
    auto* sbar = new QStatusBar(parent);
    sbar->setObjectName(QStringLiteral("sbar"));
    const int widths[] = {100, 100, 450, 450};
    for (int i = 0; i < 4; ++i) {
        panels[i] = new QLabel(sbar);
        panels[i]->setMinimumWidth(widths[i]);
        if (i < 2)
            panels[i]->setAlignment(Qt::AlignCenter);
        if (i == 3)
            panels[i]->setFrameShape(QFrame::Panel);
        sbar->addWidget(panels[i]);
    }
    return sbar;
}
