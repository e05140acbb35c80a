#pragma once
// Pieces the note, plan, dictionary and document editors share: bold field labels, the ID copy
// button, tag wraps on a text box and the text box's file commands. (The text box's lines are
// editorparts::MemoLines and SetMemoLines.)
#include <QString>

#include <string>
#include <vector>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class QWidget;

namespace textbox {

// A right-aligned bold label; `required` underlines it too (the fields that must be filled).
QLabel* FieldLabel(const QString& text, QWidget* parent, bool required = false);
QToolButton* ToolButton(const char* name, const QString& text, const QString& hint, QWidget* parent);
// Puts the ID field's text on the clipboard and confirms with `message` in a plain message box.
void CopyIdToClipboard(const QLineEdit* id, const QString& message);

// Replaces the selection by open + selection + close (the empty pair at the caret when nothing is
// selected). With `keepTrailingBlank`, a blank that ends the selection stays outside the tags.
void WrapSelection(QPlainTextEdit* memo, const std::string& open, const std::string& close,
                   bool keepTrailingBlank = false);
// The selection as plain text, paragraph marks as LF.
std::string SelectedText(const QPlainTextEdit* memo);
// Replaces the selection (or inserts at the caret).
void ReplaceSelection(QPlainTextEdit* memo, const std::string& text);
std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd = "\r\n");

// A text file's lines (CR LF, LF or CR end a line); false when it cannot be read.
bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines);
// The text box's "Open": the chosen file replaces the text. False when cancelled or unreadable
// (the reason is shown).
bool LoadMemoFromFile(QPlainTextEdit* memo, const QString& caption, const std::string& folder, const char* filter);
// The text box's "Save As": the chosen file receives its lines; `defaultExt` is added to a name
// without one. The file written, "" when cancelled or failed (the reason is shown).
std::string SaveMemoToFile(QPlainTextEdit* memo, const QString& caption, const std::string& folder,
                           const char* filter, const std::string& defaultExt);
// The folder made when missing (one level), with a trailing "/"; "" stays "".
std::string EnsureFolder(const std::string& folder);
// A file name with `ext` appended when it has none.
std::string WithExtension(const std::string& fileName, const std::string& ext);

} // namespace textbox
