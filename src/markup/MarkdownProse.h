#pragma once
// The writer's text on its way into a Markdown post, escaped so that a reader shows every sign as
// typed. A Markdown reader takes a "<" before a letter, "/", "!" or "?" for HTML or an automatic
// link and hides it; "[t](x)", "![i](x)" and "[t][r]" with "[r]: x" for a link or an image;
// backticks for code, "*" and "_" for emphasis, a backslash for the escape of the next sign; and,
// first on a line, "#", ">", "-", "+", "=", "~" and "1." or "2)" for a heading, a quotation, a
// list, a rule or code. Typed as prose ("the <redacted> file", "x<y>z", "[t](javascript:x)",
// "# 1", "2*3*4") each is escaped. What passes as written in a page (HTML typed on purpose, a link
// tag, a character reference) passes here too, bracket tags and the custom tags' marks for their
// own steps; a comment, which every page hides, is left out.
#include <string>
#include <vector>

namespace markup {

// A "&" of the prose that a reader would take for a character reference ("&#14;") is escaped too,
// so that it shows as typed, as on the pages. `customMarks` as EscapeProse takes them.
std::string EscapeProseForMarkdown(const std::string& text, const std::vector<std::string>& customMarks = {});

} // namespace markup
