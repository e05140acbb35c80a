/*
 * Holds an INI file in memory as an ordered list of sections with their raw lines, serves typed
 * reads from them and writes the whole text back once something has changed. TIniReader fills the
 * sections from the file's text; reads then look up one line or walk a section, while edits change
 * lines and call touch(), which marks the document changed and gives it a new revision. UpdateFile
 * decides whether a write is due (holds, the before-write hook, detachment), and writeOut refuses
 * the risky ones before writeWhole or writeShared puts the text on disk. In a shared document
 * SettleBefore has to come before the lines change, and the note of what changed comes after.
 */
#include "core/uBigIni.h"

#include "core/IniFileText.h"
#include "core/IniReadAround.h"
#include "core/IniHeading.h"
#include "core/IniText.h"
#include "core/SharedWrites.h"
#include "core/UserMessages.h"
#include "core/uBigIniSharing.h"
#include "core/uSectionList.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <optional>
#include <unordered_set>

namespace {

// Size of the read and write buffer: one byte less than 512 KiB.
constexpr std::size_t kTextBufferSize = 0x7FFFF;

// The value goes in as given, so callers encode its line breaks first or pass a value that is
// still encoded.
std::string lineOf(const std::string& key, const std::string& value)
{
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line += key;
    line += '=';
    line += value;
    return line;
}

// Turns the text of a file into the document's sections, one line at a time.
class TIniReader {
public:
    // All four arguments are kept by reference and must outlive the reader; sections, repeats and
    // last heading are filled in place as lines arrive.
    TIniReader(TSectionList& sections, const TBigIniReadOptions& options, std::vector<TRepeatedSection>& repeated,
               std::string& lastHeading)
        : sections_(sections), options_(options), repeated_(repeated), lastHeading_(lastHeading)
    {
    }

    // Takes the text in pieces cut at any place, even inside a line or between CR and LF. CR, LF
    // and CRLF each end one line: "a=1\r" followed by "\nb=2\n" gives the lines "a=1" and "b=2".
    void Feed(const char* p, std::size_t n)
    {
        const char* const end = p + n;
        while (p < end) {
            // The flag outlives the call, so an LF that opens the next piece still belongs to the
            // CR that closed the last one and does not end a second, empty line.
            if (afterCR_) {
                afterCR_ = false;
                if (*p == '\n') {
                    ++p;
                    continue;
                }
            }
            const char* q = p;
            while (q < end && *q != '\n' && *q != '\r')
                ++q;
            // No line end in the rest of this piece: it waits in pending_ until a later piece or
            // Finish completes it.
            if (q == end) {
                pending_.append(p, q);
                break;
            }
            if (pending_.empty()) {
                line(std::string(p, q));
            } else {
                pending_.append(p, q);
                line(std::move(pending_));
                // A moved-from string holds an unspecified value, so it is cleared before anything
                // is appended to it again.
                pending_.clear();
            }
            afterCR_ = *q == '\r';
            p = q + 1;
        }
    }

    // Takes the last line when no line end follows it, unless the options leave it out. Repeats
    // that dropped no line are then forgotten, since a write loses nothing of theirs. Erasing
    // shifts the records dropping_ may point to, so no text may be fed after this without Restart.
    void Finish()
    {
        if (!pending_.empty() && !options_.SkipUnendedLastLine)
            line(std::move(pending_));
        pending_.clear();
        std::erase_if(repeated_, [](const TRepeatedSection& r) { return r.Lines == 0; });
    }

    // The text is fed again from its start.
    void Restart()
    {
        sections_.Clear();
        repeated_.clear();
        lastHeading_.clear();
        // Both pointers lead into the lists just emptied, so they must go with them.
        current_ = nullptr;
        dropping_ = nullptr;
        pending_.clear();
        afterCR_ = false;
        first_ = true;
    }

private:
    // The order of the tests matters: comments and headings are recognised in the line as it
    // stands in the file, before applyOptions trims it, so " ;x" with a leading space is not
    // skipped as a comment. The test for "=" sees the trimmed text. Lines before the first heading
    // have neither current_ nor dropping_ and are left out.
    void line(std::string text)
    {
        if (first_) {
            first_ = false;
            // The UTF-8 byte order mark would otherwise become part of the first heading or key.
            if (text.compare(0, 3, "\xEF\xBB\xBF") == 0)
                text.erase(0, 3);
        }
        if (options_.SkipCommentLines && !text.empty() && text[0] == ';')
            return;
        if (text.empty())
            return;
        if (ini::IsSectionHeading(text)) {
            header(ini::SectionNameOf(text));
            return;
        }
        applyOptions(text);
        if (options_.SkipLinesWithoutEquals && text.find('=') == std::string::npos)
            return;
        if (current_)
            current_->Append(std::move(text));
        else if (dropping_)
            ++dropping_->Lines;
    }

    // A section named again keeps the first one; the later one's lines are left out, and counted.
    // A first one that holds no line yet loses nothing to the later: the lines are its own.
    void header(std::string name)
    {
        // Set for repeated headings too, so it holds the last heading in the file's order,
        // whichever section its lines went to.
        lastHeading_ = name;
        dropping_ = nullptr;
        // Add gives null for a name already held, so Find below has a section to return. The null
        // also stays in current_, which makes line() count the coming lines as dropped.
        if ((current_ = sections_.Add(name)))
            return;
        TIniSection* first = sections_.Find(name);
        if (first->LineCount() == 0) {
            current_ = first;
            return;
        }
        // Later repeats share one record: [A] with a line, then [A] with one line and [a] with
        // two, leaves a single record with Lines at 3.
        for (TRepeatedSection& r : repeated_)
            if (ini::FoldCase(r.Name) == ini::FoldCase(first->Name()))
                dropping_ = &r;
        if (!dropping_) {
            repeated_.push_back({first->Name(), 0});
            // Taken after the push, because a growing vector moves its records. The pointer is
            // cleared at each heading, so it is not used across a later push.
            dropping_ = &repeated_.back();
        }
    }

    // The steps build on each other: blanks around "=" go first, so that in `Key = "a b"` the
    // quote directly follows "=" and the line becomes `Key=a b`. Line ends are trimmed last, so a
    // blank behind the closing quote keeps both quotes.
    void applyOptions(std::string& text) const
    {
        if (options_.TrimAroundEquals) {
            const std::size_t eq = text.find('=');
            // A line that begins with "=" has no key to trim and stays as it is.
            if (eq != std::string::npos && eq > 0) {
                std::size_t keyEnd = eq;
                while (keyEnd > 0 && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t'))
                    --keyEnd;
                std::size_t valueStart = eq + 1;
                while (valueStart < text.size() && (text[valueStart] == ' ' || text[valueStart] == '\t'))
                    ++valueStart;
                text = text.substr(0, keyEnd) + '=' + text.substr(valueStart);
            }
        }
        if (options_.StripValueQuotes) {
            const std::size_t eq = text.find('=');
            if (eq != std::string::npos) {
                const std::size_t vlen = text.size() - eq - 1;
                // Two characters at least, so that a lone quote is not taken for both the opening
                // and the closing one: `K="` stays, `K=""` becomes `K=`.
                const char q = vlen >= 2 ? text[eq + 1] : '\0';
                if ((q == '"' || q == '\'') && text.back() == q) {
                    text.pop_back();
                    text.erase(eq + 1, 1);
                }
            }
        }
        if (options_.TrimLineEnds) {
            // Compared as unsigned: where char is signed, the bytes of a non-ASCII UTF-8 character
            // are negative and would be cut off as if they were control characters.
            while (!text.empty() && static_cast<unsigned char>(text.back()) < 33)
                text.pop_back();
        }
    }

    TSectionList& sections_;
    const TBigIniReadOptions& options_;
    std::vector<TRepeatedSection>& repeated_;
    std::string& lastHeading_;
    // Where the lines go: into current_ if it is set, else into the count of dropping_. They are
    // not both set at once.
    TIniSection* current_ = nullptr;
    TRepeatedSection* dropping_ = nullptr;
    // The start of a line whose end has not been fed yet.
    std::string pending_;
    bool afterCR_ = false;
    bool first_ = true;
};

// The key a list item i is stored under is exactly the decimal text of i (1 or more): only such
// a key matches it.
bool isCanonicalNumber(std::string_view key, std::int32_t& n)
{
    // Refuses "", "0", "01", "+1" and "1 ". Ten digits are the length of the largest 32-bit
    // number, 2147483647; a ten-digit key above it is left to ParseInt32.
    if (key.empty() || key.size() > 10 || key[0] < '1' || key[0] > '9' ||
        !std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    return ini::ParseInt32(key, n);
}

// One counter serves all documents, so a document read anew has a different revision from the one
// it replaces, even with the same text. The first number given is 1, and the atomic increment
// keeps two threads from getting the same one.
std::uint64_t nextRevision()
{
    static std::atomic<std::uint64_t> last{0};
    return ++last;
}

} // namespace

// writeWhole closes each section with an empty line, so a file written to its end has two line
// ends in a row there; four characters are enough to hold two CRLF. "k=v\r\n\r\n" passes, while
// "k=v\r\n" and an empty file do not.
bool IniFileEndsWhole(const std::string& fileName)
{
    std::string tail = IniFileTextEnd(fileName, 4);
    auto dropLineEnd = [&tail] {
        // CRLF is tested first, so that the pair counts as one line end and not as two.
        const std::size_t n = tail.ends_with("\r\n") ? 2 : tail.ends_with('\n') || tail.ends_with('\r') ? 1 : 0;
        tail.resize(tail.size() - n);
        return n > 0;
    };
    return dropLineEnd() && dropLineEnd();
}

bool IniFileEndsWithLineBreak(const std::string& fileName)
{
    const std::string tail = IniFileTextEnd(fileName, 1);
    return !tail.empty() && (tail.back() == '\n' || tail.back() == '\r');
}

// An empty name or a missing file gives an empty document that can be filled and written. A failed
// read gives an empty one too, but with readFailed_ set, which makes writeOut refuse to replace
// the file.
TBigIniFile::TBigIniFile(const std::string& fileName, const TBigIniReadOptions& options)
    : fileName_(fileName), readOptions_(options), revision_(nextRevision()), sections_(std::make_unique<TSectionList>())
{
    if (fileName_.empty())
        return;
    // Stamped before the read: a write of another program during it shows as a change at the next look.
    seen_ = platform::fileStamp(Q(fileName_));
    if (!seen_.exists)
        return;
    TIniReader reader(*sections_, options, repeated_, lastHeading_);
    // The text is parsed while it is being read, so when the reading starts over, the second
    // callback has to throw away the sections gathered so far.
    const TIniFileRead read = ReadIniFileText(
        fileName_,
        [&reader](std::string_view text) {
            reader.Feed(text.data(), text.size());
            return true;
        },
        [&reader] { reader.Restart(); });
    if (read.Failed) {
        readFailed_ = true;
        lastError_ = "Cannot read " + fileName_ + ": " + read.Why;
        // What was parsed before the failure goes as well, so that half a file does not pass for
        // the whole.
        sections_->Clear();
        repeated_.clear();
        lastHeading_.clear();
        return;
    }
    reader.Finish();
    // A text that had to be decoded is written (as UTF-8) only once the document changes.
    writtenRevision_ = revision_;
}

// Called once the lines have changed. changed_ makes the next UpdateFile write, and the new
// revision lets WriteChangeOntoFile see whether a change did anything.
void TBigIniFile::touch()
{
    changed_ = true;
    revision_ = nextRevision();
}

// Makes a last attempt to write what is unsaved. Holds are dropped, as they would make UpdateFile
// return without writing, and the hooks are cleared so that none of the owner's code runs on a
// document that is going away.
TBigIniFile::~TBigIniFile()
{
    holds_ = 0;
    beforeWrite_ = nullptr;
    afterWrite_ = nullptr;
    // The check is replaced and not removed: without one, writeOut would overwrite a file that
    // another program has changed. Answering no keeps that file and gives up the changes held
    // here.
    if (overwriteCheck_)
        overwriteCheck_ = [](const TBigIniFile&) { return false; };
    if (changed_) {
        // Nothing will carry a write left pending now; one that cannot be made is said as lost.
        const sharedwrites::TWritesMadeNow now;
        const sharedwrites::TFailuresSaidByCaller lostIsSaid;
        UpdateFile();
    }
    // Comes last, because UpdateFile above may hand this address to the shared writes again.
    sharedwrites::Forget(this);
}

// The document can still be read and edited in memory, but from now on UpdateFile fails when there
// are changes to write.
void TBigIniFile::Detach()
{
    detached_ = true;
    // What it changed was never the writer's to write.
    sharedwrites::GiveUp(this);
}

bool TBigIniFile::WritePending() const { return sharing_ && sharedwrites::IsPending(this, fileName_); }

// Holds are counted, and the release that brings the count to 0 does the writing. With two holds,
// the first release leaves 1 and UpdateFile returns true with nothing written yet.
bool TBigIniFile::ReleaseWrites()
{
    if (holds_ > 0)
        --holds_;
    return UpdateFile();
}

// Keeps the slot by reference beside the document's address, so that Finish can tell whether the
// owner has put another document there. The slot must outlive the batch; an empty slot makes the
// batch do nothing.
TWriteBatch::TWriteBatch(std::unique_ptr<TBigIniFile>& slot) : slot_(slot), doc_(slot.get())
{
    if (doc_)
        doc_->HoldWrites();
}

TWriteBatch::~TWriteBatch() { Finish(); }

// doc_ is cleared first, so the destructor does not release a second time after an explicit
// Finish. The address is compared with the slot before it is used, since a document replaced
// meanwhile is already destroyed. True also means there was nothing to release.
bool TWriteBatch::Finish()
{
    TBigIniFile* doc = doc_;
    doc_ = nullptr;
    return !doc || slot_.get() != doc || doc->ReleaseWrites();
}

// slot is -1 when either the section or the key is missing, so callers test it before using the
// line. A section created here holds no line, and such sections are not written; that is why
// creating one does not count as a change.
TIniSection* TBigIniFile::findItem(const std::string& section, const std::string& key, bool createSection,
                                   std::ptrdiff_t& slot) const
{
    slot = -1;
    TIniSection* s = sections_->Find(section);
    if (!s) {
        if (createSection)
            s = sections_->Add(section);
        return s;
    }
    slot = s->Find(ini::FoldCase(key));
    return s;
}

// def is returned as given, without decoding, and only for a missing key: a key with an empty
// value reads as an empty string.
std::string TBigIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const
{
    std::ptrdiff_t slot;
    const TIniSection* s = findItem(section, key, false, slot);
    if (!s || slot < 0)
        return def;
    return ini::DecodeLineBreaks(std::string(s->ValueAt(static_cast<std::size_t>(slot))));
}

void TBigIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value)
{
    std::string line = lineOf(key, ini::EncodeLineBreaks(value));
    std::ptrdiff_t slot;
    TIniSection* s = findItem(section, key, true, slot);
    // The whole line is compared, so writing "name" over a key stored as "Name" is a change even
    // though the lookup ignores case. An equal line returns before touch(), and the file is not
    // rewritten for it.
    if (slot >= 0 && s->LineAt(static_cast<std::size_t>(slot)) == line)
        return;
    if (sharing_)
        sharing_->SettleBefore(*this, section);
    if (slot < 0)
        s->Append(std::move(line));
    else
        s->Replace(static_cast<std::size_t>(slot), std::move(line));
    touch();
    // While WriteNumberedList runs, its keys are not noted one by one; it notes the list as a unit
    // at its end.
    if (sharing_ && !listWrite_)
        sharing_->NoteKey(section, key);
}

// A hexadecimal "0x1F" is handed to ParseInt32 as "$1F". Text that cannot be parsed gives def, not
// 0.
std::int32_t TBigIniFile::ReadInteger(const std::string& section, const std::string& key, std::int32_t def) const
{
    std::string text = ReadString(section, key, std::string());
    if (text.size() >= 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
    {
        text.replace(0, 2, 1, '$');
        if (text.size() > 256)
            text.resize(256);
    }
    std::int32_t v;
    return ini::ParseInt32(text, v) ? v : def;
}

void TBigIniFile::WriteInteger(const std::string& section, const std::string& key, std::int32_t value)
{
    WriteString(section, key, std::to_string(value));
}

// Any number other than 0 counts as true, so 2 and -1 do as well; text that is no number gives
// def.
bool TBigIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const
{
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TBigIniFile::WriteBool(const std::string& section, const std::string& key, bool value)
{
    WriteString(section, key, value ? "1" : "0");
}

TColor TBigIniFile::ReadColor(const std::string& section, const std::string& key, TColor def) const
{
    TColor c;
    return StringToColor(ReadString(section, key, ColorToString(def)), c) ? c : def;
}

void TBigIniFile::WriteColor(const std::string& section, const std::string& key, TColor value)
{
    WriteString(section, key, ColorToString(value));
}

// Appends to keys without clearing it. A line without "=" gives an empty string, so there is one
// entry for each line of the section.
void TBigIniFile::ReadSection(const std::string& section, TStrings& keys) const
{
    const TIniSection* s = sections_->Find(section);
    if (!s)
        return;
    s->ForEachLine([&](const std::string& line) {
        const std::size_t eq = line.find('=');
        keys.push_back(eq == std::string::npos ? std::string() : line.substr(0, eq));
    });
}

// A section without lines counts as absent, in keeping with the file, where it is not written.
bool TBigIniFile::HasSection(const std::string& section) const
{
    const TIniSection* s = sections_->Find(section);
    return s && s->LineCount() > 0;
}

// Unlike the other section reads this clears the list first, and it names sections without lines
// too.
void TBigIniFile::ReadSections(TStrings& names) const
{
    names.clear();
    names.reserve(sections_->All().size());
    for (const TIniSection& s : sections_->All())
        names.push_back(s.Name());
}

void TBigIniFile::ReadSectionValues(const std::string& section, TStrings& lines) const
{
    const TIniSection* s = sections_->Find(section);
    if (!s)
        return;
    s->ForEachLine([&](const std::string& line) { lines.push_back(line); });
}

// Searches backwards past sections without lines, so the answer is the section that would stand
// last in a file written now.
std::string TBigIniFile::LastSection() const
{
    const auto& all = sections_->All();
    for (auto s = all.rbegin(); s != all.rend(); ++s)
        if (s->LineCount() > 0)
            return s->Name();
    return {};
}

void TBigIniFile::MoveSectionToEnd(const std::string& section)
{
    const TIniSection* s = sections_->Find(section);
    if (!s)
        return;
    // Only a section that is written after it makes a difference to the file.
    const auto& all = sections_->All();
    // Compares addresses and needs no end test, because s comes from this same list. With [A]
    // followed only by sections without lines, moving A would leave the file the same, so nothing
    // is touched.
    for (auto after = all.rbegin(); &*after != s; ++after)
        if (after->LineCount() > 0) {
            if (sharing_)
                sharing_->SettleBefore(*this, section);
            sections_->MoveToEnd(section);
            touch();
            if (sharing_)
                sharing_->NoteMove(section, false);
            return;
        }
}

void TBigIniFile::MoveSectionToFront(const std::string& section)
{
    const TIniSection* s = sections_->Find(section);
    if (!s)
        return;
    const auto& all = sections_->All();
    // The mirror of MoveSectionToEnd: a section with lines must stand before this one for the move
    // to count. The last argument of NoteMove tells front (true) from end (false).
    for (auto before = all.begin(); &*before != s; ++before)
        if (before->LineCount() > 0) {
            if (sharing_)
                sharing_->SettleBefore(*this, section);
            sections_->MoveToFront(section);
            touch();
            if (sharing_)
                sharing_->NoteMove(section, true);
            return;
        }
}

void TBigIniFile::EraseSection(const std::string& section)
{
    if (sharing_ && HasSection(section))
        sharing_->SettleBefore(*this, section);
    if (sections_->Erase(section)) {
        touch();
        if (sharing_)
            sharing_->NoteErased(section);
    }
}

bool TBigIniFile::RenameSection(const std::string& section, const std::string& to)
{
    // Both names are settled, since the rename changes what the file holds under each of them.
    if (sharing_) {
        sharing_->SettleBefore(*this, section);
        sharing_->SettleBefore(*this, to);
    }
    if (!sections_->Rename(section, to))
        return false;
    touch();
    // To a file another copy wrote meanwhile, the renamed section is the old one gone and the new one
    // written whole.
    if (sharing_) {
        sharing_->NoteErased(section);
        sharing_->NoteErased(to);
    }
    return true;
}

bool TBigIniFile::RenameKey(const std::string& section, const std::string& key, const std::string& to)
{
    std::ptrdiff_t slot;
    TIniSection* s = findItem(section, key, false, slot);
    std::ptrdiff_t taken;
    // A key already stored under the new name stops the rename, except when the two differ in case
    // only: "name" to "Name" would otherwise find the key itself and be refused.
    if (!s || slot < 0 || (ini::FoldCase(key) != ini::FoldCase(to) && (findItem(section, to, false, taken), taken >= 0)))
        return false;
    if (sharing_)
        sharing_->SettleBefore(*this, section);
    // The line keeps its place, and its value is passed on still encoded; encoding it again would
    // alter values that hold line breaks.
    s->ReplaceKeyed(static_cast<std::size_t>(slot), lineOf(to, std::string(s->ValueAt(static_cast<std::size_t>(slot)))));
    touch();
    if (sharing_) {
        sharing_->NoteKey(section, key);
        sharing_->NoteKey(section, to);
    }
    return true;
}

void TBigIniFile::DeleteKey(const std::string& section, const std::string& key)
{
    std::ptrdiff_t slot;
    TIniSection* s = findItem(section, key, true, slot);
    if (slot >= 0) {
        if (sharing_)
            sharing_->SettleBefore(*this, section);
        s->Erase(static_cast<std::size_t>(slot));
        touch();
        if (sharing_ && !listWrite_)
            sharing_->NoteKey(section, key);
    }
}

// Appends the same layout writeWhole puts in the file: heading, lines and an empty line, with
// sections that hold no line left out.
void TBigIniFile::ReadAll(TStrings& lines) const
{
    for (const TIniSection& s : sections_->All()) {
        if (s.LineCount() == 0)
            continue;
        lines.push_back(ini::SectionHeading(s.Name()));
        s.ForEachLine([&](const std::string& line) { lines.push_back(line); });
        lines.emplace_back();
    }
}

// Gives the highest item number held, counted from `first`, not how many items there are. Under
// the key "Count" the stored number sets no limit: Count=2 with keys 1, 2 and 5 gives 5. Under
// another key it does: the same lines with a count of 2 give 2. Without the count key the answer
// is 0.
std::int32_t TBigIniFile::CountedItems(const std::string& section, const std::string& countKey,
                                      const std::vector<std::string_view>& prefixes, std::int32_t first) const
{
    const TIniSection* s = sections_->Find(section);
    if (!s || s->Find(ini::FoldCase(countKey)) < 0)
        return 0;
    static const std::string kCount = ini::FoldCase("Count");
    const bool itemsRule = ini::EqualsFolded(countKey, kCount);
    const std::int32_t count = ReadInteger(section, countKey, 0);
    if (!itemsRule && count <= 0)
        return 0;
    // Reckoned in 64 bits, as `first` plus the limit could pass the 32-bit range.
    const std::int64_t lastItem =
        static_cast<std::int64_t>(first) + (itemsRule ? MaxListItems : std::min(count, MaxListItems)) - 1;
    std::vector<std::string> folded;
    for (const std::string_view prefix : prefixes)
        folded.push_back(ini::FoldCase(std::string(prefix)));
    std::int64_t held = 0;
    s->ForEachLine([&](const std::string& line) {
        const std::size_t eq = line.find('=');
        if (eq == std::string::npos)
            return;
        const std::string_view key = std::string_view(line).substr(0, eq);
        for (const std::string& prefix : folded) {
            if (key.size() <= prefix.size() || !ini::EqualsFolded(key.substr(0, prefix.size()), prefix))
                continue;
            std::int32_t n;
            const std::string_view number = key.substr(prefix.size());
            // "0" is let in beside the canonical numbers for lists that start at 0; n >= first
            // keeps it out of those that start at 1. With first 0 and a count of 4, lastItem is 3,
            // and a key numbered 3 makes held 4.
            if ((number == "0" || isCanonicalNumber(number, n)) && ini::ParseInt32(number, n) && n >= first &&
                n <= lastItem)
                held = std::max<std::int64_t>(held, static_cast<std::int64_t>(n) - first + 1);
        }
    });
    return static_cast<std::int32_t>(held);
}

// The count key must be there, but its number is not used: Count=9 with 1=a and 3=c gives "a",
// def, "c". Gaps are filled with def, and numbers above MaxListItems are ignored.
void TBigIniFile::ReadNumberedList(const std::string& section, TStrings& items, const std::string& def) const
{
    static const std::string kCount = ini::FoldCase("Count");
    const TIniSection* s = sections_->Find(section);
    if (!s || s->Find(kCount) < 0)
        return;
    // One walk finds every item and the last (as CountedItems counts them); a number held twice
    // reads its first line, as ReadString does.
    std::vector<std::pair<std::int32_t, std::string_view>> held;
    std::int32_t last = 0;
    s->ForEachLine([&](const std::string& line) {
        const std::size_t eq = line.find('=');
        std::int32_t n;
        if (eq == std::string::npos || !isCanonicalNumber(std::string_view(line).substr(0, eq), n) || n > MaxListItems)
            return;
        held.emplace_back(n, std::string_view(line).substr(eq + 1));
        last = std::max(last, n);
    });
    const std::size_t start = items.size();
    // Items go behind what the caller's list already holds: with 2 entries there and last at 3, it
    // grows to 5 and item 1 lands at index 2.
    items.resize(start + static_cast<std::size_t>(last), def);
    std::vector<bool> seen(static_cast<std::size_t>(last) + 1);
    for (const auto& [n, value] : held) {
        if (seen[static_cast<std::size_t>(n)])
            continue;
        seen[static_cast<std::size_t>(n)] = true;
        items[start + static_cast<std::size_t>(n) - 1] = ini::DecodeLineBreaks(std::string(value));
    }
}

void TBigIniFile::deleteNumberedKeys(const std::string& section, std::int32_t oldCount)
{
    TIniSection* s = sections_->Find(section);
    if (!s || oldCount <= 0)
        return;
    // Counting up costs no more steps than the section has lines. Count=2000000000 in a section of
    // five lines takes the walk below instead.
    if (static_cast<std::size_t>(oldCount) <= s->LineCount()) {
        for (std::int32_t i = 1; i <= oldCount; ++i)
            DeleteKey(section, std::to_string(i));
        return;
    }
    // A count larger than the section: walk the lines instead of counting to a damaged number.
    TStrings keys;
    // The keys are copied out first, because DeleteKey changes the very lines a direct walk would
    // be going through.
    ReadSection(section, keys);
    std::unordered_set<std::int32_t> done;
    for (const std::string& k : keys) {
        std::int32_t n;
        if (isCanonicalNumber(k, n) && n <= oldCount && done.insert(n).second)
            DeleteKey(section, k);
    }
}

void TBigIniFile::WriteNumberedList(const std::string& section, const TStrings& items)
{
    // Remembered because the writes below set changed_ even when the list turns out the same; it
    // may be set back only if nothing else was waiting to be written.
    const bool changedBefore = changed_;
    // Compared when it decides whether the document changed, or is noted as one unit.
    const bool compare = !changedBefore || sharing_;
    TStrings before;
    if (compare)
        ReadSectionValues(section, before);
    // A shared document's change of a list is what it puts in, takes out or moves: from the list as
    // it held it before its first change since its last write.
    std::optional<TStrings> base;
    if (sharing_ && sharing_->NeedsListBase(section)) {
        base.emplace();
        ReadNumberedList(section, *base);
    }
    // Keeps WriteString and DeleteKey from noting single keys until the list is complete.
    listWrite_ = true;
    // Every item read goes, those past a count that said fewer too.
    const std::int32_t oldCount = std::max(ReadInteger(section, "Count", 0), CountedItems(section, "Count", {""}, 1));
    // From here the stored Count is the new one, so oldCount had to be read before. All old items
    // go, then the new ones are written: from 3 items to 2, keys 1 to 3 are deleted and 1 and 2
    // written. A key 3 left behind would come back, since ReadNumberedList reads past the count.
    WriteInteger(section, "Count", static_cast<std::int32_t>(items.size()));
    deleteNumberedKeys(section, oldCount);
    for (std::size_t i = 0; i < items.size(); ++i)
        WriteString(section, std::to_string(i + 1), items[i]);
    listWrite_ = false;
    if (!compare)
        return;
    TStrings after;
    ReadSectionValues(section, after);
    // The same list written again is no change, though its keys were deleted and written anew.
    if (after != before) {
        if (sharing_)
            sharing_->NoteList(section, std::move(base));
    }
    else if (!changedBefore)
        changed_ = false;
}

// Compares with the stamp taken at the read or after the last write. A file that no longer exists
// does not count as changed, so the next write may create it again.
bool TBigIniFile::FileChangedOnDisk() const
{
    if (fileName_.empty())
        return false;
    const platform::FileStamp now = platform::fileStamp(Q(fileName_));
    return now.exists && now != seen_;
}

// When another program has changed the file, the change is made a second time on a fresh reading
// of it, and that is written, so the other's edits survive. `change` can therefore run twice, on
// two documents, and must work through its argument alone.
bool TBigIniFile::WriteChangeOntoFile(const std::function<void(TBigIniFile&)>& change, const TBeforeWrite& shapeFile)
{
    const bool hadChanges = changed_;
    const std::uint64_t before = revision_;
    change(*this);
    // In all these cases the usual rules of UpdateFile apply; only an unshared document with an
    // overwrite check and a file changed on disk goes on.
    if (!overwriteCheck_ || sharing_ || holds_ > 0 || detached_ || readFailed_ || !FileChangedOnDisk())
        return UpdateFile();
    // A change that changed nothing here lays nothing there.
    if (revision_ == before)
        return true;
    TBigIniFile file(fileName_, readOptions_);
    if (file.ReadFailed()) {
        lastError_ = file.LastError();
        return false;
    }
    change(file);
    // Set after the change, so that the hook sees it when UpdateFile runs the hook just before
    // writing.
    file.SetBeforeWrite(shapeFile);
    if (!file.UpdateFile()) {
        lastError_ = file.LastError();
        return false;
    }
    // The file holds the change; what else this document holds stays as unwritten as it was, and
    // the file, written by another since this document read it, stays another's for its next write.
    changed_ = hadChanges;
    return true;
}

// True means written, nothing to write, or put off by a hold; false leaves the reason in
// lastError_. A document without a file name lives in memory only, so its changes count as done.
bool TBigIniFile::UpdateFile()
{
    overwriteRefused_ = false;
    if (fileName_.empty()) {
        changed_ = false;
        return true;
    }
    if (holds_ > 0)
        return true;
    // Runs before changed_ is tested, because the hook may itself change the document. The flag
    // keeps a hook that calls UpdateFile from starting itself again.
    if (beforeWrite_ && !inBeforeWrite_) {
        inBeforeWrite_ = true;
        beforeWrite_(*this);
        inBeforeWrite_ = false;
    }
    if (!changed_)
        return true;
    if (detached_) {
        lastError_ = "Not written: " + fileName_ + " was read only to be looked at";
        return false;
    }
    if (!sharing_)
        return writeOut(sharedwrites::TWait{}) == sharedwrites::TOutcome::Written;
    // Another copy of the program writes the file too: how long to wait for it, and saying what
    // could not be written, is the shared writes' one rule.
    return sharedwrites::Write(
        this, fileName_,
        [this](const sharedwrites::TWait& wait, std::string& why) {
            // A write left pending is carried out later, so this works on the document as it is
            // then; the destructor's Forget ends that.
            const sharedwrites::TOutcome outcome = writeOut(wait);
            why = lastError_;
            return outcome;
        },
        [this] { return sharing_->Described(); });
}

// Each refusal comes before the file is replaced and leaves changed_ set, so a later UpdateFile
// tries again.
sharedwrites::TOutcome TBigIniFile::writeOut(const sharedwrites::TWait& wait)
{
    using sharedwrites::TOutcome;
    // A pending write another write made meanwhile has nothing left to carry.
    if (!changed_)
        return TOutcome::Written;
    if (readFailed_) {
        // Writing now would replace a file we could not read with the little we hold.
        lastError_ = "Not written: " + fileName_ + " could not be read";
        return TOutcome::Failed;
    }
    // The owner's check stands last, so it is asked only when the file really changed.
    // overwriteRefused_ sets its "no" apart from other failures.
    if (overwriteCheck_ && !sharing_ && FileChangedOnDisk() && !overwriteCheck_(*this)) {
        overwriteRefused_ = true;
        lastError_ = "Not written: " + fileName_ +
                     " was changed on disk since this copy of the program read or wrote it, and is kept as it is";
        return TOutcome::Failed;
    }
    if (!repeated_.empty()) {
        // The write leaves out the lines of the sections the file names again: the file as found
        // goes beside it first, and the writer learns where.
        const TKeptAsFound kept = KeepFileAsFound(fileName_, "Repeated Sections");
        if (kept.Copy.empty()) {
            lastError_ = "Not written: " + fileName_ + " names " + RepeatedSectionsNamed(repeated_) +
                         " twice, and the file as found could not be kept beside it first: " + kept.Why;
            return TOutcome::Failed;
        }
        if (kept.Made)
            WarnUser("Repeated Section", fileName_ + "\n\n" + RepeatedSectionsNote(repeated_, kept));
    }
    const TOutcome outcome = sharing_ ? writeShared(wait) : writeWhole() ? TOutcome::Written : TOutcome::Failed;
    if (outcome == TOutcome::Written && afterWrite_) {
        if (wait.Nested)
            // What the owner keeps follows the file once the other window's code is done.
            sharedwrites::AfterNestedLoops(this, [this] {
                // Asked again, because the hook may have been cleared since the write, as the
                // destructor does.
                if (afterWrite_)
                    afterWrite_(*this);
            });
        else
            afterWrite_(*this);
    }
    return outcome;
}

bool TBigIniFile::writeWhole()
{
    // Done before the text is gathered and the revision recorded, since a move calls touch() and
    // raises revision_.
    MoveSectionToEnd(kClosingSection);
    QSaveFile f(Q(fileName_));
    // Unbuffered: every write is checked here, and a full disk reports itself with its reason.
    if (!platform::openWhole(f, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        lastError_ = "Cannot write " + fileName_ + ": " + S(f.errorString());
        return false;
    }
    std::string buffer;
    // The buffer is flushed after the line that fills it, so it can run over by that line; the
    // spare room saves a reallocation for lines of usual length.
    buffer.reserve(kTextBufferSize + 4096);
    QString failure;
    const auto flush = [&] {
        // After a first failure nothing more is written and the first reason is kept, while the
        // buffer is still emptied so that it does not grow.
        if (failure.isEmpty() && !buffer.empty() &&
            !platform::writeWhole(f, buffer.data(), static_cast<qint64>(buffer.size())))
            failure = f.errorString();
        buffer.clear();
    };
    const auto put = [&](const std::string& text) {
        buffer += text;
        buffer += "\r\n";
        if (buffer.size() >= kTextBufferSize)
            flush();
    };
    for (const TIniSection& s : sections_->All()) {
        if (s.LineCount() == 0)
            continue;
        put(ini::SectionHeading(s.Name()));
        s.ForEachLine(put);
        // This empty line closes the section and gives the file the double line end that
        // IniFileEndsWhole looks for.
        put(std::string());
    }
    flush();
    // QSaveFile writes to a temporary file that takes the old one's place at the commit;
    // cancelling leaves the old file as it was.
    if (!failure.isEmpty())
        f.cancelWriting();
    if (!failure.isEmpty() || !platform::commitWhole(f, failure)) {
        lastError_ = "Cannot write " + fileName_ + ": " + S(failure);
        return false;
    }
    // Reached only after the commit, so a failed write leaves the document marked as changed. The
    // new stamp keeps this write from looking like another program's at the next check.
    changed_ = false;
    writtenRevision_ = revision_;
    seen_ = platform::fileStamp(Q(fileName_));
    // The file holds each section once now.
    repeated_.clear();
    return true;
}
