// Byte shift, sound code, positions, filters, lists, whole words and word counts.
#include "core/TextRoutines.h"
#include "core/TextSearch.h"

#include <string_view>

namespace {

char asciiUpper(char c) { return (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c; }

// Control bytes and the blank.
bool isTrimmable(char c) { return static_cast<unsigned char>(c) <= 0x20; }

// The unsigned comparison in isTrimmable matters: where char is signed, the bytes of UTF-8
// characters from 0x80 on would be negative and be trimmed away.
std::string trimBytes(std::string_view s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isTrimmable(s[b])) ++b;
    while (e > b && isTrimmable(s[e - 1])) --e;
    return std::string(s.substr(b, e - b));
}

std::string removeBytes(const std::string& text, std::string_view drop)
{
    std::string r;
    r.reserve(text.size());
    for (char c : text)
        if (drop.find(c) == std::string_view::npos) r += c;
    return r;
}

char soundClass(char c)
{
    switch (c) {
    case 'B': case 'F': case 'P': case 'V': return '1';
    case 'C': case 'G': case 'J': case 'K': case 'Q': case 'S': case 'X': case 'Z': return '2';
    case 'D': case 'T': return '3';
    case 'L': return '4';
    case 'M': case 'N': return '5';
    case 'R': return '6';
    default: return 0;
    }
}

bool isWhiteSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

} // namespace

std::string ShiftEncode(const std::string& Text, int Amount)
{
    std::string r = Text;
    // Only the low byte of the sum is kept: 250 shifted by 10 becomes 4, and ShiftDecode by 10
    // wraps it back to 250.
    for (char& c : r) c = char(static_cast<unsigned char>(c) + static_cast<unsigned>(Amount));
    return r;
}

std::string ShiftDecode(const std::string& Text, int Amount)
{
    // Blank or one-byte values are what an unset key leaves behind: they read as empty.
    if (Text.size() < 2 || trimBytes(Text).empty()) return std::string();
    std::string r = Text;
    for (char& c : r) c = char(static_cast<unsigned char>(c) - static_cast<unsigned>(Amount));
    return r;
}

// Gives the first letter and the sound digits after it, neither padded nor cut to a fixed length:
// "Robert" gives "R163".
std::string Soundex(const std::string& Word)
{
    if (Word.empty()) return std::string();
    std::string code(1, asciiUpper(Word[0]));
    for (std::size_t i = 1; i < Word.size(); ++i)
        if (char d = soundClass(asciiUpper(Word[i]))) code += d;
    // Collapse repeats in the code string itself, so classes split by vowels still merge.
    std::string r(1, code[0]);
    for (std::size_t i = 1; i < code.size(); ++i)
        if (code[i] != code[i - 1]) r += code[i];
    return r;
}

std::string SlashesToBackslashes(const std::string& Text)
{
    std::string r = Text;
    for (char& c : r)
        if (c == '/') c = '\\';
    return r;
}

// From and To are 1-based and inclusive, and the piece is trimmed: from "a bcd", 2 to 4 takes "
// bc" and returns "bc".
std::string CopyRange(const std::string& Text, int From, int To)
{
    // Callers stay inside the text; out-of-range bounds are clamped rather than trusted.
    const long long len = static_cast<long long>(Text.size());
    const long long from = From < 1 ? 1 : From;
    const long long to = To > len ? len : To;
    if (to < from) return std::string();
    return trimBytes(std::string_view(Text).substr(std::size_t(from - 1), std::size_t(to - from + 1)));
}

// Positions are 1-based bytes. A positive N counts from the start, a negative one from the end,
// overlaps included: for "aa" in "aaa", N = 2 gives 2 and N = -2 gives 1.
int NthPos(const std::string& Pattern, const std::string& Text, int N)
{
    if (N == 0) return 0;
    const int len = static_cast<int>(Text.size());
    if (N > 0) {
        int found = 0;
        std::size_t p = Pattern.empty() ? std::string::npos : Text.find(Pattern);
        while (p != std::string::npos) {
            if (++found == N) return static_cast<int>(p) + 1;
            p = Text.find(Pattern, p + 1); // occurrences may overlap
        }
        // Too few occurrences give a position past the end, one further for each one missing: "ab"
        // in "abab" with N = 5 gives 4 + 3 = 7. The backward search returns 0 instead.
        return len + (N - found);
    }
    if (Pattern.empty() || Pattern.size() > Text.size()) return 0;
    // There cannot be more than len occurrences, so len + 1 serves for any larger request. The
    // comparison is widened because the lowest int has no positive counterpart.
    int wanted = -static_cast<long long>(N) > len ? len + 1 : -N;
    std::size_t p = Text.rfind(Pattern);
    while (p != std::string::npos) {
        if (--wanted == 0) return static_cast<int>(p) + 1;
        // Without this stop p - 1 would wrap to npos and rfind would start again from the end.
        if (p == 0) break;
        p = Text.rfind(Pattern, p - 1);
    }
    return 0;
}

std::string StripInvalidFileChars(const std::string& Text)
{
    return removeBytes(Text, std::string_view("\"*?<>|\t\n\r"));
}

std::string StripPunctuationAndDigits(const std::string& Text)
{
    return removeBytes(Text, std::string_view("*?\"<>/-_|{}~!#$%&'()+[]:;\\0123456789\t\n\r"));
}

void SplitToList(TStrings& List, const std::string& Text, char Delimiter)
{
    if (Text.empty()) return; // the list keeps what it had
    List.clear();
    std::size_t start = 0;
    while (true) {
        const std::size_t d = Text.find(Delimiter, start);
        if (d == std::string::npos) {
            // Empty fields between delimiters are kept, but one after the last delimiter is not:
            // "a,,b," gives "a", "" and "b".
            if (start < Text.size()) List.push_back(Text.substr(start));
            return;
        }
        List.push_back(Text.substr(start, d - start));
        start = d + 1;
    }
}

// An unquoted field ends at a comma or a control byte, and blanks before a field are skipped.
// Quotes let a field hold commas. Blanks inside and after an unquoted field stay, so "a b ,c"
// gives "a b " and "c".
void ParseCommaText(TStrings& List, const std::string& Text)
{
    List.clear();
    // The whole text is read: a cut would lose the fields after it without a word.
    const std::size_t end = Text.size();
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < end && isTrimmable(Text[i])) ++i;
    };
    skipBlanks();
    if (i >= end) return;
    while (true) {
        std::string item;
        if (Text[i] == '"') {
            ++i;
            while (i < end) {
                if (Text[i] == '"') {
                    if (i + 1 < end && Text[i + 1] == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += Text[i++];
            }
        } else {
            while (i < end && Text[i] != ',' && static_cast<unsigned char>(Text[i]) >= 0x20) item += Text[i++];
        }
        List.push_back(item);
        skipBlanks();
        if (i >= end) return;
        if (Text[i] == ',') {
            // After a trailing comma the loop runs once more with i == end, where Text[i] reads
            // the terminating null, so "a," gives "a" and an empty field.
            ++i;
            skipBlanks();
        }
    }
}

// Returns a 1-based byte position, 0 when the word is not found and -1 when either argument is
// empty, so a hit is a result above 0.
int FindWholeWord(const std::string& Word, const std::string& Text, bool IgnoreCase)
{
    if (Word.empty() || Text.empty()) return -1;
    const TSearchText text = TSearchText::FromUtf8(Text, IgnoreCase);
    const TTextSpan hit = text.FindWord(TSearchText::FromUtf8(Word, text.Rule()));
    return hit.Found() ? static_cast<int>(hit.Start) + 1 : 0;
}

// The caller prepares Text, so several names can be looked up without building its search key
// again. Results read as in FindWholeWord.
int FindName(const std::string& Name, const TSearchText& Text)
{
    if (Name.empty() || Text.Size() == 0) return -1;
    const TTextSpan hit = Text.FindName(TSearchText::FromUtf8(Name, Text.Rule()));
    return hit.Found() ? static_cast<int>(hit.Start) + 1 : 0;
}

// A word starts at a non-white byte that opens the text or follows white space. Only ASCII white
// space divides, so words joined by a no-break space count as one.
int CountWordStarts(const std::string& Text)
{
    int count = 0;
    bool inWord = false;
    for (char c : Text) {
        const bool white = isWhiteSpace(c);
        if (!white && !inWord) ++count;
        inWord = !white;
    }
    return count;
}

std::string TrimText(const std::string& Text)
{
    std::size_t b = 0, e = Text.size();
    while (b < e && static_cast<unsigned char>(Text[b]) <= 32)
        ++b;
    while (e > b && static_cast<unsigned char>(Text[e - 1]) <= 32)
        --e;
    return Text.substr(b, e - b);
}

namespace {

std::string escapeHtml(const std::string& Text, bool Quotes)
{
    std::string out;
    out.reserve(Text.size());
    // One pass over the input, so the ampersands written here are not escaped again; an entity
    // already in the text does have its ampersand escaped.
    for (char c : Text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"':
            out += Quotes ? "&quot;" : "\"";
            break;
        default: out += c;
        }
    }
    return out;
}

} // namespace

std::string HtmlEscapeText(const std::string& Text) { return escapeHtml(Text, false); }

std::string HtmlEscape(const std::string& Text) { return escapeHtml(Text, true); }
