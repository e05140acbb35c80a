// The chapter tools' widgets and connections, and the helpers the tools share.
#include "chapters/ChapterTools.h"

#include "chapters/ChapterPanel.h"
#include "core/uBigIni.h"
#include "chapters/ChaptersFront.h"
#include "chapters/ChapterEditor.h"
#include "chapters/SceneRowDelegate.h"
#include "window/uMain.h"
#include "chapters/uDLGSearchDocument.h"
#include "reports/ReportsFront.h"
#include "window/uNotify.h"
#include "platform/Str.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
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

constexpr int kGuidColumn = 2;

template <class W>
W* named(W* w, const char* name)
{
    w->setObjectName(QLatin1String(name));
    return w;
}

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
    std::map<QWidget*, std::function<void()>> handlers;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonRelease)
            if (auto it = handlers.find(static_cast<QWidget*>(watched)); it != handlers.end())
                it->second();
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

TChapterTools::TChapterTools(TfrmMain& main) : main_(main) {}

TOpenWork& TChapterTools::work() const { return main_.work(); }

TProgramSettings& TChapterTools::prefs() const { return main_.prefs(); }

QWidget* TChapterTools::window() const { return &main_; }

QAction* TChapterTools::action(const QString& name) const { return main_.action(name); }

ChaptersFront& TChapterTools::chapters() const { return main_.chapters(); }

TChapterEditor* TChapterTools::chapterEditor() const { return main_.ui.rtfEditor; }

QTreeWidget* TChapterTools::chapterList() const { return main_.ui.lvProject; }

QTabWidget* TChapterTools::editorPages() const { return main_.ui.pcEditor; }

QMenu* TChapterTools::snippetMenu() const { return main_.ui.popSnipDropDown; }

int TChapterTools::shownChapterIndex() const { return main_.CurrentChapterIndex; }

bool& TChapterTools::editorBusy() const { return main_.EditorBusy; }

QWidget* TChapterTools::scenePanel() const { return main_.ui.pnlScene; }

QListWidget* TChapterTools::sceneSelector() const { return main_.ui.lbSceneSelector; }

QTimer* TChapterTools::sceneTimer() const { return main_.tmrUpdateScenes; }

QTimer* TChapterTools::selectorTimer() const { return main_.tmrSelector; }

QTimer* TChapterTools::autoSaveTimer() const { return main_.tmrAutoSave; }

ReportsFront& TChapterTools::reports() const { return main_.reports(); }

QTabWidget* TChapterTools::projectPages() const { return main_.ui.pcProject; }

QTreeWidget* TChapterTools::favouritesList() const { return main_.ui.lvFavs; }

QTreeWidget* TChapterTools::quickSearchList() const { return main_.ui.lvQuickSearch; }

QTreeWidget* TChapterTools::toDoList() const { return main_.ui.lvToDo; }

QLineEdit* TChapterTools::quickSearchBox() const { return main_.ui.txtSearch; }

QWidget* TChapterTools::quickSearchPage() const { return main_.ui.tsQuickSearchView; }

QProgressBar* TChapterTools::progressBar() const { return main_.ui.pbar; }

QTimer* TChapterTools::updateTimer() const { return main_.tmrUpdate; }

QTimer* TChapterTools::countsTimer() const { return main_.tmrUpdateCounts; }

TfrmDLGSearchDocument* TChapterTools::newSearchWindow() const { return new TfrmDLGSearchDocument(main_, &main_); }

std::string& TChapterTools::SearchText() { return main_.work().LastSearch; }
std::string& TChapterTools::LastReplaceText() { return main_.work().LastReplace; }

TSearchOptions TChapterTools::SearchOptions() const
{
    return {main_.prefs().Settings.SearchOptions_MatchCase, main_.prefs().Settings.SearchOptions_WholeWord};
}

void TChapterTools::SetSearchOptions(TSearchOptions options)
{
    main_.prefs().Settings.SearchOptions_MatchCase = options.MatchCase;
    main_.prefs().Settings.SearchOptions_WholeWord = options.WholeWord;
}

bool TChapterTools::projectOpen() const
{
    return main_.work().ProjectIni && !Q(main_.work().ProjectFileName).trimmed().isEmpty();
}

std::string TChapterTools::selectedChapterGuid() const
{
    const QTreeWidgetItem* row = main_.ui.lvProject->currentItem();
    if (!row || !row->isSelected()) {
        const auto sel = main_.ui.lvProject->selectedItems();
        row = sel.isEmpty() ? nullptr : sel.first();
    }
    return row ? S(row->text(kGuidColumn)) : std::string();
}

std::string TChapterTools::selectedChapterTitle() const
{
    const QTreeWidgetItem* row = main_.ui.lvProject->currentItem();
    if (!row || !row->isSelected()) {
        const auto sel = main_.ui.lvProject->selectedItems();
        row = sel.isEmpty() ? nullptr : sel.first();
    }
    return row ? S(row->text(0)) : std::string();
}

QTreeWidgetItem* TChapterTools::findChapterRow(const std::string& guid) const
{
    QTreeWidget* lv = main_.ui.lvProject;
    const QString g = Q(guid);
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(kGuidColumn) == g)
            return lv->topLevelItem(i);
    return nullptr;
}

void TChapterTools::ShowSelectedChapter() { main_.chapters().lvProjectClick(); }

const QTreeWidgetItem* TChapterTools::shownChapterRow() const
{
    const QTreeWidget* lv = main_.ui.lvProject;
    const int shown = main_.CurrentChapterIndex;
    return shown >= 0 && shown < lv->topLevelItemCount() ? lv->topLevelItem(shown) : nullptr;
}

std::string TChapterTools::shownChapterGuid() const
{
    const QTreeWidgetItem* row = shownChapterRow();
    return row ? S(row->text(kGuidColumn)) : std::string();
}

void TChapterTools::setChapterPage(int index)
{
    if (main_.ui.pcEditor && index < main_.ui.pcEditor->count())
        main_.ui.pcEditor->setCurrentIndex(index);
}

void TChapterTools::awardGlobalAchievement(const char* key, const std::string& title, const std::string& text)
{
    main_.reports().AwardGlobalAchievement(key, title, text);
}

void TChapterTools::buildVersionWidgets()
{
    QTabWidget* pc = main_.ui.pcEditor;
    tsVersions = named(new QWidget, "tsVersions");
    auto* col = new QVBoxLayout(tsVersions);
    col->setContentsMargins(2, 2, 2, 2);
    lvVersions = reportList(tsVersions, "lvVersions",
                            {QStringLiteral("ID"), QStringLiteral("Date/Time"), QStringLiteral("Title"),
                             QStringLiteral("Note")});
    lvVersions->setSortingEnabled(true);
    lvVersions->sortByColumn(1, Qt::AscendingOrder);
    col->addWidget(lvVersions, 1);
    auto* titleRow = new QHBoxLayout;
    lblVersionTitle = named(new QLabel(QStringLiteral("Please select an entry to view."), tsVersions), "lblVersionTitle");
    imgChange = named(new QLabel(QStringLiteral("\u26A0"), tsVersions), "imgChange");
    imgChange->setToolTip(QStringLiteral("Click to jump to first found change"));
    imgChange->setCursor(Qt::PointingHandCursor);
    imgNoChange = named(new QLabel(QStringLiteral("\u2714"), tsVersions), "imgNoChange");
    imgChange->hide();
    imgNoChange->hide();
    titleRow->addWidget(lblVersionTitle, 1);
    titleRow->addWidget(imgChange);
    titleRow->addWidget(imgNoChange);
    col->addLayout(titleRow);
    rtfVersion = named(new QTextEdit(tsVersions), "rtfVersion");
    rtfVersion->setReadOnly(true);
    rtfVersion->setAcceptRichText(false);
    col->addWidget(rtfVersion, 2);
    pc->addTab(tsVersions, QStringLiteral("Versions"));

    // The change browser sits below the editor.
    pnlChanges = named(new QWidget(main_.ui.tsContent), "pnlChanges");
    auto* row = new QHBoxLayout(pnlChanges);
    row->setContentsMargins(2, 2, 2, 2);
    memChangedLine = named(new QTextEdit(pnlChanges), "memChangedLine");
    memChangedLine->setReadOnly(true);
    memChangedLine->setToolTip(QStringLiteral("Changes will appear here..."));
    memChangedLine->setPlainText(QStringLiteral("Changes will appear here."));
    memChangedLine->setMaximumHeight(60);
    row->addWidget(memChangedLine, 1);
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
    QObject::connect(top, &QToolButton::clicked, &main_, [this] { actVersionFindFirstExecute(); });
    QObject::connect(next, &QToolButton::clicked, &main_, [this] { actVersionFindNextExecute(); });
    QObject::connect(nextChar, &QToolButton::clicked, &main_, [this] { btnVersionFindNextCharClick(); });
    QObject::connect(bottom, &QToolButton::clicked, &main_, [this] {
        main_.ui.rtfEditor->SetSelStart(main_.ui.rtfEditor->TextLength());
        main_.ui.rtfEditor->setFocus();
    });
    if (auto* l = qobject_cast<QBoxLayout*>(main_.ui.tsContent->layout())) {
        l->addWidget(pnlChanges);
        l->setStretchFactor(main_.ui.rtfEditor, 1);
    }
    pnlChanges->hide();

    QObject::connect(lvVersions, &QTreeWidget::itemSelectionChanged, &main_, [this] { lvVersionsClick(); });
    // Text typed since the version was shown changes what the icon must say.
    QObject::connect(pc, &QTabWidget::currentChanged, &main_, [this, pc](int index) {
        if (pc->widget(index) == tsVersions)
            refreshChangeIcons();
    });
    QObject::connect(lvVersions, &QTreeWidget::itemDoubleClicked, &main_, [this] { actVersionEditExecute(); });
}

QTreeWidget* ChaptersFront::versionsList() const { return tools_ ? tools_->lvVersions : nullptr; }

void TChapterTools::buildFootnoteWidgets()
{
    // The chapter panel's footnote page may already be there.
    lvFootnotes = main_.chapters().panel().lvFootnotes;
    if (!lvFootnotes) {
        auto* page = named(new QWidget, "tsScene_Footnotes");
        auto* col = new QVBoxLayout(page);
        col->setContentsMargins(2, 2, 2, 2);
        lvFootnotes = reportList(page, "lvFootnotes", {QStringLiteral("Footnote"), QStringLiteral("Definition")});
        col->addWidget(lvFootnotes, 1);
        main_.ui.pcEditor->addTab(page, QStringLiteral("&Footnotes"));
    }
    lvFootnotes->setSortingEnabled(true);
    lvFootnotes->sortByColumn(0, Qt::AscendingOrder);
    QObject::connect(lvFootnotes, &QTreeWidget::itemDoubleClicked, &main_, [this] { actFootnoteEditExecute(); });
}

void TChapterTools::init()
{
    buildVersionWidgets();
    buildFootnoteWidgets();

    // Quick search options and progress.
    if (QLayout* row = main_.ui.pnlQSearch->layout()) {
        chkSearchIgnoreCase = named(new QCheckBox(QStringLiteral("Ignore Case ? "), main_.ui.pnlQSearch), "chkSearchIgnoreCase");
        row->addWidget(chkSearchIgnoreCase);
    }
    main_.ui.btnQuickSearch->setText(QStringLiteral("&Search"));
    pbarSearch = named(new QProgressBar(main_.ui.tsQuickSearchView), "pbarSearch");
    pbarSearch->setMaximumHeight(8);
    pbarSearch->setTextVisible(false);
    if (QLayout* col = main_.ui.tsQuickSearchView->layout())
        col->addWidget(pbarSearch);

    // The quick find box of the quick tool bar, with its search button inside.
    QToolBar* bar = main_.ui.tbQuick;
    txtQSearch = named(new QLineEdit(bar ? static_cast<QWidget*>(bar) : &main_), "txtQSearch");
    txtQSearch->setPlaceholderText(QStringLiteral("Enter search, hit button or press \"Enter\""));
    txtQSearch->setMaximumWidth(220);
    QAction* go = txtQSearch->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::TrailingPosition);
    go->setToolTip(QStringLiteral("Search"));
    QObject::connect(go, &QAction::triggered, &main_, [this] { txtQSearchButtonClick(); });
    if (bar)
        bar->addWidget(txtQSearch);
    QObject::connect(txtQSearch, &QLineEdit::returnPressed, &main_, [this] { txtQSearchButtonClick(); });

    // The favourites heading and the change icon act as buttons (the other headings have theirs).
    auto* clicks = new THeadingClicks(&main_);
    clicks->handlers[main_.ui.stFavs] = [this] { stFavsClick(); };
    clicks->handlers[imgChange] = [this] { actVersionFindFirstExecute(); };
    for (const auto& [label, handler] : clicks->handlers) {
        label->installEventFilter(clicks);
        label->setCursor(Qt::PointingHandCursor);
    }

    connectActions();
}

void TChapterTools::connectActions()
{
    auto on = [this](const char* name, void (TChapterTools::*handler)()) {
        if (QAction* a = main_.action(QLatin1String(name))) {
            QObject::connect(a, &QAction::triggered, &main_, [this, handler] { (this->*handler)(); });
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
    for (int i = 1; i <= 20; ++i) {
        const QString name = QStringLiteral("actFootnote%1").arg(i, 2, 10, QLatin1Char('0'));
        if (QAction* a = main_.action(name)) {
            QObject::connect(a, &QAction::triggered, &main_, [this, a] { actFootnoteInsertExecute(a); });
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

    main_.ui.lbSceneSelector->setItemDelegate(new TSceneRowDelegate(*main_.ui.rtfEditor, main_.ui.lbSceneSelector));
    QObject::connect(main_.ui.lbSceneSelector, &QListWidget::itemClicked, &main_, [this] { lbSceneSelectorClick(); });
    if (main_.tmrUpdateScenes) {
        main_.tmrUpdateScenes->setInterval(30000);
        QObject::connect(main_.tmrUpdateScenes, &QTimer::timeout, &main_, [this] { tmrUpdateScenesTimer(); });
    }
    if (main_.tmrUpdateCounts)
        QObject::connect(main_.tmrUpdateCounts, &QTimer::timeout, &main_, [this] { RefreshSceneCounts(); });
    QObject::connect(main_.ui.btnQuickSearch, &QPushButton::clicked, &main_, [this] { btnQuickSearchClick(); });
    QObject::connect(main_.ui.lvQuickSearch, &QTreeWidget::itemDoubleClicked, &main_, [this] { lvQuickSearchDblClick(); });
    QObject::connect(main_.ui.lvFavs, &QTreeWidget::itemDoubleClicked, &main_, [this] { lvFavsDblClick(); });
    QObject::connect(main_.ui.lvToDo, &QTreeWidget::itemDoubleClicked, &main_, [this] { actToDoEditExecute(); });
    if (auto* snips = main_.ui.popSnipDropDown)
        QObject::connect(snips, &QMenu::aboutToShow, &main_, [this] { popSnipDropDownPopup(); });
}

void ChaptersFront::initChapterTools()
{
    tools_ = {new TChapterTools(main_), [](TChapterTools* t) { delete t; }};
    tools_->init();
}
