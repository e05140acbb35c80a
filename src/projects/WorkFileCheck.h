#pragma once
// How a work's file is read, and whether it can be opened as a work: a damaged or foreign file must
// be refused before the load writes anything (registry entry, GUID, safety zip) because of it.
#include <memory>
#include <string>
#include <vector>

class TBigIniFile;

// The document of a work's file, read whole (unchecked: see ReadWorkFile for a work from outside).
std::unique_ptr<TBigIniFile> ReadWorkDocument(const std::string& fileName);

// What the bytes of a work's file (or a chapter file, which has the same form) say before it is read.
struct TWorkBytes {
    // "" when the bytes could be a work's text; otherwise why not.
    std::string Why;
    // The refusal is of a value the work is built on, not of a foreign or unreadable file.
    bool Damaged = false;
    // The refusal is of a binary file's bytes.
    bool Binary = false;
    // The sections whose values hold control bytes that may be dropped.
    std::vector<std::string> StrayIn;
};
// Control bytes are read as every INI file's are (core/IniControlBytes.h): in a value of a key of a
// section they are text brought into a chapter or a record (older imports let them in), which the
// open drops; in a key, a section's name or a value the work is built on (a list's "Count", an
// entry of a list whose entries name records, a value naming a record) dropping them would change
// what the file says (a chapter read empty, a chapter left out of its list), so such a file is
// refused as it is, with the line that holds them.
TWorkBytes CheckWorkBytes(const std::string& fileName);
// "" when the document read from an existing file looks like a whole work; otherwise why not.
// A work has a "Project" or "ChapterList" section. A work the program wrote (it begins with the
// full properties record) holds its audit log and once saved every section a save writes; every
// write keeps one of those last (the audit log before the first save, the to-do list after:
// WorkFileEnd.h), so a cut anywhere before the end shows. A file that does not end as the program
// ends every file (with an empty line) is refused when it ends inside a line, inside a last list
// shorter than its "Count" or whose last record lacks its closing key, or lists a chapter, element
// or document whose sections are gone (in a file that ends whole the work opens without that entry:
// see DropMissingRecords); one whose last line is whole opens otherwise (said where the program
// wrote it: EndsShortNote, core/IniReadAround.h).
std::string CheckWorkDocument(const TBigIniFile& doc);

// The program wrote the document: a work that begins with its full properties record; a side
// document holding a key only the program writes into it. Such a file ends with the empty line
// after its last section, and one that does not may have lost the end of that section.
bool WorkWrittenByProgram(const TBigIniFile& doc);
bool SideDocumentWrittenByProgram(const TBigIniFile& doc);

// Why a file cannot be opened as a work ("" when it can), and whether it is a work that came to
// harm rather than a foreign or unreadable file.
struct TWorkRefusal {
    std::string Why;
    bool Damaged = false;
};
// The checks above in turn; `doc` gets the document read from the file when it is text, and
// `strayIn` the sections whose values hold control bytes that may be dropped.
TWorkRefusal CheckWorkFile(const std::string& fileName, std::unique_ptr<TBigIniFile>& doc,
                           std::vector<std::string>* strayIn = nullptr);

// The control bytes dropped from a work's document: the titles of the chapters whose text or
// record held them and how many other records did.
struct TControlsDropped {
    std::vector<std::string> Chapters;
    int OtherRecords = 0;
    bool Any() const { return !Chapters.empty() || OtherRecords > 0; }
};
// Drops the control bytes from the values of the sections `strayIn` (as CheckWorkBytes found them):
// a chapter's lines broken where a vertical tab or form feed stood, a record's values in place.
TControlsDropped DropStrayControls(TBigIniFile& doc, const std::vector<std::string>& strayIn);

// A work that is not the open one read as the open reads it: checked (CheckWorkFile), its writer's
// text without the control bytes the open drops (DropStrayControls), the document detached from its
// file so that nothing of it is ever written there. Every command that reads such a work reads it
// so; the open reads a work the same way and keeps the document as the work's.
struct TWorkFileRead {
    // The document (null when the file's bytes were refused); a document that is refused is the
    // file as read, one that is not is without the control bytes.
    std::unique_ptr<TBigIniFile> Doc;
    TWorkRefusal Refusal;
    TControlsDropped Dropped;
    // The sections that held them (as CheckWorkBytes found them).
    std::vector<std::string> StrayIn;
};
TWorkFileRead ReadWorkFile(const std::string& fileName);

// The same for the program's side documents (submissions, works registry, ideas, series), which
// are written whole by the program and read back before they are written again: a document cut
// short must be refused whole, never read in part and saved back over itself and its side copies.
struct TSideDocumentCheck {
    // Why the document cannot be opened ("" when it can).
    std::string Why;
    // The entries of the list that have no section in a document that otherwise ends whole: it
    // opens without them, and says so.
    std::vector<std::string> Missing;
    // What a document that opens reads around (a section named twice, with the file as found kept
    // beside it first; a list counted past its entries: core/IniReadAround.h), to be said as it
    // opens; "" when nothing.
    std::string Found;
};
// Refused: a document that cannot be read, holds nothing, ends inside a line or inside a last list
// short of its last item, or (unless it ends with the empty line every written file ends with)
// whose list `listSection` ("" for none) names an entry whose section is missing. A document whose
// last line is whole but that lacks that empty line opens otherwise (where the program wrote it,
// its last section may be incomplete: EndsShortNote says so, core/IniReadAround.h).
TSideDocumentCheck CheckSideDocument(const TBigIniFile& doc, const std::string& listSection);
// The copies of `earlierCopies` that exist, each on a line after `one` or `many` (as they are one
// or more); "" when none does.
std::string ExistingCopiesText(const std::vector<std::string>& earlierCopies, const char* one, const char* many);
// The refusal of a side document for a warning: the file, why, and the earlier copies that exist.
std::string SideDocumentRefusalText(const std::string& fileName, const std::string& why,
                                    const std::vector<std::string>& earlierCopies);
// The note of the entries a document opened without.
std::string SideDocumentMissingText(const std::string& fileName, const std::vector<std::string>& missing);
