#pragma once
// How a work's file ends. A file cut short at the end of a section reads as a smaller whole file;
// what tells the two apart is a section the program keeps at the end of every write. Each write of
// the work's file (a save, an element written at once, an import, an audit line) leaves it ending
// with a section that every whole work in its state holds, so a cut anywhere before the end loses
// a section the check of the file asks for.
#include "core/uBigIni.h"

#include <functional>
#include <string>
#include <vector>

// The sections every save writes: the record lists, the favourites, the to-do list, the shown
// sizes, the project's layout and options and the export settings. A saved work lacking one was
// cut short.
const std::vector<std::string>& SavedWorkSections();

// The section the program keeps last: the to-do list once a save wrote it (a save writes it anew
// at the end each time), the audit log before (New starts it with its first entry); "" when the
// document holds neither.
std::string ClosingWorkSection(const TBigIniFile& doc);

// Before a write: when the document would end with a section a cut could lose unseen (a record
// written at once, a section a later write added), its closing section goes last. A file that
// ends as a save leaves it is left as it is, so a save writes what it always wrote.
void KeepClosingSectionLast(TBigIniFile& doc);

// Writes a record the program keeps of its own accord (the day's count begun and logged, a goal
// cleared when its day or month is over) into the work's document: when another copy saved the file
// since this one read or wrote it, the record alone goes onto the file as it is, asking nobody
// (TBigIniFile::WriteChangeOntoFile), its closing section kept last. False when the write failed.
bool WriteWorkRecord(TBigIniFile& doc, const std::function<void(TBigIniFile&)>& record);
