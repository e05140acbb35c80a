#pragma once
// What HTML knows, and which of the tags a writer types in the prose pass into a page as written:
// the elements a page's text may hold, the attributes each takes and the names of character
// references.
#include "markup/HtmlTags.h"

#include <string_view>

namespace markup {

// What becomes of a tag typed in the prose (read by ReadHtmlTag, ended on its line).
enum class TProseTagUse {
    Text,          // the writer's text, shown as typed
    AsWritten,     // HTML the writer meant
    WithItsEndTag, // HTML only with its own end tag right after it (blanks between): a browser would
                   // read all that follows as the element's content ("<iframe ...></iframe>")
};

// The one rule for a tag in the prose. A tag passes when its element may stand in a page's text
// and every attribute is one HTML knows for it, read without an error; a void element may close
// itself ("<br/>"), no other may; a void element has no end tag. Never passes:
// - an element of a document's frame (HTML, HEAD, BODY, TITLE, META, LINK, BASE), one whose
//   content a browser reads as raw text (SCRIPT, STYLE, TEXTAREA, XMP, PLAINTEXT, NOSCRIPT) and a
//   form control (INPUT, BUTTON, SELECT, OPTION, LABEL, OUTPUT, ...): typed in prose they would run,
//   hide the text after them or stay open for the rest of the chapter;
// - an event handler attribute ("onerror") and an address that runs script ("javascript:",
//   "vbscript:", a "data:" address anywhere but an image's or a medium's source).
// The older presentational elements and attributes browsers still read (FONT, CENTER, NOBR,
// "bgcolor", "nowrap", ...) pass.
TProseTagUse ProseTagUse(const THtmlTag& tag);

// An element a tag typed in the prose may make (name in small letters), and whether it is void.
bool KnownHtmlElement(std::string_view name);
bool VoidHtmlElement(std::string_view name);

// A name of a character reference "&name;" (letter case counts).
bool KnownCharacterName(std::string_view name);
// What the reference "&name;" stands for, as UTF-8; empty for a name HTML does not know.
std::string_view CharacterOfName(std::string_view name);

} // namespace markup
