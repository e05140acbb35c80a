#pragma once
// Rich text (RTF) to a small, regular HTML text that the importers map to bracket tags:
// paragraphs with a class and alignment, bold, italic, underline, tabs, line breaks, table rows
// (cells parted by tabs), bullet paragraphs and pictures (written as PNG files into a folder the
// caller names). The text's own "<", ">" and "&" are written as character references.
#include <string>
#include <string_view>
#include <vector>

struct RtfToken;

class TLeanHTML {
public:
    std::string ParagraphClass;

    // The HTML of the whole document; empty when the picture folder does not exist.
    std::string ConvertRTFToHTML(std::string_view rtf, const std::string& pictureFolder);
    // The characters of the last document converted that could not be read: halves of characters
    // past U+FFFF without their other half, each written U+FFFD.
    int UnreadCharacters() const { return unreadCharacters_; }

    // Writes the bytes given as pairs of hexadecimal digits (anything else is ignored; an odd
    // last digit stands alone) into a new file. False when the file cannot be written, also when
    // a file of that name exists already: it is left as it is.
    static bool HexToBinary(const std::string& hex, const std::string& fileName);
    // Reads a picture file in any format the image readers know and writes it as a new PNG file
    // (never over an existing one).
    static bool ConvertPictureToPNG(const std::string& pictureFile, const std::string& pngFile);

private:
    struct Style {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        bool operator==(const Style&) const = default;
    };

    void reset();
    void onText(char32_t ch);
    void onControl(const RtfToken& token);
    void onGroupClose();
    void paragraphMark();
    void writeCellBreaks();
    void writeStyleChange(const Style& before);
    void beginPicture();
    void endPicture();
    bool skipping() const { return skipDepth_ >= 0; }

    std::string folder_;
    int unreadCharacters_ = 0;
    int pictureCounter_ = 0;
    std::string output_;
    std::string paragraph_;
    bool paragraphEmpty_ = true;
    std::string pendingSpan_;
    bool spanOpen_ = false;
    bool listItem_ = false;
    int markerDepth_ = -1; // depth of the list marker's group ("\pntext", "\listtext") while inside it
    bool markerText_ = false;
    bool afterBullet_ = false; // a bullet was taken as a list marker, no text since
    int pendingCells_ = 0; // cells ended since the last text of the row
    int alignment_ = 0;
    Style style_;
    std::vector<Style> styleStack_;
    int depth_ = 0;
    int skipDepth_ = -1;
    struct Picture {
        int kind = -1;
        int width = 0;
        int height = 0;
        int goalWidth = 0;
        int goalHeight = 0;
        std::string hex;
        bool inside = false;
    } picture_;
};
