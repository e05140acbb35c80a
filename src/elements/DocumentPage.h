#pragma once
// The pages and file names of the research documents' exports.
#include <string>
#include <vector>

// The six items of an exported document: "<HTML>", the head with the charset and the (escaped)
// title, "<BODY>", the converted text as it is, "</BODY>", "</HTML>".
std::vector<std::string> DocumentHtmlPage(const std::string& title, const std::string& bodyHtml);
// The preview shown while no document is selected.
inline constexpr const char* kEmptyDocumentPage = "<HTML><HEAD><TITLE>Untitled</TITLE></HEAD><BODY></BODY></HTML>";

// The macro menu of the document editor: submenu captions and the texts their items insert
// ("-" for a separator). A submenu caption of "-" is a separator between submenus.
struct TMacroMenu {
    const char* caption;
    std::vector<const char*> items;
};
const std::vector<TMacroMenu>& DocumentMacroMenu();
