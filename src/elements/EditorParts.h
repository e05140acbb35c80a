#pragma once
// Pieces the element editors share: the colour button, headed pages, field rows, OK and Cancel,
// the update timer, the frame of the editors with a page selector (welcome line, selector, tag
// row, the first page's GUID and portrait rows), the text tool bars of the memo pages, the flag
// list and the remembered drop-down lists.
#include "platform/TColor.h"

#include <QPushButton>
#include <QString>

#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class TBigIniFile;
class TSettingsEdit;

class QBoxLayout;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QStackedWidget;
class QTimer;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QVBoxLayout;
class QWidget;
class TPortraitBox;
struct TElementEditorContext;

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

// OK ("btnOK") and Cancel ("btnCancel") at the foot of `column`; the box is named `boxName`
// when given.
QDialogButtonBox* okCancel(QDialog* dialog, QBoxLayout* column, QPushButton*& ok, const char* boxName = nullptr);

// ---- The frame of the editors whose pages are chosen from a tree (characters, items,
// locations, organisations).

// The line of welcome over the selector ("lblWelcome").
QLabel* welcomeLine(QWidget* editor, QVBoxLayout* outer, const QString& text);
// The selector tree ("tvSelector", `width` wide) and the pages beside it ("nbSelector"), the row
// taking the room the editor has.
void selectorRow(QWidget* editor, QVBoxLayout* outer, int width, QTreeWidget*& selector, QStackedWidget*& pages);
// The "Tags : " row under the pages: the field `editName` and its editor button `buttonName`.
QLineEdit* tagRow(QWidget* editor, QVBoxLayout* outer, const char* editName, const char* buttonName,
                  QToolButton*& editButton);
// The editor's update timer, started: it keeps OK and the commands in step with the fields. It
// carries the object name `name` when given.
QTimer* updateTimer(QWidget* editor, int interval, std::function<void()> tick, const char* name = nullptr);
// The first page's read-only "GUID : " row: the field `editName` and its copy button `buttonName`.
QLineEdit* guidRow(QWidget* page, QFormLayout* form, const char* editName, const char* buttonName, QToolButton*& copy);
// The first page's "Portrait : " row ("pnlPortrait"); a chosen picture's folder becomes the
// work's media folder.
TPortraitBox* portraitRow(QWidget* page, QFormLayout* form, const TElementEditorContext& context,
                          const std::string& warningTitle, int maxHeight);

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

// `entries` with `typed` appended when it is not blank after trimming and not yet held
// (compared without regard to case, HoldsIgnoringCase).
TStrings WithTyped(TStrings entries, const std::string& typed);
// Sorted as the writer reads them, without regard to case (wordlists::SortCaseInsensitive).
TStrings SortedNoCase(TStrings entries);
// `entries` without blank ones and without repeats in any letter case, first spelling kept.
TStrings DistinctNoCase(const TStrings& entries);

TStrings ComboEntries(const QComboBox* combo);
// Replaces the drop-down's entries and keeps the typed text.
void SetComboEntries(QComboBox* combo, const TStrings& entries);
// Reads the numbered list `section` of the settings, noted as the editor shows it: the editor's
// close writes only what the writer changed in it (core/SettingsEdit.h).
TStrings ReadRemembered(TSettingsEdit& settings, const std::string& section);
