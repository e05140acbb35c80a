#pragma once
// Whether a file can be opened as a work: a damaged or foreign file must be refused before the
// load writes anything (registry entry, GUID, safety zip) because of it.
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;
struct TBigIniReadOptions;

// "" when the bytes could be a work's text; otherwise why not. Control bytes other than tab,
// line feed, form feed and carriage return mean a binary file, unless they stand in the value of
// a key of a section: text brought into a chapter or a record (older imports let them in), which
// the open drops. `strayIn` gets the sections whose values hold them.
std::string CheckWorkBytes(const std::string& fileName, std::vector<std::string>* strayIn = nullptr);
// How a work whose values hold control bytes (`strayIn`, as CheckWorkBytes finds them) is read.
TBigIniReadOptions WorkReadOptions(const std::vector<std::string>& strayIn);
// "" when the document read from an existing file looks like a whole work; otherwise why not.
// A work has a "Project" or "ChapterList" section. A work the program wrote (it begins with the
// full properties record) ends as the program ends every file, with an empty line, holds its audit
// log and once saved every section a save writes; every write keeps one of those last (the audit
// log before the first save, the to-do list after: WorkFileEnd.h), so a cut anywhere before the
// end shows. Any work cut short also shows as an empty last section, a last list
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
// The checks above in turn; `doc` gets the document read from the file when it is text, and
// `strayIn` the sections whose values hold control bytes.
TWorkRefusal CheckWorkFile(const std::string& fileName, std::unique_ptr<TBigIniFile>& doc,
                           std::vector<std::string>* strayIn = nullptr);

// The same for the program's side documents (submissions, works registry, ideas, series), which
// are written whole by the program and read back before they are written again: a document cut
// short must be refused whole, never read in part and saved back over itself and its side copies.
struct TSideDocumentCheck {
    // Why the document cannot be opened ("" when it can).
    std::string Why;
    // The entries of the list that have no section in a document that otherwise ends whole: it
    // opens without them, and says so.
    std::vector<std::string> Missing;
};
// Refused: a document that cannot be read, holds nothing, ends inside a line or inside an unfinished
// last section, or (unless it ends with the empty line every written file ends with) whose list
// `listSection` ("" for none) names an entry whose section is missing. A document the program
// created or saved (its header, its column widths) must end with that empty line.
TSideDocumentCheck CheckSideDocument(const TBigIniFile& doc, const std::string& listSection);
// The copies of `earlierCopies` that exist, each on a line after `one` or `many` (as they are one
// or more); "" when none does.
std::string ExistingCopiesText(const std::vector<std::string>& earlierCopies, const char* one, const char* many);
// The refusal of a side document for a warning: the file, why, and the earlier copies that exist.
std::string SideDocumentRefusalText(const std::string& fileName, const std::string& why,
                                    const std::vector<std::string>& earlierCopies);
// The note of the entries a document opened without.
std::string SideDocumentMissingText(const std::string& fileName, const std::vector<std::string>& missing);
