/*
 * Builds the fixed widget tree of the main window and hands its parts back through a TMainUi.
 * BuildMainUi lays out the outer column, then calls buildChapterColumn for the left notebook,
 * buildEditorPage for page 0 of the right one and listPage for the plain list pages. The builders
 * write into the same ui struct as they go, so a field is of use only after its builder has run.
 * No signal is connected here: other code reaches the widgets through these pointers or by object
 * name.
 */
#include "window/uMainForm.h"

#include "window/HeaderBar.h"
#include "window/HtmlPanel.h"
#include "window/Ribbon.h"
#include "window/WriterLabel.h"
#include "window/WriterText.h"
#include "chapters/ChapterEditor.h"
#include "core/ProgramFolder.h"
#include "platform/Str.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Returns the pointer in its own type, so that creating, naming and storing a widget fit in one
// expression. The name matters beyond this code: TfrmMain::namedObject looks objects up by it and
// style sheet selectors such as QTreeWidget#lvProject match it, so a name changed here has to
// change there too.
template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

// The new layout belongs to w, and a widget holds one layout, so call this once at most for each
// widget. Whatever is added to the layout becomes a child of w, even if it was created without a
// parent.
QVBoxLayout* column(QWidget* w, int margin = 0)
{
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(margin, margin, margin, margin);
    l->setSpacing(1);
    return l;
}

// The bold navy caption across the top of a list; some show the writer's text later.
TWriterLabel* listCaption(QWidget* parent, const char* name, const char* text)
{
    auto* l = named(new TWriterLabel(parent), name);
    ShowWriterText(*l, QLatin1String(text));
    l->setAlignment(Qt::AlignCenter);
    l->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080;"));
    return l;
}

// Sets a QTreeWidget up as a flat table: no expand arrows, and whole rows take the selection and
// the focus. The labels also fix the number of columns, so a list with a hidden header still needs
// them. Uniform row heights let the view measure a single row for all, so the rows must not differ
// in height.
QTreeWidget* listView(QWidget* parent, const char* name, const QStringList& columns)
{
    auto* lv = named(new QTreeWidget(parent), name);
    lv->setRootIsDecorated(false);
    lv->setUniformRowHeights(true);
    lv->setAllColumnsShowFocus(true);
    lv->setSelectionBehavior(QAbstractItemView::SelectRows);
    lv->setHeaderLabels(columns);
    return lv;
}

// Fills the left notebook. Its pages are created without a parent and addTab gives them to
// pcProject. The order of the addTab calls is the tab index: Content 0, Favorites 1, Quick Search
// 2, Series 3, To-Do 4.
void buildChapterColumn(QWidget* pnl, TMainUi& ui)
{
    auto* col = column(pnl);
    ui.stProject = listCaption(pnl, "stProject", "Project Contents");
    col->addWidget(ui.stProject);
    ui.hdrProject = new THeaderBar(QStringLiteral("hdrProject"), {90, 90, 90}, pnl);
    col->addWidget(ui.hdrProject);
    ui.pcProject = named(new QTabWidget(pnl), "pcProject");
    ui.pcProject->setTabPosition(QTabWidget::South);
    col->addWidget(ui.pcProject, 1);

    // Chapter list: title, W/C, GUID, Word Count, goal flag, R/Total.
    auto* tsProject = named(new QWidget, "tsProjectView");
    ui.lvProject = listView(tsProject, "lvProject",
                            {QStringLiteral("Title"), QStringLiteral("W/C"), QStringLiteral("GUID"),
                             QStringLiteral("Word Count"), QString(), QStringLiteral("R/Total")});
    // Widths are set for columns 0, 1 and 5 alone, the ones that stay visible.
    ui.lvProject->setColumnWidth(0, 180);
    ui.lvProject->setColumnWidth(1, 106);
    ui.lvProject->setColumnWidth(5, 75);
    // Hidden columns still hold a value for each row and still count in the numbering, so R/Total
    // remains column 5 and not 2.
    for (int hidden : {2, 3, 4})
        ui.lvProject->setColumnHidden(hidden, true);
    // The selector limits the grey to this list; a bare background rule would pass on to its child
    // widgets as well, such as the header.
    ui.lvProject->setStyleSheet(QStringLiteral("QTreeWidget#lvProject { background: #C0C0C0; }"));
    column(tsProject)->addWidget(ui.lvProject);
    ui.pcProject->addTab(tsProject, QStringLiteral("Content"));

    ui.tsFavView = named(new QWidget, "tsFavView");
    auto* favCol = column(ui.tsFavView);
    ui.stFavs = listCaption(ui.tsFavView, "stFavs", "Favorites Editor");
    // Chapter titles, their GUIDs hidden, under no column header: the page's heading says what they are.
    ui.lvFavs = listView(ui.tsFavView, "lvFavs", {QStringLiteral("Title"), QStringLiteral("GUID")});
    ui.lvFavs->setHeaderHidden(true);
    ui.lvFavs->setColumnHidden(1, true);
    ui.lvFavs->setSelectionMode(QAbstractItemView::SingleSelection);
    favCol->addWidget(ui.stFavs);
    // The stretch factor of 1 gives the list the spare height, while the caption above keeps the
    // height it asks for. The other pages of this notebook do the same.
    favCol->addWidget(ui.lvFavs, 1);
    ui.pcProject->addTab(ui.tsFavView, QStringLiteral("Favorites"));

    ui.tsQuickSearchView = named(new QWidget, "tsQuickSearchView");
    auto* qsCol = column(ui.tsQuickSearchView);
    ui.stQuickSearch = listCaption(ui.tsQuickSearchView, "stQuickSearch", "Quick Search");
    ui.pnlQSearch = named(new QWidget(ui.tsQuickSearchView), "pnlQSearch");
    // The term's row; the chapter tools add the options' row under it.
    auto* qsGrid = new QGridLayout(ui.pnlQSearch);
    qsGrid->setContentsMargins(0, 0, 0, 0);
    ui.txtSearch = named(new QLineEdit(ui.pnlQSearch), "txtSearch");
    auto* termCaption = named(new QLabel(QStringLiteral("Search Term : "), ui.pnlQSearch), "stSearchTerm");
    termCaption->setBuddy(ui.txtSearch);
    ui.btnQuickSearch = named(new QPushButton(QStringLiteral("Search"), ui.pnlQSearch), "btnQuickSearch");
    qsGrid->addWidget(termCaption, 0, 0);
    qsGrid->addWidget(ui.txtSearch, 0, 1);
    qsGrid->addWidget(ui.btnQuickSearch, 0, 2);
    // Column 1 holds the search field, which takes the spare width between the caption and the
    // button.
    qsGrid->setColumnStretch(1, 1);
    // Chapter titles, their GUIDs hidden; the page's heading says what they are.
    ui.lvQuickSearch = listView(ui.tsQuickSearchView, "lvQuickSearch", {QStringLiteral("Title"), QStringLiteral("GUID")});
    ui.lvQuickSearch->setColumnHidden(1, true);
    ui.lvQuickSearch->setHeaderHidden(true);
    qsCol->addWidget(ui.stQuickSearch);
    qsCol->addWidget(ui.pnlQSearch);
    qsCol->addWidget(ui.lvQuickSearch, 1);
    ui.pcProject->addTab(ui.tsQuickSearchView, QStringLiteral("Quick Search"));

    ui.tsSeriesView = named(new QWidget, "tsSeriesView");
    auto* seCol = column(ui.tsSeriesView);
    ui.stSeries = listCaption(ui.tsSeriesView, "stSeries", "Series File Editor");
    ui.tbSeries = named(new QToolBar(ui.tsSeriesView), "tbSeries");
    ui.lvSeries = listView(ui.tsSeriesView, "lvSeries", {QStringLiteral("Title")});
    ui.hdrSeries = new THeaderBar(QStringLiteral("hdrSeries"), {90, 90, 90}, ui.tsSeriesView);
    seCol->addWidget(ui.stSeries);
    seCol->addWidget(ui.tbSeries);
    seCol->addWidget(ui.lvSeries, 1);
    seCol->addWidget(ui.hdrSeries);
    ui.pcProject->addTab(ui.tsSeriesView, QStringLiteral("Series"));

    ui.tsToDoView = named(new QWidget, "tsToDoView");
    auto* tdCol = column(ui.tsToDoView);
    ui.stProjectToDo = listCaption(ui.tsToDoView, "stProjectToDo", "Project To-Do");
    ui.lvToDo = listView(ui.tsToDoView, "lvToDo", {QStringLiteral("To-Do")});
    tdCol->addWidget(ui.stProjectToDo);
    tdCol->addWidget(ui.lvToDo, 1);
    ui.pcProject->addTab(ui.tsToDoView, QStringLiteral("To-Do"));
}

// Stacks the page from top to bottom: chapter header, format tabs, scene splitter, focus line,
// header bar and scene progress bar. Only the splitter is added with a stretch factor, so it
// absorbs changes in height. The page is returned without a parent; the stacked widget it is added
// to takes ownership.
QWidget* buildEditorPage(TMainUi& ui)
{
    auto* page = named(new QWidget, "pgContent");
    auto* col = column(page);

    ui.pnlChapterHeader = named(new QWidget(page), "pnlChapterHeader");
    auto* head = new QHBoxLayout(ui.pnlChapterHeader);
    head->setContentsMargins(2, 2, 2, 2);
    ui.tsChapterTitle = named(new TWriterLabel(ui.pnlChapterHeader), "tsChapterTitle");
    ShowWriterText(*ui.tsChapterTitle, QStringLiteral("Title : "));
    ui.tsChapterTitle->setStyleSheet(QStringLiteral("font-weight: bold; color: #000080; background: white;"));
    head->addWidget(ui.tsChapterTitle, 1);
    // Each slot is the address of a field of ui, so writing through it sets that field although
    // the pair itself is a copy. The three marks start hidden and take no room in the header until
    // shown.
    for (auto [slot, name] : {std::pair{&ui.imgPosted, "imgPosted"}, std::pair{&ui.imgWithEditor, "imgWithEditor"},
                              std::pair{&ui.imgDisIncluded, "imgDisIncluded"}}) {
        *slot = named(new QLabel(ui.pnlChapterHeader), name);
        (*slot)->setToolTip(QStringLiteral("Click to Toggle Off"));
        (*slot)->hide();
        head->addWidget(*slot);
    }
    col->addWidget(ui.pnlChapterHeader);

    ui.pcFormatTabs = named(new QTabWidget(page), "pcFormatTabs");
    // A fixed vertical policy holds the tabs at their preferred height, so they never compete with
    // the editor for room.
    ui.pcFormatTabs->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    col->addWidget(ui.pcFormatTabs);

    ui.spltScene = named(new QSplitter(Qt::Vertical, page), "spltScene");
    ui.pnlScene = named(new QWidget, "pnlScene");
    ui.lbSceneSelector = named(new QListWidget(ui.pnlScene), "lbSceneSelector");
    ui.lbSceneSelector->setToolTip(QStringLiteral("Click to jump to scene"));
    // The list's own font is copied and only its size changed, so the family and style stay those
    // of the application.
    QFont sceneFont = ui.lbSceneSelector->font();
    sceneFont.setPixelSize(13);
    ui.lbSceneSelector->setFont(sceneFont);
    column(ui.pnlScene)->addWidget(ui.lbSceneSelector);
    // While this pane is hidden the splitter leaves its whole height to the editor row.
    ui.pnlScene->hide();
    ui.spltScene->addWidget(ui.pnlScene);

    auto* editorRow = named(new QSplitter(Qt::Horizontal), "spltContext");
    ui.pcEditor = named(new QTabWidget(editorRow), "pcEditor");
    ui.pcEditor->setTabPosition(QTabWidget::South);
    ui.tsContent = named(new QWidget, "tsContent");
    ui.rtfEditor = new TChapterEditor(ui.tsContent);
    column(ui.tsContent)->addWidget(ui.rtfEditor);
    ui.pcEditor->addTab(ui.tsContent, QStringLiteral("Editor"));
    // The tool tip goes by tab position, so these numbers must follow the order of the addTab
    // calls: 0 Editor, 1 Preview, 2 Properties.
    ui.pcEditor->setTabToolTip(0, QStringLiteral("Chapter Content"));
    ui.tsPreview = named(new QWidget, "tsPreview");
    // The preview's pictures are answered as the help pages' are.
    auto* preview = named(new THtmlPanel(ui.tsPreview), "htmPreview");
    preview->setImageFolder(Q(ProgramHelpImageDir()));
    // The field is typed as a plain QTextBrowser, which has no setImageFolder; the folder is
    // therefore set through the local pointer first.
    ui.htmPreview = preview;
    column(ui.tsPreview)->addWidget(ui.htmPreview);
    ui.pcEditor->addTab(ui.tsPreview, QStringLiteral("Preview"));
    ui.pcEditor->setTabToolTip(1, QStringLiteral("Chapter Preview"));
    ui.tsEditor_Properites = named(new QWidget, "tsEditor_Properites");
    ui.sbChapter_Properties = named(new QScrollArea(ui.tsEditor_Properites), "sbChapter_Properties");
    // The area will fit its content widget to the visible width. No content is set here, so the
    // area starts empty.
    ui.sbChapter_Properties->setWidgetResizable(true);
    column(ui.tsEditor_Properites)->addWidget(ui.sbChapter_Properties);
    ui.pcEditor->addTab(ui.tsEditor_Properites, QStringLiteral("Properties"));
    ui.pcEditor->setTabToolTip(2, QStringLiteral("Chapter Properties"));
    editorRow->addWidget(ui.pcEditor);

    ui.pnlContext = named(new QWidget, "pnlContext");
    // With a fixed width the pane does not follow the splitter's handle, and any change in the
    // row's width goes to the notebook beside it.
    ui.pnlContext->setFixedWidth(215);
    ui.pnlContext->setStyleSheet(QStringLiteral("QWidget#pnlContext { background: white; }"));
    ui.nbContentPanel = named(new QStackedWidget(ui.pnlContext), "nbContentPanel");
    column(ui.pnlContext)->addWidget(ui.nbContentPanel);
    ui.pnlContext->hide();
    editorRow->addWidget(ui.pnlContext);
    ui.spltScene->addWidget(editorRow);
    // Index 1 is the editor row, since pnlScene was added first. It alone grows with the page, and
    // the scene pane keeps its height.
    ui.spltScene->setStretchFactor(1, 1);
    col->addWidget(ui.spltScene, 1);

    ui.pnlFocusNav = named(new QWidget(page), "pnlFocusNav");
    ui.tsChapterTitle_Nav = named(new TWriterLabel(ui.pnlFocusNav), "tsChapterTitle_Nav");
    ui.tsChapterTitle_Nav->setToolTip(QStringLiteral("Chapter Title (Click to change)"));
    column(ui.pnlFocusNav)->addWidget(ui.tsChapterTitle_Nav);
    ui.pnlFocusNav->hide();
    col->addWidget(ui.pnlFocusNav);

    // Row, column, five working sections, then the three keyboard indicators.
    ui.hdrChapter = new THeaderBar(QStringLiteral("hdrChapter"), {80, 80, 100, 100, 100, 220, 0, 90, 40, 40, 40}, page);
    // The refresh code addresses these sections by index: row and column in 0 and 1, the spelling
    // of the selection in 5, the idle time in 6 and the word count in 7. A section inserted among
    // them shifts every later index.
    col->addWidget(ui.hdrChapter);
    ui.pbarScene = named(new QProgressBar(page), "pbarScene");
    ui.pbarScene->setMaximumHeight(8);
    ui.pbarScene->setTextVisible(false);
    ui.pbarScene->hide();
    col->addWidget(ui.pbarScene);
    return page;
}

// Keeps a widget over the top edge of another, as wide as it and as high as it asks to be.
class TOverlayTop : public QObject {
public:
    // The overlay is the parent, so this object goes when the overlay does and needs no owner of
    // its own. Both widgets must have the same parent, because place() uses the position of one as
    // the position of the other. The pointer to the lower widget is a plain one, so that widget
    // has to exist as long as events still arrive.
    TOverlayTop(QWidget* overlay, QWidget* under) : QObject(overlay), overlay_(overlay), under_(under)
    {
        overlay->installEventFilter(this);
        under->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        // The lower widget matters when its geometry changes; the overlay matters when it appears
        // or when its contents ask for a new layout, which can change its height. The overlay's
        // own moves and resizes are not among these, so place() does not set itself off again.
        const bool moved = watched == under_ && (e->type() == QEvent::Resize || e->type() == QEvent::Move);
        const bool shown = watched == overlay_ && (e->type() == QEvent::Show || e->type() == QEvent::LayoutRequest);
        if (moved || shown)
            place();
        // False lets the event go on to its widget; the filter only watches.
        return false;
    }

private:
    void place()
    {
        if (overlay_->isHidden())
            return;
        // The lower widget's height is the limit. Over a work area 500 high, a banner asking for
        // 60 gets 60 and one asking for 600 gets 500.
        const int height = std::min(overlay_->sizeHint().height(), under_->height());
        overlay_->setGeometry(under_->x(), under_->y(), under_->width(), height);
        // The splitter joins the same parent after the banner and so lies above it in the stacking
        // order; without raise() it would cover the banner.
        overlay_->raise();
    }
    QWidget* overlay_;
    QWidget* under_;
};

// Gives back two things: the page as the result and its list through slot, the address of a field
// of ui. The page has no parent until the caller adds it to a stack.
QWidget* listPage(const char* pageName, QTreeWidget** slot, const char* listName, const QStringList& columns)
{
    auto* page = named(new QWidget, pageName);
    *slot = listView(page, listName, columns);
    column(page)->addWidget(*slot);
    return page;
}

} // namespace

// Call once for a window, before any code uses the fields set here. The ribbon panes, tool buttons
// and popup menus of ui are left as they were. Panels hidden below take no height in the column;
// when one of them is shown, the work area under it shrinks.
void BuildMainUi(QMainWindow& window, TMainUi& ui)
{
    auto* top = named(new QWidget(&window), "pnlTop");
    auto* topCol = column(top);
    ui.spkMain = new TRibbon(top);
    topCol->addWidget(ui.spkMain);
    ui.tbQuick = named(new QToolBar(top), "tbQuick");
    topCol->addWidget(ui.tbQuick);
    ui.tbFocus = named(new QToolBar(top), "tbFocus");
    ui.tbFocus->hide();
    topCol->addWidget(ui.tbFocus);
    ui.pnlGoals = named(new QWidget(top), "pnlGoals");
    ui.pnlGoals->hide();
    topCol->addWidget(ui.pnlGoals);
    ui.pnlTimer = named(new QWidget(top), "pnlTimer");
    auto* timerRow = new QHBoxLayout(ui.pnlTimer);
    timerRow->setContentsMargins(2, 0, 2, 0);
    ui.stTimer = named(new QLabel(QStringLiteral("00:00:00"), ui.pnlTimer), "stTimer");
    ui.pbarTimer = named(new QProgressBar(ui.pnlTimer), "pbarTimer");
    timerRow->addWidget(ui.stTimer);
    timerRow->addWidget(ui.pbarTimer, 1);
    ui.pnlTimer->hide();
    topCol->addWidget(ui.pnlTimer);
    // The achievement banner lies over the top of the work area (TOverlayTop) rather than in the
    // column: showing it for a few seconds does not push the editor down.
    ui.pnlArch = named(new QWidget(top), "pnlArch");
    ui.pnlArch->hide();

    ui.Splitter1 = named(new QSplitter(Qt::Horizontal), "Splitter1");
    ui.pnlChapters = named(new QWidget, "pnlChapters");
    buildChapterColumn(ui.pnlChapters, ui);
    ui.Splitter1->addWidget(ui.pnlChapters);

    ui.nbProject = named(new QStackedWidget, "nbProject");
    // The order of these calls is the page number: 0 editor, 1 characters, 2 items, 3 locations, 4
    // organizations, 5 welcome, 6 notes, 7 dictionary, 8 plan, 9 documents. The table in
    // TfrmMain::SyncEditorActions relies on it, so a page inserted or moved here has to be
    // inserted or moved there.
    ui.nbProject->addWidget(buildEditorPage(ui));
    ui.nbProject->addWidget(listPage("pgCharacters", &ui.lvCharacters, "lvCharacters", {QStringLiteral("Name")}));
    ui.nbProject->addWidget(listPage("pgItems", &ui.lvItems, "lvItems", {QStringLiteral("Name")}));
    ui.nbProject->addWidget(listPage("pgLocations", &ui.lvLocations, "lvLocations", {QStringLiteral("Name")}));
    ui.nbProject->addWidget(
        listPage("pgOrganizations", &ui.lvOrganizations, "lvOrganizations", {QStringLiteral("Name")}));
    auto* welcome = named(new QWidget, "pgWelcome");
    ui.htmWelcome = named(new THtmlPanel(welcome), "htmWelcome");
    column(welcome)->addWidget(ui.htmWelcome);
    ui.nbProject->addWidget(welcome);
    ui.nbProject->addWidget(listPage("pgNotes", &ui.lvNotes, "lvNotes", {QStringLiteral("Title")}));
    ui.nbProject->addWidget(listPage("pgDictionary", &ui.lvDefinitions, "lvDefinitions", {QStringLiteral("Word")}));
    ui.nbProject->addWidget(listPage("pgPlan", &ui.lvPlan, "lvPlan", {QStringLiteral("Title")}));
    ui.nbProject->addWidget(listPage("pgDocuments", &ui.lvDocu, "lvDocu", {QStringLiteral("Title")}));
    ui.Splitter1->addWidget(ui.nbProject);
    ui.Splitter1->setStretchFactor(1, 1);
    // QSplitter shares its real width out in proportion to these numbers, so they are starting
    // weights and not fixed widths. Later widening goes to the notebook, index 1, through the
    // stretch factor above.
    ui.Splitter1->setSizes({380, 900});
    // The pages would otherwise make the window as tall as the tallest of them, hidden ones
    // included, plus the goal banner when it shows: taller than a laptop screen, with the status
    // bar and the editor's tabs off the bottom, and the window never shrinks back. The work area
    // gives way instead.
    ui.Splitter1->setMinimumHeight(240);
    topCol->addWidget(ui.Splitter1, 1);
    // No pointer is kept, as the banner owns the object. It has to come after Splitter1 is
    // created, whose events it filters.
    new TOverlayTop(ui.pnlArch, ui.Splitter1);

    window.setCentralWidget(top);
    // QMainWindow creates its status bar on the first call of statusBar(), so none has to be set
    // beforehand.
    window.statusBar()->setObjectName(QStringLiteral("sbar"));
    ui.pbar = named(new QProgressBar, "pbar");
    ui.pbar->setMaximumWidth(160);
    ui.pbar->setTextVisible(false);
    // A permanent widget sits at the right end, where temporary messages do not cover it. Adding
    // it also gives the bar its parent.
    window.statusBar()->addPermanentWidget(ui.pbar);
}
