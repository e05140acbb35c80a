#pragma once
// Chapter variables ("#CHAPTERTITLE#", "#FNDEF#", ...) in exported chapter text, and the creation
// and update stamps an export leaves on the chapter.
#include <functional>
#include <string>

class TBigIniFile;
struct TProjectProperties;

enum class TFootnoteListForm {
    Plain,    // as "#FNDEF#" gives it: "[1] - text" lines
    HTML,     // as "#FNDEFHTML#" gives it: an anchor "footnotes", the break, a heading and the entries
    Markdown, // Markdown footnotes, "[^1]: text" lines, for the marks "[^1]" of a Markdown export
};

struct TChapterVariablesContext {
    // The open work's document (stamped and written) and its loaded export switches "ZizaTags",
    // "ModifyOnExport" and "HTMLBreak". Without either nothing happens.
    TBigIniFile* Project = nullptr;
    const TProjectProperties* Properties = nullptr;
    // Words of the chapter with this GUID; asked only when the text names the count.
    std::function<int(const std::string& guid)> ChapterWordCount;
    // Lets pending window messages run after each write; may be empty.
    std::function<void()> ProcessMessages;
    // The form "#FNDEF#" gives: the plain list, or the Markdown one in a Markdown export.
    TFootnoteListForm PlainListForm = TFootnoteListForm::Plain;
    // The text goes into an HTML page: the chapter's values (its title, summary, tags, dates,
    // notes, ...) are page text and read as typed. The footnotes are the chapter's prose and go
    // in as the chapter's text does.
    bool HtmlValues = false;
};

// The chapter footnotes a section holds under "Footnote0".."Footnote19", shown numbered 1..20.
inline constexpr int kChapterFootnoteCount = 20;

// The footnote list of chapter `guid` in `form`; "" when the chapter has no footnote. An empty
// `htmlBreak` gives a centred rule of 30%.
std::string ChapterFootnoteList(const TBigIniFile& doc, const std::string& guid, TFootnoteListForm form,
                                const std::string& htmlBreak);
// Whether the text holds a footnote mark "[FN01]" to "[FN20]" (any case).
bool HasFootnoteMarks(const std::string& text);
// Whether the text places a footnote list itself, naming "#FNDEF#" or "#FNDEFHTML#" (any case).
bool NamesFootnoteList(const std::string& text);

// Replaces the variables of chapter `ChapterGUID` without regard to case; values inserted by an
// earlier variable are subject to the later ones. Stamps "DateCreated"/"TimeCreated" when the
// chapter has none, and "DateUpdated"/"TimeUpdated" on every call while "ModifyOnExport" is on.
std::string ReplaceChapterVariables(const std::string& Text, const std::string& ChapterGUID,
                                    const TChapterVariablesContext& Context);
