/*
 * Pauses timers for the life of one object: the constructor stops them, the destructor starts them
 * again with their own intervals counted from zero.
 */
#include "elements/CommandPause.h"

#include "core/ProgramSettings.h"

#include <QCoreApplication>
#include <QTimer>

TElementCommandPause::TElementCommandPause(QTimer* autoSave, const TProgramSettings& prefs,
                                           std::initializer_list<QTimer*> others)
    : autoSave_(autoSave), prefs_(prefs)
{
    autoSave_->stop();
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
    // Read now, not at construction, so a setting changed meanwhile counts.
    if (prefs_.Settings.AutoSaveTimer > 0)
        autoSave_->start();
    QCoreApplication::processEvents();
}
