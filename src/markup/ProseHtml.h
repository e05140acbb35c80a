#pragma once
// The writer's text on its way into a page. What the writer typed as HTML on purpose passes as
// written: a block written for HTML pages, a tag of an element HTML knows with only attributes HTML
// knows for it, a comment, a complete character reference. Every other "<", ">" and "&" is a
// letter of the text ("2 < 3", "AT&T", "if a<b and b>c", "the <redacted> file") and is escaped, so
// that a reader sees it as typed and the page stays valid. A start tag shown as text takes the end
// tag that belongs to it along ("<i title=don't>word</i>" reads as typed); an element that hides
// what it holds passes only with its end tag after it on its line; a part of a table passes only
// inside a table, and a table passes whole or is shown as text whole.
#include "markup/HtmlVocabulary.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace markup {

// The marks around the content of a block the writer wrote for HTML pages ("#HTML#" ... "#/HTML#"),
// put there by the template step when the HTML converters read its text next. The converters keep
// them, and put them round their own markup and the custom tags' HTML, for the judgment of the
// finished page (JudgeFinishedPage), which takes them out.
inline constexpr char kVerbatimOpen = '\x0E';
inline constexpr char kVerbatimClose = '\x0F';

enum class TProseKind {
    Prose,    // the writer's text: "<", ">" and "&" are letters
    Markup,   // passes as written, quotes and all: HTML typed on purpose, a link tag's address, a
              // custom tag's mark, every tag inside a verbatim block
    Verbatim, // the text between the tags of a verbatim block: HTML as written
};

struct TProsePiece {
    std::string_view Text;
    TProseKind Kind;
    // A tag of the prose written with no blank between two of its attributes: it goes into the
    // page with the blanks a browser reads there.
    bool MissingBlanks = false;
    // Markup in which no later step may read a bracket tag: a tag or comment the writer typed (not
    // a link tag's opening or a custom tag's mark), or the "[" of a link tag's opening that would
    // reach into or out of a block written for pages, which is the writer's text.
    bool Sealed = false;
    // Inside a block written for pages, whose tags pass whatever they hold.
    bool InVerbatim = false;
};

// The text in pieces, in order; the verbatim marks are in none (a mark without its partner is
// dropped). `keptMarks` pass as written wherever they stand, any ASCII letter case: the marks of
// the work's custom tags that hold "<", ">" or "&", which their replacements must still find.
// `page` is where the text goes, which decides what of the HTML typed passes (ProseTagUse).
std::vector<TProsePiece> ProsePieces(std::string_view text, const std::vector<std::string>& keptMarks = {},
                                     TProsePage page = TProsePage::Web);

// A piece that passes as written, as it goes into a page or a post: a tag with the blanks a
// browser reads where the writer left none, and every "[" of a sealed piece written "&#91;": the
// writer's "<span title=\"[URL=x]\">" keeps the characters typed, which no later step takes for a
// link, a footnote mark or another bracket tag. The "[" of one of `customMarks` (the work's custom
// tags) stays, so that the tag is expanded there as before ("<a href=\"[SITE]about[/SITE]\">").
std::string MarkupAsWritten(const TProsePiece& piece, const std::vector<std::string>& customMarks = {});

// A start tag of the writer's that passes, written anew from what a browser reads of it (`read`:
// its name and its attributes' names and values, references resolved), never copied from the
// text (`typed`, whose name's letter case it keeps): the name, then each attribute with its value double-quoted, "&", "<", ">", both quotes,
// "[" and the control characters written as references, so that no reader after the judgment
// (a later pass, a CommonMark reader, a browser in another state) finds in it more than the one
// tag. On a book's page an image gets the empty text to stand for it where it has none.
std::string TagWrittenAnew(const THtmlTag& read, std::string_view typed, TProsePage page);

// The text with its prose pieces escaped ("&", "<" and ">" as references) and the verbatim marks
// gone. `eachText`, when given, then makes of every piece of prose or verbatim text, in order, what
// the converter wants (its quotes): what passes as written is never handed to it. `customMarks`
// are the marks of the work's custom tags: those holding an HTML sign pass as written wherever
// they stand (ProsePieces), and every one stays whole in a tag the writer typed (MarkupAsWritten).
// On a book's page an image gets the empty text to stand for it where it has none. With
// `keepVerbatim`, the verbatim blocks keep their marks, for the judgment of the finished page
// (JudgeFinishedPage) to read.
std::string EscapeProse(std::string_view text, const std::vector<std::string>& customMarks = {},
                        const std::function<std::string(std::string)>& eachText = {},
                        TProsePage page = TProsePage::Web, bool keepVerbatim = false);

// The text with each range [first, second) between the verbatim marks; ranges that overlap or
// touch are marked as one.
std::string MarkVerbatim(std::string_view text, std::vector<std::pair<std::size_t, std::size_t>> ranges);

// The marks of custom tags that the escape would change.
std::vector<std::string> MarksHoldingHtmlSigns(const std::vector<std::string>& marks);

} // namespace markup
