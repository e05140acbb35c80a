#pragma once
// Font drop-downs that show each font's name in its own face, so the author sees the font before
// choosing it.
class QComboBox;

// Every entry of `box` is drawn in the font it names, 16 pixels high.
void ShowFontsInTheirFace(QComboBox& box);
// The field of `box` takes the face of the chosen font, or the default face while none is chosen.
void FieldFollowsChosenFont(QComboBox& box);
