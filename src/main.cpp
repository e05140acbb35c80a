#include "window/CaseBlindCompletion.h"
#include "window/DropDownBound.h"
#include "window/FieldTextFilter.h"
#include "window/ScrollingMenus.h"
#include "window/WheelGuard.h"
#include "window/WindowSeams.h"
#include "window/uMain.h"
#include "platform/HeapTuning.h"
#include "platform/TempFolder.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    platform::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    // Runs that ended without closing (killed, crashed) left their temporary folders behind.
    platform::removeStaleTempFolders();
    InstallWindowSeams();
    InstallWheelGuard();
    InstallDropDownBound();
    InstallFieldTextFilter();
    InstallScrollingMenus();
    InstallCaseBlindCompletion();
    int result = 0;
    {
        TfrmMain main;
        // Without a window manager a maximised window keeps its size: fill the screen ourselves.
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            main.setGeometry(screen->availableGeometry());
        main.showMaximized();
        result = QApplication::exec();
    }
    platform::removePrivateTempFolder();
    return result;
}
