#pragma once
// The judgment of a stretch of a finished page made without the HTML parser, where the parser's
// tree would change no judgment in it: every tag there is one the parser makes into an element
// wherever it stands, and one that passes the rule wherever it stands. Most chapters hold only such
// tags (emphasis, spans, links, line breaks, the converter's own table round a scene), and the
// parser, which reads a page a character at a time, is then spared the page.
#include "markup/HtmlVocabulary.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace markup {

struct TParserFreeReading {
    std::vector<std::pair<std::size_t, std::size_t>> kept; // tags written on purpose, which stay as written
    std::vector<std::pair<std::pair<std::size_t, std::size_t>, std::string>> rewritten; // tags that pass, written anew
    bool contextBound = false; // it holds a table, which the parser reads in its own way
    bool leavesOpen = false;   // a table is still open at its end
};

// Reads `parsed` (what the parser would be given: `text` with the "<" it must not read blanked)
// from `from` to `to`, as the parser's reading would be judged, into `out`; false, having read
// nothing, where the parser must read it. `deliberate` tells whether a span lies whole in a block
// written as HTML on purpose.
bool ReadWithoutParser(std::string_view text, std::string_view parsed, std::size_t from, std::size_t to,
                       const std::function<bool(std::size_t, std::size_t)>& deliberate, TProsePage page,
                       TParserFreeReading& out);

} // namespace markup
