#include "tools/ToolStatusBar.h"

#include "window/WriterLabel.h"

#include <QStatusBar>

QStatusBar* BuildToolStatusBar(QWidget* parent, TWriterLabel* (&panels)[4])
{
    auto* sbar = new QStatusBar(parent);
    sbar->setObjectName(QStringLiteral("sbar"));
    // The two short panels keep their width; the two long ones share what is left (450 each on a
    // wide window) and give way on a small screen, where the window must still fit.
    const int widths[] = {100, 100, 160, 160};
    for (int i = 0; i < 4; ++i) {
        panels[i] = new TWriterLabel(sbar);
        panels[i]->setMinimumWidth(widths[i]);
        if (i < 2)
            panels[i]->setAlignment(Qt::AlignCenter);
        if (i == 3)
            panels[i]->setFrameShape(QFrame::Panel);
        // A long message is cut at the panel's edge rather than widening the window.
        if (i >= 2)
            panels[i]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        sbar->addWidget(panels[i], i < 2 ? 0 : 1);
    }
    return sbar;
}
