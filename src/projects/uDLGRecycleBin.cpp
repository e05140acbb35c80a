/*
 * Shows the binned chapters of a work as rows and lets the user restore one, purge some or empty
 * the bin. LoadRecycleBin fills the rows from the document, and from then on the rows are the
 * working copy: commands delete rows, and SaveRecycleBin writes the ids that are left back as the
 * whole list. Load must therefore run before the window closes, because done() saves whatever rows
 * exist, even none. Each command is registered once through addCommand, which gives it a menu
 * entry, a shortcut and a toolbar button.
 */
#include "projects/uDLGRecycleBin.h"

#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uWarning.h"
#include "platform/Str.h"
#include "projects/RecycleBin.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// Column 0 holds the id and column 2 the summary, in the order LoadRecycleBin fills them.
constexpr int kTitleColumn = 1;

} // namespace

// doc is kept by reference and must outlive the dialog, which writes to it up to the moment it
// closes.
TfrmDLGRecycleBin::TfrmDLGRecycleBin(TBigIniFile& doc, RestoreFn restore, QWidget* parent)
    : QDialog(parent), doc_(doc), restore_(std::move(restore))
{
    setObjectName(QStringLiteral("frmDLGRecycleBin"));
    setWindowTitle(QStringLiteral("Recycle Bin"));
    auto* layout = new QVBoxLayout(this);

    auto* heading = new QLabel(QStringLiteral("Recycle Bin"), this);
    heading->setObjectName(QStringLiteral("hdrRecycleBin"));
    QFont big = heading->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    heading->setFont(big);
    layout->addWidget(heading);

    tbRecycle = new QToolBar(this);
    tbRecycle->setObjectName(QStringLiteral("tbRecycle"));
    layout->addWidget(tbRecycle);

    lvRecycle = new QTreeWidget(this);
    lvRecycle->setObjectName(QStringLiteral("lvRecycle"));
    lvRecycle->setRootIsDecorated(false);
    lvRecycle->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvRecycle->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvRecycle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvRecycle->setAllColumnsShowFocus(true);
    lvRecycle->setStyleSheet(QStringLiteral("QTreeView::item { border: 1px solid #d0d0d0; } "
                                             "QTreeView::item:selected { background: #3874d8; color: white; }"));
    lvRecycle->setHeaderLabels({QStringLiteral("ID"), QStringLiteral("Chapter Title"), QStringLiteral("Summary")});
    // The three widths add up to 1024, which fits the 1060 the window asks for with some left for
    // margins and a scroll bar.
    lvRecycle->setColumnWidth(0, 300);
    lvRecycle->setColumnWidth(1, 393);
    lvRecycle->setColumnWidth(2, 331);
    lvRecycle->header()->setStretchLastSection(true);
    // The headers cannot be clicked, so the user cannot change the sort order, which is also the
    // order the ids are saved in.
    lvRecycle->header()->setSectionsClickable(false);
    lvRecycle->setSortingEnabled(true);
    // Turning sorting on uses whatever column and direction the header holds at that time, so
    // ascending by id is set explicitly.
    lvRecycle->sortByColumn(0, Qt::AscendingOrder);
    lvRecycle->setContextMenuPolicy(Qt::CustomContextMenu);
    layout->addWidget(lvRecycle, 1);

    popRecycle = new QMenu(this);
    popRecycle->setObjectName(QStringLiteral("popRecycle"));
    // For a scrolling view the position arrives in viewport coordinates, so it is mapped from the
    // viewport; mapping from the tree itself would be off by the height of the header.
    connect(lvRecycle, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popRecycle->popup(lvRecycle->viewport()->mapToGlobal(at)); });

    addCommand("RestoreChapter", QStringLiteral("Restore Chapter"), QStringLiteral("&Restore Chapter"),
               QKeySequence(Qt::CTRL | Qt::Key_R), &TfrmDLGRecycleBin::btnRestoreChapterClick);
    addCommand("DeleteSelectedChapters", QStringLiteral("Delete Chapter For Good"),
               QStringLiteral("Permantly Delete Selected Chapter(s)"), QKeySequence(Qt::CTRL | Qt::Key_Delete),
               &TfrmDLGRecycleBin::btnDeleteSelectedChaptersClick);
    addCommand("ClearTheRecycleBin", QStringLiteral("Cleaer the Recycle Bin"),
               QStringLiteral("&Clear Recycle Bin Entirely"), QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_Delete),
               &TfrmDLGRecycleBin::btnClearTheRecycleBinClick);
    popRecycle->addSeparator();
    tbRecycle->addSeparator();
    addCommand("SelectAll", QStringLiteral("Select All Chapters"), QStringLiteral("Select - &All"),
               QKeySequence(Qt::CTRL | Qt::Key_A), &TfrmDLGRecycleBin::btnSelectAllClick);
    addCommand("SelectNone", QStringLiteral("Deselect All Chapters"), QStringLiteral("Select - &None"),
               QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_A), &TfrmDLGRecycleBin::btnSelectNoneClick);
    addCommand("SelectInvert", QStringLiteral("Invert Selected Chapters"), QStringLiteral("Select - &Invert"),
               QKeySequence(Qt::CTRL | Qt::Key_I), &TfrmDLGRecycleBin::btnSelectInvertClick);
    popRecycle->addSeparator();
    tbRecycle->addSeparator();
    addCommand("Close", QStringLiteral("Close this Dialog"), QStringLiteral("&Close"),
               QKeySequence(Qt::CTRL | Qt::Key_F4), &TfrmDLGRecycleBin::btnCloseClick);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    buttons->setObjectName(QStringLiteral("ButtonPanel1"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // As designed where the screen has room; the list's columns scroll on a smaller one.
    resize(1060, 560);
}

// Creates two separate actions for one command, both calling the same handler. Only the menu
// action carries the key, because the same shortcut on two active actions is ambiguous and Qt
// would run neither. The order of the calls in the constructor is the order of the entries in the
// menu and the toolbar.
void TfrmDLGRecycleBin::addCommand(const char* name, const QString& hint, const QString& caption,
                                   const QKeySequence& keys, void (TfrmDLGRecycleBin::*handler)())
{
    auto* item = popRecycle->addAction(caption);
    item->setObjectName(QStringLiteral("mnu") + QLatin1String(name));
    item->setShortcut(keys);
    // Limits the key to the time the focus is in this window or one of its children.
    item->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(item); // the shortcut works while the menu is closed
    connect(item, &QAction::triggered, this, [this, handler] { (this->*handler)(); });

    auto* button = tbRecycle->addAction(caption);
    button->setObjectName(QStringLiteral("btn") + QLatin1String(name));
    button->setToolTip(hint);
    button->setStatusTip(hint);
    connect(button, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
}

void TfrmDLGRecycleBin::LoadRecycleBin()
{
    // Clearing first lets the list be loaded again without doubling its rows.
    lvRecycle->clear();
    const QIcon icon = style()->standardIcon(QStyle::SP_TrashIcon);
    for (const TRecycleRow& r : RecycleBinRows(doc_)) {
        auto* row = new TListRow({Q(r.id), Q(r.title), Q(r.summary)});
        row->setIcon(0, icon);
        lvRecycle->addTopLevelItem(row);
    }
}

// Collects the ids in the order shown and replaces the stored list with them, so a row deleted
// from the view is dropped from the bin here. Titles and summaries are only for display and are
// not written.
bool TfrmDLGRecycleBin::SaveRecycleBin()
{
    TStrings ids;
    for (int i = 0; i < lvRecycle->topLevelItemCount(); ++i)
        ids.push_back(S(lvRecycle->topLevelItem(i)->text(0)));
    doc_.WriteNumberedList(kRecycleBinSection, ids);
    if (!doc_.UpdateFile()) {
        ShowWarning("Quillaro", "There was a problem saving The Recycle Bin!");
        return false;
    }
    return true;
}

void TfrmDLGRecycleBin::btnRestoreChapterClick()
{
    const auto selected = lvRecycle->selectedItems();
    if (selected.isEmpty())
        return;
    // Only one chapter is restored at a time, even when several rows are selected.
    QTreeWidgetItem* row = selected.first();
    const std::string title = S(row->text(kTitleColumn));
    if (Ask("Are you sure you want to restore [" + title + "]?") == TfrmAsk::ResultNo)
        return;
    const std::string id = S(row->text(0).trimmed());
    if (id.empty())
        return;
    // A callback that returns false ends the command before the row is removed or the list saved,
    // so the chapter stays binned.
    if (restore_ && !restore_(id, title))
        return;
    delete row;
    SaveRecycleBin();
}

// Purges the chapter from the document and then removes its row. The id is read before the delete,
// which also takes the item out of the tree, so row must not be used afterwards. The caller saves
// once after its loop.
void TfrmDLGRecycleBin::deleteForGood(QTreeWidgetItem* row)
{
    PurgeBinnedChapter(doc_, S(row->text(0)));
    delete row;
}

void TfrmDLGRecycleBin::btnDeleteSelectedChaptersClick()
{
    const int count = static_cast<int>(lvRecycle->selectedItems().size());
    if (count == 0)
        return;
    // There is no way back: a question closed without an answer deletes nothing.
    if (Ask("Are you sre you want to permantly delete these [" + FormatThousands(count) + "] items?") !=
        TfrmAsk::ResultYes)
        return;
    // Runs from the last row to the first because each delete moves the later rows up. With rows 1
    // and 3 of five selected, deleting 3 moves only row 4, which has been looked at already, and
    // row 1 is still found at 1.
    for (int i = lvRecycle->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lvRecycle->topLevelItem(i);
        if (row->isSelected())
            deleteForGood(row);
    }
    SaveRecycleBin();
}

void TfrmDLGRecycleBin::btnClearTheRecycleBinClick()
{
    if (lvRecycle->selectedItems().isEmpty())
        return;
    if (Ask("This will empty the recycle bin!  There is no undo for this action, are you sure?") !=
        TfrmAsk::ResultYes)
        return;
    for (int i = lvRecycle->topLevelItemCount() - 1; i >= 0; --i)
        deleteForGood(lvRecycle->topLevelItem(i));
    SaveRecycleBin();
}

void TfrmDLGRecycleBin::btnSelectAllClick() { lvRecycle->selectAll(); }

void TfrmDLGRecycleBin::btnSelectNoneClick() { lvRecycle->clearSelection(); }

void TfrmDLGRecycleBin::btnSelectInvertClick()
{
    for (int i = 0; i < lvRecycle->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvRecycle->topLevelItem(i);
        row->setSelected(!row->isSelected());
    }
}

void TfrmDLGRecycleBin::btnCloseClick()
{
    SaveRecycleBin();
    accept();
}

// Closing by OK, by Escape or by the title bar comes through here by way of accept() or reject(),
// which makes it the one place to save. The result of the save is not used, so a failed write
// warns but does not keep the window open.
void TfrmDLGRecycleBin::done(int result)
{
    SaveRecycleBin();
    QDialog::done(result);
}
