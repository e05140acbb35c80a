#pragma once
// What HTML knows: the elements a page's body may hold, the attributes each takes and the names
// of character references. The converters ask it whether what a writer typed is HTML.
#include <string_view>

namespace markup {

// An element that may stand in a page's text, by its name in any letter case: HTML's own elements
// and the older presentational ones browsers still read (FONT, CENTER, BIG, STRIKE, TT, ACRONYM).
// The elements of a document's frame (HTML, HEAD, BODY, TITLE, META, LINK, BASE) and those whose
// content a browser does not read as HTML (SCRIPT, STYLE, TEXTAREA, IFRAME, ...) are not.
bool KnownHtmlElement(std::string_view name);
// An element that has no content and no end tag ("br", "hr", "img").
bool VoidHtmlElement(std::string_view name);
// An attribute HTML knows for `element` (any letter case): the global ones ("class", "id",
// "style", "title", "lang", "data-..." and "aria-...", the event handlers), the element's own,
// and the older presentational ones ("align", "width", "border", ...).
bool KnownHtmlAttribute(std::string_view element, std::string_view attribute);
// A name of a character reference "&name;" (letter case counts).
bool KnownCharacterName(std::string_view name);
// What the reference "&name;" stands for, as UTF-8; empty for a name HTML does not know.
std::string_view CharacterOfName(std::string_view name);

} // namespace markup
