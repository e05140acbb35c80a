/*
 * Builds the dialog for one note and keeps its controls in step by polling: one timer sets the OK
 * and link buttons and the heading from the field texts, another shows the caret position and word
 * count. Commands are made first as named actions; the menu bar, toolbar and context menu then
 * look them up by name and share them. Formatting commands write bracket tags into the plain text
 * of memNotes, the one copy of the body. Preview and HTML export convert that text on demand and
 * leave it unchanged.
 */
#include "elements/uDLGNotes.h"

#include "core/LinkRoutines.h"
#include "core/ProgramFolder.h"
#include "core/TextRoutines.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/NotePage.h"
#include "elements/ElementLinks.h"
#include "elements/SceneBlock.h"
#include "elements/uDLGTagEdit.h"
#include "markup/CustomTags.h"
#include "markup/ExportWriting.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/HeaderBar.h"
#include "window/HtmlPanel.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/WriterText.h"
#include "window/uWarning.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTabWidget>
#include <QTextBlock>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace textbox;
using editorparts::MemoLines;
using editorparts::SetMemoLines;
using editorparts::lineEdit;
using editorparts::withButtons;

namespace {

// A row holds an action name, caption, shortcut, opening tag and closing tag, and AddWrapActions
// makes a command of it that ends in wrapSelection. With "word" selected, the first row gives
// "[B]word[/B]". A new row shows in no menu or toolbar until buildMenus names it too. Its shortcut
// must also differ from those in buildActions, as Qt runs neither action when a key is ambiguous.
const TWrapDef kWraps[] = {
    {"actFormatBold", "Bold", "Ctrl+B", "[B]", "[/B]"},
    {"actFormatItalic", "Italic", "Ctrl+I", "[I]", "[/I]"},
    {"actFormatUnderline", "Underline", "Ctrl+U", "[U]", "[/U]"},
    {"actFormatAlignLeft", "Align - Left", "Ctrl+L", "[LEFT]", "[/LEFT]"},
    {"actFormatAlignCenter", "Align - Center", "Ctrl+E", "[CENTER]", "[/CENTER]"},
    {"actFormatAlignRight", "Align - Right", "Ctrl+R", "[RIGHT]", "[/RIGHT]"},
    {"actFormatHeadingTitle", "Heading - Title", "Ctrl+T", "[TITLE]", "[/TITLE]"},
    {"actFormatHeading01", "Heading - H01", "Ctrl+1", "[H1]", "[/H1]"},
    {"actFormatHeading02", "Heading - H02", "Ctrl+2", "[H2]", "[/H2]"},
    {"actFormatHeading03", "Heading - H03", "Ctrl+3", "[H3]", "[/H3]"},
    {"actFormatHeading04", "Heading - H04", "Ctrl+4", "[H4]", "[/H4]"},
    {"actFormatQuote", "Quote", "Ctrl+Q", "[QUOTE]", "[/QUOTE]"},
    {"actFormatMono", "Monospaced", "Ctrl+M", "[MONO]", "[/MONO]"},
    {"actFormatSpeech", "Speech", "Ctrl+Alt+S", "[SPEECH]", "[/SPEECH]"},
    {"actFormatThought", "Thought", "Ctrl+Shift+T", "[THOUGHT]", "[/THOUGHT]"},
};

const char kHelpText[] = "Fields in tha are Bold and Undelrined must be filled in.\r\nThe OK Button will only be "
                         "enabled if the field is filled in!\r\nUse \"OK\" to Save \"Cancel\" to quit without "
                         "saving.\r\nZizaTag use is enabled.";

// Spaces alone count as empty, so a title of three spaces keeps OK disabled.
bool blank(const QString& s) { return s.trimmed().isEmpty(); }

} // namespace

// The work, settings, converter and About command are held by reference or pointer and not owned,
// so they must outlive the dialog. The body runs in a fixed order: widgets, actions, menus,
// connections, timers. Later steps use pointers that earlier ones set.
TfrmDLGNotes::TfrmDLGNotes(TOpenWork& work, const TProgramSettings& prefs, MarkupFront& markup, QAction* helpAbout,
                           QWidget* parent)
    : TElementDialog(parent), work_(work), prefs_(prefs), markup_(markup), helpAbout_(helpAbout)
{
    QVBoxLayout* col = BeginEditor(this, "frmDLGNotes", QStringLiteral("Note Editor"), 760, 640);
    stNoteName = NameHeading("stNoteName", QStringLiteral("Note Editor"), this);
    col->addWidget(stNoteName);

    auto* form = new QFormLayout;
    txtNoteTitle = lineEdit(this, "txtNoteTitle", QStringLiteral("Required! Enter note title here"));
    // The title is the one field tmrUpdateTimer demands before OK can be pressed, and the one
    // label here given the extra true.
    form->addRow(FieldLabel(QStringLiteral("Title : "), this, true), txtNoteTitle);
    // Sets btnCharCopyID as well as returning the box, so it has to run before that button is
    // connected below.
    txtNoteID = AddIdRow(form, "txtNoteID", btnCharCopyID, this);
    txtNoteSummary = lineEdit(this, "txtNoteSummary",
                              QStringLiteral("Enter a brief summary of the note, ie the content, it's a reference"));
    form->addRow(FieldLabel(QStringLiteral("Summary : "), this), txtNoteSummary);
    txtNoteURL = lineEdit(this, "txtNoteURL", QStringLiteral("A link on the internet that may be related, include "
                                                             "'http(s):' to make button work"));
    btnRelatedLinkOpen = ToolButton("btnRelatedLinkOpen", QStringLiteral("Open"),
                                    QStringLiteral("Click to launch related link"), this);
    form->addRow(FieldLabel(QStringLiteral("Related Link : "), this), withButtons(txtNoteURL, {btnRelatedLinkOpen}));
    txtNoteTags = lineEdit(this, "txtNoteTags");
    btnTag = ToolButton("btnTag", QStringLiteral("Tags..."), QStringLiteral("Edit the tags as a list"), this);
    form->addRow(FieldLabel(QStringLiteral("Tags : "), this), withButtons(txtNoteTags, {btnTag}));
    col->addLayout(form);

    pcNotes = new QTabWidget(this);
    pcNotes->setObjectName(QStringLiteral("pcNotes"));
    pcNotes->setTabPosition(QTabWidget::South);
    tsNote = new QWidget(pcNotes);
    tsNote->setObjectName(QStringLiteral("tsNote"));
    auto* noteCol = new QVBoxLayout(tsNote);
    tbNotes = new QToolBar(tsNote);
    tbNotes->setObjectName(QStringLiteral("tbNotes"));
    noteCol->addWidget(tbNotes);
    memNotes = new QPlainTextEdit(tsNote);
    memNotes->setObjectName(QStringLiteral("memNotes"));
    // The Tab key types a tab character in the body instead of moving to the next control.
    memNotes->setTabChangesFocus(false);
    noteCol->addWidget(memNotes, 1);
    hdrNote = new THeaderBar(QStringLiteral("hdrNote"), {90, 90, 140}, tsNote);
    // Starting texts, shown until the first tick of tmrUpdateHeader. That handler writes to the
    // same section numbers 0, 1 and 2, so both places must change together.
    hdrNote->setSectionText(0, QStringLiteral("Row : 0"));
    hdrNote->setSectionText(1, QStringLiteral("Col : 0"));
    hdrNote->setSectionText(2, QStringLiteral("000,000"));
    noteCol->addWidget(hdrNote);
    pcNotes->addTab(tsNote, QStringLiteral("Note"));
    tsPreview = new QWidget(pcNotes);
    tsPreview->setObjectName(QStringLiteral("tsPreview"));
    auto* previewCol = new QVBoxLayout(tsPreview);
    htmPreview = new THtmlPanel(tsPreview);
    htmPreview->setObjectName(QStringLiteral("htmPreview"));
    htmPreview->setImageFolder(Q(ProgramHelpImageDir()));
    previewCol->addWidget(htmPreview);
    pcNotes->addTab(tsPreview, QStringLiteral("Preview"));
    col->addWidget(pcNotes, 1);

    QLabel* help = HelpNote(kHelpText, this);
    help->setObjectName(QStringLiteral("stHelp"));
    col->addWidget(help);
    editorparts::okCancel(this, col, btnOK);

    // Actions come before menus because buildMenus finds them by name among the dialog's children.
    // The toolbar it fills must exist by now too.
    buildActions();
    buildMenus(this);

    connect(btnCharCopyID, &QToolButton::clicked, this, [this] { btnCharCopyIDClick(); });
    connect(btnRelatedLinkOpen, &QToolButton::clicked, this, [this] { btnRelatedLinkOpenClick(); });
    connect(btnTag, &QToolButton::clicked, this, [this] { btnTagClick(); });
    UpperCaseAsTyped(txtNoteTags);
    // Connected only after both tabs are in place: adding the first tab already emits
    // currentChanged, and pcNotesChange would then use htmPreview before it is created.
    connect(pcNotes, &QTabWidget::currentChanged, this, [this] { pcNotesChange(); });
    // This policy replaces the text box's standard menu with a signal. The handler opens
    // popNoteEdit, made in buildMenus, and popup wants screen coordinates, hence mapToGlobal.
    memNotes->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memNotes, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popNoteEdit->popup(memNotes->mapToGlobal(at)); });

    tmrUpdate = editorparts::updateTimer(this, 150, [this] { tmrUpdateTimer(); }, "tmrUpdate");
    tmrUpdateHeader = new QTimer(this);
    tmrUpdateHeader->setObjectName(QStringLiteral("tmrUpdateHeader"));
    // Twice a second. Each tick reads and strips the whole body, so a shorter interval costs more
    // as the note grows.
    tmrUpdateHeader->setInterval(500);
    connect(tmrUpdateHeader, &QTimer::timeout, this, [this] { tmrUpdateHeaderTimer(); });
    tmrUpdateHeader->start();

    pcNotes->setCurrentWidget(tsNote);
    txtNoteTitle->setFocus();
    // Run once by hand so that OK, the link button and the heading are right before the first
    // tick.
    tmrUpdateTimer();
}

// Returns null for an unknown name. Names are plain strings, so a misspelt one still compiles and
// shows up only when the program runs.
QAction* TfrmDLGNotes::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

void TfrmDLGNotes::buildActions()
{
    const auto act = [this](const char* name, const char* caption, const char* keys, std::function<void()> run) {
        AddAction(this, name, caption, keys, std::move(run));
    };
    act("actFileNew", "New", "Ctrl+N", [this] { actFileNewExecute(); });
    act("actFileOpen", "Open", "Ctrl+O", [this] { actFileOpenExecute(); });
    act("actFileSaveAs", "Save As...", "F12", [this] { actFileSaveAsExecute(); });
    act("actFileExport", "Export to HTML", "Ctrl+F12", [this] { actFileExportExecute(); });
    act("actEditCut", "Cut to Clipboard", "Ctrl+X", [this] { memNotes->cut(); });
    act("actEditCopy", "Copy to Clipboard", "Ctrl+C", [this] { memNotes->copy(); });
    act("actEditPaste", "Paste from Clipboard", "Ctrl+V", [this] { memNotes->paste(); });
    AddWrapActions(this, std::begin(kWraps), std::end(kWraps),
                   [this](const char* open, const char* close) { wrapSelection(open, close); });
    act("actFormatScene", "Heading - Scene", "Ctrl+Shift+B", [this] { actFormatSceneExecute(); });
    act("actFormatBreak", "Break", "Ctrl+Alt+B", [this] { actFormatBreakExecute(); });
    act("actHelpAbout", "&About", "Ctrl+F1", [this] {
        // The About command may be null; the editor's own About then does nothing.
        if (helpAbout_)
            helpAbout_->trigger();
    });
}

// Needs the actions from buildActions, the toolbar, and a layout already set on the dialog, since
// the menu bar is attached through layout().
void TfrmDLGNotes::buildMenus(QWidget* menuHost)
{
    const auto a = [this](const char* name) { return action(name); };
    // Fills both the Format menu and the context menu, so the two always offer the same formatting
    // commands. The toolbar has its own list below, which must be extended separately.
    const auto formatInto = [&](QMenu* m) {
        m->addActions({a("actFormatBold"), a("actFormatItalic"), a("actFormatUnderline")});
        m->addSeparator();
        m->addMenu(QStringLiteral("Headings"))
            ->addActions({a("actFormatHeadingTitle"), a("actFormatHeading01"), a("actFormatHeading02"),
                          a("actFormatHeading03"), a("actFormatHeading04"), a("actFormatScene")});
        m->addMenu(QStringLiteral("Alignment"))
            ->addActions({a("actFormatAlignLeft"), a("actFormatAlignCenter"), a("actFormatAlignRight")});
        m->addMenu(QStringLiteral("Other"))
            ->addActions({a("actFormatMono"), a("actFormatQuote"), a("actFormatThought"), a("actFormatSpeech")});
        m->addSeparator();
        m->addAction(a("actFormatBreak"));
    };
    auto* bar = new QMenuBar(menuHost);
    bar->setObjectName(QStringLiteral("mnuMain"));
    QMenu* file = bar->addMenu(QStringLiteral("&File"));
    file->addActions({a("actFileNew"), a("actFileOpen"), a("actFileSaveAs")});
    file->addSeparator();
    file->addAction(a("actFileExport"));
    bar->addMenu(QStringLiteral("&Edit"))->addActions({a("actEditCut"), a("actEditCopy"), a("actEditPaste")});
    formatInto(bar->addMenu(QStringLiteral("F&ormat")));
    bar->addMenu(QStringLiteral("&Help"))->addAction(a("actHelpAbout"));
    layout()->setMenuBar(bar);

    popNoteEdit = new QMenu(this);
    popNoteEdit->setObjectName(QStringLiteral("popNoteEdit"));
    popNoteEdit->addActions({a("actEditCut"), a("actEditCopy"), a("actEditPaste")});
    popNoteEdit->addSeparator();
    formatInto(popNoteEdit);

    tbNotes->addActions({a("actFileNew"), a("actFileOpen"), a("actFileSaveAs"), a("actEditCut"), a("actEditCopy"),
                         a("actEditPaste")});
    tbNotes->addSeparator();
    tbNotes->addActions({a("actFormatBold"), a("actFormatItalic"), a("actFormatUnderline"), a("actFormatAlignLeft"),
                         a("actFormatAlignCenter"), a("actFormatAlignRight"), a("actFormatHeadingTitle"),
                         a("actFormatHeading01"), a("actFormatHeading02"), a("actFormatHeading03"),
                         a("actFormatHeading04"), a("actFormatScene"), a("actFormatBreak"), a("actFormatQuote"),
                         a("actFormatMono"), a("actFormatSpeech"), a("actFormatThought")});
    tbNotes->addSeparator();
    tbNotes->addActions({a("actHelpAbout"), a("actFileExport")});
}

void TfrmDLGNotes::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    raise();
    activateWindow();
}

void TfrmDLGNotes::actFileNewExecute()
{
    // Only the answer 6 clears, and only the body: title, ID, summary, link and tags stay.
    // QPlainTextEdit::clear also drops the undo history, so the text can't be brought back with
    // undo.
    if (Ask("This will clear the current content, are you sure?") == 6)
        memNotes->clear();
}

// Works on the body alone and leaves the other fields as they are. The import starts in the work's
// export folder, the same one the two export commands use.
void TfrmDLGNotes::actFileOpenExecute()
{
    const std::string folder = EnsureFolder(work_.ProjectExportDir);
    LoadMemoFromFile(memNotes, QStringLiteral("Import Plain Text Document..."), folder, "Plain Text Documents|*.txt");
}

// Passes on just the body, with its bracket tags as typed. The title, summary, link and tags go
// out only with the HTML export.
void TfrmDLGNotes::actFileSaveAsExecute()
{
    const std::string folder = EnsureFolder(work_.ProjectExportDir);
    SaveMemoToFile(memNotes, QStringLiteral("Export to Plain Text Document..."), folder, "Plain Text Documents|*.txt",
                   ".txt");
}

void TfrmDLGNotes::actFileExportExecute()
{
    const std::string folder = EnsureFolder(work_.ProjectExportDir);
    const std::string file = WithExtension(
        S(platform::chooseSaveFile(this, QStringLiteral("Export Note to HTML File"), Q(folder),
                                   QStringLiteral("HTML Documents (*.htm *.html)"))),
        ".html");
    // An empty name ends the export before anything is converted or written.
    if (file.empty())
        return;
    // The values are matched by position: title, summary, link, tags. All four are strings, so a
    // swapped pair would still compile and land in the wrong place on the page.
    TNoteFields note{S(txtNoteTitle->text()), S(txtNoteSummary->text()), S(txtNoteURL->text()), S(txtNoteTags->text())};
    MarkupFront& markup = markup_;
    // Escaping has to come before TagsToHTML. Done afterwards, it would also escape the HTML that
    // the converter has just produced.
    const std::string text = markup::EscapeAllButLinkTags(JoinLines(MemoLines(memNotes)));
    const std::string body = markup.TagsToHTML(markup.ReplaceProjectVariables(text, true));
    markup::SaveExportLines(NoteHtmlPage(note, body), file, ShowFailure);
}

void TfrmDLGNotes::wrapSelection(const char* open, const char* close)
{
    // The shortcuts also work while the preview is showing, so the Note tab is brought forward
    // first and the writer sees the change. Focus then returns to the text for further typing.
    pcNotes->setCurrentWidget(tsNote);
    WrapSelection(memNotes, open, close);
    memNotes->setFocus();
}

void TfrmDLGNotes::actFormatSceneExecute()
{
    pcNotes->setCurrentWidget(tsNote);
    // Bracket tags are stripped from the selection first, so SceneBlock builds its heading from
    // the bare text, and the result takes the selection's place.
    ReplaceSelection(memNotes, SceneBlock(markup_.StripTags(SelectedText(memNotes))));
    memNotes->setFocus();
}

void TfrmDLGNotes::actFormatBreakExecute()
{
    pcNotes->setCurrentWidget(tsNote);
    // A break has no closing tag, so it can't be a row of kWraps. It replaces any selected text
    // instead of wrapping it.
    ReplaceSelection(memNotes, "[BREAK]");
    memNotes->setFocus();
}

void TfrmDLGNotes::btnCharCopyIDClick() { CopyIdToClipboard(txtNoteID, QStringLiteral("ID copied to clipboard!")); }

void TfrmDLGNotes::btnRelatedLinkOpenClick()
{
    const std::string link = S(txtNoteURL->text());
    // Uses the same scheme set as the LinkCanLaunch test in tmrUpdateTimer. Change both together,
    // or the button's enabled state will no longer match what a click accepts.
    LaunchLink(link, TLinkSchemes::WebAndMail);
}

void TfrmDLGNotes::btnTagClick() { txtNoteTags->setText(Q(EditTagList(S(txtNoteTags->text()), prefs_.SettingsIni()))); }

// Runs on a switch to either tab, not just to the preview. The page is made from the text at that
// moment, so later edits appear after the next switch.
void TfrmDLGNotes::pcNotesChange()
{
    // Unlike the export, this path makes no call to ReplaceProjectVariables. Escaping still comes
    // first, for the same reason as there.
    const std::string body = markup_.TagsToHTML(markup::EscapeAllButLinkTags(JoinLines(MemoLines(memNotes))));
    htmPreview->setHtml(Q(NotePreviewPage(body)));
}

void TfrmDLGNotes::tmrUpdateTimer()
{
    btnOK->setEnabled(!blank(txtNoteTitle->text()));
    btnRelatedLinkOpen->setEnabled(LinkCanLaunch(S(txtNoteURL->text()), TLinkSchemes::WebAndMail));
    // A blank title leaves the last heading standing. After typing "Map" and deleting it, the
    // heading still reads "Map" while OK is disabled.
    if (!blank(txtNoteTitle->text()))
        ShowWriterText(*stNoteName, txtNoteTitle->text());
}

void TfrmDLGNotes::tmrUpdateHeaderTimer()
{
    const QTextCursor c = memNotes->textCursor();
    // Both numbers count from zero: a caret after four characters of the third paragraph shows
    // "Row : 2" and "Col : 4". A block is a whole paragraph, so a long one wrapped over several
    // screen lines is still one row.
    hdrNote->setSectionText(0, QStringLiteral("Row : ") + QString::number(c.blockNumber()));
    hdrNote->setSectionText(1, QStringLiteral("Col : ") + QString::number(c.positionInBlock()));
    // Tags are removed before counting so that markup doesn't add to the word total.
    const std::string words = markup_.StripTags(JoinLines(MemoLines(memNotes)));
    hdrNote->setSectionText(2, Q(FormatThousands(CountWordStarts(words))));
}
