/*
 * Fills the settings so that each export text names its own key, then checks that the project
 * defaults built from them carry, at every index, the text of the key listed there.
 */
#include "projects/PropertyDefaults.h"

#include "core/Settings.h"

#include <gtest/gtest.h>

namespace {

TEST(PropertyDefaults, EveryExportTextComesFromTheSettingOfTheSameKey)
{
    TSettings s;
    for (int part = 0; part < settingkeys::kExportPartCount; ++part)
        for (int format = 0; format < settingkeys::kExportFormatCount; ++format) {
            const auto p = static_cast<settingkeys::TExportPart>(part);
            const auto f = static_cast<settingkeys::TExportFormat>(format);
            s.ExportText(p, f) = "value of " + ExportKey(p, f);
        }
    // Turned against the stock value, so a flag left at its default instead of copied fails the
    // check below.
    s.ExportFancyQuote = !TSettings().ExportFancyQuote;
    s.Email = "me@example.org";
    const TPropertyDefaults d = PropertyDefaultsFrom(s, "jane", "desk");
    for (std::size_t i = 0; i < kExportTextCount; ++i)
        EXPECT_EQ(d.Export[i], std::string("value of ") + kExportTextKeys[i]);
    EXPECT_EQ(d.ExportFancyQuote, s.ExportFancyQuote);
    EXPECT_EQ(d.Email, "me@example.org");
    EXPECT_EQ(d.UserName, "jane");
}

} // namespace
