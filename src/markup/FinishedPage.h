#pragma once
// The one judgment of what a reader receives. Every step that adds or removes text (the comments
// taken out, the variables, the custom tags, the includes, the footnotes) has run; the finished text
// is read as a current browser that runs script reads a page whose body it is (a noscript holds raw
// text, a select holds what a body holds, foreign content ends where an element of running text
// starts), and every element and attribute it finds is judged
// by the one rule (ProseTagUse) unless its tag lies whole inside a block written as HTML on purpose:
// a "#HTML#" block, an included HTML file, a custom tag's own HTML, the converter's own markup, each
// between the verbatim marks (kVerbatimOpen, kVerbatimClose). A tag that fails, and every other "<"
// outside those blocks that starts no tag that passed (a tag the parser drops, a stray end tag, a
// "<" a later step freed), becomes the writer's text, shown as typed; the text so judged is read
// again until a reading changes nothing. A tag of the writer's that passes is written anew from
// what the parser read of it (TagWrittenAnew), never copied from the text.
#include "markup/HtmlVocabulary.h"

#include <string>
#include <string_view>

namespace markup {

// Who reads the finished text: a browser reads a page; a CommonMark reader passes the HTML of a
// Markdown post on to a browser, in a paragraph after reading a backslash before a "<" as its escape
// and in a block of HTML as written, so both readings are judged.
enum class TPageReader { Browser, CommonMark };

// The text without the verbatim marks, every tag in it that a reader takes for HTML judged. On a
// book's page an image that passes gets the empty text to stand for it where it has none.
std::string JudgeFinishedPage(std::string_view text, TProsePage page = TProsePage::Web,
                              TPageReader reader = TPageReader::Browser);

// The judgment of a page before its line pass, which adds the page's paragraphs and mends how its
// elements nest: as JudgeFinishedPage, but the blocks written as HTML on purpose keep their verbatim
// marks, so that the page the pass makes is judged again (JudgeFinishedPage) with the same blocks.
// `judgeAgain` tells whether that is needed: whether anything read is read otherwise according to
// the elements open round it (a form, a table, a select, a template, a noscript, foreign content,
// an element that passes only with its end tag). Where nothing is, the tags the pass adds, closes
// and opens again round what was judged change how a browser reads none of it (a paragraph ends no
// foreign content there), and its page is finished once its marks are taken out
// (WithoutVerbatimMarks).
std::string JudgeKeepingBlocks(std::string_view text, TProsePage page, bool& judgeAgain);

// The text without the verbatim marks round its blocks written on purpose.
std::string WithoutVerbatimMarks(std::string_view marked);

// `html` between the verbatim marks: a piece of the converter's own markup or a custom tag's own
// HTML, which the judgment passes as written. Text without a "<" holds no tag and stays unmarked.
std::string Deliberate(const std::string& html);

} // namespace markup
