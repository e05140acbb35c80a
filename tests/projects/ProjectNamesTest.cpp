/*
 * Compares the file names derived for works, templates and compressed copies with the expected
 * strings.
 */
#include "projects/ProjectNames.h"

#include <gtest/gtest.h>

// Only the last path part's final extension is replaced: My.Novel.txt keeps its first dot, and
// /w.d stays whole.
TEST(ProjectNames, ChosenNamesBecomeWorkFiles)
{
    const struct {
        const char* chosen;
        const char* work;
    } cases[] = {
        {"/w/Novel.txt", "/w/Novel.quil"},   {"/w/Novel", "/w/Novel.quil"},
        {"/w/Novel.quil", "/w/Novel.quil"},  {"/w/My.Novel.txt", "/w/My.Novel.quil"},
        {"/w.d/Novel", "/w.d/Novel.quil"},   {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorkFileName(c.chosen), c.work) << c.chosen;
}

// Separators and leading dots go, so ../../etc/passwd becomes etcpasswd; a name with nothing left
// gives an empty result.
TEST(ProjectNames, TemplateNamesStayInTheTemplatesFolder)
{
    const struct {
        const char* typed;
        const char* file;
    } cases[] = {
        {"Plan?", "/t/Plan.quilDOT"},
        {"My <Best> Plan", "/t/My Best Plan.quilDOT"},
        {"../../etc/passwd", "/t/etcpasswd.quilDOT"},
        {"..", ""},
        {"?*|", ""},
        {"   ", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TemplateFileName("/t", c.typed), c.file) << c.typed;
}

// The backup folder works with or without its slash.
TEST(ProjectNames, CompressedCopiesSitInTheBackupFolder)
{
    EXPECT_EQ(CompressedCopyName("/b/", "/w/Novel.quil"), "/b/Novel.quilBak");
    EXPECT_EQ(LastCompressedCopyName("/b", "/w/Novel.quil"), "/b/Novel.last.quilBak");
    EXPECT_EQ(CompressedCopyWorkName("/w/Novel.quil"), "/w/Novel.~tmp");
}
