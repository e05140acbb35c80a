#include "app/uMain.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillaro"));
    TfrmMain main;
    main.show();
    return QApplication::exec();
}
