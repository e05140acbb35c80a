#pragma once
// The one storage class: a whole INI text file held in memory, changed through its operations
// and written back whole when it changed.
#include "platform/SharedFile.h"
#include "platform/TColor.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using TStrings = std::vector<std::string>;

// Read options; all off unless a caller asks. Every read takes the whole file: a character 26 (an
// old end-of-text mark) is a byte of its line like any other, never the end of the text.
struct TBigIniReadOptions {
    bool SkipCommentLines = false;
    bool SkipLinesWithoutEquals = false;
    bool TrimAroundEquals = false;
    bool StripValueQuotes = false;
    bool TrimLineEnds = false;
    // A last line that no line break ends (where a file was cut short) is not read.
    bool SkipUnendedLastLine = false;
    // The file does not read whole: a shared document that reads it again keeps what it holds and
    // the file lacks (see OpenShared).
    bool CutShort = false;
};

// A document that holds this section writes it after every other one, whoever changed it: a file
// that must show it was written to its end (the settings file) ends with it, and a file cut
// anywhere before its end lacks it.
inline constexpr char kClosingSection[] = "EndOfFile";

class TSectionList;
class TIniSection;
namespace sharedwrites {
enum class TOutcome;
struct TWait;
} // namespace sharedwrites

// A section the file names again after the one the document holds: the document reads the first
// one, and `Lines` lines of the later ones are not in it.
struct TRepeatedSection {
    std::string Name;
    std::size_t Lines = 0;
};

// True when the file's text ends as every write of a document ends it: with the empty line that
// follows each section. A file cut short (a full disk, an interrupted copy) almost never does.
bool IniFileEndsWhole(const std::string& fileName);
// True when the file's text ends with a line break: a file cut inside a line does not.
bool IniFileEndsWithLineBreak(const std::string& fileName);

class TBigIniFile {
public:
    // Reads the file's text at once (core/IniFileText.h: a file another program saved in UTF-16 or
    // another code page reads as its text, and is written as UTF-8 once it is changed); a missing
    // file gives an empty document with that name. A section the file names twice is read as the
    // first one holds it (when that one holds no line yet, the later lines are its lines); the
    // later lines are left out, and every write then leaves them out of the file, which is kept as
    // found beside it first (see UpdateFile).
    explicit TBigIniFile(const std::string& fileName, const TBigIniReadOptions& options = {});
    // Writes the document back when it changed.
    ~TBigIniFile();
    TBigIniFile(const TBigIniFile&) = delete;
    TBigIniFile& operator=(const TBigIniFile&) = delete;

    // Names match without regard to case. A value may hold line breaks: the file keeps them as
    // U+2028 (LF) and U+2029 (CR) so that they never start a line, and ReadString gives them back.
    std::string ReadString(const std::string& section, const std::string& key, const std::string& def) const;
    // Writes the key's line, an empty key's ("=value") too: a value write never erases anything.
    void WriteString(const std::string& section, const std::string& key, const std::string& value);
    std::int32_t ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const;
    void WriteInteger(const std::string& section, const std::string& key, std::int32_t value);
    bool ReadBool(const std::string& section, const std::string& key, bool def) const;
    void WriteBool(const std::string& section, const std::string& key, bool value);
    TColor ReadColor(const std::string& section, const std::string& key, TColor def) const;
    void WriteColor(const std::string& section, const std::string& key, TColor value);

    // Renames the section or the key of the section (the key keeps its value and place); false when
    // there is none of that name or the new name is another's.
    bool RenameSection(const std::string& section, const std::string& to);
    bool RenameKey(const std::string& section, const std::string& key, const std::string& to);

    void ReadSection(const std::string& section, TStrings& keys) const;
    // True when the section holds a line (an empty section is never written).
    bool HasSection(const std::string& section) const;
    void ReadSections(TStrings& names) const;
    void ReadSectionValues(const std::string& section, TStrings& lines) const;
    // The section the file ends with: the last one that holds a line ("" when none does).
    std::string LastSection() const;
    // Moves the section, lines and all, to the end of the document (nothing when there is none).
    void MoveSectionToEnd(const std::string& section);
    // The same to the start of the document.
    void MoveSectionToFront(const std::string& section);
    void EraseSection(const std::string& section);
    void DeleteKey(const std::string& section, const std::string& key);
    void ReadAll(TStrings& lines) const;

    // Lists longer than this are damaged files; a numbered list reads at most this many items.
    static constexpr std::int32_t MaxListItems = 1000000;

    // The items of a counted list the section holds: up to the last item there (item i is there
    // when the section holds a key of one of `prefixes` followed by i, the items numbered from
    // `first`), at most MaxListItems. A list counted by "Count" is the items it holds whatever its
    // count says, more or fewer (a count that disagrees is damage its open says, IniReadAround.h);
    // one counted by a key of another name (a record's "<name>Count" lines) reads no item past its
    // count, since older writes left lines there. A missing item keeps its place; none is made up
    // after the last. 0 when the section holds no `countKey`.
    std::int32_t CountedItems(const std::string& section, const std::string& countKey,
                              const std::vector<std::string_view>& prefixes, std::int32_t first) const;
    // The numbered list of the section: "Count" items (CountedItems), item i the value of key "i",
    // `def` for one that is missing.
    void ReadNumberedList(const std::string& section, TStrings& items, const std::string& def = std::string()) const;
    void WriteNumberedList(const std::string& section, const TStrings& items);

    // Writes the whole document when it changed, through a temporary file renamed over the old one.
    // Returns false when the write failed: the old file stays whole and the document stays changed.
    // When the file names a section twice, the file as found is kept beside it first ("<name> -
    // Repeated Sections") and the writer is told, once, where; a write whose copy cannot be made is
    // not made. A document opened shared waits for the other copy as core/SharedWrites.h says: its
    // write may be left pending (true, the document still changed, WritePending() until it is made),
    // and a write that fails is said there, once, whoever called.
    bool UpdateFile();
    // A write of this shared document waits for the other copy to let go of the file.
    bool WritePending() const;

    // While writes are held, UpdateFile writes nothing and reports success; the document keeps its
    // changes, and the last ReleaseWrites writes it once (when it changed) and reports that write.
    // A long run of edits (an export stamping every chapter, an import of many files) then writes
    // the file once instead of once per step. Holds nest.
    void HoldWrites() { ++holds_; }
    bool ReleaseWrites();
    bool WritesHeld() const { return holds_ > 0; }

    // Runs at the start of every UpdateFile that is not held, changed or not, and may change the
    // document: what the document mirrors from elsewhere then goes into the same write as the
    // change that called for it. The write a document makes as it is destroyed does not run it
    // (the hook's owner may be gone by then).
    using TBeforeWrite = std::function<void(TBigIniFile&)>;
    void SetBeforeWrite(TBeforeWrite hook) { beforeWrite_ = std::move(hook); }
    // Runs after every write UpdateFile made (not the destructor's): what the document's owner keeps
    // of what the file holds follows it.
    using TAfterWrite = std::function<void(const TBigIniFile&)>;
    void SetAfterWrite(TAfterWrite hook) { afterWrite_ = std::move(hook); }

    // ---- A file one running copy of the program keeps as its own (a work): what a write does when
    // the file changed on disk since this document last read or wrote it.

    // Asked with the document before it writes over such a file: true writes over it; false leaves
    // the file as it is, the write is not made (UpdateFile gives false, OverwriteRefused() true and
    // LastError says why) and the document keeps its changes. Without a check a write writes over
    // the file, as a document that nobody else writes does. The write a document makes as it is
    // destroyed writes over no such file (nobody is left to ask).
    using TOverwriteCheck = std::function<bool(const TBigIniFile&)>;
    void SetOverwriteCheck(TOverwriteCheck check) { overwriteCheck_ = std::move(check); }
    // The file on disk is another than the one this document last read or wrote (its size, its time
    // or the file itself moved); a file that is gone is none.
    bool FileChangedOnDisk() const;
    // The last UpdateFile was not made because the overwrite check kept the file as it is.
    bool OverwriteRefused() const { return overwriteRefused_; }
    // Makes `change` in the document and writes it. When the document has an overwrite check and its
    // file changed on disk, nobody is asked: the change is made in the file as it is now, which is
    // written with `shapeFile` as its before-write hook, and nothing else of this document goes with
    // it (a change that changed nothing in the document lays nothing); the document keeps the change
    // without counting it as unwritten, and its file still counts as changed on disk. False when the
    // write failed (LastError says why).
    bool WriteChangeOntoFile(const std::function<void(TBigIniFile&)>& change, const TBeforeWrite& shapeFile = {});

    // How a document whose file another running copy of the program may write reads that file.
    using TReadOptionsFor = std::function<TBigIniReadOptions(const std::string& fileName)>;
    // The document of a file that two running copies of the program may write at once (the settings
    // file). It remembers what it changes (the keys it wrote or deleted, the sections it erased, and
    // of each numbered list it wrote, the list as it held it before), and each UpdateFile lays only
    // that over the file as it is on disk then: under a lock beside the file, the file is read again
    // when it moved (its size, its time or the file itself) since this document last read or wrote
    // it; a key this document changed wins, every other key is the file's, a section it erased
    // stays erased (and holds only what it wrote after), a list gets the entries this document put
    // in, took out or moved (LayListChanges), laid onto the list as the file holds it then; from a
    // file cut short, what this document holds and the file lacks is kept too. The result is
    // written whole and becomes the document. A file that is gone by then gets the whole document.
    static std::unique_ptr<TBigIniFile> OpenShared(const std::string& fileName, TReadOptionsFor readOptions);
    // Takes in what another copy wrote since this document last read or wrote its file, with this
    // document's changes not yet written laid over it: its readers see the file as it is now. True
    // when the document took something in. Nothing for a document not opened shared.
    bool TakeInOtherWrites();

    // Within its life, what the document is changed by is no change of the writer's: the start
    // cleaning or settling what it read, a default written where the file held nothing. Of a shared
    // document, each section so changed is laid onto the file only while the file holds that
    // section as this document held it before (the keys the writer changed in it aside): what
    // another copy wrote of it meanwhile stands. Nothing for a document not opened shared.
    class TSettling {
    public:
        explicit TSettling(TBigIniFile& doc);
        ~TSettling();
        TSettling(const TSettling&) = delete;
        TSettling& operator=(const TSettling&) = delete;

    private:
        TBigIniFile& doc_;
    };

    // From now on the document never writes its file: UpdateFile fails (LastError says so) and the
    // destructor writes nothing. For a document read to be looked at, whose changes in memory
    // (values cleaned for reading) must not reach the file.
    void Detach();

    const std::string& FileName() const { return fileName_; }
    bool Changed() const { return changed_; }
    // Moves on with every change of the held text, and no two documents ever share a value: what a
    // reader derives from the document (and keeps with this value) is stale once the value differs.
    std::uint64_t Revision() const { return revision_; }
    // The revision its file holds: the one read, or the one last written whole (0 before either).
    std::uint64_t WrittenRevision() const { return writtenRevision_; }
    // The file existed but could not be read; the document is then empty and never written.
    bool ReadFailed() const { return readFailed_; }
    // The sections the file names again, whose later lines the document does not hold (none once a
    // write has left them out of the file).
    const std::vector<TRepeatedSection>& RepeatedSections() const { return repeated_; }
    // The name on the file's last line that names a section, as read: the section the file ends
    // in, a section named a second time at its end included. "" when no line names one.
    const std::string& LastHeading() const { return lastHeading_; }
    // What went wrong with the last failed read or write.
    const std::string& LastError() const { return lastError_; }

private:
    // The section (created when asked and missing) and the slot of the key's first line, or -1.
    TIniSection* findItem(const std::string& section, const std::string& key, bool createSection,
                          std::ptrdiff_t& slot) const;
    void deleteNumberedKeys(const std::string& section, std::int32_t oldCount);
    void touch();

    // What a shared document changed since its last write, and how that is laid onto its file
    // (uBigIniShared.cpp).
    struct TSharing;
    // What UpdateFile does once its hooks ran and the document is one to write: the checks, then the
    // write (LastError says why one was not made).
    sharedwrites::TOutcome writeOut(const sharedwrites::TWait& wait);
    // The shared document's part of it, under the lock, which it waits for as `wait` says.
    sharedwrites::TOutcome writeShared(const sharedwrites::TWait& wait);
    bool writeWhole();

    std::string fileName_;
    TBigIniReadOptions readOptions_;
    // The file as this document last read or wrote it.
    platform::FileStamp seen_;
    TOverwriteCheck overwriteCheck_;
    bool overwriteRefused_ = false;
    bool changed_ = false;
    std::uint64_t revision_;
    std::uint64_t writtenRevision_ = 0;
    int holds_ = 0;
    TBeforeWrite beforeWrite_;
    TAfterWrite afterWrite_;
    bool inBeforeWrite_ = false;
    bool readFailed_ = false;
    bool detached_ = false;
    std::string lastError_;
    std::vector<TRepeatedSection> repeated_;
    std::string lastHeading_;
    std::unique_ptr<TSectionList> sections_;
    std::unique_ptr<TSharing> sharing_;
    // Set while a numbered list is written: its keys are noted as the one list.
    bool listWrite_ = false;
};

// Holds the writes of the document in `slot` for its lifetime (see TBigIniFile::HoldWrites). When
// the slot holds another document by then (the work was closed or replaced), the one it held
// has written itself on closing and nothing is written here.
class TWriteBatch {
public:
    explicit TWriteBatch(std::unique_ptr<TBigIniFile>& slot);
    ~TWriteBatch();
    TWriteBatch(const TWriteBatch&) = delete;
    TWriteBatch& operator=(const TWriteBatch&) = delete;
    // Ends the hold now: false when the document's one write failed (its LastError says why).
    bool Finish();

private:
    std::unique_ptr<TBigIniFile>& slot_;
    TBigIniFile* doc_;
};

// Colour texts: "clWhite" for the 53 named colours, "$00F0F0F0" for any other value.
std::string ColorToString(TColor c);
// False when the text is neither a colour name nor a number.
bool StringToColor(const std::string& text, TColor& out);
