#pragma once
// What a window that keeps a side document (the works registry, the ideas, the submissions) shows of
// it and writes back. Another running copy of the program may write the document while the window is
// open (a work registered, an idea added), so a save writes only what the writer changed in the window
// since it showed the document or last saved it, laid onto the document as it is then: the rows the
// writer added, deleted or moved in the list naming the records, the records the writer added or
// changed (each key by itself), the column widths the writer changed (core/SettingsEdit.h). Every write
// goes through the session's document of the file (core/SharedDocuments.h), under the lock beside it.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

class TBigIniFile;
class TSettingsEdit;
using TStrings = std::vector<std::string>;

class TToolDocumentEdit {
public:
    // `document`: the session's document of the file, which outlives the edit. `file`: the file as
    // the window read it. The list "Contents" and the widths of the columns in `widthsSection` (keys
    // "Col0"…) are noted as shown: the list as the file holds it (a list the file lacks, or whose count
    // claims more entries than it holds, is the window's to write), each width the window shows where the
    // file holds one (a width the file lacks is the window's to write).
    TToolDocumentEdit(TBigIniFile& document, const TBigIniFile& file, std::string widthsSection,
                      const std::vector<std::int32_t>& widths);
    ~TToolDocumentEdit();
    TToolDocumentEdit(const TToolDocumentEdit&) = delete;
    TToolDocumentEdit& operator=(const TToolDocumentEdit&) = delete;

    // A record as the window showed it and as the writer left it, written by the routine that writes
    // the record into the file.
    TBigIniFile& Shown();
    TBigIniFile& Edited();
    // Notes the record's section as the document holds it now as shown: what an editor of it shows,
    // and a value it corrects (a title that changed elsewhere) goes with its OK.
    void NoteRecordShown(const std::string& section);
    // The document itself, for what is not a value: erasing a record's section.
    TBigIniFile& Document() { return document_; }

    // Writes what the writer changed, the rows' GUIDs and the widths as the window holds them now
    // included; from then on what the window holds is what it showed. A record the writer changed
    // that another copy deleted meanwhile is not written back, and the writer is told. False when the
    // write failed (said where every shared write's failure is).
    bool Write(const TStrings& guids, const std::vector<std::int32_t>& widths);

private:
    TBigIniFile& document_;
    std::string widthsSection_;
    std::unique_ptr<TSettingsEdit> edit_;
    // The records the window lists: as read, then as last written.
    std::unordered_set<std::string> records_;
};
