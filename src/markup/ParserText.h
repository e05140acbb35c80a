#pragma once
// What the HTML parser is given of a piece of a page. The parser reads prose one character at a
// time, and a page of prose with a tag in every line spends nearly all of its reading there: every
// long run of prose that lies outside any markup (letters, digits, spaces, signs that start nothing)
// is given as its first character, one sign that tells whether the rest held more than spaces, and
// its last character. From that the parser builds the same elements, attributes, comments and raw
// text as from the piece: no run lies in a tag, a markup declaration or a character reference.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace markup {

class TParserText {
public:
    explicit TParserText(std::string_view piece);

    std::string_view text() const { return text_; }
    // Where the character at `at` of text() stands in the piece.
    std::size_t source(std::size_t at) const;
    // Where a span of text() that ends at `end` ends in the piece.
    std::size_t sourceEnd(std::size_t end) const { return end == 0 ? 0 : source(end - 1) + 1; }

private:
    std::string text_;
    // Each stretch of text() copied from one place of the piece: where it starts in text() and in
    // the piece, in order.
    std::vector<std::pair<std::size_t, std::size_t>> stretches_;
};

} // namespace markup
