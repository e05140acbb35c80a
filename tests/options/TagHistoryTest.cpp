// The tag-option histories behind the fifty drop-downs of the "Tag Options" page.
#include "OptionsTestSupport.h"

#include <QAbstractButton>

namespace {

constexpr int kChapter = 0, kBreak = 1, kSceneClose = 3, kANOpen = 4;
constexpr int kText = 0, kMarkdown = 3;

TStrings history(const std::string& file, const std::string& section)
{
    TBigIniFile ini(file);
    TStrings items;
    ini.ReadNumberedList(section, items);
    return items;
}

} // namespace

TEST(TagHistory, SectionNamesFollowTheStoredSpelling)
{
    EXPECT_EQ(TagHistorySection(kChapter, kMarkdown), "TagOptions_Chapter_MarkDown");
    EXPECT_EQ(TagHistorySection(kBreak, kText), "TagOptions_Chapter_Text");
    EXPECT_EQ(TagHistorySection(kSceneClose, kMarkdown), "TagOptions_Scene_Close_MarkDown");
    EXPECT_EQ(TagHistorySection(kANOpen, kMarkdown), "TagOptions_AN_Open_Markdown");
    EXPECT_EQ(TagHistorySection(8, 4), "TagOptions_Thought_Open_BBCode");
    EXPECT_EQ(TagHistorySection(7, 2), "TagOptions_Speech_Close_LaTeX");
}

TEST(TagHistory, ClosingAddsNewTextsSortedWhateverTheResult)
{
    const std::string file = tp(QStringLiteral("Quillaro.cfg"));
    {
        TBigIniFile ini(file);
        ini.WriteNumberedList("TagOptions_Chapter_Text", {"zeta", "Alpha", "alpha"});
        ini.WriteNumberedList("TagOptions_AN_Open_Markdown", {"**"});
        ASSERT_TRUE(ini.UpdateFile());
    }
    struct Case {
        int part, format;
        QString typed;
        std::string section;
        TStrings expected;
    };
    const Case cases[] = {
        // stored duplicates that differ in case stay; the list comes back sorted
        {kChapter, kText, QStringLiteral("middle"), "TagOptions_Chapter_Text", {"Alpha", "alpha", "middle", "zeta"}},
        // a text differing from an entry only in case is not added
        {kANOpen, kMarkdown, QStringLiteral("**"), "TagOptions_AN_Open_Markdown", {"**"}},
        // only blanks and control characters: nothing added
        {kSceneClose, kText, QStringLiteral("  \t "), "TagOptions_Scene_Close_Text", {}},
        // kept as typed, untrimmed
        {kSceneClose, kMarkdown, QStringLiteral(" </x> "), "TagOptions_Scene_Close_MarkDown", {" </x> "}},
    };
    {
        TBigIniFile dlgSettings(file);
        TfrmDLGOptions dlg(dlgSettings, tp(QStringLiteral("BlackBox/")));
        EXPECT_EQ(dlg.tagCombo(kChapter, kText)->count(), 3);
        EXPECT_EQ(dlg.tagCombo(kBreak, kText)->count(), 3) << "the [BREAK] row shows the chapter history";
        for (const Case& c : cases)
            dlg.tagCombo(c.part, c.format)->setEditText(c.typed);
        dlg.tagCombo(kBreak, kText)->setEditText(QStringLiteral("never stored"));
        dlg.reject(); // Cancel writes the histories too
    }
    for (const Case& c : cases)
        EXPECT_EQ(history(file, c.section), c.expected) << c.section;
    EXPECT_EQ(history(file, "TagOptions_Chapter_Text").size(), 4u);
}

TEST(TagHistory, HistoryButtonRefillsTheChapterAndBreakDropDowns)
{
    const std::string file = tp(QStringLiteral("Quillaro.cfg"));
    TBigIniFile dlgSettings(file);
    TfrmDLGOptions dlg(dlgSettings, tp(QStringLiteral("BlackBox/")));
    // Stored while the dialog is open (another command of the session).
    dlgSettings.WriteNumberedList("TagOptions_Chapter_HTML", {"<hr/>", "<br/>"});
    ASSERT_TRUE(dlgSettings.UpdateFile());
    ScriptedAnswerer answers;
    answers.then(0); // the list editor, closed
    dlg.findChild<QAbstractButton*>(QStringLiteral("btnChapter_HTML_MRU1"))->click();
    EXPECT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(dlg.tagCombo(kChapter, 1)->count(), 2);
    EXPECT_EQ(dlg.tagCombo(kBreak, 1)->count(), 2);
}
