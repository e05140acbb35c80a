#include "markup/ParserText.h"

#include "core/ByteSearch.h"
#include "markup/PageFreshStarts.h"

#include <algorithm>

namespace markup {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool asciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool asciiAlnum(char c) { return asciiLetter(c) || (c >= '0' && c <= '9'); }

// Characters that mean the same to the parser wherever no markup is open: they start and end
// nothing, and only a space among them is a blank. The bytes of other scripts' letters are among
// them; a run keeps its first and last character whole.
bool prose(char c)
{
    return asciiAlnum(c) || c == ' ' || c == '.' || c == ',' || static_cast<unsigned char>(c) >= 0x80;
}

// The spans of the piece that stay as written: from each "<" to where a tag begun there would end
// and to the first ">" after it (whatever state the tokenizer is in there, a tag it begins ends no
// later), and each character reference. In order, overlapping spans joined.
std::vector<std::pair<std::size_t, std::size_t>> markupSpans(std::string_view s)
{
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    const auto add = [&spans](std::size_t from, std::size_t to) {
        if (!spans.empty() && from <= spans.back().second)
            spans.back().second = std::max(spans.back().second, to);
        else
            spans.emplace_back(from, to);
    };
    const std::size_t n = s.size();
    // A "<" inside a span already kept may still begin a tag that runs on past it; the reading of
    // such tags is bounded, and past the bound the rest of the piece stays as written.
    std::size_t budget = 8 * n + 64 * 1024;
    for (std::size_t at = FindAnyByte(s, "<&"); at != npos; at = FindAnyByte(s, "<&", at + 1)) {
        if (s[at] == '&') {
            std::size_t p = at + 1;
            if (p < n && s[p] == '#')
                ++p;
            while (p < n && asciiAlnum(s[p]))
                ++p;
            if (p < n && s[p] == ';')
                ++p;
            add(at, p);
            continue;
        }
        std::size_t end = at + 1;
        const bool tag = at + 1 < n && (asciiLetter(s[at + 1]) || (s[at + 1] == '/' && at + 2 < n && asciiLetter(s[at + 2])));
        if (tag || (at + 1 < n && (s[at + 1] == '!' || s[at + 1] == '?' || s[at + 1] == '/'))) {
            const std::size_t gt = s.find('>', at + 1);
            end = gt == npos ? n : gt + 1;
            if (tag) {
                const std::size_t tagEnd = TokenizerTagEnd(s, at);
                end = std::max(end, tagEnd == npos ? n : tagEnd);
            }
        }
        if (end - at > budget) {
            add(at, n);
            break;
        }
        budget -= end - at;
        add(at, end);
    }
    return spans;
}

// The length of the UTF-8 character whose first byte is `c` (1 for a byte that starts none).
std::size_t characterLength(char c)
{
    const auto b = static_cast<unsigned char>(c);
    return b >= 0xF0 && b < 0xF8 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
}

} // namespace

TParserText::TParserText(std::string_view s)
{
    // A run shorter than this is not worth a stretch of its own.
    constexpr std::size_t kShortest = 12;
    text_.reserve(std::min<std::size_t>(s.size(), 4096));
    stretches_.emplace_back(0, 0);
    const auto copyRun = [this, &s](std::size_t from, std::size_t to) {
        std::size_t head = std::min(to, from + characterLength(s[from]));
        std::size_t tail = to - 1;
        for (int k = 0; k < 3 && tail > head && (static_cast<unsigned char>(s[tail]) & 0xC0) == 0x80; ++k)
            --tail;
        if (to - from < kShortest || tail <= head) {
            text_.append(s, from, to - from);
            return;
        }
        text_.append(s, from, head - from);
        const bool blank = std::all_of(s.begin() + head, s.begin() + tail, [](char c) { return c == ' '; });
        stretches_.emplace_back(text_.size(), head);
        text_ += blank ? ' ' : 'x';
        stretches_.emplace_back(text_.size(), tail);
        text_.append(s, tail, to - tail);
    };
    const auto copyBetween = [&](std::size_t from, std::size_t to) {
        for (std::size_t p = from; p < to;) {
            if (!prose(s[p])) {
                text_ += s[p++];
                continue;
            }
            std::size_t q = p + 1;
            while (q < to && prose(s[q]))
                ++q;
            copyRun(p, q);
            p = q;
        }
    };
    std::size_t at = 0;
    for (const auto& [from, to] : markupSpans(s)) {
        copyBetween(at, from);
        text_.append(s, from, to - from);
        at = to;
    }
    copyBetween(at, s.size());
}

std::size_t TParserText::source(std::size_t at) const
{
    auto it = std::upper_bound(stretches_.begin(), stretches_.end(), at,
                               [](std::size_t a, const std::pair<std::size_t, std::size_t>& s) { return a < s.first; });
    --it;
    return it->second + (at - it->first);
}

} // namespace markup
