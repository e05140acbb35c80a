// The chapter switch as the save, the load and the New command need it: the shown chapter is
// committed through the chapter commit, the selected one is put into the editor.
#include "projects/ProjectsFront.h"

#include "app/TextRoutines.h"
#include "app/uBigIni.h"
#include "app/uMain.h"
#include "chapters/ChapterCommit.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterStore.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "reports/ReportsFront.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

constexpr int kGuidColumn = 2;      // sub-item 1
constexpr int kWordsColumn = 1;     // sub-item 0, thousands separated
constexpr int kPlainWordsColumn = 3; // sub-item 2

TStampTexts nowStamps()
{
    const QDateTime now = platform::clock().now();
    return {platform::shortDateFormat().toText(now.date()), platform::longTimeText(now.time())};
}

} // namespace

// Commits the chapter at CurrentChapterIndex into the document and the store (no disk write).
// Returns the GUID committed, or "" when no chapter is shown.
static std::string commitShownChapter(TfrmMain& m)
{
    QTreeWidget* lv = m.ui.lvProject;
    if (!m.ProjectIni || m.CurrentChapterIndex < 0 || m.CurrentChapterIndex >= lv->topLevelItemCount())
        return {};
    QTreeWidgetItem* row = lv->topLevelItem(m.CurrentChapterIndex);
    const std::string guid = S(row->text(kGuidColumn));
    const int count = lv->topLevelItemCount();
    const TStampTexts now = nowStamps();
    TChapterRecord record = ReadChapterRecord(*m.ProjectIni, guid, count, now, 0);
    const TCommitResult r = CommitChapterToDocument(*m.ProjectIni, *m.Chapters, guid, record,
                                                    m.ui.rtfEditor->Lines(), count, now, TCommitKind::Switch);
    if (!r.committed)
        return {};
    std::string text;
    for (const std::string& l : r.lines)
        text += l + "\r\n";
    const int words = m.reports().CountWords(text);
    row->setText(kWordsColumn, Q(FormatThousands(words)));
    row->setText(kPlainWordsColumn, QString::number(words));
    return guid;
}

void ProjectsFront::lvProjectClick()
{
    if (!main_.ProjectIni)
        return;
    main_.EditorBusy = true;
    if (!commitShownChapter(main_).empty())
        main_.ProjectIni->UpdateFile();
    QTreeWidget* lv = main_.ui.lvProject;
    QTreeWidgetItem* row = lv->currentItem();
    if (!row || !row->isSelected()) {
        const auto selected = lv->selectedItems();
        row = selected.isEmpty() ? nullptr : selected.first();
    }
    if (row) {
        const std::string guid = S(row->text(kGuidColumn));
        const std::vector<std::string>* lines = main_.Chapters->GetChapterLines(guid);
        main_.ui.rtfEditor->SetLines(lines ? *lines : std::vector<std::string>{});
        main_.ui.rtfEditor->SetModified(false);
        main_.CurrentChapterIndex = lv->indexOfTopLevelItem(row);
        main_.ui.tsChapterTitle->setText(row->text(0));
        main_.ui.tsChapterTitle_Nav->setText(row->text(0));
    }
    main_.EditorBusy = false;
}

void ProjectsFront::SaveCurrentChapter()
{
    const TCommitState state{main_.ProjectIni && !main_.ProjectFileName.empty(), main_.EditorBusy,
                             main_.LoadSaveBusy, main_.ui.nbProject->currentIndex()};
    if (!CanCommitChapter(state) || main_.CurrentChapterIndex == -1)
        return;
    main_.EditorBusy = true;
    if (!commitShownChapter(main_).empty())
        main_.ProjectIni->UpdateFile();
    main_.EditorBusy = false;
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
