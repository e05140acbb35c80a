#pragma once
// Writing bracket tags around the chapter editor's selection. These routines change only the
// editor's text and caret; the commands around them set the work's modified flag, award firsts and
// start the colouring.
#include <functional>
#include <string>
#include <vector>

class TChapterEditor;

namespace taginsert {

// Drops one blank from each end of a non-empty selection (only the blank, no other white space).
// It readies a change, so it leaves the selection alone while the editor takes no text.
void TrimSelection(TChapterEditor& ed);
// Called right after `inserted` replaced the selection (and so is selected): the caret goes after
// the inserted text when `selectedBefore` was not empty, else right after `open`, so typing lands
// between the marks. The selection collapses and the editor takes the focus.
void InsertAtSelection(TChapterEditor& ed, const std::string& selectedBefore, const std::string& open,
                       const std::string& inserted);
// The standard wrap: trims the selection, encloses it in `open` and `close`, places the caret.
// The inserts below return false, having changed nothing (caret included), while the editor takes
// no text.
bool WrapSelection(TChapterEditor& ed, const std::string& open, const std::string& close);

// White space (every byte below 33) trimmed at both ends.
std::string TrimBlank(const std::string& text);

// A title block of the selected text.
std::string TitleBlock(const std::string& selected);
// An "[OL]"/"[UL]" list with one "[LI]" item per line.
std::string ListBlock(const std::string& selected, const std::string& listTag);
// A scene heading block of a non-blank heading.
std::string SceneBlock(const std::string& heading);
// The comment or ignore toggle of a trimmed selection: both marks present (as written) removes
// every mark (any case); otherwise the text is enclosed.
std::string ToggleComment(const std::string& trimmed);
std::string ToggleIgnore(const std::string& trimmed);
// The text with every tag of the vocabulary and every custom mark removed.
std::string StripTagMarks(const std::string& text, const std::vector<std::string>& customMarks);

// Commands with their own steps; each works on the selection and places the caret.
bool InsertTitle(TChapterEditor& ed);
bool InsertList(TChapterEditor& ed, const std::string& listTag, bool trimFirst);
// False when the heading is blank or the editor takes no text (nothing changed); `askHeading` is
// asked for one when the selection holds none.
bool InsertScene(TChapterEditor& ed, const std::vector<std::string>& customMarks,
                 const std::function<std::string()>& askHeading);
bool InsertBreak(TChapterEditor& ed);
bool ToggleSelection(TChapterEditor& ed, bool comment);
bool StripSelection(TChapterEditor& ed, const std::vector<std::string>& customMarks);

} // namespace taginsert
