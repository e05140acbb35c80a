#pragma once
// The target blocks of the export templates ("#HTML#" ... "#/HTML#" and their kin), resolved in
// one forward pass over the text.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace markup {

// Resolves the blocks of one kind. `open` and `close` are upper-case ASCII markers, matched in any
// letter case. Rule, round by round: the first opening marker pairs with the first closing marker
// of the whole text; when that closing marker stands before the opening one, nothing more happens;
// when there is no closing marker, every opening marker goes and the text between stays; otherwise
// the block becomes its trimmed content (`keep`) or nothing, and the next round reads the text as
// it now stands, so a block inside a kept block is found next. The time grows with the text, not
// with the number of blocks or how deep they nest.
// With `kept`, the content of every kept block is also given as a range [first, second) of the
// result, in the order the rounds kept them; the ranges of nested blocks overlap.
using TTextRange = std::pair<std::size_t, std::size_t>;
std::string ResolveTemplateBlocks(std::string_view text, std::string_view open, std::string_view close, bool keep,
                                  std::vector<TTextRange>* kept = nullptr);

} // namespace markup
