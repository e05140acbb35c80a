// The fixed texts and pure rules of notes, plan entries and research documents.
#include "elements/DocumentPage.h"
#include "elements/NotePage.h"
#include "elements/PlanOutline.h"
#include "elements/SceneBlock.h"

#include <gtest/gtest.h>

// Compares generated markup, outline text, status names and macro menu entries with literal
// expected values. The scene cases are a table run through one loop, and a failing row prints its
// input to show which case broke. The outline and menu tests call functions without arguments, so
// each stands alone and shares no state with the others.
TEST(SceneBlock, OneLineIsFramedInPlaceSeveralLinesAreFramedByLines)
{
    // A single trailing break does not count as another line: "Night\n" still gets the in-place
    // form. A blank line in the middle does count and leaves a bare [BR].
    const struct {
        const char* stripped;
        const char* block;
    } cases[] = {
        {"Night", "[SCENE]Night[/SCENE]\n"},
        {"Night\n", "[SCENE]Night[/SCENE]\n"},
        {"", "[SCENE][/SCENE]\n"},
        {"One\nTwo\nThree", "[SCENE]\nOne[BR]\nTwo[BR]\nThree[BR]\n[/SCENE]\n"},
        {"One\r\nTwo\n", "[SCENE]\nOne[BR]\nTwo[BR]\n[/SCENE]\n"},
        {"One\n\nThree", "[SCENE]\nOne[BR]\n[BR]\nThree[BR]\n[/SCENE]\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SceneBlock(c.stripped), c.block) << c.stripped;
}

TEST(PlanOutline, ThreeActsWithLineFeedCarriageReturnBreaks)
{
    const std::string br = "\n\r";
    // Acts one and two are followed by five breaks, the last act by four.
    const std::string expected = "** - Act One - **" + br + br + "/The Problem or Issue/" + br + br + br + br + br +
                                 "** - Act Two - **" + br + br + "/Facing The Problem/" + br + br + br + br + br +
                                 "** - Act Three - **" + br + br + "/Overcoming The Problem/" + br + br + br + br;
    EXPECT_EQ(ThreeActOutline(), expected);
    EXPECT_EQ(PlanStatuses(), (std::vector<std::string>{"Draft", "Planned", "Created", "Dumped"}));
}

TEST(DocumentMacroMenu, InsertsTheSpellingsTheConversionsKnow)
{
    // The menu is grouped, so its items are flattened first; which group holds a macro does not
    // matter here.
    std::vector<std::string> all;
    for (const TMacroMenu& m : DocumentMacroMenu())
        for (const char* item : m.items)
            all.push_back(item);
    for (const char* wanted : {"#DATEEDIT1#", "#CHAPTERGUID#", "#CHAPTERCREATEDATE#", "#PROJECTPREMISE#", "##"})
        EXPECT_NE(std::find(all.begin(), all.end(), wanted), all.end()) << wanted;
    // These have swapped or dropped letters and must stay out of the menu.
    for (const char* wrong : {"#DATEEDTI1#", "#CHAPTRGUID#", "#CHATPERCREATEDATE#"})
        EXPECT_EQ(std::find(all.begin(), all.end(), wrong), all.end()) << wrong;
}
