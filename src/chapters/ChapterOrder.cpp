// The chapter order: every command that adds, removes or moves a chapter changes the work's chapter
// list, and the chapter list view follows it. The view makes the row of a chapter it does not show
// yet with the maker registered here.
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
}

QTreeWidgetItem* ChaptersFront::makeChapterRow(const std::string& guid)
{
    // A command that built the row with what only it knows hands it over for its own chapter.
    if (pendingRow_ && S(pendingRow_->text(kChapterGuidColumn)) == guid) {
        QTreeWidgetItem* row = pendingRow_;
        pendingRow_ = nullptr;
        return row;
    }
    TChapterLoad chapter;
    chapter.GUID = guid;
    if (work().ProjectIni)
        chapter = ReadChapterLoad(*work().ProjectIni, guid, work().IndexOf(TRecordList::Chapters, guid));
    return NewListRow(ChapterRow(chapter, StoredChapterWords(guid)));
}

QTreeWidgetItem* ChaptersFront::InsertChapter(int at, QTreeWidgetItem* row)
{
    const std::string guid = S(row->text(kChapterGuidColumn));
    pendingRow_ = row;
    work().InsertEntry(TRecordList::Chapters, at, guid);
    // A view that did not take the row shows the chapter in a row of its own.
    if (pendingRow_ == row && !row->treeWidget()) {
        delete row;
        row = chapterView().RowOf(guid);
    }
    pendingRow_ = nullptr;
    return row;
}

void ChaptersFront::RenameChapterEntry(int at, const std::string& guid)
{
    TStrings order = work().List(TRecordList::Chapters);
    if (at < 0 || at >= static_cast<int>(order.size()))
        return;
    order[static_cast<std::size_t>(at)] = guid;
    work().SetList(TRecordList::Chapters, std::move(order));
}
