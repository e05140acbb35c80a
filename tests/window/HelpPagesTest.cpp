// The help pages the program writes out for its viewer say they are UTF-8, inside their head, as
// every other page of the program does: a browser that is handed one reads it in that character set.
#include "core/TextRoutines.h"
#include "core/ThreeActHelp.h"
#include "elements/uDLGNewCharacter.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

std::string joined(const std::vector<std::string>& lines)
{
    std::string all;
    for (const std::string& l : lines)
        all += l + "\r\n";
    return all;
}

} // namespace

TEST(HelpPages, EachDeclaresItsCharacterSetAfterTheTitleInsideTheHead)
{
    const std::pair<const char*, std::string> pages[] = {
        {"three acts", ThreeActHelpHtml()},
        {"character type", joined(CharacterTypeHelpLines(false))},
        {"character sub-type", joined(CharacterTypeHelpLines(true))},
    };
    for (const auto& [name, page] : pages) {
        const QString lower = QString::fromStdString(page).toLower();
        const qsizetype charset = lower.indexOf(QLatin1String(kHtmlCharsetLine));
        ASSERT_GE(charset, 0) << name;
        EXPECT_EQ(lower.indexOf(QLatin1String(kHtmlCharsetLine), charset + 1), -1) << name << ": declared once";
        EXPECT_LT(lower.indexOf(QLatin1String("</title>")), charset) << name;
        EXPECT_LT(charset, lower.indexOf(QLatin1String("</head>"))) << name;
        EXPECT_LT(lower.indexOf(QLatin1String("</head>")), lower.indexOf(QLatin1String("<body>"))) << name;
    }
}
