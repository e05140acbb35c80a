// A converter's table applied in one pass must give what applying its rows one by one gives.
#include "markup/ReplaceInTurn.h"

#include "core/TextRoutines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

std::string rowByRow(std::string text, const std::vector<markup::TReplacement>& rows)
{
    for (const markup::TReplacement& r : rows)
        text = ReplaceAll(text, r.find, r.replacement);
    return text;
}

TEST(ReplaceInTurn, SameAsReplacingRowByRow)
{
    // Tags, fragments of tags and stray brackets; the Kelvin sign and the long s match "k" and "s".
    const std::vector<std::string> tags = {"[B]", "[/B]", "[SCENE]", "[/SCENE]", "[BR]", "[K]", "[IGNORE]",
                                           "[S]", "[BREAK]", "[I]", "[/I]"};
    const std::vector<std::string> textPieces = {"[B]",  "[/b]", "[scene]", "[/SCENE]", "[br]", "[\u212A]", "[IGNORE]",
                                                 "[\u017F]", "[BREAK]", "[i]", "[/I]", "[", "]", "B", "/", "I", "x ",
                                                 "<", "REAK]", "[/", "\u00E9"};
    // Replacements that join nothing, that are empty, that hold tags or brackets, or letters only.
    const std::vector<std::string> replacements = {"<B>", "", "[BREAK]\n\r<H2>", "/", "*", "[", "]", "B", "[I]x",
                                                   "x[", "]x", "<i>", "[B][/B]", "&nbsp;"};
    std::mt19937 rng(4242);
    for (int n = 0; n < 20000; ++n) {
        std::vector<markup::TReplacement> rows;
        for (int r = 0; r < 2 + n % 9; ++r) {
            // Now and then a row that is no bracket tag breaks the run.
            const std::string find = rng() % 11 == 0 ? std::string("&nbsp;") : tags[rng() % tags.size()];
            rows.push_back({find, replacements[rng() % replacements.size()]});
        }
        std::string text;
        for (int i = 0; i < 1 + n % 14; ++i)
            text += textPieces[rng() % textPieces.size()];
        std::string described;
        for (const auto& r : rows)
            described += r.find + "->" + r.replacement + "  ";
        ASSERT_EQ(markup::ReplaceInTurn(text, rows), rowByRow(text, rows)) << text << "\n" << described;
    }
}

TEST(ReplaceInTurn, ATableOfTagsOverProse)
{
    const std::vector<markup::TReplacement> rows = {{"[SCENE]", "[BREAK]\n\r<H2>"}, {"[/SCENE]", "</H2>"},
                                                    {"[B]", "<B>"},                 {"[/B]", "</B>"},
                                                    {"[IGNORE]", ""},               {"[/IGNORE]", ""},
                                                    {"[BREAK]", "<HR>"}};
    const std::string text = "[Scene]One[/scene]\r\nA [b]bold[/B] [IGNORE]word[/IGNORE]. [x] [BREAK]";
    EXPECT_EQ(markup::ReplaceInTurn(text, rows), "<HR>\n\r<H2>One</H2>\r\nA <B>bold</B> word. [x] <HR>");
    EXPECT_EQ(markup::ReplaceInTurn(text, rows), rowByRow(text, rows));
}

} // namespace
