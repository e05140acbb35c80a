#pragma once
// String lists kept inside INI documents besides the numbered list: a list inside a record's own
// section, and a most-recent-first list of a file.
#include "core/uBigIni.h"

#include <string>

// A list named N in section S is the key N + "Count" and the keys N + "Line" + 0-based index.
// Both do nothing without a document and a list, or with an empty section or name.
void ReadStringsCL(TBigIniFile* document, const std::string& section, const std::string& name, TStrings* list);
// Lines of a longer earlier list stay in the section; readers stop at the count. Writes nothing
// to disk: the caller calls UpdateFile.
void WriteStringsCL(TBigIniFile* document, const std::string& section, const std::string& name,
                    const TStrings* list);

// Puts `item` at the top of the numbered list `section` of the document (an item already there,
// compared without regard to case, moves up in its stored spelling), keeps at most `max` items
// and writes the document's file. An item of blanks only changes nothing.
void AddToIniList(TBigIniFile& ini, const std::string& section, const std::string& item, int max);
// The same, dropping every item that names a file that does not exist.
void AddToIniFileList(TBigIniFile& ini, const std::string& section, const std::string& item, int max);
