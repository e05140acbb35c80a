#pragma once
// Whether a file can be opened as a work: a damaged or foreign file must be refused before the
// load writes anything (registry entry, GUID, safety zip) because of it.
#include <memory>
#include <string>

class TBigIniFile;

// "" when the bytes could be a work's text; otherwise why not. Control bytes other than tab,
// line feed, form feed and carriage return mean a binary file.
std::string CheckWorkBytes(const std::string& fileName);
// "" when the document read from an existing file looks like a whole work; otherwise why not.
// A work has a "Project" or "ChapterList" section. A work the program wrote (it begins with the
// full properties record) ends as the program ends every file, with an empty line, and once saved
// holds every section a save writes; the lists and the to-do list stand near its end, so a cut
// anywhere before them shows. Any work cut short also shows as an empty last section, a last list
// shorter than its "Count", or, in a file that does not end whole, a listed chapter, element or
// document whose sections are gone (in a file that ends whole the work opens without that entry:
// see DropMissingRecords).
std::string CheckWorkDocument(const TBigIniFile& doc);

// Why a file cannot be opened as a work ("" when it can), and whether it is a work that came to
// harm rather than a foreign or unreadable file.
struct TWorkRefusal {
    std::string Why;
    bool Damaged = false;
};
// The checks above in turn; `doc` gets the document read from the file when it is text.
TWorkRefusal CheckWorkFile(const std::string& fileName, std::unique_ptr<TBigIniFile>& doc);
