#include "options/LineFiles.h"

#include "platform/Str.h"
#include "platform/WholeWrites.h"

bool SaveLines(const std::string& fileName, const TStrings& lines, const char* lineBreak, std::string& error)
{
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append(lineBreak);
    if (QString reason; !platform::writeFileWhole(Q(fileName), text, reason)) {
        error = S(reason);
        return false;
    }
    return true;
}
