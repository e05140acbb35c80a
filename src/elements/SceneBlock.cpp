/*
 * Frames text in scene tags, on one line or as a block.
 */
#include "elements/SceneBlock.h"

#include "core/IncomingText.h"

#include <vector>

std::string SceneBlock(const std::string& stripped)
{
    const std::vector<std::string> lines = TextLines(stripped);
    // Text without lines gives an empty tag pair and LF.
    if (lines.size() < 2)
        return "[SCENE]" + (lines.empty() ? std::string() : lines.front()) + "[/SCENE]\n";
    std::string out = "[SCENE]\n";
    for (const std::string& l : lines)
        out += l + "[BR]\n";
    out += "[/SCENE]\n";
    return out;
}
