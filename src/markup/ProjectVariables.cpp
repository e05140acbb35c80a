/*
 * Replaces the "#NAME#" variables in a text with the values of the open project. The passes run
 * one after another over the same text: project properties, word count, notes and publisher data,
 * then identifiers, date and machine values, then the user's macros from the settings and from the
 * project. A value put in by one pass is therefore searched by the later ones, and the order of
 * the passes is part of the result. The last step turns doubled "#" signs into single ones.
 */
#include "markup/ProjectVariables.h"

#include "core/LinkHref.h"
#include "core/LinkRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "work/ProjectProperties.h"

#include <QFileInfo>

#include <iterator>
#include <utility>
#include <vector>

namespace {

std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

bool containsNoCase(const std::string& text, const std::string& what)
{
    return upperAscii(text).find(upperAscii(what)) != std::string::npos;
}

std::string shortDate(const QDate& d) { return platform::shortDateFormat().toText(d); }

// Each line gets a line break, the last one too; no list and an empty list both give an empty
// string.
std::string joinLines(const std::optional<TStrings>& lines)
{
    std::string s;
    if (lines)
        for (const std::string& l : *lines)
            s += l + "\r\n";
    return s;
}

std::string projectFolder(const std::string& fileName)
{
    std::string dir = QFileInfo(QString::fromStdString(fileName)).absolutePath().toStdString();
    // absolutePath gives no closing slash except for a root folder, so the check keeps a root from
    // ending in two.
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// One macro: a name holding "#" is searched as written, any other name as "#" + name + "#".
std::string applyMacro(const std::string& text, const std::string& name, const std::string& value)
{
    // An empty name would make the pattern "##", which belongs to the last step of
    // ReplaceProjectVariables.
    if (name.empty()) return text;
    const std::string pattern = name.find('#') != std::string::npos ? name : "#" + name + "#";
    return ReplaceAll(text, pattern, value);
}

// The names come from one numbered list, each value from a section of its own, "var_" + name. A
// macro without a value is replaced by nothing. Since they run in list order, a value may use a
// macro that stands later in the list.
std::string applyMacros(std::string text, const TBigIniFile& document)
{
    TStrings names;
    document.ReadNumberedList("ZizaTags", names);
    for (const std::string& name : names)
        text = applyMacro(text, name, document.ReadString("var_" + name, "Value", ""));
    return text;
}

// Key and variable at the same index belong together, and the loop that uses them takes its length
// from this list, so both must grow together.
const char* const kPublisherKeys[] = {"PublisherName",     "PublisherEMail",   "PublisherWebsite", "PublisherStreet01",
                                      "PublisherStreet02", "PublisherCounty",  "PublisherCountry", "PublisherTown",
                                      "PublisherZip",      "PublisherTelephone"};
const char* const kPublisherVariables[] = {
    "#PUBLISHERNAME#",     "#PUBLISHEREMAIL#",  "#PUBLISHERWEBSITE#", "#PUBLISHERSTREET01#", "#PUBLISHERSTREET02#",
    "#PUBLISHERCOUNTY#",   "#PUBLISHERCOUNTRY#", "#PUBLISHERTOWN#",   "#PUBLISHERZIP#",      "#PUBLISHERTELEPHONE#"};

} // namespace

// Takes the largest step that still fits, again and again: 1994 gives M, CM, XC, IV. The steps
// must stay in falling order with pairs such as 900 among them, or 900 would come out as DCCCC.
// Values below 1 give "0"; there is no upper limit, so 4000 is MMMM.
std::string RomanNumeral(int Value)
{
    if (Value < 1) return "0";
    static const std::pair<int, const char*> kSteps[] = {{1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"},
                                                        {100, "C"},  {90, "XC"},  {50, "L"},  {40, "XL"},
                                                        {10, "X"},   {9, "IX"},   {5, "V"},   {4, "IV"},
                                                        {1, "I"}};
    std::string s;
    for (const auto& [amount, letters] : kSteps)
        while (Value >= amount) {
            s += letters;
            Value -= amount;
        }
    return s;
}

std::string ReplaceProjectVariables(const std::string& Text, const TProjectVariablesContext& Context)
{
    const TProjectProperties* p = Context.Properties;
    // Without a project, its properties or ZizaTags switched on, the text goes back untouched,
    // variables included.
    if (Context.ProjectFileName.empty() || !Context.Project || !p || !p->ZizaTags) return Text;

    // Read once, so that #DATETIME#, #DATE# and #TIME# in one text agree.
    const QDateTime now = platform::clock().now();
    const bool html = Context.HtmlValues;
    const bool markdown = Context.MarkdownValues;
    // HTML output gets an anchor, the others a [URL] tag. Outside HTML, an address that cannot be
    // linked leaves just the caption, which is escaped for Markdown.
    const auto link = [html, markdown](const std::string& href, const std::string& caption) {
        if (html)
            return HtmlLink(href, caption);
        const std::string name = markdown ? HtmlEscapeText(caption) : caption;
        if (!AddressLinkable(href))
            return name;
        // Written as an href holds it (a blank as "%20", which a forum's link reads too); a "]" would
        // end the tag's address early.
        return "[URL=" + ReplaceAll(LinkHref(TrimText(href)), "]", "%5D") + "]" + name + "[/URL]";
    };
    const auto value = [html](const std::string& typed) { return html ? HtmlEscapeText(typed) : typed; };

    // All these values are worked out before the first replacement. The "#" at both ends keeps the
    // names apart: "#TITLE#" is not found inside "#SUBTITLE#".
    std::vector<std::pair<const char*, std::string>> fixed = {
        {"#TITLE#", value(p->Title)},
        {"#SUBTITLE#", value(p->SubTitle)},
        {"#AUTHOR#", value(p->Author)},
        {"#WEBSITE#", value(p->WWW)},
        {"#EMAIL#", value(p->EMail)},
        {"#SUBJECT#", value(p->Subject)},
        {"#CATEGORY#", value(p->Category)},
        {"#SUMMARY#", value(p->Summary)},
        {"#SUBCATEGORY#", value(p->SubCategory)},
        {"#TAGS#", value(p->Tags)},
        {"#SERIES#", value(p->Series)},
        {"#SERIESORDER#", std::to_string(p->SeriesOrder)},
        {"#PROJECTTHEME#", value(p->Theme)},
        {"#PROJECTPREMISE#", value(p->Premise)},
        {"#SERIESORDERROMAN#", RomanNumeral(p->SeriesOrder)},
        {"#POSTINGWWW#", value(p->PostedURL)},
        {"#EDITOR#", value(p->Editor)},
        {"#EDITOREMAIL#", value(p->EditorEMail)},
        {"#EDITORWWW#", value(p->EditorWWW)},
        {"#EDITORWEBHTML#", link(p->EditorWWW, p->Editor)},
        {"#EDITOREMAILHTML#", link(MailAddress(p->EditorEMail), p->Editor)},
        {"#DATECREATED#", value(shortDate(p->CreatedDate))},
        {"#DATECOMPLETED#", value(shortDate(p->CompletedOn))},
        {"#DATEDRAFT#", value(shortDate(p->DraftOn))},
        {"#DATEEDIT1#", value(shortDate(p->Edit1On))},
        {"#DATEEDIT2#", value(shortDate(p->Edit2On))},
        {"#DATEPUBLISHED#", value(shortDate(p->PublishedOn))},
        {"#DATEDISTONTINUED#", value(shortDate(p->DiscontinuedOn))},
    };

    std::string t = Text;
    for (const auto& [variable, text] : fixed)
        t = ReplaceAll(t, variable, text);

    // Counting walks every chapter: only when asked for.
    if (containsNoCase(t, "#PROJWORDCOUNT#"))
        t = ReplaceAll(t, "#PROJWORDCOUNT#",
                       FormatThousands(Context.ProjectWordCount ? Context.ProjectWordCount() : 0));

    t = ReplaceAll(t, "#NOTES#", value(joinLines(p->Notes)));
    t = ReplaceAll(t, "#DISCLAIMER#", value(joinLines(p->Disclaimer)));
    for (std::size_t i = 0; i < std::size(kPublisherKeys); ++i)
        t = ReplaceAll(t, kPublisherVariables[i], value(Context.Project->ReadString("Properties", kPublisherKeys[i], "")));

    // Replaced after the properties, so these also work inside them: a note that holds "#DATE#"
    // shows today's date.
    const std::pair<const char*, std::string> late[] = {
        {"#RATING#", p->Rating},
        {"#GUID#", p->ProjectGUID},
        {"#ISBN#", p->ISBN},
        {"#DATETIME#", shortDate(now.date()) + " " + platform::longTimeText(now.time())},
        {"#DATE#", shortDate(now.date())},
        {"#TIME#", platform::longTimeText(now.time())},
        {"#COMPUTERNAME#", Context.MachineName},
        {"#USERNAME#", Context.UserName},
        {"#FILENAME#", Context.ProjectFileName},
        {"#DIRECTORY#", projectFolder(Context.ProjectFileName)},
    };
    for (const auto& [variable, text] : late)
        t = ReplaceAll(t, variable, value(text));

    // The settings go first. A name defined in both takes the settings' value, since the project's
    // pass finds none of it left, and a settings value may itself hold a project macro.
    if (Context.Settings)
        t = applyMacros(t, *Context.Settings);
    t = applyMacros(t, *Context.Project);

    // Has to come last: done earlier, "#TITLE##AUTHOR#" would shrink to "#TITLE#AUTHOR#", and once
    // the title was in, "AUTHOR#" would no longer be found.
    t = ReplaceAll(t, "##", "#");
    // When nothing is left, the text comes back as given: "#SUBTITLE#" alone, with no subtitle
    // set, stays "#SUBTITLE#".
    return t.empty() ? Text : t;
}
