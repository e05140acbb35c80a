#pragma once
// The last pass of the HTML converters over their lines: elements nest whatever lines a writer's
// tags span, each placed as the element table (HtmlElements) says it is. An element of running
// text still open at a line's end is closed there; a formatting one (an italic quotation over two
// lines) is opened again where the next text comes, as a browser does: every one a browser carries
// on, but three of a name at most, and without its id. A quotation block that goes on past its
// line holds its lines as paragraphs; a paragraph is never opened inside another; a list item ends
// the one open before it, a link the link open before it and a table's part the parts its place
// closes, as a browser reads them; an end tag whose element is not open, or not inside the table
// or cell it stands in, goes. Nothing nests deeper than a small bound, and nothing indents deeper
// than a page can show: a block past the bound is left out of the page but still ends what it
// would have ended, and what it holds stands in paragraphs of its own (a table left out leaves its
// cells' text as paragraphs; a table on the page keeps every part). A line whose tags nest
// already comes out as it went in, but for the text after a block on it, which a paragraph holds. Tags are read as a browser reads them: none inside a comment,
// a raw-text element or an element that hides its content, quotes only around attribute values, a
// self-closed "<i/>" opens nothing, and a "<" whose tag does not end on its line is text. The marks
// round blocks written on purpose (kVerbatimOpen, kVerbatimClose) pass through where they stand;
// the pass's own start tags, and an element of such a block opened again, go between them, for
// the judgment of the page the pass makes.
#include <map>
#include <string>
#include <vector>

namespace markup {

struct THtmlNestingRules {
    // The wrapper of a line of prose: "<P class=\"ql\">" and "</P>"; the first such line of a
    // text opens with FirstParagraphOpen when that is not empty (drop capitals).
    std::string ParagraphOpen;
    std::string FirstParagraphOpen;
    std::string ParagraphClose;
    // E-book pages: the body and a quotation block hold blocks only, so text standing in them
    // is put in a paragraph too. Other pages put only the text that follows a block on its line
    // in one.
    bool Strict = false;
};

class THtmlNesting {
public:
    explicit THtmlNesting(THtmlNestingRules rules);
    // One trimmed line; `prose` when it is a line of text the pass wraps in a paragraph.
    std::string Line(const std::string& line, bool prose);
    // The end tags of the blocks the text left open; empty when none is.
    std::string Finish();
    // The trimmed line as the next call of Line reads it, less its comments and the content of
    // script and style elements, which a browser does not show: where the caller looks for the
    // block markup that makes a line other than prose.
    std::string WithoutHiddenText(const std::string& line);

private:
    struct Open {
        std::string name;    // lower case
        std::string written; // the start tag as written, to open it again; empty for one left out
        bool autoParagraph = false;
        bool holdsParagraphs = false; // a quotation block whose text goes into paragraphs
        int line = 0;                 // the line it was opened on
        bool holdsText = false;       // text stands in it, or in a block it held
        bool carried = true;          // an inline element: opened again after the pass closes it
        std::string kind = {};        // a formatting element's name and attributes
        // Opened again without its tag: the next element of its name inside it, written too, shows
        // all it adds (the same formatting, a colour of its own for a colour). It is written where
        // that one ends.
        bool hidden = false;
        bool marked = false; // written in a block written on purpose: opened again as such
    };

    struct Token {
        std::string text;
        std::string name; // lower case; empty for text and for what is no tag of an element placed here
        bool end = false;
        bool selfClosing = false;
        bool opaque = false; // a comment, a raw-text element, hidden content: neither text nor tags
        bool hides = false;  // a start tag whose content is hidden: the tokens up to its end are opaque
        std::string kind = {}; // a formatting element's name and attributes
        bool marked = false;   // it lies in a block written on purpose (between the verbatim marks)
    };

    std::vector<Token> tokens(const std::string& line);
    void text(const std::string& s, bool phrasing);
    void ensureParagraph();
    void reopenInline();
    void closeInline();
    // The end tag of the inline element at `k`, as the page has it: none for one left out or hidden.
    std::string inlineClosing(std::size_t k) const;
    // Whether the inline element at `k` may open again hidden (Open::hidden) inside those after it.
    bool hiddenInside(std::size_t k) const;
    // Ends the innermost open inline element `name` with `endTag` (its own when empty); those
    // opened inside it stay open, to open again where the next text comes. Nothing when none is.
    void endInline(const std::string& name, const std::string& endTag);
    // Takes the innermost block off the open ones; the one around it holds what it held.
    void popBlock();
    // Closes every block from the innermost down to the one at `index`, that one included.
    void closeBlock(std::size_t index);
    bool acceptsText() const;
    // How many inline elements are open in the output.
    std::size_t inlineDepth() const;
    // Puts a block on the open ones.
    void pushBlock(Open block);
    // Whether a block `name` opened now goes into the page (written), or is left out.
    bool writes(const std::string& name) const;
    // Past every bound, a block's start tag is only counted, and its end tag with it.
    bool ignoring() const;
    void ignore(const std::string& name);
    // Ends the paragraph the pass opened for text, where a block left out ends.
    void endAutoParagraph();
    // What a block's start tag ends first: the inline elements and a block that holds text only.
    void startBlock();
    // The innermost open block `name` from `above` on; npos when none is.
    std::size_t innermost(const std::string& name, std::size_t above = 0) const;
    // The innermost open block of an element with one of `traits` from `above` on; npos when none is.
    std::size_t innermostOf(unsigned traits, std::size_t above) const;
    // The open block an end tag `name` ends; npos when none within its reach is.
    std::size_t openBlockNamed(const std::string& name) const;
    // The innermost row group of the table at `table`; the table itself when none is open.
    std::size_t innermostRowGroup(std::size_t table) const;
    // Ends what a part `name` of the table at `table` ends before it stands there.
    void openTablePart(const std::string& name, std::size_t table);
    // Ends the inline elements opened inside the innermost ruby; those to open again after.
    std::vector<Open> endInsideRuby();

    THtmlNestingRules rules_;
    std::vector<Open> blocks_;
    std::vector<Open> inline_;      // the inline elements that are open, as the tags say
    std::size_t inlineWritten_ = 0; // how many of them, from the first, are open in the output
    std::string out_;
    int line_ = 0;
    bool prose_ = false;
    bool firstUsed_ = false;
    bool lineHadText_ = false;
    // A block began or ended on this line (and every inline element with it): the text after it
    // in the body stands in a paragraph, or a reader of the page runs it into the next line's text.
    bool blockOnLine_ = false;
    bool lastEndedInBreak_ = false;
    // What ends the comment or raw text a line ended in ("-->", "</script"); empty when none.
    std::string opaqueUntil_;
    // How many verbatim marks that open a block written on purpose the lines so far left open.
    int markDepth_ = 0;
    // Of the blocks open, how many are written, and of those how many indent.
    std::size_t blocksWritten_ = 0;
    std::size_t indentsWritten_ = 0;
    // Of each block, table part and inline element whose start tag came past every bound, how many
    // are open: as many of its end tags go with them. `ignored_` counts the blocks.
    std::map<std::string, int> tooDeep_;
    std::map<std::string, int> inlineTooDeep_;
    int ignored_ = 0;
};

} // namespace markup
