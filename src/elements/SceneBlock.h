#pragma once
// The scene block of the note editor.
#include <string>

// What replaces a selection whose tags are already removed: one line becomes
// "[SCENE]" + line + "[/SCENE]" + LF; several lines are framed by the lines "[SCENE]" and
// "[/SCENE]", each line of the text ending in "[BR]", and every line of the result, the last
// included, ends with LF. A line break at the very end of the selection ends its last line and
// adds no empty one.
std::string SceneBlock(const std::string& stripped);
