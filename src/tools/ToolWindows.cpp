#include "tools/ToolWindows.h"

#include "window/uMain.h"
#include "platform/Modal.h"
#include "tools/ToolsFront.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"

#include <QAction>

std::string RegistryFileNameOf(const TfrmMain& main)
{
    return main.prefs().Settings.RegistryFile.empty() ? main.prefs().Paths.RegistryFileName : main.prefs().Settings.RegistryFile;
}

std::string IdeasFileNameOf(const TfrmMain& main)
{
    return main.prefs().Settings.IdeasFile.empty() ? main.prefs().Paths.IdeasFileName : main.prefs().Settings.IdeasFile;
}

void RunRegistryWindow(TfrmMain& main, const std::string& fileName)
{
    TfrmRegistry window(main);
    if (window.LoadRegistry(fileName))
        platform::showModal(window);
}

void RunIdeasManager(TfrmMain& main, const std::string& fileName)
{
    TfrmIdeasManager window(main);
    if (window.LoadIdeasFile(fileName))
        platform::showModal(window);
}

void ToolsFront::initWindows()
{
    TfrmMain& m = main_;
    if (QAction* a = m.action(QStringLiteral("actToolsWorkRegistry"))) {
        QObject::connect(a, &QAction::triggered, a, [&m] { RunRegistryWindow(m, RegistryFileNameOf(m)); });
        a->setEnabled(true);
    }
    if (QAction* a = m.action(QStringLiteral("actToolsIdeaManager"))) {
        QObject::connect(a, &QAction::triggered, a, [&m] { RunIdeasManager(m, IdeasFileNameOf(m)); });
        a->setEnabled(true);
    }
}
