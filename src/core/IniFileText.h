#pragma once
// The text of a file read as an INI document, whoever saved it: UTF-8 as its bytes stand, UTF-16
// of either byte order by its mark, any other bytes as all incoming text is read (valid UTF-8 kept,
// every other byte as Windows-1252: IncomingTextToUtf8). Every reader of an INI file (the engine,
// the control-character scan, the checks of how a file ends) takes the file's text through here, so
// a document another program saved reads as its text and one in UTF-8 is read as its bytes, which
// a write of the same text gives back byte for byte.
#include <functional>
#include <string>
#include <string_view>

struct TIniFileRead {
    // The file could not be read whole; `Why` says why (without the file's name).
    bool Failed = false;
    std::string Why;
    // The text is not the file's bytes (UTF-16, or bytes that are no UTF-8).
    bool Decoded = false;
};

// Feeds the file's text to `piece` in pieces, in order, until `piece` gives false. A file in UTF-8
// goes piece by piece as it is read; when bytes already fed turn out to be no UTF-8, `restart` runs
// and the whole text is fed again from its start, decoded.
TIniFileRead ReadIniFileText(const std::string& fileName, const std::function<bool(std::string_view)>& piece,
                             const std::function<void()>& restart);

// The last `count` characters of the file's text at most (CR and LF among them), each character
// that is not ASCII as "?": how a file ends, without reading it whole. "" when it cannot be read.
std::string IniFileTextEnd(const std::string& fileName, int count);
