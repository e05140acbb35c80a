#include "markup/CustomTags.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "chapters/TagVocabulary.h"

#include <cstdio>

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
    std::string r = ReplaceAll(text, "[/URL]", mode == TOutputMode::HTML ? "</A>" : "");
    // Each round replaces every copy of the first link tag and starts over; every round removes
    // at least one "[URL=" of the text, so the loop ends.
    while (true) {
        const std::size_t start = tags::FindNoCase(r, "[URL=");
        if (start == std::string::npos) break;
        const std::size_t end = r.find(']', start);
        if (end == std::string::npos) break;
        const std::string tag = r.substr(start, end - start + 1);
        std::string address;
        for (char c : tag.substr(5, tag.size() - 6))
            if (c != '\'' && c != '"') address += c;
        address = trimmed(address);
        std::string replacement;
        switch (mode) {
        case TOutputMode::Text: replacement = "[" + address + "] "; break;
        case TOutputMode::HTML: replacement = "<A href=\"" + address + "\">"; break;
        default: replacement = "<" + address + ">"; break;
        }
        r = ReplaceAll(r, tag, replacement);
    }
    return r;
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
    while (true) {
        const std::size_t start = tags::FindNoCase(r, "[URL=");
        if (start == std::string::npos) break;
        const std::size_t end = r.find(']', start);
        if (end == std::string::npos) break;
        r.erase(start, end - start + 1);
    }
    r = ReplaceAll(r, "[/URL]", "");
    for (int n = 1; n <= 20; ++n) r = ReplaceAll(r, footnoteMark(n), "");
    return r;
}

} // namespace markup
