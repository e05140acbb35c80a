#pragma once
// The damaged lines every document the program keeps or takes in is tried with, and what a document
// read from such a file must hold: every other section, key and item as the file holds it.
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QByteArray>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

struct TDamagedLine {
    const char* What;
    // The damage is to a numbered list ("Count" and its items), not to a line among values.
    bool List;
    // The lines as found: among values, they stand between "EnableBlackBox=0" and
    // "IncludeZizaValues=1"; a list is its whole section.
    TStrings Lines;
    // The same lines once a reader that takes no control character in has read them. A line that
    // would read as another without them (a section's name) keeps them.
    TStrings Cleaned;
    // A control character stands in a key: only the settings read such a file (dropping it); every
    // other document refuses the file as it is.
    bool KeyControl = false;
    // A damaged list: the items every document reads of it, up to the last whatever the count
    // says, which is the count a document that settles counts keeps.
    std::string Settled = "";

    // The list's count is not what it holds: every reader says so.
    bool CountDisagrees() const { return List && Lines.front() != "Count=" + Settled; }
    // A document that writes its file writes it otherwise than found (cleaned, or with the count
    // settled): the file as found is kept.
    bool Changes() const { return CountDisagrees() || Cleaned != Lines; }

    // The lines of `section` (values) or of `list` (the list) as a document that cleans (`cleans`)
    // and settles the counts it reads (`settles`) holds them.
    TStrings Expected(bool cleans, bool settles, bool list) const
    {
        if (list != List)
            return list ? TStrings{"Count=2", "1=storm", "2=tide"} : TStrings{"EnableBlackBox=0", "IncludeZizaValues=1"};
        TStrings lines = cleans ? Cleaned : Lines;
        if (List) {
            if (settles)
                lines.front() = "Count=" + Settled;
            return lines;
        }
        lines.insert(lines.begin(), "EnableBlackBox=0");
        lines.push_back("IncludeZizaValues=1");
        return lines;
    }

    static QByteArray Joined(const TStrings& lines)
    {
        QByteArray text;
        for (const std::string& line : lines)
            text += QByteArray::fromStdString(line) + "\r\n";
        return text;
    }
    // The two sections as a file holds them.
    QByteArray Document(const std::string& section, const std::string& list) const
    {
        return "[" + QByteArray::fromStdString(section) + "]\r\n" + Joined(Expected(false, false, false)) + "\r\n[" +
               QByteArray::fromStdString(list) + "]\r\n" + Joined(Expected(false, false, true)) + "\r\n";
    }
};

inline const std::vector<TDamagedLine>& DamagedLineCases()
{
    static const std::vector<TDamagedLine> cases = {
        {"an empty key", false, {"=stray value"}, {"=stray value"}},
        {"an empty key with a control character", false, {"=stray\x01value"}, {"=strayvalue"}},
        {"a key that begins like a section's name", false, {"[Macro=x"}, {"[Macro=x"}},
        {"a key that cleans to a section's name", false, {"\x01[Macro=x]"}, {"\x01[Macro=x]"}, true},
        {"a value that cleans to a section's name", false, {"[Macro=x]\x07"}, {"[Macro=x]\x07"}},
        {"a key and a value with control characters beside it", false, {"Ti\x02tle=x", "=a\x03"}, {"Title=x", "=a"}, true},
        {"an item past the count", true, {"Count=3", "1=a", "2=b", "3=c", "7=z"}, {"Count=3", "1=a", "2=b", "3=c", "7=z"},
         false, "7"},
        {"a count past the items and an item past it", true, {"Count=5", "1=a", "2=b", "3=c", "7=z"},
         {"Count=5", "1=a", "2=b", "3=c", "7=z"}, false, "7"},
        {"a count short of the items", true, {"Count=2", "1=a", "2=b", "3=c", "4=d", "5=e"},
         {"Count=2", "1=a", "2=b", "3=c", "4=d", "5=e"}, false, "5"},
        {"a count of none", true, {"Count=0", "1=a", "2=b"}, {"Count=0", "1=a", "2=b"}, false, "2"},
        {"an item past the count with control characters", true, {"Count=5", "1=a", "2=b\x05", "3=c", "7=z\x05"},
         {"Count=5", "1=a", "2=b", "3=c", "7=z"}, false, "7"},
        {"an item far past a damaged count", true, {"Count=1000000", "1=a", "2=b", "3=c", "3000000=z"},
         {"Count=1000000", "1=a", "2=b", "3=c", "3000000=z"}, false, "3"},
        {"an item past any list", true, {"Count=3", "1=a", "2=b", "3=c", "3000000=z"},
         {"Count=3", "1=a", "2=b", "3=c", "3000000=z"}, false, "3"},
    };
    return cases;
}

inline TStrings SectionLinesOf(const TBigIniFile& doc, const std::string& section)
{
    TStrings lines;
    doc.ReadSectionValues(section, lines);
    return lines;
}

// `doc`, read from the file `found` holds, holds every other section, key and item as found, and
// the two sections of the case as the case says. A document that writes more than it read (the
// settings write every option) keeps each line it read in its place: what it adds follows.
inline void ExpectTheRestAsFound(const TBigIniFile& doc, const TBigIniFile& found, const TDamagedLine& c,
                                 const std::string& section, const std::string& list, bool cleans, bool settles)
{
    TStrings names;
    found.ReadSections(names);
    for (const std::string& name : names) {
        const TStrings have = SectionLinesOf(doc, name);
        const bool isList = name == list;
        TStrings want = SectionLinesOf(found, name);
        if (name == section || isList) {
            // The case's lines first, then what the section held after them.
            TStrings after(want.begin() + static_cast<std::ptrdiff_t>(c.Expected(false, false, isList).size()), want.end());
            want = c.Expected(cleans, settles, isList);
            want.insert(want.end(), after.begin(), after.end());
        }
        ASSERT_GE(have.size(), want.size()) << "[" << name << "] lost lines";
        EXPECT_EQ(TStrings(have.begin(), have.begin() + static_cast<std::ptrdiff_t>(want.size())), want) << "[" << name << "]";
    }
    if (c.List) {
        // Up to the last item, whatever the count says: a missing one empty, none made up past it.
        TStrings want(static_cast<std::size_t>(std::stoi(c.Settled)));
        for (const std::string& line : cleans ? c.Cleaned : c.Lines) {
            const std::size_t eq = line.find('=');
            const std::string key = line.substr(0, eq);
            if (key != "Count" && std::stoul(key) <= want.size())
                want[std::stoul(key) - 1] = line.substr(eq + 1);
        }
        TStrings items;
        doc.ReadNumberedList(list, items);
        EXPECT_EQ(items, want);
    }
}

// The document written and read again holds the same sections, keys and values.
inline void ExpectReadsBackAsWritten(const TBigIniFile& back, const TBigIniFile& doc)
{
    TStrings have, want;
    back.ReadAll(have);
    doc.ReadAll(want);
    EXPECT_EQ(have, want);
}

// A detached document (never written to its file) written to a file of its own and read again.
inline std::unique_ptr<TBigIniFile> ReadBackOf(const TBigIniFile& doc)
{
    TStrings lines;
    doc.ReadAll(lines);
    const QString file = testenv::writeFile(QStringLiteral("readback.ini"), TDamagedLine::Joined(lines));
    return std::make_unique<TBigIniFile>(S(file));
}

// What the reader said names the file as found, kept beside it with its bytes, when the document
// changes what it writes (`said`); otherwise nothing is said.
inline void ExpectKeptAndSaid(const std::string& text, const QByteArray& bytes, bool said)
{
    if (!said) {
        EXPECT_EQ(text, "");
        return;
    }
    const std::size_t at = text.find(" kept as ");
    ASSERT_NE(at, std::string::npos) << text;
    const std::size_t end = text.find('\n', at);
    const std::string copy = text.substr(at + 9, end == std::string::npos ? std::string::npos : end - at - 9);
    EXPECT_EQ(testenv::readFile(Q(copy)), bytes) << copy;
}
