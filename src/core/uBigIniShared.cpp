// The document of a file two running copies of the program write: each write carries only what
// this copy changed onto the file as it is on disk then, and a read takes in what the other wrote.
#include "core/uBigIni.h"

#include "core/IniText.h"
#include "core/ListChanges.h"
#include "core/SharedWrites.h"
#include "core/uBigIniSharing.h"
#include "core/uSectionList.h"
#include "platform/Str.h"

#include <algorithm>

namespace {

// "Count" or an item number of a numbered list (folded): the list's keys.
bool isListKey(std::string_view folded)
{
    return folded == "count" || (!folded.empty() && folded[0] >= '1' && folded[0] <= '9' &&
                                 std::all_of(folded.begin(), folded.end(), [](char c) { return c >= '0' && c <= '9'; }));
}

// The lines of a section (none when there is none), less those of the keys the document changed
// in it, which its own write decides whatever the file holds.
// (`keys`: the keys changed, folded; `list`: its numbered list too.)
TStrings linesAside(const TIniSection* section, const std::unordered_set<std::string>* keys = nullptr, bool list = false)
{
    TStrings lines;
    if (!section)
        return lines;
    section->ForEachLine([&](const std::string& line) {
        if (keys) {
            const std::size_t eq = line.find('=');
            if (eq != std::string::npos) {
                const std::string folded = ini::FoldCase(std::string_view(line).substr(0, eq));
                if (keys->count(folded) > 0 || (list && isListKey(folded)))
                    return;
            }
        }
        lines.push_back(line);
    });
    return lines;
}

void copyLines(TIniSection& to, const TIniSection* from)
{
    to.Clear();
    if (from)
        from->ForEachLine([&to](const std::string& line) { to.Append(line); });
}

} // namespace

TBigIniFile::TSharing::TSectionChanges& TBigIniFile::TSharing::Changes(const std::string& section)
{
    const auto [it, added] = ByFoldedName.try_emplace(ini::FoldCase(section), Sections.size());
    if (added) {
        Sections.emplace_back();
        Sections.back().Name = section;
    }
    return Sections[it->second];
}

const TBigIniFile::TSharing::TSectionChanges* TBigIniFile::TSharing::Find(const std::string& section) const
{
    const auto it = ByFoldedName.find(ini::FoldCase(section));
    return it == ByFoldedName.end() ? nullptr : &Sections[it->second];
}

void TBigIniFile::TSharing::Clear()
{
    Sections.clear();
    ByFoldedName.clear();
    Moves.clear();
    Settled.clear();
}

void TBigIniFile::TSharing::NoteKey(const std::string& section, const std::string& key)
{
    if (Settling > 0)
        return;
    TSectionChanges& changes = Changes(section);
    if (!changes.Erased && changes.FoldedKeys.insert(ini::FoldCase(key)).second)
        changes.Keys.push_back(key);
}

void TBigIniFile::TSharing::NoteErased(const std::string& section)
{
    if (Settling > 0)
        return;
    TSectionChanges& changes = Changes(section);
    changes.Erased = true;
    changes.ListBase.reset();
    changes.Keys.clear();
    changes.FoldedKeys.clear();
}

bool TBigIniFile::TSharing::NeedsListBase(const std::string& section) const
{
    if (Settling > 0)
        return false;
    const TSectionChanges* changes = Find(section);
    return !changes || (!changes->Erased && !changes->ListBase);
}

void TBigIniFile::TSharing::NoteList(const std::string& section, std::optional<TStrings> before)
{
    if (Settling > 0)
        return;
    TSectionChanges& changes = Changes(section);
    if (!changes.Erased && !changes.ListBase && before)
        changes.ListBase = std::move(before);
}

void TBigIniFile::TSharing::NoteMove(const std::string& section, bool toFront)
{
    if (Settling == 0)
        Moves.emplace_back(section, toFront);
}

void TBigIniFile::TSharing::SettleBefore(const TBigIniFile& doc, const std::string& section)
{
    if (Settling == 0)
        return;
    const std::string folded = ini::FoldCase(section);
    for (const TSettled& s : Settled)
        if (ini::FoldCase(s.Name) == folded)
            return;
    Settled.push_back({section, linesAside(doc.sections_->Find(section))});
}

std::optional<TBigIniFile::TSharing::TLaid> TBigIniFile::TSharing::ReadLaid(TBigIniFile& doc) const
{
    TLaid laid;
    // Stamped before the read: a write of another copy during it shows as a move at the next look.
    laid.Stamp = platform::fileStamp(Q(doc.fileName_));
    const TBigIniReadOptions options = ReadOptions(doc.fileName_);
    laid.File = std::make_unique<TBigIniFile>(doc.fileName_, options);
    TBigIniFile& file = *laid.File;
    // Only this document writes: the one read gives it its text.
    file.Detach();
    if (file.ReadFailed()) {
        doc.lastError_ = file.LastError();
        return std::nullopt;
    }
    // What stood after a cut is lost to the file, not erased by another copy.
    if (options.CutShort)
        for (const TIniSection& mine : doc.sections_->All())
            mine.ForEachLine([&](const std::string& line) {
                const std::size_t eq = line.find('=');
                if (eq == std::string::npos)
                    return;
                std::ptrdiff_t slot;
                TIniSection* theirs = file.findItem(mine.Name(), line.substr(0, eq), true, slot);
                if (slot < 0)
                    theirs->Append(line);
            });
    // What the start settled goes only where the file still holds what it read; the writer's
    // changes go over it.
    for (const TSettled& settled : Settled) {
        const TSectionChanges* changes = Find(settled.Name);
        TIniSection* theirs = file.sections_->Find(settled.Name);
        bool held = !changes || !changes->Erased;
        if (held) {
            TIniSection asRead(settled.Name);
            for (const std::string& line : settled.Lines)
                asRead.Append(line);
            const auto* keys = changes ? &changes->FoldedKeys : nullptr;
            const bool list = changes && changes->ListBase;
            held = linesAside(theirs, keys, list) == linesAside(&asRead, keys, list);
        }
        laid.SettledKept.push_back(held);
        if (!held)
            continue;
        const TIniSection* mine = doc.sections_->Find(settled.Name);
        if (theirs)
            copyLines(*theirs, mine);
        else if (mine && mine->LineCount() > 0)
            copyLines(*file.sections_->Add(mine->Name()), mine);
    }
    for (std::size_t i = 0; i < Sections.size(); ++i) {
        const TSectionChanges& changes = Sections[i];
        const TIniSection* mine = doc.sections_->Find(changes.Name);
        if (changes.Erased) {
            file.sections_->Erase(changes.Name);
            if (mine && mine->LineCount() > 0)
                copyLines(*file.sections_->Add(mine->Name()), mine);
            continue;
        }
        if (changes.ListBase) {
            TStrings items, theirs;
            doc.ReadNumberedList(changes.Name, items);
            file.ReadNumberedList(changes.Name, theirs);
            if (items != *changes.ListBase) {
                const TStrings list = LayListChanges(*changes.ListBase, items, theirs);
                if (list != theirs || file.ReadInteger(changes.Name, "Count", -1) != static_cast<std::int32_t>(list.size()))
                    file.WriteNumberedList(changes.Name, list);
            }
            laid.ListBases.emplace_back(i, std::move(theirs));
        }
        for (const std::string& key : changes.Keys) {
            std::ptrdiff_t slot = -1;
            if (mine)
                slot = mine->Find(ini::FoldCase(key));
            if (slot < 0) {
                file.DeleteKey(changes.Name, key);
                continue;
            }
            std::ptrdiff_t theirs;
            TIniSection* s = file.findItem(changes.Name, key, true, theirs);
            const std::string& line = mine->LineAt(static_cast<std::size_t>(slot));
            if (theirs < 0)
                s->Append(line);
            else
                s->Replace(static_cast<std::size_t>(theirs), line);
        }
    }
    for (const auto& [section, toFront] : Moves) {
        if (toFront)
            file.MoveSectionToFront(section);
        else
            file.MoveSectionToEnd(section);
    }
    return laid;
}

void TBigIniFile::TSharing::Take(TBigIniFile& doc, TLaid& laid)
{
    for (auto& [i, theirs] : laid.ListBases)
        Sections[i].ListBase = std::move(theirs);
    std::size_t at = 0;
    std::erase_if(Settled, [&](const TSettled&) { return !laid.SettledKept[at++]; });
    doc.sections_ = std::move(laid.File->sections_);
    // What readers derived from the document before is stale.
    doc.revision_ = laid.File->revision_;
    if (!doc.changed_)
        doc.writtenRevision_ = doc.revision_;
    Read = laid.Stamp;
    doc.readFailed_ = false;
}

std::string TBigIniFile::TSharing::Described() const
{
    std::string names;
    std::size_t named = 0;
    for (const TSectionChanges& changes : Sections) {
        if (!changes.Erased && !changes.ListBase && changes.Keys.empty())
            continue;
        if (named == 6) {
            names += " and more";
            break;
        }
        names += (named++ == 0 ? "" : ", ") + std::string("[") + changes.Name + "]";
    }
    return names.empty() ? names : "its changes to " + names;
}

TBigIniFile::TSettling::TSettling(TBigIniFile& doc) : doc_(doc)
{
    if (doc_.sharing_)
        ++doc_.sharing_->Settling;
}

TBigIniFile::TSettling::~TSettling()
{
    if (doc_.sharing_)
        --doc_.sharing_->Settling;
}

std::unique_ptr<TBigIniFile> TBigIniFile::OpenShared(const std::string& fileName, TReadOptionsFor readOptions)
{
    // Stamped before the read: a write of another copy during it shows as a move at the next look.
    const platform::FileStamp stamp = platform::fileStamp(Q(fileName));
    auto doc = std::make_unique<TBigIniFile>(fileName, readOptions(fileName));
    doc->sharing_ = std::make_unique<TSharing>();
    doc->sharing_->ReadOptions = std::move(readOptions);
    doc->sharing_->Read = stamp;
    return doc;
}

bool TBigIniFile::TakeInOtherWrites()
{
    if (!sharing_ || fileName_.empty() || detached_)
        return false;
    const platform::FileStamp now = platform::fileStamp(Q(fileName_));
    // A file gone keeps the document as it is: its next write puts it all back.
    if (now == sharing_->Read || !now.exists)
        return false;
    std::optional<TSharing::TLaid> laid = sharing_->ReadLaid(*this);
    if (!laid)
        return false;
    sharing_->Take(*this, *laid);
    return true;
}

sharedwrites::TOutcome TBigIniFile::writeShared(const sharedwrites::TWait& wait)
{
    using sharedwrites::TOutcome;
    platform::SharedFileLock lock(Q(fileName_));
    if (QString why; !lock.lock(why, wait.Ms, wait.WhileWaiting)) {
        lastError_ = "Cannot write " + fileName_ + ": " + S(why);
        return lock.heldByAnother() ? TOutcome::Busy : TOutcome::Failed;
    }
    const platform::FileStamp now = platform::fileStamp(Q(fileName_));
    if (now != sharing_->Read && now.exists) {
        std::optional<TSharing::TLaid> laid = sharing_->ReadLaid(*this);
        if (!laid)
            return TOutcome::Failed;
        // The marks a write puts in go over the file's text as they went over this document's.
        const auto mark = [this](TBigIniFile& doc) {
            if (beforeWrite_ && !inBeforeWrite_) {
                inBeforeWrite_ = true;
                beforeWrite_(doc);
                inBeforeWrite_ = false;
            }
        };
        if (wait.Nested) {
            // Code of another window may be reading this document: the file gets what was laid,
            // and the document takes it in at its next read, the file having moved since.
            mark(*laid->File);
            if (!laid->File->writeWhole()) {
                lastError_ = laid->File->LastError();
                return TOutcome::Failed;
            }
            sharing_->Clear();
            changed_ = false;
            return TOutcome::Written;
        }
        sharing_->Take(*this, *laid);
        mark(*this);
    }
    if (!writeWhole())
        return TOutcome::Failed;
    sharing_->Read = platform::fileStamp(Q(fileName_));
    sharing_->Clear();
    return TOutcome::Written;
}
