/*
 * Picks the chapters of an export, stamps them and builds the lines around an HTML page's text.
 * HtmlPageHead opens the body that HtmlPageTail closes, the chapters' HTML belongs between them,
 * and JoinExportLines makes one text of the lines. SettleFootnoteAnchor gives a chapter its own
 * anchor, so that several can stand on one page. The functions keep no state; StampChapterExport
 * alone changes the document.
 */
#include "markup/ExportFrame.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "core/uBigIni.h"
#include "platform/ShortDate.h"

#include <QDateTime>
#include <QFileInfo>

#include "platform/Str.h"

namespace markup {

namespace {

// Works byte by byte on ASCII letters only, so UTF-8 sequences and the length of the text stay as
// they are.
std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    const auto last = s.find_last_not_of(" \t\r\n");
    return s.substr(first, last - first + 1);
}

} // namespace

bool MatchesTagFilter(const std::string& TagList, const std::string& ChapterTags, int TagMode)
{
    if (trimmed(ChapterTags).empty() || trimmed(TagList).empty())
        return false;
    TStrings items;
    SplitToList(items, TagList, ',');
    bool sawItem = false;
    for (const std::string& raw : items) {
        const std::string item = trimmed(raw);
        if (item.empty())
            continue;
        sawItem = true;
        const bool found = TextContains(ChapterTags, item, true);
        // One item can settle either mode. With TagList "war, love" and tags "Love story", "war"
        // is not found: mode 1 ends there with false, while mode 0 goes on to "love" and returns
        // true.
        if (TagMode == 0 && found)
            return true;
        if (TagMode == 1 && !found)
            return false;
    }
    // A list of blanks and commas names no tag, so it matches nothing in either mode.
    return TagMode == 1 && sawItem;
}

bool ChapterTakesPart(const TBigIniFile& doc, const std::string& guid, const std::string& ownFlag,
                      bool IncludeExcluded, const std::string& TagList, int TagMode)
{
    // A key missing from the chapter's section counts as true, so a chapter without any marks
    // takes part.
    if (!doc.ReadBool(guid, "ExportChapter", true) && !IncludeExcluded)
        return false;
    // The export's own flag matters only once "ExportWhen_All" is off; an export without one then
    // leaves the chapter out.
    if (!doc.ReadBool(guid, "ExportWhen_All", true) && (ownFlag.empty() || !doc.ReadBool(guid, ownFlag, true)))
        return false;
    return TagList.empty() || MatchesTagFilter(TagList, doc.ReadString(guid, "Tags", ""), TagMode);
}

void StampChapterExport(TBigIniFile& doc, const std::string& guid, const QDateTime& now)
{
    doc.WriteString(guid, "DateLastExported", platform::shortDateFormat().toText(now.date()));
    doc.WriteString(guid, "TimeLastExported", platform::longTimeText(now.time()));
    // A chapter without a count reads as 0, so its first export leaves 1.
    doc.WriteInteger(guid, "ExportCount", doc.ReadInteger(guid, "ExportCount", 0) + 1);
    doc.UpdateFile();
}

std::string WorkTitle(const TBigIniFile& doc, const std::string& projectFileName)
{
    return doc.ReadString("Properties", "Title", S(QFileInfo(Q(projectFileName)).completeBaseName()));
}

TStrings HtmlPageHead(const THtmlFrame& f)
{
    TStrings l{"<HTML>", "<HEAD><TITLE>" + HtmlEscapeText(f.Title) + "</TITLE>", kHtmlCharsetLine, "<STYLE>"};
    if (f.KeepScenesTogether)
        l.insert(l.end(), {"table.scene", "     {", "\t\tpage-break-inside: avoid;", "\t\tpage-break-after: avoid;",
                           "     }"});
    l.insert(l.end(), {"td.scene", "     {", "\t\ttext-align: center;", "     }"});
    l.insert(l.end(), {"p.ql", "     {"});
    if (f.TextIndent)
        l.push_back("     text-indent: 1.0em;");
    l.push_back("     }");
    if (f.DropCap) {
        l.insert(l.end(), {"p.drop:first-letter {", "    float: left;", "    font-size: 45px;", "    line-height: 1;",
                           "    font-weight: bold;", "    margin-right: 9px;"});
        if (f.TextIndent)
            l.push_back("     text-indent: 1.0em;");
        l.push_back("}");
    }
    l.insert(l.end(), {"h1.chapter", "\t{", "\t\ttext-indent: 0.0em;", "\t\tpage-break-before: always;",
                       "\t\tfont-weight: bold;", "\t\tfont-size: 1.5em;", "\t\ttext-align: center;",
                       "\t\tmargin-top:2em;", "\t\tmargin-bottom:2em;", "\t}"});
    l.push_back("</STYLE>");
    // Placed after the built-in style, so that a style rule of equal weight in the author's lines
    // wins by CSS order.
    l.insert(l.end(), f.Header.begin(), f.Header.end());
    l.insert(l.end(), {"</HEAD>", "<BODY>"});
    return l;
}

TStrings HtmlPageTail(const THtmlFrame& f, const std::string& closingTag)
{
    TStrings l = f.Footer;
    l.push_back("</BODY>");
    l.push_back(closingTag);
    return l;
}

std::string ChapterFootnoteAnchor(int n) { return std::string(kFootnoteAnchor) + "-" + std::to_string(n); }

std::string SettleFootnoteAnchor(const std::string& html, const std::string& anchor)
{
    // The patterns take in the closing quote, so a search for 'footnotes' does not hit
    // 'footnotes-2'. For the anchor "footnotes-3", href='#footnotes' becomes href='#footnotes-3'.
    const std::string link = "href='#" + anchor + "'";
    const std::string name = "name='" + anchor + "'";
    // The list's anchor as the judgment of the page wrote it anew, its value double-quoted.
    const std::string nameAnew = "name=\"" + anchor + "\"";
    std::string t = html;
    if (anchor != kFootnoteAnchor) {
        t = ReplaceAll(t, std::string("href='#") + kFootnoteAnchor + "'", link);
        t = ReplaceAll(t, std::string("name='") + kFootnoteAnchor + "'", name);
        t = ReplaceAll(t, std::string("name=\"") + kFootnoteAnchor + "\"", nameAnew);
    }
    // The upper-case copy serves the test alone, which thereby ignores ASCII letter case; the
    // returned text keeps its own.
    const std::string upper = upperAscii(t);
    // A link is there but the anchor's name is not, in either quoting: the bare anchor goes to the
    // end, on a line of its own. Text without such a link gets nothing added.
    if (upper.find(upperAscii(link)) != std::string::npos && upper.find(upperAscii(name)) == std::string::npos &&
        upper.find(upperAscii(nameAnew)) == std::string::npos)
        t += std::string(t.empty() || t.back() == '\n' ? "" : "\r\n") + "<div><a " + name + "></a></div>\r\n";
    return t;
}

std::string JoinExportLines(const TStrings& lines)
{
    std::string out;
    for (const std::string& l : lines) {
        out += l;
        out += "\r\n";
    }
    return out;
}

} // namespace markup
