#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

class ChaptersFront;
class ElementsFront;
class ProjectsFront;
class QAction;
class QProgressBar;
class QStackedWidget;
class QTabWidget;
class QTimer;
class QTreeWidget;
class QWidget;
class ReportsFront;
class TChapterEditor;
class TMainStatus;
class TfrmMain;
class TOpenWork;
class TProgramSettings;
enum class TFootnoteListForm;
struct TCustomExportLinks;
struct TEbookWizardLinks;
struct TQuoteSwitches;
struct recTagFile;
using TStrings = std::vector<std::string>;
namespace markup {
struct TExportWork;
}

// Tag markup, export and import: the command handlers of this area and the services it offers to the others.
class MarkupFront {
public:
    explicit MarkupFront(TfrmMain& main);
    MarkupFront(const MarkupFront&) = delete;
    MarkupFront& operator=(const MarkupFront&) = delete;

    // Connects this area's actions and widgets once the window's widgets and actions exist.
    void init();
    // The open work as the plain exports read it, with the window's word counts, cast, progress
    // bar and notices (ExportCommands.cpp).
    markup::TExportWork exportWork() const;
    // The CSV viewer on a file, modal over the main window.
    void ShowCSVFile(const std::string& caption, const std::string& fileName);

    // ---- Variables, export templates and quotes (MarkupVariables.cpp)
    void initVariables();
    // The open work's variables and macros; the text unchanged without a work or with its
    // "ZizaTags" switch off. `html`: the text goes into an HTML page, the values as page text.
    std::string ReplaceProjectVariables(const std::string& text, bool html = false);
    // The template directives for the file about to be written (its extension decides).
    // With `includeRefused`, files are included only from the work's folder and below, and each
    // file refused is named to it.
    std::string ExpandExportTemplate(const std::string& text, const std::string& targetFileName,
                                     const std::function<void(const std::string&)>& includeRefused = {});
    // The variables of one chapter; stamps the chapter's dates in the work's document.
    std::string ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID, bool html = false);
    // The same, "#FNDEF#" giving the footnote list in `plainListForm` (plain or Markdown).
    std::string ReplaceChapterVariables(const std::string& text, const std::string& chapterGUID,
                                        TFootnoteListForm plainListForm, bool html = false);
    // `text`, the chapter's text on its way out, with the chapter's footnote list in `form` at its
    // end when it holds footnote marks and the author did not place the list: `written` (the text
    // as the author wrote it) names no footnote-list variable, or the export does not expand the
    // chapter's variables (`variablesExpanded` false, or the work's "ZizaTags" off).
    std::string AppendFootnoteList(const std::string& text, const std::string& written, const std::string& chapterGUID,
                                   bool variablesExpanded, TFootnoteListForm form) const;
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

    // ---- Imports into new chapters and chapter files (NewChapterImports.cpp, ChapterFileImports.cpp)
    void initFileImports();
    void actImportVekChapExecute();
    void actImportCurrentVekChapExecute();
    void actImportHTMLExecute();
    void actImportRTFExecute();
    void actImportTXTExecute();
    void actImportVoskTXTExecute();
    // ---- end of the file imports
    // ---- Whole-work and chapter exports to HTML and plain text (HtmlExports.cpp, TextExports.cpp).
    // The whole-work workers share their arguments: the target file (a folder with a trailing "/"
    // for the one-file-per-chapter kinds), whether chapters not marked for export take part, a
    // comma-separated tag filter ("" for none) and its mode (0 any tag, 1 all tags).
    void initDocumentExports();
    bool ExportDocumentHTML(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode);
    bool ExportCurrentChapterHTML(const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                                  int TagMode);
    bool ExportDocumentHTMLMultiple(const std::string& Folder, bool IncludeExcluded, const std::string& TagList,
                                    int TagMode);
    bool ExportDocumentText(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode);
    bool ExportDocumentTextMultiple(const std::string& Folder, bool IncludeExcluded, const std::string& TagList,
                                    int TagMode);
    void actExportDocumentHTMLSingleExecute();
    void actExportCurrentHTMLExecute();
    void actExportDocumentHTMLMultiExecute();
    void actExportDocumentTXTSingleExecute();
    void actExportDocumentTXTMultiExecute();
    void actExportCurrentTXTExecute();
    // What the last whole-work export that wrote no file told of it ("Cannot create file ..." with
    // the system's reason, "Failed to export to PDF!" with the converter's), kept for a caller that
    // names its failures later, as the batch export does; "" when none told anything since
    // ForgetExportFailure.
    const std::string& ExportFailure() const { return exportFailure_; }
    void ForgetExportFailure()
    {
        exportFailure_.clear();
        exportFailureShown_ = false;
    }
    // The chapter's "Title" (or else `rowCaption`) through the work's and the chapter's variables
    // and the template of `templateName` ("test.html"): the title one-file-per-chapter exports use.
    std::string ChapterExportTitle(const std::string& guid, const std::string& rowCaption,
                                   const std::string& templateName);
    // The HTML page of one chapter as the one-file-per-chapter export writes it into `fileName`,
    // `pageTitle` in its head and `heading` over the chapter; one line per entry.
    TStrings ChapterHtmlPage(const std::string& guid, const std::string& pageTitle, const std::string& heading,
                             const std::string& fileName);
    // ---- end of the HTML and plain-text exports

    // ---- E-book exports through the converter program (MarkupEbook.cpp)
    void initEbook();
    // The page the converter reads, with the chapters of the given kind (markup::TEbookKind).
    // True when the file exists afterwards.
    bool ExportEbookHTML(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode,
                         int kind);
    // One conversion each; true when the target file exists afterwards.
    bool ExportEPUB(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode);
    bool ExportMOBI(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode);
    bool ExportAZW3(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode);
    bool ExportPDF(const std::string& FileName, bool IncludeExcluded, const std::string& TagList, int TagMode);
    // While set, the e-book page writes curly quotes and apostrophes as numeric character
    // references; the wizard sets it around its EPUB page.
    bool EbookQuoteReferences = false;
    void actExportEbookWizardExecute();
    // What the e-book wizard reaches of the program.
    TEbookWizardLinks ebookWizardLinks();
    // The "Calibre" setting, else the converter found on the PATH; "" when neither.
    std::string EbookConverterProgram() const;
    void actExportDocumentEPUBExecute();
    void actExportDocumentMobiExecute();
    void actExportDocumentKindleExecute();
    void actExportDocumentPDFExecute();
    // ---- Raw, Word-compatible and obscured text files (MarkupTextExports.cpp)
    void initTextExports();
    void actExportChapterDirectTextExecute();
    void actExportDocumentDirectTXTExecute();
    void actExportDocumentRawMultiExecute();
    void actExportWordCompatRawDocumentExecute();
    void actExportChapterNanoExecute();
    void actExportNaNoWriMoObscuredTextExecute();
    // ---- Posts and clips on the clipboard (MarkupPosts.cpp)
    void initPosts();
    void actExportCurrentBBCodePostExecute();
    void actExportCurrentMarkDownPostExecute();
    void actExportCurrentHTMLPostExecute();
    void actExportCurrentTextClipExecute();
    // ---- end of the e-book, text and post exports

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
    // The whole-work HTML exports the conditional export runs (target, IncludeExcluded, TagList,
    // TagMode): ExportDocumentHTML and ExportDocumentHTMLMultiple unless replaced.
    using TWholeWorkExport = std::function<bool(const std::string&, bool, const std::string&, int)>;
    TWholeWorkExport ConditionalSingleExport;
    TWholeWorkExport ConditionalMultipleExport;
    void actToolsOpenLastExportDirExecute();
    void actExportCustomToolExecute();
    // What the batch export dialog reaches of the program.
    TCustomExportLinks customExportLinks();
    // ---- end of custom-tag exports and CTD

private:
    std::string exportFailure_;
    // The box of ShowFailure has told `exportFailure_` since ForgetExportFailure.
    bool exportFailureShown_ = false;
    // `exportFailure_` kept and said whole in a box.
    void showExportFailure(const std::string& failure);
    // An export command that wrote nothing asked for: `summary`, with the failure kept when one
    // is, is said in a box, unless that box was shown already since ForgetExportFailure; the
    // status line then only sums it up.
    void exportFailed(const std::string& summary);
    // The last e-book export was stopped by the author (and said so).
    bool ebookStopped_ = false;
    // Why the last e-book export failed in the system's or the converter's words ("No space left on
    // device"), when known.
    std::string ebookReason_;
    // True when a new book is in place; otherwise `exportFailure_` says why, as the quick command
    // tells it.
    bool exportEbook(int kind, const std::string& FileName, bool IncludeExcluded, const std::string& TagList,
                     int TagMode);
    void quickEbookCommand(int kind);
    // Runs the converter under a progress window with a Stop; true when it ended by itself
    // without an error. Sets `ebookStopped_`, and `ebookReason_` from what the converter said.
    bool runConverterWithProgress(const std::string& program, const std::vector<std::string>& args);
    void rawDocumentFiles(bool wordCompatible);
    void obscuredExport(bool wholeWork);
    enum class PostKind { BBCode, Markdown, HTML, Text };
    void postToClipboard(PostKind kind);

    bool chooseCustomTagFile(recTagFile& tagFile);
    void exportCustomTagsSingle(bool currentOnly);
    // What the handler files reach of the window, defined beside the constructor: a handler file
    // that needs nothing more of the window does without its header.
    TOpenWork& work() const;
    TProgramSettings& prefs() const;
    QWidget* window() const;
    QAction* action(const char* Name) const;
    // The work's number of chapters, the character list, the chapter editor and the status bar's
    // progress bar.
    int chapterCount() const;
    QTreeWidget* characterList() const;
    TChapterEditor* editor() const;
    QProgressBar* progressBar() const;
    TMainStatus& mainStatus() const;
    ProjectsFront& projects() const;
    ChaptersFront& chapters() const;
    ReportsFront& reports() const;
    ElementsFront& elements() const;
    // The editor's tab pages, the chapter list's panel and the project pages.
    QTabWidget* editorPages() const;
    QWidget* chapterPanel() const;
    QStackedWidget* projectPages() const;
    // The window's timers the commands pause, and its ticks run at once.
    enum class TWindowTimer { Update, UpdateCounts, UpdateControls, UpdateScenes, AutoSave, SaveToProject, Hourly, FTP };
    QTimer* timer(TWindowTimer which) const;
    void updateNow() const;
    void updateControlsNow() const;
    void updateTitleNow() const;
    // The window's busy flags and the chapter shown (-1: none, the next click loads it).
    int& currentChapterIndex() const;
    bool& silentNew() const;
    bool& quietLoad() const;
    bool& timersPaused() const;
    bool& editorBusy() const;
    void importNewChapters(int kind);
    enum class ImportKind { Text, HTML, RTF, VoskEdit };
    void importIntoCurrentChapter(ImportKind kind);

    TfrmMain& main_;
    // What the work's templates left out during the export command under way (an include of a
    // missing file or of one outside the work's folder), each once, to be said with the command's
    // result; none while no export command runs (a preview), when a template's warning is said
    // at once.
    std::optional<std::vector<std::string>> exportNotes_;
    // One export command's run, opened as it starts: the notes its result did not take are said
    // as it ends.
    class ExportRun {
    public:
        explicit ExportRun(MarkupFront& front);
        ~ExportRun();
        ExportRun(const ExportRun&) = delete;
        ExportRun& operator=(const ExportRun&) = delete;

    private:
        MarkupFront& front_;
        bool outer_;
    };
    // `result` followed by the run's notes, which are then told.
    std::string withExportNotes(const std::string& result);
    // The command's result in the status bar (a notice where `info`), a warning when the run has
    // notes, which it then carries.
    void exportDone(const std::string& result, bool info = false);
};
