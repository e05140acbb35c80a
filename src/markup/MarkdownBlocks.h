#pragma once
// The blocks of a Markdown post laid out as its readers take them. A reader knows a heading, a
// quotation, an item of a list and a rule only by the sign that begins its line, and takes lines
// with no blank line between them for one paragraph.
#include <string>

namespace markup {

// Bracket-tag text (its prose escaped, EscapeProseForMarkdown) made ready for the Markdown rows:
// every title, heading, scene heading, quotation, author's note, list, item of a list and break
// stands on lines of its own; a quotation or an author's note over several lines is one on each
// of them; the emphasis is fitted (FitEmphasisToMarkdown), and where it is opened again at the start
// of a line, the block's tags come first ("[B][H1]" becomes "[H1][B]"), since a heading's "#" or a
// quotation's ">" begins a line only before anything else. Each item of a list is written as its
// sign, "* " or, in a numbered list, "1. "; a title is bold. The other tags stay for the rows.
std::string LayOutMarkdownBlocks(const std::string& text);

// The lines of a Markdown post (each ending in CR LF or LF CR) as its paragraphs: every line a
// block of its own, a blank line after it, unless it ends in a hard line break ("\\"), which goes on
// in the same paragraph. A heading holds one line only: its line break is HTML's ("<br>"). A hard
// break alone on its line breaks nothing and goes.
std::string MarkdownParagraphs(const std::string& lines);

} // namespace markup
