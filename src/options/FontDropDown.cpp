/*
 * Draws each font drop-down entry in the face it names and keeps the box's own field in the chosen
 * face. The two functions work separately: one installs a delegate for the popup list, the other
 * listens to the box's signals and sets the font of its field.
 */
#include "options/FontDropDown.h"

#include <QComboBox>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

constexpr int kEntryHeight = 16;

class TFontFaceDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), kEntryHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        const QString name = index.data().toString();
        p->save();
        p->fillRect(option.rect, option.palette.color(selected ? QPalette::Highlight : QPalette::Base));
        p->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        // Centred by the height of the list's own font, so that faces of odd heights keep one line.
        const int textHeight = option.fontMetrics.height();
        // Starting from the list's own font keeps its size and weight; only the family differs
        // from row to row.
        QFont face = option.font;
        face.setFamily(name);
        p->setFont(face);
        // A text height of 12 in a 16-pixel row starts 2 pixels down; one of 20 starts 2 pixels
        // above the row.
        const QRect line(option.rect.left(), option.rect.top() + (option.rect.height() - textHeight) / 2,
                         option.rect.width(), textHeight);
        p->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, name);
        p->restore();
    }
};

} // namespace

void ShowFontsInTheirFace(QComboBox& box)
{
    box.setItemDelegate(new TFontFaceDelegate(&box));
}

void FieldFollowsChosenFont(QComboBox& box)
{
    const auto follow = [&box] {
        // A text that names no entry (also the empty one) gives the field the face it inherits.
        QFont face;
        // The match is exact, so a half-typed name counts as no entry.
        if (!box.currentText().isEmpty() && box.findText(box.currentText()) >= 0) {
            face = box.font();
            face.setFamily(box.currentText());
        }
        box.setFont(face);
    };
    QObject::connect(&box, &QComboBox::currentTextChanged, &box, follow);
    // Choosing the current entry again leaves the text unchanged and sends only this signal.
    QObject::connect(&box, &QComboBox::activated, &box, follow);
}
