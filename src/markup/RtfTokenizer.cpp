#include "markup/RtfTokenizer.h"
#include "core/IncomingText.h"
#include "platform/Utf8.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <unordered_map>
#include <unordered_set>

namespace {

// Groups whose content is the document's own bookkeeping, never its text.
const std::unordered_set<std::string>& skippedDestinations()
{
    static const std::unordered_set<std::string> set{
        "fonttbl",  "colortbl", "stylesheet",  "info",          "listtable", "listoverridetable",
        "revtbl",   "rsidtbl",  "filetbl",     "latentstyles",  "themedata", "colorschememapping",
        "datastore", "xmlnstbl", "generator",  "pgdsctbl",
        // The same picture again in an older format for readers without the preferred one, and
        // the same nested table again as plain paragraphs for readers without nested cells.
        "nonshppict", "nonesttables"};
    return set;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Control words that stand for a character of the text.
char32_t specialCharacter(const std::string& word)
{
    static const std::unordered_map<std::string, char32_t> map{
        {"lquote", 0x2018}, {"rquote", 0x2019}, {"ldblquote", 0x201C}, {"rdblquote", 0x201D},
        {"endash", 0x2013}, {"emdash", 0x2014}, {"bullet", 0x2022},    {"enspace", 0x2002},
        {"emspace", 0x2003}, {"qmspace", 0x2005}};
    const auto it = map.find(word);
    return it == map.end() ? 0 : it->second;
}

} // namespace

RtfTokenizer::RtfTokenizer(std::string_view rtf) : src_(rtf) {}

bool RtfTokenizer::next(RtfToken& token)
{
    if (!queue_.empty()) {
        token = std::move(queue_.back());
        queue_.pop_back();
        return true;
    }
    return lex(token);
}

bool RtfTokenizer::lex(RtfToken& token)
{
    if (!lexRaw(token))
        return false;
    if (token.kind == RtfTokenKind::GroupOpen) {
        RtfToken first;
        if (!lexRaw(first))
            return true;
        if (first.kind == RtfTokenKind::Control && skippedDestinations().count(first.word)) {
            skipGroupRest();
            return lex(token);
        }
        std::vector<RtfToken> ahead{first};
        if (first.kind == RtfTokenKind::Control && first.word == "*") {
            RtfToken second;
            if (lexRaw(second)) {
                if (second.kind == RtfTokenKind::Control && skippedDestinations().count(second.word)) {
                    skipGroupRest();
                    return lex(token);
                }
                // The preferred picture form is marked optional but is the one to show.
                if (second.kind == RtfTokenKind::Control && second.word == "shppict")
                    ahead.clear();
                ahead.push_back(std::move(second));
            }
        }
        // A picture word right at the start of the group still needs its announcement.
        std::vector<RtfToken> expanded;
        for (RtfToken& t : ahead) {
            const bool pict = t.kind == RtfTokenKind::Control && t.word == "pict" && pictureDepth_ < 0;
            expanded.push_back(std::move(t));
            if (pict) {
                pictureDepth_ = depth_;
                expanded.push_back(RtfToken{RtfTokenKind::PictureBegin, {}, false, 0, 0, {}});
            }
        }
        for (auto it = expanded.rbegin(); it != expanded.rend(); ++it)
            queue_.push_back(std::move(*it));
        return true;
    }
    if (token.kind == RtfTokenKind::Control && token.word == "pict" && pictureDepth_ < 0) {
        pictureDepth_ = depth_;
        queue_.push_back(RtfToken{RtfTokenKind::PictureBegin, {}, false, 0, 0, {}});
        return true;
    }
    if (token.kind == RtfTokenKind::GroupClose && pictureDepth_ >= 0 && depth_ < pictureDepth_) {
        pictureDepth_ = -1;
        queue_.push_back(std::move(token));
        token = RtfToken{RtfTokenKind::PictureEnd, {}, false, 0, 0, {}};
        return true;
    }
    return true;
}

bool RtfTokenizer::lexRaw(RtfToken& token)
{
    token = RtfToken{};
    while (pos_ < src_.size()) {
        const char c = src_[pos_];
        if (c == '{') {
            ++pos_;
            ++depth_;
            ucStack_.push_back(ucStack_.back());
            token.kind = RtfTokenKind::GroupOpen;
            return true;
        }
        if (c == '}') {
            ++pos_;
            --depth_;
            if (ucStack_.size() > 1)
                ucStack_.pop_back();
            token.kind = RtfTokenKind::GroupClose;
            return true;
        }
        if (c == '\r' || c == '\n') {
            ++pos_;
            continue;
        }
        if (c == '\\') {
            readControl(token);
            if (token.kind == RtfTokenKind::Control && token.word.empty())
                continue; // a mark with no meaning here (optional hyphen, stray backslash)
            return true;
        }
        char32_t cp = 0;
        if (const std::size_t len = utf8::Decode(src_, pos_, cp)) {
            pos_ += len;
            token.ch = cp;
        } else {
            token.ch = Cp1252ToUnicode(static_cast<unsigned char>(c));
            ++pos_;
        }
        token.kind = RtfTokenKind::Text;
        return true;
    }
    return false;
}

// A control word at `pos_` (its letters, its number, the blank that ends it), not yet read for
// what it means.
void RtfTokenizer::readWord(RtfToken& token)
{
    token.kind = RtfTokenKind::Control;
    const std::size_t start = pos_;
    while (pos_ < src_.size() && pos_ - start < 32 && std::isalpha(static_cast<unsigned char>(src_[pos_])))
        ++pos_;
    token.word.assign(src_.substr(start, pos_ - start));
    bool negative = false;
    if (pos_ < src_.size() && src_[pos_] == '-' && pos_ + 1 < src_.size() &&
        std::isdigit(static_cast<unsigned char>(src_[pos_ + 1]))) {
        negative = true;
        ++pos_;
    }
    std::int64_t value = 0;
    while (pos_ < src_.size() && std::isdigit(static_cast<unsigned char>(src_[pos_]))) {
        token.hasParam = true;
        // A damaged number must not overflow: it saturates.
        value = std::min<std::int64_t>(value * 10 + (src_[pos_] - '0'), 2147483647);
        ++pos_;
    }
    token.param = static_cast<std::int32_t>(negative ? -value : value);
    if (pos_ < src_.size() && src_[pos_] == ' ')
        ++pos_;
}

void RtfTokenizer::readControl(RtfToken& token)
{
    token.kind = RtfTokenKind::Control;
    ++pos_; // the backslash
    if (pos_ >= src_.size())
        return;
    const char c = src_[pos_];
    if (std::isalpha(static_cast<unsigned char>(c))) {
        readWord(token);
        if (const char32_t special = specialCharacter(token.word)) {
            token = RtfToken{};
            token.kind = RtfTokenKind::Text;
            token.ch = special;
        } else if (token.word == "u" && token.hasParam) {
            const std::int32_t param = token.param;
            token = RtfToken{};
            token.kind = RtfTokenKind::Text;
            skipFallback();
            token.ch = unicodeEscape(param);
        } else if (token.word == "uc" && token.hasParam) {
            ucStack_.back() = std::max(token.param, 0);
        } else if (token.word == "bin" && token.param > 0) {
            const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(token.param), src_.size() - pos_);
            token.kind = RtfTokenKind::Binary;
            token.data.assign(src_.substr(pos_, n));
            pos_ += n;
        }
        return;
    }
    ++pos_;
    switch (c) {
    case '\'': {
        const int hi = pos_ < src_.size() ? hexValue(src_[pos_]) : -1;
        const int lo = pos_ + 1 < src_.size() ? hexValue(src_[pos_ + 1]) : -1;
        if (hi < 0 || lo < 0)
            return; // a damaged escape is dropped
        pos_ += 2;
        token.kind = RtfTokenKind::Text;
        token.ch = Cp1252ToUnicode(static_cast<unsigned char>(hi * 16 + lo));
        return;
    }
    case '\\':
    case '{':
    case '}':
        token.kind = RtfTokenKind::Text;
        token.ch = static_cast<unsigned char>(c);
        return;
    case '~':
        token.kind = RtfTokenKind::Text;
        token.ch = 0x00A0;
        return;
    case '_':
        token.kind = RtfTokenKind::Text;
        token.ch = '-';
        return;
    case '\r':
    case '\n':
        token.word = "par";
        return;
    case '-':
        return; // optional hyphen: no text
    default:
        token.word.assign(1, c);
        return;
    }
}

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool highHalf(char32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool lowHalf(char32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A "\\uN" parameter as the UTF-16 unit it stands for: writers give the units past 32767 either as
// they are or, as a signed 16-bit number, negative ("\\u-10179" is 0xD83D).
char32_t unitOf(std::int32_t param)
{
    return static_cast<char32_t>(std::max(param < 0 ? param + 65536 : param, 0));
}

} // namespace

// A character past U+FFFF comes as two escapes, its high and its low half ("\\u55357?\\u56425?" is
// U+1F469); a half without its partner is no character.
char32_t RtfTokenizer::unicodeEscape(std::int32_t param)
{
    const char32_t unit = unitOf(param);
    if (lowHalf(unit)) {
        ++unpairedHalves_;
        return kReplacement;
    }
    if (!highHalf(unit))
        return unit;
    char32_t low = 0;
    if (!lowHalfFollows(low)) {
        ++unpairedHalves_;
        return kReplacement;
    }
    return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
}

// Whether the next escape is "\\uN" with the low half of a character, line ends aside; if so it is
// read with its fallback, else nothing is read.
bool RtfTokenizer::lowHalfFollows(char32_t& low)
{
    std::size_t at = pos_;
    while (at < src_.size() && (src_[at] == '\r' || src_[at] == '\n'))
        ++at;
    // "\\u" then a number: "\\ul" and "\\uc" are other words.
    const auto digit = [this](std::size_t i) { return i < src_.size() && std::isdigit(static_cast<unsigned char>(src_[i])); };
    if (at + 2 >= src_.size() || src_[at] != '\\' || src_[at + 1] != 'u' ||
        !(digit(at + 2) || (src_[at + 2] == '-' && digit(at + 3))))
        return false;
    const std::size_t save = pos_;
    const std::vector<int> keepUc = ucStack_;
    pos_ = at + 1;
    RtfToken escape;
    readWord(escape);
    if (!escape.hasParam || !lowHalf(unitOf(escape.param))) {
        pos_ = save;
        ucStack_ = keepUc;
        return false;
    }
    low = unitOf(escape.param);
    skipFallback();
    return true;
}

void RtfTokenizer::skipFallback()
{
    for (int n = ucStack_.back(); n > 0 && pos_ < src_.size();) {
        const char c = src_[pos_];
        if (c == '{' || c == '}')
            return;
        if (c == '\r' || c == '\n') {
            ++pos_;
            continue;
        }
        if (c == '\\') {
            RtfToken skipped;
            const std::size_t save = pos_;
            ++pos_;
            if (pos_ < src_.size() && (src_[pos_] == '{' || src_[pos_] == '}' || src_[pos_] == '\\' ||
                                       src_[pos_] == '\'')) {
                if (src_[pos_] == '\'')
                    pos_ = std::min(pos_ + 3, src_.size());
                else
                    ++pos_;
            } else {
                pos_ = save;
                // A whole control word counts as one fallback character.
                std::vector<int> keepUc = ucStack_;
                readControl(skipped);
                ucStack_ = keepUc;
            }
            --n;
            continue;
        }
        ++pos_;
        --n;
    }
}

void RtfTokenizer::skipGroupRest()
{
    int level = 1;
    while (pos_ < src_.size() && level > 0) {
        const char c = src_[pos_++];
        if (c == '\\')
            ++pos_;
        else if (c == '{')
            ++level;
        else if (c == '}')
            --level;
    }
    --depth_;
    if (ucStack_.size() > 1)
        ucStack_.pop_back();
}
