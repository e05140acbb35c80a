/*
 * Builds a chapter's footnote lists and puts its values from the work's document in place of the
 * variables in exported text. ReplaceChapterVariables goes through the variables in a fixed order,
 * each working on the result of the one before, so a value can bring in a variable that a later
 * step replaces. It also has a lasting effect: it may stamp dates on the chapter and write the
 * work's file between those steps. The list builders only read the document and serve both the
 * variables and ChapterFootnoteList.
 */
#include "markup/ChapterVariables.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "work/ProjectProperties.h"

#include <utility>

namespace {

std::string upperAscii(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Everything up to 0x20 counts as blank, line ends and control characters included. The cast
// matters where char is signed: bytes of UTF-8 letters would be negative and pass as blanks.
std::string trim(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= 0x20) ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= 0x20) --e;
    return s.substr(b, e - b);
}

const char kNL[] = "\n\r";

std::string footnote(const TBigIniFile& doc, const std::string& guid, int n)
{
    return doc.ReadString(guid, "Footnote" + std::to_string(n), "");
}

// An empty slot is skipped but keeps its number: with only "Footnote0" and "Footnote2" filled, the
// list shows 1 and 3. The closing trim takes off the break after the last entry.
std::string plainFootnotes(const TBigIniFile& doc, const std::string& guid, bool markdown = false)
{
    std::string list;
    for (int n = 0; n < kChapterFootnoteCount; ++n) {
        const std::string text = footnote(doc, guid, n);
        if (text.empty()) continue;
        const std::string number = std::to_string(n + 1);
        list += (markdown ? "[^" + number + "]: " : "[" + number + "] - ") + text + kNL;
    }
    return trim(list);
}

// Empty when the chapter has no footnote: the heading goes too.
std::string htmlFootnotes(const TBigIniFile& doc, const std::string& guid, const std::string& htmlBreak)
{
    std::string entries;
    for (int n = 0; n < kChapterFootnoteCount; ++n) {
        const std::string text = footnote(doc, guid, n);
        if (!text.empty()) entries += "<B>[" + std::to_string(n + 1) + "]</b> - <i>" + text + "</i><BR>" + kNL;
    }
    if (entries.empty()) return {};
    std::string list = std::string("<a name='footnotes'>") + kNL;
    list += (htmlBreak.empty() ? std::string("<HR width=30% align=center>") : htmlBreak) + kNL;
    list += std::string("<h4>Footnotes</h4>") + kNL + "<P>" + kNL + entries + "</P>" + kNL;
    return trim(list);
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Each line gets a line end, the last one too; a list with no lines gives an empty text.
std::string listText(const TBigIniFile& doc, const std::string& section)
{
    TStrings lines;
    doc.ReadNumberedList(section, lines);
    std::string s;
    for (const std::string& l : lines)
        s += l + "\r\n";
    return s;
}

} // namespace

std::string ChapterFootnoteList(const TBigIniFile& doc, const std::string& guid, TFootnoteListForm form,
                                const std::string& htmlBreak)
{
    return form == TFootnoteListForm::HTML ? htmlFootnotes(doc, guid, htmlBreak)
                                           : plainFootnotes(doc, guid, form == TFootnoteListForm::Markdown);
}

// A mark is six characters long, so a bracket with fewer than five characters after it ends the
// search. After a miss the search resumes one character on, which finds the mark in "[[FN01]".
bool HasFootnoteMarks(const std::string& text)
{
    // "[FN01]" to "[FN20]": two digits, the number 1 to 20.
    for (std::size_t p = text.find('['); p != std::string::npos && p + 5 < text.size(); p = text.find('[', p + 1)) {
        const char f = text[p + 1], n = text[p + 2];
        if ((f != 'F' && f != 'f') || (n != 'N' && n != 'n') || !isDigit(text[p + 3]) || !isDigit(text[p + 4]) ||
            text[p + 5] != ']')
            continue;
        // "[FN07]" gives 0 * 10 + 7 = 7 and counts. "[FN00]" and "[FN21]" have the right shape but
        // fall outside the range, and the search goes on.
        const int number = (text[p + 3] - '0') * 10 + (text[p + 4] - '0');
        if (number >= 1 && number <= kChapterFootnoteCount) return true;
    }
    return false;
}

bool NamesFootnoteList(const std::string& text)
{
    const std::string upper = upperAscii(text);
    // Two searches are needed: the closing # keeps "#FNDEF#" from matching inside "#FNDEFHTML#".
    return upper.find("#FNDEF#") != std::string::npos || upper.find("#FNDEFHTML#") != std::string::npos;
}

std::string ReplaceChapterVariables(const std::string& Text, const std::string& ChapterGUID,
                                    const TChapterVariablesContext& Context)
{
    // This return comes before the stamps as well, so with "ZizaTags" off the text comes back as
    // it was and no dates are written.
    if (!Context.Project || !Context.Properties || !Context.Properties->ZizaTags) return Text;
    TBigIniFile& doc = *Context.Project;
    const std::string& g = ChapterGUID;
    const auto value = [&Context](const std::string& typed) {
        return Context.HtmlValues ? HtmlEscapeText(typed) : typed;
    };
    const auto read = [&](const char* key) { return value(doc.ReadString(g, key, "")); };
    // Lets a value be read, or a list built, only when the text asks for it. Only the text is
    // raised to upper case, so `variable` must be given in capitals.
    const auto names = [](const std::string& text, const char* variable) {
        return upperAscii(text).find(variable) != std::string::npos;
    };

    std::string t = Text;
    // All six values are read before the first is put in. They are replaced in this order, so a
    // title containing "#CHAPTERTAGS#" has it filled in, while tags containing "#CHAPTERTITLE#"
    // keep it as typed.
    const std::pair<const char*, std::string> always[] = {
        {"#CHAPTERTITLE#", read("Title")},     {"#CHAPTERGUID#", g},
        {"#CHAPTERSUMMARY#", read("Summary")}, {"#CHAPTERDESCRIPTION#", read("Description")},
        {"#CHAPTERTAGS#", read("Tags")},       {"#CHAPTERTHEME#", read("Chapter_Theme")},
    };
    for (const auto& [variable, text] : always)
        t = ReplaceAll(t, variable, text);

    if (names(t, "#CHAPTERARC#")) t = ReplaceAll(t, "#CHAPTERARC#", read("Arc"));
    if (names(t, "#LASTEXPORTDATE#")) t = ReplaceAll(t, "#LASTEXPORTDATE#", read("DateLastExported"));
    if (names(t, "#LASTEXPORTTIME#")) t = ReplaceAll(t, "#LASTEXPORTTIME#", read("TimeLastExported"));
    if (names(t, "#EXPORTCOUNT#"))
        t = ReplaceAll(t, "#EXPORTCOUNT#", std::to_string(doc.ReadInteger(g, "ExportCount", 0)));
    if (names(t, "#EXPORTCOUNTCOMMA#"))
        t = ReplaceAll(t, "#EXPORTCOUNTCOMMA#", FormatThousands(doc.ReadInteger(g, "ExportCount", 0)));

    if (names(t, "#FNDEF#"))
        t = ReplaceAll(t, "#FNDEF#", plainFootnotes(doc, g, Context.PlainListForm == TFootnoteListForm::Markdown));
    if (names(t, "#FNDEFHTML#")) t = ReplaceAll(t, "#FNDEFHTML#", htmlFootnotes(doc, g, Context.Properties->HTMLBreak));

    // Only the upper-case spelling asks for a count; then every spelling is replaced.
    const bool plainCount = t.find("#CHAPTERWORDCOUNT#") != std::string::npos;
    const bool commaCount = t.find("#CHAPTERWORDCOUNTCOMMA#") != std::string::npos;
    if (plainCount || commaCount) {
        // The count is asked for once, even when both spellings are present, and is 0 when no
        // counter was given.
        const int words = Context.ChapterWordCount ? Context.ChapterWordCount(g) : 0;
        if (plainCount) t = ReplaceAll(t, "#CHAPTERWORDCOUNT#", std::to_string(words));
        if (commaCount) t = ReplaceAll(t, "#CHAPTERWORDCOUNTCOMMA#", FormatThousands(words));
    }

    // Date and time come from a single reading of the clock, so they belong to the same moment
    // even around midnight.
    const QDateTime now = platform::clock().now();
    const std::string today = platform::shortDateFormat().toText(now.date());
    const std::string time = platform::longTimeText(now.time());
    const auto stamp = [&](const char* dateKey, const char* timeKey) {
        doc.WriteString(g, dateKey, today);
        doc.WriteString(g, timeKey, time);
        doc.UpdateFile();
        if (Context.ProcessMessages) Context.ProcessMessages();
    };
    // The stamps come before the date variables below, so the text shows what was just written. An
    // existing creation date is left alone.
    if (read("DateCreated").empty()) stamp("DateCreated", "TimeCreated");
    if (Context.Properties->ModifyOnExport) stamp("DateUpdated", "TimeUpdated");

    // Today and the present time stand in for a missing entry in the text only. With
    // "ModifyOnExport" off, a chapter that was never updated shows today's date but none is
    // stored.
    t = ReplaceAll(t, "#CHAPTERCREATEDATE#", value(doc.ReadString(g, "DateCreated", today)));
    t = ReplaceAll(t, "#CHAPTERUPDATEDATE#", value(doc.ReadString(g, "DateUpdated", today)));
    t = ReplaceAll(t, "#CHAPTERCREATETIME#", value(doc.ReadString(g, "TimeCreated", time)));
    t = ReplaceAll(t, "#CHAPTERUPDATETIME#", value(doc.ReadString(g, "TimeUpdated", time)));

    // Notes and plan go in last, so most variables written inside them stay as typed.
    // "#CHAPTERPLAN#" in a note is still replaced, because the plan follows.
    t = ReplaceAll(t, "#CHAPTERNOTES#", value(listText(doc, g + "_Notes")));
    t = ReplaceAll(t, "#CHAPTERPLAN#", value(listText(doc, g + "_Plan")));
    return t;
}
