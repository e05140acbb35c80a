// The scene selector above the editor.
#include "chapters/ChapterTools.h"

#include "chapters/ChapterEditor.h"
#include "chapters/SceneScan.h"
#include "platform/Str.h"
#include "reports/ReportsFront.h"
#include "work/OpenWork.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

// Rebuilds the scene list with the timers stopped and editorBusy set. While that flag is set, a
// second call and RefreshSceneCounts both return at once.
void TChapterTools::btnDoScenesClick()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni || editorBusy() || scenePanel()->isHidden())
        return;
    // Noted before the timers stop, so that a scene timer that was off stays off afterwards.
    const bool scenesTimerOn = sceneTimer() && sceneTimer()->isActive();
    for (QTimer* t : {sceneTimer(), selectorTimer(), autoSaveTimer()})
        if (t)
            t->stop();
    editorBusy() = true;
    fillSceneSelector();
    if (autoSaveTimer())
        autoSaveTimer()->start();
    editorBusy() = false;
    if (scenesTimerOn)
        sceneTimer()->start();
    QCoreApplication::processEvents();
}

// Callers set editorBusy around this. SceneOffsets and SceneRanges are filled in the order of the
// list rows, and lbSceneSelectorClick relies on entry n belonging to row n.
void TChapterTools::fillSceneSelector()
{
    QListWidget* lb = sceneSelector();
    TChapterEditor& editor = *chapterEditor();
    const std::vector<TSceneRow> rows =
        ScanScenes(editor.Text(), [this](const std::string& scene) { return reports().CountWords(scene); });
    SceneOffsets.clear();
    SceneRanges.clear();
    for (const TSceneRow& row : rows) {
        // The scan counts bytes and the editor counts positions. A character may take several
        // bytes, so each offset is converted before it is stored.
        SceneOffsets.push_back(editor.PosOfByteOffset(row.HeadingByte));
        SceneRanges.emplace_back(editor.PosOfByteOffset(row.RangeStart), editor.PosOfByteOffset(row.RangeEnd));
    }
    // The same scenes as before keep their rows, so the list neither jumps nor loses its place.
    if (static_cast<int>(rows.size()) == lb->count()) {
        for (int i = 0; i < lb->count(); ++i)
            lb->item(i)->setText(Q(rows[static_cast<std::size_t>(i)].Text));
    } else {
        const int selected = lb->currentRow();
        lb->setEnabled(false);
        lb->clear();
        // The rows' look (22 pixels high, the scene picture, the editor's colours) is the delegate's.
        for (const TSceneRow& row : rows)
            new QListWidgetItem(Q(row.Text), lb);
        // The old row is selected again only if it still exists: with row 5 selected and four
        // scenes left, nothing is.
        if (selected >= 0 && selected < lb->count()) {
            // Makes lbSceneSelectorClick return early, so putting the selection back does not move
            // the caret in the editor.
            SceneSelectorBusy = true;
            lb->setCurrentRow(selected);
            SceneSelectorBusy = false;
        }
        lb->setEnabled(true);
    }
    lb->update();
    sceneRevision_ = editor.document()->revision();
}

// Rescans only if the document's revision differs from the one fillSceneSelector recorded. Unlike
// btnDoScenesClick it leaves the timers alone.
void TChapterTools::RefreshSceneCounts()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni || editorBusy() || scenePanel()->isHidden() ||
        chapterList()->selectedItems().isEmpty())
        return;
    if (chapterEditor()->document()->revision() == sceneRevision_)
        return;
    editorBusy() = true;
    fillSceneSelector();
    editorBusy() = false;
}

void TChapterTools::tmrUpdateScenesTimer()
{
    if (work().ProjectFileName.empty() || chapterList()->selectedItems().isEmpty() || !work().ProjectIni ||
        scenePanel()->isHidden() || editorPages()->currentIndex() != 0)
        return;
    btnDoScenesClick();
}

void TChapterTools::ClearSceneSelector()
{
    sceneSelector()->clear();
    SceneOffsets.clear();
    SceneRanges.clear();
    // Document revisions are not negative, so -1 matches none and the next RefreshSceneCounts that
    // passes its checks scans again.
    sceneRevision_ = -1;
}

void TChapterTools::lbSceneSelectorClick()
{
    if (SceneSelectorBusy)
        return;
    const int row = sceneSelector()->currentRow();
    // currentRow is -1 when nothing is current, and the offsets may have been cleared; in either
    // case only the focus moves.
    if (row >= 0 && row < static_cast<int>(SceneOffsets.size()))
        chapterEditor()->SetSelStart(SceneOffsets[static_cast<std::size_t>(row)]);
    chapterEditor()->setFocus();
}
