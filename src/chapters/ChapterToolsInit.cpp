// The chapter tools' widgets and connections, and the helpers the tools share.
#include "chapters/ChapterTools.h"

#include "chapters/ChapterPanel.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "chapters/ChaptersFront.h"
#include "chapters/ChapterEditor.h"
#include "chapters/PaneHeight.h"
#include "chapters/SceneRowDelegate.h"
#include "chapters/uDLGSearchDocument.h"
#include "reports/ReportsFront.h"
#include "window/uNotify.h"
#include "platform/Str.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QIcon>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <functional>
#include <map>

namespace {

// Builds the widgets of the chapter tools, connects actions, lists and timers to their handlers,
// and supplies the accessors and chapter lookups the handlers share. Outside widgets and objects
// arrive as pointers in links_, and the accessors read them from there.
// ChaptersFront::initChapterTools creates the tools object and calls init(), which builds the
// version and footnote widgets first and connects the actions last. Chapters are identified by the
// text in the GUID column of the chapter list, and the selected row is kept apart from the shown
// one.
constexpr int kGuidColumn = 2;

// Returns the same pointer with its own type, so a widget can be created, named and stored in one
// expression.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// Several rows can be selected at once, which the delete commands on these lists can use. Editing
// in the cell is off, so a double click is left to the handler that opens the edit command.
QTreeWidget* reportList(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* lv = named(new QTreeWidget(parent), name);
    lv->setHeaderLabels(columns);
    lv->setRootIsDecorated(false);
    lv->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
    return lv;
}

// Runs a handler when a heading label is clicked.
class THeadingClicks : public QObject {
public:
    using QObject::QObject;
    // Keyed by the watched widget, so one filter object can serve several labels. A label needs
    // both an entry here and this object installed as its event filter.
    std::map<QWidget*, std::function<void()>> handlers;

protected:
    // The handler runs first, then the base class result is returned, so the label still receives
    // the release event as usual.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto it = handlers.find(static_cast<QWidget*>(watched)); it != handlers.end())
                it->second();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

// Only stores the links; no widget exists until init() has run.
TChapterTools::TChapterTools(TChapterToolsLinks links) : links_(std::move(links)) {}

TOpenWork& TChapterTools::work() const { return *links_.Work; }

TProgramSettings& TChapterTools::prefs() const { return *links_.Prefs; }

QWidget* TChapterTools::window() const { return links_.Window; }

// The result can be null for a name that is not known; connectActions tests for that before using
// it.
QAction* TChapterTools::action(const QString& name) const { return links_.Action(name); }

ChaptersFront& TChapterTools::chapters() const { return *links_.Chapters; }

TChapterEditor* TChapterTools::chapterEditor() const { return links_.Editor; }

QTreeWidget* TChapterTools::chapterList() const { return links_.ChapterList; }

QTabWidget* TChapterTools::editorPages() const { return links_.EditorPages; }

QMenu* TChapterTools::snippetMenu() const { return links_.SnippetMenu; }

// Read through a pointer on each call, so a change of chapter made by the owner of the index is
// seen at once.
int TChapterTools::shownChapterIndex() const { return *links_.ShownChapterIndex; }

// Returns a reference to the shared flag, so setting it here is seen by the other code that reads
// it.
bool& TChapterTools::editorBusy() const { return *links_.EditorBusy; }

QWidget* TChapterTools::scenePanel() const { return links_.ScenePanel; }

QListWidget* TChapterTools::sceneSelector() const { return links_.SceneSelector; }

QTimer* TChapterTools::sceneTimer() const { return links_.SceneTimer; }

QTimer* TChapterTools::selectorTimer() const { return links_.SelectorTimer; }

QTimer* TChapterTools::autoSaveTimer() const { return links_.AutoSaveTimer; }

ReportsFront& TChapterTools::reports() const { return *links_.Reports; }

QTabWidget* TChapterTools::projectPages() const { return links_.ProjectPages; }

QTreeWidget* TChapterTools::favouritesList() const { return links_.FavouritesList; }

QTreeWidget* TChapterTools::quickSearchList() const { return links_.QuickSearchList; }

QTreeWidget* TChapterTools::toDoList() const { return links_.ToDoList; }

QLineEdit* TChapterTools::quickSearchBox() const { return links_.QuickSearchBox; }

QWidget* TChapterTools::quickSearchPage() const { return links_.QuickSearchPage; }

QProgressBar* TChapterTools::progressBar() const { return links_.ProgressBar; }

QTimer* TChapterTools::updateTimer() const { return links_.UpdateTimer; }

QTimer* TChapterTools::countsTimer() const { return links_.CountsTimer; }

TSearchDocumentLinks TChapterTools::searchDocumentLinks() const
{
    TSearchDocumentLinks links;
    links.Work = links_.Work;
    links.Prefs = links_.Prefs;
    links.ChapterList = chapterList();
    links.QuickSearchList = quickSearchList();
    links.QuickSearchBox = quickSearchBox();
    // Captures the ChaptersFront pointer rather than this object and asks it for its tools at the
    // time of the call.
    links.ShowSelectedChapter = [chapters = links_.Chapters] { chapters->tools().ShowSelectedChapter(); };
    return links;
}

// Each call creates another window and leaves it hidden; the caller sets the term and shows it.
TfrmDLGSearchDocument* TChapterTools::newSearchWindow() const
{
    return new TfrmDLGSearchDocument(searchDocumentLinks(), window());
}

// The last search and replacement texts live in the open work. Callers assign through these
// references, so a new term is at once the one the other search commands read.
std::string& TChapterTools::SearchText() { return work().LastSearch; }
std::string& TChapterTools::LastReplaceText() { return work().LastReplace; }

TSearchOptions TChapterTools::SearchOptions() const
{
    return {prefs().Settings.SearchOptions_MatchCase, prefs().Settings.SearchOptions_WholeWord};
}

// Changes the settings in memory only; nothing is written to the settings file at this point.
void TChapterTools::SetSearchOptions(TSearchOptions options)
{
    prefs().Settings.SearchOptions_MatchCase = options.MatchCase;
    prefs().Settings.SearchOptions_WholeWord = options.WholeWord;
}

// Needs both a project document and a file name; a name made only of blanks counts as no project.
bool TChapterTools::projectOpen() const
{
    return work().ProjectIni && !Q(work().ProjectFileName).trimmed().isEmpty();
}

// Prefers the current row, but only if it is selected, since a list with multiple selection can
// have a current row that is not. Otherwise the first selected row is used, and with none selected
// the result is an empty string.
std::string TChapterTools::selectedChapterGuid() const
{
    const QTreeWidgetItem* row = chapterList()->currentItem();
    if (!row || !row->isSelected()) {
        const auto sel = chapterList()->selectedItems();
        row = sel.isEmpty() ? nullptr : sel.first();
    }
    return row ? S(row->text(kGuidColumn)) : std::string();
}

// Chooses the row by the same steps as selectedChapterGuid, so the title and the GUID belong to
// the same chapter as long as the selection does not change between the calls.
std::string TChapterTools::selectedChapterTitle() const
{
    const QTreeWidgetItem* row = chapterList()->currentItem();
    if (!row || !row->isSelected()) {
        const auto sel = chapterList()->selectedItems();
        row = sel.isEmpty() ? nullptr : sel.first();
    }
    return row ? S(row->text(0)) : std::string();
}

// Scans the rows from the top and returns the first match, or null if the chapter is not listed.
// The pointer is owned by the list and must not be kept across a rebuild of it.
QTreeWidgetItem* TChapterTools::findChapterRow(const std::string& guid) const
{
    QTreeWidget* lv = chapterList();
    const QString g = Q(guid);
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(kGuidColumn) == g)
            return lv->topLevelItem(i);
    return nullptr;
}

// Runs the chapter list's click handler directly, so the chapter is opened the same way as when
// the writer clicks its row.
void TChapterTools::ShowSelectedChapter() { chapters().lvProjectClick(); }

// The chapter in the editor is found by index, not by selection, as the two can differ. An index
// outside the list gives null: with five rows, 0 to 4 are valid, while -1 and 5 are not.
const QTreeWidgetItem* TChapterTools::shownChapterRow() const
{
    const QTreeWidget* lv = chapterList();
    const int shown = shownChapterIndex();
    return shown >= 0 && shown < lv->topLevelItemCount() ? lv->topLevelItem(shown) : nullptr;
}

std::string TChapterTools::shownChapterGuid() const
{
    const QTreeWidgetItem* row = shownChapterRow();
    return row ? S(row->text(kGuidColumn)) : std::string();
}

// An index past the last page is ignored, so asking for page 3 when there are three pages (0 to 2)
// leaves the current page shown.
void TChapterTools::setChapterPage(int index)
{
    if (editorPages() && index < editorPages()->count())
        editorPages()->setCurrentIndex(index);
}

void TChapterTools::awardGlobalAchievement(const char* key, const std::string& title, const std::string& text)
{
    reports().AwardGlobalAchievement(key, title, text);
}

// Makes two parts: the Versions page with the list above and the chosen version below, and the
// change panel under the editor. It must run before init() installs the click filter, which needs
// imgChange.
void TChapterTools::buildVersionWidgets()
{
    QTabWidget* pc = editorPages();
    tsVersions = named(new QWidget, "tsVersions");
    auto* col = new QVBoxLayout(tsVersions);
    col->setContentsMargins(2, 2, 2, 2);
    // The writer sizes the list against the version shown below it; each chapter keeps its height.
    auto* split = named(new QSplitter(Qt::Vertical, tsVersions), "spltVersions");
    col->addWidget(split);
    lvVersions = reportList(split, "lvVersions",
                            {QStringLiteral("ID"), QStringLiteral("Date/Time"), QStringLiteral("Title"),
                             QStringLiteral("Note")});
    lvVersions->setSortingEnabled(true);
    lvVersions->sortByColumn(1, Qt::AscendingOrder);
    split->addWidget(lvVersions);
    auto* shown = new QWidget(split);
    auto* below = new QVBoxLayout(shown);
    below->setContentsMargins(0, 0, 0, 0);
    auto* titleRow = new QHBoxLayout;
    lblVersionTitle = named(new TWriterLabel(shown), "lblVersionTitle");
    lblVersionTitle->setWriterText(QStringLiteral("Please select an entry to view."));
    imgChange = named(new QLabel(QStringLiteral("\u26A0"), shown), "imgChange");
    imgChange->setToolTip(QStringLiteral("Click to jump to first found change"));
    imgChange->setCursor(Qt::PointingHandCursor);
    imgNoChange = named(new QLabel(QStringLiteral("\u2714"), shown), "imgNoChange");
    // Both marks start hidden because no version has been selected to compare with.
    imgChange->hide();
    imgNoChange->hide();
    titleRow->addWidget(lblVersionTitle, 1);
    titleRow->addWidget(imgChange);
    titleRow->addWidget(imgNoChange);
    below->addLayout(titleRow);
    rtfVersion = named(new QTextEdit(shown), "rtfVersion");
    rtfVersion->setReadOnly(true);
    rtfVersion->setAcceptRichText(false);
    below->addWidget(rtfVersion, 1);
    split->addWidget(shown);
    // These settings come after both panes were added, as a stretch factor applies to an existing
    // index. Neither pane can be dragged shut, and pane 1, the version text, has the stretch when
    // the page grows.
    split->setChildrenCollapsible(false);
    split->setStretchFactor(1, 1);
    pc->addTab(tsVersions, QStringLiteral("Versions"));

    // The change browser sits below the editor.
    pnlChanges = named(new QWidget(links_.ContentPage), "pnlChanges");
    auto* row = new QHBoxLayout(pnlChanges);
    row->setContentsMargins(2, 2, 2, 2);
    memChangedLine = named(new QTextEdit(pnlChanges), "memChangedLine");
    memChangedLine->setReadOnly(true);
    memChangedLine->setToolTip(QStringLiteral("Changes will appear here..."));
    memChangedLine->setPlainText(QStringLiteral("Changes will appear here."));
    memChangedLine->setMaximumHeight(60);
    row->addWidget(memChangedLine, 1);
    // Each call adds its button to the end of the row, so the order of the calls below is the
    // order from left to right.
    auto button = [&](const char* name, const QString& text, const QString& hint) {
        auto* b = named(new QToolButton(pnlChanges), name);
        b->setText(text);
        b->setToolTip(hint);
        row->addWidget(b);
        return b;
    };
    auto* top = button("btnTop", QStringLiteral("Top"), QStringLiteral("Find first change from selected version"));
    auto* next = button("btnNextChange", QStringLiteral("Next"), QStringLiteral("Find next change from selected version"));
    auto* nextChar = button("btnVersionFindNextChar", QStringLiteral("Next Char"), QString());
    auto* bottom = button("btnBottom", QStringLiteral("End"), QStringLiteral("Go to the end of the content"));
    // The window is the context object of this and the other connections, so Qt drops them when
    // the window is destroyed.
    QObject::connect(top, &QToolButton::clicked, window(), [this] { actVersionFindFirstExecute(); });
    QObject::connect(next, &QToolButton::clicked, window(), [this] { actVersionFindNextExecute(); });
    QObject::connect(nextChar, &QToolButton::clicked, window(), [this] { btnVersionFindNextCharClick(); });
    QObject::connect(bottom, &QToolButton::clicked, window(), [this] {
        // Puts the caret after the last character, then gives the editor the focus that the button
        // click may have taken.
        chapterEditor()->SetSelStart(chapterEditor()->TextLength());
        chapterEditor()->setFocus();
    });
    // Only a box layout can take the panel this way. The stretch goes to the editor, so the panel
    // keeps to its own height and the text gets the rest.
    if (auto* l = qobject_cast<QBoxLayout*>(links_.ContentPage->layout())) {
        l->addWidget(pnlChanges);
        l->setStretchFactor(chapterEditor(), 1);
    }
    pnlChanges->hide();

    // Selection changes made with the keyboard arrive here as well as clicks.
    QObject::connect(lvVersions, &QTreeWidget::itemSelectionChanged, window(), [this] { lvVersionsClick(); });
    // Text typed since the version was shown changes what the icon must say.
    QObject::connect(pc, &QTabWidget::currentChanged, window(), [this, pc](int index) {
        // Compares the page itself rather than a fixed index, so adding or moving tabs does not
        // break the test.
        if (pc->widget(index) == tsVersions)
            refreshChangeIcons();
    });
    QObject::connect(lvVersions, &QTreeWidget::itemDoubleClicked, window(), [this] { actVersionEditExecute(); });
}

// Gives null as long as initChapterTools has not created the tools, so callers must test the
// result.
QTreeWidget* ChaptersFront::versionsList() const { return tools_ ? tools_->lvVersions : nullptr; }

// Uses the panel's list if there is one and otherwise adds a page with a new list. Sorting and the
// double click are set up after that choice, so they apply to either list. The chapter panel must
// exist before this runs.
void TChapterTools::buildFootnoteWidgets()
{
    // The chapter panel's footnote page may already be there.
    lvFootnotes = chapters().panel().lvFootnotes;
    if (!lvFootnotes) {
        auto* page = named(new QWidget, "tsScene_Footnotes");
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(2, 2, 2, 2);
        lvFootnotes = reportList(page, "lvFootnotes", {QStringLiteral("Footnote"), QStringLiteral("Definition")});
        col->addWidget(lvFootnotes, 1);
        editorPages()->addTab(page, QStringLiteral("&Footnotes"));
    }
    lvFootnotes->setSortingEnabled(true);
    lvFootnotes->sortByColumn(0, Qt::AscendingOrder);
    QObject::connect(lvFootnotes, &QTreeWidget::itemDoubleClicked, window(), [this] { actFootnoteEditExecute(); });
}

// The order matters: the Versions page is added before any Footnotes page, the click filter needs
// imgChange from the first step, and the actions are enabled only once the widgets their handlers
// use are there.
void TChapterTools::init()
{
    buildVersionWidgets();
    buildFootnoteWidgets();

    // Quick search options and progress.
    if (QLayout* bar = links_.QuickSearchBar->layout()) {
        chkSearchIgnoreCase = named(new QCheckBox(QStringLiteral("Ignore Case ? "), links_.QuickSearchBar), "chkSearchIgnoreCase");
        // Under the term, captioned like it.
        if (auto* grid = qobject_cast<QGridLayout*>(bar)) {
            // The row count is read before anything is added, so it is the index of the first free
            // row: a grid with rows 0 and 1 gives 2. The caption and the check box share that row,
            // and a column span of -1 stretches the box to the last column.
            const int row = grid->rowCount();
            grid->addWidget(named(new QLabel(QStringLiteral("Options : "), links_.QuickSearchBar), "stSearchOptions"), row, 0);
            grid->addWidget(chkSearchIgnoreCase, row, 1, 1, -1);
        } else {
            bar->addWidget(chkSearchIgnoreCase);
        }
    }
    links_.QuickSearchButton->setText(QStringLiteral("&Search"));
    pbarSearch = named(new QProgressBar(quickSearchPage()), "pbarSearch");
    pbarSearch->setMaximumHeight(8);
    pbarSearch->setTextVisible(false);
    if (QLayout* col = quickSearchPage()->layout())
        col->addWidget(pbarSearch);

    // The quick find box of the quick tool bar, with its search button inside.
    QToolBar* bar = links_.QuickToolBar;
    // Without a tool bar the box becomes a child of the window, so txtQSearch is set either way.
    // The button inside it and the Enter key lead to the same handler.
    txtQSearch = named(new QLineEdit(bar ? static_cast<QWidget*>(bar) : window()), "txtQSearch");
    txtQSearch->setPlaceholderText(QStringLiteral("Enter search, hit button or press \"Enter\""));
    txtQSearch->setMaximumWidth(220);
    QAction* go = txtQSearch->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    go->setToolTip(QStringLiteral("Search"));
    QObject::connect(go, &QAction::triggered, window(), [this] { txtQSearchButtonClick(); });
    if (bar)
        bar->addWidget(txtQSearch);
    QObject::connect(txtQSearch, &QLineEdit::returnPressed, window(), [this] { txtQSearchButtonClick(); });

    // The favourites heading and the change icon act as buttons (the other headings have theirs).
    auto* clicks = new THeadingClicks(window());
    clicks->handlers[links_.FavouritesHeading] = [this] { stFavsClick(); };
    clicks->handlers[imgChange] = [this] { actVersionFindFirstExecute(); };
    for (const auto& [label, handler] : clicks->handlers) {
        label->installEventFilter(clicks);
        label->setCursor(Qt::PointingHandCursor);
    }

    connectActions();
}

void TChapterTools::connectActions()
{
    // Finds the action by name, connects it and only then enables it. A name without an action is
    // skipped silently, so a misspelt name shows up as a command that does nothing.
    auto on = [this](const char* name, void (TChapterTools::*handler)()) {
        if (QAction* a = action(QLatin1String(name))) {
            QObject::connect(a, &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
            a->setEnabled(true);
        }
    };
    on("actSceneRefreshSelector", &TChapterTools::actSceneRefreshSelectorExecute);
    on("actVersionLoad", &TChapterTools::actVersionLoadExecute);
    on("actVersionAdd", &TChapterTools::actVersionAddExecute);
    on("actVersionEdit", &TChapterTools::actVersionEditExecute);
    on("actVersionDelete", &TChapterTools::actVersionDeleteExecute);
    on("actVersionRestore", &TChapterTools::actVersionRestoreExecute);
    on("actVersionFindFirst", &TChapterTools::actVersionFindFirstExecute);
    on("actVersionFindNext", &TChapterTools::actVersionFindNextExecute);
    on("actFootnoteAdd", &TChapterTools::actFootnoteAddExecute);
    on("actFootnoteEdit", &TChapterTools::actFootnoteEditExecute);
    on("actFootnoteDelete", &TChapterTools::actFootnoteDeleteExecute);
    on("actFootnoteClear", &TChapterTools::actFootnoteClearExecute);
    // The number is padded to two digits, so 3 looks up actFootnote03 and 20 looks up
    // actFootnote20. The action is captured because the shared handler takes the mark from its
    // text.
    for (int i = 1; i <= 20; ++i) {
        const QString name = QStringLiteral("actFootnote%1").arg(i, 2, 10, QLatin1Char('0'));
        if (QAction* a = action(name)) {
            QObject::connect(a, &QAction::triggered, window(), [this, a] { actFootnoteInsertExecute(a); });
            a->setEnabled(true);
        }
    }
    on("actFavAdd", &TChapterTools::actFavAddExecute);
    on("actFavRemove", &TChapterTools::actFavRemoveExecute);
    on("actToDoAdd", &TChapterTools::actToDoAddExecute);
    on("actToDoEdit", &TChapterTools::actToDoEditExecute);
    on("actToDoDelete", &TChapterTools::actToDoDeleteExecute);
    on("actToDoDeleteChecked", &TChapterTools::actToDoDeleteCheckedExecute);
    on("actSnipSave", &TChapterTools::actSnipSaveExecute);
    on("actSnipManage", &TChapterTools::actSnipManageExecute);
    on("actFindFindInDocument", &TChapterTools::actFindFindInDocumentExecute);
    on("actFindFindAgain", &TChapterTools::actFindFindAgainExecute);
    on("actFindSearchandReplaceInDocument", &TChapterTools::actFindSearchandReplaceInDocumentExecute);
    on("actFindFindInEntireDocument", &TChapterTools::actFindFindInEntireDocumentExecute);
    on("actFindSearchAndReplaceInEntireDocument", &TChapterTools::actFindSearchAndReplaceInEntireDocumentExecute);

    sceneSelector()->setItemDelegate(new TSceneRowDelegate(*chapterEditor(), sceneSelector()));
    QObject::connect(sceneSelector(), &QListWidget::itemClicked, window(), [this] { lbSceneSelectorClick(); });
    // The scene and counts timers may be null. The scene timer gets an interval of 30000 ms, half
    // a minute, while the counts timer keeps the one it came with; neither is started here.
    if (sceneTimer()) {
        sceneTimer()->setInterval(30000);
        QObject::connect(sceneTimer(), &QTimer::timeout, window(), [this] { tmrUpdateScenesTimer(); });
    }
    if (countsTimer())
        QObject::connect(countsTimer(), &QTimer::timeout, window(), [this] { RefreshSceneCounts(); });
    QObject::connect(links_.QuickSearchButton, &QPushButton::clicked, window(), [this] { btnQuickSearchClick(); });
    QObject::connect(quickSearchList(), &QTreeWidget::itemDoubleClicked, window(), [this] { lvQuickSearchDblClick(); });
    QObject::connect(favouritesList(), &QTreeWidget::itemDoubleClicked, window(), [this] { lvFavsDblClick(); });
    QObject::connect(toDoList(), &QTreeWidget::itemDoubleClicked, window(), [this] { actToDoEditExecute(); });
    // aboutToShow fires before each opening, so the handler can prepare the menu just before the
    // writer sees it.
    if (auto* snips = snippetMenu())
        QObject::connect(snips, &QMenu::aboutToShow, window(), [this] { popSnipDropDownPopup(); });
}

void ChaptersFront::initChapterTools()
{
    // The deleter is made here, where TChapterTools is a complete type. tools_ is set before
    // init() runs, so code that reaches the tools through ChaptersFront during the set-up finds
    // this object.
    tools_ = {new TChapterTools(toolsLinks()), [](TChapterTools* t) { delete t; }};
    tools_->init();
    // The list was added straight to the splitter, so its parent is the splitter itself. This has
    // to follow init(), which creates both.
    if (auto* split = qobject_cast<QSplitter*>(tools_->lvVersions->parentWidget()))
        versionPane_ = new TPaneHeight(split, tools_->lvVersions);
}
