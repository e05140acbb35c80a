// The delayed display of the chapter remembered by the last save.
#include "projects/ProjectsFront.h"

#include "window/uMain.h"
#include "chapters/ChaptersFront.h"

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
