#include "elements/SceneBlock.h"

#include <vector>

namespace {

// CR LF, LF and CR each end a line; a break at the end opens no further line.
std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
            lines.push_back(line);
            line.clear();
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

} // namespace

std::string SceneBlock(const std::string& stripped)
{
    const std::vector<std::string> lines = splitLines(stripped);
    if (lines.size() < 2)
        return "[SCENE]" + (lines.empty() ? std::string() : lines.front()) + "[/SCENE]\n";
    std::string out = "[SCENE]\n";
    for (const std::string& l : lines)
        out += l + "[BR]\n";
    out += "[/SCENE]\n";
    return out;
}
