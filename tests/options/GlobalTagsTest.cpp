// The global tag selector.
#include "OptionsTestSupport.h"

#include "options/uDLGGlobalTags.h"

#include <QListWidget>

TEST(GlobalTagSelector, ListsEachTagOnceAndReturnsTheTickedOnesOnOkOnly)
{
    const std::string file = tp(QStringLiteral("tags.ini"));
    {
        TBigIniFile ini(file);
        ini.WriteNumberedList("GlobalTagCloud", {"NIGHT", "HORROR", "NIGHT", "GHOST"});
        // Written to disk at once, because the settings object used further down is a second one
        // that reads the same file.
        ASSERT_TRUE(ini.UpdateFile());
    }
    const auto tick = [](int result) {
        return [result](platform::ModalRequest& req) {
            auto* list = req.dialog->findChild<QListWidget*>(QStringLiteral("lbTags"));
            EXPECT_EQ(list->count(), 3);
            EXPECT_EQ(req.caption, QStringLiteral("Quillaro :: Tags"));
            // Row 2 is ticked before row 0, while the result below has NIGHT before GHOST, the
            // order in which the ini file holds them.
            list->item(2)->setCheckState(Qt::Checked);
            list->item(0)->setCheckState(Qt::Checked);
            return platform::ModalAnswer{result, {}};
        };
    };
    ScriptedAnswerer answers;
    answers.then(tick(0)).then(tick(1));
    std::vector<std::string> tags{"mine"};
    const TBigIniFile settings(file);
    ShowGlobalTags(&settings, "Tags", tags);
    EXPECT_EQ(tags, (std::vector<std::string>{"mine"})) << "cancelled";
    ShowGlobalTags(&settings, "Tags", tags);
    // OK replaces the caller's tags instead of adding to them: "mine" is gone.
    EXPECT_EQ(tags, (std::vector<std::string>{"NIGHT", "GHOST"}));
}
