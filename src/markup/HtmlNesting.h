#pragma once
// The last pass of the HTML converters over their lines: elements nest whatever lines a writer's
// tags span. An inline element still open at a line's end (an italic quotation over two lines) is
// closed there and opened again where the next text comes; a quotation block that goes on past
// its line holds its lines as paragraphs; a paragraph is never opened inside another; a list item
// ends the one open before it and a link the link open before it, as a browser reads them; an end
// tag whose element is not open goes. A line whose tags nest already comes out as it went in. Tags are
// read as a browser reads them: none inside a comment, quotes only around attribute values, a
// self-closed "<i/>" opens nothing, and a "<" whose tag does not end on its line is text.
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
    // is put in a paragraph too.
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
        std::string written; // the start tag as written, to open it again
        bool autoParagraph = false;
        bool holdsParagraphs = false; // a quotation block whose text goes into paragraphs
        int line = 0;                 // the line it was opened on
        bool carried = true;          // an inline element: opened again after the pass closes it
    };

    struct Token {
        std::string text;
        std::string name; // lower case; empty for text and for what is no tag of an element named here
        bool end = false;
        bool selfClosing = false;
        bool opaque = false; // a comment, a script or style element: neither text nor tags
    };

    std::vector<Token> tokens(const std::string& line);
    void text(const std::string& s, bool phrasing);
    void ensureParagraph();
    void reopenInline();
    void closeInline();
    // Ends the innermost open inline element `name` with `endTag` (its own when empty); those
    // opened inside it stay open, to open again where the next text comes. Nothing when none is.
    void endInline(const std::string& name, const std::string& endTag);
    // Closes every block from the innermost down to the one at `index`, that one included.
    void closeBlock(std::size_t index);
    bool acceptsText() const;

    THtmlNestingRules rules_;
    std::vector<Open> blocks_;
    std::vector<Open> inline_;      // every inline element that is open, as the tags say
    std::size_t inlineWritten_ = 0; // how many of them, from the first, are open in the output
    std::string out_;
    int line_ = 0;
    bool prose_ = false;
    bool firstUsed_ = false;
    bool lineHadText_ = false;
    bool lastEndedInBreak_ = false;
    // What ends the comment or raw text a line ended in ("-->", "</script"); empty when none.
    std::string opaqueUntil_;
};

} // namespace markup
