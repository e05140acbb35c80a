#include "window/DropDownBound.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace {

// Once a least length is set Qt leaves the entries out of the drop-down's least width; a
// drop-down whose entries all fit the line keeps the room they need and is not widened.
void boundWhenLonger(QComboBox& box, int first, int last)
{
    if (box.minimumContentsLength() > 0)
        return;
    const QFontMetrics metrics = box.fontMetrics();
    const int line = kDropDownBoundChars * metrics.horizontalAdvance(QLatin1Char('X'));
    for (int row = std::max(first, 0); row <= last && row < box.count(); ++row)
        if (metrics.boundingRect(box.itemText(row)).width() > line) {
            box.setMinimumContentsLength(kDropDownBoundChars);
            return;
        }
}

// Qt measures a drop-down's least width the first time a layout asks for it and keeps it. A
// drop-down is polished before that (a window fitted to its screen is polished whole before it is
// measured, ScreenFit.h), but often before it is filled too (an editable one as it is made): the
// rule is applied to the entries it holds when polished and again as entries come in, so that it
// holds when the drop-down is first measured.
void lookAfter(QComboBox& box)
{
    static const char* const kLookedAfter = "quillaroDropDownBound";
    if (box.property(kLookedAfter).toBool() || box.minimumContentsLength() > 0 ||
        box.sizeAdjustPolicy() == QComboBox::AdjustToMinimumContentsLengthWithIcon)
        return;
    box.setProperty(kLookedAfter, true);
    boundWhenLonger(box, 0, box.count() - 1);
    const QAbstractItemModel* model = box.model();
    QObject::connect(model, &QAbstractItemModel::rowsInserted, &box,
                     [&box](const QModelIndex& parent, int first, int last) {
                         if (!parent.isValid())
                             boundWhenLonger(box, first, last);
                     });
    QObject::connect(model, &QAbstractItemModel::dataChanged, &box,
                     [&box](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                         if (!topLeft.parent().isValid())
                             boundWhenLonger(box, topLeft.row(), bottomRight.row());
                     });
}

class TDropDownBound final : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Polish)
            if (auto* box = qobject_cast<QComboBox*>(watched))
                lookAfter(*box);
        return false;
    }
};

} // namespace

void InstallDropDownBound()
{
    static TDropDownBound* bound = nullptr;
    if (bound || !qApp)
        return;
    bound = new TDropDownBound(qApp);
    qApp->installEventFilter(bound);
}
