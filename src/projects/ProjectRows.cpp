/*
 * Turns records of the project document into rows for the window's lists, without writing to the
 * document. A chapter goes through stages: its section is gathered into a TChapterLoad, that
 * becomes a TChapterLine once the word count is known, and the line is laid out as a row, while
 * the text and looks go to the chapter store separately. The other rows are read straight from the
 * document. Apart from to-do rows, each row carries its record's GUID, but in a column that
 * differs by list.
 */
#include "projects/ProjectRows.h"

#include "core/TextRoutines.h"
#include "work/ChapterStore.h"
#include "window/uDLGInputTXT.h"

#include <algorithm>
#include <string_view>

namespace {

// Adds empty cells at the end to give a list's rows a fixed width: a character's 2 filled cells
// and 6 blanks make 8.
TStrings withBlanks(TStrings items, std::size_t blanks)
{
    items.insert(items.end(), blanks, std::string());
    return items;
}

// CR LF stands between lines and not after the last, unlike the chapter text in ReadChapterLoad:
// "a" and "b" give "a\r\nb".
std::string joinLines(const TStrings& lines)
{
    std::string text;
    for (const std::string& l : lines) {
        if (!text.empty())
            text += "\r\n";
        text += l;
    }
    return text;
}

std::string read(const TBigIniFile& doc, const std::string& section, const char* key)
{
    return doc.ReadString(section, key, std::string());
}

} // namespace

TChapterLoad ReadChapterLoad(const TBigIniFile& doc, const std::string& guid, int position)
{
    TChapterLoad c;
    c.GUID = guid;
    c.Title = doc.ReadString(guid, "Title", "Chapter " + std::to_string(position));
    TStrings lines;
    doc.ReadNumberedList(guid + "_Content", lines);
    // Adds up the exact length first, so a long chapter is joined without repeated reallocation.
    // The 2 is for each line's CR LF: "ab" and "c" need 7 bytes.
    std::size_t size = 0;
    for (const std::string& l : lines)
        size += l.size() + 2;
    c.Text.reserve(size);
    for (const std::string& l : lines) {
        c.Text += l;
        c.Text += "\r\n";
    }
    c.Color = doc.ReadColor(guid, "Color", clSilver);
    c.FGColor = doc.ReadColor(guid, "FGColor", clBlack);
    c.Face = doc.ReadString(guid, "Face", "default");
    // Read as text so that ParseInt32 can tell a bad number from a real one. ChapterRow passes the
    // flag on as the image index, where 0 would be a picture, so "0", "-3" and "abc" all become -1
    // while "4" stays 4.
    const std::optional<int> flag = ParseInt32(doc.ReadString(guid, "Flag", "-1"));
    c.Flag = flag && *flag > 0 ? *flag : -1;
    // The first mark that is set wins, so a chapter both out with the editor and posted gets 1.
    // With none set, the struct's default of 0 remains.
    if (doc.ReadBool(guid, "OutWithEditor", false))
        c.StateIndex = 1;
    else if (doc.ReadBool(guid, "Posted", false))
        c.StateIndex = 2;
    else if (doc.ReadBool(guid, "DisIncluded", false))
        c.StateIndex = 3;
    return c;
}

TChapterLine ChapterLineOf(const TChapterLoad& chapter, std::int32_t words)
{
    TChapterLine line;
    line.Title = chapter.Title;
    // The count is kept twice, formatted for display and as plain digits: 12500 words give "12500"
    // in Count.
    line.Words = FormatThousands(words);
    line.Count = std::to_string(words);
    line.GoalState = "FALSE";
    line.RunningTotal = "0";
    line.Flag = chapter.Flag;
    line.StateIndex = chapter.StateIndex;
    return line;
}

void StoreChapterLoad(ChapterStore& store, const TChapterLoad& chapter)
{
    // The slot comes first, as the colours and face are then set on it by GUID. No free slot is
    // checked for here; RestoreBinnedChapter does that before it changes anything.
    store.AddChapterSlot(chapter.GUID, chapter.Text);
    store.SetChapterColor(chapter.GUID, chapter.Color);
    store.SetChapterFGColor(chapter.GUID, chapter.FGColor);
    store.SetChapterFace(chapter.GUID, chapter.Face);
}

TLoadRow ChapterRow(const std::string& guid, const TChapterLine& line)
{
    TLoadRow row;
    row.Caption = line.Title;
    // The order is the column order, with the GUID in the second cell. The two blanks at the end
    // bring the row to seven cells.
    row.SubItems = {line.Words, guid, line.Count, line.GoalState, line.RunningTotal, "", ""};
    row.ImageIndex = line.Flag;
    row.StateIndex = line.StateIndex;
    return row;
}

TLoadRow ChapterRow(const TChapterLoad& chapter, std::int32_t words)
{
    return ChapterRow(chapter.GUID, ChapterLineOf(chapter, words));
}

const std::vector<TElementListInfo>& ElementLists()
{
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // reference.
    static const std::vector<TElementListInfo> lists = {
        {TElementList::Characters, "CharacterList", "Loading Characters", "Loading Character [", "DisplayName"},
        {TElementList::Items, "ItemsList", "Loading Items...", "Loading Item [", "DisplayName"},
        {TElementList::Locations, "LocationList", "Loading Locations...", "Loading Location [", "DisplayName"},
        {TElementList::Organizations, "OrganizationList", " Loading Organizations...", "Loading Organization [",
         "DisplayName"},
        {TElementList::Notes, "NotesList", "Loading Notes...", "Loading Note [", "Title"},
        {TElementList::Dictionary, "DictionaryList", "Loading Dictionary...", "Loading Word [", "Word"},
        {TElementList::Plan, "PlanList", "Loading Plans...", "Loading Plan [", "Title"},
    };
    return lists;
}

TLoadRow ElementRow(const TBigIniFile& doc, TElementList kind, const std::string& guid)
{
    TLoadRow row;
    row.Caption = guid;
    switch (kind) {
    case TElementList::Characters:
        row.SubItems = withBlanks({read(doc, guid, "DisplayName"),
                                   read(doc, guid, "FirstName") + " " + read(doc, guid, "LastName")},
                                  6);
        row.ImageIndex = 0;
        break;
    case TElementList::Items:
    case TElementList::Locations:
    case TElementList::Organizations:
        row.SubItems = withBlanks({read(doc, guid, "DisplayName"), read(doc, guid, "Name"), "0"}, 4);
        row.ImageIndex = kind == TElementList::Items ? 1 : kind == TElementList::Locations ? 2 : 3;
        break;
    case TElementList::Notes:
        row.SubItems = withBlanks({read(doc, guid, "Title"), read(doc, guid, "Summary"), "0"}, 4);
        row.ImageIndex = 4;
        break;
    // The braces give `meaning` a scope of its own; without them the jump to the next case would
    // cross its initialisation and not compile.
    case TElementList::Dictionary: {
        TStrings meaning;
        doc.ReadNumberedList(guid + "_Meaning", meaning);
        row.SubItems = withBlanks({read(doc, guid, "Word"), joinLines(meaning), "0"}, 6);
        row.ImageIndex = 5;
        break;
    }
    case TElementList::Plan: {
        TStrings subs = {read(doc, guid, "Title"), read(doc, guid, "Status")};
        // An entry tied to nothing keeps its "Associated With" cell, empty, so Summary stays in its column.
        const std::string associated = read(doc, guid, "Associated");
        // "Associated" holds the GUID of another record, so the title is looked up in that
        // record's section. If it has no title there, the cell is empty as well.
        subs.push_back(associated.empty() ? std::string() : read(doc, associated, "Title"));
        subs.push_back(read(doc, guid, "Summary"));
        row.SubItems = withBlanks(std::move(subs), 6);
        row.ImageIndex = 6;
        break;
    }
    }
    return row;
}

TLoadRow DocumentRow(const TBigIniFile& doc, const std::string& guid)
{
    TLoadRow row;
    row.Caption = doc.ReadString(guid, "Title", "Untitled");
    // Here the caption is the title, so the GUID has to travel in the second cell; in FavouriteRow
    // it is in the first.
    row.SubItems = {read(doc, guid, "Summary"), guid};
    row.ImageIndex = 65;
    return row;
}

TLoadRow FavouriteRow(const TBigIniFile& doc, const std::string& guid)
{
    TLoadRow row;
    row.Caption = read(doc, guid, "Title");
    row.SubItems = {guid, "", ""};
    row.ImageIndex = 23;
    return row;
}

std::vector<TLoadRow> ToDoRows(const TBigIniFile& doc)
{
    std::vector<TLoadRow> rows;
    // A gap before the last item keeps its "Untitled" row; none is made up after it.
    const std::int32_t n = doc.CountedItems("ToDo", "Count", {"ItemTitle", "ItemChecked"}, 0);
    rows.reserve(static_cast<std::size_t>(n));
    // Counting and defaults match ReadToDoList in ProjectDocument.cpp. Change both together, or
    // the list shown and the list read as items will differ.
    for (std::int32_t i = 0; i < n; ++i) {
        const std::string s = std::to_string(i);
        TLoadRow row;
        row.Caption = doc.ReadString("ToDo", "ItemTitle" + s, "Untitled");
        row.Checkable = true;
        row.Checked = doc.ReadBool("ToDo", "ItemChecked" + s, false);
        row.ImageIndex = 61;
        rows.push_back(std::move(row));
    }
    return rows;
}
