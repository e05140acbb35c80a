/*
 * Builds a chapter record from the cells of a row and inserts it through the window's chapter
 * list, and changes a chapter's state through the work by its GUID.
 */
#include "harness/ChapterListRows.h"

#include "chapters/ChaptersFront.h"
#include "platform/Str.h"
#include "window/uMain.h"
#include "work/OpenWork.h"

QTreeWidgetItem* AddChapterRow(TfrmMain& w, const QStringList& cells, int stateIndex)
{
    // Cells past the end of the list read as empty, so a test can leave off the trailing columns.
    const auto cell = [&cells](int c) { return c < cells.size() ? S(cells[c]) : std::string(); };
    TChapterLine line;
    line.Title = cell(kChapterTitleColumn);
    line.Words = cell(kChapterWordsColumn);
    line.Count = cell(kChapterCountColumn);
    line.GoalState = cell(kChapterGoalStateColumn);
    line.RunningTotal = cell(kChapterRunningTotalColumn);
    line.StateIndex = stateIndex;
    return w.chapters().InsertChapter(-1, cell(kChapterGuidColumn), line);
}

void SetChapterState(TfrmMain& w, const std::string& guid, int stateIndex)
{
    w.work().ChangeChapterLine(guid, [stateIndex](TChapterLine& line) { line.StateIndex = stateIndex; });
}
