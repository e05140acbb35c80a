#include "elements/DocumentChains.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/DocumentPage.h"
#include "elements/ElementRows.h"
#include "elements/IncludeRefusals.h"
#include "markup/CustomTags.h"
#include "markup/ExportWork.h"
#include "markup/TagConverters.h"
#include "work/OpenWork.h"

namespace {

std::string customTags(const markup::TExportWork& w, const std::string& text, markup::TOutputMode mode)
{
    return markup::ApplyCustomTags(text, mode, markup::ReadCustomTags(w.Work.ProjectIni.get()));
}

} // namespace

std::string DocumentTextToHtml(const markup::TExportWork& w, const std::string& text, const std::string& targetFile,
                               TIncludeRefusals& refused)
{
    // The writer's "<", ">" and "&" are text, not markup: only the bracket tags make HTML. The
    // converter puts in the custom tags' HTML itself, after it has read the writer's text, and
    // escapes a link's address where it makes the link.
    const std::string expanded = markup::ExpandWorkTemplate(
        w, markup::ExpandWorkVariables(w, markup::EscapeAllButLinkTags(text), true), targetFile, refused.collector());
    return markup::TagsToHTML(expanded, markup::WorkConvertContext(w));
}

std::string DocumentTextToPlain(const markup::TExportWork& w, const std::string& text, const std::string& targetFile,
                                TIncludeRefusals& refused)
{
    const std::string expanded =
        markup::ExpandWorkTemplate(w, markup::ExpandWorkVariables(w, text), targetFile, refused.collector());
    return customTags(w, markup::TagsToText(expanded, markup::WorkConvertContext(w)), markup::TOutputMode::Text);
}

std::vector<std::string> StoredDocumentPage(const markup::TExportWork& w, const std::string& guid,
                                            const std::string& targetFile, TIncludeRefusals& refused)
{
    if (!w.Work.ProjectIni)
        return DocumentHtmlPage("Untitled", "");
    const TBigIniFile& doc = *w.Work.ProjectIni;
    return DocumentHtmlPage(doc.ReadString(guid, "Title", "Untitled"),
                            DocumentTextToHtml(w, SectionText(doc, guid + "_Document"), targetFile, refused));
}
