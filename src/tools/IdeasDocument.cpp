/*
 * Translates between the ideas document's keyed sections and the structs that the editor and the
 * list work with, and looks after the document as a file: creating it and refreshing its backup
 * copy. An idea goes to the editor through ReadIdea and comes back through WriteIdea, while the
 * list gets its rows either in bulk from ReadIdeaRows or singly from IdeaRowOf after an edit.
 * Nothing is cached here, so each read sees the document object it is handed. WriteIdea changes
 * only that object, and its caller has to save it.
 */
#include "tools/IdeasDocument.h"

#include "core/FileRoutines.h"
#include "core/ListHelpers.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QFileInfo>

// Starts from a default TIdea and passes its preset members as the fallback values, so the
// defaults for Status, Title, RelatedURL and the colours are set in the struct alone. A GUID
// without a section therefore gives an "Untitled" idea with status "Idea".
TIdea ReadIdea(TBigIniFile& doc, const std::string& guid)
{
    TIdea i;
    i.IdeaComplete = doc.ReadBool(guid, "IdeaComplete", i.IdeaComplete);
    i.Status = doc.ReadString(guid, "Status", i.Status);
    i.DateLive = doc.ReadString(guid, "DateLive", "");
    i.Created = doc.ReadString(guid, "Created", "");
    i.Title = doc.ReadString(guid, "Title", i.Title);
    i.Summary = doc.ReadString(guid, "Summary", "");
    i.Category = doc.ReadString(guid, "Category", "");
    i.SubCategory = doc.ReadString(guid, "SubCategory", "");
    i.Tags = doc.ReadString(guid, "Tags", "");
    TBigIniFile* d = &doc;
    ReadStringsCL(d, guid, "Notes", &i.Notes);
    ReadStringsCL(d, guid, "Plot", &i.Plot);
    i.Completed = doc.ReadString(guid, "Completed", "");
    i.Author = doc.ReadString(guid, "Author", "");
    i.RelatedURL = doc.ReadString(guid, "RelatedURL", i.RelatedURL);
    i.Topic = doc.ReadString(guid, "Topic", "");
    i.Series = doc.ReadString(guid, "Series", "");
    i.AssociatedFile = doc.ReadString(guid, "AssociatedFile", "");
    i.ForeColor = doc.ReadString(guid, "ForeColor", i.ForeColor);
    i.BackColor = doc.ReadString(guid, "BackColor", i.BackColor);
    i.SeriesIndex = doc.ReadInteger(guid, "SeriesIndex", 0);
    i.RelatedFandom = doc.ReadString(guid, "RelatedFandom", "");
    return i;
}

// Uses the same key names as ReadIdea. A member added to TIdea needs a line in both functions, or
// its value is lost between one edit and the next.
void WriteIdea(TBigIniFile& doc, const std::string& guid, const TIdea& i)
{
    doc.WriteBool(guid, "IdeaComplete", i.IdeaComplete);
    doc.WriteString(guid, "Status", i.Status);
    doc.WriteString(guid, "DateLive", i.DateLive);
    doc.WriteString(guid, "Created", i.Created);
    doc.WriteString(guid, "Title", i.Title);
    doc.WriteString(guid, "Summary", i.Summary);
    doc.WriteString(guid, "Category", i.Category);
    doc.WriteString(guid, "SubCategory", i.SubCategory);
    doc.WriteString(guid, "Tags", i.Tags);
    doc.WriteString(guid, "RelatedURL", i.RelatedURL);
    doc.WriteString(guid, "Topic", i.Topic);
    doc.WriteString(guid, "Series", i.Series);
    doc.WriteString(guid, "AssociatedFile", i.AssociatedFile);
    doc.WriteString(guid, "ForeColor", i.ForeColor);
    doc.WriteString(guid, "BackColor", i.BackColor);
    doc.WriteInteger(guid, "SeriesIndex", i.SeriesIndex);
    doc.WriteString(guid, "RelatedFandom", i.RelatedFandom);
    WriteStringsCL(&doc, guid, "Notes", &i.Notes);
    WriteStringsCL(&doc, guid, "Plot", &i.Plot);
    doc.WriteString(guid, "Completed", i.Completed);
    doc.WriteString(guid, "Author", i.Author);
}

// Must fill the same members as ReadIdeaRows, or a row would look different after an edit than
// after the document is loaded again.
TIdeaRow IdeaRowOf(const TIdea& i, const std::string& guid)
{
    TIdeaRow r;
    r.Checked = i.IdeaComplete;
    r.Status = i.Status;
    r.DateLive = i.DateLive;
    r.Title = i.Title;
    r.Summary = i.Summary;
    r.Category = i.Category;
    r.SubCategory = i.SubCategory;
    r.Tags = i.Tags;
    r.RelatedFandom = i.RelatedFandom;
    r.GUID = guid;
    r.ForeColor = i.ForeColor;
    r.BackColor = i.BackColor;
    return r;
}

// Reads the keys directly instead of going through ReadIdea, since the list has its own defaults:
// a section without "Status" shows "Incomplete" here, but "Idea" in the editor. A GUID listed
// twice gives two rows.
std::vector<TIdeaRow> ReadIdeaRows(const TBigIniFile& doc)
{
    TStrings guids;
    doc.ReadNumberedList("Contents", guids);
    std::vector<TIdeaRow> rows;
    rows.reserve(guids.size());
    for (const std::string& g : guids) {
        TIdeaRow r;
        r.GUID = g;
        r.Checked = doc.ReadBool(g, "IdeaComplete", r.Checked);
        r.Status = doc.ReadString(g, "Status", r.Status);
        r.DateLive = doc.ReadString(g, "DateLive", "");
        r.Title = doc.ReadString(g, "Title", r.Title);
        r.Summary = doc.ReadString(g, "Summary", "");
        r.Category = doc.ReadString(g, "Category", "");
        r.SubCategory = doc.ReadString(g, "SubCategory", "");
        r.Tags = doc.ReadString(g, "Tags", "");
        r.RelatedFandom = doc.ReadString(g, "RelatedFandom", "");
        r.ForeColor = doc.ReadString(g, "ForeColor", r.ForeColor);
        r.BackColor = doc.ReadString(g, "BackColor", r.BackColor);
        rows.push_back(std::move(r));
    }
    return rows;
}

// The comparison is exact, including case, so "working" gets image 0.
int IdeaStatusImage(const std::string& status)
{
    if (status == "Working")
        return 1;
    if (status == "Complete")
        return 2;
    return 0;
}

bool CreateIdeasFileIfMissing(const std::string& fileName)
{
    // An existing document is left untouched and is not opened to check its content.
    if (QFileInfo::exists(Q(fileName)))
        return true;
    TBigIniFile doc(fileName);
    doc.WriteString("Header", "CreatedOn", platform::dateTimeText(platform::clock().now()));
    // The new file reaches the disk only here, so a failed write is what makes the function return
    // false.
    return doc.UpdateFile();
}

// The result has as many entries as current, read from "Col0", "Col1" and so on. With current
// widths {100, 80}, no "Col0" and a stored "Col1" of 0, the result is {100, 150}. A current width
// of 0 with no stored key becomes 150 as well.
std::vector<std::int32_t> ReadIdeaColumnWidths(const TBigIniFile& doc, const std::vector<std::int32_t>& current)
{
    std::vector<std::int32_t> widths;
    for (std::size_t i = 0; i < current.size(); ++i) {
        const std::int32_t w = doc.ReadInteger("Options", "Col" + std::to_string(i), current[i]);
        widths.push_back(w == 0 ? 150 : w);
    }
    return widths;
}

bool RefreshIdeasBackupCopy(const std::string& fileName, const std::string& backupDir, std::string* why)
{
    const QFileInfo doc(Q(fileName));
    const QString target = Q(AddBackslash(backupDir)) + doc.fileName();
    const QFileInfo to(target);
    // A document opened from the backup folder is its own copy.
    if (to.exists() && to.canonicalFilePath() == doc.canonicalFilePath())
        return false;
    // The previous copy is set aside first, "Ideas.qliDOC" becoming "Ideas.last.qliDOC". If that
    // fails the function stops, so the only earlier backup is not overwritten.
    if (to.exists()) {
        const QString last = to.absolutePath() + QLatin1Char('/') + to.completeBaseName() + QStringLiteral(".last.qliDOC");
        if (!CopyFileKeepTime(S(target), S(last), why))
            return false;
    }
    return CopyFileKeepTime(S(doc.absoluteFilePath()), S(target), why);
}

// Goes through the platform's short date format, so the text follows that format and has to be
// compared with dates written the same way.
std::string ZeroDateText()
{
    return platform::shortDateFormat().toText(QDate(1899, 12, 30));
}
