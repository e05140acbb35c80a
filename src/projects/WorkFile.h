#pragma once
// The work's file read into the open work and written back from it with its safety copies. None of
// this needs a window: the window's open is `OpenWorkFile` with the window's own steps, and its save
// hands `SaveWorkFile` what it alone shows (the favourites, the to-do list, the sizes).
#include "projects/ProjectDocument.h"
#include "projects/ProjectRows.h"
#include "projects/SafetyCopies.h"
#include "projects/WorkFileCheck.h"
#include "work/WorkLists.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class TOpenWork;
struct TSettings;

// ---- Opening

// The settings' default folders as the work's folders fall back on them.
TFolderSettings FolderSettingsOf(const TSettings& settings);

// What taking the document into the work found.
struct TWorkOpened {
    // Listed entries whose records the file lacks: the work opens without them (say so once it shows).
    std::vector<TMissingRecord> Missing;
    // The layout keys as the file holds them.
    TProjectLayout Layout;
    // The work's folders, completed (the open settles them at its end).
    TProjectFolders Folders;
    // The titles of the chapters whose text or record held control bytes, which the open dropped,
    // and how many other records held them; the work is then changed (say so once it shows).
    std::vector<std::string> ControlsDropped;
    int OtherRecordsWithControls = 0;
    // The copy of the file as it was, kept beside it when the open dropped control bytes ("" when it
    // could not be written: `KeptAsFoundWhy` says why).
    std::string KeptAsFound;
    std::string KeptAsFoundWhy;
    // What the open read around (a section named twice, with the file as found kept beside it before
    // any write; a list counted past its items, read up to its last and counted so from now on:
    // core/IniReadAround.h), to be said once the work shows; "" when nothing.
    std::string Found;
};

// The note of the control bytes an open dropped; "" when it dropped none.
std::string ControlsDroppedNote(const TWorkOpened& opened);

// What the open does as it reads the chapters: `CountWords` gives a chapter's words as the chapter
// list counts them (none: 0); `Started` gets the length of the list, `Each` every chapter with its
// place as it comes.
struct TChapterLoadHooks {
    std::function<int(const TChapterLoad& chapter)> CountWords;
    std::function<void(int places)> Started;
    std::function<void(const TChapterLoad& chapter, int place)> Each;
};

// The properties record read from the document; `warn` says what went wrong.
void LoadWorkProperties(TOpenWork& work, const TSettings& settings, const std::function<void(const std::string&)>& warn);
// The properties record written into the document and flushed; `warn` (when set) says why not.
void SaveWorkProperties(TOpenWork& work, const std::function<void(const std::string&)>& warn);
// The start of the session: its words, its time, and the document's revision as opened.
void StartWorkSession(TOpenWork& work, int words);

// What the program does at the steps of an open, each where the open stands then; an open without
// a window leaves them empty.
struct TWorkOpenSteps {
    // The file is refused (`doc`: the document as read, null when it could not be read at all).
    std::function<void(const TWorkRefusal& refusal, const TBigIniFile* doc)> Refused;
    // The file may be opened: it is a whole work, or it does not exist yet (`doc` is null then).
    // Nothing of the work was touched before. The file is read again afterwards when this step may
    // have written it: when it did not exist or held no GUID, or when it changed on disk since it
    // was read (the work this open replaces, written as it goes, was the same file).
    std::function<void(TBigIniFile* doc)> Accepted;
    // The work took the document: its name, folders and layout values.
    std::function<void(const TWorkOpened& opened)> Taken;
    TChapterLoadHooks Chapters;
    // An element list is about to be read with `entries` entries.
    std::function<void(TRecordList list, std::size_t entries)> ListStarted;
    // The work holds the file's chapters and lists; its properties are read, its GUID and folders
    // settled right after this step.
    std::function<void(const TWorkOpened& opened)> Filled;
    // What went wrong reading or writing the properties record (none: `why` gets it).
    std::function<void(const std::string& text)> Warn;
};

// Opens a work's file into `work`, the one open of the program and of everything without a window:
// the file checked whole (a file that does not exist opens as an empty work of that name), listed
// entries whose records the file lacks left out (`opened->Missing`), control bytes in the writer's
// text dropped (`opened->ControlsDropped`, the file as it was then kept beside it as
// "<work> - With Control Characters"), every chapter with its record,
// the element lists without empty entries, the properties record, the work's GUID and its folders.
// False, with `why`, when the file is not a whole work or cannot be read; the work is left as it was
// when the file was refused before `Accepted`.
bool OpenWorkFile(TOpenWork& work, TSettings& settings, const std::string& fileName, std::string* why = nullptr,
                  TWorkOpened* opened = nullptr, const TWorkOpenSteps& steps = {});

// ---- Saving

// What the save writes that the window shows, gathered by the front. (The record lists, each
// chapter's marker and look come from the work.) What is not given stays as the document holds it.
struct TWorkShown {
    std::optional<TStrings> Favourites;
    std::optional<std::vector<TToDoItem>> ToDo;
    // The sizes as shown (the remembered ones where the window cannot tell) and the selected chapter;
    // the save fills in the work's own values.
    std::optional<TProjectLayout> Layout;
    // The work's words as the chapter list counts them.
    std::int32_t ProjectWords = 0;
    // "Options" keys of the preview panels on screen, with their heights.
    std::vector<std::pair<std::string, std::int32_t>> PreviewHeights;
    // The widths of the chapter versions list's columns ("Settings", "VersionCol" + i).
    std::vector<std::int32_t> VersionColumns;
};

// How the save makes its safety copies.
struct TWorkSaveCopies {
    // The state of the safety copies (AutoBackup, BlackBox, BlackBoxDir); the save fills in the work's.
    TSafetyCopyState Safety;
    TSafetyCopyServices Services;
    // Nothing was changed since the last save of this same file: a copy that exists is not made again.
    bool Unchanged = false;
    // The running zip is announced.
    bool AnnounceZip = false;
};

// What the writer is asked before a write of the work's file that changed on disk since this copy
// read or wrote it (Yes writes over it).
std::string OverwriteQuestion(const std::string& fileName);

// Nothing unsaved in the work since the last save or load, and `fileName` is its own file.
bool WorkUnchanged(const TOpenWork& work, const std::string& fileName, bool editorModified);

// Writes the work to `fileName` with its safety copies, in this order: the black-box copy of the file
// as it was; the document with what the window holds; the compressed copy ("<work>.quilBak", the
// previous one kept as "<work>.last.quilBak") of the file as just written, made on a worker thread
// meanwhile (for a work never saved, of the file as the whole save leaves it, so that the copy holds
// every section the open asks a saved work for); the shown sizes and the GUID; the running zip. False
// when the document could not be written (its LastError says why; the file on disk holds what was
// last written to it whole).
bool SaveWorkFile(TOpenWork& work, TSettings& settings, const std::string& fileName, const TWorkShown& shown,
                  const TWorkSaveCopies& copies);
