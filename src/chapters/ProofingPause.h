#pragma once
// Stops timers for the length of a command and starts again those that were running, however
// the command ends.
#include <QTimer>

#include <initializer_list>
#include <vector>

class TTimersPaused {
public:
    TTimersPaused(std::initializer_list<QTimer*> timers)
    {
        for (QTimer* t : timers)
            if (t && t->isActive()) {
                t->stop();
                stopped_.push_back(t);
            }
    }
    ~TTimersPaused()
    {
        for (QTimer* t : stopped_)
            t->start();
    }
    TTimersPaused(const TTimersPaused&) = delete;
    TTimersPaused& operator=(const TTimersPaused&) = delete;

private:
    std::vector<QTimer*> stopped_;
};
