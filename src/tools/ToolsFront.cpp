/*
 * Joins the tools area to the main window: it looks up actions and settings there, packs them into
 * links for the tool windows, and starts the connecting of the commands.
 */
#include "tools/ToolsFront.h"

#include "window/uMain.h"
#include "projects/ProjectsFront.h"
#include "tools/ToolListWindow.h"
#include "tools/ToolWindows.h"

ToolsFront::ToolsFront(TfrmMain& main) : main_(main) {}

TProgramSettings& ToolsFront::prefs() const { return main_.prefs(); }

QAction* ToolsFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

TToolWindowLinks ToolsFront::windowLinks() const
{
    TToolWindowLinks links;
    links.Prefs = &main_.prefs();
    links.Work = &main_.work();
    links.Status = &main_.mainStatus();
    // Captures the main window itself rather than this object, so copied links do not depend on
    // ToolsFront, but the main window must outlive them.
    links.Action = [&m = main_](const char* name) { return m.action(QLatin1String(name)); };
    links.Owner = &main_;
    links.RegisterWork = [&m = main_](const std::string& fileName) { m.projects().RegisterWork(fileName); };
    return links;
}

void RunRegistryWindow(TfrmMain& main, const std::string& fileName)
{
    RunRegistryWindow(main.tools().windowLinks(), fileName);
}

void RunIdeasManager(TfrmMain& main, const std::string& fileName)
{
    RunIdeasManager(main.tools().windowLinks(), fileName);
}

void ToolsFront::init()
{
    // Both steps look their actions up once, so an action created after this call stays
    // unconnected.
    initSubmissions();
    initWindows();
}
