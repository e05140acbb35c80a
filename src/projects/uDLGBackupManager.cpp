/*
 * Builds the window that lists backup files and copies, moves, deletes, extracts or selects them,
 * for one project or for all of them as the scope says. A command table yields the actions, which
 * the toolbar, menu bar and context menu share. A scan asks the context for the project and the
 * folder and fills the list, and from then on the rows themselves are the state: commands read the
 * selection and take each file's path from the first column. Copy, move, delete and extract go
 * through one walk over the selected rows that counts the results. A timer keeps the footer in
 * step with the list.
 */
#include "projects/uDLGBackupManager.h"

#include "core/FileRoutines.h"
#include "window/WriterRows.h"
#include "window/HeaderBar.h"
#include "window/WriterText.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// The icon's index is kept with the row as a plain number, beside the picture made from it. The
// offset of 1 leaves Qt::UserRole itself free.
constexpr int kIconRole = Qt::UserRole + 1;

// One command of the window. The handler is a pointer to a member of the base window, so one table
// serves the project dialog and the global one. The texts are turned into Qt strings as Latin-1,
// so they must stay within that character set.
struct TCommand {
    const char* name;
    const char* caption;
    const char* keys;
    const char* hint;
    void (TBackupManagerWindow::*handler)();
};

// The order here is the order of the toolbar buttons, and buildActions pairs each entry with the
// picture at the same position in its own array. An entry added, removed or moved here needs the
// same change there. The names are what buildMenus looks the actions up by, so a renamed command
// must be renamed in the menu lists too.
const TCommand kCommands[] = {
    {"actScanScan", "&Scan", "F5", "Rescan the relevant directory for backup files pertaining to current project",
     &TBackupManagerWindow::actScanScanExecute},
    {"actFileCopyTo", "&Copy To...", "Ctrl+C", "Copy selected files to given location",
     &TBackupManagerWindow::actFileCopyToExecute},
    {"actFileMoveTo", "&Move To...", "Ctrl+M", "Move selected files to given loction",
     &TBackupManagerWindow::actFileMoveToExecute},
    {"actFileDelete", "&Delete File", "Ctrl+Del", "Perm. Delete selected files",
     &TBackupManagerWindow::actFileDeleteExecute},
    {"actFileExtractTo", "Extract To...", "Ctrl+E",
     "Extract selected files to given output root directory. (Each will have their own sub-directory).",
     &TBackupManagerWindow::actFileExtractToExecute},
    {"actSelectAll", "Select - &All", "Ctrl+A", "Select all files", &TBackupManagerWindow::actSelectAllExecute},
    {"actSelectNone", "Select - &None", "Ctrl+Shift+A", "Deselect all files",
     &TBackupManagerWindow::actSelectNoneExecute},
    {"actSelectInvert", "Select - &Invert", "Ctrl+I", "Invert currently selected files",
     &TBackupManagerWindow::actSelectInvertExecute},
    {"actSelectOlder30", "Select Files Older than &30 Days", "Ctrl+1", "Select files older than 30 days old",
     &TBackupManagerWindow::actSelectOlder30Execute},
    {"actSelectOlder90", "Select Files Older than &90 Days", "Ctrl+2", "Select files older than 90 days old",
     &TBackupManagerWindow::actSelectOlder90Execute},
    {"actSelectOlder180", "Select Files Older than &180 Days", "Ctrl+3", "Select files older than 180 days old",
     &TBackupManagerWindow::actSelectOlder180Execute},
    {"actSelectXX", "Select Files Older than &XX Files", "Ctrl+4", "Select files older than given days old",
     &TBackupManagerWindow::actSelectXXExecute},
    {"actFormExit", "E&xit", "Ctrl+F4", "Close the Backup Manager", &TBackupManagerWindow::actFormExitExecute},
};

QString stampText(const QDateTime& t)
{
    return Q(platform::shortDateFormat().toText(t.date()) + " " + platform::longTimeText(t.time()));
}

// The index is the one BackupFileIcon gives for a file. It is used without a range check, so it
// must be from 0 to 3; a new kind of icon needs its picture added here first.
QIcon fileIcon(int index)
{
    const QStyle::StandardPixmap pictures[] = {QStyle::SP_DriveHDIcon, QStyle::SP_FileDialogContentsView,
                                               QStyle::SP_FileIcon, QStyle::SP_DirIcon};
    return QApplication::style()->standardIcon(pictures[index]);
}

QString count(int n) { return Q(FormatThousands(n)); }

} // namespace

// Builds the widgets from the top down and leaves the list empty: rows come with
// actScanScanExecute. The context is moved into its member, so code in the body must use context_
// and not the parameter.
TBackupManagerWindow::TBackupManagerWindow(TBackupScope scope, TBackupManagerContext context, QWidget* parent)
    : QDialog(parent), scope_(scope), context_(std::move(context))
{
    const bool global = scope_ == TBackupScope::Global;
    setWindowTitle(global ? QStringLiteral("Global Backup Manager") : QStringLiteral("Backup Manager"));
    setWindowFlags(Qt::Window | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                   Qt::WindowCloseButtonHint);
    resize(1024, 768);
    setStyleSheet(QStringLiteral("TBackupManagerWindow { background: white; }"));
    setAutoFillBackground(true);
    // The same white palette is given to Panel1 below, so the strip with the icon and title does
    // not stand out from the window.
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    mnuBackupManager = new QMenuBar(this);
    mnuBackupManager->setObjectName(QStringLiteral("mnuBackupManager"));
    layout->setMenuBar(mnuBackupManager);

    tbMain = new QToolBar(this);
    tbMain->setObjectName(QStringLiteral("tbMain"));
    tbMain->setIconSize(QSize(32, 32));
    layout->addWidget(tbMain);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(32);
    Panel1->setAutoFillBackground(true);
    Panel1->setPalette(pal);
    auto* strip = new QHBoxLayout(Panel1);
    strip->setContentsMargins(4, 0, 4, 0);
    imgIcon = new QLabel(Panel1);
    imgIcon->setObjectName(QStringLiteral("imgIcon"));
    imgIcon->setPixmap(style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(24, 24));
    Label1 = new QLabel(windowTitle(), Panel1);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont bold = Label1->font();
    bold.setBold(true);
    bold.setPointSize(bold.pointSize() + 3);
    Label1->setFont(bold);
    strip->addWidget(imgIcon);
    strip->addWidget(Label1, 1);
    layout->addWidget(Panel1);

    lvFiles = new QTreeWidget(this);
    lvFiles->setObjectName(QStringLiteral("lvFiles"));
    lvFiles->setRootIsDecorated(false);
    // Several rows can be selected at once, with Ctrl and Shift, and the file commands work on all
    // of them.
    lvFiles->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvFiles->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvFiles->setAllColumnsShowFocus(true);
    lvFiles->setIconSize(QSize(16, 16));
    lvFiles->setToolTip(QStringLiteral("Click to select, double click to shell launch currently selected file"));
    lvFiles->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #e0e0e0; } "
                                           "QTreeView::item:selected { background: #3874d8; color: white; }"));
    lvFiles->setHeaderLabels({QStringLiteral("Filename"), QStringLiteral("File Created"),
                              QStringLiteral("File Modified"), QStringLiteral("Days Old")});
    lvFiles->setColumnWidth(0, 500);
    lvFiles->setColumnWidth(1, 200);
    lvFiles->setColumnWidth(2, 200);
    lvFiles->setColumnWidth(3, 124);
    for (int c = 1; c <= 3; ++c)
        lvFiles->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    lvFiles->header()->setStretchLastSection(true);
    lvFiles->setSortingEnabled(true);
    // Rows are placed by the path in column 0 and not in the order the scan found them, so a row's
    // index says nothing about when it was added.
    lvFiles->sortByColumn(0, Qt::AscendingOrder);
    lvFiles->header()->setSectionsClickable(false); // kept sorted by path only
    lvFiles->setContextMenuPolicy(Qt::CustomContextMenu);
    // The item and column that the signal carries are dropped; the handler works from the
    // selection instead.
    connect(lvFiles, &QTreeWidget::itemDoubleClicked, this, [this] { lvFilesDblClick(); });
    layout->addWidget(lvFiles, 1);

    hdrFooter = new THeaderBar(QStringLiteral("hdrFooter"), {500, 150, 150}, this);
    // These texts stand only until the first run of tmrUpdateTimer, which sets all three sections.
    hdrFooter->setSectionText(0, QStringLiteral("Filename : "));
    hdrFooter->setSectionText(1, QStringLiteral("Files : "));
    hdrFooter->setSectionText(2, QStringLiteral("Selected : "));
    layout->addWidget(hdrFooter);

    // The order matters: buildActions adds its buttons to tbMain, which must exist by now, and
    // buildMenus finds the actions that buildActions made. The context menu is created in
    // buildMenus as well, before the connection below can ever use it.
    buildActions();
    buildMenus();
    // The position comes in the coordinates of the list's viewport, without the header, so it is
    // mapped from the viewport and not from the list itself.
    connect(lvFiles, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popFilesContext->popup(lvFiles->viewport()->mapToGlobal(at)); });

    // No selection signal is connected, so the footer is refreshed by asking four times a second;
    // a change of selection may take up to 250 ms to show there.
    tmrUpdate = new QTimer(this);
    tmrUpdate->setObjectName(QStringLiteral("tmrUpdate"));
    tmrUpdate->setInterval(250);
    connect(tmrUpdate, &QTimer::timeout, this, [this] { tmrUpdateTimer(); });
    tmrUpdate->start();
    lvFiles->setFocus();
}

// Makes one action per table entry. The action belongs to the dialog and carries the table's name
// as its object name, which is how action() finds it later.
void TBackupManagerWindow::buildActions()
{
    const QStyle::StandardPixmap pictures[] = {
        QStyle::SP_BrowserReload,    QStyle::SP_DialogSaveButton, QStyle::SP_FileDialogToParent,
        QStyle::SP_TrashIcon,        QStyle::SP_DirOpenIcon,      QStyle::SP_DialogYesButton,
        QStyle::SP_DialogNoButton,   QStyle::SP_DialogResetButton, QStyle::SP_FileDialogDetailedView,
        QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogDetailedView, QStyle::SP_FileDialogInfoView,
        QStyle::SP_DialogCloseButton};
    int i = 0;
    for (const TCommand& c : kCommands) {
        auto* a = new QAction(QLatin1String(c.caption), this);
        a->setObjectName(QLatin1String(c.name));
        a->setShortcut(QKeySequence(QLatin1String(c.keys)));
        a->setShortcutContext(Qt::WindowShortcut);
        a->setToolTip(QLatin1String(c.hint));
        a->setStatusTip(QLatin1String(c.hint));
        // The index moves on once per command, so the array must have a picture for every entry of
        // kCommands: 13 and 13 at present. With fewer pictures this would read past the array's
        // end.
        a->setIcon(style()->standardIcon(pictures[i++]));
        // The handler is copied into the lambda, so the connection does not depend on the loop
        // variable.
        connect(a, &QAction::triggered, this, [this, h = c.handler] { (this->*h)(); });
        // Adding the action to the dialog itself ties its shortcut to this window, whether or not
        // a menu or button shows it.
        addAction(a);
        tbMain->addAction(a);
    }
}

// Gives null when no action has that name, so the names used in buildMenus must match kCommands
// letter for letter.
QAction* TBackupManagerWindow::action(const QString& name) const { return findChild<QAction*>(name); }

void TBackupManagerWindow::buildMenus()
{
    // A name that starts with a dash stands for a separator; any other is looked up as an action.
    // The menus hold the same action objects as the toolbar, so a change to an action's text or
    // state shows in all of them.
    auto add = [this](QMenu* menu, std::initializer_list<const char*> names) {
        for (const char* n : names) {
            if (*n == '-')
                menu->addSeparator();
            else
                menu->addAction(action(QLatin1String(n)));
        }
    };
    QMenu* form = mnuBackupManager->addMenu(QStringLiteral("&Form"));
    form->setObjectName(QStringLiteral("mnuForm"));
    add(form, {"actFormExit"});
    QMenu* file = mnuBackupManager->addMenu(QStringLiteral("F&ile"));
    file->setObjectName(QStringLiteral("mnuFile"));
    add(file, {"actFileCopyTo", "actFileMoveTo", "-", "actFileDelete", "-", "actFileExtractTo"});
    QMenu* select = mnuBackupManager->addMenu(QStringLiteral("&Select"));
    select->setObjectName(QStringLiteral("mnuSelect"));
    add(select, {"actSelectAll", "actSelectNone", "actSelectInvert", "-", "actSelectOlder30", "actSelectOlder90",
                 "actSelectOlder180", "-", "actSelectXX"});
    popFilesContext = new QMenu(this);
    popFilesContext->setObjectName(QStringLiteral("popFilesContext"));
    add(popFilesContext, {"actScanScan", "-", "actSelectAll", "actSelectNone", "-", "actSelectInvert", "-",
                          "actSelectOlder30", "actSelectOlder90", "actSelectOlder180", "-", "actSelectXX", "-",
                          "actFileCopyTo", "actFileMoveTo", "-", "actFileDelete", "-", "actFileExtractTo"});
}

// Lists every row from top to bottom, so entry i is the file of row i. selectOlderThan relies on
// that match.
TStrings TBackupManagerWindow::rowFiles() const
{
    TStrings files;
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        files.push_back(S(lvFiles->topLevelItem(i)->text(0)));
    return files;
}

// Goes through the rows instead of taking selectedItems(), so the paths come in the order the list
// shows them.
TStrings TBackupManagerWindow::selectedFiles() const
{
    TStrings files;
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        if (lvFiles->topLevelItem(i)->isSelected())
            files.push_back(S(lvFiles->topLevelItem(i)->text(0)));
    return files;
}

// The path must be one that can be opened as it stands: column 0 is the row's only record of its
// file, and every command reads it back from there. Dates and age are taken now and stay as they
// are until the next scan.
void TBackupManagerWindow::addRow(const std::string& file)
{
    const int icon = BackupFileIcon(file);
    auto* row = new TListRow({Q(file), stampText(FileDateTime(file)),
                                     stampText(QFileInfo(Q(file)).lastModified().toLocalTime()),
                                     Q(DaysOldText(FileAgeDays(file)))});
    row->setIcon(0, fileIcon(icon));
    row->setData(0, kIconRole, icon);
    for (int c = 1; c <= 3; ++c)
        row->setTextAlignment(c, Qt::AlignCenter);
    lvFiles->addTopLevelItem(row);
}

// Throws the rows away and reads the folder again, which also loses the selection. The project and
// the folder are asked from the context each time, so a scan follows whatever they are at that
// moment; a callback that is not set counts as an empty string.
void TBackupManagerWindow::actScanScanExecute()
{
    const bool global = scope_ == TBackupScope::Global;
    const std::string project = context_.ProjectFileName ? context_.ProjectFileName() : std::string();
    if (global) {
        setWindowTitle(QStringLiteral("Global Backup Manager - Working..."));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // The scan keeps the event loop busy, so pending events are handled first; otherwise the
        // title and wait cursor might not be seen until it was over.
        QApplication::processEvents();
    } else {
        ShowWriterTitle(*this, QStringLiteral("Backup Manager for [") + Q(project) + QLatin1Char(']'));
    }
    lvFiles->clear();
    const std::string folder = context_.BackupDir ? context_.BackupDir() : std::string();
    for (const std::string& file : ScanBackupFolder(folder, scope_, project))
        addRow(file);
    if (global) {
        setWindowTitle(QStringLiteral("Global Backup Manager"));
        // Override cursors are stacked, so the one set before the scan needs exactly this one
        // restore. Both stand under the same test of the scope and must stay paired.
        QApplication::restoreOverrideCursor();
        QApplication::processEvents();
    } else {
        ShowWriterTitle(*this, QStringLiteral("Backup Manager - [") + Q(project) + QLatin1Char(']'));
    }
    // Called directly so that the footer shows the new count at once and not at the next tick.
    tmrUpdateTimer();
}

// Returns the chosen folder, or an empty string, which callers must test for. An empty answer
// leaves lastDir_ alone, so the next dialog still starts at the last folder chosen; copy, move and
// extract share it.
std::string TBackupManagerWindow::chooseDir()
{
    const QString dir = platform::chooseFolder(this, QString(), Q(lastDir_));
    if (!dir.isEmpty())
        lastDir_ = S(dir);
    return S(dir);
}

// Runs the work on each selected row's path and adds to the two counters without resetting them,
// so callers start them at 0. With five rows selected, three Done, one Failed and one Neither,
// done ends at 3 and failed at 1. When removeDone is set only Done rows leave the list; the others
// stay, still selected, for another try.
void TBackupManagerWindow::walkSelected(const std::function<TRowResult(const std::string&)>& work,
                                        bool removeDone, int& done, int& failed)
{
    // From the bottom up, because deleting a row moves those below it up by one. If row 1 of rows
    // 0 to 2 is deleted, the old row 2 becomes row 1, but it has been handled already and the walk
    // goes on with row 0. Counting upwards would skip it.
    for (int i = lvFiles->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lvFiles->topLevelItem(i);
        if (!row->isSelected())
            continue;
        switch (work(S(row->text(0)))) {
        case TRowResult::Done:
            ++done;
            if (removeDone)
                delete row;
            break;
        case TRowResult::Failed:
            ++failed;
            break;
        case TRowResult::Neither:
            break;
        }
    }
}

void TBackupManagerWindow::actFileDeleteExecute()
{
    const int selected = static_cast<int>(lvFiles->selectedItems().size());
    // The files are deleted for good: only Yes goes on.
    if (Ask("This will delete [" + FormatThousands(selected) + "] files, is this okay?") != TfrmAsk::ResultYes)
        return;
    int deleted = 0;
    int failed = 0;
    walkSelected(
        [](const std::string& file) {
            // A file that could not be deleted is Neither: it keeps its row and is not counted. It
            // shows only as the difference between the two messages, for example 5 files asked
            // about and 4 said to be deleted.
            return DeleteToRecycleBin(file, false, false) ? TRowResult::Done : TRowResult::Neither;
        },
        true, deleted, failed);
    ShowNotice("Quillaro", "[" + FormatThousands(deleted) + "] Files Deleted!");
}

void TBackupManagerWindow::actFileMoveToExecute()
{
    const int selected = static_cast<int>(lvFiles->selectedItems().size());
    // Only No ends the command here. Any other answer leads to the folder choice, where an empty
    // result still ends it before a file is touched.
    if (Ask("This will move [" + FormatThousands(selected) + "] files, is this okay?") == TfrmAsk::ResultNo)
        return;
    const std::string dir = chooseDir();
    if (dir.empty())
        return;
    int moved = 0;
    int failed = 0;
    // A moved file is no longer at the path its row names, so its row is removed; a file that
    // failed to move keeps its row.
    walkSelected([&](const std::string& file) { return MoveBackupTo(file, dir) ? TRowResult::Done : TRowResult::Failed; },
                 true, moved, failed);
    ShowNotice("Quillaro", "[" + FormatThousands(moved) + "] Files Moved.\n[" + FormatThousands(failed) +
                               "] Failed Files!");
}

void TBackupManagerWindow::actFileCopyToExecute()
{
    const int selected = static_cast<int>(lvFiles->selectedItems().size());
    if (Ask("This will copy [" + FormatThousands(selected) + "] files, is this okay?") == TfrmAsk::ResultNo)
        return;
    const std::string dir = chooseDir();
    if (dir.empty())
        return;
    int copied = 0;
    int failed = 0;
    // Rows are kept here, since the originals stay where they were and the list still describes
    // them.
    walkSelected([&](const std::string& file) { return CopyBackupTo(file, dir) ? TRowResult::Done : TRowResult::Failed; },
                 false, copied, failed);
    ShowNotice("Quillaro", "[" + FormatThousands(copied) + "] Files Copied.\n[" + FormatThousands(failed) +
                               "] Failed Files!");
}

// Two counts are kept apart: archives counts the rows that were Done, extracted the files that
// came out of them. Two archives of 3 and 4 files give archives 2 and extracted 7, and 7 is the
// number shown.
void TBackupManagerWindow::actFileExtractToExecute()
{
    const std::string root = chooseDir();
    int archives = 0;
    int failed = 0;
    // The count said is of the files written, however many each archive held.
    int extracted = 0;
    std::string reasons;
    if (!root.empty()) {
        walkSelected(
            [&](const std::string& file) {
                std::string why;
                int files = 0;
                switch (ExtractBackup(file, root, &why, &files)) {
                case TExtractOutcome::Extracted:
                    extracted += files;
                    return TRowResult::Done;
                case TExtractOutcome::Failed:
                    // Each reason starts its own line and follows the failed count in the notice.
                    // As the walk goes from the bottom up, the reasons come in the reverse of the
                    // list's order.
                    reasons += "\n" + why;
                    return TRowResult::Failed;
                case TExtractOutcome::Passed: break;
                }
                // Reached for Passed: the row counts neither as extracted nor as failed.
                return TRowResult::Neither;
            },
            false, archives, failed);
    }
    const std::string shown = lastDir_.empty() ? std::string() : AddBackslash(lastDir_);
    ShowNotice("Quillaro", "[" + FormatThousands(extracted) + "] Files Extracted To Root Directory [" + shown +
                               "]\n[" + FormatThousands(failed) + "] Failed to Extract!" + reasons);
    // Files are extracted only when a folder was chosen, so a count above 0 also means that root
    // is not empty here.
    if (extracted > 0 && Ask("Open Extraction Root Directory?") == TfrmAsk::ResultYes)
        OpenFolder(root);
}

// Sets the selection afresh: a row that is not older than the given days is deselected even if it
// was selected before. The number in the notice is read back from the list after that.
void TBackupManagerWindow::selectOlderThan(int days)
{
    const TStrings files = rowFiles();
    // The answers are matched to rows by index alone, so the list must not change between rowFiles
    // and the loop below.
    const std::vector<bool> older = OlderThan(files, days);
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i)
        lvFiles->topLevelItem(i)->setSelected(older[static_cast<std::size_t>(i)]);
    ShowNotice("Quillaro", "[" + FormatThousands(static_cast<int>(lvFiles->selectedItems().size())) +
                               "] Files Selected");
}

void TBackupManagerWindow::actSelectOlder30Execute() { selectOlderThan(30); }
void TBackupManagerWindow::actSelectOlder90Execute() { selectOlderThan(90); }
void TBackupManagerWindow::actSelectOlder180Execute() { selectOlderThan(180); }

void TBackupManagerWindow::actSelectXXExecute()
{
    // The old selection goes before the question is asked, so an answer of 0 or less leaves
    // nothing selected.
    lvFiles->clearSelection();
    const int days = InputNumber("Quillaro", "Select Files Older Than Days : ", "30");
    if (days > 0)
        selectOlderThan(days);
}

void TBackupManagerWindow::actSelectAllExecute() { lvFiles->selectAll(); }
void TBackupManagerWindow::actSelectNoneExecute() { lvFiles->clearSelection(); }

// Flips each row on its own: with 2 of 5 rows selected, the other 3 are selected afterwards.
void TBackupManagerWindow::actSelectInvertExecute()
{
    for (int i = 0; i < lvFiles->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvFiles->topLevelItem(i);
        row->setSelected(!row->isSelected());
    }
}

// Closes the dialog with the result Rejected, as the Escape key does.
void TBackupManagerWindow::actFormExitExecute() { reject(); }

// Opens one file only, the first of the selection. The list may be older than the folder, so a
// file that has gone since the scan is passed over without a message.
void TBackupManagerWindow::lvFilesDblClick()
{
    const auto selected = lvFiles->selectedItems();
    if (selected.isEmpty())
        return;
    const std::string file = S(selected.first()->text(0));
    if (QFileInfo::exists(Q(file)))
        OpenDocument(file);
}

// Runs at every tick and at the end of each scan. It only reads the list and the context, so it
// can be called at any time once the footer exists.
void TBackupManagerWindow::tmrUpdateTimer()
{
    const std::string project = context_.ProjectFileName ? context_.ProjectFileName() : std::string();
    hdrFooter->setSectionText(0, QFileInfo(Q(project)).fileName());
    hdrFooter->setSectionText(1, QStringLiteral("Files : ") + count(lvFiles->topLevelItemCount()));
    hdrFooter->setSectionText(2, QStringLiteral("Selected : ") +
                                     count(static_cast<int>(lvFiles->selectedItems().size())));
}

// The two dialogs differ from their base only in the scope they pass and in their object name. The
// name is set here, after the base constructor, which gives the window none.
TfrmDLGBackupManager::TfrmDLGBackupManager(TBackupManagerContext context, QWidget* parent)
    : TBackupManagerWindow(TBackupScope::Project, std::move(context), parent)
{
    setObjectName(QStringLiteral("frmDLGBackupManager"));
}

TfrmDLGGlobalBackupManager::TfrmDLGGlobalBackupManager(TBackupManagerContext context, QWidget* parent)
    : TBackupManagerWindow(TBackupScope::Global, std::move(context), parent)
{
    setObjectName(QStringLiteral("frmDLGGlobalBackupManager"));
}
