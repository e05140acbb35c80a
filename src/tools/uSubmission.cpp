/*
 * Shows the submissions of one document in a sorted list and lets the writer add, edit, delete,
 * back up and report on them. A load checks the document, fills the rows and creates edit_; the
 * commands then change the rows and edit_ side by side, and SaveSubmissionsFile writes both at
 * once and renews the side copy. An empty DocumentFileName means that no document is open, and the
 * commands that need one return on it. Long loops let messages run, so timers can fire in the
 * middle of them; loading_ keeps the automatic save out while the list is only partly filled. A
 * hidden selector tree and a page stack decide which page or report is shown.
 */
#include "tools/uSubmission.h"
#include "tools/ToolDocumentCopies.h"

#include "core/LinkRoutines.h"
#include "core/ArchiveRoutines.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "reports/uDLGReport.h"
#include "tools/SubmissionReports.h"
#include "tools/SubmissionsDocument.h"
#include "tools/ToolDocumentEdit.h"
#include "tools/uDLGSubmissionEditor.h"
#include "projects/SideDocumentCheck.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// One command as buildActions creates it. The name becomes the object name that action() searches
// for, and an empty shortcut text means no shortcut.
struct ActionRow {
    const char* name;
    const char* caption;
    const char* shortcut;
    // Null for commands that buildActions connects by hand: Exit goes to QDialog::close, the
    // managers and About to actions of the main window.
    void (TfrmSubmission::*handler)();
};

const ActionRow kActions[] = {
    {"actApplicationReload", "&Reload", "F5", &TfrmSubmission::actApplicationReloadExecute},
    {"actApplicationSave", "&Save", "Ctrl+S", &TfrmSubmission::actApplicationSaveExecute},
    {"actApplicationSaveAs", "Save &Copy As...", "F12", &TfrmSubmission::actApplicationSaveAsExecute},
    {"actApplicationBackup", "Create Time/Date Stamped ZIP", "Ctrl+B", &TfrmSubmission::actApplicationBackupExecute},
    {"actApplicationExit", "E&xit", "Ctrl+F4", nullptr},
    {"actSubAdd", "&Add", "Ctrl+A", &TfrmSubmission::actSubAddExecute},
    {"actSubEdit", "&Edit", "Ctrl+Return", &TfrmSubmission::actSubEditExecute},
    {"actSubDelete", "&Delete", "Ctrl+Delete", &TfrmSubmission::actSubDeleteExecute},
    {"actSubLaunchPostingURL", "Launch Posting URL", "Ctrl+U", &TfrmSubmission::actSubLaunchPostingURLExecute},
    {"actReportSubByResponse", "Submissions by Response Type", "", &TfrmSubmission::actReportSubByResponseExecute},
    {"actReportSubByPub", "Submission by &Publisher", "", &TfrmSubmission::actReportSubByPubExecute},
    {"actReportEarnings", "Earnings", "", &TfrmSubmission::actReportEarningsExecute},
    {"actReportFeeback", "&Feedback", "", &TfrmSubmission::actReportFeebackExecute},
    {"actWorksManager", "Works &Manager", "", nullptr},
    {"actPiblisherManager", "Publisher &Manager", "", nullptr},
    {"actHelpAbout", "&About", "Ctrl+F1", nullptr},
    {"actEditorsWorks", "&Tracked Works", "Ctrl+1", &TfrmSubmission::actEditorsWorksExecute},
};

// The design of one list column. A minWidth or maxWidth of 0 means no limit; the limits are
// applied to saved widths in LoadSubmissionsFile.
struct Column {
    const char* caption;
    int width;
    int minWidth;
    int maxWidth;
    // Applies to the heading, in buildList, and to the cells, in makeRow.
    bool centred;
};
// The position is the column number, and SubmissionRow must give its texts in this same order. The
// index constants below depend on it too, so moving an entry means changing them.
const Column kColumns[SubmissionColumnCount] = {
    {"GUID", 250, 0, 0, false},           {"Publisher/Market", 150, 0, 0, false}, {"Submission Date", 150, 0, 0, true},
    {"Day's Out", 1, 1, 1, true},         {"Status", 150, 0, 0, true},            {"Response Date", 150, 0, 0, true},
    {"Response Type", 150, 0, 0, false},  {"Paid", 75, 0, 0, true},               {"Work", 150, 0, 0, false},
    {"Likes", 150, 0, 0, false},          {"Comments", 150, 0, 0, false},         {"Hits", 75, 75, 150, false},
    {"Posting URL", 250, 250, 450, false},
};
// This column is kept in the list but not shown. Its saved width is ignored on load, and
// columnWidths reports the designed width for it.
constexpr int kHiddenColumn = 3;
constexpr int kColPublisher = 1, kColStatus = 4, kColPaid = 7, kColWork = 8;

// Report numbers carried by the selector tree's nodes.
constexpr int kReportByResponse = 1001, kReportByPublisher = 1002, kReportEarnings = 1003, kReportFeedback = 1004;

std::string fileNameOnly(const std::string& path) { return S(QFileInfo(Q(path)).fileName()); }

// The returned item belongs to no list yet; the caller takes it over and passes it on with
// addTopLevelItem. The texts must be in the order of kColumns.
QTreeWidgetItem* makeRow(const TStrings& texts)
{
    QStringList cells;
    for (const std::string& t : texts)
        cells << Q(t);
    auto* item = new TListRow(cells);
    for (int i = 0; i < SubmissionColumnCount; ++i)
        if (kColumns[i].centred)
            item->setTextAlignment(i, Qt::AlignCenter);
    return item;
}

} // namespace

// The base class takes links.Owner before links is moved into links_, so the order of the
// initialisers matters. No document is opened here; until LoadSubmissionsFile succeeds, edit_ is
// null and DocumentFileName is empty.
TfrmSubmission::TfrmSubmission(TToolWindowLinks links) : QDialog(links.Owner), links_(std::move(links))
{
    setObjectName(QStringLiteral("frmSubmission"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Submission Manager"));
    resize(1024, 768);
    // The order of these three calls is fixed: buildMenusAndBars looks up the actions made by the
    // first and fills the menu bar and toolbars made by the second.
    buildActions();
    buildList();
    buildMenusAndBars();

    tmrUpdate = new QTimer(this);
    tmrUpdate->setInterval(150);
    connect(tmrUpdate, &QTimer::timeout, this, &TfrmSubmission::tmrUpdateTimer);
    tmrAutoSave = new QTimer(this);
    tmrAutoSave->setInterval(60000);
    connect(tmrAutoSave, &QTimer::timeout, this, &TfrmSubmission::tmrAutoSaveTimer);
    tmrUpdate->start();
    tmrAutoSave->start();

    showSubmissionsPage();
    // Called directly so that Add, Edit, Delete and Save start out disabled, without waiting for
    // the first tick.
    tmrUpdateTimer();
}

// Has to stand where TToolDocumentEdit is fully defined, because destroying edit_ deletes one.
TfrmSubmission::~TfrmSubmission() = default;

// Gives null for an unknown name, and callers here use the result untested. Names must therefore
// match kActions letter for letter, odd spellings such as actPiblisherManager included.
QAction* TfrmSubmission::action(const QString& name) const { return findChild<QAction*>(name); }

// Makes one action per row of kActions and connects those that have a handler; the rest are
// connected one by one after the loop.
void TfrmSubmission::buildActions()
{
    for (const ActionRow& row : kActions) {
        auto* a = new QAction(QString::fromUtf8(row.caption), this);
        a->setObjectName(QLatin1String(row.name));
        if (*row.shortcut)
            a->setShortcut(QKeySequence(QLatin1String(row.shortcut)));
        a->setShortcutContext(Qt::WindowShortcut);
        // Adding the action to the window itself lets its shortcut work even when it sits in no
        // menu or toolbar, as with actEditorsWorks.
        addAction(a);
        if (row.handler)
            connect(a, &QAction::triggered, this, row.handler);
    }
    connect(action(QStringLiteral("actApplicationExit")), &QAction::triggered, this, &QDialog::close);
    // Triggers a main window action by name. The lookup function may be unset and may find
    // nothing; in both cases the command does nothing.
    const auto runMain = [this](const char* name) {
        if (!links_.Action)
            return;
        if (QAction* a = links_.Action(name))
            a->trigger();
    };
    connect(action(QStringLiteral("actWorksManager")), &QAction::triggered, this,
            [runMain] { runMain("actToolsWorkRegistry"); });
    connect(action(QStringLiteral("actPiblisherManager")), &QAction::triggered, this,
            [runMain] { runMain("actToolsPublisherManager"); });
    connect(action(QStringLiteral("actHelpAbout")), &QAction::triggered, this, [runMain] { runMain("actHelpAbout"); });
    action(QStringLiteral("actEditorsWorks"))->setCheckable(true);
    // The data is the page number that actEditorsWorksExecute shows.
    action(QStringLiteral("actEditorsWorks"))->setData(0);
}

void TfrmSubmission::buildList()
{
    auto* root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    mnuMain = new QMenuBar(this);
    mnuMain->setObjectName(QStringLiteral("mnuMain"));
    root->setMenuBar(mnuMain);
    tbSubmission = new QToolBar(this);
    tbSubmission->setObjectName(QStringLiteral("tbSubmission"));
    root->addWidget(tbSubmission);

    auto* middle = new QHBoxLayout;
    tvSelector = new QTreeWidget(this);
    tvSelector->setObjectName(QStringLiteral("tvSelector"));
    tvSelector->setHeaderHidden(true);
    // Stores the number that tvSelectorClick acts on. On a top node 0 or more is a page of
    // nbSelector and -1 marks a mere heading; on a child it is the report to run.
    const auto node = [](QTreeWidgetItem* item, int number) {
        item->setData(0, Qt::UserRole, number);
        return item;
    };
    node(new TListRow(tvSelector, QStringList(QStringLiteral("Submissions"))), 0);
    QTreeWidgetItem* reports = node(new TListRow(tvSelector, QStringList(QStringLiteral("Reports"))), -1);
    node(new TListRow(reports, QStringList(QStringLiteral("Submissions By Reponse Type"))), kReportByResponse);
    node(new TListRow(reports, QStringList(QStringLiteral("Submissions By Publisher"))), kReportByPublisher);
    node(new TListRow(reports, QStringList(QStringLiteral("Earnings"))), kReportEarnings);
    node(new TListRow(reports, QStringList(QStringLiteral("Feedback"))), kReportFeedback);
    QTreeWidgetItem* charts = node(new TListRow(tvSelector, QStringList(QStringLiteral("Charts"))), -1);
    for (int i = 0; i < 4; ++i)
        node(new TListRow(charts, QStringList(QStringLiteral("Chart %1").arg(i + 1))), 0x7fffffff);
    // Though hidden, the tree is still in use: showSubmissionsPage sets its current node and
    // tvSelectorClick reads it.
    tvSelector->hide();
    middle->addWidget(tvSelector);
    connect(tvSelector, &QTreeWidget::itemClicked, this, &TfrmSubmission::tvSelectorClick);

    nbSelector = new QStackedWidget(this);
    nbSelector->setObjectName(QStringLiteral("nbSelector"));
    pgSubmissions = new QWidget;
    pgSubmissions->setObjectName(QStringLiteral("pgSubmissions"));
    auto* page = new QVBoxLayout(pgSubmissions);
    auto* header = new QLabel(QStringLiteral("Submissions"));
    header->setStyleSheet(QStringLiteral("color: navy; font-weight: bold; font-size: 16px;"));
    page->addWidget(header);
    tbSubmission3 = new QToolBar(pgSubmissions);
    tbSubmission3->setObjectName(QStringLiteral("tbSubmission3"));
    page->addWidget(tbSubmission3);

    lvSubmissions = new QTreeWidget(pgSubmissions);
    lvSubmissions->setObjectName(QStringLiteral("lvSubmissions"));
    lvSubmissions->setRootIsDecorated(false);
    lvSubmissions->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvSubmissions->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSubmissions->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSubmissions->setFrameShape(QFrame::NoFrame);
    lvSubmissions->setCursor(Qt::PointingHandCursor);
    // A styled item draws its selection only when told to: without the second rule a selected row is blank.
    lvSubmissions->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; } "
                                                "QTreeView::item:selected { background: palette(highlight); "
                                                "color: palette(highlighted-text); }"));
    QStringList captions;
    for (const Column& c : kColumns)
        captions << QString::fromUtf8(c.caption);
    lvSubmissions->setHeaderLabels(captions);
    for (int i = 0; i < SubmissionColumnCount; ++i) {
        lvSubmissions->setColumnWidth(i, kColumns[i].width);
        if (kColumns[i].centred)
            lvSubmissions->headerItem()->setTextAlignment(i, Qt::AlignCenter);
    }
    // Hiding leaves the column in place, so the numbers of the columns after it still match
    // kColumns.
    lvSubmissions->setColumnHidden(kHiddenColumn, true);
    lvSubmissions->setSortingEnabled(true);
    // The list starts in ascending order of GUID; a click on a heading changes that, and with it
    // the order rowGUIDs returns.
    lvSubmissions->sortByColumn(0, Qt::AscendingOrder);
    connect(lvSubmissions, &QTreeWidget::itemDoubleClicked, this, &TfrmSubmission::lvSubmissionsDblClick);
    page->addWidget(lvSubmissions, 1);
    nbSelector->addWidget(pgSubmissions);
    middle->addWidget(nbSelector, 1);
    root->addLayout(middle, 1);

    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setRange(0, 0);
    pbar->setValue(0);
    pbar->setTextVisible(false);
    pbar->setMaximumHeight(12);
    root->addWidget(pbar);
    sbar = new QStatusBar(this);
    sbar->setObjectName(QStringLiteral("sbar"));
    sbar->setSizeGripEnabled(false);
    // The panels show the total, the number selected and the document's path. The path panel gets
    // the stretch, so it takes up the spare width.
    const int widths[3] = {90, 90, 450};
    for (int i = 0; i < 3; ++i) {
        sbarPanels[i] = new TWriterLabel(sbar);
        sbarPanels[i]->setMinimumWidth(widths[i]);
        if (i < 2)
            sbarPanels[i]->setAlignment(Qt::AlignCenter);
        sbar->addWidget(sbarPanels[i], i == 2 ? 1 : 0);
    }
    root->addWidget(sbar);
}

// Only arranges what exists already: an action placed in several spots is one object, so its
// enabled state is the same in all of them.
void TfrmSubmission::buildMenusAndBars()
{
    const auto a = [this](const char* name) { return action(QLatin1String(name)); };
    QMenu* file = mnuMain->addMenu(QStringLiteral("&File"));
    file->addAction(a("actApplicationReload"));
    file->addSeparator();
    file->addAction(a("actApplicationSave"));
    file->addAction(a("actApplicationSaveAs"));
    file->addSeparator();
    file->addAction(a("actApplicationBackup"));
    file->addSeparator();
    file->addAction(a("actApplicationExit"));
    QMenu* subs = mnuMain->addMenu(QStringLiteral("&Submissions"));
    subs->addAction(a("actSubAdd"));
    subs->addAction(a("actSubEdit"));
    subs->addSeparator();
    subs->addAction(a("actSubDelete"));
    QMenu* reports = mnuMain->addMenu(QStringLiteral("&Reports"));
    QMenu* html = reports->addMenu(QStringLiteral("HTML"));
    for (const char* name : {"actReportSubByResponse", "actReportSubByPub", "actReportEarnings", "actReportFeeback"})
        html->addAction(a(name));
    QMenu* tools = mnuMain->addMenu(QStringLiteral("&Tools"));
    tools->addAction(a("actWorksManager"));
    tools->addAction(a("actPiblisherManager"));
    QMenu* help = mnuMain->addMenu(QStringLiteral("&Help"));
    help->addAction(a("actHelpAbout"));

    // Builds a toolbar from a list of names, where "|" stands for a separator. Only the first
    // character is tested, so an action name must not begin with that sign.
    const auto bar = [&](QToolBar* tb, std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (*name == '|')
                tb->addSeparator();
            else
                tb->addAction(a(name));
        }
    };
    bar(tbSubmission, {"actApplicationExit", "|", "actApplicationSave", "|", "actSubAdd", "actSubEdit", "actSubDelete", "|",
                       "actApplicationBackup", "|", "actWorksManager", "actPiblisherManager", "|", "actHelpAbout", "|",
                       "actApplicationReload", "|", "actApplicationSaveAs"});
    bar(tbSubmission3, {"actSubAdd", "|", "actSubEdit", "actSubDelete", "|", "actSubLaunchPostingURL"});
}

// Any timer or click that is waiting is handled inside this call, so code that uses it must be
// ready for other methods of the window to run before it returns.
void TfrmSubmission::letMessagesRun() { QCoreApplication::processEvents(); }

void TfrmSubmission::resetProgress()
{
    pbar->setValue(0);
    letMessagesRun();
}

void TfrmSubmission::setCaption()
{
    ShowWriterTitle(*this, Q("Quillaro :: Submission Manager [" + fileNameOnly(DocumentFileName) + "]"));
}

// itemClicked is not sent when the current item is set from code, so tvSelectorClick is called
// directly to bring page and tree into step.
void TfrmSubmission::showSubmissionsPage()
{
    tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
    nbSelector->setCurrentIndex(0);
    tvSelectorClick();
}

// Works in a fixed order: check the document, renew the side copy, fill the rows, apply the
// widths, then create edit_ from the result. False means the document was refused and none is
// open.
bool TfrmSubmission::LoadSubmissionsFile(const std::string& fileName)
{
    // The row loop lets messages run, so the automatic save may come due halfway. Without this
    // flag it would save a list that names only the rows added so far.
    loading_ = true;
    showSubmissionsPage();
    // Comes before the read so that a new writer starts with a document that can be opened.
    CreateSubmissionsIfMissing(fileName);
    lvSubmissions->clear();
    const TBigIniFile doc(fileName);
    // Checked before the side copy is made: a cut document must not replace the good copy.
    const std::string sideCopy = SubmissionSideCopyName(fileName);
    const TSideDocumentCheck check = CheckSideDocumentWhole(doc, SubmissionsDocumentKind(), {sideCopy});
    // A refused document leaves neither a name nor an edit_, so no command or automatic save can
    // write to it. loading_ is dropped here as well, or automatic saving would stay off for the
    // next document.
    if (!check.Why.empty()) {
        DocumentFileName.clear();
        edit_.reset();
        loading_ = false;
        ShowWarning("Cannot Open File",
                    SideDocumentRefusalText(fileName, check.Why, {sideCopy}));
        tmrUpdateTimer();
        return false;
    }
    // Found is damage that does not prevent opening, so the writer is warned and the load goes on.
    if (!check.Found.empty())
        ShowWarning("Damaged File", fileName + "\n\n" + check.Found);
    // Only a document read whole replaces the side copy.
    keepSideCopy_ = !check.Missing.empty();
    // Made before any change, so the side copy holds the document as it was opened. A failure only
    // brings a warning: the document itself is still usable.
    if (std::string why; !keepSideCopy_ && !MakeSubmissionSideCopy(fileName, why))
        NotifyWarning("The side copy of the submissions document could not be written: " + why);
    DocumentFileName = fileName;
    setCaption();
    if (keepSideCopy_)
        TellRecordsLeftOut(fileName, check.Missing, {sideCopy});

    // "Contents" lists the GUIDs of the submissions. Those whose records the check reports as
    // missing are taken out, since there is no record to fill a row from.
    TStrings guids;
    doc.ReadNumberedList("Contents", guids);
    guids.erase(std::remove_if(guids.begin(), guids.end(),
                               [&check](const std::string& g) {
                                   return std::find(check.Missing.begin(), check.Missing.end(), g) !=
                                          check.Missing.end();
                               }),
                guids.end());
    const int count = static_cast<int>(guids.size());
    pbar->setMaximum(std::max(0, count - 1));
    // Rows go in unsorted and are sorted once at the end.
    lvSubmissions->setSortingEnabled(false);
    for (int i = 0; i < count; ++i) {
        pbar->setValue(i);
        // Messages run at rows 0, 64, 128 and so on: often enough to keep the window alive in a
        // long load, without the cost of doing it for each row.
        if (i % 64 == 0)
            letMessagesRun();
        lvSubmissions->addTopLevelItem(makeRow(SubmissionRow(doc, guids[i])));
    }
    lvSubmissions->setSortingEnabled(true);

    const std::vector<std::int32_t> widths = ReadSubmissionColumnWidths(fileName);
    for (int i = 0; i < SubmissionColumnCount; ++i) {
        // A negative width means that none is to be applied, so the column keeps the designed
        // width set in buildList.
        if (i == kHiddenColumn || widths[i] < 0)
            continue;
        // Saved widths are brought within the column's limits. For Hits, with 75 and 150, a saved
        // 40 becomes 75 and a saved 200 becomes 150, while 100 is kept.
        int w = widths[i];
        if (kColumns[i].minWidth > 0)
            w = std::max(w, kColumns[i].minWidth);
        if (kColumns[i].maxWidth > 0)
            w = std::min(w, kColumns[i].maxWidth);
        lvSubmissions->setColumnWidth(i, w);
    }
    // Created after the widths are applied, so that the limited widths count as the state shown
    // and not as a change by the writer. links_.Prefs is used here without a test and must be set
    // before a document is loaded.
    edit_ = std::make_unique<TToolDocumentEdit>(links_.Prefs->SideDocuments.Of(fileName), doc, "Columns", columnWidths());
    lvSubmissions->setFocus();
    // Dropped only now that the rows and edit_ belong to the same document. It has to precede
    // resetProgress, which lets messages run but by then meets a complete list.
    loading_ = false;
    resetProgress();
    // The commands that need a document are ready at once, not only at the next refresh.
    tmrUpdateTimer();
    return true;
}

// The rows give the order and the GUIDs, and edit_ supplies the records that were added, changed
// or erased. fileName is used for the empty test and the side copy; the write goes to the document
// edit_ was created for.
void TfrmSubmission::SaveSubmissionsFile(const std::string& fileName)
{
    // Nothing open (none yet, or a document refused as cut short): nothing to write, and no copy
    // taken.
    if (fileName.empty() || !edit_)
        return;
    setCaption();
    edit_->Write(rowGUIDs(), columnWidths());
    // Follows the write so that the side copy matches what was just saved. It is left alone while
    // keepSideCopy_ is set, because the open document then lacks records that the older copy may
    // still hold.
    if (std::string why; !keepSideCopy_ && !MakeSubmissionSideCopy(fileName, why))
        NotifyWarning("The side copy of the submissions document could not be written: " + why);
    lvSubmissions->setFocus();
    resetProgress();
}

// Returns the GUIDs in the order on screen, so a list sorted by Status is saved with "Contents" in
// that order. The bar's maximum is count - 1, the last position the loop sets.
TStrings TfrmSubmission::rowGUIDs()
{
    const int count = lvSubmissions->topLevelItemCount();
    pbar->setMaximum(std::max(0, count - 1));
    TStrings guids;
    guids.reserve(count);
    for (int i = 0; i < count; ++i) {
        pbar->setValue(i);
        guids.push_back(S(lvSubmissions->topLevelItem(i)->text(0)));
    }
    return guids;
}

// Qt reports a width of 0 for a hidden column, so the designed width is given for it; otherwise a
// 0 would reach the document.
std::vector<std::int32_t> TfrmSubmission::columnWidths() const
{
    std::vector<std::int32_t> widths;
    for (int i = 0; i < SubmissionColumnCount; ++i)
        widths.push_back(i == kHiddenColumn ? kColumns[i].width : lvSubmissions->columnWidth(i));
    return widths;
}

// Nothing is saved first, as the question says. Loading replaces edit_, so changes it held that
// were not yet written are gone.
void TfrmSubmission::actApplicationReloadExecute()
{
    if (DocumentFileName.empty())
        return;
    if (Ask("This will reload the file, losing changes.  Are you sure?") == TfrmAsk::ResultNo)
        return;
    lvSubmissions->clear();
    LoadSubmissionsFile(DocumentFileName);
}

void TfrmSubmission::actApplicationSaveExecute()
{
    if (!DocumentFileName.empty())
        SaveSubmissionsFile(DocumentFileName);
}

// Tries the open project's folder, then the general backup folder, then the folder of the document
// itself. The result ends in a separator, so a file name can be appended to it directly.
std::string TfrmSubmission::backupFolder() const
{
    // Without an open project the general backup folder stands in for the project's.
    std::string dir = links_.Work ? links_.Work->ProjectBackupDir : std::string();
    if (dir.empty() && links_.Prefs)
        dir = links_.Prefs->Settings.BackupDir;
    if (dir.empty())
        dir = S(QFileInfo(Q(DocumentFileName)).absolutePath());
    return AddBackslash(dir);
}

// The copy is taken from the file on disk, which is why the document is saved before copying.
// Cancelling the file dialog returns before that save.
void TfrmSubmission::actApplicationSaveAsExecute()
{
    if (DocumentFileName.empty())
        return;
    // The backup folder holds the program's own copies; a name proposed there could overwrite one.
    const std::string documents = links_.Prefs ? links_.Prefs->Settings.DocumentDir : std::string();
    QString chosen = platform::chooseSaveFile(this, QStringLiteral("Save Copy As..."),
                                              Q(ProposedCopyPath(documents, DocumentFileName)),
                                              QStringLiteral("Quillaro Submissions Document (*.qlsDOC)"));
    if (chosen.isEmpty())
        return;
    // Only a name without a suffix gets one: "poems" becomes "poems.qlsDOC", while "poems.old"
    // stays as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".qlsDOC");
    SaveSubmissionsFile(DocumentFileName);
    letMessagesRun();
    // A copy made straight after the write must see the whole file.
    QThread::msleep(150);
    letMessagesRun();
    // Onto the document itself the save alone is the copy.
    if (QFileInfo(chosen).absoluteFilePath() != QFileInfo(Q(DocumentFileName)).absoluteFilePath()) {
        if (std::string why; CopyToolDocument(DocumentFileName, S(chosen), &why))
            Notify("Submisison File Copy Saved To [" + S(QFileInfo(chosen).fileName()) + "]");
        else
            WarnCopyFailed(S(chosen), why);
    }
    lvSubmissions->setFocus();
}

void TfrmSubmission::actApplicationBackupExecute()
{
    if (DocumentFileName.empty())
        return;
    // The zip takes the file from disk, so pending changes have to be written before it is made.
    SaveSubmissionsFile(DocumentFileName);
    const std::string dir = backupFolder();
    // The folder may not exist yet. mkpath creates the missing parents as well and does no harm
    // when the folder is already there.
    QDir().mkpath(Q(dir));
    // Read once and used for both parts of the name; two readings around midnight could pair the
    // old day with the new time.
    const QDateTime now = platform::clock().now();
    // The name carries the document's name without its last suffix, then day, month and year, then
    // hours and minutes. A backup of Poems.qlsDOC made at five past nine in the morning begins
    // with "Submission File - Poems" and ends with "0905.zip".
    const std::string zip = dir + "Submission File - " + S(QFileInfo(Q(DocumentFileName)).completeBaseName()) + " - " +
                            S(now.toString(QStringLiteral("ddMMyyyy"))) + " - " + S(now.toString(QStringLiteral("hhmm"))) +
                            ".zip";
    const QFileInfo doc(Q(DocumentFileName));
    ZipFiles(zip, AddBackslash(S(doc.absolutePath())), {S(doc.absoluteFilePath())});
    // The writer is told of the backup only if the zip is found on disk.
    if (QFileInfo::exists(Q(zip)))
        Notify(fileNameOnly(zip) + " - Created Backup Zip of Submissions File!");
    lvSubmissions->setFocus();
}

namespace {
// Collects what the submission editor needs from the window's links. Without Prefs it returns a
// context left at its defaults.
TSubmissionEditorContext editorContext(const TToolWindowLinks& links)
{
    TSubmissionEditorContext c;
    if (!links.Prefs)
        return c;
    const TProgramSettings& prefs = *links.Prefs;
    // The registry file chosen in the settings comes first; the program's own path is used when
    // that setting is empty.
    c.RegistryFileName = prefs.Settings.RegistryFile.empty() ? prefs.Paths.RegistryFileName : prefs.Settings.RegistryFile;
    // A pointer into the program settings, not a copy, so links.Prefs must outlive the editor that
    // gets this context.
    c.Settings = &prefs.SettingsIni();
    // Takes its own copy of the lookup function, so the two commands below stay usable after the
    // links reference has gone out of scope.
    const auto run = [action = links.Action](const char* name) {
        if (QAction* a = action ? action(name) : nullptr)
            a->trigger();
    };
    c.OpenWorksRegistry = [run] { run("actToolsWorkRegistry"); };
    c.OpenPublisherManager = [run] { run("actToolsPublisherManager"); };
    return c;
}
} // namespace

void TfrmSubmission::actSubAddExecute()
{
    if (DocumentFileName.empty())
        return;
    // Brings the list forward, so that the new row appears on the page the writer is looking at.
    showSubmissionsPage();
    {
        TfrmDLGSubmissionEditor dlg(this, editorContext(links_));
        if (platform::showModal(dlg) == QDialog::Accepted && edit_) {
            // The GUID is made only after an OK, so a cancelled dialog uses none. The row and the
            // record come from the same TSubmissionRecord and so agree.
            const TSubmissionRecord record = dlg.Record(NewGUIDString());
            lvSubmissions->addTopLevelItem(makeRow(SubmissionRow(record)));
            // Written with the list that names it, in the save's one write.
            WriteSubmission(edit_->Edited(), record);
        }
    }
    // Runs after a cancel too, which then writes whatever else was pending. The inner block has
    // ended, so the editor is already destroyed when the save begins.
    SaveSubmissionsFile(DocumentFileName);
}

// The current row is preferred, but in a list with extended selection it can be current without
// being selected, for instance after Ctrl+click has deselected it. The first selected row then
// stands in, or null if there is none.
QTreeWidgetItem* TfrmSubmission::selectedRow() const
{
    QTreeWidgetItem* current = lvSubmissions->currentItem();
    if (current && current->isSelected())
        return current;
    const QList<QTreeWidgetItem*> selected = lvSubmissions->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Edits one submission even when several are selected, namely the one selectedRow picks. The row
// pointer is held while the dialog is open, so the list must not be cleared or reloaded in that
// time.
void TfrmSubmission::actSubEditExecute()
{
    QTreeWidgetItem* row = selectedRow();
    if (DocumentFileName.empty() || !row)
        return;
    showSubmissionsPage();
    // The GUID is the key of the record and stays the same through the edit: it is used to load
    // the record and is given back to dlg.Record below.
    const std::string guid = S(row->text(0));
    if (!edit_)
        return;
    {
        TfrmDLGSubmissionEditor dlg(this, editorContext(links_));
        // A record that cannot be loaded ends the command without a dialog and without a save.
        if (!dlg.LoadRecord(links_.Prefs->SideDocuments.Of(DocumentFileName), guid))
            return;
        // Only what the writer (or the editor) changes of the submission goes with the OK.
        edit_->NoteRecordShown(guid);
        if (platform::showModal(dlg) == QDialog::Accepted) {
            const TSubmissionRecord record = dlg.Record(guid);
            const TStrings texts = SubmissionRow(record);
            // The row is taken out while it changes so that the sorted list places it once.
            const int at = lvSubmissions->indexOfTopLevelItem(row);
            // takeTopLevelItem hands the row over to this code, and insertTopLevelItem gives it
            // back to the list. Between the two, no step may return early, or the row would be
            // lost from the list.
            QTreeWidgetItem* taken = lvSubmissions->takeTopLevelItem(at);
            for (int i = 0; i < SubmissionColumnCount; ++i)
                taken->setText(i, Q(texts[i]));
            lvSubmissions->insertTopLevelItem(at, taken);
            // Taking a row out of the list also drops its selection, so it is selected again for
            // the next command.
            taken->setSelected(true);
            WriteSubmission(edit_->Edited(), record);
        }
    }
    SaveSubmissionsFile(DocumentFileName);
}

void TfrmSubmission::actSubDeleteExecute()
{
    if (DocumentFileName.empty() || !selectedRow())
        return;
    // Counted before the question, so the writer sees how many submissions are about to go.
    // Without a selected row the method has already returned.
    const int selected = static_cast<int>(lvSubmissions->selectedItems().size());
    if (Ask("This will delete [" + FormatThousands(selected) + "] items, are you sure?") == TfrmAsk::ResultNo)
        return;
    const int count = lvSubmissions->topLevelItemCount();
    pbar->setMaximum(count);
    // Goes from the last row to the first, because deleting a row moves the ones after it up by
    // one. Rows still to be visited keep their numbers.
    for (int i = count - 1; i >= 0; --i) {
        pbar->setValue(i);
        QTreeWidgetItem* row = lvSubmissions->topLevelItem(i);
        // A row with a blank GUID names no section of the document, so it is left in place.
        // Without edit_ no row is removed, which keeps the list and the document in step.
        if (!row->isSelected() || row->text(0).trimmed().isEmpty() || !edit_)
            continue;
        // The submission goes with the list that names it, in the save's one write.
        edit_->Document().EraseSection(S(row->text(0)));
        // Deleting the item removes it from the list as well, so rowGUIDs leaves it out of the
        // save that follows. Its GUID had to be read before this point.
        delete row;
    }
    SaveSubmissionsFile(DocumentFileName);
    resetProgress();
}

// The address is looked up in the document on disk by the row's GUID; the Posting URL column is
// not consulted.
void TfrmSubmission::actSubLaunchPostingURLExecute()
{
    QTreeWidgetItem* row = selectedRow();
    if (DocumentFileName.empty() || !row)
        return;
    const std::string guid = S(row->text(0));
    const std::string url = TBigIniFile(DocumentFileName).ReadString(guid, "PostingURL", "");
    if (Q(guid).trimmed().isEmpty())
        return;
    LaunchLink(url);
}

// Reads the visible texts, so a report covers the rows in the order they are shown. The members
// are filled by position: GUID, work, status, paid.
std::vector<TSubmissionReportRow> TfrmSubmission::reportRows() const
{
    std::vector<TSubmissionReportRow> rows;
    for (int i = 0; i < lvSubmissions->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvSubmissions->topLevelItem(i);
        rows.push_back({S(item->text(0)), S(item->text(kColWork)), S(item->text(kColStatus)), S(item->text(kColPaid))});
    }
    return rows;
}

// Common end of the reports: joins the lines into a page, writes it to a temporary file and shows
// it. If the file cannot be written, a warning takes the place of the report.
void TfrmSubmission::showReport(const TStrings& lines, const std::string& caption)
{
    resetProgress();
    std::string page;
    for (const std::string& line : lines)
        page += line + "\r\n";
    // A private file of a name no one can take first.
    const std::string file = WriteTempFile(".html", page);
    if (file.empty()) {
        ShowWarning("Quillaro", "The report could not be written to the temporary folder.");
        return;
    }
    ShowHTMLReport(this, file, caption);
    // Deleted once ShowHTMLReport returns, so the viewer must no longer need the file at that
    // point.
    QFile::remove(Q(file));
}

namespace {
// Uses the same clock as the backup names, so replacing the platform clock changes both.
std::string reportDate() { return platform::dateTimeText(platform::clock().now()); }
} // namespace

void TfrmSubmission::actReportSubByResponseExecute()
{
    if (DocumentFileName.empty())
        return;
    // The document is read from disk again, while the rows come from the list; the report gets
    // both.
    const TBigIniFile doc(DocumentFileName);
    // The report calls this with the position and the total. For a total of 5 the maximum is 4, so
    // position 4 fills the bar.
    const auto progress = [this](int i, int n) {
        pbar->setMaximum(std::max(0, n - 1));
        pbar->setValue(i);
    };
    showReport(SubmissionsByResponseReport(doc, reportRows(), reportDate(), progress), "Submission By Response Type");
}

void TfrmSubmission::actReportSubByPubExecute()
{
    if (DocumentFileName.empty())
        return;
    // The rows carry no publisher, so the document goes along to the report.
    const TBigIniFile doc(DocumentFileName);
    const auto progress = [this](int i, int n) {
        pbar->setMaximum(std::max(0, n - 1));
        pbar->setValue(i);
    };
    showReport(SubmissionsByPublisherReport(doc, reportRows(), reportDate(), progress), "Submission By Publisher");
}

void TfrmSubmission::actReportEarningsExecute()
{
    if (DocumentFileName.empty())
        return;
    // Needs no document: the work, status and paid texts of the rows are all the report is given.
    showReport(SubmissionEarningsReport(reportRows(), reportDate()), "Submission Earnings");
}

void TfrmSubmission::actReportFeebackExecute()
{
    if (DocumentFileName.empty())
        return;
    const TBigIniFile doc(DocumentFileName);
    showReport(SubmissionFeedbackReport(doc, reportRows(), reportDate()), "Submission Feedback");
}

void TfrmSubmission::actEditorsWorksExecute()
{
    QAction* self = action(QStringLiteral("actEditorsWorks"));
    const int page = self->data().toInt();
    nbSelector->setCurrentIndex(page);
    tvSelector->setCurrentItem(tvSelector->topLevelItem(page));
    // The action is checkable, so triggering it while it is checked would uncheck it. Setting it
    // again keeps the mark on for the page shown.
    self->setChecked(true);
}

// A double click edits only when a document is open and a row is selected.
void TfrmSubmission::lvSubmissionsDblClick()
{
    if (!DocumentFileName.empty() && selectedRow())
        actSubEditExecute();
}

// Acts on the current node by the number buildList stored in it: top nodes switch pages, children
// run reports.
void TfrmSubmission::tvSelectorClick()
{
    QTreeWidgetItem* node = tvSelector->currentItem();
    if (!node)
        return;
    const int number = node->data(0, Qt::UserRole).toInt();
    if (!node->parent()) {
        // A heading has no page of its own, so the first page is shown and the first node becomes
        // current again.
        if (number < 0) {
            nbSelector->setCurrentIndex(0);
            tvSelector->setCurrentItem(tvSelector->topLevelItem(0));
        } else if (number < nbSelector->count()) {
            nbSelector->setCurrentIndex(number);
        }
        return;
    }
    // Children reach this point, as top nodes have returned above. A number without a case here
    // does nothing.
    switch (number) {
    case kReportByResponse: actReportSubByResponseExecute(); break;
    case kReportByPublisher: actReportSubByPubExecute(); break;
    case kReportEarnings: actReportEarningsExecute(); break;
    case kReportFeedback: actReportFeebackExecute(); break;
    default: break;
    }
}

// Refreshes the panels, the commands and the title from the current state. It runs every 150 ms,
// and directly after a load or a refusal.
void TfrmSubmission::tmrUpdateTimer()
{
    sbarPanels[0]->setWriterText(Q("Total: " + FormatThousands(lvSubmissions->topLevelItemCount())));
    sbarPanels[1]->setWriterText(Q("Selected: " + FormatThousands(static_cast<int>(lvSubmissions->selectedItems().size()))));
    ShowWriterText(*sbarPanels[2], Q(DocumentFileName));
    const bool loaded = !DocumentFileName.empty();
    tvSelector->setEnabled(loaded);
    // Only these four are greyed out without a document. The reports, the backup and the copy stay
    // enabled and return by themselves when DocumentFileName is empty.
    for (const char* name : {"actSubAdd", "actSubEdit", "actSubDelete", "actApplicationSave"})
        action(QLatin1String(name))->setEnabled(loaded);
    setCaption();
}

// Comes due every 60000 ms, which is once a minute. A tick during a load is skipped, and the next
// one saves.
void TfrmSubmission::tmrAutoSaveTimer()
{
    if (!DocumentFileName.empty() && !loading_)
        SaveSubmissionsFile(DocumentFileName);
}
