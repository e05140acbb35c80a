#pragma once
// What a shared document (TBigIniFile::OpenShared) keeps beside its text: how its file is read,
// what the file was when the document last read or wrote it, and what the document changed since
// its last write; and how that is laid onto the file as it is now. Only the INI engine's own
// sources include this.
#include "core/uBigIni.h"
#include "platform/SharedFile.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

struct TBigIniFile::TSharing {
    // What the document changed in one section since its last write.
    struct TSectionChanges {
        std::string Name;
        // Erased: the section is what the document holds of it, nothing of the file's.
        bool Erased = false;
        // Its numbered list was written: the list as the document held it before, so that its
        // change is the entries it put in, took out or moved since.
        std::optional<TStrings> ListBase;
        // The keys written or deleted, in the order first changed (as first written).
        std::vector<std::string> Keys;
        std::unordered_set<std::string> FoldedKeys;
    };
    // A section changed while settling (TSettling): its lines as the document held them before.
    struct TSettled {
        std::string Name;
        TStrings Lines;
    };
    // The file as it is now with this document's changes laid on (ReadLaid), and what the
    // document's notes become once it takes that in (Take).
    struct TLaid {
        std::unique_ptr<TBigIniFile> File;
        platform::FileStamp Stamp;
        // Of each section with a list change (by its place in Sections), the list as the file held it.
        std::vector<std::pair<std::size_t, TStrings>> ListBases;
        // The settled sections the file still held as read (by their place in Settled).
        std::vector<bool> SettledKept;
    };

    TReadOptionsFor ReadOptions;
    platform::FileStamp Read;
    std::vector<TSectionChanges> Sections;
    std::unordered_map<std::string, std::size_t> ByFoldedName;
    // Sections moved to the front (true) or the end (false), in order.
    std::vector<std::pair<std::string, bool>> Moves;
    std::vector<TSettled> Settled;
    int Settling = 0;

    TSectionChanges& Changes(const std::string& section);
    const TSectionChanges* Find(const std::string& section) const;
    void Clear();

    void NoteKey(const std::string& section, const std::string& key);
    void NoteErased(const std::string& section);
    // `before`: the list as the document held it before this write of it, when no earlier change
    // of it is noted (see NeedsListBase).
    void NoteList(const std::string& section, std::optional<TStrings> before);
    bool NeedsListBase(const std::string& section) const;
    void NoteMove(const std::string& section, bool toFront);
    // Before the document changes `section` while settling: the section as it holds it then.
    void SettleBefore(const TBigIniFile& doc, const std::string& section);

    // Reads the file as it is now and lays the document's changes over it; null (the document's
    // LastError says why) when the file could not be read.
    std::optional<TLaid> ReadLaid(TBigIniFile& doc) const;
    // The document becomes what was laid, and its notes what they are over that.
    void Take(TBigIniFile& doc, TLaid& laid);
    // The sections of the writer's changes, in words ("" when only settled ones).
    std::string Described() const;
};
