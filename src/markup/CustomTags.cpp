#include "markup/CustomTags.h"

#include "core/ByteSearch.h"
#include "core/LinkHref.h"
#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "core/uBigIni.h"
#include "chapters/TagVocabulary.h"
#include "markup/MarkdownHtmlLines.h"

#include <algorithm>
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
    "[IGNORE]", "[/IGNORE]", "[QUOTE]", "[/QUOTE]", "[MONO]", "[/MONO]", "[THOUGHT]",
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

std::size_t CustomMarkLengthAt(std::string_view text, std::size_t at, const std::vector<std::string>& marks)
{
    std::size_t longest = 0;
    for (const std::string& m : marks)
        longest = std::max(longest, MatchLengthAt(text, at, m));
    return longest;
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

namespace {

constexpr std::string_view kLinkOpen = "[URL=";
constexpr std::string_view kLinkClose = "[/URL]";

// The end of the line that holds `at`: a link tag never reaches over it.
std::size_t lineEndFrom(std::string_view text, std::size_t at)
{
    return std::min(FindAnyByte(text, "\r\n", at), text.size());
}

// `eachLine` made of every line of `text` on its own, the line breaks kept as they are.
template <typename EachLine>
std::string byLines(std::string_view text, EachLine eachLine)
{
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (std::size_t start = 0;;) {
        const std::size_t end = lineEndFrom(text, start);
        eachLine(text.substr(start, end - start), out);
        if (end == text.size())
            break;
        out += text[end];
        start = end + 1;
    }
    return out;
}

// The first place from `from` on at which `found` says something starts in `text`, asked for ever
// later places: a search that found nothing, or something not yet passed, is not made again, so
// the asking costs time in proportion to the text.
template <typename Found>
class TNextPlace {
public:
    TNextPlace(std::string_view text, Found found) : text_(text), found_(found) {}
    std::size_t from(std::size_t from)
    {
        if (searched_ && from >= searchedFrom_ && (at_ == std::string_view::npos || at_ >= from))
            return at_;
        searched_ = true;
        searchedFrom_ = from;
        at_ = found_(text_, from);
        return at_;
    }

private:
    std::string_view text_;
    Found found_;
    bool searched_ = false;
    std::size_t searchedFrom_ = 0;
    std::size_t at_ = std::string_view::npos;
};

template <typename Found>
TNextPlace<Found> nextPlace(std::string_view text, Found found)
{
    return TNextPlace<Found>(text, found);
}

// The stretches of `text` between the link openings that make links, each to `eachText`, and those
// openings ("[URL=address]"), each to `eachOpening`, in order.
template <typename EachText, typename EachOpening>
void splitAtLinks(std::string_view text, EachText eachText, EachOpening eachOpening)
{
    const tags::TLinkOpenings openings(text);
    std::size_t from = 0;
    for (std::size_t at = tags::FindNoCase(text, kLinkOpen); at != std::string_view::npos;) {
        const std::size_t n = openings.Length(at);
        if (n == 0) {
            at = tags::FindNoCase(text, kLinkOpen, at + 1);
            continue;
        }
        eachText(text.substr(from, at - from));
        eachOpening(text.substr(at, n));
        from = at + n;
        at = tags::FindNoCase(text, kLinkOpen, from);
    }
    eachText(text.substr(from));
}

// The pieces of a line outside the link openings that are no links, in order, each followed by
// the span of such an opening: through its own "]" when its address runs script, else through the
// "[/URL]" its address ran into, its first "]" or the end of the line.
// Only the pieces hold links; the spans are the writer's text.
template <typename EachPiece, typename EachKept>
void splitAtUnclosedLinks(std::string_view line, EachPiece eachPiece, EachKept eachKept)
{
    const tags::TLinkOpenings openings(line);
    auto nextOpening = nextPlace(line, [](std::string_view t, std::size_t p) { return tags::FindNoCase(t, kLinkOpen, p); });
    auto nextClosing = nextPlace(line, [](std::string_view t, std::size_t p) { return tags::FindNoCase(t, kLinkClose, p); });
    auto nextBracket = nextPlace(line, [](std::string_view t, std::size_t p) { return t.find(']', p); });
    std::size_t piece = 0;
    std::size_t at = nextOpening.from(0);
    while (at != std::string_view::npos) {
        // A link's address holds whatever stands in it up to its "]", an opening that is no link
        // of its own too.
        if (const std::size_t length = openings.Length(at); length > 0) {
            at = nextOpening.from(at + length);
            continue;
        }
        // An opening that closes but whose address runs script is the writer's text through its
        // own "]" (what its address holds with it); the "[/URL]" after it is no part of it.
        if (const std::size_t length = openings.ClosedLength(at); length > 0) {
            eachPiece(line.substr(piece, at - piece));
            eachKept(line.substr(at, length));
            piece = at + length;
            at = nextOpening.from(piece);
            continue;
        }
        // Kept through the "[/URL]" its address ran into, or else through its first "]".
        const std::size_t closing = nextClosing.from(at + kLinkOpen.size());
        const std::size_t close = nextBracket.from(at + kLinkOpen.size());
        const std::size_t end = closing < nextOpening.from(at + kLinkOpen.size()) ? closing + kLinkClose.size()
                                : close == std::string_view::npos            ? line.size()
                                                                             : close + 1;
        eachPiece(line.substr(piece, at - piece));
        eachKept(line.substr(at, end - at));
        piece = end;
        at = nextOpening.from(end);
    }
    eachPiece(line.substr(piece));
}

// Whether a Markdown reader takes "<" + `href` + ">" for a link: an automatic link starts with a
// scheme of two to thirty-two letters, digits, "+", "." and "-", the first a letter.
bool autoLinkable(std::string_view href)
{
    const std::size_t colon = href.find(':');
    if (colon == std::string_view::npos || colon < 2 || colon > 32)
        return false;
    const auto letter = [](char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); };
    if (!letter(href[0]))
        return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = href[i];
        if (!letter(c) && !(c >= '0' && c <= '9') && c != '+' && c != '.' && c != '-')
            return false;
    }
    return true;
}

// A link tag's address in a page's or post's link, with every "[" percent-encoded: no link tag
// stands in an address for the conversion to read again. Made a second link, it would end the
// first one's href and put the rest of the address among the link's attributes
// ("[URL=[URL=onmouseover=alert(1)//]x]").
std::string withoutBrackets(const std::string& href)
{
    if (href.find('[') == std::string::npos)
        return href;
    std::string out;
    for (char c : href)
        out += c == '[' ? std::string("%5B") : std::string(1, c);
    return out;
}

} // namespace

std::string MarkdownLink(const std::string& address)
{
    const std::string href = withoutBrackets(LinkHref(address));
    if (autoLinkable(href))
        return "<" + href + ">";
    std::string shown;
    for (char c : address) {
        if ((c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') || (c >= '{' && c <= '~'))
            shown += '\\';
        shown += c;
    }
    return "<a href=\"" + withoutBrackets(HtmlLinkAddress(address)) + "\">" + shown + "</a>";
}

namespace {

// What of the link tags before a place on a line is still open: a link, and whether the last
// opening was the writer's text (its address runs script, or it never closes).
struct TLinkState {
    bool link = false;
    bool typed = false;

    // After an opening shown as typed: its closing tag is the writer's text too, unless the
    // opening ran into it.
    void keptOpening(std::string_view kept) { typed = typed || tags::FindNoCase(kept, kLinkClose) == std::string_view::npos; }
};

// `piece` with each "[/URL]" written by `eachClosing(out, closing, typed)`, and `state` carried
// past it. One after an opening shown as typed is the writer's text with it (`typed`); any other
// ends a link (a link inside a link ends both), or stands for nothing where none is open.
template <typename EachClosing>
std::string linkEndsWritten(std::string_view piece, TLinkState& state, EachClosing eachClosing)
{
    const tags::TLinkOpenings openings(piece);
    std::string out;
    std::size_t kept = 0;
    std::size_t opening = tags::FindNoCase(piece, kLinkOpen);
    const auto openingsBefore = [&](std::size_t at) {
        for (; opening < at; opening = tags::FindNoCase(piece, kLinkOpen, opening + kLinkOpen.size()))
            if (openings.Length(opening) > 0)
                state = {true, false};
    };
    for (std::size_t at = tags::FindNoCase(piece, kLinkClose); at != std::string_view::npos;
         at = tags::FindNoCase(piece, kLinkClose, at + kLinkClose.size())) {
        openingsBefore(at);
        out.append(piece, kept, at - kept);
        eachClosing(out, piece.substr(at, kLinkClose.size()), state.typed);
        (state.typed ? state.typed : state.link) = false;
        kept = at + kLinkClose.size();
    }
    openingsBefore(piece.size());
    out.append(piece, kept);
    return out;
}

std::string convertLinks(const std::string& text, TOutputMode mode, TLinkState& state)
{
    const std::string r = linkEndsWritten(text, state, [mode](std::string& out, std::string_view closing, bool typed) {
        out += typed ? std::string(closing) : mode == TOutputMode::HTML ? "</A>" : "";
    });
    // One forward pass. A replacement is searched again (an address may hold a link tag), so it
    // goes in front of the text still to be read: `pending`, then r from `from` on. Tags that match
    // each other (any letter case) all get the replacement made from the first of them.
    std::unordered_map<std::u32string, std::string> made;
    std::string out;
    std::string pending;
    std::size_t from = 0;
    while (true) {
        // The opening, first in what is pending (it may run on into r), else in r.
        std::size_t start = std::string::npos;
        if (!pending.empty()) {
            const std::string joined = pending + r.substr(from, kLinkOpen.size() - 1);
            const std::size_t p = tags::FindNoCase(joined, kLinkOpen);
            if (p < pending.size()) start = p;
        }
        if (start == std::string::npos) {
            const std::size_t p = tags::FindNoCase(r, kLinkOpen, from);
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
        auto [it, added] = made.try_emplace(IgnoringCaseKey(tag));
        if (added) {
            const std::string address = tags::LinkTagAddress(tag.substr(kLinkOpen.size(), tag.size() - kLinkOpen.size() - 1));
            // An address not given ("[URL=]", "[URL=http://]") leads nowhere, not to the page
            // itself: the label stands alone (in a page as an anchor without an address).
            if (!AddressGiven(address))
                it->second = mode == TOutputMode::HTML ? "<A>" : "";
            else switch (mode) {
            case TOutputMode::Text: it->second = "[" + address + "] "; break;
            case TOutputMode::HTML: it->second = "<A href=\"" + withoutBrackets(HtmlLinkAddress(address)) + "\">"; break;
            // The reader shows the address as it is (a link), its label beside it as in text.
            default: it->second = MarkdownLink(address) + " "; break;
            }
        }
        // An opening whose address would run script (one inside a plain text's link address, read
        // again) is the writer's text: written as it stands, not read again.
        if (AddressRunsScript(tags::LinkTagAddress(tag.substr(kLinkOpen.size(), tag.size() - kLinkOpen.size() - 1)))) {
            out += tag;
            if (end + 1 <= pending.size()) {
                pending.erase(0, end + 1);
            } else {
                from += end + 1 - pending.size();
                pending.clear();
            }
            continue;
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

} // namespace

std::string SealLinkAddresses(const std::string& text, const std::vector<std::string>& customMarks,
                              const std::string& keptBracket)
{
    if (text.find('[') == std::string::npos)
        return text;
    // Only the openings that make links: one inside an opening that never closes is the writer's
    // text with it.
    const auto sealPiece = [&customMarks](std::string_view piece, std::string& out) {
        splitAtLinks(
            piece, [&out](std::string_view text) { out += text; },
            [&](std::string_view opening) {
                out += opening.substr(0, kLinkOpen.size());
                for (std::size_t i = kLinkOpen.size(); i + 1 < opening.size();) {
                    // A custom tag's mark is replaced before the link is made: it stays for its step.
                    if (const std::size_t mark = CustomMarkLengthAt(opening, i, customMarks); mark > 0) {
                        out += opening.substr(i, mark);
                        i += mark;
                        continue;
                    }
                    const char c = opening[i++];
                    out += c == '[' ? std::string("%5B") : c == ']' ? std::string("%5D") : std::string(1, c);
                }
                out += ']';
            });
    };
    // In an opening that never closes, the link tags are the writer's text for every later step too.
    const auto sealKept = [&keptBracket](std::string_view kept, std::string& out) {
        for (std::size_t i = 0; i < kept.size(); ++i) {
            const bool tag = kept[i] == '[' && (tags::FindNoCase(kept.substr(i, kLinkOpen.size()), kLinkOpen) == 0 ||
                                                tags::FindNoCase(kept.substr(i, kLinkClose.size()), kLinkClose) == 0);
            if (tag && !keptBracket.empty())
                out += keptBracket;
            else
                out += kept[i];
        }
    };
    // So is the closing tag of such an opening.
    const auto sealClosing = [&keptBracket](std::string& out, std::string_view closing, bool typed) {
        if (typed && !keptBracket.empty())
            out.append(keptBracket).append(closing.substr(1));
        else
            out += closing;
    };
    return byLines(text, [&](std::string_view line, std::string& out) {
        if (line.find('[') == std::string_view::npos) {
            out += line;
            return;
        }
        TLinkState state;
        splitAtUnclosedLinks(
            line, [&](std::string_view piece) { sealPiece(linkEndsWritten(piece, state, sealClosing), out); },
            [&](std::string_view kept) {
                sealKept(kept, out);
                state.keptOpening(kept);
            });
    });
}

std::string EscapeAllButLinkTags(const std::string& text)
{
    return byLines(text, [](std::string_view line, std::string& out) {
        splitAtLinks(
            line, [&out](std::string_view prose) { out += HtmlEscapeText(std::string(prose)); },
            [&out](std::string_view opening) { out += opening; });
    });
}

std::string ConvertURLTags(const std::string& text, TOutputMode mode)
{
    if (mode != TOutputMode::Text && mode != TOutputMode::HTML && mode != TOutputMode::Markdown) return text;
    // A link never reaches over a line's end: each line's links are made as on their own, and a
    // page's link left open ends with its line rather than take in the lines after it.
    const std::string sealed = SealLinkAddresses(text);
    TMarkdownHtmlLines htmlLines;
    return byLines(sealed, [mode_ = mode, &htmlLines](std::string_view line, std::string& out) {
        // In a post's HTML a link is an HTML link, as in a page.
        const bool html = mode_ == TOutputMode::Markdown && htmlLines.next(line);
        const TOutputMode mode = html ? TOutputMode::HTML : mode_;
        if (line.find('[') == std::string_view::npos) {
            out += line;
            return;
        }
        TLinkState state;
        splitAtUnclosedLinks(
            line, [&](std::string_view piece) { out += convertLinks(std::string(piece), mode, state); },
            [&](std::string_view kept) {
                out += kept;
                state.keptOpening(kept);
            });
        if (state.link && mode == TOutputMode::HTML)
            out += "</A>";
    });
}

std::string StripTags(const std::string& text, const TCustomTags& customTags)
{
    std::string r = text;
    for (const TCustomTag& t : customTags) {
        r = ReplaceAll(r, t.Open, "");
        r = ReplaceAll(r, t.Close, "");
    }
    for (const char* tag : kStrippedTags) r = ReplaceAll(r, tag, "");
    // A line break stays one in every text made without tags: the words on either side of it are two.
    r = ReplaceAll(r, "[BR]", "\r\n");
    // A link's opening tag ends at the first "]" after its "[URL=" on its line, as in every
    // converter; an earlier "]" elsewhere in the text does not keep it.
    r = byLines(r, [](std::string_view line, std::string& out) {
        if (line.find('[') == std::string_view::npos) {
            out += line;
            return;
        }
        TLinkState state;
        splitAtUnclosedLinks(
            line,
            [&](std::string_view piece) {
                // Every opening of a piece closes; its address is read whole.
                const std::string ended = linkEndsWritten(piece, state, [](std::string& into, std::string_view closing, bool typed) {
                    if (typed)
                        into += closing;
                });
                splitAtLinks(
                    ended, [&out](std::string_view text) { out += text; }, [](std::string_view) {});
            },
            [&](std::string_view kept) {
                out += kept;
                state.keptOpening(kept);
            });
    });
    for (int n = 1; n <= 20; ++n) r = ReplaceAll(r, footnoteMark(n), "");
    return r;
}

} // namespace markup
