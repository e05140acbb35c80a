/*
 * Builds the widgets and actions shared by several text editors and moves text between their text
 * box, the selection and files. An editor starts with BeginEditor and adds the parts to the column
 * it returns; BuildMemoBar has to run before ConnectClipboardButtons, which uses the bar it made.
 * Tag actions call the editor's own wrap function, for which WrapSelection can do the work through
 * SelectedText and ReplaceSelection. Files are read completely before the text box changes, and
 * failures are shown to the user here.
 */
#include "elements/TextBoxParts.h"

#include "elements/EditorParts.h"

#include "core/FileFilters.h"
#include "core/IncomingText.h"
#include "core/FileRoutines.h"
#include "platform/Modal.h"
#include "window/uWarning.h"
#include "window/WriterText.h"
#include "platform/Str.h"
#include "window/uNotify.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>
#include <utility>

namespace textbox {

QVBoxLayout* BeginEditor(QDialog* editor, const char* name, const QString& title, int width, int height)
{
    editor->setObjectName(QLatin1String(name));
    ShowWriterTitle(*editor, title);
    editor->resize(width, height);
    // Giving the dialog to the constructor installs the layout on it, so the dialog owns the
    // column.
    return new QVBoxLayout(editor);
}

TWriterLabel* NameHeading(const char* name, const QString& text, QWidget* parent)
{
    auto* heading = new TWriterLabel(parent);
    heading->setWriterText(text);
    heading->setObjectName(QLatin1String(name));
    QFont f = heading->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 4);
    heading->setFont(f);
    return heading;
}

QLineEdit* AddIdRow(QFormLayout* form, const char* name, QToolButton*& copy, QWidget* parent)
{
    QLineEdit* id = editorparts::lineEdit(parent, name);
    id->setReadOnly(true);
    // Sets the caller's own pointer, passed by reference. The click is not connected here; that is
    // left to the caller.
    copy = ToolButton("btnCharCopyID", QStringLiteral("Copy"), QStringLiteral("Copy ID to Clipboard"), parent);
    form->addRow(FieldLabel(QStringLiteral("ID : "), parent), editorparts::withButtons(id, {copy}));
    return id;
}

QLabel* HelpNote(const char* text, QWidget* parent)
{
    auto* help = new QLabel(QString::fromUtf8(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")), parent);
    help->setWordWrap(true);
    return help;
}

void UpperCaseAsTyped(QLineEdit* edit)
{
    // textEdited is sent for typing but not for setText, so the setText below does not call this
    // handler again. setText moves the caret to the end, hence the saved position: without it,
    // typing in the middle of a word would jump away.
    QObject::connect(edit, &QLineEdit::textEdited, edit, [edit](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = edit->cursorPosition();
            edit->setText(t.toUpper());
            edit->setCursorPosition(pos);
        }
    });
}

QAction* AddAction(QWidget* editor, const char* name, const char* caption, const char* keys, std::function<void()> run)
{
    auto* a = new QAction(QString::fromUtf8(caption), editor);
    a->setObjectName(QLatin1String(name));
    // The first character is read without a null test, so a command with no shortcut must pass ""
    // and not null.
    if (*keys)
        a->setShortcut(QKeySequence(QLatin1String(keys)));
    editor->addAction(a);
    // The editor is the connection's context, so the call ends with the editor even if something
    // captured in `run` lives longer.
    QObject::connect(a, &QAction::triggered, editor, [run = std::move(run)] { run(); });
    return a;
}

void AddWrapActions(QWidget* editor, const TWrapDef* begin, const TWrapDef* end,
                    const std::function<void(const char* open, const char* close)>& wrap)
{
    for (const TWrapDef* w = begin; w != end; ++w) {
        // The lambda takes the two pointers and a copy of `wrap`, not the table entry. The table
        // may go away afterwards, but the tag strings must live as long as the action.
        const char* open = w->open;
        const char* close = w->close;
        AddAction(editor, w->name, w->caption, w->keys, [wrap, open, close] { wrap(open, close); });
    }
}

void BuildMemoBar(QWidget* editor, const TMemoBarSpec& spec, const TMemoBar& b)
{
    // The members of TMemoBar are references, so assigning through the const struct still sets the
    // editor's own fields. The bar has to come first, as it is the parent of the buttons.
    b.bar = new QToolBar(editor);
    b.bar->setObjectName(QLatin1String(spec.barName));
    b.btnNew = ToolButton("btnNew", QStringLiteral("New"), spec.newHint, b.bar);
    b.btnOpen = ToolButton("btnOpen", QStringLiteral("Open"), spec.openHint, b.bar);
    b.btnSaveAs = ToolButton("btnSaveAs", QStringLiteral("Save As"), spec.saveHint, b.bar);
    b.btnCut = ToolButton("btnCut", QStringLiteral("Cut"), QStringLiteral("Cut"), b.bar);
    b.btnCopy = ToolButton("btnCopy", QStringLiteral("Copy"), QStringLiteral("Copy"), b.bar);
    b.btnPaste = ToolButton("btnPaste", QStringLiteral("Paste"), QStringLiteral("Paste"), b.bar);
    b.extra = ToolButton(spec.extraName, spec.extraText, spec.extraHint, b.bar);
    // This list sets the order on the bar, with the editor's own button last.
    for (QToolButton* button : {b.btnNew, b.btnOpen, b.btnSaveAs, b.btnCut, b.btnCopy, b.btnPaste, b.extra})
        b.bar->addWidget(button);
}

void ConnectClipboardButtons(const TMemoBar& bar, QPlainTextEdit* memo)
{
    // Relies on the bar still having the editor as its parent, as BuildMemoBar made it. The memo
    // is captured as a bare pointer and must stay alive while the buttons can be clicked.
    QWidget* editor = bar.bar->parentWidget();
    QObject::connect(bar.btnCut, &QToolButton::clicked, editor, [memo] {
        memo->cut();
        memo->setFocus();
    });
    QObject::connect(bar.btnCopy, &QToolButton::clicked, editor, [memo] {
        memo->copy();
        memo->setFocus();
    });
    QObject::connect(bar.btnPaste, &QToolButton::clicked, editor, [memo] {
        memo->paste();
        memo->setFocus();
    });
}

QLabel* FieldLabel(const QString& text, QWidget* parent, bool required)
{
    auto* l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    f.setUnderline(required);
    l->setFont(f);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QToolButton* ToolButton(const char* name, const QString& text, const QString& hint, QWidget* parent)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QLatin1String(name));
    b->setText(text);
    b->setToolTip(hint);
    return b;
}

void CopyIdToClipboard(const QLineEdit* id, const QString& message)
{
    QApplication::clipboard()->setText(id->text());
    ShowPlainMessage(message);
}

std::string SelectedText(const QPlainTextEdit* memo)
{
    // Qt marks the breaks in selected text with U+2029 and U+2028 instead of LF; left in, they
    // would reach the tags and files as odd characters.
    QString s = memo->textCursor().selectedText();
    s.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
    s.replace(QChar::LineSeparator, QLatin1Char('\n'));
    return S(s);
}

void ReplaceSelection(QPlainTextEdit* memo, const std::string& text)
{
    QTextCursor c = memo->textCursor();
    // insertText removes the selected text first. The cursor is a copy, so it must be set back for
    // the caret to land after the new text.
    c.insertText(Q(text));
    memo->setTextCursor(c);
}

void WrapSelection(QPlainTextEdit* memo, const std::string& open, const std::string& close, bool keepTrailingBlank)
{
    QTextCursor c = memo->textCursor();
    if (keepTrailingBlank && c.hasSelection() && c.selectedText().endsWith(QLatin1Char(' '))) {
        const int anchor = c.anchor();
        const int pos = c.position();
        // Takes one blank off the right-hand end and keeps the direction of the selection: anchor
        // 3 and position 9 become 3 and 8, while anchor 9 and position 3 become 8 and 3.
        if (pos > anchor) {
            c.setPosition(anchor);
            c.setPosition(pos - 1, QTextCursor::KeepAnchor);
        } else {
            c.setPosition(anchor - 1);
            c.setPosition(pos, QTextCursor::KeepAnchor);
        }
        memo->setTextCursor(c);
    }
    // A selection of a single blank is empty by now, so the bare tag pair goes in before that
    // blank. Of two blanks at the end, one stays inside the tags.
    ReplaceSelection(memo, open + SelectedText(memo) + close);
}

std::string JoinLines(const std::vector<std::string>& lines, const char* lineEnd)
{
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The line end goes between lines only: "a" and "b" give "a", CR LF, "b", and an empty
        // list gives "".
        if (i)
            text += lineEnd;
        text += lines[i];
    }
    return text;
}

bool ReadTextLines(const std::string& fileName, std::vector<std::string>& lines)
{
    // Read into a local first, so the caller's lines are unchanged when the file cannot be read.
    std::optional<std::vector<std::string>> read = ReadIncomingLines(fileName);
    if (!read)
        return false;
    lines = std::move(*read);
    return true;
}

bool LoadMemoFromFile(QPlainTextEdit* memo, const QString& caption, const std::string& folder, const char* filter)
{
    const QString file = platform::chooseOpenFile(memo, caption, Q(folder), ToQtFileFilter(filter));
    if (file.isEmpty())
        return false;
    std::vector<std::string> lines;
    // Comes before SetMemoLines, so a failed read leaves the text in the box as it was.
    if (!ReadTextLines(S(file), lines)) {
        NotifyWarning("Unable to read - " + S(file));
        return false;
    }
    editorparts::SetMemoLines(memo, lines);
    return true;
}

std::string WithExtension(const std::string& fileName, const std::string& ext)
{
    // An empty name stays empty, which lets SaveMemoToFile still recognise a cancelled dialog.
    // With ".txt", "notes" becomes "notes.txt", while "notes.v2" already has a suffix and is kept.
    if (fileName.empty() || !QFileInfo(Q(fileName)).suffix().isEmpty())
        return fileName;
    return fileName + ext;
}

std::string SaveMemoToFile(QPlainTextEdit* memo, const QString& caption, const std::string& folder,
                           const char* filter, const std::string& defaultExt)
{
    const std::string file =
        WithExtension(S(platform::chooseSaveFile(memo, caption, Q(folder), ToQtFileFilter(filter))), defaultExt);
    if (file.empty())
        return {};
    // `why` is declared in the condition so that the failure branch can show it. The lines are
    // written with CR LF whatever the platform.
    if (std::string why; !WriteLinesWhole(file, editorparts::MemoLines(memo), "\r\n", &why)) {
        ShowFailure("Unable to write - " + file + "\n" + why);
        return {};
    }
    return file;
}

std::string EnsureFolder(const std::string& folder)
{
    if (folder.empty())
        return folder;
    // mkdir also returns false for a folder that already exists, so the path is returned whatever
    // its result.
    QDir().mkdir(Q(folder));
    return AddBackslash(folder);
}

} // namespace textbox
