/*
 * Finds the scene headings of a text and gives each a row with its byte range and word count. Tags
 * are searched in an upper-cased copy but text is cut from the original, so both must keep the
 * same byte offsets. A first pass collects the rows; a second counts each range and appends the
 * figure.
 */
#include "chapters/SceneScan.h"

#include "core/TextRoutines.h"
#include "chapters/TagVocabulary.h"

namespace {

constexpr std::string_view kOpen = "[SCENE]";
constexpr std::string_view kClose = "[/SCENE]";

// Takes an unsigned char because a UTF-8 byte of 0x80 or more would be negative as a signed char
// and pass for a blank.
bool isBlank(unsigned char c) { return c <= ' '; }

std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && isBlank(static_cast<unsigned char>(s[b])))
        ++b;
    while (e > b && isBlank(static_cast<unsigned char>(s[e - 1])))
        --e;
    return s.substr(b, e - b);
}

std::string stripTags(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A match of length 0 is copied as a plain character, so that each turn moves on.
        if (const auto m = tags::MatchTagAt(text, i); m && m->length > 0) {
            i += m->length;
            continue;
        }
        out += text[i++];
    }
    return out;
}

} // namespace

std::string SceneHeadingRowText(const std::string& heading)
{
    // "One[BR]Two[BR]" becomes "One - Two - " and ends as "One - Two".
    std::string row = ReplaceAll(heading, "[BR]", " - ");
    row = ReplaceAll(row, "*/", "*/ - ");
    row = stripTags(row);
    constexpr std::string_view dash = " - ";
    if (row.size() >= dash.size() && row.compare(row.size() - dash.size(), dash.size(), dash) == 0)
        row.erase(row.size() - dash.size());
    return row;
}

std::vector<TSceneRow> ScanScenes(const std::string& text, const std::function<int(const std::string&)>& countWords)
{
    std::vector<TSceneRow> rows;
    const std::string upper = tags::UpperAscii(text);
    std::size_t p = 0;
    while (p < upper.size()) {
        const std::size_t s = upper.find(kOpen, p);
        if (s == std::string::npos)
            break;
        // Searched from p, not s, so a stray closing tag is stepped over:
        // "[/SCENE][SCENE]ab[/SCENE]" first gives s = 8 and e = 0, adds no row and goes on from 1.
        const std::size_t e = upper.find(kClose, p);
        if (e == std::string::npos)
            break;
        const std::size_t headStart = s + kOpen.size();
        // At least two characters between the tags make a heading.
        if (e > headStart + 1) {
            const std::string heading = trimmed(text.substr(headStart, e - headStart));
            if (heading.empty())
                break;
            TSceneRow row;
            row.Text = SceneHeadingRowText(heading);
            if (row.Text.empty())
                row.Text = "SCENE";
            row.HeadingByte = headStart;
            row.RangeStart = s;
            const std::size_t next = upper.find(kOpen, e + kClose.size());
            row.RangeEnd = next == std::string::npos ? text.size() : next;
            rows.push_back(std::move(row));
        }
        p = e + 1;
    }
    for (TSceneRow& row : rows) {
        row.Words = countWords ? countWords(trimmed(text.substr(row.RangeStart, row.RangeEnd - row.RangeStart))) : 0;
        row.Text += " : (" + FormatThousands(row.Words) + ") Words.";
    }
    return rows;
}
