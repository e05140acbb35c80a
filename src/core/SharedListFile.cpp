#include "core/SharedListFile.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/ListChanges.h"
#include "core/SharedWrites.h"
#include "core/TextCount.h"
#include "core/UserMessages.h"
#include "platform/SharedFile.h"
#include "platform/Str.h"

#include <QFileInfo>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace {

using sharedwrites::TOutcome;
using TCounts = std::unordered_map<std::string_view, std::size_t>;

// The entries the writer put in, taken from where the lay put them and set in their places by
// `less` among the rest (found by halving: the rest is the list as the file holds it, in that order).
void placeInOrder(TStrings& list, const TStrings& added, const std::function<bool(const std::string&, const std::string&)>& less)
{
    if (added.empty())
        return;
    // Few entries are looked for by comparing, many through a table.
    constexpr std::size_t kFew = 16;
    std::vector<bool> found(added.size(), false);
    TCounts taking;
    if (added.size() > kFew)
        for (const std::string& e : added)
            ++taking[e];
    const auto take = [&](const std::string& e) -> bool {
        if (added.size() > kFew) {
            const auto t = taking.find(e);
            return t != taking.end() && t->second > 0 && (--t->second, true);
        }
        for (std::size_t i = 0; i < added.size(); ++i)
            if (!found[i] && added[i] == e) {
                found[i] = true;
                return true;
            }
        return false;
    };
    TStrings rest, moving;
    rest.reserve(list.size());
    for (std::string& e : list)
        if (take(e))
            moving.push_back(std::move(e));
        else
            rest.push_back(std::move(e));
    std::vector<std::pair<std::size_t, std::size_t>> places; // (place in rest, entry of moving)
    places.reserve(moving.size());
    for (std::size_t i = 0; i < moving.size(); ++i)
        places.emplace_back(std::upper_bound(rest.begin(), rest.end(), moving[i], less) - rest.begin(), i);
    std::stable_sort(places.begin(), places.end(), [&](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : less(moving[a.second], moving[b.second]);
    });
    list.clear();
    list.reserve(rest.size() + moving.size());
    std::size_t next = 0;
    for (const auto& [at, i] : places) {
        for (; next < at; ++next)
            list.push_back(std::move(rest[next]));
        list.push_back(std::move(moving[i]));
    }
    for (; next < rest.size(); ++next)
        list.push_back(std::move(rest[next]));
}

// What the change carries, in words: what would be lost without it.
std::string described(const TListChange& change)
{
    const TStrings added = EntriesPutIn(change.Before, change.After);
    const TStrings taken = EntriesPutIn(change.After, change.Before);
    const auto some = [](const TStrings& entries, const char* what) {
        std::string text = std::to_string(entries.size()) + (entries.size() == 1 ? " entry " : " entries ") + what;
        constexpr std::size_t kShown = 5;
        for (std::size_t i = 0; i < entries.size() && i < kShown; ++i)
            text += (i == 0 ? " (\"" : ", \"") + ShortenedText(entries[i], 60) + "\"";
        if (!entries.empty())
            text += entries.size() > kShown ? " and more)" : ")";
        return text;
    };
    std::string text;
    if (!added.empty())
        text = some(added, "added");
    if (!taken.empty())
        text += (text.empty() ? "" : " and ") + some(taken, "taken out");
    return text.empty() ? text : text + " in " + change.FileName;
}

sharedwrites::TOutcome writeChange(const void* owner, const TListChange& change, const sharedwrites::TWait& wait,
                                   std::string& why)
{
    const std::string& file = change.FileName;
    TStrings notLaid;
    std::optional<platform::SharedFileLock> lock(std::in_place, Q(file));
    if (QString reason; !lock->lock(reason, wait.Ms, wait.WhileWaiting)) {
        why = "Cannot write " + file + ": " + S(reason);
        return lock->heldByAnother() ? TOutcome::Busy : TOutcome::Failed;
    }
    // A file that is gone by now gets the list whole, as the writer left it.
    TStrings now = change.Before;
    if (QFileInfo::exists(Q(file))) {
        std::string reason;
        std::optional<TStrings> read = ReadIncomingLines(file, &reason);
        if (!read) {
            why = "Cannot read " + file + ": " + reason;
            return TOutcome::Failed;
        }
        now = std::move(*read);
    }
    TStrings list = change.Key ? LayKeyedListChanges(change.Before, change.After, now, change.Key, notLaid)
                               : LayListChanges(change.Before, change.After, now);
    if (now != change.Before) {
        if (change.Less)
            placeInOrder(list, EntriesPutIn(change.Before, change.After), change.Less);
        if (change.Settle)
            change.Settle(list);
    }
    if (std::string reason; !WriteLinesWhole(file, list, "\r\n", &reason)) {
        why = "Cannot write " + file + ": " + reason;
        return TOutcome::Failed;
    }
    // The other copy may write the file while the writer reads what was not written.
    lock.reset();
    SayChangesOfGoneItems(file, "took these entries out of", notLaid);
    if (change.Written) {
        if (wait.Nested)
            // Code of another window may be reading the list its owner holds: it follows the file
            // once that window's loop is done.
            sharedwrites::AfterNestedLoops(owner, [written = change.Written, list = std::move(list)] { written(list); });
        else
            change.Written(list);
    }
    return TOutcome::Written;
}

// The changes not yet written, by owner and file: a later change of the file goes with them.
std::map<std::pair<const void*, std::string>, std::weak_ptr<TListChange>>& unwritten()
{
    static std::map<std::pair<const void*, std::string>, std::weak_ptr<TListChange>> changes;
    return changes;
}

} // namespace

bool WriteListChange(const void* owner, TListChange change)
{
    auto& held = unwritten();
    std::erase_if(held, [](const auto& entry) { return entry.second.expired(); });
    const std::pair<const void*, std::string> key{owner, change.FileName};
    std::shared_ptr<TListChange> carried = held[key].lock();
    if (carried) {
        TStrings notLaid;
        carried->After = change.Key ? LayKeyedListChanges(change.Before, change.After, carried->After, change.Key, notLaid)
                                    : LayListChanges(change.Before, change.After, carried->After);
        carried->Key = std::move(change.Key);
        carried->Less = std::move(change.Less);
        carried->Settle = std::move(change.Settle);
        carried->Written = std::move(change.Written);
    } else {
        carried = std::make_shared<TListChange>(std::move(change));
        held[key] = carried;
    }
    return sharedwrites::Write(
        owner, carried->FileName,
        [owner, carried](const sharedwrites::TWait& wait, std::string& why) {
            return writeChange(owner, *carried, wait, why);
        },
        [carried] { return described(*carried); });
}

void SayChangesOfGoneItems(const std::string& fileName, const std::string& how, const TStrings& items)
{
    if (items.empty())
        return;
    std::string names;
    for (const std::string& item : items)
        names += "\n" + item;
    WarnUser("Not Written", "Another copy of the program " + how + " " + fileName +
                                " while this copy changed them, so the changes were not written:" + names);
}
