#include "projects/WorkFileCheck.h"

#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QFile>

#include <algorithm>
#include <array>

std::string CheckWorkBytes(const std::string& fileName)
{
    QFile f(Q(fileName));
    if (!f.open(QIODevice::ReadOnly))
        return "The file could not be read: " + S(f.errorString());
    std::array<bool, 256> bad{};
    for (int c = 0; c < 0x20; ++c)
        bad[static_cast<std::size_t>(c)] = true;
    for (char ok : {'\t', '\n', '\f', '\r'})
        bad[static_cast<unsigned char>(ok)] = false;
    QByteArray chunk;
    while (!(chunk = f.read(1 << 20)).isEmpty()) {
        const auto* p = reinterpret_cast<const unsigned char*>(chunk.constData());
        if (std::any_of(p, p + chunk.size(), [&bad](unsigned char c) { return bad[c]; }))
            return "The file holds binary data and is not a Quillaro work.";
    }
    if (f.error() != QFileDevice::NoError)
        return "The file could not be read: " + S(f.errorString());
    return {};
}

std::string CheckWorkDocument(const TBigIniFile& doc)
{
    TStrings sections;
    doc.ReadSections(sections);
    auto has = [&sections](const char* name) {
        return std::any_of(sections.begin(), sections.end(),
                           [name](const std::string& s) { return QString::compare(Q(s), QLatin1String(name),
                                                                                   Qt::CaseInsensitive) == 0; });
    };
    if (!has("Project") && !has("ChapterList"))
        return "The file is not a Quillaro work (it has no project or chapter sections).";
    const std::string& last = sections.back();
    const std::int32_t count = doc.ReadInteger(last, "Count", -1);
    // A file cut short loses the end of its last list: the first item is there, the last is not.
    static const std::string absent = "\x01";
    if (count > 1 && doc.ReadString(last, "1", absent) != absent &&
        doc.ReadString(last, std::to_string(count), absent) == absent)
        return "The file appears to be cut short: its last list \"" + last + "\" is incomplete.";
    return {};
}
