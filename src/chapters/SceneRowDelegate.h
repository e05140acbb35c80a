#pragma once
// The rows of the scene selector: the scene picture and the heading in the chapter editor's own
// colours, so that the list above the editor reads as part of it whatever theme is chosen.
#include <QIcon>
#include <QStyledItemDelegate>

class TChapterEditor;

class TSceneRowDelegate : public QStyledItemDelegate {
public:
    static constexpr int RowHeight = 22;
    static constexpr int PictureLeft = 4;
    static constexpr int TextGap = 8;
    // Where the row text starts, from the row's left edge.
    static constexpr int TextLeft = PictureLeft + RowHeight + TextGap;

    TSceneRowDelegate(const TChapterEditor& editor, QObject* parent);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    const TChapterEditor& editor_;
    QIcon picture_;
};
