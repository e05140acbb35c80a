#include "projects/WorkFileKeys.h"

#include "core/IniHeading.h"
#include "core/IniText.h"
#include "core/uBigIni.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "projects/WorkFileCheck.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <memory>
#include <optional>

namespace {

// Where a key stands in the bytes of a file, found line by line as the INI engine finds it (a work's
// file is read past DOS end marks): in the first section of its name, the first line of its key.
struct TKeyPlace {
    bool section = false;   // the section is there
    bool key = false;       // so is the key
    std::size_t value = 0;  // the key's value: from here ...
    std::size_t end = 0;    // ... to here; without the key, where a line is added to the section
    std::string lineBreak;  // the line break of the section's last line ("" at the end of the file)
};

TKeyPlace findKey(const QByteArray& bytes, const std::string& section, const std::string& key)
{
    const std::string wantedSection = ini::FoldCase(section);
    const std::string wantedKey = ini::FoldCase(key);
    TKeyPlace place;
    const char* d = bytes.constData();
    const auto size = static_cast<std::size_t>(bytes.size());
    std::size_t p = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (p < size) {
        std::size_t e = p;
        while (e < size && d[e] != '\r' && d[e] != '\n')
            ++e;
        std::size_t next = e;
        if (next < size)
            next += d[next] == '\r' && next + 1 < size && d[next + 1] == '\n' ? 2 : 1;
        const std::string line(d + p, e - p);
        if (ini::IsSectionHeading(line)) {
            // The first section of the name is the one read: a repeated one adds nothing.
            if (place.section)
                return place;
            if (ini::FoldCase(ini::SectionNameOf(line)) == wantedSection) {
                place.section = true;
                place.end = e;
                place.lineBreak.assign(d + e, next - e);
            }
        } else if (place.section && !line.empty()) {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos && ini::FoldCase(line.substr(0, eq)) == wantedKey) {
                place.key = true;
                place.value = p + eq + 1;
                place.end = e;
                return place;
            }
            place.end = e;
            place.lineBreak.assign(d + e, next - e);
        }
        p = next;
    }
    return place;
}

// The bytes with the key's value changed, or its line added.
QByteArray withKey(QByteArray bytes, const TWorkFileKey& k)
{
    const std::string value = ini::EncodeLineBreaks(k.Value);
    const TKeyPlace place = findKey(bytes, k.Section, k.Key);
    if (place.key) {
        bytes.replace(static_cast<qsizetype>(place.value), static_cast<qsizetype>(place.end - place.value),
                      QByteArray::fromStdString(value));
        return bytes;
    }
    const std::string line = k.Key + "=" + value;
    if (place.section) {
        // Before the line break of the section's last line, which then ends the new one.
        const std::string lineBreak = place.lineBreak.empty() ? "\r\n" : place.lineBreak;
        bytes.insert(static_cast<qsizetype>(place.end), QByteArray::fromStdString(lineBreak + line));
        return bytes;
    }
    if (!bytes.isEmpty() && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
        bytes += "\r\n";
    bytes += QByteArray::fromStdString(ini::SectionHeading(k.Section) + "\r\n" + line + "\r\n\r\n");
    return bytes;
}

TStrings allLines(const TBigIniFile& doc)
{
    TStrings lines;
    doc.ReadAll(lines);
    return lines;
}

// The bytes read as the open reads a work's file.
std::optional<TStrings> readAsWork(const QByteArray& bytes)
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return std::nullopt;
    const QString name = dir.filePath(QStringLiteral("work.quil"));
    QString reason;
    if (!platform::writeFileWhole(name, bytes, reason))
        return std::nullopt;
    const std::unique_ptr<TBigIniFile> doc = ReadWorkDocument(S(name));
    if (doc->ReadFailed())
        return std::nullopt;
    return allLines(*doc);
}

} // namespace

std::string WriteWorkFileKeys(const std::string& fileName, const std::vector<TWorkFileKey>& keys)
{
    const std::string untouched = "\nThe file was left as it was.";
    std::unique_ptr<TBigIniFile> doc;
    const TWorkRefusal refusal = CheckWorkFile(fileName, doc);
    if (doc)
        doc->Detach();
    if (!refusal.Why.empty())
        return refusal.Why + untouched;
    const std::uint64_t read = doc->Revision();
    for (const TWorkFileKey& k : keys)
        doc->WriteString(k.Section, k.Key, k.Value);
    if (doc->Revision() == read)
        return {};
    // The document is only what the file is to read as; the file is written from its own bytes.
    const TStrings expected = allLines(*doc);

    QFile in(Q(fileName));
    if (!in.open(QIODevice::ReadOnly))
        return "The file could not be read: " + S(in.errorString()) + untouched;
    QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError)
        return "The file could not be read: " + S(in.errorString()) + untouched;
    in.close();
    for (const TWorkFileKey& k : keys)
        bytes = withKey(std::move(bytes), k);
    // The bytes must read as the document did with the keys changed, whatever the file's form.
    if (readAsWork(bytes) != expected)
        return "Its keys could not be changed without changing more of the file." + untouched;
    if (QString reason; !platform::writeFileWhole(Q(fileName), bytes, reason))
        return "The file could not be written: " + S(reason) + untouched;
    return {};
}
