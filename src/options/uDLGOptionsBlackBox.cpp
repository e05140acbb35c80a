// The black-box page: the copies the black box keeps of saved project and series files.
#include "options/uDLGOptions.h"

#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "window/uWarning.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QCheckBox>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStackedWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
// Shows the files of the black-box folder as rows and deletes them or copies them back out. A
// refresh scans the folder and makes a row for each file found, with the name, the date and, in
// this hidden column, the full path. The buttons then work from the rows: deleting and copying
// take the path from here, since the visible name alone does not tell where the file lies. The
// handlers find the list by its object name, so buildBlackBox must have run before any of them.
constexpr int kPathColumn = 2;
}

void TfrmDLGOptions::buildBlackBox()
{
    QVBoxLayout* l = pageLayouts_[pgBlackBox];
    QWidget* p = nbOptions->widget(pgBlackBox);
    auto* box = new QCheckBox(QStringLiteral("Enable the use of the Black Box ? "), p);
    box->setObjectName(QStringLiteral("chkGeneral_BlackBox"));
    l->addWidget(box);

    auto* bar = new QToolBar(p);
    bar->setObjectName(QStringLiteral("tbBlackbox"));
    const std::pair<const char*, const char*> buttons[] = {
        {"btnBBDelete", "Delete"}, {"btnBBClear", "Clear"}, {"btnBBSaveAs", "Resurrect"},
        {"btnBBRefresh", "Refresh"}, {"btnBBViewDirectory", "View Directory"}};
    for (const auto& [name, text] : buttons) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(text));
        bar->addWidget(b);
    }
    // The lookup by name searches the dialog's children, so the buttons must already sit in the
    // bar, and the bar in the page. A name that differs from the table above would find nothing,
    // and the button would stay dead.
    connect(ctl<QToolButton>("btnBBDelete"), &QToolButton::clicked, this, [this] { btnBBDeleteClick(); });
    connect(ctl<QToolButton>("btnBBClear"), &QToolButton::clicked, this, [this] { btnBBClearClick(); });
    connect(ctl<QToolButton>("btnBBSaveAs"), &QToolButton::clicked, this, [this] { btnBBSaveAsClick(); });
    connect(ctl<QToolButton>("btnBBRefresh"), &QToolButton::clicked, this, [this] { btnBBRefreshClick(); });
    connect(ctl<QToolButton>("btnBBViewDirectory"), &QToolButton::clicked, this, [this] { btnBBViewDirectoryClick(); });
    l->addWidget(bar);

    auto* list = new QTreeWidget(p);
    list->setObjectName(QStringLiteral("lvBlackbox"));
    list->setHeaderLabels({QStringLiteral("File"), QStringLiteral("Last Modified"), QStringLiteral("Filename")});
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setColumnWidth(0, 250);
    list->setColumnWidth(1, 534);
    list->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    list->setColumnHidden(kPathColumn, true);
    // Sorting stays on while btnBBRefreshClick fills the list, so a row may move as soon as its
    // text is set. That is why the fill keeps to the row pointer and never to an index.
    list->setSortingEnabled(true);
    list->sortByColumn(0, Qt::AscendingOrder);
    list->header()->setSortIndicatorShown(true);
    l->addWidget(list, 1);
}

void TfrmDLGOptions::btnBBRefreshClick()
{
    auto* list = ctl<QTreeWidget>("lvBlackbox");
    TStrings files;
    FindFiles(AddBackslash(blackBoxDir_), files, " .quil .qlSeries ", false);
    list->clear();
    for (const std::string& f : files) {
        auto* row = new TListRow(list);
        row->setText(0, QFileInfo(Q(f)).fileName());
        // This text is more than display: btnBBSaveAsClick quotes it when it asks whether to
        // replace a file.
        row->setText(1, Q(platform::dateTimeText(FileDateTime(f))));
        row->setTextAlignment(1, Qt::AlignCenter);
        row->setText(kPathColumn, Q(f));
    }
}

// Deletes the files of `rows`, last first; a row whose file cannot be deleted goes all the same.
static void deleteRows(QTreeWidget* list, QList<QTreeWidgetItem*> rows)
{
    // A selection need not come in list order, so the rows are sorted by position first. Rows 4, 1
    // and 2 become 1, 2, 4 and are then deleted as 4, 2, 1. Positions are looked up only here,
    // before any row is gone.
    std::sort(rows.begin(), rows.end(),
              [list](QTreeWidgetItem* a, QTreeWidgetItem* b) { return list->indexOfTopLevelItem(a) < list->indexOfTopLevelItem(b); });
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        // The path must be read before the row that holds it is deleted. Deleting a top-level item
        // also takes it out of the list.
        QFile::remove((*it)->text(kPathColumn));
        delete *it;
    }
}

void TfrmDLGOptions::btnBBDeleteClick()
{
    if (Ask("Are you sure, this will delete these files?") == TfrmAsk::ResultNo)
        return;
    auto* list = ctl<QTreeWidget>("lvBlackbox");
    deleteRows(list, list->selectedItems());
}

void TfrmDLGOptions::btnBBClearClick()
{
    if (Ask("Are you sure, this will delete the entire Blackbox?") == TfrmAsk::ResultNo)
        return;
    auto* list = ctl<QTreeWidget>("lvBlackbox");
    QList<QTreeWidgetItem*> rows;
    // Gathers the rows before the first is deleted, because the count shrinks with each deletion.
    // It takes the rows as last refreshed and makes no new scan of the folder.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i);
    deleteRows(list, rows);
}

void TfrmDLGOptions::btnBBSaveAsClick()
{
    auto* list = ctl<QTreeWidget>("lvBlackbox");
    QTreeWidgetItem* row = list->currentItem();
    // The current row can be unselected, for instance after a Ctrl+click on it, and then nothing
    // is copied. With several rows selected, only the current one is.
    if (!row || !row->isSelected())
        return;
    const QString folder =
        platform::chooseFolder(this, QStringLiteral("Resurrect [") + row->text(0) + QStringLiteral("] To..."), QString());
    if (folder.isEmpty())
        return;
    const std::string name = S(row->text(0));
    const std::string target = AddBackslash(S(folder)) + name;
    const std::string source = S(row->text(kPathColumn));
    const QFileInfo from(Q(source));
    const QFileInfo to(Q(target));
    // Canonical paths resolve links and "..", so choosing the black-box folder itself is
    // recognised however it is spelled, and the file is not copied onto itself. A missing file has
    // an empty canonical path, hence the test for existence first.
    if (to.exists() && from.canonicalFilePath() == to.canonicalFilePath())
        return;
    // An older copy must not silently replace the work it came from.
    if (to.exists() && AskDefaultNo("A file named [" + name + "] is already in that folder.\nReplace it with the "
                                    "black-box copy of " + S(row->text(1)) + "?") != TfrmAsk::ResultYes)
        return;
    // The copy replaces the old file only once it is whole, so a failure leaves that file as it was.
    if (std::string why; CopyFileKeepTime(source, target, &why))
        ShowNotice("Quillaro", "[" + name + "] resurrected to\n" + S(folder));
    else
        ShowWarning("Quillaro",
                    "[" + name + "] could not be copied to\n" + S(folder) + "\n" + why + "\nNothing there was changed.");
}

void TfrmDLGOptions::btnBBViewDirectoryClick() { OpenFolder(AddBackslash(blackBoxDir_)); }
