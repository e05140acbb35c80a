#include "core/SharedListFile.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/ListChanges.h"
#include "core/SharedWrites.h"
#include "platform/SharedFile.h"
#include "platform/Str.h"

#include <QFileInfo>

#include <map>
#include <memory>
#include <utility>

namespace {

using sharedwrites::TOutcome;

sharedwrites::TOutcome writeChange(const TListChange& change, const sharedwrites::TWait& wait, std::string& why)
{
    const std::string& file = change.FileName;
    platform::SharedFileLock lock(Q(file));
    if (QString reason; !lock.lock(reason, wait.Ms, wait.WhileWaiting)) {
        why = "Cannot write " + file + ": " + S(reason);
        return lock.heldByAnother() ? TOutcome::Busy : TOutcome::Failed;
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
    TStrings list = LayListChanges(change.Before, change.After, now);
    if (now != change.Before && change.Settle)
        change.Settle(list);
    if (std::string reason; !WriteLinesWhole(file, list, "\r\n", &reason)) {
        why = "Cannot write " + file + ": " + reason;
        return TOutcome::Failed;
    }
    if (change.Written)
        change.Written(list);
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
        carried->After = LayListChanges(change.Before, change.After, carried->After);
        carried->Settle = std::move(change.Settle);
        carried->Written = std::move(change.Written);
    } else {
        carried = std::make_shared<TListChange>(std::move(change));
        held[key] = carried;
    }
    return sharedwrites::Write(owner, carried->FileName, [carried](const sharedwrites::TWait& wait, std::string& why) {
        return writeChange(*carried, wait, why);
    });
}
