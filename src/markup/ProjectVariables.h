#pragma once
// Project variables ("#TITLE#", "#DATE#", ...) and the user's macros in chapter text.
#include <functional>
#include <string>

class TBigIniFile;
struct TProjectProperties;

// What the expansion reads of the open work and the program.
struct TProjectVariablesContext {
    // The open work: its loaded properties, its document and its file. Missing any of them, or
    // with the work's "ZizaTags" switch off, nothing is expanded.
    const TProjectProperties* Properties = nullptr;
    const TBigIniFile* Project = nullptr;
    std::string ProjectFileName;
    // The program's settings, for the global macros; none: no global macros.
    const TBigIniFile* Settings = nullptr;
    // The work's word count; asked only when the text names "#PROJWORDCOUNT#".
    std::function<int()> ProjectWordCount;
    std::string UserName;
    std::string MachineName;
    // The text goes into an HTML page: every value the variables bring in is page text (a name
    // holding "<" or "&" reads as typed) and the editor's links are made only of addresses given.
    // The macros are the writer's own text and go in as written.
    bool HtmlValues = false;
    // Anywhere else the editor's links are link tags ("[URL=address]name[/URL]"), which every
    // conversion makes its own link of, and only of an address given that runs nothing. In a
    // Markdown post, whose reader reads HTML and references, the name is written with references
    // so that it reads as typed.
    bool MarkdownValues = false;
};

// Every variable replaced without regard to case, in a fixed order (a value holding a later
// variable gets that one replaced too), then the global and the work's macros, then "##" to "#".
// An empty result gives the text back unchanged.
std::string ReplaceProjectVariables(const std::string& Text, const TProjectVariablesContext& Context);

// 1..3999 and beyond as Roman numerals (M repeated); "0" for anything below 1.
std::string RomanNumeral(int Value);
