#pragma once
// Stops timers that could commit, count or save during a chapter change and starts again those
// that were running, on every way out of the command.
#include <QTimer>

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TTimerPause {
public:
    TTimerPause(std::initializer_list<QTimer*> timers, std::function<void()> afterwards = {})
        : afterwards_(std::move(afterwards))
    {
        for (QTimer* t : timers)
            if (t && t->isActive()) {
                running_.push_back(t);
                t->stop();
            }
    }
    ~TTimerPause()
    {
        for (QTimer* t : running_)
            t->start();
        if (afterwards_)
            afterwards_();
    }
    TTimerPause(const TTimerPause&) = delete;
    TTimerPause& operator=(const TTimerPause&) = delete;

private:
    std::vector<QTimer*> running_;
    std::function<void()> afterwards_;
};
