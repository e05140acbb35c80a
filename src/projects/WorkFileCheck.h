#pragma once
// Whether a file can be opened as a work: a damaged or foreign file must be refused before the
// load writes anything (registry entry, GUID, safety zip) because of it.
#include <string>

class TBigIniFile;

// "" when the bytes could be a work's text; otherwise why not. Control bytes other than tab,
// line feed, form feed and carriage return mean a binary file.
std::string CheckWorkBytes(const std::string& fileName);
// "" when the document read from an existing file looks like a whole work; otherwise why not.
// A work has a "Project" or "ChapterList" section. A file cut short shows as an empty last
// section, a last list shorter than its "Count", or a listed chapter, element or document whose
// sections are gone.
std::string CheckWorkDocument(const TBigIniFile& doc);
