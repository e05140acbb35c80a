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
    // The other copy holds the file: the window's calls try it again. Otherwise the write failed and
    // waits for its owner's next write (or the close).
    bool Busy = true;
    // The program's tick when a write first found the other copy writing.
    std::uint32_t Since = 0;
};

struct TState {
    std::vector<TPending> Pending;
    // The files whose failure was said and not yet followed by a write that was made.
    std::vector<TKey> Said;
    std::vector<std::pair<const void*, std::function<void()>>> Starters;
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

void written(const TKey& key)
{
    TState& s = state();
    if (const auto p = findPending(key); p != s.Pending.end())
        s.Pending.erase(p);
    std::erase(s.Said, key);
}

// The one place a write that could not be made is said; once for a file until one is made again.
void sayOnce(const TKey& key, const std::string& why, bool pending)
{
    TState& s = state();
    if (s.CallerSays > 0 || std::find(s.Said.begin(), s.Said.end(), key) != s.Said.end())
        return;
    s.Said.push_back(key);
    WarnUser("Not Written", why +
                                (pending ? "\n\nThis copy of the program has waited " + std::to_string(kGiveUpMs / 1000) +
                                               " seconds for it. What you changed is kept here and written as soon as the "
                                               "other copy lets go of the file."
                                         : "\n\nWhat you changed is kept in this copy of the program and written with "
                                           "the next write of the file."));
}

} // namespace

bool Write(const void* owner, const std::string& fileName, TAttempt attempt)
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
        s.Pending.push_back({key, attempt, false, platform::clock().tickCount()});
        p = s.Pending.end() - 1;
    }
    p->Attempt = std::move(attempt);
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

bool RetryPendingWrites()
{
    TState& s = state();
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
        const TOutcome outcome = attempt(TWait{}, why);
        p = findPending(key);
        if (outcome == TOutcome::Written) {
            written(key);
        } else if (outcome == TOutcome::Failed) {
            if (p != s.Pending.end())
                p->Busy = false;
            sayOnce(key, why, false);
        } else if (p != s.Pending.end() && longPending(*p)) {
            sayOnce(key, why, true);
        }
    }
    return std::any_of(s.Pending.begin(), s.Pending.end(), [](const TPending& p) { return p.Busy; });
}

bool IsPending(const void* owner, const std::string& fileName)
{
    const auto& pending = state().Pending;
    return std::any_of(pending.begin(), pending.end(), [&](const TPending& p) {
        return p.Busy && p.Key.Owner == owner && (fileName.empty() || p.Key.File == fileName);
    });
}

bool WriteWhatIsLeft(const void* owner)
{
    TState& s = state();
    std::vector<TKey> keys;
    for (const TPending& p : s.Pending)
        if (p.Key.Owner == owner)
            keys.push_back(p.Key);
    bool all = true;
    for (const TKey& key : keys)
        if (const auto p = findPending(key); p != s.Pending.end()) {
            const TAttempt attempt = p->Attempt;
            all = Write(key.Owner, key.File, attempt) && all;
        }
    return all;
}

void Forget(const void* owner)
{
    TState& s = state();
    std::erase_if(s.Pending, [owner](const TPending& p) { return p.Key.Owner == owner; });
    std::erase_if(s.Said, [owner](const TKey& k) { return k.Owner == owner; });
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
