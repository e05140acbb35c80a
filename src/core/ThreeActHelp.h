#pragma once
// The built-in page that explains the acts a chapter can be given.
#include <string>

// The whole HTML page, one element a line.
std::string ThreeActHelpHtml();
