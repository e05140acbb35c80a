#include "markup/CustomTags.h"

#include "core/LinkHref.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "chapters/TagVocabulary.h"

#include <cstdio>
#include <string_view>
#include <unordered_map>

namespace markup {

namespace {

// Section keys of the contents, indexed by TOutputMode.
constexpr std::array<const char*, 5> kOpenKeys = {"TXTOpenContent", "HTMLOpenContent", "LaTeXOpenContent",
                                                  "BBCodeOpenContent", "MarkDownOpenContent"};
constexpr std::array<const char*, 5> kCloseKeys = {"TXTCloseContent", "HTMLCloseContent", "LaTeXCloseContent",
                                                   "BBCodeCloseContent", "MarkDownCloseContent"};

// The fixed tags the stripper removes; the text between them stays.
constexpr const char* kStrippedTags[] = {
    "[TITLE]", "[/TITLE]", "[H1]", "[/H1]", "[H2]", "[/H2]", "[H3]", "[/H3]", "[H4]", "[/H4]",
    "[IGNORE]", "[/IGNORE]", "[BR]", "[QUOTE]", "[/QUOTE]", "[MONO]", "[/MONO]", "[THOUGHT]",
    "[/THOUGHT]", "[SPEECH]", "[/SPEECH]", "[B]", "[/B]", "[EM]", "[/EM]", "[I]", "[/I]", "[U]",
    "[/U]", "[LEFT]", "[/LEFT]", "[RIGHT]", "[/RIGHT]", "[CENTER]", "[/CENTER]", "[SCENE]",
    "[/SCENE]", "[BREAK]", "[AN]", "[/AN]", "[UL]", "[/UL]", "[LI]", "[/LI]", "[OL]", "[/OL]",
    "[TABLE]", "[/TABLE]", "[TR]", "[/TR]", "[TD]", "[/TD]", "[TH]", "[/TH]",
};

bool blank(const std::string& s)
{
    for (unsigned char c : s)
        if (c > 32) return false;
    return true;
}

std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) < 33) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) < 33) --e;
    return s.substr(b, e - b);
}

std::string footnoteMark(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "[FN%02d]", n);
    return buf;
}

} // namespace

TCustomTags ReadCustomTags(const TBigIniFile* project)
{
    TCustomTags tags;
    if (!project) return tags;
    TStrings names;
    project->ReadNumberedList("CustomCTDTags", names);
    for (const std::string& name : names) {
        const std::string section = "CustomTag_" + name;
        TCustomTag t;
        t.Name = name;
        t.Open = project->ReadString(section, "Open", "");
        t.Close = project->ReadString(section, "Close", "");
        for (std::size_t m = 0; m < kOpenKeys.size(); ++m) {
            t.OpenContent[m] = project->ReadString(section, kOpenKeys[m], "");
            t.CloseContent[m] = project->ReadString(section, kCloseKeys[m], "");
        }
        tags.push_back(std::move(t));
    }
    return tags;
}

std::vector<std::string> CustomTagMarks(const TCustomTags& tags)
{
    std::vector<std::string> marks;
    for (const TCustomTag& t : tags)
        for (const std::string* mark : {&t.Open, &t.Close})
            if (!blank(*mark))
                marks.push_back(*mark);
    return marks;
}

std::vector<std::string> ReplacedCustomTagMarks(const TCustomTags& tags)
{
    std::vector<std::string> marks;
    for (const TCustomTag& t : tags)
        if (!blank(t.Open) && !blank(t.Close)) {
            marks.push_back(t.Open);
            marks.push_back(t.Close);
        }
    return marks;
}

std::string ApplyCustomTags(const std::string& text, TOutputMode mode, const TCustomTags& tags)
{
    const auto m = static_cast<std::size_t>(mode);
    std::string r = text;
    for (const TCustomTag& t : tags) {
        if (blank(t.Open) || blank(t.Close)) continue;
        const std::string& open = m < t.OpenContent.size() ? t.OpenContent[m] : std::string();
        const std::string& close = m < t.CloseContent.size() ? t.CloseContent[m] : std::string();
        r = ReplaceAll(r, t.Open, open);
        r = ReplaceAll(r, t.Close, close);
    }
    return r;
}

std::string ConvertURLTags(const std::string& text, TOutputMode mode)
{
    if (mode != TOutputMode::Text && mode != TOutputMode::HTML && mode != TOutputMode::Markdown) return text;
    const std::string r = ReplaceAll(text, "[/URL]", mode == TOutputMode::HTML ? "</A>" : "");
    // One forward pass. A replacement is searched again (an address may hold a link tag), so it
    // goes in front of the text still to be read: `pending`, then r from `from` on. Tags that match
    // each other (any letter case) all get the replacement made from the first of them.
    std::unordered_map<std::u32string, std::string> made;
    std::string out;
    std::string pending;
    std::size_t from = 0;
    constexpr std::string_view kOpen = "[URL=";
    while (true) {
        // The opening, first in what is pending (it may run on into r), else in r.
        std::size_t start = std::string::npos;
        if (!pending.empty()) {
            const std::string joined = pending + r.substr(from, kOpen.size() - 1);
            const std::size_t p = tags::FindNoCase(joined, kOpen);
            if (p < pending.size()) start = p;
        }
        if (start == std::string::npos) {
            const std::size_t p = tags::FindNoCase(r, kOpen, from);
            if (p != std::string::npos) start = pending.size() + (p - from);
        }
        if (start == std::string::npos) break;
        std::size_t end = start < pending.size() ? pending.find(']', start) : std::string::npos;
        if (end == std::string::npos) {
            const std::size_t p = r.find(']', from + (start < pending.size() ? 0 : start - pending.size()));
            if (p != std::string::npos) end = pending.size() + (p - from);
        }
        if (end == std::string::npos) break;
        // The tag, its replacement and what comes before it.
        std::string tag;
        const auto copyRest = [&](std::size_t a, std::size_t b, std::string& into) {
            if (a < pending.size()) into.append(pending, a, std::min(b, pending.size()) - a);
            if (b > pending.size())
                into.append(r, from + (a > pending.size() ? a - pending.size() : 0),
                            b - std::max(a, pending.size()));
        };
        copyRest(start, end + 1, tag);
        if (out.empty()) out.reserve(r.size() + r.size() / 8);
        copyRest(0, start, out);
        auto [it, added] = made.try_emplace(CaseFoldKey(tag));
        if (added) {
            std::string address;
            for (char c : std::string_view(tag).substr(5, tag.size() - 6))
                if (c != '\'' && c != '"') address += c;
            address = trimmed(address);
            switch (mode) {
            case TOutputMode::Text: it->second = "[" + address + "] "; break;
            case TOutputMode::HTML: it->second = "<A href=\"" + LinkHref(address) + "\">"; break;
            default: it->second = "<" + address + ">"; break;
            }
        }
        if (end + 1 <= pending.size()) {
            pending = it->second + pending.substr(end + 1);
        } else {
            from += end + 1 - pending.size();
            // A replacement without a bracket can start no link: it needs no second reading.
            if (it->second.find('[') == std::string::npos) {
                out += it->second;
                pending.clear();
            } else {
                pending = it->second;
            }
        }
    }
    if (out.empty() && pending.empty() && from == 0) return r;
    out += pending;
    out.append(r, from, std::string::npos);
    return out;
}

std::string StripTags(const std::string& text, const TCustomTags& customTags)
{
    std::string r = text;
    for (const TCustomTag& t : customTags) {
        r = ReplaceAll(r, t.Open, "");
        r = ReplaceAll(r, t.Close, "");
    }
    for (const char* tag : kStrippedTags) r = ReplaceAll(r, tag, "");
    // A link's opening tag ends at the first "]" after its "[URL=", as in every converter; an
    // earlier "]" elsewhere in the text does not keep it.
    r = StripSpans(r, "[URL=", "]", TCloseRule::FirstAfterOpen);
    r = ReplaceAll(r, "[/URL]", "");
    for (int n = 1; n <= 20; ++n) r = ReplaceAll(r, footnoteMark(n), "");
    return r;
}

} // namespace markup
