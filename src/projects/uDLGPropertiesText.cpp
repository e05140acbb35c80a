// Notes, Disclaimer, Cover and the HTML header and footer pages.
#include "projects/uDLGProperties.h"

#include "window/uAsk.h"
#include "work/OpenWork.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/HtmlEditor.h"
#include "projects/PropertiesHistory.h"
#include "projects/PropertiesLayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTextCursor>
#include <QToolBar>

using namespace propslayout;

namespace {

// Offered by the open and save dialogs of both the Notes and the Disclaimer page, so the two pages
// accept the same files.
const QString kTextFilter = QStringLiteral("Plain Text Documents (*.txt)");
const QString kHtmlFilter = QStringLiteral("Known Types (*.htm *.html *.txt)");

// Appends ext only when the chosen name has no suffix at all: "notes" becomes "notes.txt", while
// "notes.md" is kept as typed. A name such as "draft.v2" also counts as having a suffix ("v2") and
// gets nothing added. Callers must deal with a cancelled dialog first, since an empty name would
// come back as just the extension.
QString withExtension(const QString& chosen, const QString& ext)
{
    return QFileInfo(chosen).suffix().isEmpty() ? chosen + ext : chosen;
}

// Makes the button and hands it to the bar, which then owns it. The pointer is returned so that
// the caller can connect the click in the same expression.
QToolButton* toolButton(QToolBar* bar, const QString& name, const QString& text)
{
    auto* b = button(name, text);
    bar->addWidget(b);
    return b;
}

// Adds `name` to the history drop-down unless it is an item already.
void addHistory(QComboBox* combo, const QString& name)
{
    // The match is exact and case-sensitive, so two spellings of one path that differ in case
    // become two entries.
    if (combo->findText(name, Qt::MatchExactly) < 0)
        combo->addItem(name);
}

} // namespace

// Builds the Notes page: a file and clipboard bar on top, the editor in the middle taking the
// spare height, and a bar of tag buttons below. page() sets pg and returns the layout that the
// rest is added to.
QWidget* TfrmDLGProps::buildNotes()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgNotes"), QStringLiteral("Notes"));
    auto* bar = new QToolBar;
    connect(toolButton(bar, QStringLiteral("btnNotes_New"), QStringLiteral("New")), &QToolButton::clicked, this,
            [this] { btnNotes_NewClick(); });
    connect(toolButton(bar, QStringLiteral("btnNotes_Open"), QStringLiteral("Open")), &QToolButton::clicked, this,
            [this] { btnNotes_OpenClick(); });
    connect(toolButton(bar, QStringLiteral("btnNotes_SaveAs"), QStringLiteral("Save As")), &QToolButton::clicked,
            this, [this] { btnNotes_SaveAsClick(); });
    // The editor has to exist before Cut, Copy and Paste are connected, because those connections
    // take its pointer as the receiver. New, Open and Save As only look the member up when they
    // are clicked, so they can be connected earlier.
    memProj_Notes = new QPlainTextEdit;
    memProj_Notes->setObjectName(QStringLiteral("memProj_Notes"));
    connect(toolButton(bar, QStringLiteral("btnNotes_Cut"), QStringLiteral("Cut")), &QToolButton::clicked,
            memProj_Notes, &QPlainTextEdit::cut);
    connect(toolButton(bar, QStringLiteral("btnNotes_Copy"), QStringLiteral("Copy")), &QToolButton::clicked,
            memProj_Notes, &QPlainTextEdit::copy);
    connect(toolButton(bar, QStringLiteral("btnNotes_Paste"), QStringLiteral("Paste")), &QToolButton::clicked,
            memProj_Notes, &QPlainTextEdit::paste);
    v->addWidget(bar);
    v->addWidget(memProj_Notes, 1);
    auto* tags = new QToolBar;
    // Object name and tag for each button, in the order shown; a pair of null pointers stands for
    // a separator. {"ToolButton28", "EM"} gives a button labelled [EM] that turns a selected word
    // into [EM]word[/EM].
    const std::pair<const char*, const char*> buttons[] = {
        {"ToolButton25", "B"},  {"ToolButton26", "I"},  {"ToolButton27", "U"}, {nullptr, nullptr},
        {"ToolButton28", "EM"}, {"ToolButton2", "H1"},  {"ToolButton5", "H2"}, {"ToolButton6", "H3"},
        {"ToolButton22", "H4"}, {nullptr, nullptr}};
    for (const auto& [name, tag] : buttons) {
        if (!name) {
            tags->addSeparator();
            continue;
        }
        // An owned string that the lambda copies, since the click comes long after this function
        // and its table are gone.
        const QString t = QLatin1String(tag);
        connect(toolButton(tags, QLatin1String(name), QLatin1Char('[') + t + QLatin1Char(']')), &QToolButton::clicked,
                this, [this, t] { wrapNotesSelection(QLatin1Char('[') + t + QLatin1Char(']'), QStringLiteral("[/") + t + QLatin1Char(']')); });
    }
    // [BREAK] has no closing tag, so it is inserted by itself and does not go through
    // wrapNotesSelection. insertText puts it in place of whatever is still selected after the
    // trim, or at the caret when nothing is.
    connect(toolButton(tags, QStringLiteral("ToolButton29"), QStringLiteral("[BREAK]")), &QToolButton::clicked, this,
            [this] {
                TrimSelectionEnd();
                memProj_Notes->textCursor().insertText(QStringLiteral("[BREAK]"));
            });
    v->addWidget(tags);
    return pg;
}

void TfrmDLGProps::btnNotes_NewClick()
{
    // Clearing a plain text editor drops its undo history too, so the text cannot be brought back;
    // any answer but Yes leaves it alone.
    if (Ask("Are you sure, this will clear the notes?") == TfrmAsk::ResultYes)
        memProj_Notes->clear();
}

void TfrmDLGProps::btnNotes_OpenClick()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Load Text File"), QString(), kTextFilter);
    // An empty name means the dialog was cancelled, and the notes stay as they are.
    if (!chosen.isEmpty())
        SetEditorLines(memProj_Notes, ReadTextLines(S(chosen)));
}

void TfrmDLGProps::btnNotes_SaveAsClick()
{
    const QString chosen = platform::chooseSaveFile(this, QStringLiteral("Save to Text File"), QString(), kTextFilter);
    if (!chosen.isEmpty())
        saveLines(withExtension(chosen, QStringLiteral(".txt")), EditorLines(memProj_Notes));
}

// Shortens the selection by one character when it ends in a blank, as happens when a double-click
// or a drag takes in the space after a word. It works on the editor of the page being shown, Notes
// or Disclaimer, and does nothing on the other pages.
void TfrmDLGProps::TrimSelectionEnd()
{
    QPlainTextEdit* editor = nbProps->currentIndex() == pNotes        ? memProj_Notes
                             : nbProps->currentIndex() == pDisclaimer ? memProj_Disclaimer
                                                                      : nullptr;
    if (!editor)
        return;
    // textCursor() returns a copy, so nothing changes in the editor until setTextCursor is called
    // at the end.
    QTextCursor c = editor->textCursor();
    const QString selected = c.selectedText();
    // The trimmed test comes first because it also covers an empty selection, on which back() must
    // not be called. A selection made only of blanks is left whole. A trailing line break counts
    // as a blank as well, since selectedText() reports it as a paragraph separator.
    if (selected.trimmed().isEmpty() || !selected.back().isSpace())
        return;
    // Keep the anchor, pull the far end back by one so the closing tag lands before the blank.
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    // Both ends are read before this call, because setPosition without KeepAnchor drops the
    // selection they come from. With "word " selected from 10 to 15, the new selection runs from
    // 10 to 14. Only one blank goes, however many there are, and a selection dragged backwards
    // ends up running forwards.
    c.setPosition(start);
    c.setPosition(end - 1, QTextCursor::KeepAnchor);
    editor->setTextCursor(c);
}

// Replaces the selection with the same text between the two tags, in one insertion. With nothing
// selected the tags are put in as an empty pair at the caret.
void TfrmDLGProps::wrapNotesSelection(const QString& open, const QString& close)
{
    TrimSelectionEnd();
    // Fetched after the trim, which gives the editor a new selection; a cursor copied earlier
    // would still include the trailing blank and put it inside the tags.
    QTextCursor c = memProj_Notes->textCursor();
    c.insertText(open + c.selectedText() + close);
}

// Builds the Disclaimer page, which has no tag buttons but adds a drop-down of files opened or
// saved before.
QWidget* TfrmDLGProps::buildDisclaimer()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgDisclaimer"), QStringLiteral("Disclaimer"));
    auto* bar = new QToolBar;
    memProj_Disclaimer = new QPlainTextEdit;
    memProj_Disclaimer->setObjectName(QStringLiteral("memProj_Disclaimer"));
    connect(toolButton(bar, QStringLiteral("btnDisc_New"), QStringLiteral("New")), &QToolButton::clicked, this,
            [this] { btnDisc_NewClick(); });
    connect(toolButton(bar, QStringLiteral("btnDisc_Open"), QStringLiteral("Open")), &QToolButton::clicked, this,
            [this] { btnDisc_OpenClick(); });
    connect(toolButton(bar, QStringLiteral("btnDisc_Save"), QStringLiteral("Save")), &QToolButton::clicked, this,
            [this] { btnDisc_SaveClick(); });
    // Makes the click handler for one clipboard action. The editor's member function is passed in
    // as op, run on the disclaimer, and the focus is then put back in the text so typing can go
    // on.
    auto clip = [this](void (QPlainTextEdit::*op)()) {
        return [this, op] {
            (memProj_Disclaimer->*op)();
            memProj_Disclaimer->setFocus();
        };
    };
    connect(toolButton(bar, QStringLiteral("btnDisc_Cut"), QStringLiteral("Cut")), &QToolButton::clicked, this,
            clip(&QPlainTextEdit::cut));
    connect(toolButton(bar, QStringLiteral("btnDisc_Copy"), QStringLiteral("Copy")), &QToolButton::clicked, this,
            clip(&QPlainTextEdit::copy));
    connect(toolButton(bar, QStringLiteral("btnDisc_Paste"), QStringLiteral("Paste")), &QToolButton::clicked, this,
            clip(&QPlainTextEdit::paste));
    cboDiscMRU = combo(QStringLiteral("cboDiscMRU"), false);
    // activated is sent only when the user picks an entry, so adding a name after Open or Save
    // does not load that file again. It is also sent when the current entry is picked once more,
    // which reloads the file.
    connect(cboDiscMRU, qOverload<int>(&QComboBox::activated), this, [this] { cboDiscMRUChange(); });
    cboDiscMRU->setMinimumWidth(320);
    bar->addWidget(cboDiscMRU);
    v->addWidget(bar);
    v->addWidget(memProj_Disclaimer, 1);
    return pg;
}

void TfrmDLGProps::btnDisc_NewClick()
{
    if (Ask("Are you sure, this will clear the disclaimer?") == TfrmAsk::ResultYes)
        memProj_Disclaimer->clear();
}

void TfrmDLGProps::btnDisc_OpenClick()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Load Text File"), QString(), kTextFilter);
    // Covers both a cancelled dialog and a name that is not an existing file, before the editor's
    // text is replaced.
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    SetEditorLines(memProj_Disclaimer, ReadTextLines(S(chosen)));
    if (cboDiscMRU->findText(chosen, Qt::MatchExactly) < 0)
        cboDiscMRU->addItem(chosen.trimmed());
}

void TfrmDLGProps::btnDisc_SaveClick()
{
    QString chosen = platform::chooseSaveFile(this, QStringLiteral("Save to Text File"), QString(), kTextFilter);
    if (chosen.isEmpty())
        return;
    chosen = withExtension(chosen, QStringLiteral(".txt"));
    // The name joins the drop-down only once the file has been written, so a failed save leaves no
    // entry behind.
    if (!saveLines(chosen, EditorLines(memProj_Disclaimer)))
        return;
    if (cboDiscMRU->findText(chosen, Qt::MatchExactly) < 0)
        cboDiscMRU->addItem(chosen.trimmed());
}

void TfrmDLGProps::cboDiscMRUChange()
{
    const QString name = cboDiscMRU->currentText();
    // A listed file may have been moved or deleted since it was added; the editor then keeps its
    // present text.
    if (!name.isEmpty() && QFileInfo(name).isFile())
        SetEditorLines(memProj_Disclaimer, ReadTextLines(S(name)));
}

QWidget* TfrmDLGProps::buildCover()
{
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pgCover"), QStringLiteral("Cover"));
    auto* bar = new QToolBar;
    connect(toolButton(bar, QStringLiteral("btnCover_Set"), QStringLiteral("Set")), &QToolButton::clicked, this,
            [this] { btnCover_SetClick(); });
    connect(toolButton(bar, QStringLiteral("btnCover_Blank"), QStringLiteral("Blank")), &QToolButton::clicked, this,
            [this] { btnCover_BlankClick(); });
    v->addWidget(bar);
    auto* scroll = new QScrollArea;
    imgCover = new QLabel;
    imgCover->setObjectName(QStringLiteral("imgCover"));
    scroll->setWidget(imgCover);
    // Lets the label follow the size of the viewport, which gives the centring room to work; a
    // picture larger than the view is scrolled.
    scroll->setWidgetResizable(true);
    imgCover->setAlignment(Qt::AlignCenter);
    v->addWidget(scroll, 1);
    return pg;
}

void TfrmDLGProps::btnCover_SetClick()
{
    const QString chosen = platform::chooseOpenFile(this, QStringLiteral("Select Cover Image (.jpg)"), QString(),
                                                    QStringLiteral("JPEG Image Files (*.jpg *.jpeg)"));
    if (chosen.isEmpty() || !QFileInfo(chosen).isFile())
        return;
    // The file name and the picture shown are set together here and cleared together in
    // btnCover_BlankClick; keep the two in step.
    CoverFileName = S(chosen);
    imgCover->setPixmap(QPixmap(chosen));
}

void TfrmDLGProps::btnCover_BlankClick()
{
    if (Ask("Are you sure?") != TfrmAsk::ResultYes)
        return;
    imgCover->clear();
    CoverFileName.clear();
}

// Builds either the Header or the Footer page, which differ only in their wording, object names
// and the members they fill. With header true the names come out as pgHeader, memHeader,
// cboHeaderMRU and btnHeaderNew. The same flag is copied into each handler, so one set of html
// methods serves both pages.
QWidget* TfrmDLGProps::buildHtmlPage(bool header)
{
    const QString which = header ? QStringLiteral("Header") : QStringLiteral("Footer");
    QWidget* pg;
    QVBoxLayout* v = page(pg, QStringLiteral("pg") + which, QStringLiteral("HTML ") + which);
    auto* note = new QLabel(header ? QStringLiteral("This is inserted into the area after the style is set, can be used "
                                                    "to define custom styles but if doing that don't forget to include "
                                                    "\"<STYLE>\" tags.")
                                   : QStringLiteral("This is inserted before the Closing \"</body>\" Tag and can be "
                                                    "used to add general notices etc to the html export"));
    // The note quotes tags such as "<STYLE>" literally; a label left to detect the format itself
    // could take them for markup and hide them.
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    v->addWidget(note);
    auto* editor = new THtmlEditor;
    editor->setObjectName(QStringLiteral("mem") + which);
    QComboBox* history = combo(QStringLiteral("cbo") + which + QStringLiteral("MRU"), false);
    (header ? memHeader : memFooter) = editor;
    (header ? cboHeaderMRU : cboFooterMRU) = history;
    auto* bar = new QToolBar;
    const QString prefix = QStringLiteral("btn") + which;
    connect(toolButton(bar, prefix + QStringLiteral("New"), QStringLiteral("New")), &QToolButton::clicked, this,
            [this, header] { htmlNew(header); });
    connect(toolButton(bar, prefix + QStringLiteral("SaveAs"), QStringLiteral("Save As")), &QToolButton::clicked,
            this, [this, header] { htmlSaveAs(header); });
    connect(toolButton(bar, prefix + QStringLiteral("Cut"), QStringLiteral("Cut")), &QToolButton::clicked, editor,
            &QPlainTextEdit::cut);
    connect(toolButton(bar, prefix + QStringLiteral("Copy"), QStringLiteral("Copy")), &QToolButton::clicked, editor,
            &QPlainTextEdit::copy);
    connect(toolButton(bar, prefix + QStringLiteral("Paste"), QStringLiteral("Paste")), &QToolButton::clicked, editor,
            &QPlainTextEdit::paste);
    connect(toolButton(bar, prefix + QStringLiteral("Open"), QStringLiteral("Open")), &QToolButton::clicked, this,
            [this, header] { htmlOpen(header); });
    connect(history, qOverload<int>(&QComboBox::activated), this, [this, header] { htmlMRUClick(header); });
    history->setMinimumWidth(320);
    bar->addWidget(history);
    v->addWidget(bar);
    v->addWidget(editor, 1);
    return pg;
}

void TfrmDLGProps::htmlNew(bool header)
{
    if (Ask("This will clear the current contents, are you sure?") == TfrmAsk::ResultYes)
        (header ? memHeader : memFooter)->clear();
}

void TfrmDLGProps::htmlOpen(bool header)
{
    const QString dir = Q(work_.ProjectExportDir);
    // This changes the working directory of the whole process and is not undone afterwards, so
    // relative paths used later resolve against the export folder.
    QDir::setCurrent(dir);
    const QString chosen = platform::chooseOpenFile(
        this, header ? QStringLiteral("Load File into Header...") : QStringLiteral("Load File into Footer..."), dir,
        kHtmlFilter);
    if (chosen.isEmpty())
        return;
    SetEditorLines(header ? memHeader : memFooter, ReadTextLines(S(chosen)));
    addHistory(header ? cboHeaderMRU : cboFooterMRU, chosen);
}

void TfrmDLGProps::htmlSaveAs(bool header)
{
    const QString dir = Q(work_.ProjectExportDir);
    QDir::setCurrent(dir);
    QString chosen = platform::chooseSaveFile(
        this, header ? QStringLiteral("Save Header to...") : QStringLiteral("Save Footer to..."), dir, kHtmlFilter);
    if (chosen.isEmpty())
        return;
    // The filter also lists web page types, but a name typed without a suffix gets .txt: "top" is
    // saved as "top.txt" and "top.html" is kept.
    chosen = withExtension(chosen, QStringLiteral(".txt"));
    if (!saveLines(chosen, EditorLines(header ? memHeader : memFooter)))
        return;
    addHistory(header ? cboHeaderMRU : cboFooterMRU, chosen);
}

void TfrmDLGProps::htmlMRUClick(bool header)
{
    QComboBox* history = header ? cboHeaderMRU : cboFooterMRU;
    const QString name = history->currentText();
    // The index is -1 while the drop-down is empty; a name whose file has gone leaves the editor
    // untouched.
    if (history->currentIndex() >= 0 && QFileInfo(name).isFile())
        SetEditorLines(header ? memHeader : memFooter, ReadTextLines(S(name)));
}
