#pragma once
// An INI-form file that comes from outside the program (a compressed text document, an interchange
// or character file, a macro or tag file another machine saved): read as every INI file is (its
// text decoded, core/IniFileText.h; read whole), and its control characters judged as every INI
// file's are (IniControlBytes.h). A file in UTF-8 is read as its bytes, so a file the program wrote
// and writes again stays byte for byte what it was.
#include "core/IniControlBytes.h"

#include <memory>
#include <string>

class TBigIniFile;

// What the reader does with the document.
enum class TIncomingUse {
    // Takes its values into the program: they come without control characters (a vertical tab, a
    // form feed or a next line breaks the value's line), and the document, changed by that, is
    // detached from its file so that nothing of it reaches the file.
    TakeIn,
    // Reads it as it stands: a reader that writes into the file (a merge), or one that takes names
    // and values apart and drops the control characters of each itself.
    AsItStands,
};

struct TIncomingIniFile {
    // The document (an empty one naming the file when there is no such file); null when refused.
    std::unique_ptr<TBigIniFile> Doc;
    // Why the file was refused, with its name: it could not be read, or a control character stands
    // where the program cannot drop it.
    std::string Why;
};

// `listsNames` names the lists whose entries name records, `namesHoldText` the sections whose names
// hold the writer's text (see IniControlBytes.h).
TIncomingIniFile ReadIncomingIniFile(const std::string& fileName, TIncomingUse use, TListsNames listsNames = {},
                                     TNamesHoldText namesHoldText = {});
