/*
 * Compares what a document holds with what its file claims and words the result as notes for the
 * user. ReadAroundNote covers sections named twice and lists with a wrong count, and EndsShortNote
 * covers a file without its closing empty line. Each keeps a copy of the file through
 * KeepFileAsFound while building its note, so the notes belong before the first write to that
 * file. The lists ReadAroundNote hands back are what SettleListCounts takes to correct the counts.
 */
#include "core/IniReadAround.h"

#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "core/TextCount.h"
#include "platform/Str.h"

#include <QFileInfo>

#include <algorithm>
#include <cctype>

namespace {

// Enough of a name to tell it; a damaged file may hold one of a megabyte.
constexpr int kNameShown = 60;
// How many names a note spells out before it only counts the rest.
constexpr std::size_t kNamed = 4;

std::string quoted(const std::string& name) { return "\"" + ShortenedText(name, kNameShown) + "\""; }

// Joins names as a sentence does: "A and B", "A, B and C". With five items the " and " before the
// last name is never reached, and the text ends "A, B, C, D and 1 more".
template <class T, class F>
std::string namedList(const std::vector<T>& items, F name)
{
    std::string text;
    for (std::size_t i = 0; i < items.size() && i < kNamed; ++i)
        text += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + name(items[i]);
    if (items.size() > kNamed)
        text += " and " + std::to_string(items.size() - kNamed) + " more";
    return text;
}

std::string linesText(std::size_t n) { return std::to_string(n) + (n == 1 ? " line" : " lines"); }

// The key an item is stored under: "7" for a numbered item, "Name6" for the row 6 of a row list.
// -1 for any other key.
std::int64_t itemOf(const std::string& key)
{
    std::size_t digits = key.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(key[digits - 1])))
        --digits;
    const std::string number = key.substr(digits);
    // Ten digits are the most a 32-bit number needs. A leading zero makes the key no item, so
    // "Name07" gives -1 while "Name0" is the first row.
    if (number.empty() || number.size() > 10 || (number.size() > 1 && number[0] == '0'))
        return -1;
    std::int32_t n;
    if (!ini::ParseInt32(number, n))
        return -1;
    // A numbered item counts from 1, a row from 0.
    return digits == 0 ? (n >= 1 ? n : -1) : static_cast<std::int64_t>(n) + 1;
}

std::string keptText(const TKeptAsFound& kept)
{
    return kept.Copy.empty() ? " The file as it was found could not be kept beside it: " + kept.Why
                             : " The file as it was found is kept as " + kept.Copy;
}

} // namespace

TKeptAsFound KeepFileAsFound(const std::string& fileName, const std::string& label)
{
    TKeptAsFound kept;
    const std::string copy = KeptCopyName(fileName, label, fileName);
    // A file already under this name counts as the copy. Made stays false, which tells it from one
    // written now.
    if (QFileInfo::exists(Q(copy))) {
        kept.Copy = copy;
        return kept;
    }
    if (!CopyFileKeepTime(fileName, copy, &kept.Why)) {
        // The notes print Why whenever Copy is empty, so a failure that gave no reason gets one
        // here.
        if (kept.Why.empty())
            kept.Why = "the copy " + copy + " could not be written";
        return kept;
    }
    kept.Copy = copy;
    kept.Made = true;
    return kept;
}

std::string RepeatedSectionsNamed(const std::vector<TRepeatedSection>& repeated)
{
    return (repeated.size() == 1 ? "the section " : "the sections ") +
           namedList(repeated, [](const TRepeatedSection& r) { return quoted(r.Name); });
}

std::string RepeatedSectionsNote(const std::vector<TRepeatedSection>& repeated, const TKeptAsFound& kept)
{
    std::size_t lines = 0;
    for (const TRepeatedSection& r : repeated)
        lines += r.Lines;
    // The wording follows two separate numbers: "heading" goes by the sections, "is" and "it" by
    // the lines. One section with three lines reads "the 3 lines under the later heading are not".
    std::string note = "The file names " + RepeatedSectionsNamed(repeated) +
                       " a second time. The first one is read; the " + linesText(lines) +
                       " under the later heading" + (repeated.size() == 1 ? "" : "s") + (lines == 1 ? " is" : " are") +
                       " not, and the file is written without " + (lines == 1 ? "it" : "them") + " from now on.";
    if (!kept.Copy.empty())
        return note + " The file as it was found is kept as " + kept.Copy;
    return note + " The file as it was found could not be kept beside it (" + kept.Why +
           "), so nothing is written to the file until it can be.";
}

std::vector<TListPastItems> ListsPastTheirItems(const TBigIniFile& doc)
{
    std::vector<TListPastItems> past;
    TStrings sections;
    doc.ReadSections(sections);
    // EqualsFolded wants its second argument folded already, so this is done once for all calls.
    static const std::string kCount = ini::FoldCase("Count");
    for (const std::string& section : sections) {
        TStrings keys;
        doc.ReadSection(section, keys);
        // The list is what it holds, up to its last item whatever the count says (as
        // TBigIniFile::CountedItems reads it): a count of more or of fewer is damage alike.
        bool counted = false;
        // The highest item, not the number of keys: "1", "2" and "4" give 4. Keys that are no item
        // give -1 and never raise it, and items past MaxListItems are passed over.
        std::int64_t held = 0;
        for (const std::string& key : keys) {
            if (ini::EqualsFolded(key, kCount))
                counted = true;
            else if (const std::int64_t item = itemOf(key); item <= TBigIniFile::MaxListItems)
                held = std::max(held, item);
        }
        // A section without a "Count" key is no list, even if its keys end in digits.
        if (!counted)
            continue;
        const std::int32_t count = doc.ReadInteger(section, "Count", 0);
        // A negative count is taken as 0, so a list with Count=-3 and no items is not reported.
        if (held != std::max(count, 0))
            past.push_back({section, count, static_cast<std::int32_t>(held)});
    }
    return past;
}

// Held was measured when `past` was built, so this must run before items are added to the lists or
// removed.
void SettleListCounts(TBigIniFile& doc, const std::vector<TListPastItems>& past)
{
    for (const TListPastItems& list : past)
        doc.WriteInteger(list.Section, "Count", list.Held);
}

std::string ReadAroundNote(const TBigIniFile& doc, std::vector<TListPastItems>* lists)
{
    std::string note;
    // The two kinds of damage have their own labels, so a file with both is kept under each.
    if (!doc.RepeatedSections().empty())
        note = RepeatedSectionsNote(doc.RepeatedSections(), KeepFileAsFound(doc.FileName(), "Repeated Sections"));
    const std::vector<TListPastItems> past = ListsPastTheirItems(doc);
    // Set before the early return, so the caller's vector is replaced even when no list disagrees.
    if (lists)
        *lists = past;
    if (past.empty())
        return note;
    if (!note.empty())
        note += "\n";
    note += past.size() == 1 ? "The list " : "The lists ";
    note += namedList(past, [](const TListPastItems& l) {
        return quoted(l.Section) + " counts " + std::to_string(l.Count) + " entries but holds " +
               (l.Held == 0 ? std::string("none") : std::to_string(l.Held));
    });
    note += ". What ";
    note += past.size() == 1 ? "it holds is" : "each holds is";
    note += " read, up to its last entry, and no entry is made up past it.";
    return note + keptText(KeepFileAsFound(doc.FileName(), "Damaged Counts"));
}

std::string EndsShortNote(const TBigIniFile& doc)
{
    // The order matters: a document without a file name never reaches the checks that open the
    // file. A file that stops inside a line gets no note here.
    if (doc.FileName().empty() || IniFileEndsWhole(doc.FileName()) || !IniFileEndsWithLineBreak(doc.FileName()))
        return {};
    return "The file does not end as every file the program writes ends, with an empty line after its last "
           "section: its last section, " +
           quoted(doc.LastHeading()) + ", may be incomplete. What it holds is read." +
           keptText(KeepFileAsFound(doc.FileName(), "Cut Short"));
}
