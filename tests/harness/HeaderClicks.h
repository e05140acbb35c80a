#pragma once
// A click on a list's column header, as the writer clicks it with the mouse: on the list's window
// shown on the screen, where the header has its size.
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>

namespace testenv {

inline void clickHeader(QTreeWidget& list, int column)
{
    if (!list.window()->isVisible()) {
        list.window()->show();
        (void)QTest::qWaitForWindowExposed(list.window());
    }
    QHeaderView* header = list.header();
    const QPoint at(header->sectionViewportPosition(column) + header->sectionSize(column) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

} // namespace testenv
