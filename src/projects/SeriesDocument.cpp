/*
 * Reads, writes, logs and backs up the series document without touching a widget; callers pass in
 * paths, the open work and the settings, and get plain values back. JoinWorkToSeries reads one
 * work, counts its words if it keeps no count, and marks the work as belonging to the series.
 * SaveSeriesDocument lays the list's changes over what the document holds, writes it, then makes
 * the compressed backup. Log entries go to the series named by TOpenWork::SeriesFileName, so that
 * name must be set before anything is logged. Joining sets SeriesModified, and only a completed
 * save clears it here.
 */
#include "projects/SeriesDocument.h"

#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "core/ListChanges.h"
#include "core/ProgramSettings.h"
#include "core/SharedWrites.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/SafetyCopies.h"
#include "projects/WorkFileCheck.h"
#include "projects/WorkFileKeys.h"
#include "reports/AuditLog.h"
#include "work/OpenWork.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <climits>

namespace {

constexpr const char* kContent = "Content";
constexpr const char* kProperties = "Properties";

// False for an empty name and for a folder, not only for a missing file.
bool fileExists(const std::string& f) { return !f.empty() && QFileInfo(Q(f)).isFile(); }
// Drops the folder and the last extension only: "Saga.v2.qlSeries" gives "Saga.v2".
std::string baseName(const std::string& f) { return S(QFileInfo(Q(f)).completeBaseName()); }

} // namespace

std::string SeriesThousands(std::int64_t Value)
{
    const bool negative = Value < 0;
    // Negated as unsigned, because the lowest 64-bit value has no positive counterpart and
    // negating it as signed would overflow.
    const auto magnitude = negative ? std::uint64_t{0} - static_cast<std::uint64_t>(Value)
                                    : static_cast<std::uint64_t>(Value);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    const int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains. For 1234567, n is 7, so
        // commas fall before i = 1 and i = 4, giving "1,234,567"; i = 0 is excluded so that 123
        // gets no leading comma.
        if (i > 0 && (n - i) % 3 == 0)
            out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return negative ? "-" + out : out;
}

std::string SeriesDifferenceText(std::int64_t Words, std::int64_t Goals)
{
    // Each branch subtracts the smaller from the larger, so SeriesThousands adds no sign of its
    // own. With a goal of 1500, 1200 words give "-300" and 2700 give "+1,200".
    if (Words <= Goals)
        return "-" + SeriesThousands(Goals - Words);
    return "+" + SeriesThousands(Words - Goals);
}

std::string SeriesBackupFolder(const std::string& ProjectBackupDir, const std::string& DefaultBackupDir)
{
    // The work's own backup folder counts only while it exists as a folder. The default is
    // returned unchecked; WriteSeriesBackup creates it when needed.
    if (!ProjectBackupDir.empty() && QFileInfo(Q(ProjectBackupDir)).isDir())
        return AddBackslash(ProjectBackupDir);
    return AddBackslash(DefaultBackupDir);
}

std::string SeriesBackupFolder(const TOpenWork& work, const TSettings& settings)
{
    return SeriesBackupFolder(work.ProjectBackupDir, settings.BackupDir);
}

std::string SeriesBackupName(const std::string& Folder, const std::string& SeriesFileName)
{
    return AddBackslash(Folder) + baseName(SeriesFileName) + ".seriesBak";
}

// The previous generation of the backup, kept under its own name so that RotateSeriesBackup can
// fill it while the newer one still exists.
std::string SeriesLastBackupName(const std::string& Folder, const std::string& SeriesFileName)
{
    return AddBackslash(Folder) + baseName(SeriesFileName) + ".last.seriesBAK";
}

std::string SeriesTempCopyName(const std::string& SeriesFileName)
{
    // The temporary copy lies beside the series, not in the backup folder: "Saga.qlSeries" gives
    // "Saga.~Stmp" in the same folder.
    const QFileInfo info(Q(SeriesFileName));
    return S(info.dir().filePath(info.completeBaseName())) + ".~Stmp";
}

std::string SeriesAuditLine(const std::string& Kind, const std::string& Text)
{
    return platform::dateTimeText(platform::clock().now()) + "|" + Kind + "|" + Text;
}

void AuditSeries(TSharedDocuments& documents, const TOpenWork& work, const std::string& Kind, const std::string& Text)
{
    // With no series open there is no document to log to, so the entry is dropped.
    if (!work.SeriesFileName.empty())
        AddSeriesAuditEntry(documents.Of(work.SeriesFileName), SeriesAuditLine(Kind, Text));
}

// A key for comparing paths, not a path to open. Only a to z are raised; accented letters keep
// their case, and slashes or relative parts are not unified, so two spellings of one file can give
// different keys.
std::string SeriesPathKey(std::string Path)
{
    for (char& c : Path)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return Path;
}

// Compresses a temporary copy, since CompressFile removes the file it is given and the series
// itself must stay. True means that the copy could be made; the result of the compression is not
// reported.
bool WriteSeriesBackup(const std::string& Folder, const std::string& SeriesFileName)
{
    QDir().mkpath(Q(Folder));
    const std::string backup = SeriesBackupName(Folder, SeriesFileName);
    const std::string temp = SeriesTempCopyName(SeriesFileName);
    if (!CopyFileKeepTime(SeriesFileName, temp)) {
        // A copy that failed halfway may have left a partial file behind.
        QFile::remove(Q(temp));
        return false;
    }
    // CompressFile removes its working copy in every case.
    CompressFile(backup, temp);
    QFile::remove(Q(temp));
    return true;
}

void RotateSeriesBackup(const std::string& Folder, const std::string& SeriesFileName)
{
    const std::string backup = SeriesBackupName(Folder, SeriesFileName);
    if (!fileExists(backup))
        return;
    const std::string last = SeriesLastBackupName(Folder, SeriesFileName);
    // The backup is removed only after it was copied, so a failed copy still leaves it in place.
    // With no backup present, the older ".last" copy is left untouched.
    if (CopyFileKeepTime(backup, last))
        QFile::remove(Q(backup));
}

TSeriesContent ReadSeriesContent(const std::string& SeriesFileName)
{
    TSeriesContent content;
    const TBigIniFile doc(SeriesFileName);
    doc.ReadNumberedList(kContent, content.Works);
    // Empty when the document names no current work.
    content.Current = doc.ReadString(kProperties, "Current", std::string());
    return content;
}

void WriteNewSeriesDocument(TBigIniFile& doc, const TSettings& settings)
{
    const std::string& SeriesFileName = doc.FileName();
    // Every call writes a fresh identity and creation date, so this suits only a document that has
    // just been created.
    doc.WriteString(kProperties, "GUID", NewGUIDString());
    doc.WriteString(kProperties, "Title", baseName(SeriesFileName));
    doc.WriteString(kProperties, "Author", settings.Author);
    doc.WriteString(kProperties, "EMail", settings.Email);
    doc.WriteString(kProperties, "Website", settings.Website);
    doc.WriteString(kProperties, "CreatedDate", platform::shortDateFormat().toText(platform::clock().today()));
    doc.WriteString(kProperties, "CreatedBy", GetWindowsUserName());
    doc.WriteString(kProperties, "CreatedOn", GetMachineName());
    doc.WriteString("Defaults", "ExportDir", AddBackslash(settings.ExportDir));
    doc.WriteString("Defaults", "MediaDir", AddBackslash(settings.MediaDir));
    doc.WriteString("Defaults", "BackupDir", AddBackslash(settings.BackupDir));
    doc.UpdateFile();
}

void WriteSeriesCurrent(TBigIniFile& doc, const std::string& WorkFileName)
{
    doc.WriteString(kProperties, "Current", WorkFileName);
    doc.UpdateFile();
}

// Gives the section for a work's notes or quotes: title "Dawn" gives "Dawn_Notes" or
// "Dawn_Quotes". A title whose result would match one of the document's own sections gets "Dawn
// (Notes)" style instead, or its notes would be mixed with the series' own data.
std::string SeriesItemSection(const std::string& Title, TSeriesItemList List)
{
    // A section added to the series document for its own use belongs in this list too.
    static const std::string own[] = {kProperties, "Defaults", kContent, "AutoCorrect", kSeriesNotesSection,
                                      kAuditLogSection};
    const bool notes = List == TSeriesItemList::Notes;
    const std::string section = Title + (notes ? "_Notes" : "_Quotes");
    const std::string folded = ini::FoldCase(section);
    if (std::none_of(std::begin(own), std::end(own), [&folded](const std::string& s) { return ini::FoldCase(s) == folded; }))
        return section;
    return Title + (notes ? " (Notes)" : " (Quotes)");
}

void EraseSeriesItemNotes(TBigIniFile& doc, const std::string& Title)
{
    // Both names come from SeriesItemSection, so the sections erased are the ones it assigns to
    // this title, including the alternative form.
    doc.EraseSection(SeriesItemSection(Title, TSeriesItemList::Notes));
    doc.EraseSection(SeriesItemSection(Title, TSeriesItemList::Quotes));
    doc.UpdateFile();
}

namespace {

// The work's words: the count it keeps, or (none kept) its chapters' words counted now, with
// `counted` set.
std::int64_t seriesWords(const TBigIniFile& doc, const TSeriesEntryHooks& hooks, bool& counted)
{
    // Read even when a count is kept, because Started is told the number of chapters either way.
    TStrings chapters;
    doc.ReadNumberedList("ChapterList", chapters);
    if (hooks.Started)
        hooks.Started(static_cast<int>(chapters.size()));
    // -1 stands for "no count kept". A kept 0 is a real count and does not cause a recount.
    std::int64_t words = doc.ReadInteger("Project", "CurrentWC", -1);
    counted = words == -1;
    if (!counted)
        return words;
    words = 0;
    for (std::size_t i = 0; i < chapters.size(); ++i) {
        const std::string& id = chapters[i];
        if (hooks.Progress)
            hooks.Progress(static_cast<int>(i));
        if (hooks.Status)
            hooks.Status("Reading chapter " + doc.ReadString(id, "Title", std::string()));
        TStrings lines;
        doc.ReadNumberedList(id + "_Content", lines);
        std::string text;
        // The line break goes between lines and not after the last, so the text is rebuilt without
        // an extra empty line.
        for (std::size_t l = 0; l < lines.size(); ++l)
            text += (l ? "\r\n" : "") + lines[l];
        words += hooks.CountWords ? hooks.CountWords(text) : 0;
    }
    return words;
}

} // namespace

TSeriesEntry JoinWorkToSeries(TOpenWork& work, const std::string& FileName, const TSeriesEntryHooks& hooks)
{
    TSeriesEntry entry;
    work.SeriesModified = true;
    if (hooks.Documents)
        AuditSeries(*hooks.Documents, work, "ADDED", FileName);
    // The open work is read and written as the work; any other is read as the open reads it and
    // gets the two keys alone.
    const bool open = work.ProjectIni && SeriesPathKey(work.ProjectFileName) == SeriesPathKey(FileName);
    // Declared outside the branch because `doc` below refers into it for the rest of the function.
    TWorkFileRead read;
    if (!open) {
        read = ReadWorkFile(FileName);
        if (!read.Refusal.Why.empty()) {
            // A work that cannot be read still gets an entry, titled by its file name and carrying
            // the reason; nothing is written to its file.
            entry.Title = baseName(FileName);
            if (hooks.Titled)
                hooks.Titled(entry.Title);
            entry.Refused = read.Refusal.Why;
            return entry;
        }
    }
    const TBigIniFile& doc = open ? *work.ProjectIni : *read.Doc;
    entry.Title = doc.ReadString(kProperties, "Title", baseName(FileName));
    // Told before the chapters are counted, so the caller can show the title while a long count
    // runs.
    if (hooks.Titled)
        hooks.Titled(entry.Title);
    if (hooks.Status)
        hooks.Status("Reading project contents...");
    bool counted = false;
    entry.Words = seriesWords(doc, hooks, counted);
    entry.Goal = doc.ReadInteger("Project", "WordGoal", 0);
    // Counted once, then kept in the work so the next join need not read its chapters.
    std::vector<TWorkFileKey> keys = {{"Project", "SeriesDoc", work.SeriesFileName}};
    // The stored number is capped at the largest 32-bit integer; the entry returned keeps the full
    // count.
    if (counted)
        keys.push_back({"Project", "CurrentWC", std::to_string(std::min<std::int64_t>(entry.Words, INT32_MAX))});
    if (open) {
        // Written through the document already in memory, so that it holds the new keys as well as
        // the file.
        for (const TWorkFileKey& k : keys)
            work.ProjectIni->WriteString(k.Section, k.Key, k.Value);
        if (!work.ProjectIni->UpdateFile())
            entry.NotWritten = work.ProjectIni->LastError();
    } else {
        // A failed write is reported in NotWritten, and the entry keeps the title, words and goal
        // already read.
        entry.NotWritten = WriteWorkFileKeys(FileName, keys);
    }
    return entry;
}

bool SaveSeriesDocument(TOpenWork& work, TProgramSettings& prefs, const std::string& FileName,
                        const std::vector<std::string>& Works, std::vector<std::string>& Shown, std::string* why)
{
    // A write that fails is said by the caller, once.
    const sharedwrites::TFailuresSaidByCaller saidByCaller;
    work.SeriesFileName = FileName;
    TSafetyCopyState blackBox;
    blackBox.BlackBox = prefs.Settings.EnableBlackBox;
    blackBox.BlackBoxDir = prefs.Paths.BlackBoxDir;
    // Comes before anything below changes the document, so the copy is taken of the series as it
    // stood before this save.
    CopyToBlackBox(blackBox, FileName);
    AuditSeries(prefs.SideDocuments, work, "SAVED", "File");
    prefs.Settings.LastSeries = work.SeriesFileName;
    {
        TBigIniFile& doc = prefs.SideDocuments.Of(FileName);
        // Writing a document that could not be read would replace the works and notes still on
        // disk with what little is in memory.
        if (doc.ReadFailed()) {
            if (why)
                *why = "The series could not be read back from " + FileName + "\n" + doc.LastError();
            return false;
        }
        TStrings works;
        TStrings seen;
        // Keeps the order of the rows but drops files that no longer exist and repeats that differ
        // only in the case of a to z; the first of them stays.
        for (const std::string& path : Works) {
            if (!fileExists(path) || std::find(seen.begin(), seen.end(), SeriesPathKey(path)) != seen.end())
                continue;
            seen.push_back(SeriesPathKey(path));
            works.push_back(path);
        }
        doc.WriteString(kProperties, "Current", work.ProjectFileName);
        // The list is left alone when nothing changed. Since `works` is already filtered, a
        // vanished file counts as a change: shown A and B with B gone gives A, and B leaves the
        // document. A document without the section gets one even for an equal list.
        if (works != Shown || !doc.HasSection(kContent)) {
            TStrings now;
            // The document is read again because its list may have changed since it was shown.
            // Only the difference between Shown and works is laid over it, so entries the writer
            // never saw are not simply overwritten.
            doc.ReadNumberedList(kContent, now);
            doc.WriteNumberedList(kContent, LayListChanges(Shown, works, now));
        }
        doc.WriteString(kProperties, "ModifiedOn", platform::dateTimeText(platform::clock().now()));
        // A failed write keeps the series marked as changed, so nothing is lost silently.
        if (!doc.UpdateFile()) {
            if (why)
                *why = "The series could not be saved to " + FileName + "\n" + doc.LastError();
            return false;
        }
        // Moves on only after the write succeeded, so a retry after a failure works out the same
        // change again.
        Shown = std::move(works);
    }
    // Made after the write, so it holds the saved state. Its result is not used: a failed backup
    // does not make the save fail.
    WriteSeriesBackup(SeriesBackupFolder(work, prefs.Settings), FileName);
    work.SeriesModified = false;
    return true;
}
