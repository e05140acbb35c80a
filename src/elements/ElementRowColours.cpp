/*
 * Paints list rows in the text and background colours stored in their records. For each cell the
 * delegate takes the GUID from the row's GUID column and reads both colours from the work's
 * document at that moment, so a changed record shows at the next repaint. It keeps a reference to
 * the work and bare pointers to the key names, so all of these must outlive it.
 */
#include "elements/ElementRowColours.h"

#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "platform/Str.h"

#include <QBrush>
#include <QPalette>

TElementRowColours::TElementRowColours(const TOpenWork& work, bool strict, QObject* parent, const char* foreKey,
                                       const char* backKey, int guidColumn)
    : QStyledItemDelegate(parent), work_(work), strict_(strict), foreKey_(foreKey), backKey_(backKey),
      guidColumn_(guidColumn)
{
}

void TElementRowColours::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Without a work, or for a row without its cells, the list's own look.
    if (!work_.ProjectIni || index.model()->columnCount(index.parent()) < 3)
        return;
    if (option->state & QStyle::State_Selected) {
        option->backgroundBrush = option->palette.brush(QPalette::Highlight);
        option->palette.setColor(QPalette::HighlightedText, Qt::white);
        option->palette.setColor(QPalette::Text, Qt::white);
        return;
    }
    const std::string guid = S(index.siblingAtColumn(guidColumn_).data().toString());
    TColor fore = clBlack;
    TColor back = clSilver;
    const std::string foreText = work_.ProjectIni->ReadString(guid, foreKey_, "clBlack");
    const std::string backText = work_.ProjectIni->ReadString(guid, backKey_, "clSilver");
    const bool foreOk = StringToColor(foreText, fore);
    const bool backOk = StringToColor(backText, back);
    // Matters when only the text colour fails: a valid background is then replaced by silver if
    // strict, kept if not. The text is black either way.
    if (strict_ && (!foreOk || !backOk))
        back = clSilver;
    option->palette.setColor(QPalette::Text, ToQColor(foreOk ? fore : clBlack));
    option->backgroundBrush = QBrush(ToQColor(backOk ? back : clSilver));
}
