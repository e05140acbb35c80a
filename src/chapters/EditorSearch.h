#pragma once
// The search primitives of the chapter editor. Each searches from a 0-based start offset to the
// end of the text; a hit is selected (start = hit, length = the text's length) and its offset
// returned, otherwise -1 and the selection stays as it was.
#include "chapters/ChapterEditor.h"

#include <string>

// Match case and whole word; focuses the editor on a hit.
int FindInEditor(TChapterEditor& editor, const std::string& text, int start);
// The caller's options; focuses the editor on a hit.
int FindInEditorWithOptions(TChapterEditor& editor, const std::string& text, int start, TSearchOptions options);
// Match case and whole word; the focus stays where it is.
int FindInEditorNoFocus(TChapterEditor& editor, const std::string& text, int start);
// Any case, any position; the focus stays where it is.
int FindInEditorWithOptionsNoFocus(TChapterEditor& editor, const std::string& text, int start);
// Whole word in any case; focuses the editor on a hit.
int FindWordInEditor(TChapterEditor& editor, const std::string& text, int start);

// Replaces every whole-word, case-sensitive occurrence from the start of the text, each search
// going on after the occurrence before (TChapterEditor::ReplaceAll). Returns the number of
// replacements.
int ReplaceAllWholeWords(TChapterEditor& editor, const std::string& term, const std::string& replacement);
