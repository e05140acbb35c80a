/*
 * Hands out the program's current clock, an installed one or else a SystemClock built on first
 * use.
 */
#include "platform/Clock.h"

#include <chrono>

namespace platform {

namespace {
qint64 steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}
Clock* installed = nullptr;
} // namespace

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

std::uint32_t SystemClock::tickCount() const
{
    // The cast keeps the low 32 bits, so the count restarts at 0 about every 49.7 days.
    return static_cast<std::uint32_t>(steadyMs());
}

Clock& clock()
{
    static SystemClock system;
    return installed ? *installed : system;
}

void setClock(Clock* c) { installed = c; }

} // namespace platform
