// The delayed display of the chapter remembered by the last save, and a binned chapter put back into the list.
#include "projects/ProjectsFront.h"

#include "chapters/ChaptersFront.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "platform/Str.h"
#include "projects/ProjectRows.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"

#include <QTimer>
#include <QTreeWidget>

// The switch and the commit live with the chapters; these names stay for the callers here.
void ProjectsFront::lvProjectClick()
{
    chapters().lvProjectClick();
}

void ProjectsFront::SaveCurrentChapter()
{
    chapters().SaveCurrentChapter();
}

void ProjectsFront::tmrSelectorTimer()
{
    const int index = pendingChapterIndex();
    selectorTimer()->stop();
    pendingChapterIndex() = -1;
    if (index < 0 || index >= static_cast<int>(work().List(TRecordList::Chapters).size()))
        return;
    chapters().selectChapterOnly(index);
    currentChapterIndex() = -1;
    lvProjectClick();
}

bool ProjectsFront::RestoreBinnedChapter(const std::string& id, const std::string& title)
{
    if (!work().ProjectIni)
        return false;
    // Without a slot the row would show no text, and the next commit would write that empty text
    // over the chapter's own.
    if (work().Chapters->FreeSlotCount() == 0) {
        ShowWarning("Quillaro", "The work holds as many chapters as it can (" + std::to_string(ChapterStoreSize) +
                                    "): [" + title + "] stays in the Recycle Bin.");
        return false;
    }
    SaveCurrentChapter();
    // The chapter comes back as an open shows it: its marker, state picture, colours and face are
    // the ones its record keeps, and the next save writes them as they were.
    const TChapterLoad chapter =
        ReadChapterLoad(*work().ProjectIni, id, static_cast<int>(work().List(TRecordList::Chapters).size()));
    TChapterLine line = ChapterLineOf(chapter, 0);
    line.Title = title;
    chapters().InsertChapter(-1, id, std::move(line));
    currentChapterIndex() = -1;
    chapters().selectChapterOnly(work().IndexOf(TRecordList::Chapters, id));
    StoreChapterLoad(*work().Chapters, chapter);
    lvProjectClick();
    // The chapter's text and the details of its row reach the file only with a save.
    work().SetModified(true);
    return true;
}
