/*
 * Installs an item delegate that paints a view's rows itself: first the fill, then the picture,
 * then the text. sizeHint and paint share kTextLeft, so the width asked for covers the place where
 * the text is drawn. The icon is turned into a pixmap once, on construction, while colours and
 * font are taken afresh at each paint.
 */
#include "options/StripedRows.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QIcon>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kPictureSize = 16;
constexpr int kTextLeft = 18;
const QColor kEvenBack(0x80, 0x80, 0x80);

class TStripedRowDelegate : public QStyledItemDelegate {
public:
    TStripedRowDelegate(const QIcon& picture, int rowHeight, QObject* parent)
        : QStyledItemDelegate(parent), picture_(picture.pixmap(kPictureSize, kPictureSize)), rowHeight_(rowHeight)
    {
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QSize styled = QStyledItemDelegate::sizeHint(option, index);
        // A text 100 pixels wide asks for at least 118.
        const int width = kTextLeft + option.fontMetrics.horizontalAdvance(index.data().toString());
        return {std::max(styled.width(), width), rowHeight_ > 0 ? rowHeight_ : std::max(styled.height(), kPictureSize)};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QColor back;
        QColor text;
        if (option.state & QStyle::State_Selected) {
            back = option.palette.color(QPalette::Highlight);
            text = option.palette.color(QPalette::HighlightedText);
        } else if (index.row() % 2 == 0) {
            // Rows count from 0, so the first one is grey.
            back = kEvenBack;
            text = Qt::white;
        } else {
            // The window colours of the system, not a list's own background.
            back = QApplication::palette().color(QPalette::Base);
            text = QApplication::palette().color(QPalette::Text);
        }
        // The fill spans the whole row, not only the text's width.
        QRect row = option.rect;
        // right() is the last pixel inside the rectangle: a viewport 300 wide ends at 299.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            row.setRight(std::max(row.right(), view->viewport()->width() - 1));
        // The view goes on using this painter, so the pen and font set below must not stay in it.
        p->save();
        p->fillRect(row, back);
        p->drawPixmap(option.rect.topLeft(), picture_);
        p->setPen(text);
        p->setFont(option.font);
        p->drawText(option.rect.adjusted(kTextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                    index.data().toString());
        p->restore();
    }

private:
    QPixmap picture_;
    int rowHeight_;
};

} // namespace

void UseStripedRows(QAbstractItemView& view, const QIcon& picture, int rowHeight)
{
    // setItemDelegate takes no ownership; the view as parent deletes the delegate.
    view.setItemDelegate(new TStripedRowDelegate(picture, rowHeight, &view));
}
