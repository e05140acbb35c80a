#pragma once
// Long lists drawn in stripes so that the eye keeps its row: even rows white on grey, odd rows in
// the window's colours, selected rows in the highlight colours, a picture at each row's left edge
// and the text 18 pixels to its right.
class QAbstractItemView;
class QIcon;

// Draws the rows of `view` so, each `rowHeight` pixels high (0: as high as the style makes them).
void UseStripedRows(QAbstractItemView& view, const QIcon& picture, int rowHeight);
