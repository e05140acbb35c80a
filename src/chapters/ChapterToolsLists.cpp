// Favourites, quick search over every chapter, and the work's to-do list.
#include "chapters/ChapterTools.h"

#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "chapters/ChaptersFront.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/EditorSearch.h"
#include "core/TextSearch.h"
#include "platform/Modal.h"
#include "window/uWarning.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProgressBar>
#include <QTabWidget>
#include <QThread>
#include <QTreeWidget>
#include <QToolButton>

namespace {

// The chapter list keeps a chapter's guid in column 2, whereas the rows made by addTitleRow keep
// it in column 1. Reading a guid from the wrong list's column yields other text, and the lookup by
// guid then fails.
constexpr int kGuidColumn = 2;
constexpr int kFavImage = 23;
constexpr int kToDoImage = 61;

// Shared by favourites, quick search results and to-dos. Column 0 shows the title, column 1
// carries the guid that the double-click handlers later hand to findChapterRow, and the image
// number goes under Qt::UserRole + 1. The list owns the new row; callers may go on changing it but
// must not keep it past the list's next clear.
QTreeWidgetItem* addTitleRow(QTreeWidget& list, const QString& title, const QString& guid, int image)
{
    auto* row = new TListRow(&list);
    row->setText(0, title);
    row->setText(1, guid);
    row->setData(0, Qt::UserRole + 1, image);
    return row;
}

} // namespace

void TChapterTools::actFavAddExecute()
{
    // The guid decides what counts as a duplicate, so two chapters that share a title can both be
    // favourites.
    const std::string guid = selectedChapterGuid();
    if (guid.empty()) {
        NotifyWarning("Nothing selected to add to Favorites!");
        return;
    }
    QTreeWidget* favs = favouritesList();
    for (int i = 0; i < favs->topLevelItemCount(); ++i)
        if (S(favs->topLevelItem(i)->text(1)) == guid) {
            NotifyWarning("Cannot add to Favorites more than once!");
            return;
        }
    const std::string title = selectedChapterTitle();
    addTitleRow(*favs, Q(title), Q(guid), kFavImage);
    Notify("Added " + title + " to Favorites");
    awardGlobalAchievement("AddFavorite", "Added Favorite!", "You've added a Favorite for the first time!");
}

void TChapterTools::actFavRemoveExecute()
{
    QTreeWidgetItem* row = favouritesList()->currentItem();
    // An item can be current without being selected, for instance after the selection was cleared,
    // so both are checked before anything is removed.
    if (!row || !row->isSelected())
        return;
    if (Ask("Are you sure?") != TfrmAsk::ResultYes)
        return;
    Notify(S(row->text(0)) + " - Deleted from Favorites!");
    // Deleting a QTreeWidgetItem also takes it out of its tree. Its title must therefore be read
    // for the message before this point.
    delete row;
}

// Works as a toggle driven by the favourites list: with a row selected there it removes that row,
// otherwise it tries to add the selected chapter.
void TChapterTools::stFavsClick()
{
    QTreeWidgetItem* row = favouritesList()->currentItem();
    if (row && row->isSelected())
        actFavRemoveExecute();
    else
        actFavAddExecute();
}

// A favourite holds just a title and a guid, so the chapter is looked up afresh on each double
// click. If no chapter row has that guid, nothing happens and no question is asked.
void TChapterTools::lvFavsDblClick()
{
    QTreeWidgetItem* fav = favouritesList()->currentItem();
    if (!fav)
        return;
    QTreeWidgetItem* chapter = findChapterRow(S(fav->text(1)));
    if (!chapter || Ask("This will change the current chapter, okay?") != TfrmAsk::ResultYes)
        return;
    // The save has to come before the selection moves, because ShowSelectedChapter works from the
    // new selection. A negative index means that no chapter is shown, so there is nothing to
    // commit.
    if (shownChapterIndex() >= 0)
        chapters().SaveCurrentChapter();
    chapterList()->clearSelection();
    chapterList()->setCurrentItem(chapter);
    ShowSelectedChapter();
    projectPages()->setCurrentIndex(0);
}

// Goes through the chapters in list order, takes the text of each and adds a result row for each
// chapter that contains the term. A chapter counts once however often the term occurs in it.
void TChapterTools::btnQuickSearchClick()
{
    if (!projectOpen())
        return;
    const std::string term = S(quickSearchBox()->text());
    // Trimming serves this test alone. The term keeps its spaces for the search itself, so " cat"
    // does not match a text that begins with "cat" and has it nowhere else.
    if (Q(term).trimmed().isEmpty()) {
        NotifyWarning("Cannot search for nothing!");
        return;
    }
    const bool ignoreCase = chkSearchIgnoreCase && chkSearchIgnoreCase->isChecked();
    chapters().SaveCurrentChapter();
    QTreeWidget* lv = chapterList();
    QTreeWidget* results = quickSearchList();
    results->clear();
    // The bar is set to the row index, so five chapters run from 0 to 4. The max() keeps an empty
    // list from giving a maximum of -1.
    pbarSearch->setMaximum(std::max(0, lv->topLevelItemCount() - 1));
    int found = 0;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        pbarSearch->setValue(i);
        // Lets the bar repaint while the loop holds the GUI thread. Other pending events are
        // delivered here too, so handlers may run between two chapters; the row count and the row
        // are fetched anew on each pass.
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = lv->topLevelItem(i);
        // The shown chapter as it stands in the editor: the commit above does nothing while another
        // page is in front, and the words typed since the last commit would be missed.
        const std::string text = i == shownChapterIndex() ? chapterEditor()->Text()
                                                          : work().Chapters->GetChapterText(S(row->text(kGuidColumn)));
        if (TextContains(text, term, ignoreCase)) {
            addTitleRow(*results, row->text(0), row->text(kGuidColumn), 0);
            ++found;
        }
        // Awarded on the first pass whether or not that chapter matches; with no chapters the loop
        // body never runs and nothing is awarded.
        if (i == 0)
            awardGlobalAchievement("QuickSearch", "Used Quick Search!", "You've used Quick Search for the first time!");
    }
    pbarSearch->setValue(0);
    SearchText() = S(quickSearchBox()->text());
    Notify(FormatThousands(found) + " - Results Found on (" + (ignoreCase ? UpperCaseText(term) : term) + ")!");
}

// The results are a snapshot of the last search, and a chapter may have left the list since. The
// guid is looked up again, and on failure the title stored in the result is what the warning can
// still show.
void TChapterTools::lvQuickSearchDblClick()
{
    QTreeWidgetItem* result = quickSearchList()->currentItem();
    if (!result)
        return;
    const std::string guid = S(result->text(1));
    QTreeWidgetItem* chapter = findChapterRow(guid);
    if (!chapter) {
        NotifyWarning("Chapter not found!\nID: (" + guid + ")\nTitle : (" + S(result->text(0)) + ")");
        return;
    }
    if (Ask("This will change the current chapter to[" + S(chapter->text(0)) + "], Okay?") != TfrmAsk::ResultYes)
        return;
    // Commits the text of the chapter that is about to be replaced in the editor; after
    // ShowSelectedChapter it would be too late.
    chapters().SaveCurrentChapter();
    QThread::msleep(15);
    QCoreApplication::processEvents();
    chapterList()->clearSelection();
    chapterList()->setCurrentItem(chapter);
    ShowSelectedChapter();
    projectPages()->setCurrentIndex(0);
    setChapterPage(0);
    SearchText() = S(quickSearchBox()->text());
    // Searching from position 0 lands on the chapter's first match, wherever the caret was left.
    FindInEditor(*chapterEditor(), SearchText(), 0);
    chapterEditor()->setFocus();
}

// The dialog lives on the stack and its three insert buttons capture it by reference. Naming the
// dialog as the context object of each connection ends the connections together with it.
void TChapterTools::actToDoAddExecute()
{
    if (work().ProjectFileName.empty())
        return;
    TfrmDLGToDo dlg(window());
    QObject::connect(dlg.btnAddTitle, &QToolButton::clicked, &dlg, [&] { dlg.insertText(Q(selectedChapterTitle())); });
    QObject::connect(dlg.btnAddSummary, &QToolButton::clicked, &dlg, [&] {
        const std::string guid = selectedChapterGuid();
        // Without a project or a selected chapter an empty string is inserted, so the button then
        // adds no text.
        dlg.insertText(work().ProjectIni && !guid.empty() ? Q(work().ProjectIni->ReadString(guid, "Summary", "")) : QString());
    });
    QObject::connect(dlg.btnInsertSelected, &QToolButton::clicked, &dlg, [&] {
        const QString sel = Q(chapterEditor()->SelText());
        if (!sel.trimmed().isEmpty())
            dlg.insertText(QLatin1Char('"') + sel + QLatin1Char('"'));
    });
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    QTreeWidgetItem* row = addTitleRow(*toDoList(), dlg.memToDo->text(), QString(), kToDoImage);
    row->setText(1, QString());
    // The tick in column 0 is the completed mark that actToDoDeleteCheckedExecute goes by.
    row->setCheckState(0, dlg.chkComplete->isChecked() ? Qt::Checked : Qt::Unchecked);
}

// Fills the dialog from the row and writes back only when it is accepted; cancelling leaves text
// and tick as they were.
void TChapterTools::actToDoEditExecute()
{
    QTreeWidgetItem* row = toDoList()->currentItem();
    if (work().ProjectFileName.empty() || !row)
        return;
    TfrmDLGToDo dlg(window());
    dlg.memToDo->setText(row->text(0));
    dlg.chkComplete->setChecked(row->checkState(0) == Qt::Checked);
    dlg.tmrUpdateTimer();
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    row->setText(0, dlg.memToDo->text());
    row->setCheckState(0, dlg.chkComplete->isChecked() ? Qt::Checked : Qt::Unchecked);
    row->setData(0, Qt::UserRole + 1, kToDoImage);
}

void TChapterTools::actToDoDeleteExecute()
{
    QTreeWidget* lv = toDoList();
    const auto selected = lv->selectedItems();
    if (selected.isEmpty())
        return;
    if (Ask("Okay to delete [" + FormatThousands(static_cast<int>(selected.size())) + "] items?") == TfrmAsk::ResultNo)
        return;
    // Runs from the end because taking a row out moves the later ones up. With rows 1 and 2
    // selected, removing 2 first leaves row 1 at its index. takeTopLevelItem hands the row to the
    // caller, which has to delete it.
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i)
        if (lv->topLevelItem(i)->isSelected())
            delete lv->takeTopLevelItem(i);
}

// The question comes before any row is looked at, so it is asked even when no item is ticked; the
// closing message then says that there was nothing to remove.
void TChapterTools::actToDoDeleteCheckedExecute()
{
    if (Ask("Are you sure, this will remove entries?") == TfrmAsk::ResultNo)
        return;
    QTreeWidget* lv = toDoList();
    int removed = 0;
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i)
        if (lv->topLevelItem(i)->checkState(0) == Qt::Checked) {
            delete lv->takeTopLevelItem(i);
            ++removed;
        }
    ShowPlainMessage(Q(removed == 0 ? std::string("Nothing to remove!")
                                              : FormatThousands(removed) + " - Completed To Do's Removed!"));
}
