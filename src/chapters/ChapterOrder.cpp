// The chapter order and the chapters' records: every command that adds, removes or moves a chapter
// changes the work's chapter list, every command that changes what a chapter's row shows changes
// its record in the work, and the chapter list view follows both. The view makes the row of a
// chapter it does not show yet, and shows a changed record, with the maker and painter set here.
#include "chapters/ChaptersFront.h"

#include "core/uBigIni.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"
#include "window/WorkListViews.h"
#include "work/OpenWork.h"

#include <QTreeWidget>

void ChaptersFront::initChapterOrder()
{
    chapterView().SetRowMaker([this](const std::string& guid) { return makeChapterRow(guid); });
    chapterView().SetRowPainter([this](QTreeWidgetItem& row, const std::string& guid) {
        const TChapterLine& line = work().ChapterLine(guid);
        row.setText(kChapterTitleColumn, Q(line.Title));
        row.setText(kChapterWordsColumn, Q(line.Words));
        row.setText(kChapterCountColumn, Q(line.Count));
        row.setText(kChapterGoalStateColumn, Q(line.GoalState));
        row.setText(kChapterRunningTotalColumn, Q(line.RunningTotal));
        row.setData(0, kImageIndexRole, line.Flag);
        row.setData(0, kStateIndexRole, line.StateIndex);
    });
}

QTreeWidgetItem* ChaptersFront::makeChapterRow(const std::string& guid)
{
    // A chapter that comes back into the order (or one the work had no record of yet) shows what
    // its file keeps.
    if (!work().HasChapterLine(guid)) {
        TChapterLoad chapter;
        chapter.GUID = guid;
        if (work().ProjectIni)
            chapter = ReadChapterLoad(*work().ProjectIni, guid, work().IndexOf(TRecordList::Chapters, guid));
        work().SetChapterLine(guid, ChapterLineOf(chapter, StoredChapterWords(guid)));
    }
    return NewListRow(ChapterRow(guid, work().ChapterLine(guid)));
}

QTreeWidgetItem* ChaptersFront::InsertChapter(int at, const std::string& guid, TChapterLine line)
{
    const int size = static_cast<int>(work().List(TRecordList::Chapters).size());
    if (at < 0 || at > size)
        at = size;
    work().SetChapterLine(guid, std::move(line));
    work().InsertEntry(TRecordList::Chapters, at, guid);
    return chapterView().Row(at);
}

void ChaptersFront::RenameChapterEntry(int at, const std::string& guid)
{
    TStrings order = work().List(TRecordList::Chapters);
    if (at < 0 || at >= static_cast<int>(order.size()))
        return;
    // The row keeps what it showed under its new GUID.
    work().SetChapterLine(guid, work().ChapterLine(order[static_cast<std::size_t>(at)]));
    order[static_cast<std::size_t>(at)] = guid;
    work().SetList(TRecordList::Chapters, std::move(order));
}

void ChaptersFront::changeChapterLine(int at, const std::function<void(TChapterLine&)>& change)
{
    const TStrings& order = work().List(TRecordList::Chapters);
    if (at < 0 || at >= static_cast<int>(order.size()))
        return;
    const std::string guid = order[static_cast<std::size_t>(at)];
    work().ChangeChapterLine(guid, change);
}

int ChaptersFront::selectedChapterIndex() const
{
    const QTreeWidgetItem* row = selectedChapterRow();
    return row ? chapterList()->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(row)) : -1;
}

std::string ChaptersFront::selectedChapterGUID() const
{
    const int at = selectedChapterIndex();
    const TStrings& order = work().List(TRecordList::Chapters);
    return at >= 0 && at < static_cast<int>(order.size()) ? order[static_cast<std::size_t>(at)] : std::string();
}

void ChaptersFront::selectChapterOnly(int at)
{
    QTreeWidget* lv = chapterList();
    QTreeWidgetItem* row = lv->topLevelItem(at);
    lv->clearSelection();
    if (!row)
        return;
    lv->setCurrentItem(row);
    row->setSelected(true);
}

bool ChaptersFront::chapterListOn() const { return !chapterList()->testAttribute(Qt::WA_Disabled); }

void ChaptersFront::setChapterListOn(bool on) { chapterList()->setEnabled(on); }

std::pair<int, int> ChaptersFront::chapterColumnWidths() const
{
    return {chapterList()->columnWidth(kChapterTitleColumn), chapterList()->columnWidth(kChapterWordsColumn)};
}

void ChaptersFront::setChapterColumnWidths(int title, int words)
{
    chapterList()->setColumnWidth(kChapterTitleColumn, title);
    chapterList()->setColumnWidth(kChapterWordsColumn, words);
}
