#pragma once
// The two conversions of a research document's text: to HTML (previews, copies and HTML
// exports) and to plain text. Both read the work's variables and template directives; files an
// include names outside the work's folder are left out and collected in `refused`.
#include <string>
#include <vector>

class TfrmMain;
class TIncludeRefusals;

// The text escaped, then variables, template (for `targetFile`), the work's custom tags for HTML,
// then the converter.
std::string DocumentTextToHtml(TfrmMain& main, const std::string& text, const std::string& targetFile,
                               TIncludeRefusals& refused);
// Variables, template, the converter to text, then the work's custom tags for text.
std::string DocumentTextToPlain(TfrmMain& main, const std::string& text, const std::string& targetFile,
                                TIncludeRefusals& refused);
// The stored document's HTML page: title (default "Untitled") and text as last stored.
std::vector<std::string> StoredDocumentPage(TfrmMain& main, const std::string& guid, const std::string& targetFile,
                                            TIncludeRefusals& refused);
