#pragma once
// A small RTF reader: splits a rich-text document into groups, control words and characters.
// The document's font, colour and style tables never reach the caller; a picture group is
// announced by PictureBegin/PictureEnd around its ordinary tokens.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class RtfTokenKind { GroupOpen, GroupClose, Text, Control, Binary, PictureBegin, PictureEnd };

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::Text;
    std::string word;      // control word without backslash ("*" for the optional-destination mark)
    bool hasParam = false;
    std::int32_t param = 0;
    char32_t ch = 0;       // Text: one code point
    std::string data;      // Binary: the raw bytes of \binN
};

class RtfTokenizer {
public:
    explicit RtfTokenizer(std::string_view rtf);
    // False at the end of the document.
    bool next(RtfToken& token);
    // The "\\uN" escapes read so far that held half of a character past U+FFFF without its other
    // half: each became U+FFFD.
    int UnpairedHalves() const { return unpairedHalves_; }

private:
    bool lex(RtfToken& token);
    bool lexRaw(RtfToken& token);
    void readControl(RtfToken& token);
    void readWord(RtfToken& token);
    void skipGroupRest();
    void skipFallback();
    char32_t unicodeEscape(std::int32_t param);
    bool lowHalfFollows(char32_t& low);

    std::string_view src_;
    std::size_t pos_ = 0;
    int depth_ = 0;
    std::vector<int> ucStack_{1};
    int pictureDepth_ = -1;
    std::vector<RtfToken> queue_; // tokens already read, handed out first (back = next)
    int unpairedHalves_ = 0;
};

