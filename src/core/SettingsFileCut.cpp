#include "core/SettingsFileCut.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/SettingKeys.h"
#include "core/TextCount.h"
#include "platform/SharedFile.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>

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

// The closing section's name on a line of its own, and its one line the next line that is not
// blank. The program writes it last, so a write that reached it ended whole; what follows it was
// added by hand.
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
        start = end + 1;
        if (line.isEmpty())
            continue;
        if (afterHeader && line == wantedLast)
            return true;
        afterHeader = line.compare(wantedHeader, Qt::CaseInsensitive) == 0;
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

// The file's text, as the engine reads it: an editor's UTF-16 is judged by its characters, not by
// the bytes of its code units.
bool readAll(const std::string& fileName, QByteArray& text)
{
    QFile f(Q(fileName));
    if (!QFileInfo(f).isFile() || !f.open(QIODevice::ReadOnly))
        return false;
    text = f.readAll();
    if (f.error() != QFileDevice::NoError)
        return false;
    if (text.startsWith("\xFF\xFE") || text.startsWith("\xFE\xFF"))
        text = QByteArray::fromStdString(IncomingTextToUtf8(std::string_view(text.constData(), static_cast<std::size_t>(text.size()))));
    return true;
}

// Where the line the cut runs through starts (the file's size when the file ends with a line break).
qsizetype cutLineStart(const QByteArray& bytes)
{
    qsizetype start = bytes.size();
    while (start > 0 && !isLineBreak(bytes[start - 1]))
        --start;
    return start;
}

// Long enough to recognise the line, short enough for a message, in whole characters.
std::string shown(const QByteArray& line)
{
    constexpr int kShown = 120;
    return ShortenedText(std::string_view(line.constData(), static_cast<std::size_t>(line.size())), kShown);
}

// The note of the cuts kept but not yet said: beside the settings file, written before the copy
// of a cut is made and removed once the writer has been told, so that a start stopped in between
// (killed, a power cut) leaves the telling to the next start.
std::string untoldNoteName(const std::string& fileName)
{
    const QFileInfo info(Q(fileName));
    return S(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()) + " - Cut Short.untold";
}

constexpr char kNoteSection[] = "CutShort";
constexpr char kNoteCopies[] = "Copies";
constexpr char kNoteCutLine[] = "CutLine";

struct TUntold {
    TStrings Copies; // the kept copies not yet said that still exist, oldest first
    std::string CutLine;
};

TUntold readNote(const std::string& fileName)
{
    TUntold untold;
    const std::string note = untoldNoteName(fileName);
    if (!QFileInfo::exists(Q(note)))
        return untold;
    TBigIniFile doc(note);
    doc.Detach();
    TStrings copies;
    doc.ReadNumberedList(kNoteCopies, copies);
    for (const std::string& c : copies)
        if (!c.empty() && QFileInfo::exists(Q(c)))
            untold.Copies.push_back(c);
    untold.CutLine = doc.ReadString(kNoteSection, kNoteCutLine, "");
    return untold;
}

void writeNote(const std::string& fileName, const TUntold& untold)
{
    TBigIniFile doc(untoldNoteName(fileName));
    doc.WriteString(kNoteSection, kNoteCutLine, untold.CutLine);
    doc.WriteNumberedList(kNoteCopies, untold.Copies);
    doc.UpdateFile();
}

// Keeps the cut file as found (see KeepCutSettingsFile); with `leaveCutLineOut`, then leaves its
// cut line out of the file, unless another copy of the program has written the file meanwhile.
TCutSettingsCopy keepCut(const std::string& fileName, bool leaveCutLineOut);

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
    options.CutShort = options.SkipUnendedLastLine;
    // Kept before this session's next write replaces it (the start has kept it already).
    if (options.CutShort)
        keepCut(fileName, false);
    return options;
}

TCutSettingsCopy KeepCutSettingsFile(const std::string& fileName) { return keepCut(fileName, true); }

namespace {

TCutSettingsCopy keepCut(const std::string& fileName, bool leaveCutLineOut)
{
    TCutSettingsCopy copy;
    TUntold untold = readNote(fileName);
    QByteArray bytes;
    if (!readAll(fileName, bytes) || !cutShort(fileName, bytes)) {
        // Cuts an earlier start kept and was stopped before it said: said now.
        if (!untold.Copies.empty()) {
            copy.Kept = untold.Copies.back();
            copy.Earlier = true;
            copy.Untold = true;
            copy.CutLine = untold.CutLine;
            copy.UntoldEarlier.assign(untold.Copies.begin(), untold.Copies.end() - 1);
        }
        return copy;
    }
    const qsizetype lineStart = cutLineStart(bytes);
    copy.CutLine = shown(bytes.mid(lineStart));
    // The same cut found again, its cut line left out by an earlier start (which kept it whole).
    const std::string kept = KeptCopyName(fileName, "Cut Short", [&bytes, lineStart](const QByteArray& earlier) {
        return earlier == bytes || (lineStart == bytes.size() && earlier.startsWith(bytes) &&
                                    cutLineStart(earlier) == bytes.size() && !isLineBreak(earlier.back()));
    });
    for (const std::string& c : untold.Copies)
        if (c != kept)
            copy.UntoldEarlier.push_back(c);
    if (QFileInfo::exists(Q(kept))) {
        copy.Kept = kept;
        copy.Earlier = true;
        copy.Untold = std::find(untold.Copies.begin(), untold.Copies.end(), kept) != untold.Copies.end();
        if (copy.Untold && copy.CutLine.empty())
            copy.CutLine = untold.CutLine;
    } else {
        // Noted before the copy is made: from here on, a start stopped before it says so leaves
        // the saying to the next one.
        untold.Copies = copy.UntoldEarlier;
        untold.Copies.push_back(kept);
        untold.CutLine = copy.CutLine;
        writeNote(fileName, untold);
        if (CopyFileKeepTime(fileName, kept, &copy.Why)) {
            copy.Kept = kept;
        } else {
            if (copy.Why.empty())
                copy.Why = "The copy " + kept + " could not be written.";
            // The file is the only record of what it holds: nothing of it is changed.
            return copy;
        }
    }
    if (!leaveCutLineOut || lineStart == bytes.size())
        return copy;
    // A write of another copy replaced the cut file with a whole one: nothing to leave out.
    QString why;
    platform::SharedFileLock lock(Q(fileName));
    QByteArray now;
    if (lock.lock(why) && (!readAll(fileName, now) || now != bytes))
        return copy;
    if (why.isEmpty())
        platform::writeFileWhole(Q(fileName), bytes.left(lineStart), why);
    copy.CutLineWhy = S(why);
    return copy;
}

} // namespace

void CutSettingsSaid(const std::string& fileName) { QFile::remove(Q(untoldNoteName(fileName))); }

std::string CutSettingsText(const std::string& fileName, const TCutSettingsCopy& copy)
{
    if ((copy.Earlier && !copy.Untold) || (copy.Kept.empty() && copy.Why.empty()))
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
    for (const std::string& earlier : copy.UntoldEarlier)
        text += "\nAn earlier cut of the settings file, not said before, is kept in:\n" + earlier;
    if (!copy.WholeCopy.empty())
        text += "\nThe latest whole copy of the settings, from an earlier start, is:\n" + copy.WholeCopy;
    return text;
}
