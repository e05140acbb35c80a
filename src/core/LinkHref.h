#pragma once
// A writer's web address on its way into a page's link.
#include <string>

// The address as a link's href holds it: each byte a URL cannot hold (blanks and other controls,
// '"', '<', '>', '\', '^', '`', '{', '|', '}', a '%' that starts no escape) percent-encoded; the
// rest, letters beyond ASCII and "&" included, as written. The writer's "a b" leads to "a%20b".
std::string LinkHref(const std::string& URL);
