#pragma once
// The height a writer gives a pane of a splitter by dragging its handle, held for the chapter
// shown: each chapter shows the pane at the height its record keeps, and its record gets back the
// height the writer dragged it to. The layout may size the pane otherwise meanwhile (a window not
// yet shown, a resize, a hidden pane); only the writer's drag changes the height held.
#include <QObject>

class QSplitter;
class QWidget;

class TPaneHeight : public QObject {
public:
    // Owned by the splitter; `pane` is one of its widgets.
    TPaneHeight(QSplitter* splitter, QWidget* pane);

    // The shown chapter's height; 0 or less leaves the pane as the layout has it. A hidden pane
    // keeps the height for its record without being sized.
    void Show(int height);
    int Height() const { return height_; }

private:
    void dragged();

    QSplitter* splitter_;
    QWidget* pane_;
    int height_ = 0;
};
