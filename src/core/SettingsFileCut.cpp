#include "core/SettingsFileCut.h"

#include "core/FileRoutines.h"
#include "core/SettingKeys.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QFile>
#include <QFileInfo>

namespace {

constexpr char kFirstSection[] = "SettingsFile";
constexpr char kWholeKey[] = "Whole";

bool isLineBreak(char c) { return c == '\n' || c == '\r'; }

bool beginsWithFirstMark(const QByteArray& bytes)
{
    const QByteArray header = QByteArray("[") + kFirstSection + "]";
    // An editor may have put a byte-order mark before it.
    return bytes.startsWith(header) || bytes.startsWith("\xEF\xBB\xBF" + header);
}

// The closing section's two lines, its name and its one line, stand whole in the file. The program
// keeps that section last on every write, so a cut of what it wrote always takes the mark with it;
// what follows the mark was put there by hand and leaves the file whole.
bool holdsClosingSection(const QByteArray& bytes)
{
    const QByteArray wantedLast = QByteArray(kWholeKey) + "=1";
    const QByteArray wantedHeader = QByteArray("[") + kClosingSection + "]";
    bool afterHeader = false;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && !isLineBreak(bytes[end]))
            ++end;
        const QByteArray line = bytes.mid(start, end - start).trimmed();
        if (!line.isEmpty()) {
            if (afterHeader && line == wantedLast)
                return true;
            afterHeader = line.compare(wantedHeader, Qt::CaseInsensitive) == 0;
        }
        start = end + 1;
    }
    return false;
}

// A file without the marks: written before they existed, or by hand.
bool unmarkedFileCut(const std::string& fileName, const QByteArray& bytes)
{
    if (!isLineBreak(bytes.back()))
        return true;
    if (IniFileEndsWhole(fileName))
        return false;
    // A file written by hand may end with one line break; one the program wrote never does.
    const TBigIniFile doc(fileName);
    const std::string absent = "\x01";
    return doc.ReadString(settingkeys::LastSeries.Section, settingkeys::LastSeries.Key, absent) != absent;
}

bool cutShort(const std::string& fileName, const QByteArray& bytes)
{
    if (bytes.isEmpty())
        return false;
    return beginsWithFirstMark(bytes) ? !holdsClosingSection(bytes) : unmarkedFileCut(fileName, bytes);
}

bool readAll(const std::string& fileName, QByteArray& bytes)
{
    QFile f(Q(fileName));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    bytes = f.readAll();
    return f.error() == QFileDevice::NoError;
}

// Where the line the cut runs through starts (the file's size when the file ends with a line break).
qsizetype cutLineStart(const QByteArray& bytes)
{
    qsizetype start = bytes.size();
    while (start > 0 && !isLineBreak(bytes[start - 1]))
        --start;
    return start;
}

// Long enough to recognise the line, short enough for a message.
std::string shown(const QByteArray& line)
{
    constexpr qsizetype kShown = 120;
    return line.size() <= kShown ? line.toStdString() : line.left(kShown).toStdString() + "...";
}

} // namespace

void MarkSettingsDocument(TBigIniFile& ini)
{
    ini.WriteString(kFirstSection, "EndsWith", kClosingSection);
    ini.MoveSectionToFront(kFirstSection);
    ini.WriteString(kClosingSection, kWholeKey, "1");
}

bool SettingsFileCutShort(const std::string& fileName)
{
    QByteArray bytes;
    return readAll(fileName, bytes) && cutShort(fileName, bytes);
}

TBigIniReadOptions SettingsReadOptions(const std::string& fileName)
{
    TBigIniReadOptions options;
    options.SkipUnendedLastLine = SettingsFileCutShort(fileName);
    return options;
}

TCutSettingsCopy KeepCutSettingsFile(const std::string& fileName)
{
    TCutSettingsCopy copy;
    QByteArray bytes;
    if (!readAll(fileName, bytes) || !cutShort(fileName, bytes))
        return copy;
    const qsizetype lineStart = cutLineStart(bytes);
    copy.CutLine = shown(bytes.mid(lineStart));
    // The same cut found again, its cut line left out by an earlier start (which kept it whole).
    const std::string kept = KeptCopyName(fileName, "Cut Short", [&bytes, lineStart](const QByteArray& earlier) {
        return earlier == bytes || (lineStart == bytes.size() && earlier.startsWith(bytes) &&
                                    cutLineStart(earlier) == bytes.size() && !isLineBreak(earlier.back()));
    });
    if (QFileInfo::exists(Q(kept))) {
        copy.Kept = kept;
        copy.Earlier = true;
    } else if (CopyFileKeepTime(fileName, kept, &copy.Why)) {
        copy.Kept = kept;
    } else {
        if (copy.Why.empty())
            copy.Why = "The copy " + kept + " could not be written.";
        // The file is the only record of what it holds: nothing of it is changed.
        return copy;
    }
    QString why;
    if (lineStart < bytes.size() && !platform::writeFileWhole(Q(fileName), bytes.left(lineStart), why))
        copy.CutLineWhy = S(why);
    return copy;
}

std::string CutSettingsText(const std::string& fileName, const TCutSettingsCopy& copy)
{
    if (copy.Earlier || (copy.Kept.empty() && copy.Why.empty()))
        return {};
    std::string text = fileName +
                       "\n\nThe settings file appears to be cut short. Its settings are read as far as it goes; "
                       "those that stood after the cut are missing, and the program's own take their defaults.";
    if (!copy.CutLine.empty()) {
        text += "\nThe line the cut runs through is not read: " + copy.CutLine;
        if (!copy.CutLineWhy.empty())
            text += "\nIt could not be left out of the file: " + copy.CutLineWhy;
    }
    if (!copy.Kept.empty())
        text += "\nThe file is kept as it was, ending where it was cut, in:\n" + copy.Kept;
    else
        text += "\nIt could not be kept as it was: " + copy.Why +
                "\nCopy it elsewhere before the program closes: closing writes the program's settings to it.";
    if (!copy.WholeCopy.empty())
        text += "\nThe latest whole copy of the settings, from an earlier start, is:\n" + copy.WholeCopy;
    return text;
}
