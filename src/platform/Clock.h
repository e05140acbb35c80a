#pragma once
#include <QDateTime>
#include <cstdint>

namespace platform {

// The program reads time only through this object so that tests can set it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }
    // Milliseconds since the system started; wraps like a 32-bit tick counter.
    virtual std::uint32_t tickCount() const = 0;
};

class SystemClock final : public Clock {
public:
    QDateTime now() const override;
    std::uint32_t tickCount() const override;
};

// A clock that stands still until told otherwise.
class ManualClock final : public Clock {
public:
    explicit ManualClock(const QDateTime& start, std::uint32_t tick = 0) : now_(start), tick_(tick) {}
    QDateTime now() const override { return now_; }
    std::uint32_t tickCount() const override { return tick_; }

    void setNow(const QDateTime& t) { now_ = t; }
    void setTick(std::uint32_t t) { tick_ = t; }
    // Moves both the time and the tick count forward.
    void advance(qint64 ms)
    {
        now_ = now_.addMSecs(ms);
        tick_ = static_cast<std::uint32_t>(tick_ + static_cast<std::uint64_t>(ms));
    }

private:
    QDateTime now_;
    std::uint32_t tick_;
};

// The program's clock. The system clock unless one was installed.
Clock& clock();
// Installs a clock (not owned); nullptr restores the system clock.
void setClock(Clock* c);

} // namespace platform
