/*
 * Runs pending Qt events unless the last run ended less than kPumpIntervalMs ago.
 */
#include "platform/Pump.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace platform {

void pumpSometimes()
{
    static QElapsedTimer since;
    if (since.isValid() && since.elapsed() < kPumpIntervalMs)
        return;
    QCoreApplication::processEvents();
    // Restarted after the events have run, so slow events do not use up the interval.
    since.start();
}

} // namespace platform
