#include "window/HeaderBar.h"
#include "window/Ribbon.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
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

TEditorArea::TEditorArea(TfrmMain& main) : QObject(&main), main_(main) {}

TChapterEditor& TEditorArea::ed() const { return *main_.ui.rtfEditor; }

TOpenWork& TEditorArea::work() const { return main_.work(); }

TProgramSettings& TEditorArea::prefs() const { return main_.prefs(); }

QWidget* TEditorArea::window() const { return &main_; }

QAction* TEditorArea::action(const QString& name) const { return main_.action(name); }

ChaptersFront& TEditorArea::chapters() const { return main_.chapters(); }

ReportsFront& TEditorArea::reports() const { return main_.reports(); }

MarkupFront& TEditorArea::markup() const { return main_.markup(); }

QTreeWidget* TEditorArea::chapterList() const { return main_.ui.lvProject; }

QTabWidget* TEditorArea::editorPages() const { return main_.ui.pcEditor; }

QTextBrowser* TEditorArea::previewView() const { return main_.ui.htmPreview; }

QTimer* TEditorArea::undoTimer() const { return main_.tmrUndo; }

QMenu* TEditorArea::workMacroMenu() const { return main_.ui.mnuZizaCustom; }

QMenu* TEditorArea::globalMacroMenu() const { return main_.ui.mnuZizaGlobal; }

QMenu* TEditorArea::macroPopup() const { return main_.ui.popZizaDropDown; }

QMenu* TEditorArea::customTagPopup() const { return main_.ui.popCustomCTD; }

bool TEditorArea::chapterSelected() const
{
    return main_.ui.lvProject && main_.ui.lvProject->currentItem() && main_.ui.lvProject->currentItem()->isSelected();
}

void TEditorArea::on(const char* action, void (TEditorArea::*handler)())
{
    if (QAction* a = main_.action(QLatin1String(action)))
        connectAction(a, [this, handler] { (this->*handler)(); });
}

void TEditorArea::connectAction(QAction* a, std::function<void()> handler)
{
    connect(a, &QAction::triggered, this, std::move(handler));
    // Enabled once it has a handler; the control refresh rules may govern it from then on.
    a->setEnabled(true);
}

void TEditorArea::init()
{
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
    if (!chapterSelected())
        return;
    main_.tmrSyntax->stop();
    const bool syntax = main_.action(QStringLiteral("actSettingsSyntax"))->isChecked();
    const bool formatted = main_.action(QStringLiteral("actSettingsWYG"))->isChecked();
    if (syntax)
        colouring_->ColourAll();
    else if ((formatted && ed().TextLength() > 0) || colouring_->AnyColoured())
        // Colours of the display layer would otherwise outlive the setting and the text they marked.
        colouring_->ResetAll();
    main_.tmrSyntax->start();
}

// ---- Events

void TEditorArea::rtfEditorChange()
{
    if (colouring_ && colouring_->Busy())
        return;
    main_.LastActivityTick = platform::clock().tickCount();
    if (ed().Modified())
        main_.work().SetModified(true);
}

void TEditorArea::rtfEditorKeyDown()
{
    if (ed().Modified())
        main_.work().SetModified(true);
    main_.LastActivityTick = platform::clock().tickCount();
}

bool TEditorArea::rtfEditorKeyPress(QKeyEvent* e)
{
    if (!main_.action(QStringLiteral("actSettingsSyntax"))->isChecked() || e->text().size() != 1)
        return false;
    const char16_t c = e->text().at(0).unicode();
    static const QString punctuation = QStringLiteral("-=][#';/.,`\\ ");
    const bool trigger = (c < 128 && QChar(c).isLetterOrNumber()) || punctuation.contains(QChar(c));
    if (!trigger || colouring_->LookAt(ed().SelStart() - 1) == TTagColouring::Base)
        return false;
    tmrSyntaxTimer();
    return true;
}

void TEditorArea::rtfEditorMouseDown() { main_.LastActivityTick = platform::clock().tickCount(); }

void TEditorArea::rtfEditorSelectionChange()
{
    main_.LastActivityTick = platform::clock().tickCount();
    THeaderBar* hdr = main_.ui.hdrChapter;
    if (!hdr)
        return;
    const std::string trimmed = taginsert::TrimBlank(ed().SelText());
    if (trimmed.empty()) {
        hdr->setSectionText(5, QStringLiteral("Spell Check Select with Mouse"));
        hdr->setSectionText(7, QStringLiteral("000,000"));
        return;
    }
    const int words = main_.reports().CountWords(ed().SelText());
    hdr->setSectionText(7, words < 1 ? QStringLiteral("000,000") : Q(FormatThousands(words)));
    if (trimmed.find(' ') != std::string::npos) {
        hdr->setSectionText(5, QStringLiteral("Spell Check Select with Mouse"));
        return;
    }
    const bool known = main_.chapters().IsKnownWord(S(Q(trimmed).toLower()));
    hdr->setSectionText(5, Q(trimmed + (known ? " - Correct" : " - Incorrect")));
}

bool TEditorArea::escapePressed()
{
    TMainUi& ui = main_.ui;
    // The nearer of the two goes first: the spelling pane beside the text, then the mode around it.
    if (ui.pnlContext && ui.nbContentPanel && ui.pnlContext->isVisibleTo(&main_) &&
        ui.nbContentPanel->currentIndex() == 0) {
        main_.SpeedButton2Click();
        if (ed().isVisibleTo(&main_) && ed().isEnabled())
            ed().setFocus();
        return true;
    }
    QAction* focusMode = main_.action(QStringLiteral("actFocusWritingMode"));
    if (focusMode && focusMode->isChecked() && focusMode->isEnabled()) {
        focusMode->trigger();
        return true;
    }
    return false;
}

bool TEditorArea::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &main_) {
        // An Escape no control of the window used (the editor, the spelling pane's list and boxes
        // leave it unused) reaches the window itself.
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        return key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier && escapePressed();
    }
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
    return QObject::eventFilter(watched, event);
}

// ---- Focused writing mode

void TEditorArea::actFocusWritingModeExecute()
{
    QAction* act = main_.action(QStringLiteral("actFocusWritingMode"));
    if (main_.work().ProjectFileName.empty() || !main_.work().ProjectIni) {
        // The checkable action has already toggled itself: undo that.
        act->setChecked(!act->isChecked());
        return;
    }
    TMainUi& ui = main_.ui;
    const auto checked = [this](const char* name) {
        QAction* a = main_.action(QLatin1String(name));
        return a && a->isChecked();
    };
    const auto setVisible = [](QWidget* w, bool on) {
        if (w)
            w->setVisible(on);
    };
    QTabBar* tabs = ui.pcEditor ? ui.pcEditor->findChild<QTabBar*>() : nullptr;
    if (act->isChecked()) {
        const TBigIniFile settings(main_.prefs().Paths.SettingsFileName);
        for (QWidget* w : {ui.pnlChapters, static_cast<QWidget*>(ui.spkMain), ui.pnlQSearch,
                           static_cast<QWidget*>(ui.tbQuick), static_cast<QWidget*>(ui.pcFormatTabs),
                           static_cast<QWidget*>(ui.tsChapterTitle), ui.pnlChapterHeader})
            setVisible(w, false);
        if (ui.tbFocus) {
            ui.tbFocus->setEnabled(true);
            ui.tbFocus->show();
        }
        if (ui.nbProject)
            ui.nbProject->setCurrentIndex(0);
        if (ui.pcEditor)
            ui.pcEditor->setCurrentIndex(0);
        setVisible(tabs, false);
        setVisible(ui.pnlFocusNav, true);
        setVisible(ui.hdrChapter, settings.ReadBool("Options", "Focus_InfomationFooter", true));
        setVisible(ui.pbarScene, settings.ReadBool("Options", "Focus_ChapterProgres", true));
        setVisible(ui.pnlScene, settings.ReadBool("Options", "Focus_Scene", false));
    } else {
        for (QWidget* w : {static_cast<QWidget*>(ui.tsChapterTitle), ui.pnlChapterHeader, ui.pnlChapters,
                           static_cast<QWidget*>(ui.hdrChapter)})
            setVisible(w, true);
        if (ui.tbFocus) {
            ui.tbFocus->setEnabled(false);
            ui.tbFocus->setVisible(!checked("actSettingsFormatTabs"));
        }
        setVisible(ui.spkMain, checked("actSettingsRibbon"));
        setVisible(ui.pcFormatTabs, checked("actSettingsFormatTabs"));
        setVisible(ui.pnlScene, checked("actSettingsScene"));
        setVisible(ui.pnlQSearch, checked("actSettingsQSearch"));
        setVisible(ui.tbQuick, checked("actSettingsToolBar"));
        setVisible(tabs, true);
        setVisible(ui.pnlFocusNav, false);
    }
}

void TEditorArea::selectChapterRow(int row)
{
    QTreeWidget* list = main_.ui.lvProject;
    if (row < 0 || row >= list->topLevelItemCount())
        return;
    list->clearSelection();
    QTreeWidgetItem* item = list->topLevelItem(row);
    list->setCurrentItem(item);
    item->setSelected(true);
    main_.projects().lvProjectClick();
}

namespace {
int currentRow(QTreeWidget* list) { return list->indexOfTopLevelItem(list->currentItem()); }
} // namespace

void TEditorArea::btnFocusTopClick()
{
    if (chapterSelected() && !main_.work().ProjectFileName.empty())
        selectChapterRow(0);
}

void TEditorArea::btnFocusBottomClick()
{
    if (chapterSelected() && !main_.work().ProjectFileName.empty())
        selectChapterRow(main_.ui.lvProject->topLevelItemCount() - 1);
}

void TEditorArea::btnFocusNextClick()
{
    if (!chapterSelected() || main_.work().ProjectFileName.empty())
        return;
    const int count = main_.ui.lvProject->topLevelItemCount();
    const int row = currentRow(main_.ui.lvProject);
    selectChapterRow(row + 1 >= count ? 0 : row + 1);
}

void TEditorArea::btnFocusBackClick()
{
    if (!chapterSelected() || main_.work().ProjectFileName.empty())
        return;
    const int count = main_.ui.lvProject->topLevelItemCount();
    const int row = currentRow(main_.ui.lvProject);
    selectChapterRow(row <= 0 ? count - 1 : row - 1);
}

// ---- Themes

void TEditorArea::popEditorThemePopup()
{
    auto* menu = main_.ui.popEditorTheme;
    if (!menu)
        return;
    menu->clear();
    TStrings themes;
    TBigIniFile(main_.prefs().Paths.SettingsFileName).ReadNumberedList("EditorThemes", themes);
    for (const std::string& theme : themes) {
        if (Q(theme).trimmed().isEmpty())
            continue;
        QAction* item = menu->addAction(Q(theme));
        item->setStatusTip(Q("EditorTheme_" + theme));
        connect(item, &QAction::triggered, this, [this, item] { mnuThemeItemClick(S(item->statusTip())); });
    }
    // An empty menu would not open at all; say where themes come from instead.
    if (menu->isEmpty())
        menu->addAction(QStringLiteral("No themes yet: add them in Settings, Editor page"))->setEnabled(false);
}

void TEditorArea::mnuThemeItemClick(const std::string& section)
{
    TMainUi& ui = main_.ui;
    if (ui.pcEditor)
        ui.pcEditor->setCurrentIndex(0);
    const TBigIniFile settings(main_.prefs().Paths.SettingsFileName);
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
    if (ui.lbSceneSelector)
        ui.lbSceneSelector->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(backName, foreName));
    if (ui.pnlFocusNav) {
        ui.pnlFocusNav->setAutoFillBackground(true);
        QPalette p = ui.pnlFocusNav->palette();
        p.setColor(QPalette::Window, ToQColor(back));
        ui.pnlFocusNav->setPalette(p);
    }
    if (ui.tsChapterTitle_Nav)
        ui.tsChapterTitle_Nav->setStyleSheet(QStringLiteral("background: %1; color: %2;").arg(backName, foreName));
    ed().viewport()->update();
    main_.chapters().tools().btnDoScenesClick();
}

// ---- Widgets of this area

void TEditorArea::buildFormatTabs()
{
    QTabWidget* tabs = main_.ui.pcFormatTabs;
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
        for (const char* name : page.actions) {
            if (!name)
                bar->addSeparator();
            else if (QAction* a = main_.action(QLatin1String(name)))
                bar->addAction(a);
        }
        tabs->addTab(bar, QString::fromUtf8(page.caption).replace(QLatin1Char('&'), QLatin1String("&&")));
    }
}

void TEditorArea::buildFocusNav()
{
    QWidget* nav = main_.ui.pnlFocusNav;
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
        connect(button, &QToolButton::clicked, this, [this, h = b.handler] { (this->*h)(); });
        layout->addWidget(button);
    }
    layout->addStretch(1);
    nav->layout()->addWidget(row);
}

void TEditorArea::connectView()
{
    TChapterEditor& e = ed();
    e.installEventFilter(this);
    e.viewport()->installEventFilter(this);
    // Escape closes the spelling pane and leaves focused writing mode, wherever in the window it
    // is pressed.
    main_.installEventFilter(this);
    connect(&e, &QTextEdit::textChanged, this, &TEditorArea::rtfEditorChange);
    connect(&e, &QTextEdit::selectionChanged, this, &TEditorArea::rtfEditorSelectionChange);
    connect(main_.tmrSyntax, &QTimer::timeout, this, &TEditorArea::tmrSyntaxTimer);
    on("actFocusWritingMode", &TEditorArea::actFocusWritingModeExecute);
    if (main_.ui.pcEditor)
        connect(main_.ui.pcEditor, &QTabWidget::currentChanged, this, &TEditorArea::pcEditorChange);
    if (auto* menu = main_.ui.popEditorTheme)
        connect(menu, &QMenu::aboutToShow, this, &TEditorArea::popEditorThemePopup);
    // The two colouring settings re-run the pass when changed.
    for (const char* name : {"actSettingsSyntax", "actSettingsWYG"})
        if (QAction* a = main_.action(QLatin1String(name)))
            connect(a, &QAction::toggled, this, [this] { tmrSyntaxTimer(); });
}
