#pragma once
// What a new work's document gets written, whether it was made from a template or by the wizard.
// None of this needs a window: the commands choose the file, ask, and gather the chapter rows.
#include "work/ChapterRows.h"

#include <cstdint>
#include <string>

class QDateTime;
class TBigIniFile;
class TOpenWork;
struct TSettings;

// The properties every new work gets, whichever way it was made.
void WriteNewWorkProperties(TBigIniFile& doc, const std::string& guid, std::int32_t defaultChapterGoal);
// What a new work's first write holds besides its own values, as a saved work holds it: the whole
// properties record first, and every record list, empty. The cut check then judges the file as
// strictly as a saved one from that write on, and an entry added later is named by a list that
// stands before its record, so a file cut at that record is known short.
void CompleteFirstWrite(TOpenWork& work, const TSettings& settings);
// The open work's export, backup and media folders into its document.
void WriteWorkFolders(const TOpenWork& work);
// A template's copy: its chapters start their history at `now` and were never exported.
void StampTemplateChapters(TBigIniFile& doc, const TChapterRows& rows, const QDateTime& now);
// A template's copy becomes a work of its own: a new GUID, the new-work properties, the settings'
// author, the work's folders; flushed.
void WriteTemplateWorkProperties(TOpenWork& work, const TSettings& settings);
// A new work joining the open series takes the series' folders, its rating (`rating` where the
// series has none), its title as the series' name, and the place `order`.
void TakeSeriesDefaults(TOpenWork& work, const std::string& seriesFile, const std::string& rating, int order);
