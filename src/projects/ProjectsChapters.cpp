// The delayed display of the chapter remembered by the last save, and a binned chapter put back into the list.
#include "projects/ProjectsFront.h"

#include "window/uMain.h"
#include "chapters/ChaptersFront.h"
#include "core/uBigIni.h"
#include "platform/Str.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"

#include <QTimer>
#include <QTreeWidget>

// The switch and the commit live with the chapters; these names stay for the callers here.
void ProjectsFront::lvProjectClick()
{
    main_.chapters().lvProjectClick();
}

void ProjectsFront::SaveCurrentChapter()
{
    main_.chapters().SaveCurrentChapter();
}

void ProjectsFront::tmrSelectorTimer()
{
    QTreeWidget* lv = main_.ui.lvProject;
    const int index = main_.PendingChapterIndex;
    main_.tmrSelector->stop();
    main_.PendingChapterIndex = -1;
    if (index < 0 || index >= lv->topLevelItemCount())
        return;
    lv->setCurrentItem(lv->topLevelItem(index));
    main_.CurrentChapterIndex = -1;
    lvProjectClick();
}

bool ProjectsFront::RestoreBinnedChapter(const std::string& id, const std::string& title)
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return false;
    // Without a slot the row would show no text, and the next commit would write that empty text
    // over the chapter's own.
    if (m.work().Chapters->FreeSlotCount() == 0) {
        ShowWarning("Quillaro", "The work holds as many chapters as it can (" + std::to_string(ChapterStoreSize) +
                                    "): [" + title + "] stays in the Recycle Bin.");
        return false;
    }
    SaveCurrentChapter();
    QTreeWidget* lv = m.ui.lvProject;
    auto* row = new QTreeWidgetItem({Q(title), QStringLiteral("0"), Q(id), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                     QStringLiteral("0")});
    lv->addTopLevelItem(row);
    m.CurrentChapterIndex = -1;
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    TStrings lines;
    m.work().ProjectIni->ReadNumberedList(id + "_Content", lines);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\r\n" : "") + lines[i];
    m.work().Chapters->AddChapterSlot(id, text);
    lvProjectClick();
    // The chapter is out of the bin but in the chapter order only after a save: closing unsaved
    // would leave it in neither list.
    m.work().Modified = true;
    return true;
}
