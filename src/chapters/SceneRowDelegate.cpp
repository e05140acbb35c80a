/*
 * Draws a list row as a picture followed by its text on a filled background. sizeHint and paint
 * share the offsets PictureLeft and TextLeft, so a change of layout must suit both. Colours are
 * read from the editor at each paint, except that a selected row takes the palette's highlight
 * pair.
 */
#include "chapters/SceneRowDelegate.h"

#include "chapters/ChapterEditor.h"
#include "platform/TColor.h"

#include <QAbstractItemView>
#include <QPainter>

TSceneRowDelegate::TSceneRowDelegate(const TChapterEditor& editor, QObject* parent)
    : QStyledItemDelegate(parent), editor_(editor), picture_(QIcon::fromTheme(QStringLiteral("video-x-generic")))
{
}

QSize TSceneRowDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Text starts at 34 (4 + 22 + 8), so a heading 100 pixels wide asks for 138.
    return {TextLeft + option.fontMetrics.horizontalAdvance(index.data().toString()) + PictureLeft, RowHeight};
}

void TSceneRowDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    const QColor back = selected ? option.palette.color(QPalette::Highlight) : ToQColor(editor_.BackgroundColor());
    const QColor text = selected ? option.palette.color(QPalette::HighlightedText) : ToQColor(editor_.FontColor());
    // A row fills the list's whole width, not only its text.
    QRect row = option.rect;
    // QRect::right() is left + width - 1, hence the 1 taken off the viewport's width.
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
        row.setRight(std::max(row.right(), view->viewport()->width() - 1));
    painter->save();
    painter->fillRect(row, back);
    const int side = std::min(RowHeight, row.height());
    picture_.paint(painter, QRect(row.left() + PictureLeft, row.top() + (row.height() - side) / 2, side, side));
    painter->setPen(text);
    painter->setFont(option.font);
    painter->drawText(row.adjusted(TextLeft, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      index.data().toString());
    painter->restore();
}
