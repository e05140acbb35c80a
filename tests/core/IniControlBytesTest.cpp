// Control bytes in INI files: the engine reads every file whole, whatever byte a value holds, and
// a control byte where no reader can drop it refuses the file with the line that holds it. Files
// from outside are decoded as every incoming text is.
#include "core/IncomingIniFile.h"
#include "core/IniControlBytes.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The bytes the writer pastes that are no text: the old end-of-text mark, a vertical tab, NUL, BEL.
const QByteArray kControls[] = {QByteArray("\x1A"), QByteArray("\x0B"), QByteArray(1, '\0'), QByteArray("\x07")};

std::string hexOf(const QByteArray& byte) { return byte.toHex().toUpper().toStdString(); }

// A file of three sections whose first value holds the byte: every later line must survive.
QByteArray documentWith(const QByteArray& control)
{
    return "[Macros]\r\nCount=3\r\n1=Sign " + control + "off\r\n2=Second macro\r\n3=Third macro\r\n\r\n"
           "[TagCloud]\r\nharbour=4\r\n\r\n[Header]\r\nCreatedOn=2025-03-10\r\n\r\n";
}

} // namespace

// A read-then-write of a file with a control byte in a value keeps every line after it: the file
// afterwards is the one read and the key the write owns.
TEST(IniControlBytes, AValueHoldingAControlByteEndsNothing)
{
    for (const QByteArray& control : kControls) {
        SCOPED_TRACE(hexOf(control));
        const QByteArray bytes = documentWith(control);
        const QString file = testenv::writeFile(QStringLiteral("settings.cfg"), bytes);
        {
            TBigIniFile doc(S(file));
            TStrings macros;
            doc.ReadNumberedList("Macros", macros);
            EXPECT_EQ(macros, (TStrings{"Sign " + control.toStdString() + "off", "Second macro", "Third macro"}));
            EXPECT_EQ(doc.ReadInteger("TagCloud", "harbour", 0), 4);
            doc.WriteString("Header", "LastOpened", "a.quil");
            ASSERT_TRUE(doc.UpdateFile());
        }
        QByteArray expected = bytes;
        expected.insert(expected.size() - 2, "LastOpened=a.quil\r\n");
        EXPECT_EQ(testenv::readFile(file), expected);
    }
}

// Each control byte in each place: a value keeps it and names its section; a key, a section's name,
// a count and an entry of a list of records refuse the file with the line and what it holds; bytes
// before the first section are no INI text.
TEST(IniControlBytes, WhereTheByteStandsSaysWhatItMeans)
{
    enum Outcome { Kept, InKey, InSectionName, BuiltOn, Binary };
    struct Place {
        const char* what;
        QByteArray (*text)(const QByteArray&);
        Outcome outcome;
        int line;
    };
    const Place places[] = {
        {"a value", [](const QByteArray& c) { return "[A]\r\nTitle=x" + c + "y\r\n\r\n[B]\r\nk=1\r\n"; }, Kept, 0},
        {"an entry of a plain list",
         [](const QByteArray& c) { return "[Notes]\r\nCount=2\r\n1=one\r\n2=t" + c + "wo\r\n"; }, Kept, 0},
        {"a key", [](const QByteArray& c) { return "[A]\r\nk=1\r\nTi" + c + "tle=x\r\n"; }, InKey, 3},
        {"a section's name", [](const QByteArray& c) { return "[A]\r\nk=1\r\n\r\n[Ma" + c + "cros]\r\nk=2\r\n"; }, InSectionName, 4},
        {"a count", [](const QByteArray& c) { return "[Notes]\r\nCount=2" + c + "\r\n1=a\r\n2=b\r\n"; }, BuiltOn, 2},
        {"an entry of a list of records",
         [](const QByteArray& c) { return "[Contents]\r\nCount=1\r\n1=/home/ann/Sea" + c + ".quil\r\n"; }, BuiltOn, 3},
        {"a GUID", [](const QByteArray& c) { return "[A]\r\nLink={6C1E2A54-3B7D-4F0A-9E21-" + c + "5A8C0D7B1F01}\r\n"; },
         BuiltOn, 2},
        {"a value naming a section", [](const QByteArray& c) { return "[A]\r\nNext={N" + c + "}\r\n\r\n[{N}]\r\nk=1\r\n"; },
         BuiltOn, 2},
        {"before the first section", [](const QByteArray& c) { return c + "[A]\r\nk=1\r\n"; }, Binary, 1},
    };
    const auto listsRecords = [](const std::string& section) { return section == "contents"; };
    for (const QByteArray& control : kControls)
        for (const Place& place : places) {
            SCOPED_TRACE(hexOf(control) + " in " + place.what);
            const QByteArray text = place.text(control);
            const TIniControlBytes scan = ScanIniControlBytes(std::string_view(text.constData(), text.size()), listsRecords);
            if (place.outcome == Kept) {
                EXPECT_EQ(scan.Why, "");
                EXPECT_EQ(scan.StrayIn.size(), 1u);
                continue;
            }
            EXPECT_EQ(scan.Binary, place.outcome == Binary);
            EXPECT_TRUE(scan.StrayIn.empty());
            const std::string line = "Line " + std::to_string(place.line);
            EXPECT_NE(scan.Why.find(line), std::string::npos) << scan.Why;
            if (place.outcome != Binary)
                EXPECT_NE(scan.Why.find("<0x" + hexOf(control) + ">"), std::string::npos) << "what the line holds: " << scan.Why;
            const char* says = place.outcome == InKey         ? "in the key \"Ti<0x"
                               : place.outcome == InSectionName ? "in the name of a section, \"[Ma<0x"
                               : place.outcome == BuiltOn       ? "counts, lists or names records"
                                                                : "binary data";
            EXPECT_NE(scan.Why.find(says), std::string::npos) << scan.Why;
            EXPECT_EQ(scan.Why.find("cut short"), std::string::npos);
        }
}

// A file from outside in UTF-16 or Windows-1252 reads as its text; one in UTF-8, as the program
// writes it, is read and written back byte for byte.
TEST(IniControlBytes, AFileFromOutsideIsDecodedAsIncomingText)
{
    const QString utf16le = QStringLiteral("[Character]\r\nName=Zoë\r\nNotes=café\r\n");
    QByteArray le("\xFF\xFE");
    for (const QChar ch : utf16le)
        le += char(ch.unicode() & 0xFF), le += char(ch.unicode() >> 8);
    QByteArray be("\xFE\xFF");
    for (const QChar ch : utf16le)
        be += char(ch.unicode() >> 8), be += char(ch.unicode() & 0xFF);
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16, low byte first", le},
        {"UTF-16, high byte first", be},
        {"Windows-1252", "[Character]\r\nName=Zo\xEB\r\nNotes=caf\xE9\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF[Character]\r\nName=Zo\xC3\xAB\r\nNotes=caf\xC3\xA9\r\n"},
        {"UTF-8", "[Character]\r\nName=Zo\xC3\xAB\r\nNotes=caf\xC3\xA9\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("In/Zoe.quilChar"), c.bytes);
        const TIncomingIniFile read = ReadIncomingIniFile(S(file), TIncomingUse::AsItStands);
        ASSERT_TRUE(read.Doc) << read.Why;
        EXPECT_EQ(read.Doc->ReadString("Character", "Name", ""), "Zo\xC3\xAB");
        EXPECT_EQ(read.Doc->ReadString("Character", "Notes", ""), "caf\xC3\xA9");
        EXPECT_FALSE(read.Doc->Changed());
    }

    // The program's own file, with a control byte in a value, merged into: only the new key is added.
    const QByteArray own = "[Header]\r\nType=0\r\n\r\n[{A}]\r\nName=Zo\xC3\xAB\x1A\r\nNotes=caf\xC3\xA9\r\n\r\n";
    const QString file = testenv::writeFile(QStringLiteral("In/Own.qlxif"), own);
    {
        const TIncomingIniFile read = ReadIncomingIniFile(S(file), TIncomingUse::AsItStands);
        ASSERT_TRUE(read.Doc) << read.Why;
        read.Doc->WriteString("{A}", "Age", "31");
        ASSERT_TRUE(read.Doc->UpdateFile());
    }
    EXPECT_EQ(testenv::readFile(file), "[Header]\r\nType=0\r\n\r\n[{A}]\r\nName=Zo\xC3\xAB\x1A\r\nNotes=caf\xC3\xA9\r\nAge=31\r\n\r\n");
}

// A file from outside with a control byte where no reader can drop it is refused: the reason names
// the file and the line, and the file is left as it is. One in UTF-16 is judged by its text, not by
// the zero bytes of its code units.
TEST(IniControlBytes, AFileFromOutsideWithAByteInAKeyIsRefusedUntouched)
{
    const QByteArray bytes = "[Header]\r\nType=0\r\n\r\n[{A}]\r\nNa\x0Bme=Zoe\r\n";
    const QString file = testenv::writeFile(QStringLiteral("In/Keyed.qlxif"), bytes);
    const TIncomingIniFile read = ReadIncomingIniFile(S(file), TIncomingUse::TakeIn);
    EXPECT_FALSE(read.Doc);
    EXPECT_EQ(read.Why.rfind(S(file), 0), 0u) << read.Why;
    EXPECT_NE(read.Why.find("Line 5 holds a control character in the key \"Na<0x0B>me\""), std::string::npos) << read.Why;
    EXPECT_EQ(testenv::readFile(file), bytes);

    QByteArray utf16("\xFF\xFE");
    for (const char c : QByteArray("[A]\r\nk=v\x07w\r\n"))
        utf16 += c, utf16 += '\0';
    const QString wideFile = testenv::writeFile(QStringLiteral("In/Wide.qlxif"), utf16);
    const TIncomingIniFile wide = ReadIncomingIniFile(S(wideFile), TIncomingUse::AsItStands);
    ASSERT_TRUE(wide.Doc) << wide.Why;
    EXPECT_EQ(wide.Doc->ReadString("A", "k", ""), "v\x07w");
    // Taken in, the value comes without it.
    const TIncomingIniFile taken = ReadIncomingIniFile(S(wideFile), TIncomingUse::TakeIn);
    ASSERT_TRUE(taken.Doc) << taken.Why;
    EXPECT_EQ(taken.Doc->ReadString("A", "k", ""), "vw");
}

// What a control character is comes from the one rule every text of the program follows
// (ClassifyCharacter): DEL, each C1 control (two bytes in UTF-8, read whole even when a read ends
// between them) and a form feed stand where NUL or the end mark would, in a key and in a value;
// a Latin-1 letter, a no-break space, a tab, a line separator and a byte that is no UTF-8 are text.
TEST(IniControlBytes, TheOneTextRuleSaysWhatAControlCharacterIs)
{
    const struct {
        const char* what;
        QByteArray bytes;
        const char* mark;
    } controls[] = {
        {"DEL", "\x7F", "<0x7F>"},          {"the first C1 control", "\xC2\x80", "<0x80>"},
        {"the next line", "\xC2\x85", "<0x85>"}, {"the last C1 control", "\xC2\x9F", "<0x9F>"},
        {"a form feed", "\x0C", "<0x0C>"},   {"the end mark", "\x1A", "<0x1A>"},
    };
    const auto scanInTwo = [](const QByteArray& text, qsizetype at) {
        TIniControlByteScan scan;
        scan.Feed(std::string_view(text.constData(), static_cast<std::size_t>(at)));
        scan.Feed(std::string_view(text.constData() + at, static_cast<std::size_t>(text.size() - at)));
        return scan.Finish();
    };
    for (const auto& c : controls) {
        SCOPED_TRACE(c.what);
        const QByteArray keyed = "[A]\r\nk=1\r\nTi" + c.bytes + "tle=x\r\n";
        const qsizetype inside = keyed.indexOf(c.bytes) + 1; // between the two bytes of a C1 control
        for (const TIniControlBytes& scan : {ScanIniControlBytes(keyed.toStdString()), scanInTwo(keyed, inside)}) {
            EXPECT_NE(scan.Why.find("Line 3 holds a control character in the key \"Ti" + std::string(c.mark) + "tle\""),
                      std::string::npos)
                << scan.Why;
        }
        const QByteArray valued = "[A]\r\nTitle=x" + c.bytes + "y\r\n\r\n[B]\r\nk=1\r\n";
        for (const TIniControlBytes& scan :
             {ScanIniControlBytes(valued.toStdString()), scanInTwo(valued, valued.indexOf(c.bytes) + 1)}) {
            EXPECT_EQ(scan.Why, "");
            EXPECT_EQ(scan.StrayIn, (std::vector<std::string>{"A"}));
        }
    }
    const struct {
        const char* what;
        QByteArray bytes;
    } texts[] = {
        {"a Latin-1 letter", "\xC3\xA9"}, {"a no-break space", "\xC2\xA0"}, {"a tab", "\t"},
        {"a line separator", "\xE2\x80\xA8"}, {"a byte that is no UTF-8", "\xC2" "A"}, {"a Windows-1252 ellipsis", "\x85"},
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.what);
        const TIniControlBytes scan = ScanIniControlBytes(("[A]\r\nTi" + t.bytes + "tle=x" + t.bytes + "y\r\n").toStdString());
        EXPECT_EQ(scan.Why, "");
        EXPECT_TRUE(scan.StrayIn.empty());
    }
}

// A refusal quotes the line it names in whole characters, never half of one, and shows the
// control character however far into a long line it stands, in a message of readable length.
TEST(IniControlBytes, ARefusalQuotesWholeCharactersAndShowsWhereTheControlCharacterIs)
{
    const QByteArray ji = "\xE6\x99\x82"; // a character of three bytes
    const QByteArray many = ji.repeated(60);
    const struct {
        const char* what;
        QByteArray text;
        const char* mark;
    } cases[] = {
        {"a key of many characters", "[A]\r\n" + many + "\x0B" "x=1\r\n", "<0x0B>"},
        {"a count", "[Notes]\r\nCount=3" + many + "\x1A\r\n1=a\r\n", "<0x1A>"},
        {"a section's name", "[" + many + "\x0B]\r\nk=1\r\n", "<0x0B>"},
        {"a key a megabyte long", "[A]\r\n" + QByteArray(1 << 20, 'k') + "\x07=1\r\n", "<0x07>"},
        {"a key of characters of three bytes a megabyte long", "[A]\r\n" + ji.repeated(350000) + "\x07=1\r\n", "<0x07>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const TIniControlBytes scan = ScanIniControlBytes(std::string_view(c.text.constData(), c.text.size()));
        ASSERT_NE(scan.Why, "");
        EXPECT_NE(scan.Why.find(c.mark), std::string::npos) << scan.Why;
        const QString shown = QString::fromUtf8(scan.Why.data(), static_cast<qsizetype>(scan.Why.size()));
        EXPECT_EQ(shown.toStdString(), scan.Why) << "no byte sequence cut in two";
        EXPECT_FALSE(shown.contains(QChar::ReplacementCharacter)) << scan.Why;
        EXPECT_LT(shown.size(), 600) << "a message's length, not the line's";
    }
}
