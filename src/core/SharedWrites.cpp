#include "core/SharedWrites.h"

#include "core/UserMessages.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

namespace sharedwrites {

namespace {

struct TKey {
    const void* Owner = nullptr;
    std::string File;
    bool operator==(const TKey&) const = default;
};

struct TPending {
    TKey Key;
    TAttempt Attempt;
    TLost Lost;
    // The other copy holds the file: the window's calls try it again. Otherwise the write failed and
    // waits for its owner's next write (or the close).
    bool Busy = true;
    // The program's tick when a write first found the other copy writing.
    std::uint32_t Since = 0;
    // Why the last attempt was not made.
    std::string Why;
};

// What was said of a file: that its write waits for the other copy, or why it failed.
struct TSaid {
    TKey Key;
    bool Waiting = false;
    std::string Why;
};

struct TState {
    std::vector<TPending> Pending;
    // The files whose failure was said and not yet followed by a write that was made.
    std::vector<TSaid> Said;
    std::vector<std::pair<const void*, std::function<void()>>> Starters;
    std::vector<std::pair<const void*, std::function<void()>>> Later;
    int MadeNow = 0;
    std::function<void()> WhileWaiting;
    int CallerSays = 0;
};

TState& state()
{
    static TState s;
    return s;
}

std::vector<TPending>::iterator findPending(const TKey& key)
{
    auto& pending = state().Pending;
    return std::find_if(pending.begin(), pending.end(), [&key](const TPending& p) { return p.Key == key; });
}

bool longPending(const TPending& p) { return platform::clock().tickCount() - p.Since >= static_cast<std::uint32_t>(kGiveUpMs); }

void unsay(const TKey& key) { std::erase_if(state().Said, [&key](const TSaid& said) { return said.Key == key; }); }

void written(const TKey& key)
{
    TState& s = state();
    if (const auto p = findPending(key); p != s.Pending.end())
        s.Pending.erase(p);
    unsay(key);
}

// What the write carries, for a sentence that ends with it.
std::string lostText(const TPending& p)
{
    const std::string lost = p.Lost ? p.Lost() : std::string();
    return lost.empty() ? "." : ": " + lost + ".";
}

// The one place a write that could not be made is said: once for a file and what became of it,
// until a write of it is made again.
void sayOnce(const TKey& key, const std::string& why, bool waiting)
{
    TState& s = state();
    if (s.CallerSays > 0)
        return;
    const auto said = std::find_if(s.Said.begin(), s.Said.end(), [&key](const TSaid& x) { return x.Key == key; });
    if (said != s.Said.end()) {
        // Still waiting for the other copy, or failing as it failed: said already.
        if (said->Waiting == waiting && (waiting || said->Why == why))
            return;
        s.Said.erase(said);
    }
    s.Said.push_back({key, waiting, why});
    WarnUser("Not Written", why +
                                (waiting ? "\n\nThis copy of the program has waited " + std::to_string(kGiveUpMs / 1000) +
                                               " seconds for it. What you changed is kept here and written as soon as the "
                                               "other copy lets go of the file."
                                         : "\n\nWhat you changed is kept in this copy of the program and written with "
                                           "the next write of the file."));
}

void run(std::vector<std::function<void()>> calls)
{
    for (const auto& call : calls)
        call();
}

} // namespace

bool Write(const void* owner, const std::string& fileName, TAttempt attempt, TLost lost)
{
    TState& s = state();
    const TKey key{owner, fileName};
    const bool later = s.MadeNow == 0 && !s.Starters.empty();
    const auto found = findPending(key);
    const bool pending = found != s.Pending.end() && found->Busy;
    TWait wait;
    if (s.MadeNow > 0)
        wait = {kGiveUpMs, s.WhileWaiting};
    else
        // A write already pending found the lock held a moment ago: it only looks.
        wait.Ms = !later ? kGiveUpMs : pending ? 0 : kBriefWaitMs;
    std::string why;
    const TOutcome outcome = attempt(wait, why);
    if (outcome == TOutcome::Written) {
        written(key);
        return true;
    }
    auto p = findPending(key);
    if (p == s.Pending.end()) {
        s.Pending.push_back({key, attempt, lost, false, platform::clock().tickCount(), why});
        p = s.Pending.end() - 1;
    }
    p->Attempt = std::move(attempt);
    if (lost)
        p->Lost = std::move(lost);
    p->Why = why;
    if (outcome == TOutcome::Busy && later) {
        if (!p->Busy) {
            p->Busy = true;
            p->Since = platform::clock().tickCount();
            s.Starters.back().second();
        } else if (longPending(*p)) {
            sayOnce(key, why, true);
        }
        return true;
    }
    // Nothing calls this write again: what it carries waits for its owner's next write.
    p->Busy = false;
    sayOnce(key, why, false);
    return false;
}

bool RetryPendingWrites(bool nested)
{
    TState& s = state();
    if (!nested) {
        std::vector<std::function<void()>> later;
        for (auto& [owner, then] : s.Later)
            later.push_back(std::move(then));
        s.Later.clear();
        run(std::move(later));
    }
    std::vector<TKey> keys;
    for (const TPending& p : s.Pending)
        if (p.Busy)
            keys.push_back(p.Key);
    for (const TKey& key : keys) {
        auto p = findPending(key);
        if (p == s.Pending.end() || !p->Busy)
            continue;
        // The attempt may end in a write that changes the list of pending writes: it goes by its own copy.
        const TAttempt attempt = p->Attempt;
        std::string why;
        const TOutcome outcome = attempt(TWait{0, {}, nested}, why);
        p = findPending(key);
        if (outcome == TOutcome::Written) {
            written(key);
            continue;
        }
        if (p == s.Pending.end())
            continue;
        p->Why = why;
        if (outcome == TOutcome::Failed) {
            p->Busy = false;
            sayOnce(key, why, false);
        } else if (longPending(*p)) {
            sayOnce(key, why, true);
        }
    }
    return !s.Later.empty() ||
           std::any_of(s.Pending.begin(), s.Pending.end(), [](const TPending& p) { return p.Busy; });
}

void AfterNestedLoops(const void* owner, std::function<void()> then)
{
    state().Later.emplace_back(owner, std::move(then));
    if (!state().Starters.empty())
        state().Starters.back().second();
}

bool IsPending(const void* owner, const std::string& fileName)
{
    const auto& pending = state().Pending;
    return std::any_of(pending.begin(), pending.end(), [&](const TPending& p) {
        return p.Busy && p.Key.Owner == owner && (fileName.empty() || p.Key.File == fileName);
    });
}

void WriteLeftAtClose()
{
    TState& s = state();
    std::vector<TKey> keys;
    for (const TPending& p : s.Pending)
        keys.push_back(p.Key);
    const TWritesMadeNow now(s.WhileWaiting);
    const TFailuresSaidByCaller asked;
    for (const TKey& key : keys)
        for (auto p = findPending(key); p != s.Pending.end(); p = findPending(key)) {
            const TAttempt attempt = p->Attempt;
            if (Write(key.Owner, key.File, attempt))
                break;
            p = findPending(key);
            if (p == s.Pending.end())
                break;
            const std::string question = p->Why + "\n\nWhat this copy of the program changed in it is not written" +
                                         lostText(*p) +
                                         "\n\nWait for the file again? (No closes the program, and that change is lost.)";
            if (!AskUserYesNo("Not Written", question, "WriteLeftAtClose")) {
                // The question ran an event loop: the write may have moved in the list, or been made.
                if (p = findPending(key); p != s.Pending.end())
                    s.Pending.erase(p);
                unsay(key);
                break;
            }
        }
}

void Forget(const void* owner)
{
    std::vector<std::string> lost;
    for (const TPending& p : state().Pending)
        if (p.Key.Owner == owner)
            lost.push_back(p.Why + "\n\nIt can no longer be written, and what this copy of the program changed in it is "
                                   "lost" +
                           lostText(p));
    GiveUp(owner);
    // Said once the list is settled: a message runs an event loop, in which the window's calls go on.
    for (const std::string& text : lost)
        WarnUser("Not Written", text);
}

void GiveUp(const void* owner)
{
    TState& s = state();
    std::erase_if(s.Pending, [owner](const TPending& p) { return p.Key.Owner == owner; });
    std::erase_if(s.Said, [owner](const TSaid& said) { return said.Key.Owner == owner; });
    std::erase_if(s.Later, [owner](const auto& later) { return later.first == owner; });
}

void SetRetryStarter(const void* window, std::function<void()> start)
{
    RemoveRetryStarter(window);
    state().Starters.emplace_back(window, std::move(start));
}

void RemoveRetryStarter(const void* window)
{
    std::erase_if(state().Starters, [window](const auto& s) { return s.first == window; });
}

TWritesMadeNow::TWritesMadeNow(std::function<void()> whileWaiting) : outer_(std::move(state().WhileWaiting))
{
    ++state().MadeNow;
    state().WhileWaiting = std::move(whileWaiting);
}

TWritesMadeNow::~TWritesMadeNow()
{
    --state().MadeNow;
    state().WhileWaiting = std::move(outer_);
}

TFailuresSaidByCaller::TFailuresSaidByCaller() { ++state().CallerSays; }

TFailuresSaidByCaller::~TFailuresSaidByCaller() { --state().CallerSays; }

} // namespace sharedwrites
