#include "markup/ReplaceInTurn.h"

#include "core/ByteSearch.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"

#include <array>
#include <string_view>
#include <unordered_map>

namespace markup {

namespace {

constexpr std::size_t npos = std::string::npos;

// "[" + letters, digits, "/" and the like + "]", in ASCII: two such tags never overlap in a text,
// whatever their order in the table.
bool isBracketTag(const std::string& s)
{
    if (s.size() < 2 || s.front() != '[' || s.back() != ']') return false;
    for (std::size_t i = 1; i + 1 < s.size(); ++i)
        if (s[i] == '[' || s[i] == ']' || static_cast<unsigned char>(s[i]) >= 0x80) return false;
    return true;
}

char foldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The first and the last bracket of a text, 0 when it has none.
char firstBracket(std::string_view s)
{
    const std::size_t p = FindAnyByte(s, "[]");
    return p == npos ? 0 : s[p];
}

char lastBracket(std::string_view s)
{
    const std::size_t p = s.find_last_of("[]");
    return p == npos ? 0 : s[p];
}

// One run of bracket-tag rows, replaced together.
class TTagRun {
public:
    TTagRun(const std::vector<TReplacement>& rows, std::size_t first, std::size_t end)
    {
        for (std::size_t k = first; k < end; ++k) {
            const std::u32string key = IgnoringCaseKey(rows[k].find);
            std::string ascii = rows[k].find;
            for (char& c : ascii)
                c = foldAscii(c);
            byAscii_.emplace(std::move(ascii), k - first);
            if (!byKey_.emplace(key, k - first).second) {
                // A row whose tag an earlier row has taken never finds anything.
                replacements_.push_back({});
                continue;
            }
            maxBytes_ = std::max(maxBytes_, 4 * key.size());
            for (char c : rows[k].find)
                inTags_[static_cast<unsigned char>(foldAscii(c))] = true;
            // What a replacement holds is seen by the rows after it, and only by those.
            std::string r = rows[k].replacement;
            if (r.find('[') != npos)
                for (std::size_t m = k + 1; m < end; ++m)
                    r = ReplaceAll(r, rows[m].find, rows[m].replacement);
            replacements_.push_back(std::move(r));
        }
    }

    // The text with every tag of the run replaced; false when a replacement could join the text
    // around it into a tag that a later row would replace, which only row by row gets right.
    bool apply(const std::string& text, std::string& out) const
    {
        out.clear();
        out.reserve(text.size() + text.size() / 8);
        char last = 0; // the last bracket written out
        std::size_t i = 0;
        for (;;) {
            const std::size_t b = text.find('[', i);
            if (b == npos) break;
            const std::size_t j = FindAnyByte(text, "[]", b + 1);
            if (j == npos) break;
            if (text[j] == '[') {
                // No tag starts at b.
                out.append(text, i, j - i);
                last = '[';
                i = j;
                continue;
            }
            const std::size_t* row = nullptr;
            if (j + 1 - b <= maxBytes_) {
                // Plain ASCII (nearly every tag) is folded in place; other text the full way.
                key_.clear();
                bool ascii = true;
                for (std::size_t p = b; p <= j && ascii; ++p) {
                    ascii = static_cast<unsigned char>(text[p]) < 0x80;
                    key_ += foldAscii(text[p]);
                }
                if (ascii) {
                    auto it = byAscii_.find(key_);
                    if (it != byAscii_.end()) row = &it->second;
                } else {
                    auto it = byKey_.find(IgnoringCaseKey(std::string_view(text).substr(b, j + 1 - b)));
                    if (it != byKey_.end()) row = &it->second;
                }
            }
            if (!row) {
                out.append(text, i, j + 1 - i);
                last = ']';
                i = j + 1;
                continue;
            }
            const std::string& r = replacements_[*row];
            const char before = std::string_view(text).substr(i, b - i).find(']') != npos ? ']' : last;
            const std::size_t next = FindAnyByte(text, "[]", j + 1);
            const char after = next == npos ? 0 : text[next];
            const char rFirst = firstBracket(r);
            if (rFirst ? (rFirst == ']' && before == '[') || (lastBracket(r) == '[' && after == ']')
                       : before == '[' && after == ']' && !breaksTags(r))
                return false;
            out.append(text, i, b - i);
            out += r;
            last = rFirst ? lastBracket(r) : before;
            i = j + 1;
        }
        out.append(text, i, npos);
        return true;
    }

private:
    // Whether no tag of the run could hold this text: it has a character no tag has.
    bool breaksTags(const std::string& r) const
    {
        for (char c : r)
            if (static_cast<unsigned char>(c) < 0x80 && !inTags_[static_cast<unsigned char>(foldAscii(c))]) return true;
        return false;
    }

    std::unordered_map<std::u32string, std::size_t> byKey_;
    std::unordered_map<std::string, std::size_t> byAscii_;
    mutable std::string key_;
    std::vector<std::string> replacements_;
    std::size_t maxBytes_ = 0;
    std::array<bool, 128> inTags_{};
};

} // namespace

std::string ReplaceInTurn(const std::string& text, const std::vector<TReplacement>& rows)
{
    std::string t = text;
    std::size_t k = 0;
    while (k < rows.size()) {
        std::size_t end = k;
        while (end < rows.size() && isBracketTag(rows[end].find))
            ++end;
        if (end - k < 2) {
            t = ReplaceAll(t, rows[k].find, rows[k].replacement);
            ++k;
            continue;
        }
        std::string out;
        if (!TTagRun(rows, k, end).apply(t, out)) {
            out = t;
            for (std::size_t m = k; m < end; ++m)
                out = ReplaceAll(out, rows[m].find, rows[m].replacement);
        }
        t.swap(out);
        k = end;
    }
    return t;
}

} // namespace markup
