#pragma once
// The pictures of the chapter list: the 41 row markers and the four status marks, drawn in code.
#include <QIcon>

inline constexpr int ChapterMarkerCount = 41;

// The marker picture of an image index 1..41; a null icon for any other index.
QIcon ChapterMarkerIcon(int index);
// The status mark: 1 with an editor, 2 posted, 3 not counted; a null icon for 0 or any other.
QIcon ChapterStateIcon(int state);
