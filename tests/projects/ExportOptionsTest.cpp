// The export options of a work over those of the settings, key by key.
#include "work/ProjectProperties.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "projects/PropertyDefaults.h"

#include <gtest/gtest.h>

namespace {

// Gives the tests one work file path and a loader that goes through LoadProjectProperties, so a
// test chooses its case by what it writes to the file and what it puts in the defaults.
struct ExportOptionsTest : ::testing::Test {
    std::string file = S(testenv::path(QStringLiteral("work.quil")));
    // Any warning raised while loading or saving fails the test, even if the values come out
    // right.
    TWarnFn warn = [](const std::string& text) { ADD_FAILURE() << text; };

    // Opens the file anew on each call and fills a fresh TProjectProperties, so nothing carries
    // over from an earlier load.
    TProjectProperties load(const TPropertyDefaults& defaults)
    {
        TBigIniFile doc(file);
        TProjectProperties p;
        EXPECT_TRUE(LoadProjectProperties(&doc, file, defaults, p, warn));
        return p;
    }
};

TEST_F(ExportOptionsTest, AWorkWithoutAnExportSectionTakesEverySettingsValue)
{
    TSettings s;
    s.ExportFancyQuote = true;
    s.HTMLScenesKeepTogether = false;
    s.ConvertToSingle = true;
    s.ZizaTags = false;
    s.HTMLBreak = "<hr class=x>";
    // Set here by part and format, but looked up in the loaded work by the key Thought_HTML_Open,
    // so the check below also covers the mapping between the two.
    s.ExportText(settingkeys::TExportPart::ThoughtOpen, settingkeys::TExportFormat::HTML) = "<i>";
    const TPropertyDefaults d = PropertyDefaultsFrom(s, "u", "m");
    const TProjectProperties p = load(d);
    EXPECT_TRUE(p.ExportFancyCap) << "from the settings key ExportFancyQuote";
    EXPECT_FALSE(p.KeepScenesTogether);
    EXPECT_TRUE(p.ConvertToSingle);
    EXPECT_FALSE(p.ZizaTags);
    EXPECT_EQ(p.HTMLBreak, "<hr class=x>");
    // exportText returns a pointer that may be null, so this has to stop the test before the next
    // line dereferences it.
    ASSERT_NE(p.exportText("Thought_HTML_Open"), nullptr);
    EXPECT_EQ(*p.exportText("Thought_HTML_Open"), "<i>");
    for (std::size_t i = 0; i < kExportTextCount; ++i)
        EXPECT_EQ(p.ExportTexts[i], d.Export[i]) << kExportTextKeys[i];
}

TEST_F(ExportOptionsTest, KeysTheWorkHoldsWinEvenWhenEmpty)
{
    {
        TBigIniFile doc(file);
        doc.WriteString("Export", "Thought_HTML_Open", "");
        doc.WriteString("Export", "ExportFancyCap", "yes");
        doc.WriteString("Export", "ConvertToSingle", "7");
        doc.WriteString("Export", "HTMLBreak", "");
        doc.UpdateFile();
    }
    TPropertyDefaults d;
    // One text for every key makes the fallback visible: Thought_HTML_Close, which the file lacks,
    // must show it, while the empty Thought_HTML_Open must not.
    d.Export.fill("from settings");
    d.ExportFancyQuote = true;
    d.HTMLBreak = "<HR width=30%>";
    const TProjectProperties p = load(d);
    EXPECT_EQ(*p.exportText("Thought_HTML_Open"), "") << "an empty value is not replaced by the default";
    EXPECT_EQ(*p.exportText("Thought_HTML_Close"), "from settings");
    EXPECT_EQ(p.HTMLBreak, "");
    EXPECT_TRUE(p.ExportFancyCap) << "a value that is no integer reads as the default";
    EXPECT_TRUE(p.ConvertToSingle) << "any integer but 0 is true";
}

TEST_F(ExportOptionsTest, KeepParaTogetherSurvivesSaveAndLoad)
{
    TPropertyDefaults d;
    TProjectProperties p = load(d);
    p.KeepParaTogether = true;
    {
        // The block closes this TBigIniFile before the checks read the file through new ones.
        TBigIniFile doc(file);
        ASSERT_TRUE(SaveProjectProperties(&doc, file, p, warn));
    }
    // Reads the stored key directly with an empty default, so a key that was never written gives
    // "" and fails instead of passing as "1".
    EXPECT_EQ(TBigIniFile(file).ReadString("Export", "KeepParaTogether", ""), "1");
    EXPECT_TRUE(load(d).KeepParaTogether);
}

} // namespace
