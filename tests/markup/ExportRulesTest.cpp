// Which chapters a whole-work export takes.
#include "markup/ExportRules.h"

#include "core/uBigIni.h"

#include <gtest/gtest.h>

namespace {

TEST(ExportRules, TagFilterMatchesSubstringsWithoutRegardToCase)
{
    struct Case {
        const char* list;
        const char* tags;
        // With 0 one item of the list found in the tags is enough; with 1 each item must be found.
        int mode;
        bool matches;
    };
    // In the second case the list comes down to "Peace" and "love", and "Peace" alone decides it.
    // An empty list matches nothing here, whereas an empty filter given to IncludedInExport below
    // holds no chapter back.
    const Case cases[] = {
        {"war", "Warning, peace", 0, true},       // a part of a tag is enough
        {" Peace , ,love", "WARNING,PEACE", 0, true}, // items trimmed, empty items skipped
        {"love,hate", "war,peace", 0, false},
        {"war,peace", "war,peace", 1, true},
        {"war,love", "war,peace", 1, false}, // all of them must be there
        {"", "war", 0, false},
        {"war", "  ", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(markup::MatchesTagFilter(c.list, c.tags, c.mode), c.matches) << c.list << " / " << c.tags << " / " << c.mode;
}

// Chapter "a" has tags but no flags and still goes in, so a flag that was never written counts as
// set. The others each switch off just what their checks are about.
TEST(ExportRules, InclusionNeedsMarkFlagAndFilter)
{
    TBigIniFile doc{std::string()};
    doc.WriteString("a", "Tags", "night");
    doc.WriteBool("b", "ExportChapter", false);
    doc.WriteBool("c", "ExportWhen_All", false);
    doc.WriteBool("c", "ExportWhen_CTDSingle", false);
    doc.WriteBool("d", "ExportWhen_All", false);

    EXPECT_TRUE(markup::IncludedInExport(doc, "a", false, "ExportWhen_CTDSingle", "", 0));
    EXPECT_TRUE(markup::IncludedInExport(doc, "a", false, "ExportWhen_CTDSingle", "NIGHT", 0));
    EXPECT_FALSE(markup::IncludedInExport(doc, "a", false, "ExportWhen_CTDSingle", "day", 0));
    EXPECT_FALSE(markup::IncludedInExport(doc, "b", false, "ExportWhen_CTDSingle", "", 0));
    EXPECT_TRUE(markup::IncludedInExport(doc, "b", true, "ExportWhen_CTDSingle", "", 0)) << "excluded ones asked for";
    EXPECT_FALSE(markup::IncludedInExport(doc, "c", false, "ExportWhen_CTDSingle", "", 0));
    // Differs from "c" only in lacking the ExportWhen_CTDSingle entry: ExportWhen_All being off
    // does not exclude a chapter while the flag of the export itself reads as set.
    EXPECT_TRUE(markup::IncludedInExport(doc, "d", false, "ExportWhen_CTDSingle", "", 0)) << "own flag reads as set";
}

} // namespace
