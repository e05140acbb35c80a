/*
 * Builds the document editor: a memo for marked-up text with title, summary and two colours, and
 * the commands that work on it. Each command is one named action, made first and then looked up by
 * name for the menu bar, the context menu and the toolbar, so enabling or disabling it shows in
 * all of them. Markup commands put tags around the selection, and macros replace it. Spell
 * checking asks the chapters front about the selected word. A timer tick refreshes the cursor
 * position and the state of the actions.
 */
#include "elements/uDLGDocuEditor.h"

#include "chapters/ChaptersFront.h"
#include "core/TextRoutines.h"
#include "core/WordLists.h"
#include "chapters/uDLGWordSelect.h"
#include "core/uBigIni.h"
#include "elements/DocumentChains.h"
#include "elements/DocumentPage.h"
#include "elements/EditorParts.h"
#include "elements/TextBoxParts.h"
#include "elements/ElementKinds.h"
#include "elements/IncludeRefusals.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "platform/Modal.h"
#include "window/uWarning.h"
#include "platform/Str.h"
#include "window/HeaderBar.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace textbox;
using editorparts::MemoLines;
using editorparts::SetMemoLines;

namespace {

// Each row gives the action's name, its caption, its shortcut and the tags that go before and
// after the selection. The tables feed both buildActions and buildMenus, so a new row appears in
// the menus and on the toolbar without further code, in the order given here.
const TWrapDef kFormat[] = {
    {"actFormatBold", "&Bold", "Ctrl+B", "[B]", "[/B]"},
    {"actFormatItalic", "&Italic", "Ctrl+I", "[I]", "[/I]"},
    {"actFormatUnderline", "&Underline", "Ctrl+U", "[U]", "[/U]"},
};
const TWrapDef kAlign[] = {
    {"actAlignLeft", "&Left", "Ctrl+Shift+L", "[LEFT]", "[/LEFT]"},
    {"actAlignCenter", "C&enter", "Ctrl+Shift+E", "[CENTER]", "[/CENTER]"},
    {"actAlignRight", "&Right", "Ctrl+Shift+R", "[RIGHT]", "[/RIGHT]"},
};
// The ampersand stands before the second digit, so "Heading 0&1" is shown as "Heading 01" and 1 is
// its access key.
const TWrapDef kHeadings[] = {
    {"actH1", "Heading 0&1", "Ctrl+Alt+1", "[H1]", "[/H1]"},
    {"actH2", "Heading 0&2", "Ctrl+Alt+2", "[H2]", "[/H2]"},
    {"actH3", "Heading 0&3", "Ctrl+Alt+3", "[H3]", "[/H3]"},
    {"actH4", "Heading 0&4", "Ctrl+Alt+4", "[H4]", "[/H4]"},
};

// Blanks and line ends around the selection are cut, so a selection made of nothing but blanks
// counts as no selection for the callers.
QString trimmedSelection(const QPlainTextEdit* memo)
{
    return Q(SelectedText(memo)).trimmed();
}

// The caption's colour follows the brightness of the background so that it stays readable. Silver
// has a grey value of 192, which is above 128, and gets black text; black has 0 and gets white.
void paintButton(QPushButton* button, const QString& colourText)
{
    TColor c = clBlack;
    StringToColor(S(colourText), c);
    const QColor q = ToQColor(c);
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }")
                              .arg(q.name(), qGray(q.rgb()) > 128 ? QStringLiteral("black") : QStringLiteral("white")));
    button->setText(colourText);
}

} // namespace

TfrmDLGDocu::TfrmDLGDocu(TOpenWork& work, const TProgramSettings& prefs, MarkupFront& markup, ChaptersFront& chapters,
                         QWidget* parent)
    : TElementDialog(parent), work_(work), prefs_(prefs), markup_(markup), chapters_(chapters), foreground_(QStringLiteral("clBlack")),
      background_(QStringLiteral("clSilver"))
{
    QVBoxLayout* col = BeginEditor(this, "frmDLGDocu", QStringLiteral("Document Editor"), 800, 640);
    auto* form = new QFormLayout;
    txtDictID = AddIdRow(form, "txtDictID", btnCharCopyID, this);
    txtDocuTitle = editorparts::lineEdit(this, "txtDocuTitle", QStringLiteral("Required! Enter title here..."));
    form->addRow(FieldLabel(QStringLiteral("Title : "), this, true), txtDocuTitle);
    txtDocuSummary = editorparts::lineEdit(this, "txtDocuSummary", QStringLiteral("Enter Summary Here..."));
    form->addRow(FieldLabel(QStringLiteral("Summary : "), this), txtDocuSummary);
    cbFG = new QPushButton(this);
    cbFG->setObjectName(QStringLiteral("cbFG"));
    cbBG = new QPushButton(this);
    cbBG->setObjectName(QStringLiteral("cbBG"));
    auto* colours = new QWidget(this);
    auto* ch = new QHBoxLayout(colours);
    ch->setContentsMargins(0, 0, 0, 0);
    ch->addWidget(FieldLabel(QStringLiteral("Foregound Color : "), colours));
    ch->addWidget(cbFG);
    ch->addWidget(FieldLabel(QStringLiteral("Background Color : "), colours));
    ch->addWidget(cbBG);
    ch->addStretch(1);
    form->addRow(QString(), colours);
    col->addLayout(form);

    tbDictionary = new QToolBar(this);
    tbDictionary->setObjectName(QStringLiteral("tbDictionary"));
    col->addWidget(tbDictionary);
    memDict = new QPlainTextEdit(this);
    memDict->setObjectName(QStringLiteral("memDict"));
    memDict->setTabChangesFocus(false);
    col->addWidget(memDict, 1);
    // The three sections are addressed by position: 0 is the row, 1 the column and 2 the spelling.
    // The click handler and tmrUpdateTimer use the same numbers.
    hdrDocu = new THeaderBar(QStringLiteral("hdrDocu"), {90, 90, 260}, this);
    hdrDocu->setSectionText(0, QStringLiteral("Row : 0"));
    hdrDocu->setSectionText(1, QStringLiteral("Col : 0"));
    hdrDocu->setSectionText(2, QStringLiteral("Click to Spell Check"));
    col->addWidget(hdrDocu);

    editorparts::okCancel(this, col, btnOK);

    // The order matters: buildMenus finds its actions by name, so they must exist, and it also
    // fills the toolbar created above. SetColours needs both colour buttons.
    buildActions();
    buildMenus();
    SetColours("clBlack", "clSilver");

    connect(btnCharCopyID, &QToolButton::clicked, this, [this] { btnCharCopyIDClick(); });
    connect(cbFG, &QPushButton::clicked, this, [this] { chooseColour(cbFG, QStringLiteral("Foregound Color")); });
    connect(cbBG, &QPushButton::clicked, this, [this] { chooseColour(cbBG, QStringLiteral("Background Color")); });
    connect(memDict, &QPlainTextEdit::selectionChanged, this, [this] { memDictSelectionChange(); });
    // Clicks on the row and column sections do nothing, and the spelling section acts only while
    // something other than blanks is selected.
    connect(hdrDocu, &THeaderBar::sectionClicked, this, [this](int section) {
        if (section == 2 && !trimmedSelection(memDict).isEmpty())
            actEditSpellCheckWordExecute();
    });
    // The custom policy replaces the memo's standard context menu with popEditor. A popup is
    // placed in screen coordinates, hence the mapping of the point.
    memDict->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(memDict, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popEditor->popup(memDict->mapToGlobal(at)); });

    tmrUpdate = editorparts::updateTimer(this, 250, [this] { tmrUpdateTimer(); }, "tmrUpdate");
    txtDocuTitle->setFocus();
    // The first run sets the actions and OK before the timer's first tick; it looks actions up by
    // name, so it must come after buildActions.
    tmrUpdateTimer();
}

// Searches the dialog's children by object name and gives null when there is none. A name changed
// in a table or in buildActions must therefore be changed in buildMenus and tmrUpdateTimer as
// well.
QAction* TfrmDLGDocu::action(const char* name) const { return findChild<QAction*>(QLatin1String(name)); }

// Creates every action with its shortcut but places none of them; buildMenus does that. The
// handlers capture the dialog and read its members when they run, not when they are made.
void TfrmDLGDocu::buildActions()
{
    const auto act = [this](const char* name, const char* caption, const char* keys, std::function<void()> run) {
        AddAction(this, name, caption, keys, std::move(run));
    };
    act("actFileNew", "&Clear/New", "Ctrl+N", [this] { btnNewClick(); });
    act("actFileImport", "&Import", "Ctrl+O", [this] { btnOpenClick(); });
    act("actFileExport", "&Export", "Ctrl+F12", [this] { btnSaveAsClick(); });
    act("actEditCut", "Cu&t", "Ctrl+X", [this] { memDict->cut(); });
    act("actEditCopy", "&Copy", "Ctrl+C", [this] { memDict->copy(); });
    act("actEditPaste", "&Paste", "Ctrl+V", [this] { memDict->paste(); });
    // One helper serves all three tables, and every row ends in wrapSelection with its own pair of
    // tags.
    const auto wraps = [this](const TWrapDef* begin, const TWrapDef* end) {
        AddWrapActions(this, begin, end, [this](const char* open, const char* close) { wrapSelection(open, close); });
    };
    wraps(std::begin(kFormat), std::end(kFormat));
    wraps(std::begin(kAlign), std::end(kAlign));
    wraps(std::begin(kHeadings), std::end(kHeadings));
    act("actEditCopyToHTML", "&Copy to HTML", "Ctrl+Shift+C", [this] { actEditCopyToHTMLExecute(); });
    act("actEditSpellCheckWord", "Spell Check Word", "F7", [this] { actEditSpellCheckWordExecute(); });
}

// Puts the same action objects into the menu bar, the context menu and the toolbar, so that a
// shortcut, a caption or an enabled state is kept in one place. It runs once, after buildActions.
void TfrmDLGDocu::buildMenus()
{
    const auto a = [this](const char* name) { return action(name); };
    // Turns a table into the list of its actions, in table order, so the menus follow the tables.
    const auto names = [&](const TWrapDef* begin, const TWrapDef* end) {
        QList<QAction*> list;
        for (const TWrapDef* w = begin; w != end; ++w)
            list << a(w->name);
        return list;
    };
    const QList<QAction*> format = names(std::begin(kFormat), std::end(kFormat));
    const QList<QAction*> align = names(std::begin(kAlign), std::end(kAlign));
    const QList<QAction*> headings = names(std::begin(kHeadings), std::end(kHeadings));
    const QList<QAction*> file = {a("actFileNew"), a("actFileImport"), a("actFileExport")};

    auto* bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("mnuMain"));
    bar->addMenu(QStringLiteral("&File"))->addActions(file);
    bar->addMenu(QStringLiteral("&Edit"))->addActions({a("actEditCut"), a("actEditCopy"), a("actEditPaste")});
    bar->addMenu(QStringLiteral("&Format"))->addActions(format);
    bar->addMenu(QStringLiteral("&Align"))->addActions(align);
    bar->addMenu(QStringLiteral("&Headings"))->addActions(headings);
    bar->addMenu(QStringLiteral("&Tools"))->addAction(a("actEditSpellCheckWord"));
    // A QDialog has no menu bar of its own, so the layout made by BeginEditor is told to keep it
    // above the fields.
    layout()->setMenuBar(bar);

    popEditor = new QMenu(this);
    popEditor->setObjectName(QStringLiteral("popEditor"));
    popEditor->addActions({a("actEditCut"), a("actEditCopy"), a("actEditPaste"), a("actEditCopyToHTML"),
                           a("actEditSpellCheckWord")});
    popEditor->addSeparator();
    popEditor->addMenu(QStringLiteral("&File"))->addActions(file);
    popEditor->addMenu(QStringLiteral("&Format"))->addActions(format);
    popEditor->addMenu(QStringLiteral("&Align"))->addActions(align);
    popEditor->addMenu(QStringLiteral("&Headings"))->addActions(headings);

    popMacroDropDown = new QMenu(this);
    popMacroDropDown->setObjectName(QStringLiteral("popMacroDropDown"));
    // A caption of "-" gives a separator between submenus, and an item of "-" gives one inside a
    // submenu. Any other item is both the text of the entry and the text it inserts.
    for (const TMacroMenu& m : DocumentMacroMenu()) {
        if (std::string(m.caption) == "-") {
            popMacroDropDown->addSeparator();
            continue;
        }
        QMenu* sub = popMacroDropDown->addMenu(QString::fromUtf8(m.caption));
        for (const char* item : m.items) {
            if (std::string(item) == "-") {
                sub->addSeparator();
                continue;
            }
            const QString macro = QString::fromUtf8(item);
            QAction* entry = sub->addAction(macro);
            // The macro is captured by value, so each entry keeps its own text after the loop has
            // moved on.
            connect(entry, &QAction::triggered, this, [this, macro] { mnuMacroInsertClick(macro); });
        }
    }
    btnMacroDropDown = ToolButton("btnMacroDropDown", QStringLiteral("Macros"), QStringLiteral("Insert a macro"),
                                  tbDictionary);
    btnMacroDropDown->setMenu(popMacroDropDown);
    // With InstantPopup a press opens the menu at once; the button has no action of its own.
    btnMacroDropDown->setPopupMode(QToolButton::InstantPopup);

    tbDictionary->addActions(file);
    tbDictionary->addActions({a("actEditCut"), a("actEditCopy"), a("actEditPaste")});
    tbDictionary->addWidget(btnMacroDropDown);
    tbDictionary->addActions(format);
    tbDictionary->addActions(align);
    tbDictionary->addActions(headings);
    tbDictionary->addActions({a("actEditCopyToHTML"), a("actEditSpellCheckWord")});
}

std::string TfrmDLGDocu::ForegroundText() const { return S(foreground_); }
std::string TfrmDLGDocu::BackgroundText() const { return S(background_); }

void TfrmDLGDocu::SetColours(const std::string& foreground, const std::string& background)
{
    // A stored text that is no colour shows the default and is stored as the default.
    TColor c = clBlack;
    // The converted colour is not used here, only whether the text converts. A valid text is kept
    // exactly as given, so ForegroundText returns the same spelling that came in.
    foreground_ = StringToColor(foreground, c) ? Q(foreground) : QStringLiteral("clBlack");
    c = clSilver;
    background_ = StringToColor(background, c) ? Q(background) : QStringLiteral("clSilver");
    // Painting comes after both texts are settled, so the buttons show what ForegroundText and
    // BackgroundText will return.
    paintButton(cbFG, foreground_);
    paintButton(cbBG, background_);
}

// Serves both buttons: the reference picks the text that belongs to the one clicked, so the new
// value goes directly into the member. The picker works with colour names of Qt, so the text is
// converted on the way in and back again on the way out.
void TfrmDLGDocu::chooseColour(QPushButton* button, const QString& caption)
{
    QString& text = button == cbFG ? foreground_ : background_;
    TColor current = clBlack;
    StringToColor(S(text), current);
    const QString chosen = platform::chooseColor(this, caption, ToQColor(current).name());
    // An empty answer means that nothing was chosen, and both the text and the button stay as they
    // were.
    if (chosen.isEmpty())
        return;
    text = Q(ColorToString(FromQColor(QColor(chosen))));
    paintButton(button, text);
}

// Shortens a selection by one blank at its end, so that replacing the word does not swallow the
// space behind it. If "teh " covers positions 10 to 14, the selection becomes 10 to 13. A
// selection of a single blank becomes empty, which the spell check then treats as no word.
void TfrmDLGDocu::dropTrailingBlank()
{
    QTextCursor c = memDict->textCursor();
    if (!c.hasSelection() || !c.selectedText().endsWith(QLatin1Char(' ')))
        return;
    const int start = c.selectionStart();
    const int end = c.selectionEnd();
    c.setPosition(start);
    // The first call puts anchor and cursor at the start, and KeepAnchor then stretches the
    // selection to the new end. The memo works on its own cursor, so the changed copy has to be
    // handed back.
    c.setPosition(end - 1, QTextCursor::KeepAnchor);
    memDict->setTextCursor(c);
}

void TfrmDLGDocu::wrapSelection(const char* open, const char* close)
{
    WrapSelection(memDict, open, close, true);
}

void TfrmDLGDocu::mnuMacroInsertClick(const QString& macro) { ReplaceSelection(memDict, S(macro)); }

void TfrmDLGDocu::btnNewClick()
{
    // The question matters because clearing the memo also empties its undo history.
    if (Ask("Okay to clear text?") == 6)
        memDict->clear();
}

void TfrmDLGDocu::btnOpenClick()
{
    const QString file = platform::chooseOpenFile(this, QStringLiteral("Import Document..."), Q(work_.ProjectFolder),
                                                  QStringLiteral("Text Files (*.txt)"));
    if (file.isEmpty())
        return;
    std::vector<std::string> lines;
    // The file is read into a separate list first, so a failed read leaves the memo and the
    // remembered folder untouched.
    if (!ReadTextLines(S(file), lines)) {
        NotifyWarning("Unable to read - " + S(file));
        return;
    }
    SetMemoLines(memDict, lines);
    // The next import starts in the folder of this file. The slash is added because absolutePath
    // gives none: "/texts/a.txt" leaves "/texts/".
    work_.ProjectFolder = S(QFileInfo(file).absolutePath()) + "/";
}

void TfrmDLGDocu::btnSaveAsClick()
{
    const std::string file = SaveMemoToFile(memDict, QStringLiteral("Export Document..."),
                                            EnsureFolder(work_.ProjectExportDir), "Text Files|*.txt", ".txt");
    // An empty result leaves the export folder as it was; otherwise the next export starts where
    // this one was saved.
    if (!file.empty())
        work_.ProjectExportDir = S(QFileInfo(Q(file)).absolutePath()) + "/";
}

// The page is requested by the ID in txtDictID through the export work; neither the memo's text
// nor its selection is passed along. The clipboard is filled first, and what was refused on the
// way is reported after that.
void TfrmDLGDocu::actEditCopyToHTMLExecute()
{
    TIncludeRefusals refused;
    const std::vector<std::string> page = StoredDocumentPage(markup_.exportWork(), S(txtDictID->text()), "untitled.html", refused);
    QApplication::clipboard()->setText(Q(JoinLines(page)));
    refused.report(false);
    ShowPlainMessage(QStringLiteral("Copied to Clipboard as HTML"));
}

// Checks the selected word, and on a miss lets the writer pick a spelling that takes its place.
// Every early return leaves the text unchanged, though the selection may have lost its trailing
// blank.
void TfrmDLGDocu::actEditSpellCheckWordExecute()
{
    // Has to come before the word is read, because the replacement at the end goes over whatever
    // is selected then.
    dropTrailingBlank();
    const QString word = trimmedSelection(memDict);
    if (word.isEmpty())
        return;
    const std::string lower = wordlists::Lower(S(word));
    if (chapters_.IsKnownWord(lower)) {
        Notify(lower + "\n" + "Spelled Correctly!");
        return;
    }
    // Without word lists there is nothing to choose from, so an unknown word ends the command
    // without a message.
    if (!prefs_.WordLists)
        return;
    std::string replacement;
    if (!ChooseSpelling(*prefs_.WordLists, S(word), replacement, this) || replacement.empty())
        return;
    // The original word goes along with the chosen one, since the lookup above used a lower-case
    // copy and its capital would otherwise be lost.
    ReplaceSelection(memDict, KeepFirstCapital(S(word), replacement));
}

void TfrmDLGDocu::btnCharCopyIDClick()
{
    CopyIdToClipboard(txtDictID, QStringLiteral("GUID copied to clipboard!"));
}

// Runs at every change of the selection and only changes the header text; the correction itself
// waits for a click or F7. An empty selection, or one with a # in it, is not looked up and brings
// back the standard text.
void TfrmDLGDocu::memDictSelectionChange()
{
    const QString sel = trimmedSelection(memDict);
    const bool misspelt = !sel.isEmpty() && !sel.contains(QLatin1Char('#')) &&
                          !chapters_.IsKnownWord(S(sel));
    hdrDocu->setSectionText(2, misspelt ? QStringLiteral("Mispelled Word: ") + sel
                                        : QStringLiteral("Click to Spell Check"));
}

void TfrmDLGDocu::tmrUpdateTimer()
{
    const QTextCursor c = memDict->textCursor();
    // Qt counts blocks and positions from 0, so the cursor at the very start of the text shows row
    // 0 and column 0, as the header does before the first tick.
    hdrDocu->setSectionText(0, QStringLiteral("Row : ") + QString::number(c.blockNumber()));
    hdrDocu->setSectionText(1, QStringLiteral("Col : ") + QString::number(c.positionInBlock()));
    const bool selected = !trimmedSelection(memDict).isEmpty();
    // A disabled action also ignores its shortcut, so without a selection F7 does nothing. Paste
    // and the markup actions are not touched here.
    for (const char* name : {"actEditCut", "actEditCopy", "actEditCopyToHTML", "actEditSpellCheckWord"})
        action(name)->setEnabled(selected);
    const bool hasText = !memDict->toPlainText().trimmed().isEmpty();
    action("actFileExport")->setEnabled(hasText);
    // Clearing needs both text and a change since the document was last marked unmodified, while
    // exporting needs text alone.
    action("actFileNew")->setEnabled(hasText && memDict->document()->isModified());
    btnOK->setEnabled(!txtDocuTitle->text().trimmed().isEmpty());
}
