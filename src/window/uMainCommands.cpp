// The window's small commands: help and its outside links, the configuration folder, the
// selection commands of whatever page is shown, the editor zoom, the ribbon panes that show more
// buttons and the context pane beside the editor.
#include "window/uMain.h"

#include "window/AboutLinks.h"
#include "core/HelpLinks.h"
#include "core/ProcessRoutines.h"
#include "core/ProgramFolder.h"
#include "window/Ribbon.h"
#include "core/SettingKeys.h"
#include "core/ThreeActHelp.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "platform/Str.h"
#include "platform/TempFolder.h"
#include "projects/ProjectsFront.h"
#include "reports/uDLGReport.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QCursor>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QLocale>
#include <QMenu>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Carries out the window's small menu, ribbon and context-pane commands and ties them to their
// actions. connectWindowCommands looks the actions up by name and connects them to the methods
// further down, and it also builds the pages of the context pane. The selection commands read the
// page shown in the main notebook: on the editor page they act on the editor itself, elsewhere
// they find the page's own action in a table and trigger it. Commands that change the page or the
// editor buttons clear the page check marks first and sync them last, so the marks match what is
// shown.
constexpr int kEditorPage = 0;
// The help page has no row in kPageSelection, so a lookup for it finds nothing and no page command
// runs.
constexpr int kHelpPage = 5;

// The page commands the selection commands hand over to, by page of the main notebook.
struct TPageSelection {
    // Index in ui.nbProject; the table is searched by this value, not by row position, so a gap in
    // the numbers does no harm.
    int page;
    const char* selectAll;
    const char* remove;
    const char* selectNone;
};

// Pages 0 and 5 are left out on purpose of the lookup: the editor page is handled by the callers
// before they search, and the help page has no list to select in. A new notebook page with a list
// needs a row here before the shared selection commands reach it.
constexpr TPageSelection kPageSelection[] = {
    {1, "actCharSelectAll", "actCharDelete", "actCharSelectNone"},
    {2, "actItemSelectAll", "actItemDelete", "actItemSelectNone"},
    {3, "actLocationSelectAll", "actLocationDelete", "actLocationSelectNone"},
    {4, "actOrgSelectAll", "actOrgDelete", "actOrgSelectNone"},
    {6, "actNotesSelectAll", "actNotesDelete", "actNotesSelectNone"},
    {7, "actDictSelectAll", "actDictDelete", "actDictSelectNone"},
    {8, "actPlanSelectAll", "actPlanDelete", "actPlanSelectNone"},
};

// Returns a pointer into the constant table, so it stays valid and must not be freed. Page 6 gives
// the actNotes row; page 5 matches no row and gives nullptr, which callers must test for.
const TPageSelection* pageSelection(int page)
{
    for (const TPageSelection& p : kPageSelection)
        if (p.page == page)
            return &p;
    return nullptr;
}

// A click or a right-click on a context page's title opens the pane's menu.
class TTitleClicks : public QObject {
public:
    // Parented to the window, which deletes it; one filter object serves all three titles.
    TTitleClicks(TfrmMain& main) : QObject(&main), main_(main) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The button is not examined, so left and right clicks act alike. Returning true ends the
        // event here and the label does not see it; other events take the normal route.
        if (event->type() == QEvent::MouseButtonRelease) {
            main_.Label1Click();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    TfrmMain& main_;
};

// The parent passed in owns the button; the caller still has to connect it and put it in a layout.
QToolButton* headerButton(QWidget* parent, const QString& name, const QString& text, const QString& hint)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolTip(hint);
    b->setAutoRaise(true);
    return b;
}

// The three pages of the context pane, each under a header row: title, back, next and close.
void buildContextPages(TfrmMain& main, QStackedWidget& book)
{
    // A book that already has pages is left as it is, because a second run would add the pages
    // again and point the memo members at new widgets.
    if (book.count() > 0)
        return;
    auto* clicks = new TTitleClicks(main);
    // The two arrays run in parallel, and their order fixes the page indexes 0, 1 and 2 that the
    // mnuContext handlers select. Reordering them means changing those handlers too.
    const char* titles[] = {"Spelling", "Plan View", "Notes View"};
    const char* pageNames[] = {"tsContextSpelling", "tsContextPlan", "tsContextNotes"};
    for (int i = 0; i < 3; ++i) {
        auto* page = new QWidget(&book);
        page->setObjectName(QLatin1String(pageNames[i]));
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(2, 2, 2, 2);
        auto* header = new QHBoxLayout;
        auto* title = new QLabel(QLatin1String(titles[i]), page);
        title->setObjectName(QStringLiteral("Label%1").arg(i + 1));
        QFont bold = title->font();
        bold.setBold(true);
        title->setFont(bold);
        title->setCursor(Qt::PointingHandCursor);
        title->installEventFilter(clicks);
        header->addWidget(title, 1);
        // The first page's buttons carry no number and the later ones do: i = 0 gives
        // btnContextBack and SpeedButton2, i = 2 gives btnContextBack2 and SpeedButton4.
        const QString copy = i == 0 ? QString() : QString::number(i);
        auto* back = headerButton(page, QStringLiteral("btnContextBack") + copy, QStringLiteral("<"),
                                  QStringLiteral("Previous pane"));
        auto* next = headerButton(page, QStringLiteral("btnContextNext") + copy, QStringLiteral(">"),
                                  QStringLiteral("Next pane"));
        auto* close = headerButton(page, QStringLiteral("SpeedButton%1").arg(i + 2), QStringLiteral("x"),
                                   QStringLiteral("Close spelling panel"));
        // All three pages share the same handlers, which work out the page from the book's current
        // index and not from the button pressed. Naming the window as context ends the connection
        // when the window goes.
        QObject::connect(back, &QToolButton::clicked, &main, [&main] { main.btnContextBackClick(); });
        QObject::connect(next, &QToolButton::clicked, &main, [&main] { main.btnContextNextClick(); });
        QObject::connect(close, &QToolButton::clicked, &main, [&main] { main.SpeedButton2Click(); });
        for (QToolButton* b : {back, next, close})
            header->addWidget(b);
        col->addLayout(header);
        // The plan and notes pages show the shown chapter's plan and notes beside the editor,
        // to read while writing; they are edited on the chapter's properties page.
        QPlainTextEdit** memo = i == 1 ? &main.ui.memContext_Plan : i == 2 ? &main.ui.memContext_Notes : nullptr;
        // memo points at the member of main.ui, so the new widget is stored there for other code
        // to reach. The spelling page has no memo and takes the other branch.
        if (memo) {
            *memo = new QPlainTextEdit(page);
            (*memo)->setObjectName(i == 1 ? QStringLiteral("memContext_Plan") : QStringLiteral("memContext_Notes"));
            (*memo)->setReadOnly(true);
            col->addWidget(*memo, 1);
        } else {
            // Fills the space below, which keeps the header row at the top of a page that has
            // nothing else in it.
            col->addStretch(1);
        }
        book.addWidget(page);
    }
    book.setCurrentIndex(0);
}

void openAddress(const char* address) { OpenURL(address); }

} // namespace

void TfrmMain::connectWindowCommands()
{
    // Connects a handler and enables the action. A name without an action is passed over silently,
    // so a misspelt name shows up only as a command that does nothing. Commands whose enabling
    // depends on state must not go through here, as actSelectClear shows.
    auto on = [this](const char* name, auto handler) {
        if (QAction* a = action(QLatin1String(name))) {
            connect(a, &QAction::triggered, this, handler);
            a->setEnabled(true);
        }
    };
    on("actApplicationExit", [this] { actApplicationExitExecute(); });
    on("actHelpContents", [this] { actHelpContentsExecute(); });
    // Escape leaves the help page for the editor of the open work, as the Content page command
    // does; on any other page, and on the welcome page of no work, the key stays with the controls.
    auto* leaveHelp = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    leaveHelp->setObjectName(QStringLiteral("scLeaveHelp"));
    // Starts disabled and is switched by the page change below, so Escape is taken from the
    // controls only while the help page is shown.
    leaveHelp->setEnabled(false);
    connect(ui.nbProject, &QStackedWidget::currentChanged, leaveHelp,
            [leaveHelp](int page) { leaveHelp->setEnabled(page == kHelpPage); });
    connect(leaveHelp, &QShortcut::activated, this, [this] {
        if (!work().ProjectIni || work().ProjectFileName.empty())
            return;
        if (QAction* content = action(QStringLiteral("actEditorContent")))
            content->trigger();
    });
    on("actHelpAboutNaNoWriMo", [this] { actHelpAboutNaNoWriMoExecute(); });
    on("actToolsAboutNaNoWriMo", [this] { actHelpAboutNaNoWriMoExecute(); });
    on("actHelpLinksCharacterTips", [this] { actHelpLinksCharacterTipsExecute(); });
    on("actHelpLinkStoryStructure", [this] { actHelpLinkStoryStructureExecute(); });
    on("actHelpLinkThreeAct", [this] { actHelpLinkThreeActExecute(); });
    on("actToolsViewConfigDir", [this] { actToolsViewConfigDirExecute(); });
    on("actSelectAll", [this] { actSelectAllExecute(); });
    on("actSelectNone", [this] { actSelectNoneExecute(); });
    // Its enabling follows the editor's selection (control refresh).
    if (QAction* a = action(QStringLiteral("actSelectClear")))
        connect(a, &QAction::triggered, this, [this] { actSelectClearExecute(); });
    // The two online links open the address their hint holds.
    for (auto [name, address] : {std::pair{"actHelpOnlineHalvorn", aboutaddress::MakerSite},
                                 std::pair{"actHelpOnlineQuillaro", aboutaddress::ProductPage}})
        if (QAction* a = action(QLatin1String(name))) {
            // The status tip is more than display text: actHelpOnlineExecute reads the address
            // back from it, so changing the tip changes what is opened.
            a->setStatusTip(QLatin1String(address));
            a->setToolTip(QLatin1String(address));
            connect(a, &QAction::triggered, this, [this, a] { actHelpOnlineExecute(a); });
            a->setEnabled(true);
        }
    // The items differ only in their status tip, which holds the factor, so one handler serves the
    // whole menu.
    if (QMenu* zoom = ui.popZoomDropdown)
        for (QAction* item : zoom->actions())
            if (!item->isSeparator())
                connect(item, &QAction::triggered, this, [this, item] { mnuZoomLevelClick(item); });

    if (TRibbonPane* tools = ui.pnlTools)
        connect(tools, &TRibbonPane::moreOptionsClicked, this, [this] { pnlToolsMoreOptionsButtonClick(); });
    if (TRibbonPane* editors = ui.pnlEditors)
        connect(editors, &TRibbonPane::moreOptionsClicked, this, [this] { pnlEditorsMoreOptionsButtonClick(); });

    // Gives the pane its pages 0 to 2 before any context menu item can ask for one of them, and
    // sets the two memo members of ui.
    buildContextPages(*this, *ui.nbContentPanel);
    // Each handler is a member function pointer; the lambda copies it as h, because the loop's own
    // variable is gone by the time the item is clicked.
    for (auto [name, handler] : {std::pair{"mnuContextSpell", &TfrmMain::mnuContextSpellClick},
                                 std::pair{"mnuContextPlan", &TfrmMain::mnuContextPlanClick},
                                 std::pair{"mnuContextNotes", &TfrmMain::mnuContextNotesClick}})
        if (auto* item = findChild<QAction*>(QLatin1String(name)))
            connect(item, &QAction::triggered, this, [this, h = handler] { (this->*h)(); });
}

void TfrmMain::actApplicationExitExecute()
{
    // The close asks "Save file first?" and may keep the window open.
    close();
}

void TfrmMain::actHelpContentsExecute()
{
    // The shown chapter is committed before the help page replaces the editor.
    if (!ui.lvProject->selectedItems().isEmpty())
        projects().lvProjectClick();
    // Cleared before the page changes and synced after the page is settled, the same order as in
    // actEditorContentExecute.
    UncheckEditorActions();
    ui.nbProject->setCurrentIndex(kHelpPage);
    const std::string dataDir = ProgramDataDir();
    const std::string index = ProgramHelpDir() + "index.html";
    // The page has already been switched at this point, so a missing file gives a warning over the
    // help page and does not lead back to the editor.
    if (!dataDir.empty() && QFileInfo(Q(index)).isFile())
        LoadHTMLPage(index);
    else
        ShowWarning("Quillaro", "Help file missing!");
    SyncEditorActions();
}

void TfrmMain::actHelpAboutNaNoWriMoExecute() { openAddress(helpaddress::WritingMonthAbout); }
void TfrmMain::actHelpLinksCharacterTipsExecute() { openAddress(helpaddress::CharacterTips); }
void TfrmMain::actHelpLinkStoryStructureExecute() { openAddress(helpaddress::StoryStructure); }
void TfrmMain::actHelpLinkThreeActExecute() { openAddress(helpaddress::ThreeActStructure); }

// Depends on the status tip that connectWindowCommands sets; a null sender does nothing.
void TfrmMain::actHelpOnlineExecute(QAction* sender)
{
    if (sender)
        OpenURL(S(sender->statusTip()));
}

// Writes the built-in text to a temporary file, shows it as a report and deletes it. Each failure
// is notified and ends the method before anything is shown.
void TfrmMain::btnThreeActHelpClick()
{
    // Our own temporary folder: a fixed name in the shared one could be a planted link.
    const QString folder = platform::privateTempFolder();
    if (folder.isEmpty()) {
        NotifyWarning("The temporary folder could not be made; the three act page cannot be shown.");
        return;
    }
    const QString file = folder + QStringLiteral("/ThreeActHelp.html");
    {
        // The inner block matters: its end destroys the QFile, which flushes and closes it, so the
        // report reads a complete file.
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            NotifyWarning("The three act page could not be written to " + S(file));
            return;
        }
        out.write(ThreeActHelpHtml().c_str());
    }
    ShowHTMLReport(this, S(file), "Three Act Brief Description");
    // The file goes as soon as ShowHTMLReport returns, so the report must have finished reading it
    // by then.
    if (QFileInfo::exists(file))
        QFile::remove(file);
}

void TfrmMain::actToolsViewConfigDirExecute()
{
    // absolutePath gives the folder without a closing slash, hence the one added: a settings file
    // /a/b/c.ini opens /a/b/.
    const std::string folder = S(QFileInfo(Q(prefs().Paths.SettingsFileName)).absolutePath()) + "/";
    OpenFolder(folder);
}

namespace {

// Runs a page's own command under that command's own enabling, so the shared commands cannot get
// round it. A missing or disabled action does nothing.
void runPageCommand(TfrmMain& main, const char* name)
{
    if (QAction* a = main.action(QLatin1String(name)); a && a->isEnabled())
        a->trigger();
}

} // namespace

// On page 3, for example, the table leads to actLocationSelectAll, and the page's own handler does
// the selecting.
void TfrmMain::actSelectAllExecute()
{
    const int page = ui.nbProject->currentIndex();
    if (page == kEditorPage)
        ui.rtfEditor->selectAll();
    else if (const TPageSelection* p = pageSelection(page))
        runPageCommand(*this, p->selectAll);
}

// In the editor, replacing the selection with an empty string deletes it, and the result of
// SetSelText decides whether the work counts as modified. On a list page the row's remove action
// does the deleting, such as actDictDelete on page 7.
void TfrmMain::actSelectClearExecute()
{
    const int page = ui.nbProject->currentIndex();
    if (page == kEditorPage) {
        // The text of a chapter that may not change stays, and the work with it.
        if (ui.rtfEditor->SetSelText(std::string()))
            work().SetModified(true);
        return;
    }
    work().SetModified(true);
    if (const TPageSelection* p = pageSelection(page))
        runPageCommand(*this, p->remove);
}

// In the editor a selection length of 0 drops the selection and leaves the text alone.
void TfrmMain::actSelectNoneExecute()
{
    const int page = ui.nbProject->currentIndex();
    if (page == kEditorPage)
        ui.rtfEditor->SetSelLength(0);
    else if (const TPageSelection* p = pageSelection(page))
        runPageCommand(*this, p->selectNone);
}

// The factor comes from the item's status tip.
void TfrmMain::mnuZoomLevelClick(QAction* item)
{
    if (!item)
        return;
    bool ok = false;
    // The C locale reads "1.5" as one and a half even where the user's own locale writes a decimal
    // comma. Text that is no number clears ok, and zero or negative factors are refused below, so
    // the zoom then stays as it was.
    const double factor = QLocale::c().toDouble(item->statusTip().trimmed(), &ok);
    if (ok && factor > 0)
        ui.rtfEditor->SetZoomFactor(factor);
}

void TfrmMain::pnlToolsMoreOptionsButtonClick()
{
    // The pane keeps its state in its tag: 0 becomes 1, and any other value goes back to 0.
    if (TRibbonPane* tools = ui.pnlTools)
        tools->setTag(tools->tag() == 0 ? 1 : 0);
}

void TfrmMain::pnlEditorsMoreOptionsButtonClick()
{
    UncheckEditorActions();
    // The window's flag, the settings in memory and the settings file must agree, so the new value
    // goes to all three here.
    MoreButtons = !MoreButtons;
    prefs().Settings.MoreButtons = MoreButtons;
    SyncEditorActions();
    TBigIniFile& ini = prefs().SettingsIni();
    ini.WriteBool(settingkeys::MoreButtons.Section, settingkeys::MoreButtons.Key, MoreButtons);
    // A write that could not be made is said where every write of the settings is.
    ini.UpdateFile();
    // Calls the timer's handler directly, so the change is taken up now and not at the next tick.
    tmrUpdateTimer();
}

void TfrmMain::Label1Click()
{
    // popup returns at once and does not wait for a choice; the chosen item's own connection does
    // the rest.
    if (QMenu* menu = ui.popContextPanel)
        menu->popup(QCursor::pos());
}

void TfrmMain::mnuContextSpellClick() { ui.nbContentPanel->setCurrentIndex(0); }

void TfrmMain::mnuContextPlanClick()
{
    ui.nbContentPanel->setCurrentIndex(1);
    // Lets the new page be painted before the method returns. It also runs other waiting events,
    // so other handlers may run inside this call.
    QCoreApplication::processEvents();
}

void TfrmMain::mnuContextNotesClick()
{
    ui.nbContentPanel->setCurrentIndex(2);
    QCoreApplication::processEvents();
}

void TfrmMain::btnContextNextClick()
{
    const int page = ui.nbContentPanel->currentIndex();
    // Stops at the last page without wrapping round: with three pages, index 2 stays 2.
    if (page < ui.nbContentPanel->count() - 1)
        ui.nbContentPanel->setCurrentIndex(page + 1);
}

void TfrmMain::btnContextBackClick()
{
    const int page = ui.nbContentPanel->currentIndex();
    // Stops at the first page, the mirror of btnContextNextClick.
    if (page > 0)
        ui.nbContentPanel->setCurrentIndex(page - 1);
}

// The pane is hidden, not destroyed, and nbContentPanel keeps its current page.
void TfrmMain::SpeedButton2Click() { ui.pnlContext->hide(); }
