/*
 * Edits a list of file paths in a modal window. ShowListManager loads the caller's list, runs the
 * window and copies the rows back only on OK. Meanwhile the rows of lbList are the sole store, and
 * the tool buttons and dropped files change them directly. Paths from the file window, a folder
 * search or a drop all pass through addPaths, which keeps out empty and repeated ones. Copying,
 * moving and saving act on the disk at once, so Cancel undoes changes to the list but not those to
 * files.
 */
#include "options/uListManager.h"

#include "core/WordLists.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "options/PvList.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "window/uAsk.h"
#include "window/WriterText.h"
#include "window/uWarning.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QListWidget>
#include <QMimeData>
#include <QPainter>
#include <QProgressBar>
#include <QSet>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Leaves 3 pixels above and below the 16 pixel icon.
constexpr int kRowHeight = 22;

// Rows alternate white and light grey so that long paths stay easy to follow across the window.
class TListRowDelegate : public QStyledItemDelegate {
public:
    // The icon is fetched once and shared by all rows, whatever the file type, so painting needs
    // no icon lookup.
    explicit TListRowDelegate(QObject* parent) : QStyledItemDelegate(parent)
    {
        icon_ = QFileIconProvider().icon(QFileIconProvider::File).pixmap(16, 16);
    }

    // The 24 pixels are the icon column that paint leaves before the text, and 8 are spare at the
    // end: a text 300 pixels wide asks for 332. A row wider than the view brings up the horizontal
    // scroll bar.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const int width = option.fontMetrics.horizontalAdvance(index.data().toString()) + 24 + 8;
        return {width, kRowHeight};
    }

    // Draws the whole row itself: background, icon, then text, each over the one before. The base
    // class isn't called, so its focus frame and hover effects don't appear.
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const bool selected = option.state & QStyle::State_Selected;
        // The shade follows the row number and not the item, so the stripes stay regular after
        // rows are removed or moved. Row 0 is white, row 1 grey.
        const QColor back = selected ? option.palette.color(QPalette::Highlight)
                                     : (index.row() % 2 == 0 ? QColor(Qt::white) : QColor(246, 246, 246));
        QRect r = option.rect;
        // The item's rectangle may end before the window does, so the stripe is stretched to the
        // edge of the viewport. QRect::right is the last pixel inside, hence the -1: a viewport
        // 700 wide ends at 699.
        if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget))
            r.setRight(std::max(r.right(), view->viewport()->width() - 1));
        // The painter is shared with the rest of the view, so pen and font are put back at the
        // end.
        p->save();
        p->fillRect(r, back);
        // The icon covers pixels 4 to 19 of the row, which leaves a gap of 4 before the text at
        // 24.
        p->drawPixmap(r.left() + 4, r.top() + (r.height() - icon_.height()) / 2, icon_);
        p->setPen(selected ? option.palette.color(QPalette::HighlightedText) : QColor(Qt::black));
        p->setFont(option.font);
        p->drawText(r.adjusted(24, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, index.data().toString());
        p->restore();
    }

private:
    QPixmap icon_;
};

// addWidget wraps the button in an action of the tool bar, and setShown later looks for that
// action.
QToolButton* addButton(QToolBar* bar, const char* name, const char* hint, QStyle::StandardPixmap icon)
{
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(QLatin1String(hint));
    b->setIcon(QApplication::style()->standardIcon(icon));
    bar->addWidget(b);
    return b;
}

// The key for comparing paths without regard to case: "A.txt" and "a.TXT" count as one file. It is
// used for comparison only; rows keep the spelling they came with.
QString folded(const QString& s) { return s.toCaseFolded(); }

// A button on a tool bar is shown and hidden through the action that holds it there.
void setShown(QToolBar* bar, QToolButton* button, bool shown)
{
    for (QAction* a : bar->actions())
        if (bar->widgetForAction(a) == button)
            a->setVisible(shown);
}

} // namespace

TfrmDLGListManager::TfrmDLGListManager(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmDLGListManager"));
    setWindowTitle(QStringLiteral("List Manager"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(724, 550);
    // Without this, neither dragEnterEvent nor dropEvent would be called.
    setAcceptDrops(true);

    auto* layout = new QVBoxLayout(this);
    tbList = new QToolBar(this);
    tbList->setObjectName(QStringLiteral("tbList"));
    ToolButton1 = addButton(tbList, "ToolButton1", "Add Entry", QStyle::SP_FileDialogNewFolder);
    ToolButton3 = addButton(tbList, "ToolButton3", "Edit Entry", QStyle::SP_FileDialogDetailedView);
    ToolButton5 = addButton(tbList, "ToolButton5", "Delete Entry(s)", QStyle::SP_TrashIcon);
    ToolButton7 = addButton(tbList, "ToolButton7", "Clear List", QStyle::SP_DialogResetButton);
    tbList->addSeparator();
    ToolButton9 = addButton(tbList, "ToolButton9", "Sort List", QStyle::SP_FileDialogListView);
    ToolButton11 = addButton(tbList, "ToolButton11", "Move Entry Up", QStyle::SP_ArrowUp);
    ToolButton12 = addButton(tbList, "ToolButton12", "Move Entry Down", QStyle::SP_ArrowDown);
    tbList->addSeparator();
    btnCheck = addButton(tbList, "btnCheck", "Check for missing and remove", QStyle::SP_DialogApplyButton);
    btnAddFromDirs = addButton(tbList, "btnAddFromDirs", "Add from Directory (Optionally Recursive)", QStyle::SP_DirOpenIcon);
    btnSaveTopvList = addButton(tbList, "btnSaveTopvList", "Save to pvList File", QStyle::SP_DialogSaveButton);
    btnDeleteDuplicates = addButton(tbList, "btnDeleteDuplicates", "Remove Duplicate Entries", QStyle::SP_DialogDiscardButton);
    tbList->addSeparator();
    btnCopyToDirectory = addButton(tbList, "btnCopyToDirectory", "Copy files to directory", QStyle::SP_DriveHDIcon);
    btnMoveToDirectory = addButton(tbList, "btnMoveToDirectory", "Move files to directory", QStyle::SP_ArrowForward);
    layout->addWidget(tbList);
    // Commands on the files themselves only for callers that ask for them.
    for (QToolButton* b : {btnAddFromDirs, btnSaveTopvList, btnCopyToDirectory, btnMoveToDirectory})
        setShown(tbList, b, false);

    lbList = new QListWidget(this);
    lbList->setObjectName(QStringLiteral("lbList"));
    // Several rows can be selected for deleting, copying and moving to a directory, while Edit and
    // the two arrow buttons work on the current row alone.
    lbList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lbList->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The view doesn't take ownership of a delegate, so lbList is made its parent and deletes it.
    lbList->setItemDelegate(new TListRowDelegate(lbList));
    layout->addWidget(lbList, 1);

    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setFixedHeight(12);
    pbar->setTextVisible(false);
    pbar->setValue(0);
    pbar->setEnabled(false);
    layout->addWidget(pbar);

    ButtonPanel1 = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ButtonPanel1->setObjectName(QStringLiteral("ButtonPanel1"));
    layout->addWidget(ButtonPanel1);

    // Pairs each button with its handler; a new button needs an entry here, or clicking it does
    // nothing.
    const std::pair<QToolButton*, void (TfrmDLGListManager::*)()> handlers[] = {
        {ToolButton1, &TfrmDLGListManager::ToolButton1Click},
        {ToolButton3, &TfrmDLGListManager::ToolButton3Click},
        {ToolButton5, &TfrmDLGListManager::ToolButton5Click},
        {ToolButton7, &TfrmDLGListManager::ToolButton7Click},
        {ToolButton9, &TfrmDLGListManager::ToolButton9Click},
        {ToolButton11, &TfrmDLGListManager::ToolButton11Click},
        {ToolButton12, &TfrmDLGListManager::ToolButton12Click},
        {btnCheck, &TfrmDLGListManager::btnCheckClick},
        {btnAddFromDirs, &TfrmDLGListManager::btnAddFromDirsClick},
        {btnSaveTopvList, &TfrmDLGListManager::btnSaveTopvListClick},
        {btnDeleteDuplicates, &TfrmDLGListManager::btnDeleteDuplicatesClick},
        {btnCopyToDirectory, &TfrmDLGListManager::btnCopyToDirectoryClick},
        {btnMoveToDirectory, &TfrmDLGListManager::btnMoveToDirectoryClick},
    };
    // The handler is copied into h because a structured binding can't be captured by name before
    // C++20. The lambda also drops the bool that clicked carries, which the handlers don't take.
    for (const auto& [button, handler] : handlers)
        connect(button, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    connect(ButtonPanel1, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ButtonPanel1, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

// Turns on the commands the constructor hid. btnCheck is visible from the start, so for it this
// changes nothing.
void TfrmDLGListManager::showFileCommands()
{
    for (QToolButton* b : {btnCheck, btnAddFromDirs, btnSaveTopvList, btnCopyToDirectory, btnMoveToDirectory}) {
        setShown(tbList, b, true);
        b->setEnabled(true);
    }
}

// Replaces all rows and keeps the entries exactly as given, duplicates and empty ones included.
// Selection and current row are lost.
void TfrmDLGListManager::setEntries(const TStrings& entries)
{
    lbList->clear();
    for (const std::string& e : entries)
        lbList->addItem(Q(e));
}

// Returns the rows from top to bottom, so the order made by moving or sorting is what the caller
// gets.
TStrings TfrmDLGListManager::entries() const
{
    TStrings out;
    for (int i = 0; i < lbList->count(); ++i)
        out.push_back(S(lbList->item(i)->text()));
    return out;
}

bool TfrmDLGListManager::listed(const QString& path) const
{
    const QString f = folded(path);
    for (int i = 0; i < lbList->count(); ++i)
        if (folded(lbList->item(i)->text()) == f)
            return true;
    return false;
}

// Callers follow one pattern: startProgress, one stepProgress for each item, endProgress.
void TfrmDLGListManager::startProgress(int steps)
{
    pbar->setEnabled(true);
    // A range of 0 to 0 would turn the bar into an endless busy display, so an empty job counts as
    // one step.
    pbar->setRange(0, std::max(steps, 1));
    pbar->setValue(0);
}

void TfrmDLGListManager::stepProgress()
{
    pbar->setValue(pbar->value() + 1);
    // Handles waiting events at every step so that the window keeps responding during a long run.
    QCoreApplication::processEvents();
}

void TfrmDLGListManager::endProgress()
{
    pbar->setValue(0);
    pbar->setEnabled(false);
}

// Appends the new paths in the order given. With "C:/A.txt" listed, adding "c:/a.txt" and
// "C:/b.txt" appends only the second.
void TfrmDLGListManager::addPaths(const QStringList& paths)
{
    startProgress(static_cast<int>(paths.size()));
    // The folded rows are gathered once, so each new path needs one lookup instead of a pass over
    // the list.
    QSet<QString> held;
    for (int i = 0; i < lbList->count(); ++i)
        held.insert(folded(lbList->item(i)->text()));
    for (const QString& p : paths) {
        if (!p.isEmpty() && !held.contains(folded(p))) {
            // Recorded straight away, so a path that occurs twice in the same batch is added once.
            held.insert(folded(p));
            lbList->addItem(p);
        }
        stepProgress();
    }
    endProgress();
}

void TfrmDLGListManager::ToolButton1Click()
{
    addPaths(platform::chooseOpenFiles(this, QStringLiteral("Add Entry"), QString(), ToQtFileFilter(FileFilter)));
}

// Swaps the path of the current row and leaves the row where it is. With no current row, or an
// empty result from the file window, nothing changes.
void TfrmDLGListManager::ToolButton3Click()
{
    QListWidgetItem* item = lbList->currentItem();
    if (!item)
        return;
    const QString file = platform::chooseOpenFile(this, QStringLiteral("Edit Entry..."), item->text(), ToQtFileFilter(FileFilter));
    if (!file.isEmpty())
        item->setText(file);
}

void TfrmDLGListManager::ToolButton5Click()
{
    const auto selected = lbList->selectedItems().size();
    // Any answer but Yes keeps the rows.
    if (Ask("Are you sure you want to delete these " + std::to_string(selected) + " items?") != TfrmAsk::ResultYes)
        return;
    // Goes from the bottom up because takeItem shifts the later rows down by one. With rows 1 and
    // 2 selected, taking 2 first leaves row 1 in place. takeItem also gives up ownership, hence
    // the delete.
    for (int i = lbList->count() - 1; i >= 0; --i)
        if (lbList->item(i)->isSelected())
            delete lbList->takeItem(i);
}

void TfrmDLGListManager::ToolButton7Click()
{
    if (Ask("Are you sure you want to clear " + std::to_string(lbList->count()) + " items?") == TfrmAsk::ResultYes)
        lbList->clear();
}

void TfrmDLGListManager::ToolButton9Click()
{
    if (Ask("Sort list?") != TfrmAsk::ResultYes)
        return;
    // Sorts a copy and reloads the list from it, so the selection is lost.
    TStrings sorted = entries();
    wordlists::SortCaseInsensitive(sorted);
    setEntries(sorted);
}

void TfrmDLGListManager::ToolButton11Click()
{
    const int row = lbList->currentRow();
    // Covers both the first row, which can't go higher, and -1, which means no current row.
    if (row <= 0)
        return;
    // The item is taken out before insertItem runs. From A B C with row 2 current, C is taken and
    // put in at 1, giving A C B.
    lbList->insertItem(row - 1, lbList->takeItem(row));
    // The moved entry stays current, so repeated clicks carry it further up.
    lbList->setCurrentRow(row - 1);
}

void TfrmDLGListManager::ToolButton12Click()
{
    const int row = lbList->currentRow();
    if (row < 0 || row >= lbList->count() - 1)
        return;
    // The position counts in the list already shortened by takeItem. From A B C with row 0
    // current, B C remains and A goes in at 1, giving B A C.
    lbList->insertItem(row + 1, lbList->takeItem(row));
    lbList->setCurrentRow(row + 1);
}

// Removes rows whose path no longer exists, without asking first. Only the list changes. A path to
// an existing folder stays, since the test accepts folders as well as files.
void TfrmDLGListManager::btnCheckClick()
{
    startProgress(lbList->count());
    // From the bottom up, so that a removal doesn't move a row that is still to be tested.
    for (int i = lbList->count() - 1; i >= 0; --i) {
        if (!QFileInfo::exists(lbList->item(i)->text()))
            delete lbList->takeItem(i);
        stepProgress();
    }
    endProgress();
}

// First works out the result without touching the list, then asks. The first of several equal
// entries is kept with its spelling: "a", "A", "b" gives one duplicate and leaves "a", "b".
void TfrmDLGListManager::btnDeleteDuplicatesClick()
{
    QSet<QString> seen;
    TStrings kept;
    int duplicates = 0;
    for (int i = 0; i < lbList->count(); ++i) {
        const QString text = lbList->item(i)->text();
        if (seen.contains(folded(text))) {
            ++duplicates;
            continue;
        }
        seen.insert(folded(text));
        kept.push_back(S(text));
    }
    if (duplicates == 0) {
        ShowPlainMessage(QStringLiteral("No duplicates to remove!"));
        return;
    }
    // The list is replaced only after a Yes; until then the result exists only in kept.
    if (Ask("Okay to remove [" + FormatThousands(duplicates) + "] items?") == TfrmAsk::ResultYes)
        setEntries(kept);
}

void TfrmDLGListManager::btnAddFromDirsClick()
{
    const QString folder = platform::chooseFolder(this, QStringLiteral("Add from Directory"), QString());
    if (folder.isEmpty())
        return;
    const bool recurse = Ask("Would you like to search recursively?") == TfrmAsk::ResultYes;
    TStrings files;
    // A failed search ends here with the list unchanged, even if some files were already found.
    if (!FindFiles(S(folder), files, FileFilter, recurse)) {
        ShowWarning("Quillaro", "The folder could not be read:\n" + S(folder));
        return;
    }
    QStringList paths;
    for (const std::string& f : files)
        paths << Q(f);
    // Files that are already listed are dropped by addPaths, so reading the same folder again adds
    // only new ones.
    addPaths(paths);
}

void TfrmDLGListManager::btnSaveTopvListClick()
{
    // An existing file is the merge question's business, not the file window's.
    QString file = platform::chooseSaveFile(this, QStringLiteral("Save to pvList"), QString(),
                                            QStringLiteral("pvList File (*.pvList)"), false);
    if (file.isEmpty())
        return;
    // A name without a suffix gets one: "books" becomes "books.pvList", while "books.txt" stays.
    // This comes before the existence test, so that the merge question is about the file that will
    // really be written.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".pvList");
    TStrings lines = entries();
    // Any answer but Yes goes on to write the rows of this window alone.
    if (QFileInfo::exists(file) && Ask("File exist's, would you like to merge?") == TfrmAsk::ResultYes)
        lines = MergePvEntries(ReadPvList(S(file)), lines);
    int written = 0;
    std::string error;
    if (!WritePvList(S(file), lines, written, error))
        ShowWarning("Quillaro", "The pvList file could not be written:\n" + S(file) + "\n" + error);
}

// Copies the selected files into one chosen folder. A move is a copy followed by removing the
// original, so a failed copy never costs the source. Problems are collected and shown in one
// message at the end, so a bad file doesn't stop the others.
void TfrmDLGListManager::copySelectedTo(bool move)
{
    const QString folder = platform::chooseFolder(this, move ? QStringLiteral("Move files to directory")
                                                             : QStringLiteral("Copy files to directory"),
                                                  QString());
    if (folder.isEmpty())
        return;
    // Gathered from top to bottom, so among files of one name the upper row is the one that gets
    // copied.
    QList<QListWidgetItem*> rows;
    for (int i = 0; i < lbList->count(); ++i)
        if (lbList->item(i)->isSelected())
            rows << lbList->item(i);
    QStringList failed;
    QStringList notRemoved;
    // Folded paths of the files this run has put in the folder. After "a/x.txt" has arrived,
    // "b/X.txt" would land on the same key and is reported as failed.
    QSet<QString> arrived;
    startProgress(static_cast<int>(rows.size()));
    for (QListWidgetItem* row : rows) {
        const QString source = row->text();
        // Only the file name is carried over; files from different folders end up side by side.
        const QString target = Q(AddBackslash(S(folder))) + QFileInfo(source).fileName();
        // canonicalFilePath is empty for a file that doesn't exist. Both existence tests therefore
        // come before the comparison, or two missing files would look like the same one.
        const QFileInfo from(source);
        const QFileInfo to(target);
        // Steps before any of the early exits below, so that skipped and failed files count too.
        stepProgress();
        // A file already in that folder stays as it is: copying it onto itself, then deleting
        // the "source", would lose it.
        if (from.exists() && to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
            continue;
        // Two listed files of one name would overwrite each other; the second stays where it is.
        if (arrived.contains(folded(to.absoluteFilePath())) || !from.isFile() ||
            !CopyFileKeepTime(S(source), S(target))) {
            failed << source;
            continue;
        }
        // Noted only after a successful copy, so if the first of two files with one name fails,
        // the second is still tried.
        arrived.insert(folded(to.absoluteFilePath()));
        if (!move)
            continue;
        // The row follows the file to its new place before the original is removed. If that
        // removal fails, the row still names the copy and the original is reported. A plain copy
        // leaves the rows pointing at the sources.
        row->setText(target);
        if (!QFile::remove(source))
            notRemoved << source;
    }
    endProgress();
    // Both lists can have entries after a move; the blank line between them is added only when the
    // first part is there.
    std::string message;
    if (!failed.isEmpty())
        message += std::string(move ? "These files could not be moved and stay where they are:\n"
                                    : "These files could not be copied:\n") +
                   S(failed.join(QLatin1Char('\n')));
    if (!notRemoved.isEmpty())
        message += std::string(message.empty() ? "" : "\n\n") +
                   "These files were copied, but the originals could not be removed:\n" +
                   S(notRemoved.join(QLatin1Char('\n')));
    if (!message.empty())
        ShowWarning("Quillaro", message);
}

void TfrmDLGListManager::btnCopyToDirectoryClick() { copySelectedTo(false); }

void TfrmDLGListManager::btnMoveToDirectoryClick()
{
    if (Ask("Are you sure, this will move the files?") == TfrmAsk::ResultNo)
        return;
    copySelectedTo(true);
}

void TfrmDLGListManager::dragEnterEvent(QDragEnterEvent* event)
{
    // A drag without URLs isn't accepted, so dropEvent doesn't follow for it.
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

void TfrmDLGListManager::dropEvent(QDropEvent* event)
{
    QStringList paths;
    // Links that aren't local files are left out. A dropped folder becomes a single entry; its
    // contents aren't searched.
    for (const QUrl& url : event->mimeData()->urls())
        if (url.isLocalFile())
            paths << url.toLocalFile();
    addPaths(paths);
    event->acceptProposedAction();
}

// The caller's list must outlive the window. It is written only after OK, and a null list returns
// before anything is shown.
void ShowListManager(const std::string& caption, TStrings* list, const std::string& fileFilter)
{
    if (!list)
        return;
    TfrmDLGListManager dlg;
    dlg.showFileCommands();
    // Set before the window opens, because adding, editing and the folder search all read it.
    dlg.FileFilter = fileFilter;
    ShowWriterTitle(dlg, Q(caption));
    dlg.setEntries(*list);
    if (platform::showModal(dlg) == QDialog::Accepted)
        *list = dlg.entries();
}
