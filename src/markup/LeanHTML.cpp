#include "markup/LeanHTML.h"
#include "platform/Utf8.h"

#include "markup/RtfTokenizer.h"

#include <QFile>
#include <QImage>
#include <QString>

#include <filesystem>
#include <unordered_set>

namespace {

const char* const kSpanOpening = "<SPAN style=\"\">";

// Control words that change the look of characters; each one ends the current span.
const std::unordered_set<std::string>& characterWords()
{
    static const std::unordered_set<std::string> set{
        "b",      "i",      "ul",      "ulnone", "uld",     "uldb",   "ulw",     "ulwave", "uldash",
        "strike", "striked", "plain",  "f",      "fs",      "cf",     "cb",      "highlight", "chcbpat",
        "super",  "sub",    "nosupersub", "caps", "scaps",  "outline", "shad",   "v",      "expnd",
        "expndtw", "charscalex", "lang", "langfe", "langnp", "langfenp", "kerning", "cs", "up", "dn",
        "ab",     "ai",     "af",      "afs",    "loch",    "hich",   "dbch"};
    return set;
}

// "\b", "\b1": on; "\b0": off.
bool switchedOn(const RtfToken& t) { return !t.hasParam || t.param != 0; }

std::string withSlash(const std::string& folder)
{
    if (folder.empty() || folder.back() == '/')
        return folder;
    return folder + '/';
}

std::string fileNameOnly(const std::string& path) { return std::filesystem::path(path).filename().string(); }

} // namespace

void TLeanHTML::reset()
{
    pictureCounter_ = 0;
    output_.clear();
    paragraph_.clear();
    paragraphEmpty_ = true;
    pendingSpan_.clear();
    spanOpen_ = false;
    listItem_ = false;
    markerDepth_ = -1;
    markerText_ = false;
    afterBullet_ = false;
    pendingCells_ = 0;
    alignment_ = 0;
    style_ = Style{};
    styleStack_.clear();
    depth_ = 0;
    skipDepth_ = -1;
    picture_ = Picture{};
}

std::string TLeanHTML::ConvertRTFToHTML(std::string_view rtf, const std::string& pictureFolder)
{
    folder_ = withSlash(pictureFolder);
    unreadCharacters_ = 0;
    std::error_code ec;
    if (folder_.empty() || !std::filesystem::is_directory(folder_, ec))
        return std::string();
    reset();
    RtfTokenizer tokenizer(rtf);
    RtfToken token;
    while (tokenizer.next(token)) {
        switch (token.kind) {
        case RtfTokenKind::GroupOpen:
            ++depth_;
            styleStack_.push_back(style_);
            break;
        case RtfTokenKind::GroupClose:
            onGroupClose();
            break;
        case RtfTokenKind::Text:
            onText(token.ch);
            break;
        case RtfTokenKind::Control:
            onControl(token);
            break;
        case RtfTokenKind::Binary:
            if (picture_.inside && !skipping()) {
                static const char digits[] = "0123456789abcdef";
                for (unsigned char b : token.data) {
                    picture_.hex += digits[b >> 4];
                    picture_.hex += digits[b & 15];
                }
            }
            break;
        case RtfTokenKind::PictureBegin:
            beginPicture();
            break;
        case RtfTokenKind::PictureEnd:
            endPicture();
            break;
        }
    }
    // A last paragraph without its paragraph mark is still part of the document.
    if (!paragraphEmpty_)
        paragraphMark();
    unreadCharacters_ = tokenizer.UnpairedHalves();
    return output_;
}

void TLeanHTML::onGroupClose()
{
    --depth_;
    if (skipDepth_ >= 0 && depth_ < skipDepth_)
        skipDepth_ = -1;
    if (markerDepth_ >= 0 && depth_ < markerDepth_) {
        // A number or letter stays apart from its item; a bullet left nothing to part.
        if (markerText_)
            paragraph_ += '\t';
        markerDepth_ = -1;
        markerText_ = false;
    }
    if (styleStack_.empty())
        return;
    const Style restored = styleStack_.back();
    styleStack_.pop_back();
    // Formatting inside a group ends with it.
    if (!(restored == style_) && !skipping() && !picture_.inside) {
        const Style before = style_;
        style_ = restored;
        writeStyleChange(before);
    } else {
        style_ = restored;
    }
}

void TLeanHTML::onText(char32_t ch)
{
    if (skipping())
        return;
    if (picture_.inside) {
        utf8::Append(picture_.hex, ch);
        return;
    }
    // A bullet in a list marker, or a bullet before a paragraph's text (the symbol font's, or the
    // "\\bullet" other writers put there with a tab after it), makes the paragraph a list item;
    // within the text the same dot is the author's.
    const bool bullet = ch == 0x00B7 || ch == 0x2022;
    if (bullet && (markerDepth_ >= 0 || paragraphEmpty_)) {
        listItem_ = true;
        afterBullet_ = true;
        writeStyleChange(style_);
        return;
    }
    if (ch == 0)
        return;
    afterBullet_ = false;
    if (markerDepth_ >= 0)
        markerText_ = true;
    else
        writeCellBreaks();
    if (!pendingSpan_.empty()) {
        if (spanOpen_)
            paragraph_ += "</SPAN>";
        paragraph_ += pendingSpan_;
        pendingSpan_.clear();
        spanOpen_ = true;
    }
    // The text's own angle brackets and ampersands are text, not markup.
    if (ch == '<')
        paragraph_ += "&lt;";
    else if (ch == '>')
        paragraph_ += "&gt;";
    else if (ch == '&')
        paragraph_ += "&amp;";
    else
        utf8::Append(paragraph_, ch);
    paragraphEmpty_ = false;
}

void TLeanHTML::writeCellBreaks()
{
    paragraph_.append(static_cast<std::size_t>(pendingCells_), '\t');
    if (pendingCells_ > 0)
        paragraphEmpty_ = false;
    pendingCells_ = 0;
}

void TLeanHTML::onControl(const RtfToken& t)
{
    if (skipping())
        return;
    const std::string& w = t.word;
    if (w == "*") {
        skipDepth_ = depth_;
        return;
    }
    if (picture_.inside) {
        if (w == "pngblip")
            picture_.kind = 18;
        else if (w == "wmetafile")
            picture_.kind = 1;
        else if (w == "dibitmap" || w == "wbitmap")
            picture_.kind = 2;
        else if (w == "jpegblip")
            picture_.kind = 19;
        else if (w == "emfblip")
            picture_.kind = 3;
        else if (w == "picw")
            picture_.width = t.param;
        else if (w == "pich")
            picture_.height = t.param;
        // Goal sizes are in twips; 15 twips make a pixel at 96 dots per inch.
        else if (w == "picwgoal")
            picture_.goalWidth = t.param / 15;
        else if (w == "pichgoal")
            picture_.goalHeight = t.param / 15;
        return;
    }
    if (w == "par") {
        paragraphMark();
    } else if (w == "pntext" || w == "listtext") {
        markerDepth_ = depth_;
        markerText_ = false;
    } else if (w == "tab") {
        // The tab after a list marker is the marker's own separator, written when its group ends;
        // a bullet, which is not written, takes its separator with it.
        if (markerDepth_ < 0 && afterBullet_) {
            afterBullet_ = false;
        } else if (markerDepth_ < 0) {
            writeCellBreaks();
            paragraph_ += '\t';
            paragraphEmpty_ = false;
        }
    } else if (w == "line") {
        writeCellBreaks();
        paragraph_ += "<BR>\n";
        paragraphEmpty_ = false;
    } else if (w == "cell" || w == "nestcell") {
        // The next cell's text is parted from this one by a tab; a row that ends adds none.
        ++pendingCells_;
    } else if (w == "row" || w == "nestrow") {
        pendingCells_ = 0;
        paragraphMark();
    } else if (w == "pard" || w == "ql" || w == "qj") {
        alignment_ = 0;
    } else if (w == "qr") {
        alignment_ = 1;
    } else if (w == "qc") {
        alignment_ = 2;
    } else if (characterWords().count(w)) {
        const Style before = style_;
        if (w == "b")
            style_.bold = switchedOn(t);
        else if (w == "i")
            style_.italic = switchedOn(t);
        else if (w == "ul")
            style_.underline = switchedOn(t);
        else if (w == "ulnone")
            style_.underline = false;
        else if (w == "strike")
            style_.strike = switchedOn(t);
        else if (w == "plain")
            style_ = Style{};
        writeStyleChange(before);
    }
}

void TLeanHTML::writeStyleChange(const Style& before)
{
    if (before.bold != style_.bold)
        paragraph_ += style_.bold ? "<b>" : "</b>";
    if (before.italic != style_.italic)
        paragraph_ += style_.italic ? "<i>" : "</i>";
    if (before.underline != style_.underline)
        paragraph_ += style_.underline ? "<u>" : "</u>";
    pendingSpan_ = kSpanOpening;
}

void TLeanHTML::paragraphMark()
{
    if (style_.bold)
        paragraph_ += "</b>";
    if (style_.italic)
        paragraph_ += "</i>";
    if (style_.underline)
        paragraph_ += "</u>";
    if (paragraphEmpty_) {
        output_ += "<BR>\n";
    } else {
        if (listItem_) {
            paragraph_ = "<ul><li>" + paragraph_ + "</li></ul>";
            listItem_ = false;
        }
        static const char* const align[] = {"style=\"text-align:left", "style=\"text-align:right",
                                            "style=\"text-align:center"};
        output_ += "<P class=\"" + ParagraphClass + "\" " + align[alignment_] + "\">" + paragraph_ + "</P>\n";
    }
    paragraph_.clear();
    afterBullet_ = false;
    if (style_.bold)
        paragraph_ += "<b>";
    if (style_.italic)
        paragraph_ += "<i>";
    if (style_.underline)
        paragraph_ += "<u>";
    paragraph_ += kSpanOpening;
    spanOpen_ = true;
    pendingSpan_.clear();
    paragraphEmpty_ = true;
}

void TLeanHTML::beginPicture()
{
    picture_ = Picture{};
    picture_.inside = true;
}

void TLeanHTML::endPicture()
{
    if (!picture_.inside)
        return;
    picture_.inside = false;
    std::string ext;
    if (picture_.kind == 1)
        ext = ".wmf";
    else if (picture_.kind == 2)
        ext = ".bmp";
    else if (picture_.kind == 18)
        ext = ".png";
    // The folder is the author's (the imported document's, or the work's for a paste): a number
    // whose picture files exist already is skipped, so that nothing of theirs is written over or
    // deleted, also by an earlier import into the same folder.
    std::string rawFile;
    std::string pngFile;
    for (;; ++pictureCounter_) {
        const std::string stem = folder_ + "img" + std::to_string(pictureCounter_);
        rawFile = stem + ext;
        pngFile = stem + ".png";
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::symlink_status(rawFile, ec)) ||
            std::filesystem::exists(std::filesystem::symlink_status(pngFile, ec)))
            continue;
        if (HexToBinary(picture_.hex, rawFile))
            break;
        if (!std::filesystem::exists(std::filesystem::symlink_status(rawFile, ec)))
            return; // the folder cannot be written
    }
    ++pictureCounter_;
    // A picture stored as PNG already is the PNG file: converting or deleting it would lose it.
    const bool converted = rawFile == pngFile || ConvertPictureToPNG(rawFile, pngFile);
    if (!converted)
        return; // the raw picture stays for the author; nothing names a PNG that is not there
    if (rawFile != pngFile) {
        std::error_code ec;
        std::filesystem::remove(rawFile, ec);
    }
    const std::string name = fileNameOnly(pngFile);
    writeCellBreaks();
    const bool natural = (picture_.goalWidth == 0 && picture_.goalHeight == 0) ||
                         (picture_.goalWidth == picture_.width && picture_.goalHeight == picture_.height);
    if (natural)
        paragraph_ += "<img src=\"" + name + "\">";
    else
        paragraph_ += "<img src=\"" + name + "\" style=\"width:" + std::to_string(picture_.goalWidth) +
                      "px; height:" + std::to_string(picture_.goalHeight) + "px\">";
    paragraphEmpty_ = false;
}

bool TLeanHTML::HexToBinary(const std::string& hex, const std::string& fileName)
{
    std::string bytes;
    bytes.reserve(hex.size() / 2 + 1);
    int high = -1;
    for (char c : hex) {
        int v = -1;
        if (c >= '0' && c <= '9')
            v = c - '0';
        else if (c >= 'a' && c <= 'f')
            v = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            v = c - 'A' + 10;
        if (v < 0)
            continue;
        if (high < 0) {
            high = v;
        } else {
            bytes += static_cast<char>(high * 16 + v);
            high = -1;
        }
    }
    if (high >= 0)
        bytes += static_cast<char>(high);
    QFile out(QString::fromStdString(fileName));
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()) ||
        !out.flush()) {
        out.remove();
        return false;
    }
    return true;
}

bool TLeanHTML::ConvertPictureToPNG(const std::string& pictureFile, const std::string& pngFile)
{
    QImage image(QString::fromStdString(pictureFile));
    if (image.isNull())
        return false;
    QFile png(QString::fromStdString(pngFile));
    if (!png.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return false;
    if (!image.save(&png, "PNG") || !png.flush()) {
        png.remove();
        return false;
    }
    return true;
}
