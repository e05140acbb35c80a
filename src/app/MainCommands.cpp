#include "app/MainCommands.h"

#include "app/MainMenus.h"
#include "app/MainPopups.h"
#include "app/MainRibbon.h"
#include "app/MainToolBars.h"
#include "app/uMain.h"

void BuildMainCommands(TfrmMain& window)
{
    // The popups first: the menu bar, the ribbon and the tool bars show them.
    BuildMainPopups(window);
    BuildMainMenus(window);
    if (window.ui.spkMain)
        BuildMainRibbon(*window.ui.spkMain, window);
    BuildMainToolBars(window, window.ui);
}
