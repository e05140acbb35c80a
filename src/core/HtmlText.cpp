/*
 * Escapes text for HTML in a single pass, so the ampersands it writes are not escaped again.
 */
#include "core/HtmlText.h"

std::string HtmlEscape(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        // Keeps a double-quoted attribute value from ending early.
        case '"': out += "&quot;"; break;
        default: out += c; break;
        }
    }
    return out;
}
