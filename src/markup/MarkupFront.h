#pragma once

#include <functional>
#include <string>
#include <vector>

class TfrmMain;
struct TQuoteSwitches;
struct recTagFile;
using TStrings = std::vector<std::string>;
namespace markup {
struct TConvertContext;
}

// Tag markup, export and import: the command handlers of this area and the services it offers to the others.
class MarkupFront {
public:
    explicit MarkupFront(TfrmMain& main);
    MarkupFront(const MarkupFront&) = delete;
    MarkupFront& operator=(const MarkupFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();

    // ---- Variables, export templates and quotes (MarkupVariables.cpp)
    void initVariables();
    // The open work's variables and macros; the text unchanged without a work or with its
    // "ZizaTags" switch off.
    std::string ReplaceProjectVariables(const std::string& text);
    // The template directives for the file about to be written (its extension decides).
    std::string ExpandExportTemplate(const std::string& text, const std::string& targetFileName);
    // The variables of one chapter; stamps the chapter's dates in the work's document.
    std::string ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID);
    // While set, the HTML converters straighten curly quotes instead of applying the export
    // switches; the preview and the e-book wizard set it around their conversions. Never stored.
    bool PlainQuotesMode = false;
    // What the converters do with quotes: the open work's switches and the plain-quote mode.
    TQuoteSwitches ExportQuoteSwitches() const;
    // ---- end of variables
    // ---- Tag converters over the open work's export options and custom tags. Modes: 0 plain
    // text, 1 HTML, 2 LaTeX, 3 BBCode, 4 Markdown.
    std::string ApplyCustomTags(const std::string& text, int mode) const;
    std::string StripTags(const std::string& text) const;
    static std::string ConvertURLTags(const std::string& text, int mode);
    std::string TagsToHTML(const std::string& text) const;
    std::string TagsToHTMLPost(const std::string& text) const;
    std::string TagsToText(const std::string& text) const;
    std::string TagsToBBCode(const std::string& text) const;
    std::string TagsToMarkdown(const std::string& text) const;
    std::string TagsToCustomExport(const std::string& text, const recTagFile& tagFile) const;
    // ---- end of the tag converters

    // ---- Imports into the chapter shown (MarkupImports.cpp).
    void initImports();
    void actCurrentTXTExecute();
    void actCurrentHTMLExecute();
    void actCurrentRTFExecute();
    void actCurrentVoskTXTExecute();
    void actChapterLoadFromTXTExecute();
    // A document of the text editor as tagged chapter text; sets WordGoal from it. A damaged or
    // encrypted document is reported and gives "" with WordGoal unchanged.
    std::string ImportVoskEditDocument(const std::string& FileName, int& WordGoal);
    // Rich text pasted into the chapter editor, as chapter text.
    std::string RichPasteToTags(const std::string& rtf);

    // ---- Custom-tag exports (CustomTagExports.cpp) and the compressed text document
    // (CtdDocument.cpp).
    void initCustomExports();
    // The batch form: no header or footer; written as the target with the tag file's extension.
    // True when that file exists afterwards; false at once when the tag file is missing.
    bool ExportDocumentCustomTags(const std::string& target, const std::string& tagFileName, bool IncludeExcluded,
                                  const std::string& TagList, int TagMode);
    void actExportCurrentCustomTagExecute();
    void actExportDocumentCustomTagSingleExecute();
    void actExportDocumentCustomTagMuliExecute();
    bool ExportDocumentCTD(const std::string& target, bool IncludeExcluded, const std::string& TagList, int TagMode);
    void actExportDocumentCTDExecute();
    void actImportProjectCTDExecute();
    void actToolsCustomTagFileEditorExecute();
    // Conditional HTML export and the export folder (ConditionalExport.cpp).
    void actExportConditionalExecute();
    void actToolsOpenLastExportDirExecute();
    void actExportCustomToolExecute();
    // The whole-work HTML exports (target, IncludeExcluded, TagList, TagMode), installed by the
    // HTML export; without them the conditional export reports a failure.
    using TWholeWorkExport = std::function<bool(const std::string&, bool, const std::string&, int)>;
    TWholeWorkExport ExportDocumentHTML;
    TWholeWorkExport ExportDocumentHTMLMultiple;
    // ---- end of custom-tag exports and CTD

private:
    bool chooseCustomTagFile(recTagFile& tagFile);
    void exportCustomTagsSingle(bool currentOnly);
    std::string customTagChapter(const std::string& guid, const std::string& fileName, const recTagFile& tagFile);
    std::string customTagLines(const TStrings& lines, const std::string& guid, const std::string& fileName);
    markup::TConvertContext convertContext() const;
    enum class ImportKind { Text, HTML, RTF, VoskEdit };
    void importIntoCurrentChapter(ImportKind kind);

    TfrmMain& main_;
};
