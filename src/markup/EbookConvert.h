#pragma once
#include "markup/ExportFrame.h"
// The converter program's command line for the e-book exports, and the chapter tag filter
// every whole-work export shares.
#include <string>
#include <vector>

namespace markup {

// Kinds of e-book, in the order the exports and the wizard number them.
enum TEbookKind { ebEPUB = 0, ebMOBI = 1, ebAZW3 = 2, ebPDF = 3 };

// The chapter key that puts a chapter into an e-book kind besides "ExportWhen_All".
const char* EbookChapterFlag(int kind);

// What the quick exports tell the converter about the work.
struct TQuickEbookMeta {
    std::string Author;
    std::string Publisher;
    std::string Summary;
    std::string Cover; // passed only when the file exists
};

// What the converter is told of the book's contents: the chapters' headings, each its entry, and
// nothing else (left to itself it lists the links of the footnote marks and headings it takes
// for chapters, such as a title heading in a chapter's text). A heading's "title" attribute, where
// it has one, is its entry in place of its text: a chapter with a subtitle is listed by its title.
std::vector<std::string> ContentsArguments();

// An author as the converter's "--authors" takes it. The converter reads "&" as the mark between
// two authors and "&&" as one "&": every "&" is doubled, so a name such as "Ann & Co" stays one
// author. Its other options (title, publisher, sorts, series) take "&" as it stands.
std::string ConverterAuthors(const std::string& author);

// The converter's arguments for one quick conversion, one item per argument. Values go in
// unquoted: they are handed over as an argument list, so blanks and quotes arrive unchanged.
std::vector<std::string> QuickConvertArguments(const std::string& page, const std::string& target, int kind,
                                               const TQuickEbookMeta& meta);


// Curly quotes and apostrophes (UTF-8) as numeric character references ("&#8220;").
std::string CurlyQuotesToReferences(const std::string& html);

// The page handed to the converter with the width of every horizontal rule ("<HR width=30%>",
// the usual chapter break) moved into a style: e-book XHTML allows no width attribute there, and
// the converter would pass it on into an EPUB that validators refuse. The look stays the same.
std::string RuleWidthsAsStyle(const std::string& html);

} // namespace markup
