/*
 * Finds which of the given elements a chapter's text names and builds one row of cells for each.
 * For every GUID the names are read from the work's document and tested against the text, and the
 * kind then decides the cells. The text is prepared once before the loop and shared by all the
 * tests.
 */
#include "elements/ElementsInChapter.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"

namespace {

std::string meaningOf(const TBigIniFile& doc, const std::string& guid)
{
    TStrings lines;
    doc.ReadNumberedList(guid + "_Meaning", lines);
    std::string text;
    // The break goes before each line but the first, so "a" and "b" give "a\r\nb".
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    return TrimText(text);
}

} // namespace

std::vector<TInChapterCells> ElementsInChapter(const TOpenWork& work, TElementKind kind,
                                               const std::vector<std::string>& guids, const std::string& text)
{
    std::vector<TInChapterCells> rows;
    if (!work.ProjectIni)
        return rows;
    const TBigIniFile& doc = *work.ProjectIni;
    const TPreparedText prepared(text);
    for (const std::string& guid : guids) {
        const TElementNames names = ReadElementNames(doc, kind, guid);
        if (!ElementMentioned(kind, names, prepared))
            continue;
        switch (kind) {
        case TElementKind::Character:
            rows.push_back({names.DisplayName, names.FirstName + " " + names.LastName, guid});
            break;
        case TElementKind::Dictionary:
            // Seven cells, the last four empty.
            rows.push_back({names.Word, meaningOf(doc, guid), guid, {}, {}, {}, {}});
            break;
        case TElementKind::Location:
            // The GUID fills both the third and the fourth cell.
            rows.push_back({names.DisplayName, names.Name, guid, guid});
            break;
        default:
            rows.push_back({names.DisplayName, names.Name, guid});
            break;
        }
    }
    return rows;
}
