#pragma once

#include <string>

class TfrmMain;
struct recTagFile;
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
    // Curly quotes come out straight from the HTML converters while set (previews, e-book pages).
    bool PlainQuotesMode = false;
    // ---- end of the tag converters

private:
    markup::TConvertContext convertContext() const;
    TfrmMain& main_;
};
