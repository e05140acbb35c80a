#pragma once
// What HTML knows, and which of the tags a writer types in the prose pass into a page as written:
// every element the program knows and what it is, the attributes each takes and the names of
// character references.
#include "markup/HtmlTags.h"

#include <string_view>
#include <vector>

namespace markup {

// What an element is, as a browser reads it: the one table that the escape of the writer's text,
// the nesting pass and the tests read. An element has one or more of these.
enum THtmlTrait : unsigned {
    kHtmlInline = 1u << 0,      // stands in running text, inside a paragraph
    kHtmlBlock = 1u << 1,       // stands outside paragraphs: ends the one it is opened in
    kHtmlVoid = 1u << 2,        // has no content and no end tag
    kHtmlList = 1u << 3,        // its text stands in list items
    kHtmlTablePart = 1u << 4,   // a part of a table, which a browser drops outside one
    kHtmlRawText = 1u << 5,     // its content is read as text up to its end tag, tags and all
    kHtmlFormControl = 1u << 6, // a control of a form
    kHtmlFrame = 1u << 7,       // of a document's frame, not of its text
    kHtmlShownWhenAsked = 1u << 8, // its content is not shown unless asked: a medium's fallback,
                                   // a closed dialog, a template
    kHtmlFormatting = 1u << 9,  // a browser opens it again where the next paragraph's text comes,
                                // three of a kind at most
    kHtmlTextOnly = 1u << 10,   // holds text only: a block opened inside one ends it first
    kHtmlNotInItself = 1u << 11, // a browser ignores one opened inside another (a form)
    kHtmlRubyText = 1u << 12,    // stands right in a ruby, which a browser reads elsewhere with an error
    kHtmlPlainBlock = 1u << 13,  // a list item or a term ends the one before it through this block:
                                 // an address, a division, a paragraph, or a block HTML's parser has
                                 // no rules of its own for, or had none in its older readings
    kHtmlNotRendered = 1u << 14, // a browser shows neither it nor anything it holds, whatever is
                                 // asked: the page's head, scripts, styles, a template, what stands
                                 // for a browser without scripts, frames or ruby
    kHtmlCell = 1u << 15,        // a table's text stands in it (a cell, a caption): an end tag
                                 // inside reaches no further
    kHtmlRowPart = 1u << 16,     // stands in a table's row (a cell)
    kHtmlRow = 1u << 17,         // a table's row: stands in a row group
    kHtmlRowGroup = 1u << 18,    // a table's group of rows
    kHtmlColumns = 1u << 19,     // holds a table's columns, the table's only void part
    kHtmlListItem = 1u << 20,    // an item of a list: ends the item open before it
    kHtmlTerm = 1u << 21,        // a term or its description: ends the term or description before it
    kHtmlOneOpen = 1u << 22,     // a browser ends one still open before another starts (a link)
    kHtmlSummary = 1u << 23,     // the summary of a details element, which stands in one only
    kHtmlIndents = 1u << 24,     // a page sets what it holds in from its sides: a quotation, a list,
                                 // a figure, a description
};

struct THtmlElement {
    const char* Name; // lower case
    unsigned Traits;
};

// Every element HTML has that the program knows, in the order of their names.
const std::vector<THtmlElement>& HtmlElements();
// The traits of the element `name` (small letters); 0 for one not in the table.
unsigned HtmlElementTraits(std::string_view name);
// Whether the element a start tag opens hides its content until asked: an element with
// kHtmlShownWhenAsked, unless it takes an "open" attribute and has one ("<dialog open>").
bool HidesItsContent(const THtmlTag& tag);
// Whether a browser shows none of what the element `name` (small letters) holds whatever the
// reader does: one not rendered (kHtmlNotRendered), or one that hides its content and that no
// attribute opens (a medium's fallback, a template). A closed dialog or details element is opened.
bool NeverShowsItsContent(std::string_view name);

// The element a void element `name` (small letters) stands in only, as HTML's content models have
// it: "map" for an area, "audio picture video" for a source, "audio video" for a track; empty for
// one that may stand wherever its kind may.
std::string_view HtmlVoidStandsIn(std::string_view name);

// Where the writer's text goes: a page a browser reads, or the page an e-book is made of, which
// the e-book converter turns into a book's XHTML (of EPUB 2's kind) and leaves out there what
// that has no place for, with the words after it.
enum class TProsePage { Web, Book };

// What becomes of a tag typed in the prose (read by ReadHtmlTag, ended on its line).
enum class TProseTagUse {
    Text,          // the writer's text, shown as typed
    AsWritten,     // HTML the writer meant
    WithItsEndTag, // HTML only with its own end tag after it on its line, nothing a reader would
                   // see between: a browser shows none of what the element holds
                   // ("<iframe ...></iframe>", "<video src=a.mp4><source src=b.webm></video>")
};

// The one rule for a tag in the prose. A tag passes when its element may stand in a page's text,
// every attribute is one HTML knows for it, read without an error, and it has those HTML requires
// of it (an image its source, a data element its value); a void element may close itself
// ("<br/>"), no other may; a void element has no end tag. An element that hides its
// content passes only with its end tag after it (WithItsEndTag), but for ruby's parentheses ("rp"),
// which pass as written: they pass right inside a ruby only, where they are plainly meant. Never
// passes:
// - an element of a document's frame (HTML, HEAD, BODY, TITLE, META, LINK, BASE), one whose
//   content a browser reads as raw text (SCRIPT, STYLE, TEXTAREA, XMP, PLAINTEXT, NOSCRIPT) and a
//   form control (INPUT, BUTTON, SELECT, OPTION, LABEL, OUTPUT, ...): typed in prose they would run,
//   hide the text after them or stay open for the rest of the chapter;
// - an event handler attribute ("onerror") and an address that runs script ("javascript:",
//   "vbscript:", a "data:" address anywhere but an image's or a medium's source).
// The older presentational elements and attributes browsers still read (FONT, CENTER, NOBR,
// "bgcolor", "nowrap", ...) pass. On a book's page an element passes only where the book holds it:
// one of the elements of a book's XHTML (of EPUB 2's kind), without an attribute that XHTML lacks
// (a list's start, an item's value). The converter leaves out a medium, an embedded object, a
// canvas and a template with the words after them, and the book's validator refuses the elements
// added to HTML since (sections, media, ruby, marks, times, details): each is the writer's text
// there. Of the void elements a line break, a rule, a table's column and an image whose source is
// a "data:" image pass (the converter puts no other image in, and leaves out an image without a
// source with the words after it); a word break and any other image are the writer's text.
TProseTagUse ProseTagUse(const THtmlTag& tag, TProsePage page = TProsePage::Web);

// A numeric character reference as a browser reads it ("&#65;", "&#x41", "&#0;"): its length, 0
// where none starts ("&#;", "&#x;", "&amp;"), whether a ";" ends it, and the code point it names,
// any value past U+10FFFF read as 0x110000.
struct TNumericReference {
    std::size_t Length = 0;
    char32_t Value = 0;
    bool Closed = false;
};
TNumericReference ReadNumericReference(std::string_view text, std::size_t at);
// Whether a browser reads a reference to `value` as U+FFFD, the replacement character: NUL, a
// surrogate, a value past U+10FFFF.
bool ReadAsReplacement(char32_t value);
// The text with every numeric reference that a browser reads as U+FFFD written "&#xFFFD;", as a
// browser shows it: what reads the page as XML (the e-book converter) refuses the others. In a
// tag ("<a href=...>") each value is read as its attribute: in an address the character is
// written as a browser sends it, "%EF%BF%BD".
std::string WithReplacementReferences(std::string_view text);

// A name of a character reference "&name;" (letter case counts).
bool KnownCharacterName(std::string_view name);
// What the reference "&name;" stands for, as UTF-8; empty for a name HTML does not know.
std::string_view CharacterOfName(std::string_view name);

} // namespace markup
