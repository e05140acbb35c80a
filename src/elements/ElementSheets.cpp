/*
 * Builds printable HTML sheets for characters and items as lists of text lines, and writes such a
 * list to a file. Each sheet starts with its head and details, adds the abilities table and notes
 * through shared helpers, and ends with a common footer that closes the page. The helpers append
 * to one output list, so the order of calls is the order on the page. Record text is escaped where
 * it enters the markup, so the helpers expect it raw.
 */
#include "elements/ElementSheets.h"

#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/FileRoutines.h"
#include "elements/ElementKinds.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <charconv>

namespace {

// Leaves the TABLE element open; abilityTable adds the rows and closes it. The four headings must
// match the four cells written for each ability.
const char* const kTableHead[] = {
    "<TABLE align=\"center\" width=90% cellpadding=1 cellspacing=1 border=0>",
    "<TR>",
    "       <TD align=\"left\" width=20% bgcolor=\"navy\"><b><font color=\"white\">Name</font></b></TD>",
    "       <TD align=\"center\" width=15% bgcolor=\"navy\"><b><font color=\"white\">Type</font></b></TD>",
    "       <TD align=\"center\" width=15% bgcolor=\"navy\"><b><font color=\"white\">Strength</font></b></TD>",
    "       <TD align=\"left\" width=50% bgcolor=\"navy\"><b><font color=\"white\">Notes</font></b></TD>",
    "</TR>",
};

// The heading row is written even when there are no abilities. Strength is formatted before it is
// escaped, since SheetStrength may return the text as typed.
void abilityTable(std::vector<std::string>& out, const std::vector<TAbilityEntry>& abilities)
{
    out.push_back("<CENTER>");
    for (const char* line : kTableHead)
        out.push_back(line);
    for (const TAbilityEntry& a : abilities) {
        out.push_back("<TR>");
        out.push_back("       <TD align=\"left\" valign=\"top\">" + HtmlEscape(a.Name) + "</TD>");
        out.push_back("       <TD align=\"center\" valign=\"middle\">" + HtmlEscape(a.Type) + "</TD>");
        out.push_back("       <TD align=\"center\" valign=\"middle\">" + HtmlEscape(SheetStrength(a.Strength)) + "</TD>");
        out.push_back("       <TD align=\"left\" valign=\"top\">" + HtmlEscape(a.Notes) + "</TD>");
        out.push_back("</TR>");
    }
    out.push_back("</TABLE>");
    out.push_back("</CENTER>");
}

// Each line becomes its own paragraph, an empty line included; an empty list adds nothing.
void paragraphs(std::vector<std::string>& out, const TStrings& lines)
{
    for (const std::string& l : lines)
        out.push_back("<p align=\"left\">" + HtmlEscape(l) + "</p>");
}

// Accepts both "\n" and "\r\n": "a\r\nb" gives "a" and "b". Empty text gives no lines, but a final
// line end counts as starting one more, so "a\n" gives "a" and an empty line.
TStrings splitLines(const std::string& text)
{
    TStrings lines;
    if (text.empty())
        return lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        if (end == std::string::npos)
            return lines;
        // May equal the text's length after a final line end; substr allows that and returns an
        // empty string.
        start = end + 1;
    }
}

// The label is markup and goes in as it is, while the value is escaped here. An already escaped
// value would show its entities: "&" would appear as "&amp;".
std::string field(const char* label, const std::string& value) { return std::string(label) + HtmlEscape(value) + "<BR>"; }

// An index outside the list, such as -1, gives an empty string instead of reading past the names.
std::string listEntry(const std::vector<std::string>& names, std::int32_t index)
{
    return index >= 0 && index < static_cast<std::int32_t>(names.size()) ? names[static_cast<std::size_t>(index)]
                                                                          : std::string();
}

// Has to be the last call for a sheet, as it closes BODY and HTML.
void closing(std::vector<std::string>& out, const std::string& author, const QDateTime& now)
{
    out.push_back("<P>&nbsp;</P>");
    out.push_back("<P>&nbsp;</P>");
    out.push_back("<P>&nbsp;</P>");
    out.push_back("<HR align=\"center\" width=30%>");
    out.push_back(SheetFooter(author, now));
    out.push_back("</BODY>");
    out.push_back("</HTML>");
}

} // namespace

// Escapes the title itself, so callers pass the plain name.
std::string HtmlHead(const std::string& title)
{
    return std::string("<HEAD>") + kHtmlCharset + "<TITLE>" + HtmlEscape(title) + "</TITLE></HEAD>";
}

// Formats a strength only when all of it is a whole number; otherwise the text comes back exactly
// as given, surrounding spaces included. "1500" goes through FormatThousands, while "12 kg", a
// lone sign, or 2147483648, which overflows 32 bits, stay as typed.
std::string SheetStrength(const std::string& strength)
{
    const std::string t = TrimText(strength);
    std::int32_t value = 0;
    const char* begin = t.data();
    const char* end = t.data() + t.size();
    const bool negative = !t.empty() && t[0] == '-';
    // from_chars refuses a leading "+", so the sign is stepped over and the digits are read alone.
    // For "-1500" it reads 1500, and the minus is put back at the end.
    if (negative || (!t.empty() && t[0] == '+'))
        ++begin;
    if (begin == end)
        return strength;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end)
        return strength;
    // Zero loses its sign: "-0" is shown as plain zero.
    return (negative && value != 0 ? "-" : "") + FormatThousands(value);
}

// Date and time both come from the one `now` passed in, so they cannot fall on either side of
// midnight.
std::string SheetFooter(const std::string& author, const QDateTime& now)
{
    return std::string("<p align=\"center\"><font size=-2>Created with <a href=\"") + kProgramPage +
           "\" target=\"_blank\">Quillaro</a> - By: (" + HtmlEscape(author) + ") - On The: (" +
           platform::shortDateFormat().toText(now.date()) + ") - At: (" + platform::longTimeText(now.time()) +
           ")</font></p>";
}

// Returns plain text for callers to escape. A blank middle name adds no second space: "Ann", ""
// and "Lee" give "Ann Lee", and " May " in the middle gives "Ann May Lee".
std::string CharacterSheetName(const TCharacterRecord& r)
{
    std::string n = r.FirstName;
    if (!TrimText(r.MiddleName).empty())
        n += " " + TrimText(r.MiddleName);
    return n + " " + TrimText(r.LastName);
}

std::vector<std::string> CharacterSheetLines(const TCharacterRecord& r, const std::string& author, const QDateTime& now)
{
    // Escaped for the heading only. HtmlHead below gets the plain name, because it escapes for
    // itself and would turn "&amp;" into "&amp;amp;".
    const std::string name = HtmlEscape(CharacterSheetName(r));
    std::vector<std::string> out = {"<HTML>",
                                    HtmlHead(CharacterSheetName(r)),
                                    "<BODY>",
                                    "<h1 align=\"center\">Character Editor :: Character Sheet<br>",
                                    "For (" + name + ")</h1>",
                                    "",
                                    "<h2 align=\"left\">Details</h2>",
                                    "<P align=\"left\">",
                                    field("<b>Gender</b> : ", r.Gender),
                                    field("<b>First Name</b> : ", r.FirstName),
                                    field("<b>Middle Name(s)</b> : ", r.MiddleName),
                                    field("<b>Last Name</b> : ", r.LastName),
                                    field("<b>Nick Name</b> : ", r.NickName),
                                    field("<b>Alternates</b> : ", r.Alternates),
                                    field("<b>Date of Birth</b> : ", r.DOB),
                                    field("<b>Date of Death</b> : ", r.DOE),
                                    field("<b>Age</b> : ", FormatThousands(r.Age)),
                                    // A rule ends a paragraph: the chosen kinds get one of their own.
                                    "</P>",
                                    "<hr width=30% align=\"center\">",
                                    "<P align=\"left\">"};
    // The record stores these three as positions in name lists. One that is unset or out of range
    // comes back empty and its line is left out, unlike the other details, which are printed even
    // when empty.
    const std::pair<const char*, std::string> chosen[] = {
        {"<b>Type</b> : ", listEntry(CharacterTypeNames(), r.Type)},
        {"<b>Sub-Type</b> : ", listEntry(CharacterSubTypeNames(), r.SubType)},
        {"<b>Archetype</b> : ", listEntry(CharacterArchetypeNames(), r.Archetype)}};
    for (const auto& [label, value] : chosen)
        if (!value.empty())
            out.push_back(field(label, value));
    out.push_back("</P>");

    out.push_back("<HR align=\"center\" width=30%>");
    out.push_back("<H2 align=\"left\">Physical</H2>");
    out.push_back("<P align=\"left\">");
    out.push_back(field("<b>Eye-Color</b> : ", r.EyeColor));
    out.push_back(field("<b>Hair-Color</b> : ", r.HairColor));
    out.push_back(field("<b>Skin-Color</b> : ", r.SkinColor));
    out.push_back("</P>");
    out.push_back("<P align=\"left\">");
    out.push_back(field("<b>Breed</b> : ", r.Breed));
    out.push_back(field("<b>Ancestry</b> : ", r.Ancestry));
    out.push_back(field("<b>Race</b> : ", r.Race));
    out.push_back(field("<b>Genus</b> : ", r.Genus));
    out.push_back("</P>");
    out.push_back("<H2 align=\"left\">Physical Description</H2>");
    // The description is a single text and has to be split first; the biography and notes are
    // already lists of lines.
    paragraphs(out, splitLines(r.PhysicalDescription));

    out.push_back("<HR align=\"center\" width=30%>");
    out.push_back("<H2 align=\"left\">Biography</H2>");
    out.push_back("<P align=\"left\">");
    out.push_back(field("<b>Motivation</b> : ", r.Motivation));
    out.push_back(field("<b>Goal</b> : ", r.Goals));
    out.push_back(field("<b>Favourite Food</b> : ", r.FavFood));
    out.push_back(field("<b>Favourite Drink</b> : ", r.FavDrink));
    out.push_back(field("<b>Favourite Color</b> : ", r.FavColor));
    out.push_back("</P>");
    out.push_back("<H2 align=\"left\">Biographical</H2>");
    paragraphs(out, r.Bio);

    out.push_back("<HR align=\"center\" width=30%>");
    out.push_back("<H2 align=\"left\">Abilities</H2>");
    abilityTable(out, r.Abilities);

    out.push_back("<HR align=\"center\" width=30%>");
    out.push_back("<H2 align=\"left\">Notes</H2>");
    paragraphs(out, r.Notes);
    closing(out, author, now);
    return out;
}

// Follows the character sheet's layout with the same helpers. The related link has three forms: a
// working link, plain text, or an empty line. In the link, the address goes through
// HtmlLinkAddress and the visible text through HtmlEscape.
std::vector<std::string> ItemSheetLines(const TItemSheet& item, const std::string& author, const QDateTime& now)
{
    // For the heading alone; the title and the fields take the plain name and escape it
    // themselves.
    const std::string name = HtmlEscape(item.Name);
    std::vector<std::string> out = {
        "<HTML>",
        HtmlHead("Item Editor :: Item Sheet :: (" + item.Name + ")"),
        "<BODY>",
        "<h1 align=\"center\">Item Editor :: Item Sheet<br>",
        "For (" + name + ")</h1>",
        "",
        "<h2 align=\"left\">Details</h2>",
        "<P align=\"left\">",
        field("<b>Display Name</b> : ", item.DisplayName),
        field("<b>Name</b> : ", item.Name),
        field("<b>Alternates</b> : ", item.Alternates),
        field("<b>Visualization</b> : ", item.Visualization),
        // The editor starts the field at "http://": left so, or emptied, it leads nowhere; an
        // address that would run script shows as typed, no link.
        AddressLinkable(item.RelatedLink) ? "<b>Related URL</b> : <a href=\"" + HtmlLinkAddress(item.RelatedLink) + "\">" +
                                                HtmlEscape(item.RelatedLink) + "</a><BR>"
        : AddressGiven(item.RelatedLink) ? "<b>Related URL</b> : " + HtmlEscape(item.RelatedLink) + "<BR>"
                                         : std::string("<b>Related URL</b> : <BR>"),
        field("<b>Origin</b> : ", item.Origin),
        "</P>",
        "<HR align=\"center\" width=30%>",
        "<H2 align=\"left\">Abilities</H2>"};
    // The details paragraph and the "Abilities" heading are already in the list, so the table
    // follows directly.
    abilityTable(out, item.Abilities);
    out.push_back("<HR align=\"center\" width=30%>");
    out.push_back("<H2 align=\"left\">Notes</H2>");
    paragraphs(out, item.Notes);
    closing(out, author, now);
    return out;
}

// Ends lines with "\r\n" and passes on the result and error text of WriteLinesWhole; nothing is
// shown to the user here, so the caller has to report a false result.
bool WriteSheetFile(const std::string& fileName, const std::vector<std::string>& lines, std::string* error)
{
    return WriteLinesWhole(fileName, lines, "\r\n", error);
}
