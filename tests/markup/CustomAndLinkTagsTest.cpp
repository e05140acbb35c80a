// The work's custom tags, link tags and the tag stripper.
#include "MarkupTestSupport.h"

#include "core/TextRoutines.h"
#include "markup/CustomTags.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <random>

using markup::TOutputMode;

TEST(ConvertURLTags, ByMode)
{
    struct Case {
        const char* name;
        const char* input;
        TOutputMode mode;
        const char* expected;
    };
    const Case cases[] = {
        {"text", "See [URL=http://a.org]A[/URL].", TOutputMode::Text, "See [http://a.org] A."},
        {"html", "See [URL=http://a.org]A[/URL].", TOutputMode::HTML, "See <A href=\"http://a.org\">A</A>."},
        {"markdown", "See [URL=http://a.org]A[/URL].", TOutputMode::Markdown, "See <http://a.org> A."},
        {"bbcode leaves links alone", "[URL=x]A[/URL]", TOutputMode::BBCode, "[URL=x]A[/URL]"},
        {"latex leaves links alone", "[URL=x]A[/URL]", TOutputMode::LaTeX, "[URL=x]A[/URL]"},
        {"quoted addresses lose their quotes", "[URL=\"a\"]A[/URL] [url=' b ']B[/url]", TOutputMode::HTML,
         "<A href=\"a\">A</A> <A href=\"b\">B</A>"},
        {"earlier bracket tags do not end the link", "[B]x[/B] [URL=a]A[/URL]", TOutputMode::Text, "[B]x[/B] [a] A"},
        {"the same link twice", "[URL=a]1[/URL][URL=A]2[/URL]", TOutputMode::Markdown,
         "<a href=\"a\">a</a> 1<a href=\"a\">a</a> 2"},
        {"an opening running into its closing tag stays with it", "[URL=a]A[/URL] [URL=b B[/URL] c",
         TOutputMode::HTML, "<A href=\"a\">A</A> [URL=b B[/URL] c"},
        {"in every mode", "[URL=a <s[/URL] [URL=https://b.org]x[/URL]", TOutputMode::Markdown,
         "[URL=a <s[/URL] <https://b.org> x"},
        {"and without any closing bracket", "[URL=a]A[/URL] [URL=b B", TOutputMode::Text, "[a] A [URL=b B"},
        {"a closed link after an unclosed one", "[URL=x y[/URL] [URL=z]Z[/URL]", TOutputMode::HTML,
         "[URL=x y[/URL] <A href=\"z\">Z</A>"},
        {"an apostrophe stays in the address", "[URL=https://en.example.org/wiki/O'Brien]O[/URL]", TOutputMode::HTML,
         "<A href=\"https://en.example.org/wiki/O'Brien\">O</A>"},
        {"and in a quoted one", "[URL='https://en.example.org/wiki/O'Brien']O[/URL]", TOutputMode::Text,
         "[https://en.example.org/wiki/O'Brien] O"},
        {"a double quote inside is encoded", "[URL=https://example.org/say\"hi\"]S[/URL]", TOutputMode::HTML,
         "<A href=\"https://example.org/say%22hi%22\">S</A>"},
        {"only the enclosing pair goes", "[URL=\"https://example.org/say\"hi\"\"]S[/URL]", TOutputMode::HTML,
         "<A href=\"https://example.org/say%22hi%22\">S</A>"},
        {"a lone opening quote goes", "[URL=\"https://example.org/a]A[/URL]", TOutputMode::HTML,
         "<A href=\"https://example.org/a\">A</A>"},
        {"a lone closing quote goes", "[URL=https://a.org/x\"]bad quote[/URL]", TOutputMode::HTML,
         "<A href=\"https://a.org/x\">bad quote</A>"},
        {"mismatched quotes go", "[URL=\"https://a.org/x']A[/URL] [URL='https://a.org/y\"]B[/URL]", TOutputMode::Text,
         "[https://a.org/x] A [https://a.org/y] B"},
        {"a closing quote with a partner inside stays", "[URL=https://a.org/say\"hi\"]S[/URL] [URL='https://a.org/O'Brien]O[/URL]",
         TOutputMode::Text, "[https://a.org/say\"hi\"] S [https://a.org/O'Brien] O"},
        {"an ampersand is a reference in the attribute", "[URL=https://example.org/?q=a&not_b=1]Q[/URL]",
         TOutputMode::HTML, "<A href=\"https://example.org/?q=a&amp;not_b=1\">Q</A>"},
        {"an automatic link is encoded", "[URL= https://example.org/a b<c> ]x[/URL]", TOutputMode::Markdown,
         "<https://example.org/a%20b%3Cc%3E> x"},
        {"a link tag inside an address that runs into its closing tag is the writer's text",
         "[URL=[URL=x]a[/URL]", TOutputMode::Text, "[URL=[URL=x]a[/URL]"},
        {"a link tag inside a page's address is part of it",
         "[URL=[URL=onmouseover=alert(1)//]x] y[/URL]", TOutputMode::HTML,
         "<A href=\"%5BURL=onmouseover=alert(1)//%5Dx\"> y</A>"},
        {"and of a post's", "[URL=[URL=https://a.org/]x] y", TOutputMode::Markdown,
         "<a href=\"%5BURL=https://a.org/%5Dx\">\\%5BURL\\=https\\:\\/\\/a\\.org\\/\\%5Dx</a>  y"},
        {"bracket tags in an address are part of it", "[URL=https://a.org/[B]x[/B]]A[/URL] [url=b[FN01]]B[/url]",
         TOutputMode::HTML, "<A href=\"https://a.org/%5BB%5Dx%5B/B%5D\">A</A> <A href=\"b%5BFN01%5D\">B</A>"},
        {"in every mode, where no later step reads them", "[URL=https://a.org/[B]x[/B]]A[/URL]", TOutputMode::Text,
         "[https://a.org/%5BB%5Dx%5B/B%5D] A"},
        {"and in a post", "[URL=https://a.org/[FN01]]A[/URL]", TOutputMode::Markdown, "<https://a.org/%5BFN01%5D> A"},
        {"a bracket in an address that never pairs leaves the opening unclosed", "[URL=https://a.org/[x]A[/URL] b",
         TOutputMode::HTML, "[URL=https://a.org/[x]A[/URL] b"},
        {"an address not given leads nowhere", "[URL=]A[/URL] [URL=\"\"]B[/URL] [URL= http:// ]C[/URL]",
         TOutputMode::HTML, "<A>A</A> <A>B</A> <A>C</A>"},
        {"in a post and in text too", "[URL=]A[/URL] [URL=mailto:]B[/URL]", TOutputMode::Markdown, "A B"},
        {"in text", "[URL=]A[/URL].", TOutputMode::Text, "A."},
        {"a post's table holds an HTML link", "<table><tr><td>[URL=https://a.org/]A[/URL]</td></tr></table> [URL=b]B",
         TOutputMode::Markdown, "<table><tr><td><A href=\"https://a.org/\">A</A></td></tr></table> <A href=\"b\">B</A>"},
        {"as does each line of an HTML block, and no paragraph",
         "> * <div>\\\r\n[URL=https://a.org/]A[/URL]\r\n[URL=https://b.org/]B[/URL]\r\n[CENTER]<pre>\r\n\r\n"
         "[URL=https://c.org/]C[/URL]\r\n</pre>[URL=https://d.org/]D[/URL]\r\nAfter [URL=https://e.org/]E[/URL]",
         TOutputMode::Markdown,
         "> * <div>\\\r\n<A href=\"https://a.org/\">A</A>\r\n<https://b.org/> B\r\n[CENTER]<pre>\r\n\r\n"
         "<A href=\"https://c.org/\">C</A>\r\n</pre><A href=\"https://d.org/\">D</A>\r\nAfter <https://e.org/> E"},
        {"an address without a scheme stays a link in a post", "[URL=b]B[/URL] [URL=a_b*c&d]x[/URL]",
         TOutputMode::Markdown, "<a href=\"b\">b</a> B <a href=\"a_b*c&amp;d\">a\\_b\\*c\\&d</a> x"},
        {"as an address whose scheme a post's reader does not take", "[URL=x:y]X[/URL] [URL=1a:b]Y[/URL]",
         TOutputMode::Markdown, "<a href=\"x:y\">x\\:y</a> X <a href=\"1a:b\">1a\\:b</a> Y"},
        {"a link tag never reaches over a line's end",
         "Never [URL=https://a.org/open a<b\r\nOpened [URL=https://a.org/noend]label\nSee [URL=x\r]y[/URL]",
         TOutputMode::HTML,
         "Never [URL=https://a.org/open a<b\r\nOpened <A href=\"https://a.org/noend\">label</A>\nSee [URL=x\r]y</A>"},
        {"a page's link left open ends with its line", "[URL=a]x [URL=b]y[/URL] [URL=c]z\r\n[B]w[/URL]\r\n[URL=d]v [URL=e <f[/URL]",
         TOutputMode::HTML,
         "<A href=\"a\">x <A href=\"b\">y</A> <A href=\"c\">z</A>\r\n[B]w</A>\r\n<A href=\"d\">v [URL=e <f[/URL]</A>"},
        {"nor does an address", "[URL=[URL=a]b\r\nc] d", TOutputMode::Markdown, "[URL=[URL=a]b\r\nc] d"},
        {"a script address makes no link", "See [URL=javascript:alert(1)]x[/URL] and [URL=https://a.org]A[/URL].",
         TOutputMode::HTML, "See [URL=javascript:alert(1)]x[/URL] and <A href=\"https://a.org\">A</A>."},
        {"however its scheme is written", "[URL=\" JavaScript:alert(1)\"]x[/URL] [url='vbscript:msgbox(2)']y",
         TOutputMode::HTML, "[URL=\" JavaScript:alert(1)\"]x[/URL] [url='vbscript:msgbox(2)']y"},
        {"nor a page of data", "[URL=data:text/html,<script>alert(3)</script>]x[/URL]", TOutputMode::Markdown,
         "[URL=data:text/html,<script>alert(3)</script>]x[/URL]"},
        {"nor in plain text", "[URL=javascript:alert(4)]x[/URL] [URL=a]A[/URL]", TOutputMode::Text,
         "[URL=javascript:alert(4)]x[/URL] [a] A"},
        {"a script address whose brackets pair is still no link", "[URL=javascript:f([1])]x[/URL] [url=data:[B]y[/B]]z",
         TOutputMode::HTML, "[URL=javascript:f([1])]x[/URL] [url=data:[B]y[/B]]z"},
        {"a script opening inside a link's address is part of it, sealed", "[URL=[URL=javascript:alert(5)]x]y",
         TOutputMode::Text, "[%5BURL=javascript:alert(5)%5Dx] y"},
        {"and leads nowhere but where typed", "[URL=[URL=javascript:alert(5)]x]y", TOutputMode::HTML,
         "<A href=\"%5BURL=javascript:alert(5)%5Dx\">y</A>"},
        {"a link inside a script address is the writer's text with it", "[URL=javascript:[URL=a]b]c [URL=d]D[/URL]",
         TOutputMode::Text, "[URL=javascript:[URL=a]b]c [d] D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::ConvertURLTags(c.input, c.mode), c.expected);
    }
}

// The link's own form, as a reader of links knows it (not the converter's routines): the address
// between "[URL=" and "]" trimmed, its enclosing quotes, or a lone or mismatched one at either end,
// taken off.
std::string ownAddress(std::string typed)
{
    const auto trim = [](std::string t) {
        while (!t.empty() && static_cast<unsigned char>(t.front()) <= ' ')
            t.erase(0, 1);
        while (!t.empty() && static_cast<unsigned char>(t.back()) <= ' ')
            t.pop_back();
        return t;
    };
    std::string a = trim(typed);
    const char opening = !a.empty() && (a.front() == '"' || a.front() == '\'') ? a.front() : '\0';
    if (opening)
        a.erase(0, 1);
    if (!a.empty() && (a.back() == '"' || a.back() == '\'') &&
        (a.back() == opening || std::count(a.begin(), a.end(), a.back()) % 2 == 1))
        a.pop_back();
    return trim(a);
}

// Whether an address leads anywhere: something is written, and after a scheme ("mailto:",
// "http://") more than the slashes that start a host.
bool ownGiven(const std::string& address)
{
    static const QRegularExpression bare(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:\\s*/{0,2}\\s*$"));
    return !address.empty() && !bare.match(QString::fromStdString(address)).hasMatch();
}

// An href as the URL standard lets it stand: every byte a URL cannot hold written "%XX" (a "[" too,
// so that no link tag stands in it), a "%" that starts no escape too.
std::string ownHref(const std::string& address)
{
    const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    std::string out;
    for (std::size_t i = 0; i < address.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        const bool escape = c <= 0x20 || c == 0x7F || std::strchr("\"<>\\^`{|}[", c) != nullptr ||
                            (c == '%' && !(i + 2 < address.size() && hex(address[i + 1]) && hex(address[i + 2])));
        if (!escape) {
            out += static_cast<char>(c);
            continue;
        }
        char code[4];
        std::snprintf(code, sizeof code, "%%%02X", c);
        out += code;
    }
    return out;
}

// Whether a browser following the address runs it: its scheme, blanks and controls before it and
// tabs and line breaks in it dropped, any letter case, is javascript, vbscript or data.
bool ownRunsScript(const std::string& address)
{
    std::string a;
    for (char c : address)
        if (c != '\t' && c != '\n' && c != '\r' && !(a.empty() && static_cast<unsigned char>(c) <= ' '))
            a += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return a.rfind("javascript:", 0) == 0 || a.rfind("vbscript:", 0) == 0 || a.rfind("data:", 0) == 0;
}

// The link of a Markdown post: an automatic link "<href>" where the address starts with a scheme a
// CommonMark reader takes (a letter, then 1 to 31 letters, digits, "+", "." or "-", then ":"),
// else an HTML link showing the address, its ASCII punctuation escaped with a backslash.
std::string ownMarkdownLink(const std::string& address)
{
    const std::string href = ownHref(address);
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]{1,31}:"));
    if (scheme.match(QString::fromStdString(href)).hasMatch())
        return "<" + href + ">";
    std::string shown;
    for (char c : address) {
        if (std::ispunct(static_cast<unsigned char>(c)))
            shown += '\\';
        shown += c;
    }
    return "<a href=\"" + ReplaceAll(href, "&", "&amp;") + "\">" + shown + "</a>";
}

// Where the opening at `at` closes: at the "]" that pairs with its "[" on its line, brackets
// inside its address paired as they stand. npos when none does, or when its address holds a
// closing tag.
std::size_t closingBracket(const std::string& text, std::size_t at)
{
    int depth = 0;
    for (std::size_t i = at; i < text.size() && text[i] != '\r' && text[i] != '\n'; ++i) {
        if (text[i] == '[')
            ++depth;
        else if (text[i] == ']' && --depth == 0)
            return S(Q(text.substr(at + 5, i - at - 5)).toUpper()).find("[/URL]") == std::string::npos ? i : std::string::npos;
    }
    return std::string::npos;
}

// The conversion done round by round: replace every copy of the first link tag, start over. An
// address keeps its brackets as "%5B" and "%5D", in every form.
std::string convertRounds(const std::string& text, TOutputMode mode)
{
    // Each closing tag marked "\x01" and each link made "\x02", for the line to settle which
    // closing tag ends a link.
    std::string r = ReplaceAll(text, "[/URL]", "\x01");
    // Tags whose address would run script stay; the search goes on after them.
    std::size_t kept = 0;
    while (true) {
        const QString q = Q(r.substr(kept));
        const qsizetype start = q.indexOf(QLatin1String("[URL="), 0, Qt::CaseInsensitive);
        if (start < 0) break;
        const std::size_t s = kept + S(q.left(start)).size();
        const std::size_t end = closingBracket(r, s);
        if (end == std::string::npos) break;
        const std::string tag = r.substr(s, end - s + 1);
        const std::string address = ownAddress(tag.substr(5, tag.size() - 6));
        if (ownRunsScript(address)) {
            kept = end + 1;
            continue;
        }
        const std::string sealed = ReplaceAll(ReplaceAll(address, "[", "%5B"), "]", "%5D");
        const std::string before = r.substr(0, kept);
        r = before + ReplaceAll(r.substr(kept), tag,
                                "\x02" + std::string(
                                !ownGiven(address)          ? (mode == TOutputMode::HTML ? "<A>" : "")
                                : mode == TOutputMode::Text ? "[" + sealed + "] "
                                : mode == TOutputMode::HTML ? "<A href=\"" + ReplaceAll(ownHref(sealed), "&", "&amp;") + "\">"
                                                            : ownMarkdownLink(sealed) + " "));
    }
    return r;
}

// Round by round between the openings that are no links, which stay as the writer's text: one whose
// address runs script through its own "]", one that never closes with the "[/URL]" its address ran
// into (one before the next opening), else with its first "]".
std::string convertByRounds(const std::string& text, TOutputMode mode)
{
    const std::string upper = S(Q(text).toUpper());
    std::string out;
    std::size_t piece = 0;
    for (std::size_t at = upper.find("[URL="); at != std::string::npos;) {
        const std::size_t paired = closingBracket(text, at);
        const bool script = paired != std::string::npos && ownRunsScript(ownAddress(text.substr(at + 5, paired - at - 5)));
        if (paired != std::string::npos && !script) {
            at = upper.find("[URL=", paired + 1); // what its address holds is part of it
            continue;
        }
        // An opening kept as typed is marked "\x03", unless it took in its closing tag.
        if (script) {
            out += convertRounds(text.substr(piece, at - piece), mode) + text.substr(at, paired + 1 - at) + "\x03";
            piece = paired + 1;
            at = upper.find("[URL=", piece);
            continue;
        }
        const std::size_t closing = upper.find("[/URL]", at + 5);
        const std::size_t close = text.find(']', at + 5);
        const std::size_t end = closing < upper.find("[URL=", at + 5) ? closing + 6
                                : close == std::string::npos     ? text.size()
                                                                 : close + 1;
        out += convertRounds(text.substr(piece, at - piece), mode) + text.substr(at, end - at) +
               (closing != std::string::npos && end == closing + 6 ? "" : "\x03");
        piece = end;
        at = upper.find("[URL=", end);
    }
    return out + convertRounds(text.substr(piece), mode);
}

// Each line on its own, as convertByRounds converts it: a closing tag after an opening kept as typed
// is the writer's text with it, and any other is a link's end; a page's link still open at the end
// of a line is closed there.
std::string convertLinesByRounds(const std::string& text, TOutputMode mode)
{
    const auto line = [mode](const std::string& typed) {
        std::string made;
        bool open = false;
        bool typedOpening = false;
        for (const char c : convertByRounds(typed, mode)) {
            if (c == '\x02') {
                open = true;
                typedOpening = false;
            } else if (c == '\x03') {
                typedOpening = true;
            } else if (c == '\x01') {
                made += typedOpening ? "[/URL]" : mode == TOutputMode::HTML ? "</A>" : "";
                open = open && typedOpening;
                typedOpening = false;
            } else {
                made += c;
            }
        }
        if (mode == TOutputMode::HTML && open)
            made += "</A>";
        return made;
    };
    std::string out;
    std::size_t start = 0;
    for (std::size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        out += line(text.substr(start, end - start)) + "\r\n";
        start = end + 2;
    }
    return out + line(text.substr(start));
}

TEST(ConvertURLTags, OnePassMatchesReplacingRoundByRound)
{
    // Links whose addresses never repeat, unclosed openings, openings of script addresses, stray
    // brackets and line breaks; an opening without a "]" of its own takes the next link on its line
    // into its address, whole, unless it runs into a closing tag first.
    std::mt19937 rng(2024);
    int address = 0;
    for (int n = 0; n < 3000; ++n) {
        std::string text;
        for (int i = 0; i < 1 + n % 12; ++i) {
            switch (rng() % 10) {
            case 9: text += "[URL=javascript:a" + std::to_string(address++) + "]"; break;
            case 8: text += "[url=' Data:text/html,b" + std::to_string(address++) + "']"; break;
            case 7: text += "\r\n"; break;
            case 0: text += "[URL=a" + std::to_string(address++) + "]"; break;
            case 1: text += "[url='b" + std::to_string(address++) + "']"; break;
            case 2: text += "[/URL]"; break;
            case 3: text += "[URL=c" + std::to_string(address++) + " "; break;
            case 4: text += "]"; break;
            case 5: text += "[B]x"; break;
            default: text += " word "; break;
            }
        }
        for (TOutputMode mode : {TOutputMode::Text, TOutputMode::HTML, TOutputMode::Markdown})
            ASSERT_EQ(markup::ConvertURLTags(text, mode), convertLinesByRounds(text, mode)) << text;
    }
}

TEST(ApplyCustomTags, ReplacesByModeInListOrder)
{
    const markup::TCustomTags tags = {CustomTag("[NOTE]", "[/NOTE]", "n"), CustomTag("[NO", "]", "late")};
    // The earlier tag wins where two Open strings overlap; any letter case matches.
    EXPECT_EQ(markup::ApplyCustomTags("[note]x[/Note]", TOutputMode::HTML, tags), "<n:html>x</n:html>");
    EXPECT_EQ(markup::ApplyCustomTags("[NOTE]x[/NOTE]", TOutputMode::Text, tags), "<n:txt>x</n:txt>");
    EXPECT_EQ(markup::ApplyCustomTags("[NOTE]x[/NOTE]", TOutputMode::LaTeX, tags), "<n:latex>x</n:latex>");
    EXPECT_EQ(markup::ApplyCustomTags("[NOTE]x[/NOTE]", TOutputMode::BBCode, tags), "<n:bbcode>x</n:bbcode>");
    // Markdown takes the Markdown contents, not the BBCode ones.
    EXPECT_EQ(markup::ApplyCustomTags("[NOTE]x[/NOTE]", TOutputMode::Markdown, tags), "<n:md>x</n:md>");
}

TEST(ApplyCustomTags, SkipsTagsWithABlankMark)
{
    markup::TCustomTag openOnly = CustomTag("[X]", "  ", "x");
    markup::TCustomTag noContent = CustomTag("[Y]", "[/Y]", "y");
    noContent.OpenContent = {};
    noContent.CloseContent = {};
    EXPECT_EQ(markup::ApplyCustomTags("[X]a  b [Y]c[/Y]", TOutputMode::HTML, {openOnly, noContent}), "[X]a  b c");
}

// A custom tag is its name however a reader ignoring case reads it: in the other letter case,
// with its accents typed as one character or two parts, with "ss" for "ß". Exports replace it and
// Strip CTD Tags removes it.
TEST(ApplyCustomTags, TagsMatchAsAReaderIgnoringCaseReadsThem)
{
    const markup::TCustomTags tags = {CustomTag("[Caf\u00E9]", "[/Caf\u00E9]", "c"),
                                      CustomTag("[Stra\u00DFe]", "[/Stra\u00DFe]", "s"),
                                      CustomTag("[\u03A3\u039F\u03A6\u0399\u0391]", "[/\u03A3\u039F\u03A6\u0399\u0391]", "g")};
    const struct {
        const char* text;
        const char* html;
    } cases[] = {
        {"[CAFE\u0301]x[/cafe\u0301]", "<c:html>x</c:html>"},
        {"[STRASSE]x[/strasse]", "<s:html>x</s:html>"},
        {"[\u03C3\u03BF\u03C6\u03B9\u03B1]x[/\u03A3\u03BF\u03C6\u03B9\u03B1]", "<g:html>x</g:html>"},
        {"[Cafe]x[/Cafe]", "[Cafe]x[/Cafe]"}, // a letter without its accent is another tag
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markup::ApplyCustomTags(c.text, TOutputMode::HTML, tags), c.html) << c.text;
        const std::string stripped = markup::StripTags(c.text, tags);
        EXPECT_EQ(stripped, std::string(c.html) == c.text ? c.text : "x") << c.text;
    }
}

TEST(ReadCustomTags, FromTheWorkDocument)
{
    TBigIniFile ini(S(testenv::path(QStringLiteral("work.quil"))));
    ini.WriteNumberedList("CustomCTDTags", {"Aside", "Empty"});
    ini.WriteString("CustomTag_Aside", "Open", "{a}");
    ini.WriteString("CustomTag_Aside", "Close", "{/a}");
    ini.WriteString("CustomTag_Aside", "MarkDownOpenContent", "_");
    ini.WriteString("CustomTag_Aside", "MarkDownCloseContent", "_");
    ini.WriteString("CustomTag_Aside", "HTMLOpenContent", "<em>");
    const markup::TCustomTags tags = markup::ReadCustomTags(&ini);
    ASSERT_EQ(tags.size(), 2u);
    EXPECT_EQ(markup::ApplyCustomTags("{a}x{/a}", TOutputMode::Markdown, tags), "_x_");
    EXPECT_EQ(markup::ApplyCustomTags("{a}x{/a}", TOutputMode::HTML, tags), "<em>x");
    EXPECT_TRUE(markup::ReadCustomTags(nullptr).empty());
}

TEST(StripTags, Cases)
{
    struct Case {
        const char* name;
        const char* input;
        const char* expected;
    };
    const Case cases[] = {
        {"every fixed tag, any case", "[title]T[/TITLE][B]b[/b][TABLE][TR][TD]c[/TD][/TR][/TABLE][BREAK]", "Tbc"},
        {"a line break is a line end", "a[br]b[BR]", "a\r\nb\r\n"},
        {"unknown bracketed words stay", "[HR] [FN21] [FN1] [PRE] [WordB]", "[HR] [FN21] [FN1] [PRE] [WordB]"},
        {"footnote marks go", "a[FN01]b[fn20]", "ab"},
        {"links leave their label", "go [URL=\"x\"]there[/URL] now", "go there now"},
        {"a link after a footnote mark", "a[FN01] [URL=x]b[/URL]", "a b"},
        {"two links", "[URL=a]1[/URL] [URL=b]2[/URL]", "1 2"},
        {"an unclosed link stays", "x[/URL] [URL=a b", "x [URL=a b"},
        {"a script link stays whole", "[URL=javascript:x]a[/URL] [url=b]c[/url]", "[URL=javascript:x]a[/URL] c"},
        {"with the closing tag it ran into", "[URL=a <s[/URL] and [URL=b]c[/URL]", "[URL=a <s[/URL] and c"},
        {"and one closed only on a later line", "x [URL=a\r\nb] [URL=c]d[/URL]", "x [URL=a\r\nb] d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(markup::StripTags(c.input, {}), c.expected);
    }
}

TEST(StripTags, RemovesTheWorksCustomMarks)
{
    markup::TCustomTag openOnly = CustomTag("{x}", "", "x");
    EXPECT_EQ(markup::StripTags("{X}a{/y}b{/Y}", {CustomTag("{y}", "{/y}", "y"), openOnly}), "ab");
    // Without a work there are no custom tags to remove.
    EXPECT_EQ(markup::StripTags("{x}a{/x}", {}), "{x}a{/x}");
}
