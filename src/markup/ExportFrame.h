#pragma once
// What every whole-work export shares: which chapters it takes, the stamps it leaves on them and
// the frame of an HTML page.
#include <string>
#include <vector>

class QDateTime;
class TBigIniFile;

using TStrings = std::vector<std::string>;

namespace markup {

// True when the chapter's tags hold the items of the comma-separated TagList: any of them
// (TagMode 0) or all of them (TagMode 1). Items match as case-blind substrings of the whole tags
// string (TextContains), so "war" matches "Warning" and "STRASSE" "Straße". Empty tags or an empty
// list never match.
bool MatchesTagFilter(const std::string& TagList, const std::string& ChapterTags, int TagMode);

// Whether an export takes the chapter of section `guid`: marked for export (or IncludeExcluded),
// meant for every export or for this one (`ownFlag`, "ExportWhen_HTMLSingle"; empty for an export
// with no flag of its own) and passing the tag filter when TagList is not empty.
bool ChapterTakesPart(const TBigIniFile& doc, const std::string& guid, const std::string& ownFlag,
                      bool IncludeExcluded, const std::string& TagList, int TagMode);

// Leaves the date, time and count of this export on the chapter and writes the document out: an
// export of many chapters holds the document's writes (TWriteBatch), so that it is written once.
void StampChapterExport(TBigIniFile& doc, const std::string& guid, const QDateTime& now);

// The work's title ("Properties" "Title") or else the bare name of the work's file.
std::string WorkTitle(const TBigIniFile& doc, const std::string& projectFileName);


struct THtmlFrame {
    std::string Title; // as typed: the head writes it as text
    bool KeepScenesTogether = false;
    bool TextIndent = false;
    bool DropCap = false;
    TStrings Header; // lines of HTML the author keeps with the work
    TStrings Footer;
};

// The page's lines up to the opening "<BODY>". The head names its character set, UTF-8, so that a
// browser opening the file reads the letters right. With KeepScenesTogether a scene heading stays
// on the page of the text it heads; only a chapter starts a new page.
TStrings HtmlPageHead(const THtmlFrame& frame);
// The footer lines, "</BODY>" and the closing tag ("</html>" or "</HTML>").
TStrings HtmlPageTail(const THtmlFrame& frame, const std::string& closingTag);

// The anchor the footnote marks of a chapter link to ("#footnotes") and its footnote list carries.
inline constexpr char kFootnoteAnchor[] = "footnotes";
// The anchor of the n-th chapter (from 1) of a page that holds several chapters.
std::string ChapterFootnoteAnchor(int n);
// A chapter's HTML whose footnote marks link to `anchor` and whose footnote list carries it. Marks
// without a list get the bare anchor at the chapter's end, so that no link points nowhere.
std::string SettleFootnoteAnchor(const std::string& html, const std::string& anchor);

// The lines as one text, each ending in CR LF.
std::string JoinExportLines(const TStrings& lines);

} // namespace markup
