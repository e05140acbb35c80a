#include "markup/TagConverters.h"

#include "core/IncomingText.h"
#include "core/TextRoutines.h"
#include "chapters/TagVocabulary.h"
#include "markup/CustomTagFile.h"
#include "markup/FinishedPage.h"
#include "markup/HtmlNesting.h"
#include "markup/MarkdownBlocks.h"
#include "markup/MarkdownProse.h"
#include "markup/MarkdownSpans.h"
#include "markup/ProseHtml.h"
#include "markup/QuoteConversion.h"
#include "markup/ReplaceInTurn.h"
#include "work/ProjectProperties.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

// Inside, the curly quotes are the single bytes of Windows-1252 that the quote routines write and
// the line passes look for; every converter hands its result out as UTF-8 (QuoteBytesToUtf8).
namespace markup {

namespace {

using TextFn = std::function<std::string(const std::string&)>;

// One row of a format's table: a replacement, or a whole-text routine.
struct Step {
    std::string find;
    std::string replacement;
    TextFn routine;
};

Step R(std::string find, std::string replacement) { return {std::move(find), std::move(replacement), {}}; }
Step F(TextFn routine) { return {{}, {}, std::move(routine)}; }

std::string run(const std::vector<Step>& steps, std::string text)
{
    // Rows of plain replacements between the routines go through together.
    std::vector<TReplacement> rows;
    const auto flush = [&] {
        if (!rows.empty()) text = ReplaceInTurn(text, rows);
        rows.clear();
    };
    for (const Step& s : steps) {
        if (s.routine) {
            flush();
            text = s.routine(text);
        } else {
            rows.push_back({s.find, s.replacement});
        }
    }
    flush();
    return text;
}

// A dash whose UTF-8 bytes were once read as Windows-1252 ("\u00E2\u20AC\u201D" for an em dash,
// "\u00E2\u20AC\u201C" for an en dash) becomes the plain dash it stood for. Accented letters stay
// as written: the output is UTF-8, so "p\u00E2t\u00E9" is the author's word.
void addMisreadDashes(std::vector<Step>& s)
{
    s.push_back(R("\u00E2\u20AC\u201D", "-"));
    s.push_back(R("\u00E2\u20AC\u201C", "-"));
}

// Inserted line breaks are LF followed by CR; the line pass splits at either.
constexpr char kBreak[] = "\n\r";
constexpr char kCRLF[] = "\r\n";

bool verbatimMark(char c) { return c == kVerbatimOpen || c == kVerbatimClose; }

// The line without the blanks and control characters at its ends; a verbatim mark among them stays,
// next to the text it bounds.
std::string trimControls(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    std::string head, tail;
    for (; b < e && static_cast<unsigned char>(s[b]) < 33; ++b)
        if (verbatimMark(s[b])) head += s[b];
    for (; e > b && static_cast<unsigned char>(s[e - 1]) < 33; --e)
        if (verbatimMark(s[e - 1])) tail.insert(tail.begin(), s[e - 1]);
    if (head.empty() && tail.empty())
        return s.substr(b, e - b);
    return head + s.substr(b, e - b) + tail;
}

// Whether the line holds nothing but verbatim marks.
bool onlyMarks(const std::string& line) { return std::all_of(line.begin(), line.end(), verbatimMark); }


// Elements whose tags make a line of a page other than a line of prose, by their names in the
// element table.
struct THtmlLineBlocks {
    std::vector<std::string> starts;           // by any start tag
    std::vector<std::string> startsAttributed; // by a start tag with attributes
    std::vector<std::string> ends;             // by their end tags
};

// Whether the line holds a tag of one of `blocks`, its name read whole: "<tr" opens a row where
// "<track>" names another element, as "<link>" and "<thead>" do.
bool holdsLineBlock(std::string_view line, const THtmlLineBlocks& blocks)
{
    const auto nameChar = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    const auto listed = [](const std::vector<std::string>& names, const std::string& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    for (std::size_t p = line.find('<'); p != std::string_view::npos; p = line.find('<', p + 1)) {
        const bool end = p + 1 < line.size() && line[p + 1] == '/';
        std::size_t q = p + 1 + (end ? 1 : 0);
        const std::size_t first = q;
        while (q < line.size() && nameChar(line[q]))
            ++q;
        const bool blankAfter = q < line.size() && (line[q] == ' ' || line[q] == '\t' || line[q] == '\f');
        if (q == first || (q < line.size() && line[q] != '>' && line[q] != '/' && !blankAfter))
            continue;
        std::string name(line.substr(first, q - first));
        for (char& c : name)
            c = static_cast<char>(c | 0x20);
        if (end ? listed(blocks.ends, name)
                : listed(blocks.starts, name) || (blankAfter && listed(blocks.startsAttributed, name)))
            return true;
    }
    return false;
}

// The pass over the converted lines: trimmed, empty ones dropped, lines that already hold block
// markup kept, every other line wrapped.
struct LinePass {
    std::vector<std::string> markers; // upper-case; a line holding one is not wrapped
    // HTML: the elements whose start or end tag makes a line other than prose, by whole name.
    const THtmlLineBlocks* blocks = nullptr;
    std::string open, close;
    std::string firstOpen; // for the first wrapped line, when not empty
    const std::vector<std::string>* header = nullptr;
    const std::vector<std::string>* footer = nullptr;
    // HTML: a line of nothing but tags ("<P>", "</P>", "<a name='footnotes'>") has no prose to wrap,
    // and a named anchor alone on its line is closed there, so that it cannot hold the rest of the
    // page inside it, and put in a block, where strict pages (e-books) want it.
    bool html = false;
    // HTML for an e-book: text standing in the body or in a quotation goes into a paragraph.
    bool strict = false;

    void addMarker(const std::string& m)
    {
        if (!m.empty()) markers.push_back(tags::UpperAscii(m));
    }
};

// Only tags, no text between them: "<P>", "</B><BR>".
bool onlyTags(const std::string& line)
{
    std::size_t i = 0;
    while (i < line.size()) {
        if (line[i] == '<') {
            const std::size_t close = line.find('>', i);
            if (close == std::string::npos)
                return false;
            i = close + 1;
        } else if (static_cast<unsigned char>(line[i]) <= ' ') {
            ++i;
        } else {
            return false;
        }
    }
    return !line.empty();
}

// "<a name='x'>" (or id=) alone, without its "</a>", becomes "<div><a name='x'></a></div>", the
// converter's own markup round it.
std::string closeLoneAnchor(const std::string& line)
{
    const std::string bare = line.find_first_of("\x0E\x0F") == std::string::npos ? line : WithoutVerbatimMarks(line);
    const std::string upper = tags::UpperAscii(bare);
    if (upper.rfind("<A ", 0) != 0 || upper.find("HREF") != std::string::npos || upper.find("</A>") != std::string::npos ||
        bare.find('>') != bare.size() - 1)
        return line;
    return Deliberate("<div>") + line + "</a></div>";
}

std::string runLinePass(const std::string& text, const LinePass& pass)
{
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    if (pass.header)
        for (const std::string& l : *pass.header) out += l + kCRLF;
    // Markers that all start with "<" are looked for together, at each "<" of a line.
    const bool angled = std::all_of(pass.markers.begin(), pass.markers.end(),
                                    [](const std::string& m) { return !m.empty() && m[0] == '<'; });
    const auto holdsMarker = [&pass, angled](const std::string& line) {
        if (pass.blocks && holdsLineBlock(line, *pass.blocks))
            return true;
        if (angled) {
            for (std::size_t p = line.find('<'); p != std::string::npos; p = line.find('<', p + 1))
                for (const std::string& m : pass.markers)
                    if (line.size() - p >= m.size() && tags::FindNoCase(std::string_view(line).substr(p, m.size()), m) == 0)
                        return true;
            return false;
        }
        const std::string upper = tags::UpperAscii(line);
        return std::any_of(pass.markers.begin(), pass.markers.end(),
                           [&upper](const std::string& m) { return upper.find(m) != std::string::npos; });
    };
    // HTML lines are wrapped by the nesting pass, which also mends what the writer's tags leave
    // open or crossed over a line's end.
    THtmlNesting nesting({pass.open, pass.firstOpen, pass.close, pass.strict});
    bool first = true;
    // The verbatim marks of a line that holds nothing else go on at the start of the next line.
    std::string marks;
    for (const std::string& raw : TextLines(text)) {
        std::string line = trimControls(raw);
        if (line.empty()) continue;
        if (onlyMarks(line)) {
            marks += line;
            continue;
        }
        if (!marks.empty()) {
            line.insert(0, marks);
            marks.clear();
        }
        const bool tagsOnly = pass.html && onlyTags(line);
        // A block tag's name in a comment ("<!-- old <td>") makes no block.
        const bool markup = tagsOnly || holdsMarker(pass.html ? nesting.WithoutHiddenText(line) : line);
        if (pass.html) {
            const std::string nested = nesting.Line(tagsOnly ? closeLoneAnchor(line) : line, !markup);
            if (!nested.empty()) out += nested + kCRLF;
            continue;
        }
        if (markup) {
            out += line;
        } else {
            out += (first && !pass.firstOpen.empty() ? pass.firstOpen : pass.open) + line + pass.close;
            first = false;
        }
        out += kCRLF;
    }
    if (pass.html)
        if (const std::string rest = nesting.Finish(); !rest.empty()) out += rest + kCRLF;
    if (!marks.empty())
        out.insert(out.size() >= 2 && out.compare(out.size() - 2, 2, kCRLF) == 0 ? out.size() - 2 : out.size(), marks);
    if (pass.footer)
        for (const std::string& l : *pass.footer) out += l + kCRLF;
    return out;
}

// A Markdown footnote whose note the text does not define would show as "[^3]": such a mark
// stays its visible number, as in a post without notes. `lines` each end in CR LF.
std::string undefinedNotesAsNumbers(const std::string& lines)
{
    std::string t = lines;
    for (int n = 1; n <= 20; ++n) {
        const std::string mark = "[^" + std::to_string(n) + "]";
        if (t.find(mark) == std::string::npos)
            continue;
        const std::string definition = mark + ":";
        if (t.rfind(definition, 0) == 0 || t.find(kCRLF + definition) != std::string::npos)
            continue;
        t = ReplaceAll(t, mark, "[" + std::to_string(n) + "]");
    }
    return t;
}

// Whether a CommonMark reader without footnotes takes what follows a footnote's "[^1]:" for the
// address of a link reference definition, of which it shows nothing: an address (one word, or
// "<...>"), then nothing or a title. Where a title may begin ('"', "'", "(") it counts as one.
bool readAsLinkAddress(std::string_view rest)
{
    std::size_t i = rest.find_first_not_of(" \t");
    if (i == std::string_view::npos)
        return false;
    if (rest[i] == '<') {
        std::size_t j = i + 1;
        for (; j < rest.size() && rest[j] != '>'; ++j) {
            if (rest[j] == '<')
                return false;
            if (rest[j] == '\\')
                ++j;
        }
        if (j >= rest.size() || (j + 1 < rest.size() && rest[j + 1] != ' ' && rest[j + 1] != '\t'))
            return false;
        i = j + 1;
    } else {
        while (i < rest.size() && static_cast<unsigned char>(rest[i]) > ' ' && rest[i] != '\x7F')
            ++i;
    }
    i = rest.find_first_not_of(" \t", i);
    return i == std::string_view::npos || rest[i] == '"' || rest[i] == '\'' || rest[i] == '(';
}

// A Markdown footnote's definition that a reader without footnotes would take for a link's
// address ("[^1]: word") gets a comment after it, which no reader shows: it stays a line of text
// there, and a note of the reader's where footnotes are read. `lines` each end in CR LF.
std::string notesShownByEveryReader(const std::string& lines)
{
    std::string out;
    out.reserve(lines.size());
    for (std::size_t at = 0; at < lines.size();) {
        std::size_t end = lines.find(kCRLF, at);
        if (end == std::string::npos)
            end = lines.size();
        const std::string_view line(lines.data() + at, end - at);
        out += line;
        std::size_t digits = 2;
        while (digits < line.size() && line[digits] >= '0' && line[digits] <= '9')
            ++digits;
        if (line.rfind("[^", 0) == 0 && digits > 2 && line.substr(digits, 2) == "]:" &&
            readAsLinkAddress(line.substr(digits + 2)))
            out += " <!-- -->";
        out.append(lines, end, std::min<std::size_t>(2, lines.size() - end));
        at = end + 2;
    }
    return out;
}

std::string opt(const TConvertContext& ctx, const char* key)
{
    const std::string* s = ctx.Export->exportText(key);
    return s ? *s : std::string();
}

std::string footnoteMark(int n)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "[FN%02d]", n);
    return buf;
}

// The twenty footnote marks, each replaced by what `as` makes of its number.
void addFootnotes(std::vector<Step>& steps, const std::function<std::string(int)>& as)
{
    for (int n = 1; n <= 20; ++n) steps.push_back(R(footnoteMark(n), as(n)));
}

void addPairs(std::vector<Step>& steps, std::initializer_list<std::pair<const char*, const char*>> rows)
{
    for (const auto& [find, replacement] : rows) steps.push_back(R(find, replacement));
}

TextFn identityIfEmpty(const TextFn& fn)
{
    return [fn](const std::string& t) { return fn ? fn(t) : t; };
}

TextFn customTags(const TConvertContext& ctx, TOutputMode mode)
{
    return [&ctx, mode](const std::string& t) { return ApplyCustomTags(t, mode, ctx.CustomTags); };
}

// The custom tags of a converter whose finished page is judged: each tag's own HTML is written
// between the verbatim marks, as HTML the writer wrote on purpose.
TextFn deliberateCustomTags(const TConvertContext& ctx, TOutputMode mode)
{
    TCustomTags marked = ctx.CustomTags;
    const auto m = static_cast<std::size_t>(mode);
    for (TCustomTag& t : marked) {
        t.OpenContent[m] = Deliberate(t.OpenContent[m]);
        t.CloseContent[m] = Deliberate(t.CloseContent[m]);
    }
    return [marked = std::move(marked), mode](const std::string& t) { return ApplyCustomTags(t, mode, marked); };
}

// The converter's own markup in `steps` (every replacement row) between the verbatim marks.
void ownMarkupDeliberate(std::vector<Step>& steps)
{
    for (Step& step : steps)
        if (!step.routine)
            step.replacement = Deliberate(step.replacement);
}

TextFn urlTags(TOutputMode mode)
{
    return [mode](const std::string& t) { return ConvertURLTags(t, mode); };
}

// The first step of every converter that makes links: the link tags' addresses kept whole through
// the bracket tags' rows, which run before the links are made; in a page or a post, whose reader
// takes "&#91;" for "[", the openings that never close are sealed too.
TextFn sealedLinks(const TConvertContext& ctx, bool html = false)
{
    return [&ctx, html](const std::string& t) {
        return SealLinkAddresses(t, ReplacedCustomTagMarks(ctx.CustomTags), html ? "&#91;" : "");
    };
}

// Straight double quotes alternate between `open` and `close`, starting over after CR or LF; `left`
// carries the turn from one piece of text to the next.
std::string alternateQuotes(const std::string& text, bool& left, char open, char close)
{
    std::string r = text;
    for (char& c : r) {
        if (c == '\r' || c == '\n') {
            left = true;
        } else if (c == '"') {
            c = left ? open : close;
            left = !left;
        }
    }
    return r;
}

std::string singleQuoteBytes(const std::string& text, bool& left)
{
    const std::string r = ReplaceAll(alternateQuotes(text, left, '\x91', '\x92'), "\x93", "\x91");
    return ReplaceAll(r, "\x94", "\x92");
}

// The first step of the two HTML converters: the writer's text escaped for the page (EscapeProse),
// then its quotes and ellipses. A tag the writer typed, a link's address and a custom tag's mark
// pass as written, quotes and all; the verbatim blocks keep their marks for the judgment of the
// page, before the line pass (judgedBeforeLines) and after it (finishedPage).
TextFn proseForHtml(const TConvertContext& ctx)
{
    return [&ctx](const std::string& text) {
        bool singleLeft = true;
        bool doubleLeft = true;
        const auto quotes = [&ctx, &singleLeft, &doubleLeft](std::string t) {
            if (ctx.PlainQuotesMode) {
                // The HTML import's double-quote markers and the curly quote bytes become straight.
                for (const char* b : {"\xE1", "\xE2", "\x93", "\x94"}) t = ReplaceAll(t, b, "\"");
                for (const char* b : {"\x91", "\x92"}) t = ReplaceAll(t, b, "'");
                return t;
            }
            if (ctx.Export->ConvertToSingle) {
                t = singleQuoteBytes(t, singleLeft);
                t = ReplaceAll(t, "\x91", "&#8216;");
                t = ReplaceAll(t, "\x92", "&#8217;");
            }
            if (ctx.Export->ExportFancyCap) {
                t = alternateQuotes(t, doubleLeft, '\x93', '\x94');
                t = ReplaceAll(t, "\x93", "&#8220;");
                t = ReplaceAll(t, "\x94", "&#8221;");
            }
            return ReplaceAll(t, "...", "&hellip;");
        };
        return EscapeProse(text, ReplacedCustomTagMarks(ctx.CustomTags), quotes,
                           ctx.EbookPage ? TProsePage::Book : TProsePage::Web, true);
    };
}

// A configurable option string marks a line as markup only when it holds markup itself: with
// the built-in thought string "'" every line with an apostrophe would otherwise lose its paragraph.
void addOptionMarker(LinePass& pass, const std::string& option)
{
    if (option.find('<') != std::string::npos) pass.addMarker(option);
}

// The elements whose tags make a line other than a line of prose: headings, tables' rows and
// cells, quotation blocks and lists; a paragraph, a table and a rule by a start tag with
// attributes (the converter's aligned paragraphs, a table the writer laid out), so that the words
// around a bare "<p>" or "<hr>" typed in a line still go into paragraphs; and the end of a heading,
// in a post also the end of a table's row or cell. A line break or code stands in running text: a
// line that holds one is still a paragraph of its own.
const THtmlLineBlocks kPageLineBlocks{{"h1", "h2", "h3", "h4", "td", "tr", "th", "blockquote", "li", "ol", "ul"},
                                      {"p", "table", "hr"},
                                      {"h1", "h2", "h3", "h4"}};
const THtmlLineBlocks kPostLineBlocks{{"h1", "h2", "h3", "h4", "td", "tr", "th", "blockquote", "li", "ol", "ul"},
                                      {"p", "table", "hr"},
                                      {"h1", "h2", "h3", "h4", "tr", "td", "th"}};

// A book holds no script: the e-book converter takes each script out of the page and, with it,
// the text that follows it up to the next tag. An empty element after every script's end keeps
// that text where the converter leaves it, markup of the converter's own. (In a judged page
// "</script" is markup or stands in a tag's value written on purpose, where the element would be
// typed text anyway.)
std::string keepTextAfterScripts(std::string page)
{
    static constexpr std::string_view kName = "script";
    const auto endTagAt = [&page](std::size_t at) {
        if (at + 2 + kName.size() > page.size())
            return false;
        for (std::size_t k = 0; k < kName.size(); ++k)
            if ((page[at + 2 + k] | 0x20) != kName[k])
                return false;
        return true;
    };
    std::string out;
    std::size_t from = 0;
    for (std::size_t at = 0; (at = page.find("</", at)) != std::string::npos; at += 2) {
        if (!endTagAt(at))
            continue;
        const std::size_t close = page.find('>', at + 2 + kName.size());
        if (close == std::string::npos)
            break;
        out.append(page, from, close + 1 - from);
        out += Deliberate("<span></span>");
        from = close + 1;
    }
    if (from == 0)
        return page;
    out.append(page, from, std::string::npos);
    return out;
}

// The last step of the two HTML converters before the line pass: the page as it now stands, every
// step that adds or removes text done, judged, its blocks written on purpose still marked;
// `judgeAgain` tells whether the page the pass makes must be judged again (JudgeKeepingBlocks).
TextFn judgedBeforeLines(const TConvertContext& ctx, bool& judgeAgain)
{
    if (ctx.EbookPage)
        return [&judgeAgain](const std::string& t) {
            return keepTextAfterScripts(JudgeKeepingBlocks(t, TProsePage::Book, judgeAgain));
        };
    return [&judgeAgain](const std::string& t) { return JudgeKeepingBlocks(t, TProsePage::Web, judgeAgain); };
}

// The page the line pass made, which added paragraphs and closed and opened elements again, judged
// again as a whole where that can change what a browser reads: what a reader receives.
std::string finishedPage(const TConvertContext& ctx, const std::string& page, bool judgeAgain)
{
    if (!judgeAgain)
        return WithoutVerbatimMarks(page);
    return JudgeFinishedPage(page, ctx.EbookPage ? TProsePage::Book : TProsePage::Web);
}

std::string lineBreakIf(bool on, const std::string& breakText) { return on ? breakText : std::string(); }

} // namespace

std::string SmartDoubleQuoteBytes(const std::string& text)
{
    bool left = true;
    return alternateQuotes(text, left, '\x93', '\x94');
}

std::string SingleQuoteBytes(const std::string& text)
{
    bool left = true;
    return singleQuoteBytes(text, left);
}

std::string TagsToHTML(const std::string& text, const TConvertContext& ctx)
{
    const TProjectProperties& o = *ctx.Export;
    const std::string sceneOpen = opt(ctx, "Scene_HTML_Open");
    const std::string thoughtOpen = opt(ctx, "Thought_HTML_Open");
    std::vector<Step> s;
    s.push_back(F(sealedLinks(ctx, true)));
    s.push_back(F(proseForHtml(ctx)));
    addPairs(s, {{"[TITLE]", "<H2 align=\"center\">"}, {"[/TITLE]", "</H2>"}, {"&nbsp;", ""}});
    if (o.ExportStripSceneHeaders) s.push_back(F(StripSceneBlocks));
    s.push_back(R("[SCENE]", lineBreakIf(o.BreakBeforeScene, std::string("[BREAK]") + kBreak) + sceneOpen));
    addFootnotes(s, [](int n) { return "<SUP><A href='#footnotes'>[" + std::to_string(n) + "]</a></SUP>"; });
    s.push_back(R("[/SCENE]", opt(ctx, "Scene_HTML_Close")));
    addPairs(s, {{"[H1]", "<H1>"}, {"[/H1]", "</H1>"}, {"[H2]", "<H2>"}, {"[/H2]", "</H2>"},
                 {"[H3]", "<H3>"}, {"[/H3]", "</H3>"}, {"[H4]", "<H4>"}, {"[/H4]", "</H4>"},
                 {"[IGNORE]", ""}, {"[/IGNORE]", ""}, {"[OL]", "<OL>"}, {"[/OL]", "</OL>"},
                 {"[UL]", "<UL>"}, {"[/UL]", "</UL>"}, {"[LI]", "<LI>"}, {"[/LI]", "</LI>"},
                 {"[MONO]", "<font face=\"Courier New\">"}, {"[/MONO]", "</font>"},
                 {"[B]", "<B>"}, {"[/B]", "</B>"}, {"[EM]", "<B><I>"}, {"[/EM]", "</I></B>"},
                 {"[I]", "<I>"}, {"[/I]", "</I>"}, {"[U]", "<U>"}, {"[/U]", "</U>"}});
    s.push_back(R("[BREAK]", o.HTMLBreak));
    addPairs(s, {{"[QUOTE]", "<blockquote><I>"}, {"[/QUOTE]", "</I></blockquote>"},
                 {"[SPEECH]", "<I>"}, {"[/SPEECH]", "</I>"}});
    s.push_back(R("[THOUGHT]", thoughtOpen));
    s.push_back(R("[/THOUGHT]", opt(ctx, "Thought_HTML_Close")));
    addPairs(s, {{"[LEFT]", "<P align=\"left\">"}, {"[/LEFT]", "</P>"},
                 {"[RIGHT]", "<P align=\"right\">"}, {"[/RIGHT]", "</P>"},
                 {"[CENTER]", "<P align=\"center\">"}, {"[/CENTER]", "</P>"}, {"[BR]", "<BR>"},
                 {"[AN]", "<BLOCKQUOTE><i>"}, {"[/AN]", "</i></BLOCKQUOTE>"}});
    addMisreadDashes(s);
    ownMarkupDeliberate(s);
    s.push_back(F(deliberateCustomTags(ctx, TOutputMode::HTML)));
    s.push_back(F(urlTags(TOutputMode::HTML)));
    s.push_back(F(StripComments));
    bool judgeAgain = true;
    s.push_back(F(judgedBeforeLines(ctx, judgeAgain)));

    LinePass pass;
    pass.blocks = &kPageLineBlocks;
    addOptionMarker(pass, sceneOpen);
    addOptionMarker(pass, opt(ctx, "AN_HTML_Open"));
    addOptionMarker(pass, thoughtOpen);
    pass.html = true;
    pass.strict = ctx.EbookPage;
    pass.open = "<P class=\"ql\">";
    pass.close = "</P>";
    if (o.DropCap) pass.firstOpen = "<P class=\"drop\">";
    // The page first: the judgment before the line pass tells whether it is judged again.
    const std::string page = runLinePass(run(s, text), pass);
    return QuoteBytesToUtf8(finishedPage(ctx, page, judgeAgain));
}

std::string TagsToHTMLPost(const std::string& text, const TConvertContext& ctx)
{
    const TProjectProperties& o = *ctx.Export;
    std::vector<Step> s;
    s.push_back(F(sealedLinks(ctx, true)));
    s.push_back(F(proseForHtml(ctx)));
    addPairs(s, {{"[TITLE]", "<h1>"}, {"[/TITLE]", "</h1>"}, {"&nbsp;", " "}});
    if (o.ExportStripSceneHeaders) s.push_back(F(StripSceneBlocks));
    s.push_back(R("[SCENE]", lineBreakIf(o.BreakBeforeScene, std::string("[BREAK]") + kBreak) + "<H2>"));
    s.push_back(R("[/SCENE]", "</H2>"));
    addFootnotes(s, [](int n) { return "<SUP><A href='#footnotes'>[" + std::to_string(n) + "]</a></SUP>"; });
    addPairs(s, {{"[H1]", "<H1>"}, {"[/H1]", "</H1>"}, {"[H2]", "<H2>"}, {"[/H2]", "</H2>"},
                 {"[H3]", "<H3>"}, {"[/H3]", "</H3>"}, {"[H4]", "<H4>"}, {"[/H4]", "</H4>"},
                 {"[IGNORE]", ""}, {"[/IGNORE]", ""},
                 {"[MONO]", "<font face=\"Courier New\">"}, {"[/MONO]", "</font>"},
                 {"[OL]", "<OL>"}, {"[/OL]", "</OL>"}, {"[UL]", "<UL>"}, {"[/UL]", "</UL>"},
                 {"[LI]", "<LI>"}, {"[/LI]", "</LI>"},
                 {"[B]", "<B>"}, {"[/B]", "</B>"}, {"[EM]", "<B><I>"}, {"[/EM]", "</I></B>"},
                 {"[I]", "<I>"}, {"[/I]", "</I>"}, {"[U]", "<U>"}, {"[/U]", "</U>"}});
    s.push_back(R("[BREAK]", o.HTMLBreak));
    addPairs(s, {{"[QUOTE]", "<blockquote><P align=\"center\"><I>"}, {"[/QUOTE]", "</I></P></blockquote>"}});
    s.push_back(R("[SPEECH]", opt(ctx, "Speech_HTML_Open")));
    s.push_back(R("[/SPEECH]", opt(ctx, "Speech_HTML_Close")));
    s.push_back(R("[THOUGHT]", opt(ctx, "Thought_HTML_Open")));
    s.push_back(R("[/THOUGHT]", opt(ctx, "Thought_HTML_Close")));
    addPairs(s, {{"[LEFT]", "<P align=\"left\">"}, {"[/LEFT]", "</P>"},
                 {"[RIGHT]", "<P align=\"right\">"}, {"[/RIGHT]", "</P>"},
                 {"[CENTER]", "<P align=\"center\">"}, {"[/CENTER]", "</P>"}, {"[BR]", "<BR>"},
                 {"[AN]", "<BLOCKQUOTE><i>"}, {"[/AN]", "</i></BLOCKQUOTE>"}});
    addMisreadDashes(s);
    ownMarkupDeliberate(s);
    s.push_back(F(deliberateCustomTags(ctx, TOutputMode::HTML)));
    s.push_back(F(urlTags(TOutputMode::HTML)));
    s.push_back(F(StripComments));
    bool judgeAgain = true;
    s.push_back(F(judgedBeforeLines(ctx, judgeAgain)));

    LinePass pass;
    pass.blocks = &kPostLineBlocks;
    pass.html = true;
    pass.open = "<P>";
    pass.close = "</P>";
    // The page first: the judgment before the line pass tells whether it is judged again.
    const std::string page = runLinePass(run(s, text), pass);
    return QuoteBytesToUtf8(finishedPage(ctx, page, judgeAgain));
}

namespace {

// Each item of a list begins a line of its own: "[UL][LI]a[/LI][LI]b[/LI][/UL]" is two lines of
// plain text, as it is two items on a page.
std::string itemsOnLinesOfTheirOwn(const std::string& text)
{
    if (tags::FindNoCase(text, "[LI]") == std::string::npos)
        return text;
    std::string out;
    out.reserve(text.size() + text.size() / 32);
    bool lineHasText = false;
    for (std::size_t at = 0; at < text.size();) {
        const char c = text[at];
        if (c == '[')
            if (const auto tag = tags::MatchTagAt(text, at)) {
                if (tag->tag->name == "LI" && !tag->closing && lineHasText) {
                    out += kCRLF;
                    lineHasText = false;
                }
                out.append(text, at, tag->length);
                at += tag->length;
                continue;
            }
        if (c == '\r' || c == '\n')
            lineHasText = false;
        else if (c != ' ' && c != '\t')
            lineHasText = true;
        out += c;
        ++at;
    }
    return out;
}

} // namespace

std::string TagsToText(const std::string& text, const TConvertContext& ctx)
{
    const TProjectProperties& o = *ctx.Export;
    std::vector<Step> s;
    // Comments go first: the emphasis marks written below ("*", "/", "*/") could otherwise pair
    // up into comment markers and swallow the author's text.
    s.push_back(F(sealedLinks(ctx)));
    s.push_back(F(StripCommentsTidyingLineStarts));
    s.push_back(F(customTags(ctx, TOutputMode::Text)));
    s.push_back(F(urlTags(TOutputMode::Text)));
    s.push_back(F(identityIfEmpty(ctx.ReplaceProjectVariables)));
    s.push_back(F([&ctx](const std::string& t) {
        return ctx.ExpandExportTemplate ? ctx.ExpandExportTemplate(t, "text.txt") : t;
    }));
    s.push_back(F(itemsOnLinesOfTheirOwn));
    addPairs(s, {{"[B]", "*"}, {"[/B]", "*"}, {"[EM]", "*/"}, {"[/EM]", "*/"}, {"[I]", "/"}, {"[/I]", "/"},
                 {"[U]", "_"}, {"[/U]", "_"}, {"[OL]", ""}, {"[/OL]", ""}, {"[UL]", ""}, {"[/UL]", ""},
                 {"[LI]", "* "}, {"[/LI]", ""}});
    addFootnotes(s, [](int n) { return "[" + std::to_string(n) + "]"; });
    if (o.ExportStripSceneHeaders) s.push_back(F(StripSceneBlocks));
    s.push_back(R("[SCENE]", lineBreakIf(o.BreakBeforeScene, std::string("[BREAK]") + kBreak) +
                                 opt(ctx, "Scene_Text_Open")));
    s.push_back(R("[/SCENE]", opt(ctx, "Scene_Text_Close")));
    s.push_back(R("[BREAK]", o.TextBreak + kBreak));
    addPairs(s, {{"[IGNORE]", ""}, {"[/IGNORE]", ""}});
    for (const auto& [tag, key] : {std::pair{"AN", "AN"}, {"THOUGHT", "Thought"}, {"SPEECH", "Speech"}}) {
        s.push_back(R(std::string("[") + tag + "]", opt(ctx, (std::string(key) + "_Text_Open").c_str())));
        s.push_back(R(std::string("[/") + tag + "]", opt(ctx, (std::string(key) + "_Text_Close").c_str())));
    }
    s.push_back(R("[QUOTE]", "~~~"));
    s.push_back(R("[/QUOTE]", std::string("~~~") + kBreak));
    s.push_back(R("[HR]", std::string("= = =") + kBreak));
    if (o.ConvertToSingle) s.push_back(F(SingleQuoteBytes));
    if (o.ExportFancyCap) s.push_back(F(SmartDoubleQuoteBytes));
    s.push_back(F([&ctx](const std::string& t) { return StripTags(t, ctx.CustomTags); }));
    return QuoteBytesToUtf8(run(s, text));
}

namespace {

enum class PostFormat { BBCode, Markdown };

// The two post formats share one chain; a row without a form in a format is left out of it.
std::string postConvert(const std::string& text, const TConvertContext& ctx, PostFormat f)
{
    const TProjectProperties& o = *ctx.Export;
    const bool bb = f == PostFormat::BBCode;
    const std::string name = bb ? "BBCode" : "MarkDown";
    const auto key = [&](const char* element, const char* side) {
        return opt(ctx, (std::string(element) + "_" + name + side).c_str());
    };
    struct Row {
        const char* find;
        const char* bbcode;   // nullptr: not in the BBCode chain
        const char* markdown; // nullptr: not in the Markdown chain
    };
    // In Markdown a list's item is the sign LayOutMarkdownBlocks gives it; a title's text is bold.
    static const Row kHeadRows[] = {
        {"[TITLE]", "[CENTER][SIZE=26]", "# "}, {"[/TITLE]", "[/SIZE][/CENTER]", ""},
        {"[H1]", "[SIZE=24]", "# "},   {"[/H1]", "[/SIZE]", ""},
        {"[H2]", "[SIZE=22]", "## "},  {"[/H2]", "[/SIZE]", ""},
        {"[H3]", "[SIZE=20]", "### "}, {"[/H3]", "[/SIZE]", ""},
        {"[H4]", "[SIZE=18]", "#### "}, {"[/H4]", "[/SIZE]", ""},
        {"[OL]", nullptr, ""}, {"[/OL]", nullptr, ""}, {"[UL]", nullptr, ""}, {"[/UL]", nullptr, ""},
        {"[/LI]", nullptr, ""},
        {"[QUOTE]", nullptr, "> "}, {"[/QUOTE]", nullptr, ""},
        {"&nbsp;", " ", " "},
    };
    // Monospace is code in Markdown: HTML, inside which the reader still reads emphasis (a code
    // span would show every sign of it as typed). BBCode keeps its own "[B]" and "[I]"; in Markdown
    // the emphasis is written last (EmphasisAsMarkdown), by the characters that then stand round it.
    static const Row kInlineRows[] = {
        {"[IGNORE]", "", ""}, {"[/IGNORE]", "", ""},
        {"[MONO]", "[PRE]", "<code>"}, {"[/MONO]", "[/PRE]", "</code>"},
        {"[EM]", "[B][I]", nullptr}, {"[/EM]", "[/I][/B]", nullptr},
    };
    // A line break inside a Markdown paragraph is a backslash at the end of the line. The tags that
    // Markdown has no form for go before the emphasis is written, so that it sees the characters that
    // will stand round it.
    static const Row kTailRows[] = {
        {"[BR]", "\n\r", "\\\n\r"},
        {"[AN]", "[QUOTE][I]", "> #### "}, {"[/AN]", "[/I][/QUOTE]", ""},
        {"\u2026", "...", "..."},
        {"[U]", nullptr, ""}, {"[/U]", nullptr, ""}, {"[LEFT]", nullptr, ""}, {"[/LEFT]", nullptr, ""},
        {"[RIGHT]", nullptr, ""}, {"[/RIGHT]", nullptr, ""}, {"[CENTER]", nullptr, ""}, {"[/CENTER]", nullptr, ""},
        {"[TABLE]", nullptr, ""}, {"[/TABLE]", nullptr, ""}, {"[TR]", nullptr, ""}, {"[/TR]", nullptr, ""},
        {"[TD]", nullptr, ""}, {"[/TD]", nullptr, ""}, {"[TH]", nullptr, ""}, {"[/TH]", nullptr, ""},
    };
    std::vector<Step> s;
    const auto addRows = [&](const auto& rows) {
        for (const Row& r : rows)
            if (const char* to = bb ? r.bbcode : r.markdown) s.push_back(R(r.find, to));
    };
    if (!bb) {
        // Comments first, as in plain text: no sign written later pairs up into a comment's marks.
        s.push_back(F(sealedLinks(ctx, true)));
        s.push_back(F(StripComments));
        s.push_back(F([&ctx](const std::string& t) {
            return EscapeProseForMarkdown(t, ReplacedCustomTagMarks(ctx.CustomTags));
        }));
        s.push_back(F(LayOutMarkdownBlocks));
    }
    addRows(kHeadRows);
    if (o.ExportStripSceneHeaders) s.push_back(F(StripSceneBlocks));
    // A Markdown break is a rule only on a line of its own.
    s.push_back(R("[SCENE]", lineBreakIf(o.BreakBeforeScene, bb ? "[BREAK]" : std::string("[BREAK]") + kBreak) +
                                 key("Scene", "_Open")));
    // In BBCode a mark stays visible as its number; in Markdown it is a footnote of the reader's,
    // defined by the chapter's footnote list after the text ("[^1]: ...").
    addFootnotes(s, [bb](int n) { return (bb ? "[" : "[^") + std::to_string(n) + "]"; });
    s.push_back(R("[/SCENE]", key("Scene", "_Close")));
    addRows(kInlineRows);
    s.push_back(R("[BREAK]", key("Tag", "")));
    s.push_back(R("[SPEECH]", key("Speech", "_Open")));
    s.push_back(R("[/SPEECH]", key("Speech", "_Close")));
    s.push_back(R("[THOUGHT]", key("Thought", "_Open")));
    s.push_back(R("[/THOUGHT]", key("Thought", "_Close")));
    addRows(kTailRows);
    addMisreadDashes(s);
    const TOutputMode mode = bb ? TOutputMode::BBCode : TOutputMode::Markdown;
    s.push_back(F(bb ? customTags(ctx, mode) : deliberateCustomTags(ctx, mode)));
    s.push_back(F(urlTags(mode)));
    if (bb) {
        s.push_back(F(StripComments));
    } else {
        s.push_back(F(EmphasisAsMarkdown));
        s.push_back(F([&ctx](const std::string& t) { return StripTags(t, ctx.CustomTags); }));
        // The HTML the post passes on to its reader's page, judged as the reader renders it.
        s.push_back(F([](const std::string& t) { return JudgeFinishedPage(t, TProsePage::Web, TPageReader::CommonMark); }));
    }
    const std::string lines = runLinePass(run(s, text), LinePass{});
    return QuoteBytesToUtf8(bb ? lines : MarkdownParagraphs(notesShownByEveryReader(undefinedNotesAsNumbers(lines))));
}

} // namespace

std::string TagsToBBCode(const std::string& text, const TConvertContext& ctx)
{
    return postConvert(text, ctx, PostFormat::BBCode);
}

std::string TagsToMarkdown(const std::string& text, const TConvertContext& ctx)
{
    return postConvert(text, ctx, PostFormat::Markdown);
}

std::string TagsToCustomExport(const std::string& text, const recTagFile& tf, const TConvertContext& ctx)
{
    const TProjectProperties& o = *ctx.Export;
    std::vector<Step> s;
    const auto pair = [&](const char* open, const char* close, const TTagPair& p) {
        s.push_back(R(open, p.Open));
        s.push_back(R(close, p.Close));
    };
    s.push_back(F(sealedLinks(ctx)));
    pair("[TITLE]", "[/TITLE]", tf.Title);
    // A mark reads as in plain text; the chapter's footnote list follows its text.
    addFootnotes(s, [](int n) { return "[" + std::to_string(n) + "]"; });
    if (o.ExportStripSceneHeaders) s.push_back(F(StripSceneBlocks));
    s.push_back(R("[SCENE]", lineBreakIf(o.BreakBeforeScene, tf.Break.Open + kBreak) + tf.Scene.Open));
    s.push_back(R("[/SCENE]", tf.Scene.Close));
    pair("[H1]", "[/H1]", tf.H1);
    pair("[H2]", "[/H2]", tf.H2);
    pair("[H3]", "[/H3]", tf.H3);
    pair("[H4]", "[/H4]", tf.H4);
    addPairs(s, {{"[IGNORE]", ""}, {"[/IGNORE]", ""}});
    pair("[MONO]", "[/MONO]", tf.Mono);
    pair("[B]", "[/B]", tf.Bold);
    addPairs(s, {{"[EM]", ""}, {"[/EM]", ""}});
    pair("[I]", "[/I]", tf.Italic);
    pair("[U]", "[/U]", tf.Underline);
    s.push_back(R("[BREAK]", tf.Break.Open));
    pair("[QUOTE]", "[/QUOTE]", tf.Quote);
    pair("[SPEECH]", "[/SPEECH]", tf.Speech);
    pair("[THOUGHT]", "[/THOUGHT]", tf.Thought);
    pair("[LEFT]", "[/LEFT]", tf.AlignLeft);
    pair("[RIGHT]", "[/RIGHT]", tf.AlignRight);
    pair("[CENTER]", "[/CENTER]", tf.AlignCenter);
    addPairs(s, {{"[AN]", ""}, {"[/AN]", ""}});
    s.push_back(R("[BR]", tf.BR.Open));
    if (o.ExportFancyCap) s.push_back(F(SmartDoubleQuoteBytes));
    s.push_back(F(StripComments));
    s.push_back(F(customTags(ctx, TOutputMode::HTML)));
    s.push_back(F(urlTags(TOutputMode::HTML)));

    LinePass pass;
    for (const TTagPair* p : {&tf.H1, &tf.H2, &tf.H3, &tf.H4, &tf.Title, &tf.Quote}) {
        pass.addMarker(p->Open);
        pass.addMarker(p->Close);
    }
    pass.addMarker(tf.Break.Open);
    pass.addMarker(tf.BR.Open);
    pass.open = tf.Paragraph.Open;
    pass.close = tf.Paragraph.Close;
    pass.header = &tf.Header;
    pass.footer = &tf.Footer;
    return QuoteBytesToUtf8(runLinePass(run(s, text), pass));
}

} // namespace markup
