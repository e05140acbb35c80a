#pragma once
// What a control character in an INI text means, for every kind of file the program keeps or reads.
// Which characters are control characters is the one rule of every text the program takes in
// (ClassifyCharacter, core/IncomingText.h): NUL, BEL, a vertical tab, a form feed, the old
// end-of-text mark 26 and the other C0 controls but tab, DEL, and the C1 controls (two bytes each
// in UTF-8, U+0085 among them). One that stands in the value of a key of a section is text a writer
// pasted or an import let in: the file is read whole, and the value keeps it or the reader drops it.
// Anywhere else the program cannot drop it without changing what the file says, and the file is
// refused as it is:
// - in a key or a section's name: the key or section would be another, or none;
// - in a value the file is built on: a list's "Count", a GUID, a value naming a section of the
//   file, an entry of a list whose entries name records or files;
// - before the first section, or on a line that is neither a section's name nor a key and value:
//   the bytes are no INI text at all (a picture, an archive, a text in UTF-16).
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct TIniControlBytes {
    // "" when every control byte stands where it may; otherwise why the file is refused, with the
    // line and what it holds.
    std::string Why;
    // The refusal is of bytes that are no INI text (see above), not of one damaged line.
    bool Binary = false;
    // The refusal is of a file that could not be read.
    bool ReadFailed = false;
    // The sections whose values hold control bytes, in file order.
    std::vector<std::string> StrayIn;
};

// True when the entries of the list in this section (its name folded to lower case) name records
// or files, so that a control byte in one would name another, or none.
using TListsNames = std::function<bool(const std::string& foldedSection)>;
// True when the name of this section (folded to lower case) holds the writer's text and is only ever
// reached through an entry that spells it as it stands (a compressed text document names each
// chapter's section after its title): a control byte in it is read as it stands, like one in a value.
using TNamesHoldText = std::function<bool(const std::string& foldedSection)>;

// Finds the control characters of an INI text fed in pieces, as the INI engine reads it (a C1
// control whose two bytes two pieces part is one).
class TIniControlByteScan {
public:
    explicit TIniControlByteScan(TListsNames listsNames = {}, TNamesHoldText namesHoldText = {});
    // False once a control byte stands where the file must be refused.
    bool Feed(std::string_view bytes);
    // The result, once every byte is fed (or Feed said false).
    TIniControlBytes Finish();

    // Enough of a line to quote it in a message, whatever its length: its start, and the text
    // around its first control character.
    struct TQuote {
        std::string Head;             // the first bytes
        std::string Before;           // the last bytes before the first control character
        std::string From;             // the first control character and the bytes after it
        std::size_t Length = 0;       // of the whole line, in bytes
        std::size_t ControlAt = std::string::npos;
        void Add(std::string_view character, bool control);
        void Clear() { *this = TQuote(); }
    };

private:
    bool endLine();
    void refuse(std::string why, bool binary);
    // One character of a line: one byte, or a C1 control's two.
    bool take(std::string_view character, bool control);

    TListsNames listsNames_;
    TNamesHoldText namesHoldText_;
    std::size_t lineNumber_ = 1;
    bool afterCR_ = false;
    bool first_ = true;
    bool heldC2_ = false; // the last byte, 0xC2, may begin a C1 control
    TQuote line_;
    TQuote key_;
    std::size_t lineLength_ = 0;
    bool header_ = false;
    bool inValue_ = false;
    bool controlInValue_ = false;
    bool controlBeforeValue_ = false;
    bool inSection_ = false;
    bool stopped_ = false;
    unsigned char last_ = 0;
    std::string name_;
    std::string value_; // the value without its control characters, as far as a reference could reach
    std::string current_;
    struct TReference {
        std::string value, why;
    };
    std::vector<TReference> references_;
    std::vector<std::string> sections_; // folded names
    TIniControlBytes result_;
};

// The scan of a whole text, or of a file's bytes (a file that cannot be read is refused, and said).
TIniControlBytes ScanIniControlBytes(std::string_view text, TListsNames listsNames = {},
                                     TNamesHoldText namesHoldText = {});
// A file's text is read as every INI reader reads it (core/IniFileText.h).
TIniControlBytes ScanIniFileControlBytes(const std::string& fileName, TListsNames listsNames = {},
                                         TNamesHoldText namesHoldText = {});

// The text as a message shows it, each control character as its code: "Ti<0x0B>tle", "<0x85>".
std::string ShowControlBytes(std::string_view text);
