// Every export that has an import of its own, sent out of a work of thirteen chapters in every
// script with every tag, and brought back into a fresh work through that import, as an author
// does it through the menu: the Markdown paths through a CommonMark reader (pandoc) into HTML and
// the HTML import, the rich-text import through pandoc's RTF of the pages. Nothing may be lost,
// added, run into the line before it or into another chapter. What an export writes by design
// around the writer's words (its frame: titles, the footnote list, the signs of plain-text
// emphasis) is named below per export.
#include "ExportsTestSupport.h"

#include "chapters/ChapterFileExports.h"
#include "markup/ChapterImport.h"
#include "markup/CtdFile.h"
#include "markup/EbookConvert.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "markup/uDLGEditor.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QApplication>
#include <QClipboard>
#include <QDirIterator>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>

namespace {

// ---- The corpus --------------------------------------------------------------------------------

// A generator of our own: the same corpus from the same seed with every compiler and library.
struct Seeded {
    std::uint64_t state;
    std::uint32_t next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state >> 11);
    }
    int below(int n) { return static_cast<int>(next() % static_cast<std::uint32_t>(n)); }
    bool chance(int percent) { return below(100) < percent; }
    template <class T>
    const T& pick(const std::vector<T>& v) { return v[static_cast<std::size_t>(below(static_cast<int>(v.size())))]; }
};

const std::vector<std::vector<std::string>> kScripts = {
    {"caf\u00E9", "na\u00EFve", "Zo\u00EB", "\u0153uvre", "gar\u00E7on", "\u00C5ngstr\u00F6m", "\u00FCber", "se\u00F1or",
     "fj\u00F6r\u00F0ur", "d\u00E9j\u00E0", "\u0141\u00F3d\u017A", "\u00DEorn"},
    {"\u03BA\u03B1\u03BB\u03B7\u03BC\u03AD\u03C1\u03B1", "\u03B8\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1",
     "\u1F48\u03B4\u03C5\u03C3\u03C3\u03B5\u03CD\u03C2", "\u03C8\u03C5\u03C7\u03AE", "\u03BB\u03CC\u03B3\u03BF\u03C2",
     "\u039F\u0394\u03A5\u03A3\u03A3\u0395\u0391\u03A3"},
    {"\u043F\u0440\u0438\u0432\u0435\u0442", "\u041C\u043E\u0441\u043A\u0432\u0430", "\u0451\u043B\u043A\u0430",
     "\u0449\u0443\u043A\u0430", "\u0416\u0438\u0437\u043D\u044C"},
    {"\u9759\u304B\u306B", "\u6771\u4EAC", "\u6F22\u5B57", "\uD55C\uAD6D\uC5B4", "\u3072\u3089\u304C\u306A",
     "\u30AB\u30BF\u30AB\u30CA", "\u300C\u9759\u304B\u306B\u300D"},
    {"\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35", "\u0E20\u0E32\u0E29\u0E32\u0E44\u0E17\u0E22", "\u0E02\u0E2D\u0E1A\u0E04\u0E38\u0E13"},
    {"\u0645\u0631\u062D\u0628\u0627", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629", "\u0643\u062A\u0627\u0628"},
    {"\U0001F469", "\U0001F469\u200D\U0001F469\u200D\U0001F467", "\U0001F1EF\U0001F1F5", "\U0001F44D\U0001F3FD",
     "\u2764\uFE0F", "\U0001F30A"},
    {"end.", "(aside)", "\u00ABquoted\u00BB", "Tom's", "fifty-two", "3.5", "AT&T", "x<y", "a>b", "harbour", "lantern"},
};

// One line of a chapter as stored, and what a reader of it sees: on a page (and through every
// reader of pages) and in plain text, where HTML typed on purpose is its characters. A line break
// "[BR]" parts the words on either side of it; a comment is seen by no reader.
struct LineBuilder {
    std::string text, page, plain;
    LineBuilder& say(const std::string& s) { return both(s, s); }
    LineBuilder& both(const std::string& onPage, const std::string& inPlain)
    {
        text += inPlain;
        page += onPage;
        plain += inPlain;
        return *this;
    }
    LineBuilder& tag(const std::string& t)
    {
        text += t;
        return *this;
    }
    LineBuilder& br()
    {
        text += "[BR]";
        page += "\n";
        plain += "\n";
        return *this;
    }
    // A tag after which (or before which) a page, plain text or both go on on a new line: the end of
    // an item of a list, a block within a line.
    LineBuilder& parts(const std::string& t, bool onPage, bool inPlain)
    {
        text += t;
        page += onPage ? "\n" : "";
        plain += inPlain ? "\n" : "";
        return *this;
    }
    LineBuilder& html(const std::string& typed, const std::string& seen)
    {
        text += typed;
        page += seen;
        plain += typed;
        return *this;
    }
};

struct CorpusChapter {
    std::string title;
    std::vector<LineBuilder> lines;
    std::vector<std::string> notes; // footnotes 1, 2, ...
};

const std::vector<std::string> kInline = {"B", "I", "U", "EM", "MONO", "IGNORE", "SPEECH", "THOUGHT"};

// A few words of the scripts, some of them in a tag of the text's own, or two; one of them perhaps
// with a tag inside it.
void prose(Seeded& r, LineBuilder& l, int words)
{
    for (int i = 0; i < words; ++i) {
        if (i > 0)
            l.say(" ");
        const std::string w = r.pick(r.pick(kScripts));
        if (r.chance(25)) {
            const std::string t = r.pick(kInline);
            const bool two = r.chance(30);
            const std::string inner = two ? r.pick(kInline) : std::string();
            l.tag("[" + t + "]");
            if (two && inner != t)
                l.tag("[" + inner + "]");
            l.say(w);
            if (two && inner != t)
                l.tag("[/" + inner + "]");
            l.tag("[/" + t + "]");
        } else if (r.chance(5) && w.size() > 4 &&
                   std::all_of(w.begin(), w.end(), [](char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); })) {
            l.say(w.substr(0, 2)).tag("[I]").say(w.substr(2, 2)).tag("[/I]").say(w.substr(4));
        } else {
            l.say(w);
        }
    }
}

// Lines of the writer's own that readers are known to take for something else.
std::vector<LineBuilder> typedLines()
{
    std::vector<LineBuilder> v;
    const auto add = [&v](const std::function<void(LineBuilder&)>& make) {
        LineBuilder l;
        make(l);
        v.push_back(l);
    };
    add([](LineBuilder& l) { l.say("First half").br().say("second half"); });
    add([](LineBuilder& l) { l.tag("[UL][LI]").say("rope").parts("[/LI][LI]", true, true).say("lamp oil").tag("[/LI][/UL]"); });
    add([](LineBuilder& l) { l.tag("[OL][LI]").say("first").parts("[/LI][LI]", true, true).say("second").tag("[/LI][/OL]"); });
    add([](LineBuilder& l) { l.tag("[I]").say("\u300C\u9759\u304B\u306B\u300D").tag("[/I]").say("\u3068\u8A00\u3063\u305F\u3002"); });
    add([](LineBuilder& l) { l.say("The clock said ").tag("[MONO]").say("3:11").tag("[/MONO]").say(" then."); });
    add([](LineBuilder& l) { l.say("```"); });
    add([](LineBuilder& l) { l.say("~~~ and more"); });
    for (const char* sign : {"# not a heading", "> not a quotation", "- not a list", "* not a list", "+ not a list",
                             "1. not a list", "2) not a list", "---", "***", "===", "#5 on the list"})
        add([sign](LineBuilder& l) { l.say(sign); });
    add([](LineBuilder& l) { l.say("Left").br().say("- after a break").br().say("=== and").br().say("1. more"); });
    add([](LineBuilder& l) { l.say("2*3*4 and snake_case and _under_ and a\\b and C:\\"); });
    add([](LineBuilder& l) {
        l.say("A comment ").html("<!-- holding -- dashes -->", "").say(" in prose.");
    });
    add([](LineBuilder& l) { l.html("<!-- opening -- the line --> ", "").say("She walked."); });
    add([](LineBuilder& l) { l.tag("/* a note to self */").say(" She left."); });
    add([](LineBuilder& l) { l.say("either/").tag("[I]").say("or").tag("[/I]").say(" and/or ").tag("[B]").say("x").tag("[/B]").say("/y"); });
    add([](LineBuilder& l) { l.say("un").tag("[I]").say("believ").tag("[/I]").say("able and ").tag("[B][I]").say("both").tag("[/I][/B]"); });
    add([](LineBuilder& l) {
        l.tag("[I]").say("a").tag("[/I][B]").say("b").tag("[/B][EM]").say("c").tag("[/EM][I]").say("d").tag("[/I]");
    });
    add([](LineBuilder& l) {
        l.tag("[B]").say("Bold ").tag("[I]").say("and both").tag("[/B]").say(" then italic").tag("[/I]").say(".");
    });
    add([](LineBuilder& l) { l.tag("[EM]").say("(\u00AB\u6771\u4EAC\u00BB)").tag("[/EM]").say("x ").tag("[B]").say("\U0001F469").tag("[/B]").say("\u0E44\u0E17\u0E22"); });
    add([](LineBuilder& l) { l.html("E = mc<sup>2</sup>", "E = mc2").say(" holds."); });
    add([](LineBuilder& l) { l.html("x < y & z > w, 2 <3, &amp; typed, &#14; too", "x < y & z > w, 2 <3, & typed, &#14; too"); });
    add([](LineBuilder& l) { l.say("Read ").tag("[URL=https://example.org/a?b=1&c=2]").say("the page").tag("[/URL]").say(" first."); });
    add([](LineBuilder& l) { l.tag("[SPEECH]").say("\"Ahoy,\"").tag("[/SPEECH]").say(" and ").tag("[THOUGHT]").say("late again").tag("[/THOUGHT]").say("."); });
    add([](LineBuilder& l) { l.tag("[TITLE]").say("Part Two").br().say("The Ledger").tag("[/TITLE]"); });
    add([](LineBuilder& l) {
        l.say("Before ").parts("[H2]", true, false).say("a heading").parts("[/H2]", true, false).say(" after");
    });
    add([](LineBuilder& l) {
        l.say("Said ").parts("[QUOTE]", true, false).say("a quotation").parts("[/QUOTE]", true, true).say(" and on.");
    });
    add([](LineBuilder& l) { l.tag("[AN]").say("Check the date of the sailing.").tag("[/AN]"); });
    add([](LineBuilder& l) { l.tag("[IGNORE]").say("Not counted.").tag("[/IGNORE]"); });
    add([](LineBuilder& l) { l.say("Dots\u2026 and a dash \u2014 here, 'single' and \u201Ccurly\u201D."); });
    add([](LineBuilder& l) { l.say("Text ").parts("[BREAK]", true, false).parts("", true, true).say(" after the break"); });
    return v;
}

// Lines that stand for a block of their own.
void blockLine(Seeded& r, LineBuilder& l)
{
    static const std::vector<std::pair<std::string, std::string>> blocks = {
        {"[H1]", "[/H1]"},     {"[H2]", "[/H2]"},         {"[H3]", "[/H3]"},       {"[H4]", "[/H4]"},
        {"[SCENE]", "[/SCENE]"}, {"[QUOTE]", "[/QUOTE]"}, {"[AN]", "[/AN]"},       {"[CENTER]", "[/CENTER]"},
        {"[LEFT]", "[/LEFT]"}, {"[RIGHT]", "[/RIGHT]"},   {"[TITLE]", "[/TITLE]"},
    };
    const auto& [open, close] = r.pick(blocks);
    l.tag(open);
    prose(r, l, 2 + r.below(4));
    l.tag(close);
}

std::vector<CorpusChapter> corpus()
{
    Seeded r{0x5EED2024u};
    const std::vector<LineBuilder> typed = typedLines();
    std::vector<CorpusChapter> chapters(13);
    std::size_t nextTyped = 0;
    for (std::size_t c = 0; c < chapters.size(); ++c) {
        CorpusChapter& ch = chapters[c];
        ch.title = "Chapter " + std::to_string(c + 1) + " " + kScripts[c % 7][c % kScripts[c % 7].size()];
        const int lines = 10 + r.below(6);
        for (int i = 0; i < lines; ++i) {
            LineBuilder l;
            const int kind = r.below(10);
            if (kind < 5) {
                prose(r, l, 3 + r.below(9));
                if (r.chance(20)) {
                    const int n = static_cast<int>(ch.notes.size()) + 1;
                    if (n <= 3) {
                        l.tag(n < 10 ? "[FN0" + std::to_string(n) + "]" : "[FN" + std::to_string(n) + "]");
                        // A note of one word, which a Markdown reader must not take for a link's address.
                        ch.notes.push_back(n == 1 ? "Marginalia" + std::to_string(c + 1)
                                                  : "Note " + std::to_string(n) + " of " + std::to_string(c + 1) + " \u03C3\u03B7\u03BC\u03B5\u03AF\u03C9\u03C3\u03B7 " +
                                                        kScripts[3][static_cast<std::size_t>(n) % kScripts[3].size()]);
                    }
                }
                if (r.chance(15)) {
                    l.br();
                    prose(r, l, 2 + r.below(4));
                }
            } else if (kind < 8) {
                blockLine(r, l);
            } else if (nextTyped < typed.size()) {
                l = typed[nextTyped++];
            } else {
                l.tag(r.chance(50) ? "[BREAK]" : "[HR]");
            }
            ch.lines.push_back(l);
        }
        // A quotation and a centred block over two lines, and the list of a chapter.
        if (c % 4 == 0) {
            LineBuilder a, b;
            a.tag(c % 8 == 0 ? "[QUOTE]" : "[CENTER]").say("Time is what we want most,");
            b.say("but what we use worst.").tag(c % 8 == 0 ? "[/QUOTE]" : "[/CENTER]");
            ch.lines.push_back(a);
            ch.lines.push_back(b);
        }
    }
    // Every typed line is in the work, the last ones in its last chapters.
    for (std::size_t c = 0; nextTyped < typed.size(); c = (c + 1) % chapters.size())
        chapters[c].lines.push_back(typed[nextTyped++]);
    return chapters;
}

std::vector<TestChapter> asWork(const std::vector<CorpusChapter>& chapters)
{
    std::vector<TestChapter> work;
    for (const CorpusChapter& c : chapters) {
        TestChapter t;
        t.title = c.title;
        for (const LineBuilder& l : c.lines)
            t.lines.push_back(l.text);
        for (std::size_t n = 0; n < c.notes.size(); ++n)
            t.keys += "Footnote" + std::to_string(n) + "=" + c.notes[n] + "\r\n";
        work.push_back(t);
    }
    return work;
}

// ---- Reading what came back --------------------------------------------------------------------

enum class Reading {
    Plain, // a plain-text export: HTML typed on purpose is characters; emphasis is signs
    Page,  // a page or what a reader makes of one: HTML typed on purpose is HTML
    Raw,   // the text as stored, tags and all
};

std::vector<std::string> splitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            lines.push_back(line);
            line.clear();
            if (i + 1 < text.size() && text[i + 1] == (c == '\r' ? '\n' : '\r'))
                ++i;
        } else {
            line += c;
        }
    }
    if (!line.empty())
        lines.push_back(line);
    return lines;
}

std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

// The frame every export of this kind writes round the writer's words, taken out of what came
// back, and the signs that read the same either way made one. Applied alike to what was written.
std::string unframed(std::string line, Reading reading)
{
    static const std::vector<std::pair<QRegularExpression, QString>> always = {
        // The bracket tags the imports give back, and the footnote marks ("[1]", "[^1]").
        {QRegularExpression(QStringLiteral("\\[/?(?:B|I|U|EM|H[1-4]|TITLE|SCENE|QUOTE|AN|MONO|SPEECH|THOUGHT|LEFT|RIGHT|CENTER|"
                                           "OL|UL|LI|BR|BREAK|HR|IGNORE|FN\\d\\d)\\]|\\[URL=[^\\]]*\\]|\\[/URL\\]|\\[\\^?\\d{1,2}\\]"),
                            QRegularExpression::CaseInsensitiveOption),
         QString()},
        // The addresses of links, which plain text (in brackets) and Markdown write beside their
        // labels, each a word of its own.
        {QRegularExpression(QStringLiteral("(?<!\\S)\\[?https://example\\.org/a\\?b=1&c=2\\]?(?!\\S)")), QString()},
        // Quotes straightened and dashes made plain as a chapter takes them; the marks of speech
        // and thought, which every export writes its own way.
        {QRegularExpression(QStringLiteral("[\"'\u2018\u2019\u201C\u201D]")), QString()},
        {QRegularExpression(QStringLiteral("[\u2013\u2014]")), QStringLiteral("-")},
        {QRegularExpression(QStringLiteral("\u2026")), QStringLiteral("...")},
    };
    // Plain text writes emphasis, quotations, rules and breaks as signs, an author's note after "AN:".
    static const QRegularExpression plainSigns(QStringLiteral("[*/_~=]|-~-|AN:"));
    // A chapter takes straight quotes and plain dashes for curly ones and long ones as it is opened.
    static const std::vector<std::pair<QRegularExpression, QString>> asTaken = {
        {QRegularExpression(QStringLiteral("[\u2018\u2019]")), QStringLiteral("'")},
        {QRegularExpression(QStringLiteral("[\u201C\u201D]")), QStringLiteral("\"")},
        {QRegularExpression(QStringLiteral("[\u2013\u2014]")), QStringLiteral("-")},
    };
    QString s = QString::fromStdString(line);
    for (const auto& [re, by] : reading == Reading::Raw ? asTaken : always)
        s.replace(re, by);
    if (reading == Reading::Plain)
        s.replace(plainSigns, QString());
    return s.toStdString();
}

bool frameLine(const std::string& line, const CorpusChapter& c)
{
    static const std::set<std::string> fixed = {"EOF", "-=-=-=-=-=-=-=-=-", "Footnotes"};
    if (fixed.count(line))
        return true;
    for (const char* start : {"Project Title:", "Project Author:", "Chapter Title:"})
        if (line.rfind(start, 0) == 0)
            return true;
    for (const std::string& n : c.notes)
        if (line.find(unframed(n, Reading::Page)) != std::string::npos)
            return true;
    return false;
}

// The words of a chapter, line by line, as the reading sees them.
using Lines = std::vector<std::vector<std::string>>;

Lines expectedLines(const CorpusChapter& c, Reading reading)
{
    Lines out;
    for (const LineBuilder& l : c.lines) {
        if (reading == Reading::Raw) {
            out.push_back({unframed(l.text, reading)});
            continue;
        }
        for (const std::string& part : splitLines(reading == Reading::Page ? l.page : l.plain))
            if (std::vector<std::string> w = words(unframed(part, reading)); !w.empty())
                out.push_back(w);
    }
    return out;
}

Lines actualLines(const std::string& text, const CorpusChapter& c, Reading reading, const QString& frame)
{
    const QRegularExpression theirs(frame.isEmpty() ? QStringLiteral("(?!)") : frame);
    Lines out;
    for (std::string line : splitLines(text)) {
        line = QString::fromStdString(line).remove(theirs).toStdString();
        if (reading == Reading::Raw) {
            if (!line.empty())
                out.push_back({unframed(line, reading)});
            continue;
        }
        const std::string u = unframed(line, reading);
        if (frameLine(u, c) || frameLine(line, c))
            continue;
        std::vector<std::string> w = words(u);
        if (!w.empty())
            out.push_back(w);
    }
    return out;
}

struct Tally {
    int lost = 0, added = 0, joined = 0, merged = 0;
    std::string detail;
    bool clean() const { return lost == 0 && added == 0 && joined == 0 && merged == 0; }
};

// What came back against what was written: the longest common run of words; the words of
// neither, and the lines written apart that came back as one.
void compare(const Lines& want, const Lines& got, Tally& t, const std::string& where)
{
    struct W {
        const std::string* word;
        std::size_t line;
    };
    std::vector<W> a, b;
    for (std::size_t i = 0; i < want.size(); ++i)
        for (const std::string& w : want[i]) a.push_back({&w, i});
    for (std::size_t i = 0; i < got.size(); ++i)
        for (const std::string& w : got[i]) b.push_back({&w, i});
    std::vector<std::vector<int>> lcs(a.size() + 1, std::vector<int>(b.size() + 1, 0));
    for (std::size_t i = a.size(); i-- > 0;)
        for (std::size_t j = b.size(); j-- > 0;)
            lcs[i][j] = *a[i].word == *b[j].word ? lcs[i + 1][j + 1] + 1 : std::max(lcs[i + 1][j], lcs[i][j + 1]);
    std::vector<std::size_t> matchOf(a.size(), std::string::npos);
    std::ostringstream d;
    for (std::size_t i = 0, j = 0; i < a.size() || j < b.size();) {
        if (i < a.size() && j < b.size() && *a[i].word == *b[j].word) {
            matchOf[i++] = j++;
        } else if (j < b.size() && (i == a.size() || lcs[i][j + 1] >= lcs[i + 1][j])) {
            ++t.added;
            d << "  added \"" << *b[j].word << "\" in line " << b[j].line + 1 << "\n";
            ++j;
        } else {
            ++t.lost;
            d << "  lost \"" << *a[i].word << "\" of line " << a[i].line + 1 << "\n";
            ++i;
        }
    }
    for (std::size_t i = 0; i + 1 < a.size(); ++i)
        if (a[i].line != a[i + 1].line && matchOf[i] != std::string::npos && matchOf[i + 1] != std::string::npos &&
            b[matchOf[i]].line == b[matchOf[i + 1]].line) {
            ++t.joined;
            d << "  joined: \"" << *a[i].word << "\" and \"" << *a[i + 1].word << "\"\n";
        }
    if (!d.str().empty())
        t.detail += where + ":\n" + d.str();
}

// Every footnote of the chapter stands in what came back, in the export's list of notes.
void checkNotes(const std::string& text, const CorpusChapter& c, Reading reading, Tally& t)
{
    if (reading == Reading::Raw)
        return;
    const std::vector<std::string> lines = splitLines(text);
    for (const std::string& n : c.notes) {
        const std::string want = unframed(n, reading);
        if (std::none_of(lines.begin(), lines.end(),
                         [&](const std::string& l) { return unframed(l, reading).find(want) != std::string::npos; })) {
            ++t.lost;
            t.detail += c.title + ": note \"" + n + "\" lost\n";
        }
    }
}

// ---- The exports and imports --------------------------------------------------------------------

enum class Import { Text, Html, Rtf, ChapterFile, Ctd };

// What one export wrote: a file per chapter in the work's order, or one file for all.
struct Sent {
    std::string name;
    Import import;
    Reading reading;
    QStringList files;
    bool oneFile = false;
    // What another program writes of its own into the file (pandoc's rich text: a rule as a line
    // of dashes, the numbers of a numbered list's items), taken out of each line that came back.
    QString frame = {};
};

QString run(const QString& program, const QStringList& args, const QByteArray& input)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForStarted())
        return QString();
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(120000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QString fileFor(const QString& folder, const std::string& title, const char* extension)
{
    const QString wanted = QString::fromStdString(title) + QLatin1String(extension);
    for (const QString& f : QDir(folder).entryList(QDir::Files))
        if (f == wanted)
            return folder + QLatin1Char('/') + f;
    return QString();
}

QString written(const QString& relative, const QString& text)
{
    return testenv::writeFile(relative, text.toUtf8());
}

// A word processor writes the units of a character past U+FFFF as signed 16-bit numbers.
QByteArray signedUnits(const QByteArray& rtf)
{
    QString s = QString::fromLatin1(rtf);
    static const QRegularExpression unit(QStringLiteral("\\\\u(\\d+)"));
    QString out;
    qsizetype from = 0;
    for (auto it = unit.globalMatch(s); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += s.mid(from, m.capturedStart() - from);
        const int n = m.captured(1).toInt();
        out += n > 32767 ? QStringLiteral("\\u%1").arg(n - 65536) : m.captured(0);
        from = m.capturedEnd();
    }
    out += s.mid(from);
    return out.toLatin1();
}

} // namespace

TEST(ExportRoundTrip, EveryExportComesBackWordForWordThroughItsOwnImport)
{
    const QString pandoc = QStandardPaths::findExecutable(QStringLiteral("pandoc"));
    if (pandoc.isEmpty())
        GTEST_SKIP() << "pandoc (Debian package pandoc) is not installed; `make test` installs it";
    const std::vector<CorpusChapter> chapters = corpus();
    const int n = static_cast<int>(chapters.size());
    std::vector<Sent> sent;
    const QString out = testenv::path(QStringLiteral("Out"));
    const auto folder = [&](const char* name) {
        const QString f = out + QLatin1Char('/') + QLatin1String(name);
        QDir().mkpath(f);
        return f;
    };
    const auto perChapter = [&](const QString& dir, const char* extension) {
        QStringList files;
        for (const CorpusChapter& c : chapters)
            files << fileFor(dir, c.title, extension);
        return files;
    };

    {
        ScriptedAnswerer answers;
        ExportStudio s(asWork(chapters));
        s.w.prefs().Settings.AutoOpenOnExport = false;
        const auto select = [&s](int k) {
            selectRow(s.w.ui.lvProject, k);
            s.projects().lvProjectClick();
        };
        const auto eachChapter = [&](const char* name, Import import, Reading reading, const char* extension,
                                     const std::function<QString(int, const QString&)>& write) {
            const QString dir = folder(name);
            Sent one{name, import, reading, {}};
            for (int k = 0; k < n; ++k) {
                select(k);
                one.files << write(k, dir + QStringLiteral("/%1%2").arg(k + 1, 2, 10, QLatin1Char('0')).arg(QLatin1String(extension)));
            }
            sent.push_back(one);
        };
        const auto clip = [&](const char* action) {
            return [&, action](int, const QString& file) {
                answers.then(inDialog<TfrmDLGEditor>([](TfrmDLGEditor&) {}, 2));
                s.trigger(action);
                return written(QDir(testenv::home()).relativeFilePath(file), QApplication::clipboard()->text());
            };
        };

        // Plain text.
        answers.then(1, folder("text-single") + QStringLiteral("/work.txt"));
        s.trigger("actExportDocumentTXTSingle");
        sent.push_back({"Document - Text Single", Import::Text, Reading::Plain, {folder("text-single") + QStringLiteral("/work.txt")}, true});
        answers.then(1, folder("text-multi"));
        s.trigger("actExportDocumentTXTMulti");
        sent.push_back({"Document - Text Multiple", Import::Text, Reading::Plain, perChapter(folder("text-multi"), ".txt")});
        eachChapter("Current - Text Document", Import::Text, Reading::Plain, ".txt", [&](int, const QString& file) {
            answers.then(1, file);
            s.trigger("actExportCurrentTXT");
            return file;
        });
        eachChapter("Post - Text clip", Import::Text, Reading::Plain, ".txt", clip("actExportCurrentTextClip"));
        // As stored.
        answers.then(1, folder("raw-multi"));
        s.trigger("actExportDocumentRawMulti");
        sent.push_back({"Document - Raw Multiple", Import::Text, Reading::Raw, perChapter(folder("raw-multi"), ".txt")});
        const std::string ctd = S(folder("ctd")) + "/work.ctd";
        answers.then(1, Q(ctd));
        s.trigger("actExportDocumentCTD");
        sent.push_back({"Document - CTD", Import::Ctd, Reading::Raw, {Q(ctd)}, true});
        // Pages.
        answers.then(1, folder("html-single") + QStringLiteral("/work.html")).then(7);
        s.trigger("actExportDocumentHTMLSingle");
        sent.push_back({"Document - HTML Single", Import::Html, Reading::Page, {folder("html-single") + QStringLiteral("/work.html")}, true});
        answers.then(1, folder("html-multi"));
        s.trigger("actExportDocumentHTMLMulti");
        sent.push_back({"Document - HTML Multiple", Import::Html, Reading::Page, perChapter(folder("html-multi"), ".html")});
        eachChapter("Current - HTML Document", Import::Html, Reading::Page, ".html", [&](int, const QString& file) {
            answers.then(1, file);
            s.trigger("actExportCurrentHTML");
            return file;
        });
        eachChapter("Post - HTML", Import::Html, Reading::Page, ".html", clip("actExportCurrentHTMLPost"));
        const std::string ebook = S(folder("ebook")) + "/book.html";
        EXPECT_TRUE(s.w.markup().ExportEbookHTML(ebook, false, "", 0, markup::ebEPUB));
        sent.push_back({"E-book page", Import::Html, Reading::Page, {Q(ebook)}, true});
        // Markdown, to be read by a CommonMark reader.
        eachChapter("Post - Markdown", Import::Html, Reading::Page, ".md", clip("actExportCurrentMarkDownPost"));
        // The Chapter Manager's exports of every chapter.
        TChapterRows rows = s.w.chapters().chapterRows();
        for (TChapterRow& row : rows)
            row.Checked = true;
        const struct {
            const char* name;
            TChapterFileForm form;
            Import import;
            Reading reading;
            const char* extension;
        } manager[] = {
            {"Chapter Manager - Text", TChapterFileForm::Text, Import::Text, Reading::Plain, ".txt"},
            {"Chapter Manager - Raw", TChapterFileForm::Raw, Import::Text, Reading::Raw, ".txt"},
            {"Chapter Manager - HTML", TChapterFileForm::HTML, Import::Html, Reading::Page, ".html"},
            {"Chapter Manager - Markdown", TChapterFileForm::Markdown, Import::Html, Reading::Page, ".md"},
        };
        for (const auto& m : manager) {
            const QString dir = folder(m.name);
            const TChapterFilesResult r = ExportChapterFiles(s.w.markup().exportWork(), rows, S(dir) + "/", m.form, {});
            EXPECT_EQ(r.Written, n) << m.name << ": " << r.Why;
            sent.push_back({m.name, m.import, m.reading, perChapter(dir, m.extension)});
        }
        const QString chapterFiles = folder("Chapter Manager - Chapter files");
        EXPECT_EQ(ExportChapterFilesAsChapters(*s.w.work().ProjectIni, rows, S(chapterFiles) + "/", {}).Written, n);
        sent.push_back({"Chapter Manager - Chapter files", Import::ChapterFile, Reading::Raw, perChapter(chapterFiles, ".vekChap")});
        EXPECT_TRUE(answers.allAnswered());
    }

    // Markdown read by a CommonMark reader into the page it shows; rich text made by pandoc from the
    // pages, as it writes it and as a word processor writes it.
    std::vector<Sent> read;
    for (Sent& one : sent) {
        if (!one.files.isEmpty() && one.files.first().endsWith(QStringLiteral(".md"))) {
            Sent page = one;
            page.name += " (read by a CommonMark reader)";
            page.files.clear();
            for (const QString& md : one.files) {
                const QString html = run(pandoc, {QStringLiteral("-f"), QStringLiteral("commonmark"), QStringLiteral("-t"),
                                                  QStringLiteral("html"), QStringLiteral("-s"), QStringLiteral("--metadata"),
                                                  QStringLiteral("pagetitle=x")},
                                         testenv::readFile(md));
                page.files << written(QDir(testenv::home()).relativeFilePath(md) + QStringLiteral(".html"), html);
            }
            one = page;
        }
        if (one.name == "Document - HTML Multiple") {
            const QString pandocRtf = QStringLiteral("^(-{5}|\u2014{5})$|^\\d+\\.\t");
            Sent rtf{"RTF made by pandoc from the pages", Import::Rtf, Reading::Page, {}, false, pandocRtf};
            Sent wp{"RTF in a word processor's signed units", Import::Rtf, Reading::Page, {}, false, pandocRtf};
            for (const QString& page : one.files) {
                const QByteArray made = run(pandoc, {QStringLiteral("-f"), QStringLiteral("html"), QStringLiteral("-t"), QStringLiteral("rtf"),
                                                     QStringLiteral("-s")},
                                            testenv::readFile(page))
                                            .toUtf8();
                const QString base = QDir(testenv::home()).relativeFilePath(page);
                rtf.files << testenv::writeFile(base + QStringLiteral(".rtf"), made);
                wp.files << testenv::writeFile(base + QStringLiteral(".signed.rtf"), signedUnits(made));
            }
            read.push_back(rtf);
            read.push_back(wp);
        }
    }
    sent.insert(sent.end(), read.begin(), read.end());

    // Every export brought back into a fresh work through its import, as chapters of their own.
    std::map<std::string, std::vector<std::string>> back; // the chapters' texts, in order
    {
        ScriptedAnswerer answers;
        ExportStudio fresh({});
        for (const Sent& one : sent) {
            std::vector<std::string>& texts = back[one.name];
            if (std::find(one.files.begin(), one.files.end(), QString()) != one.files.end()) {
                ADD_FAILURE() << one.name << ": a chapter's file is missing";
                continue;
            }
            if (one.import == Import::Ctd) {
                const std::optional<TCtdDocument> doc = ReadCtdDocument(S(one.files.first()), "Ann");
                ASSERT_TRUE(doc) << one.name;
                for (const TCtdSection& section : doc->sections)
                    texts.push_back(ChapterStore::JoinLines(section.lines));
                continue;
            }
            const int before = fresh.w.ui.lvProject->topLevelItemCount();
            switch (one.import) {
            case Import::Text: answers.then(1, one.files.join(QLatin1Char('\n'))); fresh.trigger("actImportTXT"); break;
            case Import::Html: answers.then(1).then(1, one.files.join(QLatin1Char('\n'))); fresh.trigger("actImportHTML"); break;
            case Import::Rtf: answers.then(1, one.files.join(QLatin1Char('\n'))); fresh.trigger("actImportRTF"); break;
            case Import::ChapterFile:
                answers.then(1, one.files.join(QLatin1Char('\n'))).then(1);
                fresh.trigger("actImportVekChap");
                break;
            case Import::Ctd: break;
            }
            EXPECT_TRUE(answers.allAnswered()) << one.name;
            fresh.w.chapters().SaveCurrentChapter();
            for (int row = before; row < fresh.w.ui.lvProject->topLevelItemCount(); ++row)
                texts.push_back(fresh.w.work().Chapters->GetChapterText(S(fresh.w.ui.lvProject->topLevelItem(row)->text(2))));
        }
    }

    // What came back, export by export.
    for (const Sent& one : sent) {
        SCOPED_TRACE(one.name);
        const std::vector<std::string>& texts = back[one.name];
        Tally t;
        if (one.oneFile && one.reading != Reading::Raw) {
            // One file of the whole work: its chapters are found by their titles, the export's frame.
            ASSERT_EQ(texts.size(), 1u);
            std::vector<std::string> lines = splitLines(texts.front());
            std::vector<std::size_t> starts;
            std::size_t from = 0;
            for (const CorpusChapter& c : chapters) {
                std::size_t at = from;
                while (at < lines.size() && lines[at].find(c.title) == std::string::npos)
                    ++at;
                if (at == lines.size()) {
                    ++t.merged;
                    t.detail += "no title of \"" + c.title + "\"\n";
                    starts.push_back(from);
                } else {
                    starts.push_back(at + 1);
                    from = at + 1;
                }
            }
            for (std::size_t k = 0; k < chapters.size(); ++k) {
                const std::size_t end = k + 1 < chapters.size() ? starts[k + 1] - (starts[k + 1] > starts[k] ? 1 : 0) : lines.size();
                std::string text;
                for (std::size_t i = starts[k]; i < std::max(end, starts[k]); ++i)
                    text += lines[i] + "\n";
                compare(expectedLines(chapters[k], one.reading), actualLines(text, chapters[k], one.reading, one.frame), t,
                        chapters[k].title);
                checkNotes(text, chapters[k], one.reading, t);
            }
        } else {
            if (texts.size() != chapters.size()) {
                t.merged += std::abs(static_cast<int>(chapters.size()) - static_cast<int>(texts.size()));
                t.detail += std::to_string(texts.size()) + " chapters came back\n";
            }
            for (std::size_t k = 0; k < std::min(texts.size(), chapters.size()); ++k) {
                // A chapter's own page or file begins with its title, the work's and its author's
                // above it where the export writes them.
                Lines got = actualLines(texts[k], chapters[k], one.reading, one.frame);
                const std::vector<std::string> title = words(unframed(chapters[k].title, one.reading));
                const auto titleLine = std::find(got.begin(), got.begin() + std::min<std::ptrdiff_t>(6, got.size()), title);
                if (one.reading != Reading::Raw && titleLine != got.begin() + std::min<std::ptrdiff_t>(6, got.size()))
                    got.erase(got.begin(), titleLine + 1);
                compare(expectedLines(chapters[k], one.reading), got, t, chapters[k].title);
                checkNotes(texts[k], chapters[k], one.reading, t);
            }
        }
        EXPECT_TRUE(t.clean()) << "words lost " << t.lost << ", added " << t.added << ", lines joined " << t.joined
                               << ", chapters merged " << t.merged << "\n"
                               << t.detail;
    }
}
