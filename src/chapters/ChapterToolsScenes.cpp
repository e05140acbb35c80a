// The scene selector above the editor.
#include "chapters/ChapterTools.h"

#include "window/uMain.h"
#include "chapters/SceneScan.h"
#include "platform/Str.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

void TChapterTools::btnDoScenesClick()
{
    if (main_.ProjectFileName.empty() || !main_.ProjectIni || main_.EditorBusy || main_.ui.pnlScene->isHidden())
        return;
    const bool scenesTimerOn = main_.tmrUpdateScenes && main_.tmrUpdateScenes->isActive();
    for (QTimer* t : {main_.tmrUpdateScenes, main_.tmrSelector, main_.tmrAutoSave})
        if (t)
            t->stop();
    main_.EditorBusy = true;
    QListWidget* lb = main_.ui.lbSceneSelector;
    const int selected = lb->currentRow();
    TChapterEditor& editor = *main_.ui.rtfEditor;
    const std::string text = editor.Text();
    lb->setEnabled(false);
    lb->clear();
    SceneOffsets.clear();
    SceneRanges.clear();

    const std::vector<TSceneRow> rows =
        ScanScenes(text, [this](const std::string& scene) { return main_.reports().CountWords(scene); });
    for (const TSceneRow& row : rows) {
        lb->addItem(Q(row.Text));
        SceneOffsets.push_back(editor.PosOfByteOffset(row.HeadingByte));
        SceneRanges.emplace_back(editor.PosOfByteOffset(row.RangeStart), editor.PosOfByteOffset(row.RangeEnd));
    }
    if (selected >= 0 && selected < lb->count()) {
        SceneSelectorBusy = true;
        lb->setCurrentRow(selected);
        SceneSelectorBusy = false;
    }

    lb->setEnabled(true);
    lb->update();
    if (main_.tmrAutoSave)
        main_.tmrAutoSave->start();
    main_.EditorBusy = false;
    if (scenesTimerOn)
        main_.tmrUpdateScenes->start();
    QCoreApplication::processEvents();
}

void TChapterTools::tmrUpdateScenesTimer()
{
    if (main_.ProjectFileName.empty() || main_.ui.lvProject->selectedItems().isEmpty() || !main_.ProjectIni ||
        main_.ui.pnlScene->isHidden() || main_.ui.pcEditor->currentIndex() != 0)
        return;
    btnDoScenesClick();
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
