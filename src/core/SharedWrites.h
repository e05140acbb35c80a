#pragma once
// How a write of a file that two running copies of the program share (the settings file, the list
// files beside it) waits for the other copy, and the one place that says a write that could not be
// made.
//
// A write takes the lock beside its file (platform::SharedFileLock). The other copy holds it for the
// milliseconds of its own write, so a write first waits kBriefWaitMs for it. In a program with a
// window, a write that finds the lock held longer (the other copy is stopped inside its write) does
// not keep the window waiting: it is left pending, what it carries stays in this copy, and the window
// calls RetryPendingWrites() now and then until the write is made; one still pending kGiveUpMs after
// it was first tried (by the program's clock) is said then, and stays pending. With no window to call
// back, a write waits for the lock as long as kGiveUpMs. A write that fails otherwise (a full disk, a
// folder that cannot be written) is said at once, and what it carries stays with its owner for its
// next write. What is said of a file is said once, until a write of it is made again or it becomes
// another thing (a write that waited for the other copy and then finds the disk full is said again).
// Nothing a write carries is given up unsaid: the close asks about each write it cannot make
// (WriteLeftAtClose), and an owner that goes with writes not made says what is lost (Forget).
#include <functional>
#include <string>

namespace sharedwrites {

inline constexpr int kBriefWaitMs = 100;
inline constexpr int kGiveUpMs = 10000;

enum class TOutcome { Written, Busy, Failed };

// How long a write waits for the file's lock, and what it runs between looks.
struct TWait {
    int Ms = 0;
    std::function<void()> WhileWaiting;
    // The write runs inside the event loop of another window (a dialog's), whose code may be reading
    // what this copy holds: it writes the file, and what it would change in memory (a document taking
    // in the file, a list held) waits for AfterNestedLoops.
    bool Nested = false;
};

// Makes the write, waiting for the lock as `wait` says; `why` tells what failed (the file named).
using TAttempt = std::function<TOutcome(const TWait& wait, std::string& why)>;
// What this copy changed that the write carries, in words: what would be lost without it.
using TLost = std::function<std::string()>;

// A write of `fileName` on behalf of `owner` (the document, or whoever holds the list): true when it
// was made or left pending to be made; false when it failed, which is said here.
bool Write(const void* owner, const std::string& fileName, TAttempt attempt, TLost lost = {});

// Tries each pending write again without waiting, and says those pending for kGiveUpMs. `nested`:
// the call comes from inside another window's event loop (see TWait::Nested); one that is not runs
// first what such calls left for later. True while a write stays pending or something is left for
// later.
bool RetryPendingWrites(bool nested = false);
// Runs `then` (on behalf of `owner`) at the next RetryPendingWrites that is not nested: what a nested
// write changes in memory.
void AfterNestedLoops(const void* owner, std::function<void()> then);
// The close's last word for every write not yet made, of every owner (pending, or failed and waiting
// for its owner's next write): each is made, waiting for the other copy as the writes made now do,
// or the writer is asked whether to wait for it again, told what would be lost; a No gives it up.
void WriteLeftAtClose();
// Whether a write of the owner's is pending (of `fileName`; of any file when it is empty).
bool IsPending(const void* owner, const std::string& fileName = std::string());
// The owner is gone with writes not made: what they carried is lost, which is said.
void Forget(const void* owner);
// The owner gives up its writes not made (the writer chose to, or they were never the writer's):
// nothing is said.
void GiveUp(const void* owner);

// The window's part: `start` makes the window call RetryPendingWrites() now and then until it
// returns false. The window last set is the one called; removed, the one before it.
void SetRetryStarter(const void* window, std::function<void()> start);
void RemoveRetryStarter(const void* window);

// Within its lifetime a write is made now or not at all (the close: there is no later). It waits for
// the other copy as long as kGiveUpMs, running `whileWaiting` now and then (the window keeps
// painting), and is never left pending.
class TWritesMadeNow {
public:
    explicit TWritesMadeNow(std::function<void()> whileWaiting = {});
    ~TWritesMadeNow();
    TWritesMadeNow(const TWritesMadeNow&) = delete;
    TWritesMadeNow& operator=(const TWritesMadeNow&) = delete;

private:
    std::function<void()> outer_;
};

// Within its lifetime a write that fails is not said here: its caller says it (the close asks whether
// to try again).
class TFailuresSaidByCaller {
public:
    TFailuresSaidByCaller();
    ~TFailuresSaidByCaller();
    TFailuresSaidByCaller(const TFailuresSaidByCaller&) = delete;
    TFailuresSaidByCaller& operator=(const TFailuresSaidByCaller&) = delete;
};

} // namespace sharedwrites
