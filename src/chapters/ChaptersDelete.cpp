// The chapter delete command: the chapter leaves the chapter list and the store, and its id goes
// into the work's recycle bin; its sections stay in the file until the bin deletes them for good.
#include "chapters/ChaptersFront.h"

#include "core/TitleFileName.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "work/ChapterStore.h"
#include "chapters/TimerPause.h"
#include "platform/Str.h"
#include "projects/ProjectDocument.h"
#include "projects/ProjectsFront.h"
#include "projects/RecycleBin.h"

#include <QCoreApplication>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kGuidColumn = 2; // sub-item 1

bool blank(const std::string& s) { return s.find_first_not_of(" \t") == std::string::npos; }

} // namespace

void ChaptersFront::actContentDeleteExecute()
{
    QTreeWidget* lv = chapterList();
    const auto selected = lv->selectedItems();
    if (!work().ProjectIni || selected.isEmpty() || blank(work().ProjectFileName))
        return;
    TTimerPause pause({scenesTimer(), saveToProjectTimer(), autoSaveTimer(), countsTimer(), updateTimer()},
                      [this] { updateControlsNow(); });
    QTreeWidgetItem* row = selected.first();
    const std::string title = S(row->text(0));
    if (Ask("Are you sure you want to delete [" + title + "]?") != TfrmAsk::ResultYes)
        return;
    TBigIniFile& doc = *work().ProjectIni;
    if (!doc.ReadBool("Messages", "RecycleInfoAlert", false)) {
        const bool showAgain = ShowWarningOnce(
            "Quillaro",
            "Deleting a chapter like this doesn' actually remove the chapter from the file.\n\rIt actually goes "
            "into a special 'Recycle Bin' that allows you to restore, or completely delete from there.\n\rPlease "
            "see the 'View the Recycle Bin' Entry on the Project Menu, or on the Chapter tab of the ribbon.");
        doc.WriteBool("Messages", "RecycleInfoAlert", !showAgain);
        doc.UpdateFile();
    }
    const std::string guid = S(row->text(kGuidColumn));
    // The row deleted need not be the chapter shown (a row selected without showing it): the shown
    // one keeps its edits. The deleted chapter's own editor text may go with it.
    if (shownChapterIndex() >= 0 && shownChapterIndex() != lv->indexOfTopLevelItem(row))
        SaveCurrentChapter();
    if (prefs().Settings.DoBackupOnNewChapter)
        projects().ZipBeforeChange("Before Deleting Chapter (" + TitleAsFileName(title) + ")");
    if (!AddToRecycleBin(doc, guid)) {
        ShowWarning("Quillaro", "This Chapter ID already exists in the Recycle Bin!\nCannot add twice!");
        return;
    }
    // A marker or style given since the last save goes into the bin with the chapter, so that a
    // restore shows the row as it was.
    WriteChapterRowLook(doc, guid, ChapterRowLookOf(work(), guid));
    const int index = lv->indexOfTopLevelItem(row);
    // The deleted chapter's editor text is dropped, never committed over another row.
    shownChapterIndex() = -1;
    work().RemoveEntry(TRecordList::Chapters, index);
    work().Chapters->FreeChapterSlot(guid);
    // The bin and the chapter order go to the file in one write.
    if (!doc.UpdateFile())
        NotifyWarning("The work could not be written: " + doc.LastError());
    work().SetModified(true);
    QCoreApplication::processEvents();
    if (lv->topLevelItemCount() == 0) {
        // A work keeps at least one chapter unless the author cancels the new one.
        chapterEditor()->SetLines({});
        actContentAddExecute();
        // The new chapter was cancelled: the panel must not go on showing the deleted one.
        if (shownChapterIndex() < 0)
            ShowNoChapter();
        return;
    }
    QTreeWidgetItem* next = lv->topLevelItem(index - 1 >= 0 ? index - 1 : 0);
    lv->clearSelection();
    lv->setCurrentItem(next);
    next->setSelected(true);
    projects().lvProjectClick();
}
