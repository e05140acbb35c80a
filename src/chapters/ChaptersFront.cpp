#include "chapters/ChaptersFront.h"

#include "app/uBigIni.h"
#include "app/uMain.h"
#include "chapters/WordLists.h"
#include "platform/Str.h"

#include <QAction>
#include <QMenu>

ChaptersFront::ChaptersFront(TfrmMain& main) : main_(main) { (void)main_; }

bool ChaptersFront::IsKnownWord(const std::string& lowerWord) const
{
    return main_.WordLists && main_.WordLists->Contains(lowerWord);
}

void ChaptersFront::LoadCliches()
{
    // One menu item per cliché with more than one "|" field, under both user-defined menus.
    TStrings items;
    {
        const TBigIniFile ini(main_.Paths.SettingsFileName);
        ini.ReadNumberedList("Cliche", items);
    }
    for (const char* name : {"mnuUserDefinedSearchOnly", "mnuUserDefined"}) {
        auto* menu = main_.findChild<QMenu*>(QLatin1String(name));
        if (!menu)
            continue;
        menu->clear();
        for (const std::string& item : items) {
            const QStringList fields = Q(item).split(QLatin1Char('|'));
            if (fields.size() > 1 && !fields[0].isEmpty())
                menu->addAction(fields[0]);
        }
    }
}

void ChaptersFront::init()
{
    initEditorCommands();
    initChapterSwitch();
    initChapterTools();
    if (QAction* a = main_.action(QStringLiteral("actContentDelete")))
        QObject::connect(a, &QAction::triggered, &main_, [this] { actContentDeleteExecute(); });
}
