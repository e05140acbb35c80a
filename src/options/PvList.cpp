/*
 * Reads, writes and merges lists of image paths. Reading resolves the stored paths against the
 * list file's own folder and writing makes them relative to it again, so a list and its images can
 * be moved together.
 */
#include "options/PvList.h"

#include "core/WordLists.h"
#include "options/LineFiles.h"
#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

TStrings ReadPvList(const std::string& fileName)
{
    TStrings lines;
    TStrings out;
    if (!wordlists::ReadLines(fileName, lines))
        return out;
    const QDir folder = QFileInfo(Q(fileName)).absoluteDir();
    for (const std::string& line : lines) {
        QString entry = Q(line).trimmed();
        if (entry.isEmpty())
            continue;
        entry.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // With the list in /a/b, the line ..\c\d.png becomes /a/b/../c/d.png and then /a/c/d.png.
        const QString full = QDir::cleanPath(folder.absoluteFilePath(entry));
        if (QFileInfo(full).isFile())
            out.push_back(S(full));
    }
    return out;
}

bool WritePvList(const std::string& fileName, const TStrings& entries, int& written, std::string& error)
{
    const QDir folder = QFileInfo(Q(fileName)).absoluteDir();
    TStrings lines;
    for (const std::string& entry : entries)
        if (QFileInfo(Q(entry)).isFile())
            lines.push_back(S(folder.relativeFilePath(QFileInfo(Q(entry)).absoluteFilePath())));
    written = static_cast<int>(lines.size());
    return SaveLines(fileName, lines, "\r\n", error);
}

TStrings MergePvEntries(const TStrings& existing, const TStrings& entries)
{
    TStrings out = existing;
    QSet<QString> held;
    // Folded text serves only for comparing, so IMG.png matches img.PNG while entries are appended
    // as given.
    for (const std::string& e : existing)
        held.insert(Q(e).toCaseFolded());
    for (const std::string& e : entries)
        if (!held.contains(Q(e).toCaseFolded()))
            out.push_back(e);
    return out;
}
