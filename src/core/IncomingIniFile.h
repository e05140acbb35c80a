#pragma once
// An INI-form file that comes from outside the program (a compressed text document, an interchange
// or character file, a macro or tag file another machine saved): its bytes decoded as all incoming
// text (IncomingTextToUtf8: UTF-8, UTF-16 by its mark, else Windows-1252), read whole, and its
// control bytes judged as every INI file's are (IniControlBytes.h). A file already in UTF-8 is read
// as its bytes, so a file the program wrote and writes again stays byte for byte what it was.
#include "core/IniControlBytes.h"

#include <memory>
#include <string>

class TBigIniFile;

struct TIncomingIniFile {
    // The document (an empty one naming the file when there is no such file); null when refused.
    std::unique_ptr<TBigIniFile> Doc;
    // Why the file was refused, with its name: it could not be read, or a control byte stands
    // where the program cannot drop it.
    std::string Why;
};
// The document's values without control bytes (DropControlCharacters), for a reader that takes
// them into the program; the document is detached from its file first, so that nothing of this
// reaches the file.
void DropIncomingControlBytes(TBigIniFile& doc);

// `listsNames` names the lists whose entries name records, `namesHoldText` the sections whose names
// hold the writer's text (see IniControlBytes.h).
TIncomingIniFile ReadIncomingIniFile(const std::string& fileName, TListsNames listsNames = {},
                                     TNamesHoldText namesHoldText = {});
