#pragma once
// Whether one of the program's side documents (submissions, works registry, ideas, series) can be
// opened whole. Beyond the checks every side document gets (see CheckSideDocument), each kind names
// what a copy the program wrote always holds: a document that lacks it was cut short, even when
// the cut fell on a section's end and left nothing unfinished to see.
#include "projects/WorkFileCheck.h"

#include <string>
#include <utility>
#include <vector>

class TBigIniFile;

struct TSideDocumentKind {
    // The numbered list naming the document's records by their sections ("" when its entries are
    // not sections, as a series lists file paths).
    std::string RecordList;
    // The section every copy the program wrote holds (the list of records, the works of a series).
    std::string Needed;
    // The sections and keys only the program writes ("Section" or "Section/Key"): a document
    // holding one of them was written by the program and holds `Needed`.
    std::vector<std::string> Marks;
    // The section the program writes when it creates the document and nothing else: a document
    // made of it alone is new, unless an earlier copy of it holds more.
    std::string Fresh;
    // Sections a copy holding the mark (same form) always holds as well: {mark, section}.
    std::vector<std::pair<std::string, std::string>> Companions;
    // Sections the program never takes out again once it has written them (the list's column
    // widths): a document without one that its earlier copy beside it holds lost it to a cut at a
    // section's end.
    std::vector<std::string> Lasting;
};

// The kinds of the program's side documents.
const TSideDocumentKind& SubmissionsDocumentKind();
const TSideDocumentKind& RegistryDocumentKind();
const TSideDocumentKind& IdeasDocumentKind();
const TSideDocumentKind& SeriesDocumentKind();

// Whether `name` (an entry of the record list, a work's GUID) names a section the document of the
// kind keeps for itself (its header, its lists, its column widths), in any case: such an entry is no
// record, and a write of it as one would write into that section and a delete would erase it.
bool NamesOwnSection(const TSideDocumentKind& kind, const std::string& name);

// Why `doc` cannot be opened ("" when it can) and the listed records it would open without (those
// whose section is missing, and those naming a section of the document's own). A
// control byte in a key, a section's name, a count or an entry of its list refuses it with the line
// that holds it (core/IniControlBytes.h); one in a value is read as part of the value.
// `earlierCopies` are the document's own copies; one that holds a section the document lacks
// tells a document cut after its creation header from a new one.
TSideDocumentCheck CheckSideDocumentWhole(const TBigIniFile& doc, const TSideDocumentKind& kind,
                                          const std::vector<std::string>& earlierCopies);
