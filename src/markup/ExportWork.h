#pragma once
// The open work as the exports read it, with the few things the program lends them: the word
// counts, the cast's order, the progress and where a warning goes. The fronts gather it; the
// exports themselves run on it without a window.
#include <functional>

class TBigIniFile;
#include <string>
#include <vector>

class TOpenWork;
struct TSettings;
struct TQuoteSwitches;
enum class TFootnoteListForm;

namespace markup {

struct TConvertContext;

struct TExportWork {
    TOpenWork& Work;
    const TSettings& Settings;
    // The program's settings, for the global macros; none: no global macros.
    const TBigIniFile* SettingsIni = nullptr;
    // Words of a text and of the whole work as the work counts them; asked only when a variable
    // names a count (0 when unset).
    std::function<int(const std::string& text)> CountWords;
    std::function<int()> WorkWords;
    // The GUIDs of the work's characters in the order the cast lists use; asked only when one is
    // built.
    std::function<std::vector<std::string>()> CharacterGUIDs;
    // A template's warning (a directive left out); the front says it with the export's result.
    std::function<void(const std::string&)> TemplateWarning;
    // A warning of the export itself (nothing selected).
    std::function<void(const std::string&)> Warn;
    // A file the export could not write, told with the system's reason: one of its own (unset, the
    // warning box tells it) or the work's file with the chapters' export stamps.
    std::function<void(const std::string&)> WriteFailed;
    // The chapter row a whole-work export has reached.
    std::function<void(int row)> Progress;
    // Curly quotes become straight ones in the HTML converters (previews, e-book pages).
    bool PlainQuotes = false;
};

// The work's variables and macros; the text unchanged without a work or with its "ZizaTags" off.
// `html`: the text goes into an HTML page, and the values the variables bring in are page text;
// `markdown`: into a Markdown post (TProjectVariablesContext::MarkdownValues).
std::string ExpandWorkVariables(const TExportWork& w, const std::string& text, bool html = false, bool markdown = false);
// The template directives for the file about to be written (its extension decides). With
// `includeRefused`, files are included only from the work's folder and below, and each file
// refused is named to it.
std::string ExpandWorkTemplate(const TExportWork& w, const std::string& text, const std::string& targetFileName,
                               const std::function<void(const std::string&)>& includeRefused = {});
// The same for text that TagsToHTML or TagsToHTMLPost reads next: the blocks kept for HTML pages
// and e-books reach the converter marked, and pass it as written.
std::string ExpandWorkTemplateForHtml(const TExportWork& w, const std::string& text, const std::string& targetFileName,
                                      const std::function<void(const std::string&)>& includeRefused = {});
// The same for the page the e-book converter reads: what the page's extension keeps and what is
// written for e-books; `forHtml` as above, for text that TagsToHTML reads next.
std::string ExpandWorkTemplateForEbookPage(const TExportWork& w, const std::string& text, const std::string& pageFileName,
                                          bool forHtml);
// The variables of one chapter; stamps the chapter's dates in the work's document. "#FNDEF#" gives
// the footnote list in `plainListForm`; `html` as for the work's variables.
std::string ExpandChapterVariables(const TExportWork& w, const std::string& text, const std::string& chapterGUID,
                                   TFootnoteListForm plainListForm, bool html = false);
// `text` with the chapter's footnote list in `form` at its end when it holds footnote marks and the
// author did not place the list (see MarkupFront::AppendFootnoteList).
std::string AppendChapterFootnotes(const TOpenWork& work, const std::string& text, const std::string& written,
                                   const std::string& chapterGUID, bool variablesExpanded, TFootnoteListForm form);
// What the converters do with quotes: the work's switches and the plain-quote mode.
TQuoteSwitches WorkQuoteSwitches(const TOpenWork& work, bool plainQuotes);
// The converters' view of the work: its export options, custom tags, variables and template.
TConvertContext WorkConvertContext(const TExportWork& w);

} // namespace markup
