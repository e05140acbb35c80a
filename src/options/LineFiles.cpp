#include "options/LineFiles.h"

#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QSaveFile>

bool SaveLines(const std::string& fileName, const TStrings& lines, const char* lineBreak, std::string& error)
{
    QSaveFile out(Q(fileName));
    if (!platform::openWhole(out)) {
        error = S(out.errorString());
        return false;
    }
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append(lineBreak);
    if (!platform::writeWhole(out, text.data(), static_cast<qint64>(text.size()))) {
        error = S(out.errorString());
        return false;
    }
    if (QString reason; !platform::commitWhole(out, reason)) {
        error = S(reason);
        return false;
    }
    return true;
}
