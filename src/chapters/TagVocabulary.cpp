/*
 * Holds the tag table and answers what mark stands at a place in a text. The table is built once
 * on first use, and an index of upper-cased names and marks points into it, so the table must stay
 * unchanged afterwards. Fixed marks are recognised by looking them up there, while link openings,
 * whose text varies with the address, are measured by pairing brackets within their line. That
 * measuring exists twice, for a single place and for a whole text read in one pass, and both forms
 * must give the same lengths. Block ranges are found by plain mark searches that do not use the
 * table.
 */
#include "chapters/TagVocabulary.h"

#include "core/ByteSearch.h"
#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"

#include <algorithm>
#include <unordered_map>

namespace tags {

namespace {

// MatchTagAt looks no further than this for the "]", so a closing mark leaves room for a name of
// at most 16 - 3 = 13 characters.
constexpr std::size_t kMaxMarkLength = 16; // longest bracket mark: "[/THOUGHT]", "[/SPEECH]"

// 7 gives "07" and 12 gives "12", so footnote marks have a fixed width and "[FN7]" is not one of
// them.
std::string twoDigits(int n)
{
    std::string s = std::to_string(n);
    if (s.size() < 2)
        s.insert(s.begin(), '0');
    return s;
}

TagDef pair(std::string name, TagScope scope, std::string meaning, std::string writtenBy, bool coloured,
            WordCountRule wc = WordCountRule::Counted)
{
    TagDef t;
    t.open = "[" + name + "]";
    t.close = "[/" + name + "]";
    t.kind = TagKind::Pair;
    t.scope = scope;
    t.wordCount = wc;
    t.meaning = std::move(meaning);
    t.writtenBy = std::move(writtenBy);
    if (coloured)
        t.colourClose = t.close;
    // The name is moved last because the marks above are built from it.
    t.name = std::move(name);
    return t;
}

TagDef single(std::string name, std::string meaning, std::string writtenBy, bool coloured)
{
    // The closing mark stays empty, which keeps "[/BR]" out of the index: just the colouring knows
    // that form.
    TagDef t;
    t.open = "[" + name + "]";
    t.kind = TagKind::Single;
    t.scope = TagScope::Inline;
    t.wordCount = WordCountRule::Counted;
    t.meaning = std::move(meaning);
    t.writtenBy = std::move(writtenBy);
    // The colouring also looks for a closing form, which has no meaning of its own.
    if (coloured)
        t.colourClose = "[/" + name + "]";
    t.name = std::move(name);
    return t;
}

std::vector<TagDef> buildTable()
{
    using enum TagScope;
    std::vector<TagDef> v;
    v.push_back(pair("B", Inline, "bold", "actFormatBold", true));
    v.push_back(pair("I", Inline, "italic", "actFormatItalic", true));
    v.push_back(pair("U", Inline, "underline", "actFormatUnderline", true));
    v.push_back(pair("EM", Inline, "strong emphasis (bold and italic together)", "actFormatEmphasis", true));
    v.push_back(pair("SPEECH", Inline, "spoken dialogue", "actFormatConversation", true));
    v.push_back(pair("THOUGHT", Inline, "a character's thought", "actFormatThought", true));
    v.push_back(pair("MONO", Inline, "monospaced text", "actFormatMono", true));
    TagDef url = pair("URL", Inline, "link; the address stands between \"[URL=\" and the following \"]\"",
                      "actFormatURL", false);
    // Replaces the "[URL]" that pair() built, since an address follows the prefix. The closing
    // mark remains "[/URL]", and "[URL]" without an address is no mark.
    url.open = "[URL=";
    v.push_back(url);
    v.push_back(pair("AN", Block, "author's note", "actFormatAN", true, WordCountRule::Excluded));
    v.push_back(pair("QUOTE", Block, "block quotation", "actFormatQuote", true));
    v.push_back(pair("LEFT", Block, "paragraph aligned left", "actAlignLeft", true));
    v.push_back(pair("CENTER", Block, "paragraph centred", "actAlignCenter", true));
    v.push_back(pair("RIGHT", Block, "paragraph aligned right", "actAlignRight", true));
    for (int level = 1; level <= 4; ++level)
        v.push_back(pair(std::string("H") + std::to_string(level), Block, std::string("heading of level ") + std::to_string(level),
                         std::string("actHeading0") + std::to_string(level), true));
    v.push_back(pair("TITLE", Block, "the chapter's title heading", "actHeadingTitle", true));
    v.push_back(pair("SCENE", Block, "scene heading", "actFormatScene", true, WordCountRule::ExcludedBySetting));
    v.push_back(pair("OL", Block, "ordered (numbered) list", "actFormatOrderedList", false));
    v.push_back(pair("UL", Block, "unordered (bulleted) list", "actFormatUnorderedList", false));
    v.push_back(pair("LI", Inline, "one list item", "actFormatListItem", false));
    v.push_back(pair("IGNORE", Block, "text left out of word counts; exports keep the text", "actFormatIgnoreTag",
                     true, WordCountRule::Excluded));
    for (const char* name : {"TABLE", "TR", "TD", "TH"}) {
        TagDef t = pair(name, Block, "table part; removed by the tag stripper", "", false);
        // The flag does not hide the tag from the index: MatchTagAt returns table tags too, and a
        // reader that must not treat them as tags has to test it. The same holds for plainTextOnly
        // below.
        t.stripOnly = true;
        v.push_back(t);
    }
    v.push_back(single("BREAK", "section or scene break (a horizontal rule)", "actFormatHR", true));
    v.push_back(single("BR", "line break inside a block", "actHeadingTitle", true));
    TagDef hr = single("HR", "rule line", "", false);
    hr.plainTextOnly = true;
    v.push_back(hr);
    for (int n = 1; n <= 20; ++n)
        v.push_back(single(std::string("FN") + twoDigits(n), std::string("mark of footnote ") + std::to_string(n), "actFootnoteAdd", true));

    // Filled in by hand because pair() would put brackets round the marks. The colouring's closing
    // mark stays empty, so comments are not among the coloured tag pairs.
    TagDef comment;
    comment.name = "COMMENT";
    comment.open = "/*";
    comment.close = "*/";
    comment.kind = TagKind::Pair;
    comment.scope = Block;
    comment.wordCount = WordCountRule::Excluded;
    comment.meaning = "comment: a note that is not part of the work";
    comment.writtenBy = "actFormatComment";
    v.push_back(comment);

    for (auto& t : v) {
        // "EM" gets "[WordEM]" and "[/WordEM]". The other tags keep both forms empty, which the
        // two Word conversions read as having none.
        if (t.name == "B" || t.name == "I" || t.name == "EM" || t.name == "U") {
            t.wordOpen = "[Word" + t.name + "]";
            t.wordClose = "[/Word" + t.name + "]";
        }
    }
    return v;
}

// Both marks of a pair lead to the same tag, so the flag is what tells them apart. The pointer
// refers into the table and owns nothing.
struct MarkRef {
    const TagDef* tag;
    bool closing;
};

struct Index {
    std::unordered_map<std::string, const TagDef*> byName;
    std::unordered_map<std::string, MarkRef> byMark; // upper-cased marks
};

const Index& index()
{
    // Built on the first call, which also builds the table if that has not happened yet. The
    // stored pointers hold because the table is constant and its vector is never resized after
    // that.
    static const Index idx = [] {
        Index i;
        for (const auto& t : TagTable()) {
            // Names go in as they stand while TagByName looks them up in upper case, so a name in
            // the table must be written in upper case to be found.
            i.byName.emplace(t.name, &t);
            i.byMark.emplace(UpperAscii(t.open), MarkRef{&t, false});
            // A single tag has no closing mark; without this test the empty string would be
            // entered as a mark.
            if (!t.close.empty())
                i.byMark.emplace(UpperAscii(t.close), MarkRef{&t, true});
        }
        return i;
    }();
    return idx;
}

bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix)
{
    // The position is tested first because the sizes are unsigned: past the end, the subtraction
    // would wrap to a huge number.
    if (pos > text.size() || text.size() - pos < prefix.size())
        return false;
    return UpperAscii(text.substr(pos, prefix.size())) == UpperAscii(prefix);
}

} // namespace

const std::vector<TagDef>& TagTable()
{
    static const std::vector<TagDef> table = buildTable();
    return table;
}

std::string UpperAscii(std::string_view text)
{
    // The length never changes, so an offset in the result is the same offset in the original
    // text.
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::size_t FindNoCase(std::string_view text, std::string_view needle, std::size_t from)
{
    if (needle.empty())
        return from <= text.size() ? from : std::string_view::npos;
    auto up = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; };
    // Marks start with a bracket or "#": a byte search finds the places worth comparing.
    const char first = up(needle[0]);
    // A first letter may stand in the text in either case, which one byte search cannot cover, so
    // such needles are compared place by place.
    const bool letter = first >= 'A' && first <= 'Z';
    for (std::size_t i = from; i + needle.size() <= text.size(); ++i) {
        if (!letter) {
            i = text.find(first, i);
            // The jump may have passed the last place with room for the needle, so the loop's
            // bound is tested again before any further byte is read. Looking for "[/URL]" in
            // "a[x[/url]" jumps to 1, fails on the "x", then jumps to 3 and matches.
            if (i == std::string_view::npos || i + needle.size() > text.size())
                return std::string_view::npos;
        } else if (up(text[i]) != first) {
            continue;
        }
        std::size_t k = 1;
        while (k < needle.size() && up(text[i + k]) == up(needle[k]))
            ++k;
        if (k == needle.size())
            return i;
    }
    return std::string_view::npos;
}

const TagDef* TagByName(std::string_view name)
{
    const auto& byName = index().byName;
    auto it = byName.find(UpperAscii(name));
    return it == byName.end() ? nullptr : it->second;
}

const TagDef* FindTagByMark(std::string_view mark, bool* closing)
{
    const auto& byMark = index().byMark;
    auto it = byMark.find(UpperAscii(mark));
    if (it == byMark.end())
        return nullptr;
    // The flag is written just when a mark is found, so a caller that reads it regardless has to
    // set it beforehand.
    if (closing)
        *closing = it->second.closing;
    return it->second.tag;
}

namespace {

constexpr std::string_view kLinkOpen = "[URL=";
constexpr std::string_view kLinkClose = "[/URL]";

} // namespace

namespace {

// Whether a link tag's address as written between "[URL=" and "]" runs script, as
// AddressRunsScript(LinkTagAddress(written)) says, read from its front only: the scheme ends at
// the first character no scheme holds, so the quote LinkTagAddress takes off its end never
// decides it. The time it takes ends at the next "[" whatever the address's length.
bool writtenAddressRunsScript(std::string_view written)
{
    std::size_t p = 0;
    while (p < written.size() && static_cast<unsigned char>(written[p]) <= ' ')
        ++p;
    if (p < written.size() && (written[p] == '"' || written[p] == '\''))
        ++p;
    return AddressRunsScript(written.substr(p));
}

bool linkOpeningAt(std::string_view text, std::size_t at)
{
    // The text is cut to the prefix's five bytes, so the search can match at 0 alone and does not
    // run on through the text. The place must not lie past the end, where substr throws.
    return FindNoCase(text.substr(at, kLinkOpen.size()), kLinkOpen) == 0;
}

bool linkClosingAt(std::string_view text, std::size_t at)
{
    return FindNoCase(text.substr(at, kLinkClose.size()), kLinkClose) == 0;
}

} // namespace

std::size_t LinkOpeningLength(std::string_view text, std::size_t at)
{
    // The length counts "[URL=" and the final "]", so the address tested for script is 6 bytes
    // shorter: "[URL=ab]" is 8 long and its address 2.
    const std::size_t length = ClosedLinkOpeningLength(text, at);
    if (length == 0 || writtenAddressRunsScript(text.substr(at + kLinkOpen.size(), length - kLinkOpen.size() - 1)))
        return 0;
    return length;
}

std::size_t ClosedLinkOpeningLength(std::string_view text, std::size_t at)
{
    if (!linkOpeningAt(text, at))
        return 0;
    // The address is read whole: a bracket the writer typed inside it ("[B]x[/B]", a footnote
    // mark) is part of it, so the opening ends at the "]" that pairs with its own "[".
    std::size_t depth = 1;
    // The scan starts behind the tag's own "[", which the depth of 1 already counts. In
    // "[URL=a[B]b]" the depth goes to 2 at offset 6, back to 1 at 8 and to 0 at 10, which gives a
    // length of 11.
    std::size_t close = at + kLinkOpen.size();
    for (; close < text.size(); ++close) {
        const char c = text[close];
        if (c == '\r' || c == '\n')
            return 0; // no "]" on its line
        if (c == '[')
            ++depth;
        else if (c == ']' && --depth == 0)
            break;
    }
    if (close >= text.size())
        return 0;
    const std::string_view written = text.substr(at + kLinkOpen.size(), close - at - kLinkOpen.size());
    // An address that ran into a closing tag ("[URL=a <s[/URL]") was never closed.
    if (FindNoCase(written, kLinkClose) != std::string_view::npos)
        return 0;
    return close + 1 - at;
}

TLinkOpenings::TLinkOpenings(std::string_view text) : text_(text)
{
    // Each "[" of a line pairs with the first "]" after it at which as many of them close as open
    // in between: one stack of the brackets still open, emptied at each line's end.
    std::vector<std::pair<std::size_t, bool>> open; // a "[" and whether it opens a link tag
    for (std::size_t i = FindAnyByte(text, "[]\r\n"); i != std::string_view::npos;
         i = FindAnyByte(text, "[]\r\n", i + 1)) {
        switch (text[i]) {
        // A line break drops the brackets still open, so no opening can pair with a "]" on a later
        // line.
        case '\r':
        case '\n': open.clear(); break;
        case '[':
            // Brackets that open no link are kept too, because each has to use up its own "]"
            // before the link round it can close.
            open.emplace_back(i, linkOpeningAt(text, i));
            if (linkClosingAt(text, i))
                closings_.push_back(i);
            break;
        default:
            // With nothing open on the line, this "]" is plain text.
            if (open.empty())
                break;
            if (open.back().second)
                closed_.emplace_back(open.back().first, i);
            open.pop_back();
            break;
        }
    }
    // Inner openings close first, so "[URL=a[URL=b]c]" records offset 6 before offset 0, and the
    // lookup needs them by place. The closing tags were noted in text order and need no sorting.
    std::sort(closed_.begin(), closed_.end());
}

std::size_t TLinkOpenings::ClosedLength(std::size_t at) const
{
    if (at >= text_.size() || text_[at] != '[')
        return 0;
    // The second value 0 sorts before any real "]" offset, so the search stops at the entry for
    // this place if there is one, and otherwise at a later opening.
    const auto it = std::lower_bound(closed_.begin(), closed_.end(), std::pair<std::size_t, std::size_t>(at, 0));
    if (it == closed_.end() || it->first != at)
        return 0;
    const std::size_t close = it->second;
    // An address that ran into a closing tag was never closed.
    const auto closing = std::lower_bound(closings_.begin(), closings_.end(), at + kLinkOpen.size());
    // Testing the first closing tag is enough, since later ones end later. It counts when it ends
    // by the pairing "]": in "[URL=a[/URL]]" it starts at 6 and ends at 12, where that "]" stands,
    // so the result is 0.
    if (closing != closings_.end() && *closing + kLinkClose.size() <= close)
        return 0;
    return close + 1 - at;
}

std::size_t TLinkOpenings::Length(std::size_t at) const
{
    const std::size_t length = ClosedLength(at);
    if (length == 0 || writtenAddressRunsScript(text_.substr(at + kLinkOpen.size(), length - kLinkOpen.size() - 1)))
        return 0;
    return length;
}

std::string LinkTagAddress(std::string_view written)
{
    const auto quote = [](char c) { return c == '"' || c == '\''; };
    // Trimmed before the quotes are looked at, so blanks outside them do not hide them; the
    // trimming at the end removes blanks that stood just inside.
    std::string address = TrimText(std::string(written));
    // The writer's quotes round the address: an opening one, and the closing one that pairs with it.
    const char opening = !address.empty() && quote(address.front()) ? address.front() : '\0';
    if (opening != '\0')
        address.erase(0, 1);
    if (!address.empty() && quote(address.back())) {
        // A closing quote of its own goes when it pairs with the opening one, or when no quote of
        // the address pairs with it ("x\"", "\"x'"); one that closes a pair inside stays ("say\"hi\"").
        const char closing = address.back();
        // Counted after the opening quote has gone, and including the last one: x" has one, an odd
        // number, and loses it, while say"hi" has two and keeps both.
        const auto same = static_cast<std::size_t>(std::count(address.begin(), address.end(), closing));
        if (closing == opening || same % 2 == 1)
            address.pop_back();
    }
    return TrimText(address);
}

std::optional<TagMatch> MatchTagAt(std::string_view text, std::size_t pos)
{
    if (pos >= text.size())
        return std::nullopt;
    const char c = text[pos];
    // Comment marks are two bytes without brackets, so they are settled here; a slash or star that
    // is the last byte is no mark.
    if (c == '/' || c == '*') {
        if (pos + 1 < text.size()) {
            const std::string_view two = text.substr(pos, 2);
            bool closing = false;
            if (const TagDef* t = FindTagByMark(two, &closing); t && (two == "/*" || two == "*/"))
                return TagMatch{t, closing, 2, {}};
        }
        return std::nullopt;
    }
    if (c != '[')
        return std::nullopt;
    // Links come before the window search because an address may be longer than the window. An
    // opening that is no link ends the matching here, and its bytes are left to the caller as
    // text.
    if (startsWithNoCase(text, pos, "[URL=")) {
        const std::size_t length = LinkOpeningLength(text, pos);
        if (length == 0)
            return std::nullopt;
        // For "[URL=x]" the length is 7, so the address is the 7 - 6 = 1 byte after the prefix. It
        // is a view into the given text and lasts no longer than that text.
        return TagMatch{TagByName("URL"), false, length, text.substr(pos + 5, length - 6)};
    }
    // Only a short window is searched, so scanning a text full of "[" stays linear.
    const std::size_t rel = text.substr(pos, kMaxMarkLength).find(']');
    if (rel == std::string_view::npos)
        return std::nullopt;
    const std::size_t end = pos + rel;
    bool closing = false;
    // The candidate runs from this "[" to the first "]". For "[[B]" it is the whole string, which
    // is no mark; a caller moving on by one byte then finds "[B]".
    const TagDef* t = FindTagByMark(text.substr(pos, end + 1 - pos), &closing);
    if (!t)
        return std::nullopt;
    return TagMatch{t, closing, end + 1 - pos, {}};
}

const std::vector<std::pair<std::string, std::string>>& ColouredTagPairs()
{
    static const std::vector<std::pair<std::string, std::string>> pairs = [] {
        // This order is the colouring's own and differs from the table's. The 20 names here, the
        // 20 footnotes and "IGNORE" make 41 pairs.
        std::vector<std::string> order = {"SCENE", "B",  "BR",     "I",     "U",      "EM",      "H1",
                                          "H2",    "H3", "H4",     "AN",    "LEFT",   "CENTER",  "RIGHT",
                                          "SPEECH", "THOUGHT", "QUOTE", "TITLE", "BREAK", "MONO"};
        for (int n = 1; n <= 20; ++n)
            order.push_back(std::string("FN") + twoDigits(n));
        order.push_back("IGNORE");
        std::vector<std::pair<std::string, std::string>> v;
        for (const auto& name : order) {
            // The result is used without a null test, so each name listed above must be in the
            // table, and it must be marked as coloured there to have a closing mark.
            const TagDef* t = TagByName(name);
            v.emplace_back(t->open, t->colourClose);
        }
        return v;
    }();
    return pairs;
}

std::string ToWordCompatible(std::string_view mark)
{
    bool closing = false;
    const TagDef* t = FindTagByMark(mark, &closing);
    if (!t || t->wordOpen.empty())
        return {};
    // The form follows the side of the mark given: "[/em]" gives "[/WordEM]".
    return closing ? t->wordClose : t->wordOpen;
}

std::string FromWordCompatible(std::string_view mark)
{
    const std::string up = UpperAscii(mark);
    for (const auto& t : TagTable()) {
        // Tags without a Word form are passed over, as their empty strings would otherwise equal
        // an empty mark.
        if (t.wordOpen.empty())
            continue;
        if (up == UpperAscii(t.wordOpen))
            return t.open;
        if (up == UpperAscii(t.wordClose))
            return t.close;
    }
    return {};
}

std::vector<BlockRange> FindBlocks(std::string_view text, std::string_view open, std::string_view close)
{
    std::vector<BlockRange> blocks;
    // An empty mark is found wherever the search starts; with both empty, each block would have no
    // length and the loop would never move on.
    if (open.empty() || close.empty())
        return blocks;
    std::size_t from = 0; // end of the previous block
    for (;;) {
        const std::size_t s = FindNoCase(text, open, from);
        if (s == std::string_view::npos)
            break;
        const std::size_t e = FindNoCase(text, close, from);
        if (e == std::string_view::npos || e < s)
            break;
        // "/*/" is one whole block: its closing mark does not lie before its opening mark.
        const std::size_t end = e + close.size();
        blocks.push_back({s, end});
        from = end;
    }
    return blocks;
}

} // namespace tags
