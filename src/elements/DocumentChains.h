#pragma once
// The two conversions of a research document's text: to HTML (previews, copies and HTML
// exports) and to plain text. Both read the work's variables and template directives; files an
// include names outside the work's folder are left out and collected in `refused`.
#include <string>
#include <vector>

class TIncludeRefusals;
namespace markup {
struct TExportWork;
}

// The text escaped, then variables, template (for `targetFile`), the work's custom tags for HTML,
// then the converter.
std::string DocumentTextToHtml(const markup::TExportWork& work, const std::string& text, const std::string& targetFile,
                               TIncludeRefusals& refused);
// Variables, template, the converter to text, then the work's custom tags for text.
std::string DocumentTextToPlain(const markup::TExportWork& work, const std::string& text, const std::string& targetFile,
                                TIncludeRefusals& refused);
// The stored document's HTML page: title (default "Untitled") and text as last stored.
std::vector<std::string> StoredDocumentPage(const markup::TExportWork& work, const std::string& guid, const std::string& targetFile,
                                            TIncludeRefusals& refused);
