// File names made from titles.
#include "core/TitleFileName.h"

#include <gtest/gtest.h>

TEST(TitleFileName, AComponentThatStaysInItsFolder)
{
    const struct {
        const char* title;
        const char* name;
    } cases[] = {
        {"Notes/Plot", "NotesPlot"},
        {"..\\..\\x", "x"},
        {"../Charts/Old", "Charts"
                          "Old"},
        {"C:/Windows", "CWindows"},
        {"What? *Now*", "What Now"},
        {".hidden", "hidden"},
        {"..", ""},
        {" . ", ""},
        {"", ""},
        {"Tides & Winds", "Tides & Winds"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TitleAsFileName(c.title), c.name) << c.title;
}

TEST(TitleFileName, FallbackAndExtensionNeverLeadOut)
{
    EXPECT_EQ(TitleFileName("../../Escape", ".txt"), "Escape.txt");
    EXPECT_EQ(TitleFileName("..", ".txt"), "Untitled.txt");
    EXPECT_EQ(TitleFileName("", ".txt", "Chapter"), "Chapter.txt");
    EXPECT_EQ(TitleFileName("Dawn", "/../../x"), "Dawn....x") << "a custom tag file names the extension";
}

TEST(TitleFileName, SameTitlesGetNumberedNamesAndEmptyOnesTheFallback)
{
    const std::vector<std::string> names =
        DistinctFileNames({"Knots", "knots", "Knots", "", "/", "Knots (2)"}, ".html", "Untitled");
    EXPECT_EQ(names, (std::vector<std::string>{"Knots.html", "knots (2).html", "Knots (3).html", "Untitled.html",
                                               "Untitled (2).html", "Knots (2) (2).html"}));
}

// Names that a reader ignoring case takes for one are one name, however their letters were typed:
// the later file gets a number and neither replaces the other on a disk that compares so.
TEST(TitleFileName, NamesTheSameToAReaderAreNumbered)
{
    const std::vector<std::string> names = DistinctFileNames(
        {"Caf\u00E9", "CAFE\u0301", "Stra\u00DFe", "STRASSE", "\u0130zmir", "izmir", "\uFB01ord", "Fiord", "Cafe"},
        ".txt", "Untitled");
    EXPECT_EQ(names, (std::vector<std::string>{"Caf\u00E9.txt", "CAFE\u0301 (2).txt", "Stra\u00DFe.txt",
                                               "STRASSE (2).txt", "\u0130zmir.txt", "izmir (2).txt",
                                               "\uFB01ord.txt", "Fiord (2).txt", "Cafe.txt"}));
}
