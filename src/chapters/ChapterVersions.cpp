/*
 * Stores chapter versions as sections of the project's ini document and compares a version with
 * the editor's text. A chapter's guid plus "_Versions" names a numbered list of version ids; each
 * id names a section with title, date and notes, and the id plus "_Content" holds the paragraphs.
 * Readers go from the list to the ids and from there to the two sections, so adding and deleting
 * must keep all three in step. WriteVersion, AddVersion and DeleteVersion leave UpdateFile to the
 * caller, while AddVersionsOfChecked calls it itself.
 */
#include "chapters/ChapterVersions.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <algorithm>

namespace {

std::string listSection(const std::string& guid) { return guid + "_Versions"; }
std::string contentSection(const std::string& id) { return id + "_Content"; }

// The cast matters where char is signed: bytes from 0x80 up would be negative and count as blank,
// and a line of accented letters could pass for empty. An empty string is blank too.
bool blank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) <= ' '; });
}

} // namespace

std::vector<std::string> VersionIds(const TBigIniFile& doc, const std::string& chapterGuid)
{
    TStrings ids;
    doc.ReadNumberedList(listSection(chapterGuid), ids);
    return ids;
}

// A version without a stored date gets the caller's fallback in the returned entry; nothing is
// written to the document.
TVersionEntry ReadVersion(const TBigIniFile& doc, const std::string& id, const std::string& fallbackDateTime)
{
    TVersionEntry e;
    e.Id = id;
    e.Title = doc.ReadString(id, "Title", "");
    e.DateTime = doc.ReadString(id, "DateTime", fallbackDateTime);
    e.Notes = doc.ReadString(id, "Notes", "");
    return e;
}

std::vector<std::string> ReadVersionContent(const TBigIniFile& doc, const std::string& id)
{
    TStrings lines;
    doc.ReadNumberedList(contentSection(id), lines);
    return lines;
}

void WriteVersion(TBigIniFile& doc, const TVersionEntry& entry, const std::vector<std::string>& lines)
{
    doc.WriteString(entry.Id, "Title", entry.Title);
    doc.WriteString(entry.Id, "DateTime", entry.DateTime);
    doc.WriteString(entry.Id, "Notes", entry.Notes);
    doc.WriteNumberedList(contentSection(entry.Id), lines);
}

void AddVersion(TBigIniFile& doc, const std::string& chapterGuid, const TVersionEntry& entry,
                const std::vector<std::string>& lines)
{
    // The id goes at the end, so the list stays in the order in which versions were added.
    TStrings ids = VersionIds(doc, chapterGuid);
    ids.push_back(entry.Id);
    doc.WriteNumberedList(listSection(chapterGuid), ids);
    WriteVersion(doc, entry, lines);
}

// Makes one version of each checked chapter, all with the same title, date and notes, and returns
// how many were made. The progress callback gets the index of every row, checked or not.
int AddVersionsOfChecked(TBigIniFile& doc, const TChapterRows& rows, const std::string& dateTime,
                         const std::string& title, const std::string& notes, const std::function<void(int)>& progress)
{
    int made = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (progress)
            progress(static_cast<int>(i));
        if (!rows[i].Checked)
            continue;
        const std::string& guid = rows[i].GUID;
        const std::string version = NewGUIDString();
        TStrings versions;
        doc.ReadNumberedList(listSection(guid), versions);
        versions.push_back(version);
        doc.WriteNumberedList(listSection(guid), versions);
        doc.WriteString(version, "DateTime", dateTime);
        doc.WriteString(version, "Title", title);
        doc.WriteString(version, "Notes", notes);
        TStrings content;
        // A chapter's own text lies under its guid with the same suffix, so stored text is copied
        // here, not what an editor may hold.
        doc.ReadNumberedList(contentSection(guid), content);
        doc.WriteNumberedList(contentSection(version), content);
        // The version is on disk before the next chapter's.
        doc.UpdateFile();
        ++made;
    }
    return made;
}

// An id that is not in the list leaves the list unwritten, but its two sections are erased all the
// same.
void DeleteVersion(TBigIniFile& doc, const std::string& chapterGuid, const std::string& id)
{
    TStrings ids = VersionIds(doc, chapterGuid);
    const auto it = std::find(ids.begin(), ids.end(), id);
    if (it != ids.end()) {
        ids.erase(it);
        doc.WriteNumberedList(listSection(chapterGuid), ids);
    }
    doc.EraseSection(id);
    doc.EraseSection(contentSection(id));
}

// Compares paragraphs by index and returns the first differing pair in which neither is blank, or
// -1. For "A", "", "C" against "A", "B", "D" it skips index 1 and returns 2. Paragraphs beyond the
// shorter list are not looked at.
int NextChangedLine(const std::vector<std::string>& version, const std::vector<std::string>& editor, int from)
{
    const int n = static_cast<int>(std::min(version.size(), editor.size()));
    for (int i = std::max(from, 0); i < n; ++i) {
        const std::string& v = version[static_cast<std::size_t>(i)];
        const std::string& e = editor[static_cast<std::size_t>(i)];
        if (v != e && !blank(v) && !blank(e))
            return i;
    }
    return -1;
}

// Returns the 1-based place of the first difference at or after from, or -1. A paragraph that runs
// on past the version's gives -1: for "cat" against "cats", place 4 lies beyond the version.
int NextDifferingChar(const std::string& versionLine, const std::string& editorLine, int from)
{
    // As QString the places count UTF-16 units, as QTextCursor positions do; byte places would
    // drift after the first non-ASCII letter.
    const QString v = Q(versionLine);
    const QString e = Q(editorLine);
    for (int j = std::max(from, 1); j <= e.size(); ++j) {
        if (j > v.size())
            return -1;
        if (e[j - 1] != v[j - 1])
            return j;
    }
    return -1;
}
