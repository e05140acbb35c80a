/*
 * Provides one modal editor for two jobs: EditTextFile works on a file, EditStrings on a list in
 * memory. Menus, tool bar and shortcuts share the same actions, and the file actions lead to the
 * Execute methods. FileName is the state those methods share: it names the file that Save writes
 * to, and empty means Save must ask. LoadFile and saveTo move text between memo and disk but leave
 * FileName alone, so their callers set it after a success. EditStrings takes the memo's text back
 * when the dialog is accepted.
 */
#include "chapters/uDLGTextEditor.h"

#include "window/uAsk.h"
#include "window/WriterText.h"
#include "window/uWarning.h"
#include "core/IncomingText.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace {

const QString kFilter = QStringLiteral("Text Documents (*.txt);;Any File (*)");

} // namespace

TfrmDLGTextEditor::TfrmDLGTextEditor(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGTextEditor"));
    setWindowTitle(QStringLiteral("Text Editor"));
    auto* col = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    auto* bar = new QToolBar(this);
    memEdit = new QPlainTextEdit(this);
    memEdit->setObjectName(QStringLiteral("memEdit"));
    // The object name is what action() searches for, and the dialog as parent is what lets
    // findChild reach it. Adding the action to the dialog keeps its shortcut working there apart
    // from any menu.
    auto act = [this](const char* name, const QString& caption, const QString& keys) {
        auto* a = new QAction(caption, this);
        a->setObjectName(QLatin1String(name));
        if (!keys.isEmpty())
            a->setShortcut(QKeySequence(keys));
        addAction(a);
        return a;
    };
    QAction* aNew = act("actFileNew", QStringLiteral("&New"), QStringLiteral("Ctrl+N"));
    QAction* aOpen = act("actFileOpen", QStringLiteral("&Open"), QStringLiteral("Ctrl+O"));
    QAction* aSave = act("actFileSave", QStringLiteral("&Save"), QStringLiteral("Ctrl+S"));
    QAction* aSaveAs = act("actFileSaveAs", QStringLiteral("Save &As..."), QStringLiteral("F12"));
    QAction* aExit = act("actFileExit", QStringLiteral("E&xit"), QString());
    QAction* aCut = act("actEditCut", QStringLiteral("Cu&t"), QStringLiteral("Ctrl+X"));
    QAction* aCopy = act("actEditCopy", QStringLiteral("&Copy"), QStringLiteral("Ctrl+C"));
    QAction* aPaste = act("actEditPaste", QStringLiteral("&Paste"), QStringLiteral("Ctrl+V"));
    QAction* aWrap = act("actSettingsWordWrap", QStringLiteral("&Word Wrap"), QStringLiteral("Ctrl+W"));
    QAction* aAbout = act("actHelpAbout", QStringLiteral("&About"), QStringLiteral("Ctrl+F1"));
    aWrap->setCheckable(true);
    // Set before toggled is connected, so the tick mirrors the editor's mode without calling
    // setLineWrapMode.
    aWrap->setChecked(memEdit->lineWrapMode() != QPlainTextEdit::NoWrap);
    connect(aNew, &QAction::triggered, this, [this] { actFileNewExecute(); });
    connect(aOpen, &QAction::triggered, this, [this] { actFileOpenExecute(); });
    connect(aSave, &QAction::triggered, this, [this] { actFileSaveExecute(); });
    connect(aSaveAs, &QAction::triggered, this, [this] { actFileSaveAsExecute(); });
    // Exit counts as OK: in EditStrings it writes the memo back to the list.
    connect(aExit, &QAction::triggered, this, &QDialog::accept);
    connect(aCut, &QAction::triggered, memEdit, &QPlainTextEdit::cut);
    connect(aCopy, &QAction::triggered, memEdit, &QPlainTextEdit::copy);
    connect(aPaste, &QAction::triggered, memEdit, &QPlainTextEdit::paste);
    connect(aWrap, &QAction::toggled, this, [this](bool on) {
        memEdit->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
    connect(aAbout, &QAction::triggered, this, [this] { actHelpAboutExecute(); });
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    file->addActions({aNew, aOpen, aSave, aSaveAs});
    file->addSeparator();
    file->addAction(aExit);
    menus->addMenu(QStringLiteral("&Edit"))->addActions({aCut, aCopy, aPaste});
    menus->addMenu(QStringLiteral("&Settings"))->addAction(aWrap);
    menus->addMenu(QStringLiteral("&Help"))->addAction(aAbout);
    bar->addActions({aNew, aOpen, aSave, aCut, aCopy, aPaste, aWrap});
    col->setMenuBar(menus);
    col->addWidget(bar);
    col->addWidget(memEdit, 1);
    buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    col->addWidget(buttons);
    resize(640, 480);
}

QAction* TfrmDLGTextEditor::action(const char* name) const
{
    // Null when no action has that name.
    return findChild<QAction*>(QLatin1String(name));
}

void TfrmDLGTextEditor::actFileNewExecute()
{
    if (Ask("Are you sure, any unsaved progress will be lost?") != TfrmAsk::ResultYes)
        return;
    // Without this the next Save would write the new text over the file opened before.
    FileName.clear();
    memEdit->clear();
}

void TfrmDLGTextEditor::actFileOpenExecute()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Open"), QString(), kFilter);
    if (chosen.isEmpty())
        return;
    // After a failed load the old text is still in the memo, so FileName must keep naming the old
    // file.
    if (LoadFile(S(chosen)))
        FileName = S(chosen);
}

bool TfrmDLGTextEditor::LoadFile(const std::string& fileName)
{
    std::string why;
    const std::optional<std::string> text = ReadIncomingText(fileName, &why);
    if (!text) {
        ShowWarning("Quillaro", "Cannot open (" + fileName + "): " + why);
        return false;
    }
    // setPlainText also drops the undo history, so Undo cannot bring back the previous text.
    memEdit->setPlainText(Q(*text));
    return true;
}

bool TfrmDLGTextEditor::saveTo(const std::string& fileName)
{
    // The text goes out as UTF-8 with "\n" between lines.
    if (QString reason; !platform::writeFileWhole(Q(fileName), memEdit->toPlainText().toUtf8(), reason)) {
        ShowWarning("Quillaro", "Cannot save (" + fileName + "): " + S(reason));
        return false;
    }
    return true;
}

bool TfrmDLGTextEditor::actFileSaveExecute()
{
    // With no name yet, Save becomes Save As, and its result, false on a cancelled choice, is
    // passed on.
    if (FileName.empty())
        return actFileSaveAsExecute();
    return saveTo(FileName);
}

bool TfrmDLGTextEditor::actFileSaveAsExecute()
{
    QString chosen = platform::chooseSaveFile(this, QStringLiteral("Save As"), Q(FileName), kFilter);
    if (chosen.isEmpty())
        return false;
    if (!chosen.contains(QLatin1Char('.')))
        chosen += QStringLiteral(".txt");
    if (!saveTo(S(chosen)))
        return false;
    // Later saves go to the new name, which is taken over only once the write has succeeded.
    FileName = S(chosen);
    return true;
}

void TfrmDLGTextEditor::actHelpAboutExecute()
{
    ShowPlainMessage(AboutText.empty() ? QStringLiteral("Text Editor: a plain-text editor of Quillaro.")
                                                 : Q(AboutText));
}

void EditTextFile(const std::string& fileName, const std::string& aboutText, const std::string& caption)
{
    TfrmDLGTextEditor dlg;
    ShowWriterTitle(dlg, Q(caption));
    dlg.AboutText = aboutText;
    // An empty name opens an empty editor, and the first Save then asks where to write.
    if (!fileName.empty()) {
        if (!dlg.LoadFile(fileName))
            return;
        dlg.FileName = fileName;
    }
    dlg.memEdit->setFocus();
    platform::showModal(dlg);
}

bool EditStrings(std::vector<std::string>* list, const std::string& aboutText, const std::string& caption)
{
    TfrmDLGTextEditor dlg;
    ShowWriterTitle(dlg, Q(caption));
    dlg.AboutText = aboutText;
    // A null list is allowed: the editor opens empty and its text is dropped.
    if (list) {
        QStringList lines;
        for (const std::string& s : *list)
            lines << Q(s);
        dlg.memEdit->setPlainText(lines.join(QLatin1Char('\n')));
    }
    dlg.memEdit->setFocus();
    const bool ok = platform::showModal(dlg) == QDialog::Accepted;
    if (ok && list) {
        list->clear();
        const QString text = dlg.memEdit->toPlainText();
        // split on an empty string would give one empty line, so empty text leaves the list empty
        // instead. Otherwise splitting reverses the join above: "a", "" becomes "a\n" and splits
        // into "a", "" again.
        if (!text.isEmpty())
            for (const QString& l : text.split(QLatin1Char('\n')))
                list->push_back(S(l));
    }
    return ok;
}
