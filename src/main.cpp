#include "window/WindowSeams.h"
#include "window/uMain.h"
#include "platform/HeapTuning.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[])
{
    platform::KeepFreedMemoryForReuse();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    InstallWindowSeams();
    TfrmMain main;
    // Without a window manager a maximised window keeps its size: fill the screen ourselves.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        main.setGeometry(screen->availableGeometry());
    main.showMaximized();
    return QApplication::exec();
}
