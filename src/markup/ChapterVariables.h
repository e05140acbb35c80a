#pragma once
// Chapter variables ("#CHAPTERTITLE#", "#FNDEF#", ...) in exported chapter text, and the creation
// and update stamps an export leaves on the chapter.
#include <functional>
#include <string>

class TBigIniFile;
struct TProjectProperties;

struct TChapterVariablesContext {
    // The open work's document (stamped and written) and its loaded export switches "ZizaTags",
    // "ModifyOnExport" and "HTMLBreak". Without either nothing happens.
    TBigIniFile* Project = nullptr;
    const TProjectProperties* Properties = nullptr;
    // Words of the chapter with this GUID; asked only when the text names the count.
    std::function<int(const std::string& guid)> ChapterWordCount;
    // Lets pending window messages run after each write; may be empty.
    std::function<void()> ProcessMessages;
};

// The chapter footnotes a section holds under "Footnote0".."Footnote19", shown numbered 1..20.
inline constexpr int kChapterFootnoteCount = 20;

// Replaces the variables of chapter `ChapterGUID` without regard to case; values inserted by an
// earlier variable are subject to the later ones. Stamps "DateCreated"/"TimeCreated" when the
// chapter has none, and "DateUpdated"/"TimeUpdated" on every call while "ModifyOnExport" is on.
std::string ReplaceChapterVariables(const std::string& Text, const std::string& ChapterGUID,
                                    const TChapterVariablesContext& Context);
