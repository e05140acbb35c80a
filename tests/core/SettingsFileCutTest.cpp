// A settings file that does not read whole is kept as it was beside the settings.
#include "core/SettingsFileCut.h"

#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

// A settings file as the program writes it: the key every save writes first, then the writer's own.
QByteArray written()
{
    const QString file = testenv::path(QStringLiteral("Whole.cfg"));
    {
        TBigIniFile ini(S(file));
        ini.WriteString("Options", "LastSeries", "");
        ini.WriteString("Options", "Author", "Ann");
        ini.WriteNumberedList("Macros", {"first macro", "second macro"});
    }
    return testenv::readFile(file);
}

} // namespace

TEST(SettingsFileCut, OnlyAFileThatDoesNotReadWholeIsCutShort)
{
    const QByteArray whole = written();
    const struct {
        const char* what;
        QByteArray bytes;
        bool cut;
    } cases[] = {
        {"as written", whole, false},
        {"cut inside a line", whole.left(whole.indexOf("second") + 3), true},
        {"cut at a line's end", whole.left(whole.indexOf("2=second macro") + 16), true},
        {"cut inside a line of a file written by hand", "[Options]\r\nAuthor=A", true},
        {"written by hand, one line break at its end", "[Options]\r\nAuthor=Ann\r\n", false},
        {"empty", "", false},
    };
    for (const auto& c : cases) {
        const QString file = testenv::writeFile(QStringLiteral("Quillaro.cfg"), c.bytes);
        EXPECT_EQ(SettingsFileCutShort(S(file)), c.cut) << c.what;
    }
    EXPECT_FALSE(SettingsFileCutShort(S(testenv::path(QStringLiteral("None.cfg")))));
}

// The file as it was goes beside it, said once; the same cut found again is the copy already kept
// (nothing new to say); another cut goes under the next number and never over the first.
TEST(SettingsFileCut, TheCutFileIsKeptBesideItOnce)
{
    const QByteArray whole = written();
    const QByteArray cut = whole.left(whole.indexOf("second") + 3);
    const QString file = testenv::writeFile(QStringLiteral("Quillaro.cfg"), cut);
    const std::string name = S(file);
    const std::string kept = S(testenv::path(QStringLiteral("Quillaro - Cut Short.cfg")));

    const TCutSettingsCopy first = KeepCutSettingsFile(name);
    EXPECT_EQ(first.Kept, kept);
    EXPECT_FALSE(first.Earlier);
    EXPECT_EQ(testenv::readFile(Q(kept)), cut);
    const std::string text = CutSettingsText(name, first);
    EXPECT_NE(text.find(kept), std::string::npos) << text;
    EXPECT_NE(text.find("cut short"), std::string::npos) << text;

    const TCutSettingsCopy again = KeepCutSettingsFile(name);
    EXPECT_EQ(again.Kept, kept);
    EXPECT_TRUE(again.Earlier);
    EXPECT_EQ(CutSettingsText(name, again), "");

    const QByteArray other = whole.left(whole.indexOf("Author") + 2);
    testenv::writeFile(QStringLiteral("Quillaro.cfg"), other);
    const TCutSettingsCopy second = KeepCutSettingsFile(name);
    EXPECT_EQ(second.Kept, S(testenv::path(QStringLiteral("Quillaro - Cut Short 2.cfg"))));
    EXPECT_EQ(testenv::readFile(Q(second.Kept)), other);
    EXPECT_EQ(testenv::readFile(Q(kept)), cut);

    testenv::writeFile(QStringLiteral("Quillaro.cfg"), whole);
    const TCutSettingsCopy none = KeepCutSettingsFile(name);
    EXPECT_EQ(none.Kept, "");
    EXPECT_EQ(none.Why, "");
    EXPECT_EQ(CutSettingsText(name, none), "");
}
