// The settings file as the start reads it, whoever saved it last: an editor's UTF-16 reads as its
// text, a section added twice by hand and a list counted past its items are read as far as they go
// and said, the file as found kept beside it before a write could leave anything out; no control
// character of the file reaches the program.
#include "SettingsFileSupport.h"

#include "core/ProgramSettings.h"
#include "core/SettingsFileCut.h"
#include "core/SettingsSession.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString relative(const std::string& path) { return Q(path).mid(testenv::home().size() + 1); }

QByteArray utf16(const QByteArray& utf8)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : QString::fromUtf8(utf8))
        bytes += static_cast<char>(c.unicode() & 0xFF), bytes += static_cast<char>(c.unicode() >> 8);
    return bytes;
}

// The writer's own settings in the file's own keys.
const QByteArray kWriters = "[Default]\r\nAuthor=Zo\xC3\xAB Marlow\r\n\r\n"
                            "[ZizaTags]\r\nCount=2\r\n1=Hero\r\n2=Town\r\n\r\n"
                            "[var_Hero]\r\nValue=Ann\r\n\r\n[var_Town]\r\nValue=Greywater\r\n\r\n";

// The start of the program over a settings file holding `bytes`.
TSettingsStart startOver(const TSettingsPaths& p, const QByteArray& bytes, TProgramSettings& program)
{
    testenv::writeFile(relative(p.SettingsFileName), bytes);
    program.Paths = p;
    return StartSettings(program, fixedContext(p));
}

} // namespace

// Saved by an editor as UTF-16 with its mark: the settings are read, nothing is said to be cut,
// and the close writes them back as they were read.
TEST(SettingsRead, AFileSavedAsUtf16IsReadAsItsText)
{
    const TSettingsPaths p = settingsPaths();
    testenv::writeFile(relative(p.SettingsFileName), utf16(kWriters));
    EXPECT_FALSE(SettingsFileCutShort(p.SettingsFileName));
    TProgramSettings program;
    program.Paths = p;
    const TSettingsStart start = StartSettings(program, fixedContext(p));
    EXPECT_EQ(CutSettingsText(p.SettingsFileName, start.Cut), "");
    EXPECT_EQ(start.Found, "");
    EXPECT_EQ(program.Settings.Author, "Zo\xC3\xAB Marlow");
    EXPECT_EQ(program.SettingsIni().ReadString("var_Town", "Value", ""), "Greywater");
    ASSERT_EQ(WriteSettingsFile(program), "");

    const TBigIniFile written(p.SettingsFileName);
    EXPECT_EQ(written.ReadString("Default", "Author", ""), "Zo\xC3\xAB Marlow");
    TStrings macros;
    written.ReadNumberedList("ZizaTags", macros);
    EXPECT_EQ(macros, (TStrings{"Hero", "Town"}));
    EXPECT_TRUE(testenv::readFile(Q(p.SettingsFileName)).contains("Author=Zo\xC3\xAB Marlow\r\n")) << "written as UTF-8";
}

// Sections added a second time by hand: the start keeps the file as found and names them; the
// close's write, which holds each section once, loses nothing the copy does not hold. A list whose
// count runs past its items reads its items and says so; nothing is made up for the rest.
TEST(SettingsRead, WhatTheFileHoldsTwiceOrCountsPastIsKeptAndSaid)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray bytes = kWriters + "[ZizaTags]\r\nCount=1\r\n1=Delta\r\n\r\n[var_Delta]\r\nValue=Harbour\r\n\r\n"
                                        "[var_Delta]\r\nValue=Bay\r\n\r\n[GlobalTagCloud]\r\nCount=1000\r\n1=storm\r\n2=tide\r\n\r\n";
    const std::string kept = p.SettingsDir + "Quillaro - Repeated Sections.cfg";
    TProgramSettings program;
    const TSettingsStart start = startOver(p, bytes, program);
    EXPECT_EQ(testenv::readFile(Q(kept)), bytes) << "kept before anything writes the file";
    for (const std::string& said : {std::string("\"ZizaTags\""), std::string("\"GlobalTagCloud\""), kept})
        EXPECT_NE(start.Found.find(said), std::string::npos) << said << "\n" << start.Found;
    TStrings macros;
    program.SettingsIni().ReadNumberedList("ZizaTags", macros);
    EXPECT_EQ(macros, (TStrings{"Hero", "Town"})) << "the first section is read";
    EXPECT_EQ(program.SettingsIni().ReadString("var_Delta", "Value", ""), "Harbour");
    TStrings cloud;
    program.SettingsIni().ReadNumberedList("GlobalTagCloud", cloud);
    EXPECT_EQ(cloud, (TStrings{"storm", "tide"}));

    ASSERT_EQ(WriteSettingsFile(program), "");
    const QByteArray written = testenv::readFile(Q(p.SettingsFileName));
    EXPECT_EQ(written.count("[ZizaTags]"), 1);
    EXPECT_FALSE(written.contains("\r\n3=")) << "no invented tag";
    EXPECT_EQ(testenv::readFile(Q(kept)), bytes);

    // The next start finds the file whole: nothing more to keep or say.
    TProgramSettings next;
    next.Paths = p;
    EXPECT_EQ(StartSettings(next, fixedContext(p)).Found, "");
    EXPECT_FALSE(QFileInfo::exists(Q(p.SettingsDir + "Quillaro - Repeated Sections 2.cfg")));
}

// A list counted short of its items, or holding an item numbered past its count, is damaged as one
// counted past its items is: the start says so and keeps the file as found; the list reads up to its
// last item, and a change to it overwrites none of them.
TEST(SettingsRead, ACountShortOfItsItemsIsKeptAndSaid)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray bytes = "[GlobalTagCloud]\r\nCount=2\r\n1=storm\r\n2=tide\r\n3=reef\r\n4=gale\r\n5=fog\r\n\r\n"
                             "[ZizaTags]\r\nCount=3\r\n1=Hero\r\n2=Town\r\n3=Ship\r\n7=Harbour\r\n\r\n";
    const std::string kept = p.SettingsDir + "Quillaro - Damaged Counts.cfg";
    TProgramSettings program;
    const TSettingsStart start = startOver(p, bytes, program);
    for (const std::string& said : {std::string("\"GlobalTagCloud\" counts 2 entries but holds 5"),
                                    std::string("\"ZizaTags\" counts 3 entries but holds 7"), kept})
        EXPECT_NE(start.Found.find(said), std::string::npos) << said << "\n" << start.Found;
    EXPECT_EQ(testenv::readFile(Q(kept)), bytes);

    TBigIniFile& doc = program.SettingsIni();
    TStrings cloud, macros;
    doc.ReadNumberedList("GlobalTagCloud", cloud);
    doc.ReadNumberedList("ZizaTags", macros);
    EXPECT_EQ(cloud, (TStrings{"storm", "tide", "reef", "gale", "fog"}));
    EXPECT_EQ(macros, (TStrings{"Hero", "Town", "Ship", "", "", "", "Harbour"}));
    cloud.push_back("swell");
    macros.erase(macros.begin() + 3, macros.begin() + 6);
    doc.WriteNumberedList("GlobalTagCloud", cloud);
    doc.WriteNumberedList("ZizaTags", macros);
    ASSERT_EQ(WriteSettingsFile(program), "");

    const TBigIniFile written(p.SettingsFileName);
    TStrings writtenCloud, writtenMacros;
    written.ReadNumberedList("GlobalTagCloud", writtenCloud);
    written.ReadNumberedList("ZizaTags", writtenMacros);
    EXPECT_EQ(writtenCloud, (TStrings{"storm", "tide", "reef", "gale", "fog", "swell"}));
    EXPECT_EQ(writtenMacros, (TStrings{"Hero", "Town", "Ship", "Harbour"}));
    TProgramSettings next;
    next.Paths = p;
    EXPECT_EQ(StartSettings(next, fixedContext(p)).Found, "") << "the file holds its lists as counted";
}

// Control characters in the settings file (pasted into an editor, or older versions' imports)
// reach no chapter, page or window: the session reads the file without them, in names as in
// values, the file as found kept beside it and said; a write afterwards holds none.
TEST(SettingsRead, NoControlCharacterOfTheFileReachesTheProgram)
{
    const TSettingsPaths p = settingsPaths();
    const QByteArray bytes = "[Default]\r\nAuthor=Ann\x07 Marlow\r\n\r\n[ZizaTags]\r\nCount=2\r\n1=Be\x1Ata\r\n2=Town\r\n\r\n"
                             "[var_Be\x1Ata]\r\nValue=one\x1Atwo\r\n\r\n[var_Town]\r\nValue=Grey\xC2\x85water\r\n\r\n"
                             "[TagCloud]\r\nhar\x0B" "bour=4\r\n\r\n";
    const std::string kept = p.SettingsDir + "Quillaro - With Control Characters.cfg";
    TProgramSettings program;
    const TSettingsStart start = startOver(p, bytes, program);
    EXPECT_EQ(testenv::readFile(Q(kept)), bytes);
    EXPECT_NE(start.Found.find(kept), std::string::npos) << start.Found;
    EXPECT_NE(start.Found.find("Control characters"), std::string::npos) << start.Found;

    const TBigIniFile& ini = program.SettingsIni();
    EXPECT_EQ(program.Settings.Author, "Ann Marlow");
    TStrings macros;
    ini.ReadNumberedList("ZizaTags", macros);
    EXPECT_EQ(macros, (TStrings{"Beta", "Town"}));
    EXPECT_EQ(ini.ReadString("var_Beta", "Value", ""), "onetwo");
    EXPECT_EQ(ini.ReadString("var_Town", "Value", ""), "Grey\nwater") << "the next line is a line break";
    EXPECT_EQ(ini.ReadInteger("TagCloud", "harbour", 0), 4) << "a name has no lines: a break in it goes";

    ASSERT_EQ(WriteSettingsFile(program), "");
    const QByteArray written = testenv::readFile(Q(p.SettingsFileName));
    for (const char c : written)
        EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\r' && c != '\n' && c != '\t') || c == '\x7F')
            << "control byte " << static_cast<int>(static_cast<unsigned char>(c)) << " written";
    EXPECT_FALSE(written.contains("\xC2\x85"));
    EXPECT_EQ(testenv::readFile(Q(kept)), bytes);
}
