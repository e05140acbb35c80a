/*
 * Gathers what the open work holds into the contexts that the variable, template, footnote and tag
 * code take, and hands the text on with them. The three template entry points share one helper and
 * differ in the verbatim marks, the e-book switch and how refused includes are told. The context
 * for the converters carries callbacks that lead back into the functions here. No state is kept
 * between calls: the contexts borrow pointers into the work, and several callbacks hold the export
 * by reference, so both must outlive their use.
 */
#include "markup/ExportWork.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "markup/ChapterVariables.h"
#include "markup/ExportTemplate.h"
#include "markup/ProjectVariables.h"
#include "markup/QuoteConversion.h"
#include "markup/TagConverters.h"
#include "platform/Identity.h"
#include "platform/Pump.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

namespace markup {

std::string ExpandWorkVariables(const TExportWork& w, const std::string& text, bool html, bool markdown)
{
    TProjectVariablesContext c;
    c.HtmlValues = html;
    c.MarkdownValues = markdown;
    c.Properties = w.Work.ProjectProperties.get();
    c.Project = w.Work.ProjectIni.get();
    c.ProjectFileName = w.Work.ProjectFileName;
    c.Settings = w.SettingsIni;
    // Hands over the counter itself, not its result, so no words are counted at this point.
    c.ProjectWordCount = w.WorkWords;
    c.UserName = platform::userName();
    c.MachineName = platform::machineName();
    return ::ReplaceProjectVariables(text, c);
}

namespace {

std::string expandTemplate(const TExportWork& w, const std::string& text, const std::string& targetFileName,
                           const std::function<void(const std::string&)>& includeRefused, bool forHtml,
                           bool ebookPage = false)
{
    const TOpenWork& work = w.Work;
    TExportTemplateContext c;
    // Properties count only together with the work's document: without the document they are
    // passed as null, and the directives stay in the text as written.
    c.Properties = work.ProjectIni ? work.ProjectProperties.get() : nullptr;
    c.ProjectFileName = work.ProjectFileName;
    c.Characters = [&w, &work] {
        std::vector<TCastMember> cast;
        // Without an order for the characters or a document to read them from, the cast is empty
        // rather than an error.
        if (!w.CharacterGUIDs || !work.ProjectIni)
            return cast;
        const TBigIniFile& doc = *work.ProjectIni;
        // Each GUID names a section of the document, and the rows keep the order given. A missing
        // field reads as an empty string, so a character without a last name still gets a row.
        for (const std::string& guid : w.CharacterGUIDs())
            cast.push_back({doc.ReadString(guid, "FirstName", ""), doc.ReadString(guid, "LastName", ""),
                            doc.ReadString(guid, "Visualization", ""), doc.ReadString(guid, "Tags", "")});
        return cast;
    };
    c.ProcessMessages = platform::pumpSometimes;
    c.Warn = w.TemplateWarning;
    c.IncludeRefused = includeRefused;
    c.MarkVerbatimBlocks = forHtml;
    c.EbookPage = ebookPage;
    return ::ExpandExportTemplate(text, targetFileName, c);
}

} // namespace

std::string ExpandWorkTemplate(const TExportWork& w, const std::string& text, const std::string& targetFileName,
                               const std::function<void(const std::string&)>& includeRefused)
{
    return expandTemplate(w, text, targetFileName, includeRefused, false);
}

std::string ExpandWorkTemplateForHtml(const TExportWork& w, const std::string& text, const std::string& targetFileName,
                                      const std::function<void(const std::string&)>& includeRefused)
{
    return expandTemplate(w, text, targetFileName, includeRefused, true);
}

std::string ExpandWorkTemplateForEbookPage(const TExportWork& w, const std::string& text, const std::string& pageFileName,
                                          bool forHtml)
{
    // The empty callback means that refused includes are not named one by one; they are told in
    // one message through the template warning.
    return expandTemplate(w, text, pageFileName, {}, forHtml, true);
}

std::string ExpandChapterVariables(const TExportWork& w, const std::string& text, const std::string& chapterGUID,
                                   TFootnoteListForm plainListForm, bool html)
{
    TChapterVariablesContext c;
    c.PlainListForm = plainListForm;
    c.HtmlValues = html;
    c.Project = w.Work.ProjectIni.get();
    c.Properties = w.Work.ProjectProperties.get();
    // The chapter's text is fetched only when a count is asked for and a counter is set; otherwise
    // the count is 0.
    c.ChapterWordCount = [&w](const std::string& guid) {
        return w.CountWords ? w.CountWords(w.Work.Chapters->GetChapterText(guid)) : 0;
    };
    c.ProcessMessages = platform::pumpSometimes;
    return ::ReplaceChapterVariables(text, chapterGUID, c);
}

std::string AppendChapterFootnotes(const TOpenWork& work, const std::string& text, const std::string& written,
                                   const std::string& chapterGUID, bool variablesExpanded, TFootnoteListForm form)
{
    const TProjectProperties* p = work.ProjectProperties.get();
    if (!work.ProjectIni || !HasFootnoteMarks(text))
        return text;
    // `written` is the text before expansion: once expanded, `text` no longer shows that the
    // author placed the list. If the variables were not expanded, or the switch is off, a list
    // named there was never filled in, so it is still appended below.
    if (variablesExpanded && p && p->ZizaTags && NamesFootnoteList(written))
        return text;
    const std::string list = ChapterFootnoteList(*work.ProjectIni, chapterGUID, form, p ? p->HTMLBreak : std::string());
    // An empty list adds nothing, not even the line break.
    return list.empty() ? text : text + "\r\n" + list;
}

TQuoteSwitches WorkQuoteSwitches(const TOpenWork& work, bool plainQuotes)
{
    TQuoteSwitches s;
    // Without properties these two switches keep their defaults, while the plain-quote mode is set
    // either way.
    if (const TProjectProperties* p = work.ProjectProperties.get()) {
        s.ConvertToSingle = p->ConvertToSingle;
        s.FancyQuotes = p->ExportFancyCap;
    }
    s.PlainQuotes = plainQuotes;
    return s;
}

TConvertContext WorkConvertContext(const TExportWork& w)
{
    TConvertContext ctx;
    ctx.Export = w.Work.ProjectProperties.get();
    ctx.CustomTags = ReadCustomTags(w.Work.ProjectIni.get());
    ctx.PlainQuotesMode = w.PlainQuotes;
    // The context outlives no export: it is made for one conversion of `w`.
    ctx.ReplaceProjectVariables = [&w](const std::string& t) { return ExpandWorkVariables(w, t); };
    // The converter supplies the target name, whose extension picks the blocks to keep. Blocks
    // expanded this way carry no verbatim marks.
    ctx.ExpandExportTemplate = [&w](const std::string& t, const std::string& target) {
        return ExpandWorkTemplate(w, t, target);
    };
    return ctx;
}

} // namespace markup
