#pragma once
// The export template directives: blocks kept for one kind of output, contact links, file
// includes and cast lists. The target file's extension alone decides what each becomes.
#include <functional>
#include <string>
#include <vector>

struct TProjectProperties;

// One row of the character list, in list order.
struct TCastMember {
    std::string FirstName;
    std::string LastName;
    std::string Visualization;
    std::string Tags;
};

struct TExportTemplateContext {
    // The open work's loaded properties and its file; without either, or with the work's
    // "ZizaTags" switch off, the text is left as it is.
    const TProjectProperties* Properties = nullptr;
    std::string ProjectFileName;
    // The characters, asked only when a cast or character list is built.
    std::function<std::vector<TCastMember>()> Characters;
    // Lets pending window messages run during long expansions; may be empty.
    std::function<void()> ProcessMessages;
    // Tells the author that something was left out (an include skipped): once per expansion for
    // each kind of reason; may be empty.
    std::function<void(const std::string& message)> Warn;
    // The most text that includes may bring in, in bytes, over one expansion.
    std::size_t IncludeLimit = 64u << 20;
    // Files are included only from the work's folder and the folders below it; a directive naming
    // any other existing file is dropped and that file is named here. Without this the files left
    // out are named in one message through Warn.
    std::function<void(const std::string& fileName)> IncludeRefused;
    // The HTML converters read the text next: the content of each kept block written for HTML
    // pages or e-books ("#HTML#", "#CALIBRE#") and of each file included for them
    // ("#INCLUDEHTML=", "#INCLUDECALIBRE=") goes between the verbatim marks, so that they pass it
    // as written (markup/ProseHtml.h).
    bool MarkVerbatimBlocks = false;
    // The text goes into the page the e-book converter reads: besides what the page's own extension
    // keeps, the blocks and files written for e-books ("#CALIBRE#", "#INCLUDECALIBRE=") are kept.
    bool EbookPage = false;
};

std::string ExpandExportTemplate(const std::string& Text, const std::string& TargetFileName,
                                 const TExportTemplateContext& Context);

// The address of a web image search for `text`, the visualization links of the cast lists.
std::string ImageSearchAddress(const std::string& text);
