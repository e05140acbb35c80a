#pragma once
// The custom tag file (".qlctf"): the author's own output format, one open and one close string
// per element of the bracket-tag markup, header and footer lines and the output's extension.
#include <string>
#include <vector>

struct TTagPair {
    std::string Open;
    std::string Close;
    bool operator==(const TTagPair&) const = default;
};

struct recTagFile {
    TTagPair Bold, Italic, Underline, Speech, Thought, Quote;
    TTagPair AlignLeft, AlignCenter, AlignRight;
    TTagPair Title, H1, H2, H3, H4;
    TTagPair Scene, Mono;
    TTagPair Break;     // "[BREAK]" takes the open string; the close string is kept only
    TTagPair Paragraph; // wraps every prose line
    TTagPair BR;        // "[BR]" takes the open string; the close string is kept only
    // Not stored in the file; a load leaves them as they were.
    TTagPair Emphasis, AuthorNote;
    std::string DefaultEXT;
    std::vector<std::string> Header;
    std::vector<std::string> Footer;
    bool operator==(const recTagFile&) const = default;
};

// Reads the file into the record, decoded as incoming text (IncomingIniFile.h); a missing file, or
// one with a control byte where it cannot be dropped, leaves the record as it was and returns false
// (`why`, where given, says why a file that is there was refused).
bool LoadCustomTagFile(recTagFile& record, const std::string& fileName, std::string* why = nullptr);
// Replaces the file by the record's sections in their fixed order. False when it could not be
// written; the earlier file then stays whole.
bool SaveCustomTagFile(const recTagFile& record, const std::string& fileName);
