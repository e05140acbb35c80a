#include "elements/CommandPause.h"

#include "window/uMain.h"

#include <QCoreApplication>
#include <QTimer>

TElementCommandPause::TElementCommandPause(TfrmMain& main, std::initializer_list<QTimer*> others)
    : main_(main)
{
    main_.tmrAutoSave->stop();
    // Only what was running starts again.
    for (QTimer* t : others)
        if (t && t->isActive()) {
            others_.push_back(t);
            t->stop();
        }
}

TElementCommandPause::~TElementCommandPause()
{
    for (QTimer* t : others_)
        t->start();
    if (main_.prefs().Settings.AutoSaveTimer > 0)
        main_.tmrAutoSave->start();
    QCoreApplication::processEvents();
}
