#include "window/MainCommands.h"

#include "window/MainMenus.h"
#include "window/MainPopups.h"
#include "window/MainRibbon.h"
#include "window/MainToolBars.h"
#include "window/uMain.h"

void BuildMainCommands(TfrmMain& window)
{
    // The popups first: the menu bar, the ribbon and the tool bars show them.
    BuildMainPopups(window, window.ui);
    BuildMainMenus(window, window.ui);
    if (window.ui.spkMain)
        BuildMainRibbon(*window.ui.spkMain, window, window.ui);
    BuildMainToolBars(window, window.ui);
}
