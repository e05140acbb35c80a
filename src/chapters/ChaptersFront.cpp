#include "chapters/ChaptersFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "platform/Str.h"

#include <QAction>
#include <QMenu>

ChaptersFront::ChaptersFront(TfrmMain& main) : main_(main) { (void)main_; }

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
    initEditorCommands();
    initChapterSwitch();
    initProofing();
    initChapterTools();
    if (QAction* a = main_.action(QStringLiteral("actContentDelete")))
        QObject::connect(a, &QAction::triggered, &main_, [this] { actContentDeleteExecute(); });
    initChapterCommands();
}
