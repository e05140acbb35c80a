#pragma once
// The writer's text on its way into a Markdown post. A Markdown reader takes a "<" before a
// letter, "/", "!" or "?" for HTML or an automatic link and hides it, and "[t](x)", "![i](x)" and
// "[t][r]" with "[r]: x" for a link or an image; typed as prose ("the <redacted> file", "x<y>z",
// "[t](javascript:x)") it is escaped so the reader shows it. What passes as written in a
// page (HTML typed on purpose, a link tag, a comment, a character reference) passes here too.
#include <string>
#include <vector>

namespace markup {

// A "&" of the prose that a reader would take for a character reference ("&#14;") is escaped too,
// so that it shows as typed, as on the pages. `customMarks` as EscapeProse takes them.
std::string EscapeProseForMarkdown(const std::string& text, const std::vector<std::string>& customMarks = {});

} // namespace markup
