// A damaged line of a file the program keeps or takes in (a key left empty, a key or value that
// holds a control character, an item numbered past its list's count) changes nothing but itself:
// no section goes with it, no later line moves into a section it seems to name, no item is made up;
// what a document keeps of it is written so that it reads back as itself, and the file as found is
// kept and said where the program changes anything.
#include "DamagedLinesSupport.h"
#include "SettingsFileSupport.h"

#include "core/IncomingIniFile.h"
#include "core/ProgramSettings.h"
#include "core/SettingsSession.h"
#include "core/uBigIni.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

QString relative(const std::string& path) { return Q(path).mid(testenv::home().size() + 1); }

} // namespace

// A value write under any key, the empty one too, writes that key's line and erases nothing; only
// EraseSection erases a section.
TEST(DamagedLines, AValueWriteNeverErases)
{
    const std::string name = S(testenv::writeFile(QStringLiteral("doc.ini"), "[S]\nx=1\n[T]\nz=3\n"));
    TBigIniFile ini(name);
    ini.WriteString("S", "", "stray");
    ini.WriteString("", "", "");
    ini.WriteInteger("T", "", 4);
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(testenv::readFile(Q(name)), QByteArray("[S]\r\nx=1\r\n=stray\r\n\r\n[T]\r\nz=3\r\n=4\r\n\r\n[]\r\n=\r\n\r\n"));
    const TBigIniFile back(name);
    EXPECT_EQ(back.ReadString("S", "", "-"), "stray");
    EXPECT_EQ(back.ReadString("S", "x", "-"), "1");
    EXPECT_EQ(back.ReadInteger("T", "", 0), 4);
    ini.EraseSection("S");
    ASSERT_TRUE(ini.UpdateFile());
    EXPECT_EQ(testenv::readFile(Q(name)), QByteArray("[T]\r\nz=3\r\n=4\r\n\r\n[]\r\n=\r\n\r\n"));
}

// The settings as the start reads them: the table of damaged lines in [Options] (between two
// options the writer set) and in a list. Every other option is read and written back as it was, at
// the start and at the next one; the damaged line is cleaned only into a line that reads back as
// itself; where the start changed anything, the file as found is kept and said.
TEST(DamagedLines, TheSettingsKeepEveryOtherOption)
{
    for (const TDamagedLine& c : DamagedLineCases()) {
        SCOPED_TRACE(c.What);
        const TSettingsPaths p = settingsPaths(testenv::path(QStringLiteral("cfg-") + QString::number(&c - DamagedLineCases().data())));
        const QByteArray bytes = "[Default]\r\nAuthor=Ann\r\n\r\n" + c.Document("Options", "GlobalTagCloud") +
                                 "[var_Hero]\r\nValue=Greywater\r\n\r\n";
        testenv::writeFile(relative(p.SettingsFileName), bytes);
        const TBigIniFile found(S(testenv::path(relative(p.SettingsFileName))));
        TProgramSettings program;
        program.Paths = p;
        const TSettingsStart start = StartSettings(program, fixedContext(p));
        EXPECT_FALSE(program.Settings.EnableBlackBox) << "an option before the damaged line";
        EXPECT_TRUE(program.Settings.IncludeZizaValues) << "an option after it";
        ExpectTheRestAsFound(program.SettingsIni(), found, c, "Options", "GlobalTagCloud", true, true);
        ExpectKeptAndSaid(start.Found, bytes, c.Changes());

        ASSERT_EQ(WriteSettingsFile(program), "");
        const TBigIniFile written(p.SettingsFileName);
        ExpectReadsBackAsWritten(written, program.SettingsIni());
        ExpectTheRestAsFound(written, found, c, "Options", "GlobalTagCloud", true, true);

        TProgramSettings next;
        next.Paths = p;
        StartSettings(next, fixedContext(p));
        EXPECT_FALSE(next.Settings.EnableBlackBox);
        EXPECT_TRUE(next.Settings.IncludeZizaValues) << "no option moved into a section the damaged line seemed to name";
        EXPECT_EQ(next.SettingsIni().ReadString("var_Hero", "Value", ""), "Greywater");
    }
}

// A file taken in from outside (a character, an interchange, a macro or tag file): the values come
// without control characters, every other record and value as the file holds it; a control
// character in a key refuses the file as it is. The file is never written.
TEST(DamagedLines, AFileTakenInKeepsEveryOtherRecord)
{
    for (const TDamagedLine& c : DamagedLineCases()) {
        SCOPED_TRACE(c.What);
        const QByteArray bytes = "[Character]\r\nFirstName=Ann\r\n\r\n" + c.Document("Record", "List") +
                                 "[Other]\r\nValue=Greywater\r\n\r\n";
        const QString file = testenv::writeFile(QStringLiteral("In/taken.quilChar"), bytes);
        const TBigIniFile found(S(file));
        const TIncomingIniFile read = ReadIncomingIniFile(S(file), TIncomingUse::TakeIn);
        EXPECT_EQ(testenv::readFile(file), bytes);
        if (c.KeyControl) {
            EXPECT_EQ(read.Doc, nullptr);
            EXPECT_NE(read.Why.find("in the key"), std::string::npos) << read.Why;
            continue;
        }
        ASSERT_NE(read.Doc, nullptr) << read.Why;
        ExpectTheRestAsFound(*read.Doc, found, c, "Record", "List", true, false);
        ExpectReadsBackAsWritten(*ReadBackOf(*read.Doc), *read.Doc);
    }
}
