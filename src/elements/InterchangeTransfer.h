#pragma once
// Export of a work's elements into an interchange file and import of a file's entries into a
// work, on open documents; the commands around them choose the files and the entries.
#include <functional>
#include <string>
#include <vector>

class TBigIniFile;
class TOpenWork;
struct TInterchangeFormat;

struct TInterchangeExport {
    bool WrongFormat = false; // merging into a file of another kind: nothing was changed
    int Count = 0;            // the entries chosen
};

// Writes the entries `guids` of `project` into `file`. Without `merge` the file's old content
// goes; with it the file must be a character file (or have no header), its listed entries that
// the work does not hold keep their sections and follow the exported ones in the list, and every
// listed character the work holds is rewritten from the work. A character without a display name
// keeps its place in the list but is not written.
TInterchangeExport ExportInterchange(const TBigIniFile& project, TBigIniFile& file, const TInterchangeFormat& format,
                                     const std::vector<std::string>& guids, bool merge);

struct TInterchangeImport {
    std::vector<std::string> Imported;
    int Skipped = 0;
};

// Copies the entries `guids` of `file` into `project`. An entry is skipped when `shown` says the
// work's list shows it already, or when its name is not a braced GUID or already a section of the
// work (a chapter, the work's settings, another element, an entry listed twice).
TInterchangeImport ImportInterchange(const TBigIniFile& file, TBigIniFile& project, const TInterchangeFormat& format,
                                     const std::vector<std::string>& guids,
                                     const std::function<bool(const std::string&)>& shown);

// Takes the character file `fileName` into the open work under the file's own GUID: only a GUID of
// the proper form that `shown` does not find in the work's list and that names no section of the
// work yet. Its connections keep only the characters `knownCharacters` names. The GUID taken in;
// empty when nothing was (the work's file is not written here). The file is read as every INI file
// from outside is (core/IncomingIniFile.h); `why`, where given, says why one was refused.
std::string ImportCharacterFile(TOpenWork& work, const std::string& fileName,
                                const std::vector<std::string>& knownCharacters,
                                const std::function<bool(const std::string&)>& shown, std::string* why = nullptr);

// The closing messages of the commands.
std::string InterchangeExportMessage(int type, int count, bool merged, const std::string& fileName);
std::string InterchangeImportMessage(int type, int imported, int skipped, const std::string& fileName);

// Clears every section of the document (its file is replaced at the next write).
void ClearDocument(TBigIniFile& doc);
