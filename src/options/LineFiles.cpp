#include "options/LineFiles.h"

#include "platform/Str.h"

#include <QSaveFile>

bool SaveLines(const std::string& fileName, const TStrings& lines, const char* lineBreak, std::string& error)
{
    QSaveFile out(Q(fileName));
    if (!out.open(QIODevice::WriteOnly)) {
        error = S(out.errorString());
        return false;
    }
    std::string text;
    for (const std::string& line : lines)
        text.append(line).append(lineBreak);
    if (out.write(text.data(), static_cast<qint64>(text.size())) != static_cast<qint64>(text.size()) || !out.commit()) {
        error = S(out.errorString());
        return false;
    }
    return true;
}
