#pragma once
// A settings file cut short (a full disk, an interrupted copy) is read as far as it goes, and the
// program's next write of its settings replaces it: what stood after the cut (the writer's macros,
// themes, tag cloud) would be gone. Such a file is known by how it ends, kept as it was beside the
// settings and said once; the line the cut runs through is never read.
//
// How a whole file is known. Every write of the settings by the program puts two marks in: the
// file's first section "[SettingsFile]" (with "EndsWith=EndOfFile"), and its last section
// "[EndOfFile]" (with "Whole=1"), which every later write keeps last whoever makes it
// (kClosingSection). A file that begins with the first mark was written that way: it is whole
// exactly when it holds the closing section's two lines whole, whatever its line ends (CR LF or LF,
// a last line break or empty line trimmed by hand) and whatever was added after them by hand. A
// file without the first
// mark (written before the marks existed, or by hand) is judged as before: it is cut when it ends
// inside a line, or when it holds the key every save of the settings writes first without ending
// in the empty line every such save ends with.
#include "core/uBigIni.h"

#include <string>
#include <vector>

// Puts both marks into the document: the first one before every other section.
void MarkSettingsDocument(TBigIniFile& ini);

// True when the settings file exists, holds something and does not read whole.
bool SettingsFileCutShort(const std::string& fileName);

// How the start and the close read the settings file: a file cut inside a line without its last
// line read.
TBigIniReadOptions SettingsReadOptions(const std::string& fileName);

// What became of a settings file that does not read whole.
struct TCutSettingsCopy {
    // Where it is kept as it was: "<name> - Cut Short.<ext>" beside it ("" when it reads whole or
    // could not be kept).
    std::string Kept;
    // An earlier start kept these same bytes already.
    bool Earlier = false;
    // ... and was stopped before the writer was told (killed, a power cut): still to be said.
    bool Untold = false;
    // Other cuts kept by earlier starts and not yet said.
    std::vector<std::string> UntoldEarlier;
    // Why it could not be kept.
    std::string Why;
    // The line the cut runs through: the file's last line, which no line break ends ("" when the
    // cut fell at a line's end). Once the file is kept it is left out of the file, so that no reader
    // takes it for a value and no write puts it back.
    std::string CutLine;
    // Why the cut line could not be left out of the file ("" when it was, or was not to be).
    std::string CutLineWhy;
    // The latest copy of the settings the start keeps that reads whole ("" when none does).
    std::string WholeCopy;
};

// Keeps the settings file beside it when it does not read whole and leaves its cut line out; a file
// that reads whole is left alone. The kept copy is never replaced by a later one: another cut file
// goes under " 2", " 3" …. A cut is noted as not yet said before its copy is made, and stays so
// until CutSettingsSaid: every start until then says it (a file that reads whole gives the cuts
// noted).
TCutSettingsCopy KeepCutSettingsFile(const std::string& fileName);

// The writer has been told of the cuts kept: later starts say them no more.
void CutSettingsSaid(const std::string& fileName);

// The message for the writer ("" when there is nothing to say that was not said).
std::string CutSettingsText(const std::string& fileName, const TCutSettingsCopy& copy);
