#include "chapters/ChaptersFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/WorkListViews.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "platform/Str.h"

#include <QAction>
#include <QMenu>

ChaptersFront::ChaptersFront(TfrmMain& main) : main_(main) { (void)main_; }

TOpenWork& ChaptersFront::work() const { return main_.work(); }

TProgramSettings& ChaptersFront::prefs() const { return main_.prefs(); }

QWidget* ChaptersFront::window() const { return &main_; }

QAction* ChaptersFront::action(const QString& name) const { return main_.action(name); }

ProjectsFront& ChaptersFront::projects() const { return main_.projects(); }

ReportsFront& ChaptersFront::reports() const { return main_.reports(); }

MarkupFront& ChaptersFront::markup() const { return main_.markup(); }

ElementsFront& ChaptersFront::elements() const { return main_.elements(); }

QTreeWidget* ChaptersFront::chapterList() const { return main_.ui.lvProject; }

TWorkListView& ChaptersFront::chapterView() const { return main_.listViews()[TRecordList::Chapters]; }

TChapterEditor* ChaptersFront::chapterEditor() const { return main_.ui.rtfEditor; }

int& ChaptersFront::shownChapterIndex() const { return main_.CurrentChapterIndex; }

bool& ChaptersFront::editorBusy() const { return main_.EditorBusy; }

QTimer* ChaptersFront::updateTimer() const { return main_.tmrUpdate; }

QTimer* ChaptersFront::countsTimer() const { return main_.tmrUpdateCounts; }

QTimer* ChaptersFront::scenesTimer() const { return main_.tmrUpdateScenes; }

QTimer* ChaptersFront::autoSaveTimer() const { return main_.tmrAutoSave; }

QTimer* ChaptersFront::saveToProjectTimer() const { return main_.tmrSaveToProject; }

void ChaptersFront::updateControlsNow() const { main_.tmrUpdateTimer(); }

QTimer* ChaptersFront::chaptersTimer() const { return main_.tmrUpdateChapters; }

bool ChaptersFront::loadSaveBusy() const { return main_.LoadSaveBusy; }

void ChaptersFront::syncEditorActions() const { main_.SyncEditorActions(); }

QMenu* ChaptersFront::projectPopup() const { return main_.ui.popProject; }

QMenu* ChaptersFront::stylesMenu() const { return main_.ui.mnuStyles; }

QTreeWidget* ChaptersFront::characterList() const { return main_.ui.lvCharacters; }

QProgressBar* ChaptersFront::progressBar() const { return main_.ui.pbar; }

void ChaptersFront::setStatusText(int panel, const QString& text) const { main_.mainStatus().setPanelText(panel, text); }

void ChaptersFront::refreshControlStates() const { main_.tmrUpdateControlsTimer(); }

void ChaptersFront::showThreeActHelp() const { main_.btnThreeActHelpClick(); }

void ChaptersFront::openThreeActLink() const { main_.actHelpLinkThreeActExecute(); }

QStackedWidget* ChaptersFront::projectPanes() const { return main_.ui.nbProject; }

QWidget* ChaptersFront::contextPane() const { return main_.ui.pnlContext; }

QStackedWidget* ChaptersFront::contextPages() const { return main_.ui.nbContentPanel; }

QPlainTextEdit* ChaptersFront::contextPlanMemo() const { return main_.ui.memContext_Plan; }

QPlainTextEdit* ChaptersFront::contextNotesMemo() const { return main_.ui.memContext_Notes; }

bool ChaptersFront::IsKnownWord(const std::string& lowerWord) const
{
    return main_.prefs().WordLists && main_.prefs().WordLists->Contains(lowerWord);
}

void ChaptersFront::LoadCliches()
{
    if (proofing_)
        proofing_->LoadCliches();
}

void ChaptersFront::initProofing()
{
    proofing_ = new TProofing(main_);
    proofing_->init();
}

void ChaptersFront::init()
{
    initChapterOrder();
    initEditorCommands();
    initChapterSwitch();
    initProofing();
    initChapterTools();
    if (QAction* a = main_.action(QStringLiteral("actContentDelete")))
        QObject::connect(a, &QAction::triggered, &main_, [this] { actContentDeleteExecute(); });
    initChapterCommands();
}
