#pragma once
// What a document read from its file reads around, and says: a section the file names twice (the
// first one is read; the later lines are left out of every write, so the file as found is kept
// beside it first), and a list whose count disagrees with its items, running past its last item or
// short of it (the items held are read, up to the last; none is made up past it).
#include "core/uBigIni.h"

#include <cstdint>
#include <string>
#include <vector>

// The file as found kept beside it as "<name> - <label>.<ext>" (the label says what damage it
// holds: "Repeated Sections", "Damaged Counts", "Cut Short", "With Control Characters"), before
// anything of this session reaches it; a copy already there with the same bytes is that copy.
struct TKeptAsFound {
    std::string Copy; // "" when it could not be kept (Why says why)
    bool Made = false; // this call made it (an earlier one already kept the same bytes otherwise)
    std::string Why;
};
TKeptAsFound KeepFileAsFound(const std::string& fileName, const std::string& label);

// "the section "X"" or "the sections "X" and "Y"", names cut to a readable length.
std::string RepeatedSectionsNamed(const std::vector<TRepeatedSection>& repeated);
// The note of the sections named twice and of the copy kept.
std::string RepeatedSectionsNote(const std::vector<TRepeatedSection>& repeated, const TKeptAsFound& kept);

struct TListPastItems {
    std::string Section;
    std::int32_t Count = 0;
    std::int32_t Held = 0;
};
// The lists of the document whose "Count" is not the number of items their section holds up to the
// last (a numbered item "1", "2", ..., or a row of keys ending in its index from 0), counting none
// past TBigIniFile::MaxListItems: a count past the last item, and one short of it (an item numbered
// past the count, which a write of the list as counted would overwrite).
std::vector<TListPastItems> ListsPastTheirItems(const TBigIniFile& doc);

// Sets each list's count to the items it holds, so that the next write stores what the list holds
// and overwrites none of it.
void SettleListCounts(TBigIniFile& doc, const std::vector<TListPastItems>& past);

// A file whose last line is whole but that lacks the empty line every write of a document ends
// with (edited by hand, or cut at a line's end) reads whole as far as it goes, though its last
// section may be incomplete: the file as found is kept beside it ("<name> - Cut Short", once for
// the same bytes) and the note says so, naming the section the file ends in. "" for a file that
// ends whole, or inside a line (which no open takes).
std::string EndsShortNote(const TBigIniFile& doc);

// What an open says of the document read (the sections named twice, with the file as found kept
// first, and the lists whose count disagrees with their items, which `past` gets where given, the
// file as found kept too); "" when the file holds neither.
std::string ReadAroundNote(const TBigIniFile& doc, std::vector<TListPastItems>* past = nullptr);
