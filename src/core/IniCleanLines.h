#pragma once
// The control characters of a document read from its file, dropped where the program takes its
// text (see IniControlBytes.h for which characters and where they may stand). Each line is
// cleaned in place, and only into a line that reads back as itself: the key and the value it held
// less those characters, in the section it stood in. A line that would read as another once they
// are gone (a section's name, as "[Macro" with the value "x]" would; the key of another line) keeps
// them, and the file as found, which the caller keeps beside it, holds it as it stood.
#include <cstddef>
#include <string>
#include <vector>

class TBigIniFile;

struct TIniControlsDropped {
    // The sections in which a line changed, by the names they have now, in document order.
    std::vector<std::string> Sections;
    // Lines and sections' names that keep their control characters (see above).
    std::size_t Kept = 0;
    // A control character was found.
    bool Found = false;
};

// Drops the control characters of the values of `sections` (all sections when null); with
// `names`, of the sections' names and the keys too, where a line break goes as well (a name has
// no lines).
TIniControlsDropped DropIniControlCharacters(TBigIniFile& doc, const std::vector<std::string>* sections, bool names);

// What the writer reads of the lines that kept them; "" when none did.
std::string ControlsKeptNote(const TIniControlsDropped& dropped);
