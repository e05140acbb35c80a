// The document of a file two running copies of the program write: each write carries only what
// this copy changed onto the file as it is on disk then, and a read takes in what the other wrote.
#include "core/uBigIni.h"

#include "core/IniText.h"
#include "core/SharedWrites.h"
#include "core/uBigIniSharing.h"
#include "core/uSectionList.h"
#include "platform/Str.h"

TBigIniFile::TSharing::TSectionChanges& TBigIniFile::TSharing::Changes(const std::string& section)
{
    const auto [it, added] = ByFoldedName.try_emplace(ini::FoldCase(section), Sections.size());
    if (added) {
        Sections.emplace_back();
        Sections.back().Name = section;
    }
    return Sections[it->second];
}

void TBigIniFile::TSharing::Clear()
{
    Sections.clear();
    ByFoldedName.clear();
    Moves.clear();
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

void TBigIniFile::noteKey(const std::string& section, const std::string& key)
{
    if (!sharing_ || listWrite_)
        return;
    TSharing::TSectionChanges& changes = sharing_->Changes(section);
    if (!changes.Erased && changes.FoldedKeys.insert(ini::FoldCase(key)).second)
        changes.Keys.push_back(key);
}

void TBigIniFile::noteErased(const std::string& section)
{
    if (!sharing_)
        return;
    TSharing::TSectionChanges& changes = sharing_->Changes(section);
    changes.Erased = true;
    changes.List = false;
    changes.Keys.clear();
    changes.FoldedKeys.clear();
}

void TBigIniFile::noteList(const std::string& section)
{
    if (sharing_)
        sharing_->Changes(section).List = true;
}

void TBigIniFile::noteMove(const std::string& section, bool toFront)
{
    if (sharing_)
        sharing_->Moves.emplace_back(section, toFront);
}

bool TBigIniFile::layChangesOverFile()
{
    const platform::FileStamp stamp = platform::fileStamp(Q(fileName_));
    const TBigIniReadOptions options = sharing_->ReadOptions(fileName_);
    TBigIniFile file(fileName_, options);
    // Only this document writes: the one read gives it its text.
    file.Detach();
    if (file.ReadFailed()) {
        lastError_ = file.LastError();
        return false;
    }
    // What stood after a cut is lost to the file, not erased by another copy.
    if (options.CutShort)
        for (const TIniSection& mine : sections_->All())
            mine.ForEachLine([&](const std::string& line) {
                const std::size_t eq = line.find('=');
                if (eq == std::string::npos)
                    return;
                std::ptrdiff_t slot;
                TIniSection* theirs = file.findItem(mine.Name(), line.substr(0, eq), true, slot);
                if (slot < 0)
                    theirs->Append(line);
            });
    for (const TSharing::TSectionChanges& changes : sharing_->Sections) {
        const TIniSection* mine = sections_->Find(changes.Name);
        if (changes.Erased) {
            file.sections_->Erase(changes.Name);
            if (mine && mine->LineCount() > 0) {
                TIniSection* copy = file.sections_->Add(mine->Name());
                mine->ForEachLine([copy](const std::string& line) { copy->Append(line); });
            }
            continue;
        }
        if (changes.List) {
            TStrings items;
            ReadNumberedList(changes.Name, items);
            file.WriteNumberedList(changes.Name, items);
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
    for (const auto& [section, toFront] : sharing_->Moves) {
        if (toFront)
            file.MoveSectionToFront(section);
        else
            file.MoveSectionToEnd(section);
    }
    sections_ = std::move(file.sections_);
    // What readers derived from the document before is stale.
    revision_ = file.revision_;
    if (!changed_)
        writtenRevision_ = revision_;
    sharing_->Read = stamp;
    readFailed_ = false;
    return true;
}

bool TBigIniFile::TakeInOtherWrites()
{
    if (!sharing_ || fileName_.empty() || detached_)
        return false;
    const platform::FileStamp now = platform::fileStamp(Q(fileName_));
    // A file gone keeps the document as it is: its next write puts it all back.
    if (now == sharing_->Read || !now.exists)
        return false;
    return layChangesOverFile();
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
        if (!layChangesOverFile())
            return TOutcome::Failed;
        // The marks a write puts in go over the file's text as they went over this document's.
        if (beforeWrite_ && !inBeforeWrite_) {
            inBeforeWrite_ = true;
            beforeWrite_(*this);
            inBeforeWrite_ = false;
        }
    }
    if (!writeWhole())
        return TOutcome::Failed;
    sharing_->Read = platform::fileStamp(Q(fileName_));
    sharing_->Clear();
    return TOutcome::Written;
}
