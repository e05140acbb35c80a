#pragma once
// The HTML parser, called so that one of its own checks failing ends that reading and not the
// program. The parser library checks its state with the C library's assert(), left on in the
// system's build, and some pages of nested foreign content and selects fail those checks
// ("<table><svg><select><title><select><table>"): the program would end while judging a page.
#include <gumbo.h>

#include <cstddef>

namespace markup {

// The parser's reading of `text`, or null where it stopped on one of its own checks (its memory,
// taken through `options`, is then left as it was).
GumboOutput* ParseHtmlGuarded(const GumboOptions& options, const char* text, std::size_t length);

} // namespace markup
