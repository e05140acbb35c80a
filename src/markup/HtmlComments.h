#pragma once
// Comments an XML reader takes. A browser reads "<!-- a -- b -->" as one comment, but the e-book
// converter reads its page as XHTML, where "--" may not stand inside a comment nor "-" end one; such
// a comment makes it read the rest of the page wrongly, dropping the writer's "<", ">" and "&".
#include <string>
#include <string_view>

namespace markup {

// `html` with each comment that XML refuses mended to one it takes (the same words, a blank
// between dashes that would run together); the rest byte for byte as given.
std::string XmlReadableComments(std::string_view html);

} // namespace markup
