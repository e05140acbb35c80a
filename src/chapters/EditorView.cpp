/*
 * Runs the view side of the writing area: colouring passes, activity and modified tracking, word
 * count and spelling hint in the header bar, focused writing mode, chapter stepping and editor
 * themes. Widgets, actions and the other parts of the program are reached through the links struct
 * given to the constructor. init creates the colouring object and then wires signals and event
 * filters to the handlers, so the links must be filled before it runs. From then on editor events
 * mark activity and changes, while the syntax timer or a key typed in coloured text starts a
 * colouring pass.
 */
#include "window/HeaderBar.h"
#include "window/Ribbon.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"
#include "chapters/ChapterTools.h"
#include "chapters/TagColouring.h"
#include "chapters/TagInserts.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"
#include "window/WriterText.h"

#include <QAction>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>

// The base class is built first, so links.Window is read before the struct is moved into links_.
// As QObject parent, the window deletes this object.
TEditorArea::TEditorArea(TEditorAreaLinks links) : QObject(links.Window), links_(std::move(links)) {}

// The accessors that return a reference dereference their link unchecked, so those links must be
// set before the first call. The pointer accessors hand on what the link holds, null included.
TChapterEditor& TEditorArea::ed() const { return *links_.Editor; }

TOpenWork& TEditorArea::work() const { return *links_.Work; }

TProgramSettings& TEditorArea::prefs() const { return *links_.Prefs; }

QWidget* TEditorArea::window() const { return links_.Window; }

QAction* TEditorArea::action(const QString& name) const { return links_.Action(name); }

ChaptersFront& TEditorArea::chapters() const { return *links_.Chapters; }

ReportsFront& TEditorArea::reports() const { return *links_.Reports; }

MarkupFront& TEditorArea::markup() const { return *links_.Markup; }

QTreeWidget* TEditorArea::chapterList() const { return links_.ChapterList; }

QTabWidget* TEditorArea::editorPages() const { return links_.EditorPages; }

QTextBrowser* TEditorArea::previewView() const { return links_.PreviewView; }

QTimer* TEditorArea::undoTimer() const { return links_.UndoTimer; }

QMenu* TEditorArea::workMacroMenu() const { return links_.WorkMacroMenu; }

QMenu* TEditorArea::globalMacroMenu() const { return links_.GlobalMacroMenu; }

QMenu* TEditorArea::macroPopup() const { return links_.MacroPopup; }

QMenu* TEditorArea::customTagPopup() const { return links_.CustomTagPopup; }

bool TEditorArea::chapterSelected() const
{
    // A Qt tree can keep a current item that is no longer selected, so both are asked. A missing
    // list counts as no selection.
    return chapterList() && chapterList()->currentItem() && chapterList()->currentItem()->isSelected();
}

// A name without an action is skipped silently.
void TEditorArea::on(const char* action, void (TEditorArea::*handler)())
{
    // The call is qualified because the parameter named action hides the method.
    if (QAction* a = TEditorArea::action(QLatin1String(action)))
        connectAction(a, [this, handler] { (this->*handler)(); });
}

void TEditorArea::connectAction(QAction* a, std::function<void()> handler)
{
    connect(a, &QAction::triggered, this, std::move(handler));
    // Enabled once it has a handler; the control refresh rules may govern it from then on.
    a->setEnabled(true);
}

// Meant to run once: a second call would double the connections made in connectView and add a
// second row of focus buttons.
void TEditorArea::init()
{
    // Must come before connectView, because the timer and key handlers use colouring_ without a
    // null check.
    colouring_ = new TTagColouring(ed());
    connectInserts();
    connectMacros();
    connectCommands();
    connectView();
    connectContextMenu();
    buildFormatTabs();
    buildFocusNav();
}

// ---- Colouring

void TEditorArea::tmrSyntaxTimer()
{
    // Returning before the stop leaves the timer as it was.
    if (!chapterSelected())
        return;
    // Stopping here and starting at the end makes the full interval count from the end of the
    // pass. A direct call, from a key press or a changed setting, restarts the interval too.
    links_.SyntaxTimer->stop();
    const bool syntax = action(QStringLiteral("actSettingsSyntax"))->isChecked();
    const bool formatted = action(QStringLiteral("actSettingsWYG"))->isChecked();
    if (syntax)
        colouring_->ColourAll();
    else if ((formatted && ed().TextLength() > 0) || colouring_->AnyColoured())
        // Colours of the display layer would otherwise outlive the setting and the text they marked.
        colouring_->ResetAll();
    links_.SyntaxTimer->start();
}

// ---- Events

void TEditorArea::rtfEditorChange()
{
    // Applying formats also emits textChanged, so changes made by the colouring itself must count
    // neither as activity nor as an edit.
    if (colouring_ && colouring_->Busy())
        return;
    *links_.LastActivityTick = platform::clock().tickCount();
    // The work's flag is only raised here; a change that leaves the editor unmodified does not
    // touch it.
    if (ed().Modified())
        work().SetModified(true);
}

// Runs from the event filter, before the editor handles the key, so Modified() tells of earlier
// edits. What this key changes arrives through rtfEditorChange.
void TEditorArea::rtfEditorKeyDown()
{
    if (ed().Modified())
        work().SetModified(true);
    *links_.LastActivityTick = platform::clock().tickCount();
}

// Recolours at once when the user types just after coloured text, instead of waiting for the
// timer. Returns whether a pass was requested; the event filter ignores the result.
bool TEditorArea::rtfEditorKeyPress(QKeyEvent* e)
{
    // Keys that yield no text, such as the arrows, stop here.
    if (!action(QStringLiteral("actSettingsSyntax"))->isChecked() || e->text().size() != 1)
        return false;
    const char16_t c = e->text().at(0).unicode();
    static const QString punctuation = QStringLiteral("-=][#';/.,`\\ ");
    // Of the letters and digits only the ASCII ones trigger; an accented letter waits for the
    // timer.
    const bool trigger = (c < 128 && QChar(c).isLetterOrNumber()) || punctuation.contains(QChar(c));
    // The key has not been inserted yet, so SelStart() - 1 is the character left of the caret or
    // selection. If it has the Base look, the timer's pass is soon enough.
    if (!trigger || colouring_->LookAt(ed().SelStart() - 1) == TTagColouring::Base)
        return false;
    tmrSyntaxTimer();
    return true;
}

void TEditorArea::rtfEditorMouseDown() { *links_.LastActivityTick = platform::clock().tickCount(); }

void TEditorArea::rtfEditorSelectionChange()
{
    *links_.LastActivityTick = platform::clock().tickCount();
    THeaderBar* hdr = links_.HeaderBar;
    if (!hdr)
        return;
    // Section 7 shows the word count and section 5 the spelling verdict; a selection with nothing
    // left after trimming puts both back to their idle text.
    const std::string trimmed = taginsert::TrimBlank(ed().SelText());
    if (trimmed.empty()) {
        hdr->setSectionText(5, QStringLiteral("Spell Check Select with Mouse"));
        hdr->setSectionText(7, QStringLiteral("000,000"));
        return;
    }
    const int words = reports().CountWords(ed().SelText());
    hdr->setSectionText(7, words < 1 ? QStringLiteral("000,000") : Q(FormatThousands(words)));
    // An inner space, as in "the cat", means more than one word, so the hint is shown instead of a
    // verdict.
    if (trimmed.find(' ') != std::string::npos) {
        hdr->setSectionText(5, QStringLiteral("Spell Check Select with Mouse"));
        return;
    }
    const bool known = chapters().IsKnownWord(trimmed);
    hdr->setSectionText(5, Q(trimmed + (known ? " - Correct" : " - Incorrect")));
}

// One press undoes one thing. True makes the event filter swallow the key, false lets it go on.
bool TEditorArea::escapePressed()
{
    const TEditorAreaLinks& panes = links_;
    // The nearer of the two goes first: the spelling pane beside the text, then the mode around it.
    if (panes.ContextPane && panes.ContextPages && panes.ContextPane->isVisibleTo(window()) &&
        panes.ContextPages->currentIndex() == 0) {
        panes.CloseContextPane();
        // The focus goes back to the text only if the editor can take it.
        if (ed().isVisibleTo(window()) && ed().isEnabled())
            ed().setFocus();
        return true;
    }
    QAction* focusMode = action(QStringLiteral("actFocusWritingMode"));
    if (focusMode && focusMode->isChecked() && focusMode->isEnabled()) {
        // trigger() both toggles the action and emits triggered, which runs
        // actFocusWritingModeExecute. setChecked would change the check mark and leave the panes
        // as they are.
        focusMode->trigger();
        return true;
    }
    return false;
}

bool TEditorArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == window()) {
        // An Escape no control of the window used (the editor, the spelling pane's list and boxes
        // leave it unused) reaches the window itself.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier such as Shift is not taken.
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && escapePressed();
    }
    // From here the event belongs to the editor or its viewport.
    switch (event->type()) {
    case QEvent::KeyPress:
        rtfEditorKeyDown();
        rtfEditorKeyPress(static_cast<QKeyEvent*>(event));
        break;
    case QEvent::MouseButtonPress:
        rtfEditorMouseDown();
        break;
    default:
        break;
    }
    // The base class returns false, so the editor still receives the key or click; the handlers
    // above only look on.
    return QObject::eventFilter(watched, event);
}

// ---- Focused writing mode

void TEditorArea::actFocusWritingModeExecute()
{
    QAction* act = action(QStringLiteral("actFocusWritingMode"));
    // setChecked emits toggled but not triggered, so putting the check mark back does not call
    // this handler again.
    if (work().ProjectFileName.empty() || !work().ProjectIni) {
        // The checkable action has already toggled itself: undo that.
        act->setChecked(!act->isChecked());
        return;
    }
    const TEditorAreaLinks& panes = links_;
    const auto checked = [this](const char* name) {
        QAction* a = action(QLatin1String(name));
        return a && a->isChecked();
    };
    // Panes may be null, so each is checked before it is shown or hidden.
    const auto setVisible = [](QWidget* w, bool on) {
        if (w)
            w->setVisible(on);
    };
    QTabBar* tabs = panes.EditorPages ? panes.EditorPages->findChild<QTabBar*>() : nullptr;
    // Checked means the mode is being entered, unchecked that it is being left.
    if (act->isChecked()) {
        const TBigIniFile& settings = prefs().SettingsIni();
        // A braced list in a range-for needs one element type, hence the casts to QWidget*.
        for (QWidget* w : {panes.ChaptersPanel, panes.Ribbon, panes.QuickSearchBar,
                           static_cast<QWidget*>(panes.QuickToolBar), static_cast<QWidget*>(panes.FormatTabs),
                           static_cast<QWidget*>(panes.ChapterTitle), panes.ChapterHeader})
            setVisible(w, false);
        if (panes.FocusToolBar) {
            panes.FocusToolBar->setEnabled(true);
            panes.FocusToolBar->show();
        }
        if (panes.ProjectPanes)
            panes.ProjectPanes->setCurrentIndex(0);
        // Must bring the editor page to the front, since the tab bar hidden next is what the user
        // would switch pages with.
        if (panes.EditorPages)
            panes.EditorPages->setCurrentIndex(0);
        setVisible(tabs, false);
        setVisible(panes.FocusNav, true);
        // The key spellings are what the settings are looked up by. Changing one here alone would
        // ignore the saved choice and use the default: footer and progress shown, scene panel
        // hidden.
        setVisible(panes.HeaderBar, settings.ReadBool("Options", "Focus_InfomationFooter", true));
        setVisible(panes.SceneProgress, settings.ReadBool("Options", "Focus_ChapterProgres", true));
        setVisible(panes.ScenePanel, settings.ReadBool("Options", "Focus_Scene", false));
    } else {
        // What was visible before the mode is not remembered. These widgets are shown regardless,
        // and the bars below follow the check marks of their settings actions; a missing action
        // counts as unchecked.
        for (QWidget* w : {static_cast<QWidget*>(panes.ChapterTitle), panes.ChapterHeader, panes.ChaptersPanel,
                           static_cast<QWidget*>(panes.HeaderBar)})
            setVisible(w, true);
        if (panes.FocusToolBar) {
            panes.FocusToolBar->setEnabled(false);
            // The opposite of the condition for FormatTabs below, so the two take turns.
            panes.FocusToolBar->setVisible(!checked("actSettingsFormatTabs"));
        }
        setVisible(panes.Ribbon, checked("actSettingsRibbon"));
        setVisible(panes.FormatTabs, checked("actSettingsFormatTabs"));
        setVisible(panes.ScenePanel, checked("actSettingsScene"));
        setVisible(panes.QuickSearchBar, checked("actSettingsQSearch"));
        setVisible(panes.QuickToolBar, checked("actSettingsToolBar"));
        setVisible(tabs, true);
        setVisible(panes.FocusNav, false);
    }
}

// Makes the row the sole selected and current one, then calls lvProjectClick itself, because
// selecting in code sends no click. A row out of range is ignored, such as the -1 that count - 1
// gives for an empty list.
void TEditorArea::selectChapterRow(int row)
{
    QTreeWidget* list = chapterList();
    if (row < 0 || row >= list->topLevelItemCount())
        return;
    list->clearSelection();
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    item->setSelected(true);
    links_.Projects->lvProjectClick();
}

namespace {
// Gives -1 for an item that is not at the top level. Next then goes to row 0 and Back to the last
// row.
int currentRow(QTreeWidget* list) { return list->indexOfTopLevelItem(list->currentItem()); }
} // namespace

void TEditorArea::btnFocusTopClick()
{
    if (chapterSelected() && !work().ProjectFileName.empty())
        selectChapterRow(0);
}

void TEditorArea::btnFocusBottomClick()
{
    if (chapterSelected() && !work().ProjectFileName.empty())
        selectChapterRow(chapterList()->topLevelItemCount() - 1);
}

void TEditorArea::btnFocusNextClick()
{
    if (!chapterSelected() || work().ProjectFileName.empty())
        return;
    const int count = chapterList()->topLevelItemCount();
    const int row = currentRow(chapterList());
    // Wraps at the end: with 5 rows, row 4 gives 4 + 1 >= 5 and so row 0.
    selectChapterRow(row + 1 >= count ? 0 : row + 1);
}

void TEditorArea::btnFocusBackClick()
{
    if (!chapterSelected() || work().ProjectFileName.empty())
        return;
    const int count = chapterList()->topLevelItemCount();
    const int row = currentRow(chapterList());
    // Wraps the other way: with 5 rows, row 0 leads to row 4.
    selectChapterRow(row <= 0 ? count - 1 : row - 1);
}

// ---- Themes

void TEditorArea::popEditorThemePopup()
{
    auto* menu = links_.ThemePopup;
    if (!menu)
        return;
    // The menu is rebuilt each time it opens, so the list follows the settings. clear() also
    // deletes the actions the menu owns, and their connections go with them.
    menu->clear();
    TStrings themes;
    prefs().SettingsIni().ReadNumberedList("EditorThemes", themes);
    for (const std::string& theme : themes) {
        if (Q(theme).trimmed().isEmpty())
            continue;
        QAction* item = menu->addAction(WriterCaption(Q(theme)));
        // The status tip carries the settings section to the click handler: a theme "Night" gives
        // "EditorTheme_Night". The caption has passed through WriterCaption, so it is no reliable
        // source for the name.
        item->setStatusTip(Q("EditorTheme_" + theme));
        connect(item, &QAction::triggered, this, [this, item] { mnuThemeItemClick(S(item->statusTip())); });
    }
    // An empty menu would not open at all; say where themes come from instead.
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("No themes yet: add them in Settings, Editor page"))->setEnabled(false);
}

// Every value has a default, so a section without entries gives black on white, Times New Roman
// 12, normal zoom and word wrap.
void TEditorArea::mnuThemeItemClick(const std::string& section)
{
    const TEditorAreaLinks& panes = links_;
    if (panes.EditorPages)
        panes.EditorPages->setCurrentIndex(0);
    const TBigIniFile& settings = prefs().SettingsIni();
    // An absent key leaves def in place. After a text that cannot be converted, c is set back in
    // case the failed call wrote to it.
    const auto colour = [&settings, &section](const char* key, TColor def) {
        TColor c = def;
        const std::string text = settings.ReadString(section, key, "");
        if (!text.empty() && !StringToColor(text, c))
            c = def;
        return c;
    };
    const TColor fore = colour("ForeColor", clBlack);
    const TColor back = colour("BackColor", clWhite);
    ed().SetEditorFont(settings.ReadString(section, "FontName", "Times New Roman"),
                       settings.ReadInteger(section, "FontSize", 12), fore);
    ed().SetBackgroundColor(back);
    double zoom = 1.0;
    // The stored number is a choice, not a factor: 0 means half size, 2 to 4 are their own
    // factors, and 1 or an unknown number keeps 1.0.
    switch (settings.ReadInteger(section, "ZoomLevel", 1)) {
    case 0: zoom = 0.5; break;
    case 2: zoom = 2.0; break;
    case 3: zoom = 3.0; break;
    case 4: zoom = 4.0; break;
    default: break;
    }
    ed().SetZoomFactor(zoom);
    ed().SetWrapMode(settings.ReadBool(section, "WordWrap", true) ? QTextEdit::WidgetWidth : QTextEdit::NoWrap);
    const QString foreName = ToQColor(fore).name();
    const QString backName = ToQColor(back).name();
    if (panes.SceneSelector)
        panes.SceneSelector->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(backName, foreName));
    if (panes.FocusNav) {
        // A plain QWidget paints the Window colour of its palette only with auto fill on.
        panes.FocusNav->setAutoFillBackground(true);
        QPalette p = panes.FocusNav->palette();
        p.setColor(QPalette::Window, ToQColor(back));
        panes.FocusNav->setPalette(p);
    }
    if (panes.NavigationTitle)
        panes.NavigationTitle->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(backName, foreName));
    ed().viewport()->update();
    // Comes last, when the editor already has its new font, colours, zoom and wrapping.
    chapters().tools().btnDoScenesClick();
}

// ---- Widgets of this area

void TEditorArea::buildFormatTabs()
{
    QTabWidget* tabs = links_.FormatTabs;
    // Pages already present make a repeated call do nothing.
    if (!tabs || tabs->count() > 0)
        return;
    struct Page {
        const char* caption;
        std::vector<const char*> actions; // nullptr: a separator
    };
    const Page pages[] = {
        {"Format",
         {"actFormatBold", "actFormatItalic", "actFormatUnderline", "actFormatEmphasis", nullptr,
          "actFormatConversation", "actFormatThought", "actFormatQuote", "actFormatMono", "actFormatAN", nullptr,
          "actFormatComment", "actFormatIgnoreTag", "actSelectionStripCTD"}},
        {"Headings & Layout",
         {"actHeadingTitle", "actHeading01", "actHeading02", "actHeading03", "actHeading04", "actFormatScene",
          nullptr, "actAlignLeft", "actAlignCenter", "actAlignRight", "actFormatHR", nullptr,
          "actFormatOrderedList", "actFormatUnorderedList", "actFormatListItem", "actFormatURL"}},
        {"Edit",
         {"actEditUndo", "actEditRedo", "actEditBigUndo", nullptr, "actEditCut", "actEditCopy", "actEditPaste",
          "actPastePlainText", nullptr, "actCaseUpper", "actCaseLower", "actCaseSentence", "actCaseTitle",
          nullptr, "actTrimLeft", "actTrimRight", "actTrimAll", "actTrimBlankLines"}},
    };
    for (const Page& page : pages) {
        auto* bar = new QToolBar(tabs);
        bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
        // The bars share the window's own actions, so enabled and checked states follow by
        // themselves. A name without an action is left out.
        for (const char* name : page.actions) {
            if (!name)
                bar->addSeparator();
            else if (QAction* a = action(QLatin1String(name)))
                bar->addAction(a);
        }
        tabs->addTab(bar, WriterCaption(QString::fromUtf8(page.caption)));
    }
}

void TEditorArea::buildFocusNav()
{
    QWidget* nav = links_.FocusNav;
    // The button row is added to the layout the pane already has; without one nothing is built.
    if (!nav || !nav->layout())
        return;
    struct Button {
        const char* name;
        const char* caption;
        void (TEditorArea::*handler)();
    };
    const Button buttons[] = {{"btnFocusTop", "|<", &TEditorArea::btnFocusTopClick},
                              {"btnFocusBack", "<", &TEditorArea::btnFocusBackClick},
                              {"btnFocusNext", ">", &TEditorArea::btnFocusNextClick},
                              {"btnFocusBottom", ">|", &TEditorArea::btnFocusBottomClick}};
    auto* row = new QWidget(nav);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const Button& b : buttons) {
        auto* button = new QToolButton(row);
        button->setObjectName(QLatin1String(b.name));
        button->setText(QLatin1String(b.caption));
        // The handler is copied into the lambda because the local table of buttons is gone by the
        // time of a click.
        connect(button, &QToolButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    nav->layout()->addWidget(row);
}

void TEditorArea::connectView()
{
    TChapterEditor& e = ed();
    // Qt delivers keys to the editor but mouse presses to its viewport, so both need the filter.
    e.installEventFilter(this);
    e.viewport()->installEventFilter(this);
    // Escape closes the spelling pane and leaves focused writing mode, wherever in the window it
    // is pressed.
    window()->installEventFilter(this);
    connect(&e, &QTextEdit::textChanged, this, &TEditorArea::rtfEditorChange);
    connect(&e, &QTextEdit::selectionChanged, this, &TEditorArea::rtfEditorSelectionChange);
    connect(links_.SyntaxTimer, &QTimer::timeout, this, &TEditorArea::tmrSyntaxTimer);
    on("actFocusWritingMode", &TEditorArea::actFocusWritingModeExecute);
    if (editorPages())
        connect(editorPages(), &QTabWidget::currentChanged, this, &TEditorArea::pcEditorChange);
    // aboutToShow comes before the menu is displayed, in time to fill it.
    if (auto* menu = links_.ThemePopup)
        connect(menu, &QMenu::aboutToShow, this, &TEditorArea::popEditorThemePopup);
    // The two colouring settings re-run the pass when changed.
    for (const char* name : {"actSettingsSyntax", "actSettingsWYG"})
        if (QAction* a = action(QLatin1String(name)))
            connect(a, &QAction::toggled, this, [this] { tmrSyntaxTimer(); });
}
