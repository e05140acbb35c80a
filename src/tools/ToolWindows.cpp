/*
 * Chooses the registry and ideas documents, opens their windows modally, and ties both to the
 * Tools commands. A path in the settings wins over the default one.
 */
#include "tools/ToolWindows.h"

#include "core/ProgramSettings.h"
#include "platform/Modal.h"
#include "tools/ToolsFront.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"

#include <QAction>

std::string RegistryFileNameOf(const TProgramSettings& Prefs)
{
    return Prefs.Settings.RegistryFile.empty() ? Prefs.Paths.RegistryFileName : Prefs.Settings.RegistryFile;
}

std::string IdeasFileNameOf(const TProgramSettings& Prefs)
{
    return Prefs.Settings.IdeasFile.empty() ? Prefs.Paths.IdeasFileName : Prefs.Settings.IdeasFile;
}

void RunRegistryWindow(TToolWindowLinks links, const std::string& fileName)
{
    TfrmRegistry window(std::move(links));
    // When the load fails, the window is destroyed without having been shown.
    if (window.LoadRegistry(fileName))
        platform::showModal(window);
}

void RunIdeasManager(TToolWindowLinks links, const std::string& fileName)
{
    TfrmIdeasManager window(std::move(links));
    if (window.LoadIdeasFile(fileName))
        platform::showModal(window);
}

void ToolsFront::initWindows()
{
    // A command the main window lacks is skipped. Call this once: a second connection would open
    // the window twice for each click.
    if (QAction* a = action("actToolsWorkRegistry")) {
        // The path and links are fetched at each click, so a changed setting takes effect without
        // reconnecting.
        QObject::connect(a, &QAction::triggered, a, [this] { RunRegistryWindow(windowLinks(), RegistryFileNameOf(prefs())); });
        a->setEnabled(true);
    }
    if (QAction* a = action("actToolsIdeaManager")) {
        QObject::connect(a, &QAction::triggered, a, [this] { RunIdeasManager(windowLinks(), IdeasFileNameOf(prefs())); });
        a->setEnabled(true);
    }
}
