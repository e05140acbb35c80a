#pragma once
// Pieces the element editors share: the colour button, headed pages, field rows, the text tool
// bars of the memo pages, the flag list and the remembered drop-down lists.
#include "platform/TColor.h"

#include <QPushButton>
#include <QString>

#include <initializer_list>
#include <string>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class QWidget;

using TStrings = std::vector<std::string>;

// A button that shows one colour and chooses another when clicked.
class TElementColorButton : public QPushButton {
    Q_OBJECT
public:
    explicit TElementColorButton(QWidget* parent = nullptr);
    TColor color() const { return color_; }
    void setColor(TColor c);
    void chooseColor();

private:
    TColor color_ = clBlack;
};

namespace editorparts {

// A notebook page that starts with its heading (bold navy caption) and one green line of
// explanation. `form` receives the layout for the page's fields, `box` the page's own layout.
QWidget* headedPage(const QString& heading, const QString& explanation, QFormLayout*& form, QVBoxLayout*& box);
QWidget* headedPage(const QString& heading, const QString& explanation, QFormLayout*& form);

QLineEdit* lineEdit(QWidget* parent, const char* name, const QString& hint = QString());
QComboBox* combo(QWidget* parent, const char* name, bool editable, const QString& hint = QString());
QToolButton* button(QWidget* parent, const char* name, const QString& text, const QString& hint);
// A field with its buttons to its right, as one row.
QWidget* withButtons(QWidget* field, std::initializer_list<QWidget*> buttons);
// The caption of a field; required fields are bold and underlined.
QLabel* fieldLabel(const QString& text, bool required = false);
// Typing into the field gives capitals, as tag fields want.
void forceUpperCase(QLineEdit* edit);

// The tool bar of a memo page: New (clears after a question), Open (replaces the text with a plain
// text file), Save As, Cut, Copy and Paste. Buttons are named `prefix` + "New", "Open", "SaveAs",
// "Cut", "Copy", "Paste" + `suffix`.
struct TTextBarSpec {
    const char* toolBar;
    const char* prefix;
    std::string clearQuestion;
    bool clearUnlessNo = false; // clears on anything but No; otherwise only on Yes
    QString openCaption = QStringLiteral("Import existing file...");
    std::string openFilter = "Plain Text Files|*.txt";
    QString saveCaption = QStringLiteral("Export to...");
    std::string saveFilter = "Plain Text Files|*.txt";
    const char* suffix = ""; // ends every button's name ("btnNotesNew1")
};
QToolBar* textToolBar(QWidget* owner, QPlainTextEdit* memo, const TTextBarSpec& spec);

// The 32 flag entries of the view-style pages ("Digit 0" .. "Pentagram Yellow"), the entry's row
// being its picture number.
QListWidget* flagList(QWidget* parent, const char* name);

// Lines of a memo and back: a stored text is a list of lines.
TStrings MemoLines(const QPlainTextEdit* memo);
void SetMemoLines(QPlainTextEdit* memo, const TStrings& lines);

} // namespace editorparts

// ---- Remembered drop-down lists.

bool ContainsNoCase(const TStrings& list, const std::string& text);
// `entries` with `typed` appended when it is not blank after trimming and not yet held
// (compared without regard to case).
TStrings WithTyped(TStrings entries, const std::string& typed);
// Sorted alphabetically without regard to case (stable for entries that differ only in case).
TStrings SortedNoCase(TStrings entries);
// `entries` without blank ones and without repeats in any letter case, first spelling kept.
TStrings DistinctNoCase(const TStrings& entries);

TStrings ComboEntries(const QComboBox* combo);
// Replaces the drop-down's entries and keeps the typed text.
void SetComboEntries(QComboBox* combo, const TStrings& entries);
// Reads the numbered list `section` of the settings file.
TStrings ReadRemembered(const std::string& settingsFileName, const std::string& section);
// Writes `entries` as the numbered list `section` of the settings file; false when it could not
// be written (the author is told).
bool WriteRemembered(const std::string& settingsFileName, const std::string& section, const TStrings& entries);
