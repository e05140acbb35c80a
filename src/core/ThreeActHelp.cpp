/*
 * Builds a fixed help page as one HTML string, from a list of opening lines, one paragraph with a
 * link put in at run time, and a list of closing lines.
 */
#include "core/ThreeActHelp.h"

#include "core/HelpLinks.h"
#include "core/TextRoutines.h"

std::string ThreeActHelpHtml()
{
    const std::string article = helpaddress::ThreeActStructure;
    // A comma ends an element, and some elements are two literals joined by the compiler. A comma
    // left out would silently merge two elements into one line of the page.
    const char* lines[] = {
        "<html>",
        "<head>",
        "<title>Three Act Help</title>",
        kHtmlCharsetLine,
        "</head>",
        "<body>",
        "<h1 align=\"center\">Brief Three Act Description</h1>",
        "<p>The three act structure is the oldest design of a story: a story has a beginning, a middle and an "
        "end, and each of them is an act with its own work to do.</p>",
        "<p>Quillaro uses it as a rule of thumb, with a couple of extra entries: a chapter's act can be "
        "\"00 - Prologue\", \"01 - Act One\", \"02 - Act Two\", \"03 - Act Three\" or \"04 - Epilogue\".</p>",
    };
    std::string html;
    for (const char* line : lines)
        html += std::string(line) + "\n";
    // This paragraph stands apart from the lists because it needs the address. The address goes
    // into a double-quoted attribute unescaped, so it must hold no double quote.
    html += "<p><b>This is a very brief introduction; for more read the <a href=\"" + article +
            "\" target=\"_blank\">article on the three act structure</a>.</b></p>\n";
    // These lines close the body and the page, so anything added to the page has to come before
    // the last two.
    const char* acts[] = {
        "<h2>Act One - The Beginning (Setup)</h2>",
        "<p>Gets the reader into the action: the world of the story is set up and the protagonist is "
        "introduced, until something happens that sets the story going.</p>",
        "<h2>Act Two - The Middle (Confrontation)</h2>",
        "<p>The protagonist faces the obstacles that stand between them and their goal, and meets the other "
        "characters who help or hinder them.</p>",
        "<h2>Act Three - The End (Resolution)</h2>",
        "<p>The obstacles are overcome, or not, in a last confrontation, and the story comes to its end.</p>",
        "</body>",
        "</html>",
    };
    for (const char* line : acts)
        html += std::string(line) + "\n";
    return html;
}
