#include "core/VersionInfo.h"

#include "harness/TestEnv.h"
#include "version.h"

#include <gtest/gtest.h>

TEST(VersionInfo, ProgramOwnFileCarriesItsVersionAndNamedValues)
{
    const TVersionInfo info(ProgramFileName());
    ASSERT_TRUE(info.Valid());
    const std::string expected = std::to_string(QUILLARO_VERSION_MAJOR) + "." + std::to_string(QUILLARO_VERSION_MINOR) +
                                 "." + std::to_string(QUILLARO_VERSION_PATCH) + "." +
                                 std::to_string(QUILLARO_VERSION_TWEAK);
    EXPECT_EQ(info.FileVersionString(), expected);
    EXPECT_EQ(info.FileVersion(), MakeFileVersion(QUILLARO_VERSION_MAJOR, QUILLARO_VERSION_MINOR,
                                                  QUILLARO_VERSION_PATCH, QUILLARO_VERSION_TWEAK));

    ASSERT_EQ(info.TranslationCount(), 1);
    EXPECT_EQ(info.Translation(0).Language, 0x0409);
    EXPECT_EQ(info.Translation(0).CodePage, 0x04B0);
    EXPECT_EQ(info.GetString("ProductName"), "Quillaro");
    EXPECT_EQ(info.GetString("CompanyName"), "Halvorn Works");
    EXPECT_EQ(info.GetString("ProductVersion"), QUILLARO_VERSION);
    EXPECT_EQ(info.GetString("FileVersion"), expected);
    EXPECT_FALSE(info.GetString("FileDescription").empty());
    EXPECT_FALSE(info.GetString("LegalCopyright").empty());
    EXPECT_FALSE(info.GetString("Comments").empty());
    // Outside the table or the translations: nothing.
    EXPECT_EQ(info.GetString("NoSuchValue"), "");
    EXPECT_EQ(info.GetString("ProductName", 1), "");
    EXPECT_EQ(info.GetString("ProductName", -1), "");
}

TEST(VersionInfo, OtherFilesHaveNone)
{
    const std::string copy = testenv::writeFile(QStringLiteral("quillaro"), "not the program").toStdString();
    for (const std::string& file : {std::string("/bin/sh"), copy, testenv::path(QStringLiteral("missing")).toStdString(),
                                    std::string()}) {
        SCOPED_TRACE(file);
        const TVersionInfo info(file);
        EXPECT_FALSE(info.Valid());
        EXPECT_EQ(info.FileVersion(), 0u);
        EXPECT_EQ(info.FileVersionString(), "0.0.0.0");
        EXPECT_EQ(info.TranslationCount(), 0);
        EXPECT_EQ(info.GetString("ProductName"), "");
    }
}

TEST(VersionInfo, FileVersionPacksFourSixteenBitParts)
{
    EXPECT_EQ(MakeFileVersion(1, 2, 3, 1106), 0x0001000200030452ull);
    EXPECT_EQ(MakeFileVersion(65535, 0, 0, 65535), 0xFFFF00000000FFFFull);
}
