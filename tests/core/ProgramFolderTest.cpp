/*
 * Checks the search for the program's data folder and the paths built from its result. One test
 * passes candidate folders straight to the search and expects the first usable one, with a closing
 * slash, or an empty string. The other two go through the shared choice, which outlives a test, so
 * each holds a guard that clears it on leaving.
 */
#include "core/ProgramFolder.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <gtest/gtest.h>

namespace {

// Makes missing parents too; the path returned has no closing slash, so the expected values add
// their own.
std::string folder(const char* relative)
{
    const QString p = testenv::path(QString::fromLatin1(relative));
    QDir().mkpath(p);
    return S(p);
}

// Leaves the data folder to the lookup again after a test that chose one.
struct ChosenDataDir {
    ~ChosenDataDir() { SetProgramDataDir(std::string()); }
};

} // namespace

TEST(ProgramFolder, FirstExistingCandidateWins)
{
    const std::string bin = folder("build");
    const std::string bare = folder("bare");
    const std::string installed = folder("usr/share/quillaro");
    const std::string source = folder("src");
    folder("build/data");
    folder("src/resources/data");
    // With a plain file under this name, a search that tested only for existence would stop at
    // bare instead of going on to the installed folder.
    testenv::writeFile(QStringLiteral("bare/data"), "a file named data is no data folder");
    const std::string missing = S(testenv::path(QStringLiteral("nowhere")));

    const struct {
        const char* what;
        std::string programDir, installedDir, sourceDir, expected;
    } cases[] = {
        {"beside the program", bin, installed, source, bin + "/data/"},
        {"beside the program, given with a slash", bin + "/", installed, source, bin + "/data/"},
        {"installed", bare, installed, source, installed + "/"},
        {"source tree", bare, missing, source, source + "/resources/data/"},
        {"no program folder known", "", missing, source, source + "/resources/data/"},
        {"nothing found", bare, missing, missing, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FindProgramDataDir(c.programDir, c.installedDir, c.sourceDir), c.expected) << c.what;
}

TEST(ProgramFolder, ChosenFolderNamesEveryDataFile)
{
    ChosenDataDir restore;
    const std::string data = folder("portable/data");
    SetProgramDataDir(data);
    EXPECT_EQ(ProgramDataDir(), data + "/");
    EXPECT_EQ(ProgramDataFile("AutoCorrect.lst"), data + "/AutoCorrect.lst");
    EXPECT_EQ(ProgramSoundsDir(), data + "/Sounds/");
    EXPECT_EQ(ProgramHelpDir(), data + "/Help/");
    EXPECT_EQ(ProgramHelpImageDir(), data + "/Help/img/");
}

TEST(ProgramFolder, LookupFindsTheProgramsDataWithoutAChoice)
{
    ChosenDataDir restore;
    SetProgramDataDir(std::string());
    // The test program sits in build/tests, with no data beside it: the lookup goes on to the
    // installed folder or the source tree, which holds the help pages.
    const std::string found = ProgramDataDir();
    // Ends the test on an empty result, since the path below would then be relative and could
    // match a file in the working directory.
    ASSERT_FALSE(found.empty());
    EXPECT_TRUE(QFileInfo::exists(Q(found + "Help/welcome.html"))) << found;
}
