// The scene selector above the editor.
#include "chapters/ChapterTools.h"

#include "window/uMain.h"
#include "chapters/ChapterEditor.h"
#include "chapters/SceneScan.h"
#include "platform/Str.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTextDocument>
#include <QTimer>
#include <QTreeWidget>

void TChapterTools::btnDoScenesClick()
{
    if (main_.work().ProjectFileName.empty() || !main_.work().ProjectIni || main_.EditorBusy || main_.ui.pnlScene->isHidden())
        return;
    const bool scenesTimerOn = main_.tmrUpdateScenes && main_.tmrUpdateScenes->isActive();
    for (QTimer* t : {main_.tmrUpdateScenes, main_.tmrSelector, main_.tmrAutoSave})
        if (t)
            t->stop();
    main_.EditorBusy = true;
    fillSceneSelector();
    if (main_.tmrAutoSave)
        main_.tmrAutoSave->start();
    main_.EditorBusy = false;
    if (scenesTimerOn)
        main_.tmrUpdateScenes->start();
    QCoreApplication::processEvents();
}

void TChapterTools::fillSceneSelector()
{
    QListWidget* lb = main_.ui.lbSceneSelector;
    TChapterEditor& editor = *main_.ui.rtfEditor;
    const std::vector<TSceneRow> rows =
        ScanScenes(editor.Text(), [this](const std::string& scene) { return main_.reports().CountWords(scene); });
    SceneOffsets.clear();
    SceneRanges.clear();
    for (const TSceneRow& row : rows) {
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
        if (selected >= 0 && selected < lb->count()) {
            SceneSelectorBusy = true;
            lb->setCurrentRow(selected);
            SceneSelectorBusy = false;
        }
        lb->setEnabled(true);
    }
    lb->update();
    sceneRevision_ = editor.document()->revision();
}

void TChapterTools::RefreshSceneCounts()
{
    if (main_.work().ProjectFileName.empty() || !main_.work().ProjectIni || main_.EditorBusy || main_.ui.pnlScene->isHidden() ||
        main_.ui.lvProject->selectedItems().isEmpty())
        return;
    if (main_.ui.rtfEditor->document()->revision() == sceneRevision_)
        return;
    main_.EditorBusy = true;
    fillSceneSelector();
    main_.EditorBusy = false;
}

void TChapterTools::tmrUpdateScenesTimer()
{
    if (main_.work().ProjectFileName.empty() || main_.ui.lvProject->selectedItems().isEmpty() || !main_.work().ProjectIni ||
        main_.ui.pnlScene->isHidden() || main_.ui.pcEditor->currentIndex() != 0)
        return;
    btnDoScenesClick();
}

void TChapterTools::ClearSceneSelector()
{
    main_.ui.lbSceneSelector->clear();
    SceneOffsets.clear();
    SceneRanges.clear();
    sceneRevision_ = -1;
}

void TChapterTools::lbSceneSelectorClick()
{
    if (SceneSelectorBusy)
        return;
    const int row = main_.ui.lbSceneSelector->currentRow();
    if (row >= 0 && row < static_cast<int>(SceneOffsets.size()))
        main_.ui.rtfEditor->SetSelStart(SceneOffsets[static_cast<std::size_t>(row)]);
    main_.ui.rtfEditor->setFocus();
}
