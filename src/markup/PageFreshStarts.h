#pragma once
// Where a browser's HTML parser, reading a page from its start, stands with nothing of a tag, a
// comment or a text read raw begun: the lines from which a parser that starts afresh reads the same
// tags, comments and attributes.
#include <cstddef>
#include <string_view>
#include <vector>

namespace markup {

// The lines of what the parser reads at which it may start afresh, at least `least` bytes apart:
// no tag, comment or text read raw is open across the line break before them, nor anything after
// which the tokenizer reads otherwise than in a page's body (a select, a template, foreign content).
// `lastBound` is where the last end tag that holds a "<" of its own stands (npos when none does): a
// parser that knows what it closes keeps its attribute as written.
std::vector<std::size_t> PageFreshStarts(std::string_view s, std::size_t least, std::size_t& lastBound);

// Where the end tag that ends the raw text of an element `name` (lower case) begins after `from`, as
// a browser's tokenizer finds it; npos when none does, and the raw text runs to the end.
std::size_t RawTextEnd(std::string_view s, std::size_t from, std::string_view name);

// Where the tag whose "<" (or "</") stands at `at` ends, after its ">", as a browser's tokenizer
// reads it: a ">" in a quoted value ends nothing. npos when the text ends first.
std::size_t TokenizerTagEnd(std::string_view s, std::size_t at);

} // namespace markup
