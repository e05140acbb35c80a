#pragma once
// The settings file as every session reads it. What the file holds that no part of the program
// may take as it stands is found as it is read, and what the read did about it is kept for the
// start to say:
// - control characters (pasted into an editor, let in by older versions) are no text of any
//   setting: the session holds the file without them, in the names of sections and keys as in the
//   values, so that none reaches a chapter, a page or a window; the file as found is kept beside it
//   first ("<name> - With Control Characters");
// - a section the file names twice is read as the engine reads every file, the file as found kept
//   beside it first (the engine's write leaves the later lines out);
// - a list whose count runs past its last item reads the items it holds.
// None of that is a change of the writer's: the session's writes lay it onto the file only where the
// file still holds what was read (TBigIniFile::TSettling).
#include "core/uBigIni.h"

#include <memory>
#include <string>

struct TSettingsRead {
    std::unique_ptr<TBigIniFile> Doc;
    // What was found and done, for the writer; "" when the file held nothing of the kind.
    std::string Found;
};

TSettingsRead ReadSettingsDocument(const std::string& fileName, TBigIniFile::TReadOptionsFor readOptions);
