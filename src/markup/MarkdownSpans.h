#pragma once
// Emphasis tags laid out as Markdown readers take them.
#include <string>

namespace markup {

// Makes every span between `open` and `close` (bracket tags such as "[I]" and "[/I]", matched
// without regard to case) one that Markdown reads as emphasis once the tags become "*" or "_":
// a span never crosses a line (Markdown ends emphasis with its paragraph), so one running on is
// closed at the end of its line and opened again on the next; blanks just inside a tag move
// outside it ("[I] word [/I]" becomes " [I]word[/I] ", since "* word *" is no emphasis and "* " at
// the start of a line begins a list); spans with nothing in them go, as do a second open and a
// close with nothing open. The tags are written as `open` and `close`.
std::string FitSpansToMarkdown(const std::string& text, const std::string& open, const std::string& close);

// The emphasis of a Markdown post laid out for its readers: bold "[B]", italics "[I]" and both
// "[EM]" nest inside each other, since a reader takes no span that crosses another: a span closed
// while one opened inside it is still open closes that one first and opens it again after it
// ("[B]a [I]b[/B] c[/I]" becomes "[B]a [I]b[/I][/B][I] c[/I]"). Then each kind's spans are fitted
// as FitSpansToMarkdown says.
std::string FitEmphasisToMarkdown(const std::string& text);

// The fitted emphasis tags of a post that is otherwise written ("[B]", "[I]", "[EM]" and their
// closings, any letter case) as Markdown: "**", "*" and "**_" ... "_**" where a reader takes them
// for emphasis by the characters around them (the rules of left- and right-flanking runs, which
// every reader follows: "*「静かに」*と" shows its asterisks), else as the HTML every
// reader passes ("<strong>", "<em>"). A span's closing directly followed by another's opening would
// run into one sign with it: the second is written in HTML. A closing directly followed by an
// opening of its own kind ends and opens nothing.
std::string EmphasisAsMarkdown(const std::string& text);

} // namespace markup
