#pragma once
// The scenes of a chapter text: "[SCENE]" heading "[/SCENE]" blocks, tags in any case.
#include <functional>
#include <string>
#include <vector>

struct TSceneRow {
    std::string Text;          // the heading as plain text, then " : (count) Words."
    std::size_t HeadingByte;   // byte offset of the first character after the "[SCENE]" tag
    std::size_t RangeStart;    // byte offset of the "[SCENE]" tag
    std::size_t RangeEnd;      // byte offset of the next "[SCENE]" after the closing tag, or the text's size
    int Words = 0;
};

// Scans `text`; `countWords` counts the words of each scene's range (trimmed).
std::vector<TSceneRow> ScanScenes(const std::string& text, const std::function<int(const std::string&)>& countWords);

// A heading made into row text: "[BR]" becomes " - ", "*/" becomes "*/ - ", tags are stripped and a
// final " - " is cut off.
std::string SceneHeadingRowText(const std::string& heading);
