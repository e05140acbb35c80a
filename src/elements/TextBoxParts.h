#pragma once
// Pieces the note, plan, dictionary and document editors share: the frame (name heading, ID row,
// help line), their actions and tag wraps, the text box's tool bar, bold field labels, the ID copy
// button and the text box's file commands. (OK and Cancel, the update timer and the text box's
// lines are editorparts::okCancel, updateTimer, MemoLines and SetMemoLines.)
#include <QString>

#include <functional>
#include <string>
#include <vector>

class QAction;
class QDialog;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;
class TWriterLabel;

namespace textbox {

// ---- The frame the four editors are built in.

// Names, captions and sizes the editor and gives it its column; the parts below go into it.
QVBoxLayout* BeginEditor(QDialog* editor, const char* name, const QString& title, int width, int height);
// The large bold caption at the top that shows the entry's name as it is typed.
TWriterLabel* NameHeading(const char* name, const QString& text, QWidget* parent);
// The read-only ID field `name` with its "btnCharCopyID" button, as the form's "ID : " row.
QLineEdit* AddIdRow(QFormLayout* form, const char* name, QToolButton*& copy, QWidget* parent);
// The line of help under the text; the text's CR LF pairs break its lines.
QLabel* HelpNote(const char* text, QWidget* parent);
// Typing into the field gives capitals, as tag fields want; text set by the program stays as it is.
void UpperCaseAsTyped(QLineEdit* edit);

// ---- Commands.

// An action of the editor, found by its object name; `keys` may be "".
QAction* AddAction(QWidget* editor, const char* name, const char* caption, const char* keys, std::function<void()> run);
// A command that wraps the selection in a tag pair.
struct TWrapDef {
    const char* name;
    const char* caption;
    const char* keys;
    const char* open;
    const char* close;
};
// One action per entry, each handing its pair to `wrap`.
void AddWrapActions(QWidget* editor, const TWrapDef* begin, const TWrapDef* end,
                    const std::function<void(const char* open, const char* close)>& wrap);

// The tool bar over the dictionary and plan texts: New, Open, Save As, Cut, Copy, Paste and one
// button of the editor's own, named "btnNew" .. "btnPaste" and `extraName`.
struct TMemoBarSpec {
    const char* barName;
    QString newHint;
    QString openHint;
    QString saveHint;
    const char* extraName;
    QString extraText;
    QString extraHint;
};
// The editor's fields that receive the bar and its buttons.
struct TMemoBar {
    QToolBar*& bar;
    QToolButton*& btnNew;
    QToolButton*& btnOpen;
    QToolButton*& btnSaveAs;
    QToolButton*& btnCut;
    QToolButton*& btnCopy;
    QToolButton*& btnPaste;
    QToolButton*& extra;
};
void BuildMemoBar(QWidget* editor, const TMemoBarSpec& spec, const TMemoBar& into);
// Cut, Copy and Paste of the bar act on the text and give it the focus back.
void ConnectClipboardButtons(const TMemoBar& bar, QPlainTextEdit* memo);

// ---- Fields and text.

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

// A text file's lines as ReadIncomingLines reads them (decoded by its mark, no control characters;
// CR LF, LF or CR end a line); false when it cannot be read.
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
