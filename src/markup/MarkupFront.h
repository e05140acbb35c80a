#pragma once

#include <string>

class TfrmMain;
struct TQuoteSwitches;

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

private:
    TfrmMain& main_;
};
