#pragma once
// Text placed into the HTML pages the program writes.
#include <string>

// `text` with "&", "<", ">" and '"' written as character entities, so that a title or a link
// read from a document can neither break the page nor add attributes or script to it.
std::string HtmlEscape(const std::string& text);
