// The front's variables, templates and quotes: the plain expansions over the open work.
#include "markup/MarkupFront.h"

#include "markup/ChapterVariables.h"
#include "markup/ExportWork.h"
#include "markup/QuoteConversion.h"
#include "work/OpenWork.h"

// Works on what exportWork() supplies; the input text is left untouched and the expanded copy
// returned.
std::string MarkupFront::ReplaceProjectVariables(const std::string& text, bool html)
{
    return markup::ExpandWorkVariables(exportWork(), text, html);
}

// The callback is handed on as it is, so the caller decides how a refused include is reported.
std::string MarkupFront::ExpandExportTemplate(const std::string& text, const std::string& targetFileName,
                                              const std::function<void(const std::string&)>& includeRefused)
{
    return markup::ExpandWorkTemplate(exportWork(), text, targetFileName, includeRefused);
}

// Callers that name no footnote list form get Plain; both overloads end in the same expansion.
std::string MarkupFront::ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID, bool html)
{
    return ReplaceChapterVariables(text, chapterGUID, TFootnoteListForm::Plain, html);
}

std::string MarkupFront::ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID,
                                                 TFootnoteListForm plainListForm, bool html)
{
    return markup::ExpandChapterVariables(exportWork(), text, chapterGUID, plainListForm, html);
}

// Being const, this reads work() directly instead of going through exportWork(). The result is
// returned, so the caller must use it in place of its own text.
std::string MarkupFront::AppendFootnoteList(const std::string& text, const std::string& written,
                                            const std::string& chapterGUID, bool variablesExpanded,
                                            TFootnoteListForm form) const
{
    return markup::AppendChapterFootnotes(work(), text, written, chapterGUID, variablesExpanded, form);
}

// The switches are worked out anew from the work and PlainQuotesMode on each call, so a changed
// mode counts from the next call on, not for switches already fetched.
TQuoteSwitches MarkupFront::ExportQuoteSwitches() const { return markup::WorkQuoteSwitches(work(), PlainQuotesMode); }
