#pragma once
// The stand-alone HTML page of one note.
#include <string>
#include <vector>

// The maker's site, linked from the page's footer beside the program's page (the about box's
// addresses).
inline constexpr const char* kNotePageMakerLink = "https://halvorn.invalid/";

struct TNoteFields {
    std::string Title;
    std::string Summary;
    std::string RelatedLink;
    std::string Tags;
};

// The page's lines: a table of the four fields over the body, then the footer. The fields are
// escaped; `bodyHtml` is the converted body (its text escaped before the conversion) and
// goes in as it is (it may span several lines).
std::vector<std::string> NoteHtmlPage(const TNoteFields& note, const std::string& bodyHtml);

// The previews' page: the converted body alone.
std::string NotePreviewPage(const std::string& bodyHtml);
