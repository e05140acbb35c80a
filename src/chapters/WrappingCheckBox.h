#pragma once
// A check box whose caption wraps onto further lines where its row is narrow, as a word-wrapped
// label does: a long caption in a narrow pane is read whole instead of being cut off.
#include <QCheckBox>

class TWrappingCheckBox : public QCheckBox {
public:
    explicit TWrappingCheckBox(const QString& text, QWidget* parent = nullptr);

    // As narrow as the caption's longest word; one line high.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // The whole box takes the click, its caption's further lines included.
    bool hitButton(const QPoint& pos) const override;

private:
    // The height of one line of the box, indicator and caption side by side.
    int lineHeight() const;
    // Where the caption goes in a box `width` wide; its lines start at the top.
    QRect captionRect(int width, int height) const;
};
