#pragma once
// A drop-down that sizes itself to its longest entry never holds its window wider than a small
// screen: when it holds an entry longer than a line of kDropDownBoundChars characters, it still
// asks for room for the whole entry but lets the window narrow it to that line. Histories of what
// the writer typed, names and fonts grow without limit; without this a dialog opened a second
// time, its histories filled, could open wider than the screen with its OK off it.
// Installed once on the application, it holds in every window.
inline constexpr int kDropDownBoundChars = 30;

void InstallDropDownBound();
