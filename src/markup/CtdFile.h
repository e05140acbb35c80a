#pragma once
// The compressed text document (".ctd"): the work's properties, notes and one section of lines per
// chapter in one zlib-compressed INI text. Written from the open work and read back for a new one;
// the fronts choose the files, show the chapters and add their rows.
#include "work/ChapterRows.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class TOpenWork;
using TStrings = std::vector<std::string>;

// What the document keeps of the window: the chapter selected (nothing when none) and the place
// in its text, and the width of the chapter panel.
struct TCtdView {
    std::optional<int> selectedRow;
    int selStart = 0;
    int panelWidth = 0;
};

struct TCtdWriteResult {
    bool made = false;    // the uncompressed working document was written
    std::string why;      // when either is not: the system's reason
    bool written = false; // the target holds the whole compressed document
};

// Writes the chapters of `rows` that the export takes (the whole-work rule with the flag
// "ExportWhen_CTDSingle") into `target`, each in a section of its own, stamping each one's export
// in the work's document. A
// chapter's text goes through `expand` (text, GUID) unless the chapter turns its variables off.
// The work's export folder becomes the target's. `progress` hears the index of each chapter
// written.
TCtdWriteResult WriteCtdDocument(TOpenWork& work, const TChapterRows& rows, const std::string& target,
                                 bool IncludeExcluded, const std::string& TagList, int TagMode, const TCtdView& view,
                                 const std::function<std::string(const std::string&, const std::string&)>& expand,
                                 const std::function<void(int)>& progress);

struct TCtdSection {
    std::string name; // the chapter's title
    TStrings lines;
};

struct TCtdDocument {
    std::string guid; // the work's
    // The work's property keys with their values, in the order they are written ("Subject" and
    // "Summary" both go to "Summary": the later wins).
    std::vector<std::pair<std::string, std::string>> properties;
    TStrings notes;
    std::vector<TCtdSection> sections;
};

// The document in `fileName`, read whole and decoded as incoming text (IncomingIniFile.h); nothing
// when it cannot be unpacked (the decompression says so) or a control byte stands where it cannot
// be dropped (`why`, where given, says which, with the file's name). A property the document lacks takes the value a new
// work would have, the author `defaultAuthor`. Control characters stay out (IncomingText.h).
std::optional<TCtdDocument> ReadCtdDocument(const std::string& fileName, const std::string& defaultAuthor,
                                            std::string* why = nullptr);
// The document's GUID, properties and notes into the work's document, which is written; the
// work's GUID follows.
void TakeCtdProperties(TOpenWork& work, const TCtdDocument& ctd);
