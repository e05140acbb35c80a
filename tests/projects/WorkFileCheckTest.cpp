// Whether a file read as a work is whole: every line-boundary cut of the sample works.
// A listed entry whose record is missing in a file that ends whole is no cut: such a file opens
// without the entry (the load says so).
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/WorkFileCheck.h"
#include "work/WorkLists.h"

#include <QByteArrayList>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

namespace {

struct Shape {
    TStrings sections;                        // in file order
    std::map<std::string, std::size_t> lines; // keys per section
};

std::string upper(const std::string& s) { return S(Q(s).toUpper()); }

Shape shapeOf(const TBigIniFile& doc)
{
    Shape shape;
    doc.ReadSections(shape.sections);
    for (const std::string& s : shape.sections) {
        TStrings keys;
        doc.ReadSection(s, keys);
        shape.lines[upper(s)] = keys.size();
    }
    return shape;
}

// True when the document has a section named `guid` or "`guid`_...".
bool owns(const Shape& shape, const std::string& guid)
{
    const std::string g = upper(guid);
    return std::any_of(shape.sections.begin(), shape.sections.end(), [&g](const std::string& s) {
        const std::string u = upper(s);
        return u == g || u.rfind(g + "_", 0) == 0;
    });
}

// What the whole file lets one say about its cut `prefix`: the cut is visible when the work's
// sections are gone, when it ends inside a counted list or on an empty section, or when an entry
// of a list lost every section it had and the cut does not end with the empty line that ends every
// section (`lostRecord` tells that such an entry is there at all).
bool cutIsVisible(const TBigIniFile& whole, const Shape& full, const TBigIniFile& prefix, bool endsWhole,
                  bool& lostRecord, std::string& why)
{
    lostRecord = false;
    const Shape cut = shapeOf(prefix);
    if (!cut.lines.count("PROJECT") && !cut.lines.count("CHAPTERLIST")) {
        why = "no work sections";
        return true;
    }
    const std::string last = cut.sections.back();
    const std::size_t had = full.lines.at(upper(last));
    const std::size_t has = cut.lines.at(upper(last));
    if (has == 0) {
        why = "ends on an empty section";
        return true;
    }
    if (has < had && whole.ReadInteger(last, "Count", 0) > 0) {
        why = "ends inside the list " + last;
        return true;
    }
    for (const char* list : {"ChapterList", "CharacterList", "ItemsList", "LocationList", "OrganizationList",
                             "NotesList", "DictionaryList", "PlanList", "Documents"}) {
        TStrings entries;
        prefix.ReadNumberedList(list, entries);
        for (const std::string& e : entries)
            if (!e.empty() && !owns(cut, e) && owns(full, e)) {
                why = std::string(list) + " lost the section of " + e;
                lostRecord = true;
                if (!endsWhole)
                    return true;
            }
    }
    return false;
}

} // namespace

TEST(WorkFileCheck, EveryLineBoundaryCutOfTheSampleWorksIsRefusedWhenItShows)
{
    const char* works[] = {"chapters/Harbour.quil", "elements/Bible.quil",    "elements/Studies.quil",
                           "elements/Trade.quil",   "markup/export-work.quil", "projects/OddCases.quil",
                           "projects/properties.quil"};
    for (const char* work : works) {
        const QByteArray bytes = testenv::readFile(testenv::fixture(QLatin1String(work)));
        const TBigIniFile whole(S(testenv::writeFile(QStringLiteral("whole.quil"), bytes)));
        const Shape full = shapeOf(whole);
        ASSERT_EQ(CheckWorkDocument(whole), "") << work << " is whole";

        QByteArrayList lines = bytes.split('\n');
        if (lines.last().isEmpty())
            lines.removeLast();
        int refused = 0;
        for (qsizetype n = 1; n < lines.size(); ++n) {
            const QByteArray kept = lines.mid(0, n).join('\n') + '\n';
            const TBigIniFile prefix(S(testenv::writeFile(QStringLiteral("cut.quil"), kept)));
            std::string expected;
            bool lostRecord = false;
            const bool endsWhole = kept.endsWith("\n\r\n") || kept.endsWith("\n\n");
            const bool visible = cutIsVisible(whole, full, prefix, endsWhole, lostRecord, expected);
            const std::string why = CheckWorkDocument(prefix);
            EXPECT_EQ(!why.empty(), visible) << work << " cut after line " << n << " (" << lines[n - 1].toStdString()
                                             << "): " << (visible ? expected : why);
            // Opened, a cut that took a listed entry's record opens without the entry and says so.
            if (why.empty() && lostRecord)
                EXPECT_FALSE(MissingRecords(prefix).empty()) << work << " cut after line " << n;
            refused += !why.empty();
        }
        EXPECT_GT(refused, lines.size() / 2) << work << ": most cuts show";
    }
}

TEST(WorkFileCheck, CountedListsCutShortAreRefusedWherePartsOfTheirLastItemAreMissing)
{
    const std::string head = "[ChapterList]\r\nCount=1\r\n1={C}\r\n[{C}]\r\nTitle=A\r\n";
    const struct {
        const char* what;
        std::string last;
        bool whole;
    } cases[] = {
        {"numbered, whole", "[{C}_Content]\r\nCount=2\r\n1=a\r\n2=b\r\n", true},
        {"numbered, last item gone", "[{C}_Content]\r\nCount=2\r\n1=a\r\n", false},
        {"count only", "[{C}_Content]\r\nCount=2\r\n", false},
        {"records, whole", "[ToDo]\r\nCount=2\r\nItemChecked0=1\r\nItemTitle0=a\r\nItemChecked1=0\r\nItemTitle1=b\r\n", true},
        {"records, last record half written", "[ToDo]\r\nCount=2\r\nItemChecked0=1\r\nItemTitle0=a\r\nItemChecked1=0\r\n",
         false},
        {"records, a gap before a whole last record", "[ToDo]\r\nCount=3\r\nItemTitle0=a\r\nItemTitle2=c\r\n", true},
        {"records numbered past ten", "[ToDo]\r\nCount=11\r\nItemTitle0=a\r\nItemTitle10=k\r\n", true},
        {"empty last section", "[Options]\r\n", false},
        {"an empty list", "[{C}_Content]\r\nCount=0\r\n", true},
    };
    for (const auto& c : cases) {
        const TBigIniFile doc(
            S(testenv::writeFile(QStringLiteral("case.quil"), QByteArray::fromStdString(head + c.last))));
        EXPECT_EQ(CheckWorkDocument(doc).empty(), c.whole) << c.what << ": " << CheckWorkDocument(doc);
    }
}

TEST(WorkFileCheck, AListedEntryWithoutItsRecordIsACutOnlyWhereTheFileDoesNotEndWhole)
{
    const std::string work = "[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}]\r\nTitle=A\r\n\r\n"
                             "[{A}]\r\nDisplayName=A\r\n\r\n[CharacterList]\r\nCount=2\r\n1={A}\r\n2={GONE}\r\n";
    const struct {
        const char* what;
        std::string bytes;
        bool opens;
    } cases[] = {
        {"ends with the empty line that ends every section", work + "\r\n", true},
        {"ends inside its last section", work, false},
    };
    for (const auto& c : cases) {
        const TBigIniFile doc(S(testenv::writeFile(QStringLiteral("case.quil"), QByteArray::fromStdString(c.bytes))));
        const std::string why = CheckWorkDocument(doc);
        EXPECT_EQ(why.empty(), c.opens) << c.what << ": " << why;
        if (!c.opens)
            EXPECT_EQ(why, "The file appears to be cut short: \"CharacterList\" lists {GONE}, whose section is missing.");
        const std::vector<TMissingRecord> missing = MissingRecords(doc);
        ASSERT_EQ(missing.size(), 1u) << c.what;
        EXPECT_EQ(missing[0].List, "CharacterList");
        EXPECT_EQ(missing[0].Entry, "{GONE}");
    }
}
