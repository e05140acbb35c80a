#pragma once
// The HTML sheets the element editors export: the character sheet and the item sheet. Every value is
// HTML-escaped, so a name with "<" or "&" or a link with a quote cannot break the page.
#include "elements/CharacterRecord.h"

#include <QDateTime>

#include <string>
#include <vector>

// The program's web page, linked from the sheets' footers.
inline constexpr const char* kProgramPage = "https://quillaro.invalid/";

// The files are written in UTF-8, and every exported page says so in its head.
inline constexpr const char* kHtmlCharset = "<META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">";
// The head of the sheets and documents: the charset and the title, escaped. It stands inside "<HTML>".
std::string HtmlHead(const std::string& title);
// A whole number with thousands commas (1500 gives 1,500); any other strength unchanged.
std::string SheetStrength(const std::string& strength);
// The footer line: program link, author, date and time of `now`.
std::string SheetFooter(const std::string& author, const QDateTime& now);

// First name, then the trimmed middle and last names, each after one blank (the last always).
std::string CharacterSheetName(const TCharacterRecord& r);
// The character sheet, line by line. Type, sub-type and archetype appear only when chosen.
std::vector<std::string> CharacterSheetLines(const TCharacterRecord& r, const std::string& author, const QDateTime& now);

struct TItemSheet {
    std::string DisplayName, Name, Alternates, Visualization, RelatedLink, Origin;
    std::vector<TAbilityEntry> Abilities;
    TStrings Notes;
};
std::vector<std::string> ItemSheetLines(const TItemSheet& item, const std::string& author, const QDateTime& now);

// Writes the lines, each ended by CR LF, as one UTF-8 file replacing an existing one whole; false,
// with the system's reason in `error` and the old file as it was, when it failed.
bool WriteSheetFile(const std::string& fileName, const std::vector<std::string>& lines, std::string* error);
