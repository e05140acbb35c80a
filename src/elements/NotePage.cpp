#include "elements/NotePage.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "elements/ElementSheets.h"

namespace {

std::string indent(int blanks, const std::string& text) { return std::string(static_cast<std::size_t>(blanks), ' ') + text; }

} // namespace

std::vector<std::string> NoteHtmlPage(const TNoteFields& note, const std::string& bodyHtml)
{
    const std::string title = HtmlEscape(note.Title);
    // A '"' or a blank of the address is percent-encoded in the href, shown as typed. The editor
    // starts the field at "http://": left so, or emptied, it leads nowhere and shows nothing; an
    // address that would run script shows as typed, no link.
    const std::string shown = AddressGiven(note.RelatedLink) ? HtmlEscape(note.RelatedLink) : std::string();
    const std::string link = AddressLinkable(note.RelatedLink)
                                 ? "<A href=\"" + HtmlLinkAddress(note.RelatedLink) + "\">" + shown + "</a>"
                                 : shown;
    return {
        std::string("<HTML><HEAD>") + kHtmlCharset,
        "<TITLE>" + title + "</TITLE>",
        "</HEAD>",
        "<BODY>",
        "<H1 align=\"center\">" + title + "</h1>",
        indent(4, "<TABLE align=\"center\" width=\"70%\" cellpadding=\"1\" cellspacing=\"1\" border=\"1\">"),
        indent(11, "<TR>"),
        indent(18, "<TH>Title</TH>"),
        indent(18, "<TH>Summary</TH>"),
        indent(18, "<TH>Related Link</TH>"),
        indent(18, "<TH>Tags</TH>"),
        indent(11, "</TR>"),
        indent(11, "<TR>"),
        indent(18, "<TD>" + title + "</TD>"),
        indent(18, "<TD>" + HtmlEscape(note.Summary) + "</TD>"),
        indent(18, "<TD>" + link + "</TD>"),
        indent(18, "<TD>" + HtmlEscape(note.Tags) + "</TD>"),
        indent(11, "</TR>"),
        indent(11, "<TR>"),
        indent(18, "<TD colspan=\"4\">"),
        bodyHtml,
        indent(24, "</TD>"),
        indent(10, "</TR>"),
        indent(5, "</TABLE>"),
        indent(5, std::string("<P align=\"center\"><FONT size=\"-1\">Produced by <A href=\"") + kProgramPage +
                      "\">Quillaro</A> by <A href=\"" + kNotePageMakerLink + "\">Halvorn Works</A></FONT></P>"),
        "</BODY></HTML>",
    };
}

std::string NotePreviewPage(const std::string& bodyHtml)
{
    return "<HTML><HEAD></HEAD><BODY>\r\n" + bodyHtml + "\r\n</BODY></HTML>";
}
