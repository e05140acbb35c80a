/*
 * Hooks the main window's about action to the about box, asking for the update address at each
 * trigger, not once at connection.
 */
#include "window/AboutCommand.h"

#include "window/UpdateCheck.h"
#include "window/uDLGAbout.h"
#include "window/uMain.h"

#include <QAction>

void actHelpAboutExecute(TfrmMain& Main, const std::string& UpdateAddress) { ShowAboutBox(&Main, UpdateAddress); }

void ConnectHelpAbout(TfrmMain& Main, std::function<std::string()> UpdateAddress)
{
    QAction* act = Main.action(QStringLiteral("actHelpAbout"));
    if (!act)
        return;
    act->setEnabled(true);
    // Main is also the context object, so Qt drops the connection when the window is destroyed and
    // the captured reference is not used afterwards.
    QObject::connect(act, &QAction::triggered, &Main, [&Main, address = std::move(UpdateAddress)] {
        // Calling an empty std::function would throw, hence the test.
        actHelpAboutExecute(Main, address ? address() : std::string(kDefaultUpdateAddress));
    });
}
