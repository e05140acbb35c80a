#include "elements/DocumentChains.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "elements/DocumentPage.h"
#include "elements/ElementRows.h"
#include "elements/IncludeRefusals.h"
#include "markup/MarkupFront.h"
#include "window/uMain.h"

std::string DocumentTextToHtml(TfrmMain& main, const std::string& text, const std::string& targetFile,
                               TIncludeRefusals& refused)
{
    MarkupFront& m = main.markup();
    // The writer's "<", ">" and "&" are text, not markup: only the bracket tags make HTML.
    const std::string expanded =
        m.ExpandExportTemplate(m.ReplaceProjectVariables(HtmlEscapeText(text)), targetFile, refused.collector());
    return m.TagsToHTML(m.ApplyCustomTags(expanded, 1));
}

std::string DocumentTextToPlain(TfrmMain& main, const std::string& text, const std::string& targetFile,
                                TIncludeRefusals& refused)
{
    MarkupFront& m = main.markup();
    const std::string expanded =
        m.ExpandExportTemplate(m.ReplaceProjectVariables(text), targetFile, refused.collector());
    return m.ApplyCustomTags(m.TagsToText(expanded), 0);
}

std::vector<std::string> StoredDocumentPage(TfrmMain& main, const std::string& guid, const std::string& targetFile,
                                            TIncludeRefusals& refused)
{
    if (!main.work().ProjectIni)
        return DocumentHtmlPage("Untitled", "");
    const TBigIniFile& doc = *main.work().ProjectIni;
    return DocumentHtmlPage(doc.ReadString(guid, "Title", "Untitled"),
                            DocumentTextToHtml(main, SectionText(doc, guid + "_Document"), targetFile, refused));
}
