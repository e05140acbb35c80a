/*
 * Tests the INI document from raw bytes in to raw bytes out: parsing, lookups, typed values,
 * numbered lists, held writes and failed ones. Most tests put bytes on disk with fileWith, open a
 * TBigIniFile on them, change it and read the file back with bytesOf. A changed document writes
 * itself when destroyed, so many tests close it in an inner scope before looking at the file. A
 * document with an empty name works in memory only.
 */
#include "core/IniText.h"
#include "core/uBigIni.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Calls that leave the name out share doc.ini in the test folder, so a second call replaces the
// file of the first.
std::string fileWith(const QByteArray& bytes, const QString& name = QStringLiteral("doc.ini"))
{
    return S(testenv::writeFile(name, bytes));
}

QByteArray bytesOf(const std::string& fileName) { return testenv::readFile(Q(fileName)); }

// Reads the bytes and writes the document back without changing its text.
QByteArray rewritten(const QByteArray& input)
{
    const std::string name = fileWith(input);
    {
        TBigIniFile ini(name);
        // An unchanged document is never written, so a section is added and erased again: that
        // marks it changed and leaves the text as it was read.
        ini.WriteString("zz-touch", "k", "v");
        ini.EraseSection("zz-touch");
        EXPECT_TRUE(ini.UpdateFile());
    }
    return bytesOf(name);
}

TStrings sectionsOf(const TBigIniFile& ini)
{
    TStrings names;
    ini.ReadSections(names);
    return names;
}

// ReadSectionValues appends to the list it is given, so a fresh one is used each time.
TStrings linesOf(const TBigIniFile& ini, const std::string& section)
{
    TStrings lines;
    ini.ReadSectionValues(section, lines);
    return lines;
}

struct RoundTrip {
    const char* name;
    QByteArray input;
    QByteArray written;
    // The write leaves lines of the file out, and says so.
    bool said = false;
};

class BigIniRoundTrip : public ::testing::TestWithParam<RoundTrip> {};

TEST_P(BigIniRoundTrip, WritesTheDocumentItRead)
{
    // An answer is queued only for rows that lose lines. The count checked at the end then proves
    // that the message came up there once and in no other row.
    ScriptedAnswerer answers;
    if (GetParam().said)
        answers.then(1);
    EXPECT_EQ(rewritten(GetParam().input), GetParam().written);
    EXPECT_EQ(answers.asked().size(), GetParam().said ? 1u : 0u);
}

// The written form ends every line with CR LF, puts an empty line after each section and leaves
// out sections without lines. So "[A]\nx=1\n[B]\ny=2\n" becomes [A], x=1, empty, [B], y=2, empty.
// Only a line that starts with "[" and ends with "]" is a header; " [B]" and "[C] " stay ordinary
// lines.
const RoundTrip kRoundTrips[] = {
    {"crlf", "[A]\r\nx=1\r\ny=2\r\n", "[A]\r\nx=1\r\ny=2\r\n\r\n"},
    {"lf", "[A]\nx=1\n[B]\ny=2\n", "[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n"},
    {"cr", "[A]\rx=1\ry=2", "[A]\r\nx=1\r\ny=2\r\n\r\n"},
    {"mixed_endings_no_final_break", "[A]\r\nx=1\ny=2\rz=3", "[A]\r\nx=1\r\ny=2\r\nz=3\r\n\r\n"},
    {"lines_before_first_header_dropped", "top=1\n\n[A]\nx=1\n", "[A]\r\nx=1\r\n\r\n"},
    {"empty_lines_dropped_blank_lines_kept", "[A]\n\n\nx=1\n   \n\r\n", "[A]\r\nx=1\r\n   \r\n\r\n"},
    {"duplicate_section_keeps_first", "[A]\nx=1\n[a]\nx=2\ny=3\n[B]\nz=1\n", "[A]\r\nx=1\r\n\r\n[B]\r\nz=1\r\n\r\n", true},
    {"empty_name_and_bracket_in_name", "[]\nx=1\n[a]b]\ny=2\n", "[]\r\nx=1\r\n\r\n[a]b]\r\ny=2\r\n\r\n"},
    {"indented_header_is_a_line", "[A]\n [B]\nx=1\n[C] \n", "[A]\r\n [B]\r\nx=1\r\n[C] \r\n\r\n"},
    {"single_bracket_is_a_line", "[A]\n[\n]\n", "[A]\r\n[\r\n]\r\n\r\n"},
    {"line_without_equals_kept", "[A]\nfree text\nx=1\n", "[A]\r\nfree text\r\nx=1\r\n\r\n"},
    {"end_of_file_mark_is_a_byte_of_its_line", "[A]\nx=1\ny=2\x1az=3\nw=4\n", "[A]\r\nx=1\r\ny=2\x1az=3\r\nw=4\r\n\r\n"},
    {"end_of_file_mark_alone_on_its_line_is_a_line", "[A]\nx=1\n\x1a\ny=2\n", "[A]\r\nx=1\r\n\x1a\r\ny=2\r\n\r\n"},
    {"byte_order_mark_skipped", "\xEF\xBB\xBF[A]\nx=1\n", "[A]\r\nx=1\r\n\r\n"},
    {"sections_without_lines_skipped", "[A]\n[B]\nx=1\n[C]\n", "[B]\r\nx=1\r\n\r\n"},
    {"utf8_bytes_kept_as_they_are", "[Caf\xC3\xA9]\nk=\xC3\xA9t\xC3\xA9 \xE2\x80\x94 \"q\" ; c\n",
     "[Caf\xC3\xA9]\r\nk=\xC3\xA9t\xC3\xA9 \xE2\x80\x94 \"q\" ; c\r\n\r\n"},
    {"windows_1252_bytes_written_as_their_letters", "[Caf\xe9]\nk=\xe9t\xe9 \x96 \"q\" ; c\n",
     "[Caf\xC3\xA9]\r\nk=\xC3\xA9t\xC3\xA9 \xE2\x80\x93 \"q\" ; c\r\n\r\n"},
    {"key_blanks_and_equals_in_value_kept", "[A]\n k = a=b \n=v\n", "[A]\r\n k = a=b \r\n=v\r\n\r\n"},
    {"nothing_but_empty_sections", "[A]\r\n\r\n[B]\r\n", ""},
};

// The row's name becomes part of the test's name, so names have to be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, BigIniRoundTrip, ::testing::ValuesIn(kRoundTrips),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(BigIni, LineLongerThanTheReadBufferIsOneLine)
{
    const QByteArray value(1500000, 'v');
    const QByteArray input = "[A]\r\nbig=" + value + "\r\nafter=1\r\n";
    // The added CR LF is the empty line that closes the section; everything else has to come back
    // byte for byte.
    EXPECT_EQ(rewritten(input), input + "\r\n");
    TBigIniFile ini(fileWith(input));
    EXPECT_EQ(ini.ReadString("A", "big", "").size(), value.size());
    EXPECT_EQ(ini.ReadString("A", "after", ""), "1");
}

TEST(BigIni, DuplicateSectionsLeaveAnUnchangedDocument)
{
    // [a] and [A] are one name. The first section wins as a whole: y stands only in the second and
    // is not merged in. Dropping the second does not count as a change.
    const std::string name = fileWith("[A]\nx=1\n[a]\nx=2\ny=3\n");
    TBigIniFile ini(name);
    EXPECT_FALSE(ini.Changed());
    EXPECT_EQ(ini.ReadString("a", "x", "-"), "1");
    EXPECT_EQ(ini.ReadString("A", "y", "-"), "-");
    EXPECT_EQ(sectionsOf(ini), (TStrings{"A"}));
}

TEST(BigIni, NamesMatchWithoutRegardToCase)
{
    // The literal is split after \x9F because the following "e" would otherwise be read as another
    // hex digit. The last section name holds a lone 0xE9, which is not valid UTF-8.
    const std::string name = fileWith("[Options]\nEmail=a@b.c\n[\xC3\x84rger]\nGr\xC3\x96\xC3\x9F" "e=1\n[caf\xe9]\nk=1\n");
    TBigIniFile ini(name);
    EXPECT_EQ(ini.ReadString("options", "EMAIL", ""), "a@b.c");
    EXPECT_EQ(ini.ReadString("\xC3\xA4RGER", "gr\xC3\xB6\xC3\x9F" "E", ""), "1");
    // A byte that is no UTF-8 is its Windows-1252 letter, which matches as every letter does.
    EXPECT_EQ(ini.ReadString("CAF\xC3\x89", "k", ""), "1");
    // Only case is ignored: the accent differs here, so the name does not match.
    EXPECT_EQ(ini.ReadString("caf\xC3\xA8", "k", "-"), "-");
    EXPECT_FALSE(ini.Changed());

    // The value is the same but the key is spelled differently, so the line changes from Email= to
    // EMAIL= and counts as a change. The section keeps the spelling of its header.
    ini.WriteString("options", "EMAIL", "a@b.c");
    EXPECT_TRUE(ini.Changed());
    EXPECT_EQ(linesOf(ini, "Options"), (TStrings{"EMAIL=a@b.c"}));
    EXPECT_EQ(sectionsOf(ini).front(), "Options");
}

TEST(BigIni, FoldCaseFoldsUtf8AndKeepsOtherBytes)
{
    EXPECT_EQ(ini::FoldCase("AbC"), "abc");
    EXPECT_EQ(ini::FoldCase("\xC3\x84\xC3\x96"), "\xC3\xA4\xC3\xB6");
    // Folding can change the length: these three bytes become one, so positions in a folded text
    // do not fit the original.
    EXPECT_EQ(ini::FoldCase("\xE2\x84\xAA"), "k"); // Kelvin sign
    // 0xE9 followed by "Y" and a 0xC3 at the very end are broken UTF-8. Both bytes stay as they
    // are while the letters around them are folded.
    EXPECT_EQ(ini::FoldCase("X\xe9Y\xC3"), "x\xe9y\xC3");
    EXPECT_TRUE(ini::EqualsFolded("CAF\xC3\x89", "caf\xC3\xA9"));
    EXPECT_FALSE(ini::EqualsFolded("CAFE", "caf"));
}

TEST(BigIni, WritingTheSameLineChangesNothing)
{
    const std::string name = fileWith("[Options]\nEmail=a@b.c\n");
    {
        TBigIniFile ini(name);
        ini.WriteString("OPTIONS", "Email", "a@b.c");
        EXPECT_FALSE(ini.Changed());
    }
    // The bare line feeds prove that no write took place, since a write would have turned them
    // into CR LF.
    EXPECT_EQ(bytesOf(name), QByteArray("[Options]\nEmail=a@b.c\n")); // not rewritten
}

// Small sections are searched line by line, large ones through an index: both must agree.
class BigIniSectionSize : public ::testing::TestWithParam<int> {};

TEST_P(BigIniSectionSize, FirstOfRepeatedKeysWinsAndDeletingRevealsTheNext)
{
    QByteArray text = "[A]\n";
    for (int i = 0; i < GetParam(); ++i)
        text += "k" + QByteArray::number(i) + "=" + QByteArray::number(i) + "\n";
    // Three spellings of one key with a line without "=" among them. Lookups take the first, and
    // each deletion removes just that one, so the values appear in the order 1, 2, 3.
    text += "dup=1\nnoequals\nDUP=2\nDup=3\n";
    TBigIniFile ini(fileWith(text));
    EXPECT_EQ(ini.ReadString("A", "dup", ""), "1");
    ini.DeleteKey("A", "DUP");
    EXPECT_EQ(ini.ReadString("A", "dup", ""), "2");
    // Overwrites the line that is now first, DUP=2, instead of adding one. The deletion after it
    // therefore reveals 3 and not the old 2.
    ini.WriteString("A", "dup", "two");
    ini.DeleteKey("A", "dup");
    EXPECT_EQ(ini.ReadString("A", "dup", ""), "3");
    ini.DeleteKey("A", "dup");
    EXPECT_EQ(ini.ReadString("A", "dup", "-"), "-");
    EXPECT_EQ(ini.ReadString("A", "noequals", "-"), "-");
    ini.WriteString("A", "dup", "4");
    const TStrings lines = linesOf(ini, "A");
    // What remains is the filler lines, "noequals" and the new "dup=4", which is added at the end.
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(GetParam()) + 2);
    EXPECT_EQ(lines[lines.size() - 2], "noequals");
    EXPECT_EQ(lines.back(), "dup=4");
}

// No filler gives a section of 4 lines, 40 give one of 44.
INSTANTIATE_TEST_SUITE_P(Sizes, BigIniSectionSize, ::testing::Values(0, 40));

TEST(BigIni, ManyDeletionsKeepOrderAndLookups)
{
    TBigIniFile ini("");
    for (int i = 0; i < 1000; ++i)
        ini.WriteString("S", "Key" + std::to_string(i), std::to_string(i));
    // Removes keys 0, 3, 6 up to 999, which are 334, and leaves 666. Key0 written again makes the
    // 667 counted below, and it goes to the end instead of its old place.
    for (int i = 0; i < 1000; i += 3)
        ini.DeleteKey("s", "KEY" + std::to_string(i));
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(ini.ReadString("S", "key" + std::to_string(i), "-"), i % 3 ? std::to_string(i) : "-") << i;
    ini.WriteString("S", "Key0", "back");
    const TStrings lines = linesOf(ini, "S");
    ASSERT_EQ(lines.size(), 667u);
    EXPECT_EQ(lines.front(), "Key1=1");
    EXPECT_EQ(lines[1], "Key2=2");
    EXPECT_EQ(lines.back(), "Key0=back");
}

TEST(BigIni, NewSectionsGoToTheEndInTheCallersSpelling)
{
    TBigIniFile ini(fileWith("[A]\nx=1\n[B]\ny=1\n"));
    // Once erased, a section has lost its place and spelling: writing to "a" later creates it at
    // the end under that name. "NEW" in contrast finds the existing "New" and adds to it.
    ini.EraseSection("a");
    ini.WriteString("New", "k", "v");
    ini.WriteString("NEW", "K2", "v2");
    ini.WriteString("a", "x", "2");
    EXPECT_EQ(sectionsOf(ini), (TStrings{"B", "New", "a"}));
    EXPECT_EQ(linesOf(ini, "new"), (TStrings{"k=v", "K2=v2"}));
}

TEST(BigIni, ASectionMovedToTheEndIsWrittenLastWithItsLines)
{
    const std::string name = fileWith("[A]\nx=1\nx=2\nnote\n[B]\ny=1\n");
    {
        TBigIniFile ini(name);
        EXPECT_EQ(ini.LastSection(), "B");
        ini.MoveSectionToEnd("b");
        ini.MoveSectionToEnd("missing");
        EXPECT_FALSE(ini.Changed()) << "nothing is written after B";
        // Deleting from an unknown section leaves an empty one of that name in the list, now
        // behind B. Moving B past it alters the order in memory but not the file.
        ini.DeleteKey("Ghost", "x");
        ini.MoveSectionToEnd("B");
        EXPECT_FALSE(ini.Changed()) << "an empty section is never written";
        ini.MoveSectionToEnd("a");
        EXPECT_TRUE(ini.Changed());
        EXPECT_EQ(ini.LastSection(), "A");
        // The whole section moves, repeated keys and plain lines included, so the first x still
        // wins.
        EXPECT_EQ(ini.ReadString("A", "x", ""), "1");
        ini.WriteString("A", "z", "3");
        EXPECT_TRUE(ini.UpdateFile());
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[B]\r\ny=1\r\n\r\n[A]\r\nx=1\r\nx=2\r\nnote\r\nz=3\r\n\r\n"));
    EXPECT_EQ(TBigIniFile(fileWith("")).LastSection(), "");
}

// A section moved to the front changes the file only when a section that holds a line stood before it.
TEST(BigIni, ASectionMovedToTheFrontIsWrittenFirst)
{
    const std::string name = fileWith("[A]\nx=1\n[B]\ny=1\n");
    {
        TBigIniFile ini(name);
        // A already stands first, and an unknown name is ignored; neither may cause a write.
        ini.MoveSectionToFront("a");
        ini.MoveSectionToFront("missing");
        EXPECT_FALSE(ini.Changed());
        ini.MoveSectionToFront("b");
        EXPECT_TRUE(ini.Changed());
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[B]\r\ny=1\r\n\r\n[A]\r\nx=1\r\n\r\n"));
}

// Whoever writes a document that holds the closing section, the file ends with it; a document
// without it is written as it stands.
TEST(BigIni, TheClosingSectionEndsEveryWrite)
{
    const std::string name = fileWith("[A]\nx=1\n[EndOfFile]\nWhole=1\n");
    {
        TBigIniFile ini(name);
        // The new section is added after [EndOfFile] was read, yet the file still has to end with
        // [EndOfFile].
        ini.WriteString("New", "k", "v");
        ini.WriteString("A", "x", "2");
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[A]\r\nx=2\r\n\r\n[New]\r\nk=v\r\n\r\n[EndOfFile]\r\nWhole=1\r\n\r\n"));
    const std::string plain = fileWith("[B]\ny=1\n", QStringLiteral("plain.ini"));
    {
        TBigIniFile ini(plain);
        ini.WriteString("New", "k", "v");
    }
    EXPECT_EQ(bytesOf(plain), QByteArray("[B]\r\ny=1\r\n\r\n[New]\r\nk=v\r\n\r\n"));
}

TEST(BigIni, EraseSectionMarksChangedOnlyWhenFound)
{
    TBigIniFile ini(fileWith("[A]\nx=1\n"));
    ini.EraseSection("missing");
    EXPECT_FALSE(ini.Changed());
    ini.EraseSection("A");
    EXPECT_TRUE(ini.Changed());
}

TEST(BigIni, DeleteKeyOnMissingSectionListsItButNeverWritesIt)
{
    const std::string name = fileWith("[A]\nx=1\ny=2\n[B]\nz=1\n");
    {
        TBigIniFile ini(name);
        ini.DeleteKey("Ghost", "x");
        EXPECT_FALSE(ini.Changed());
        EXPECT_EQ(sectionsOf(ini), (TStrings{"A", "B", "Ghost"}));
        // B loses its only line. It stays in the document as an empty section, but ReadAll and the
        // file leave it out, as they do Ghost.
        ini.DeleteKey("B", "z");
        EXPECT_TRUE(ini.Changed());
        ini.DeleteKey("a", "X");
        TStrings all;
        ini.ReadAll(all);
        EXPECT_EQ(all, (TStrings{"[A]", "y=2", ""}));
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[A]\r\ny=2\r\n\r\n"));
}

TEST(BigIni, ReadSectionAppendsKeysAndReadSectionsReplaces)
{
    TBigIniFile ini(fileWith("[A]\nx=1\nfree\n=v\n[B]\n"));
    TStrings keys{"kept"};
    ini.ReadSection("a", keys);
    ini.ReadSection("missing", keys);
    // The line without "=" and the line "=v" both give an empty key, so keys and lines stay equal
    // in number. The unknown section adds nothing.
    EXPECT_EQ(keys, (TStrings{"kept", "x", "", ""}));
    TStrings names{"old"};
    ini.ReadSections(names);
    EXPECT_EQ(names, (TStrings{"A", "B"}));
    TStrings values{"kept"};
    ini.ReadSectionValues("A", values);
    EXPECT_EQ(values, (TStrings{"kept", "x=1", "free", "=v"}));
    // An empty key finds "=v" and not "free": a line without "=" has no key to match.
    EXPECT_EQ(ini.ReadString("A", "", "-"), "v");
}

struct IntCase {
    const char* text;
    std::int32_t expected;
};

TEST(BigIni, ReadIntegerConvertsDecimalAndHex)
{
    // Hex is read as 32 bits and may set the sign, so $ffffffff is -1, while decimal 2147483648 is
    // one too many and does not convert. Blanks, a bare prefix or a sign next to a prefix do not
    // convert either. -99 is no expected value of the first rows, so the default cannot pass for a
    // result.
    const IntCase cases[] = {
        {"12", 12}, {"-5", -5}, {"+7", 7}, {"0x10", 16}, {"0X1f", 31}, {"$FF", 255},
        {"$ffffffff", -1}, {"$80000005", static_cast<std::int32_t>(0x80000005u)},
        {"2147483647", 2147483647}, {"-2147483648", INT32_MIN}, {"007", 7},
        // Default (-99) for everything that does not convert.
        {"2147483648", -99}, {"$100000000", -99}, {"abc", -99}, {"", -99}, {" 5", -99}, {"5 ", -99},
        {"0x", -99}, {"$", -99}, {"-", -99}, {"1.5", -99}, {"0x-1", -99}, {"-$1", -99},
    };
    TBigIniFile ini("");
    for (const IntCase& c : cases) {
        ini.WriteString("N", "v", c.text);
        EXPECT_EQ(ini.ReadInteger("N", "v", -99), c.expected) << '"' << c.text << '"';
    }
    EXPECT_EQ(ini.ReadInteger("N", "missing", 42), 42);
    ini.WriteInteger("N", "w", -17);
    EXPECT_EQ(ini.ReadString("N", "w", ""), "-17");
}

TEST(BigIni, ReadBoolIsTrueForAnyNonZeroNumber)
{
    // Each row is read with both defaults. Text that is no number, such as "True", returns the
    // default itself, which gives 0 in the first column and 1 in the second.
    const struct {
        const char* text;
        int whenDefaultFalse;
        int whenDefaultTrue;
    } cases[] = {{"0", 0, 0}, {"1", 1, 1}, {"2", 1, 1}, {"-1", 1, 1}, {"True", 0, 1}, {"yes", 0, 1}, {"", 0, 1}};
    TBigIniFile ini("");
    for (const auto& c : cases) {
        ini.WriteString("B", "v", c.text);
        EXPECT_EQ(ini.ReadBool("B", "v", false), c.whenDefaultFalse != 0) << c.text;
        EXPECT_EQ(ini.ReadBool("B", "v", true), c.whenDefaultTrue != 0) << c.text;
    }
    ini.WriteBool("B", "t", true);
    ini.WriteBool("B", "f", false);
    // The line "v=" is left from the last case of the table, whose text is empty.
    EXPECT_EQ(linesOf(ini, "B"), (TStrings{"v=", "t=1", "f=0"}));
}

TEST(BigIni, ColoursAreStoredByNameOrHex)
{
    TBigIniFile ini("");
    // Covers the forms a colour is stored in: a name where there is one, otherwise "$" and eight
    // hex digits. 0xF0F0F0 has no name and is padded to $00F0F0F0; system colour 0x19 has none
    // either.
    ini.WriteColor("C", "white", 0xFFFFFF);
    ini.WriteColor("C", "grey", 0xF0F0F0);
    ini.WriteColor("C", "window", static_cast<TColor>(0x80000005u));
    ini.WriteColor("C", "unnamedSystem", static_cast<TColor>(0x80000019u));
    ini.WriteString("C", "caps", "CLWHITE");
    ini.WriteString("C", "decimal", "255");
    ini.WriteString("C", "bogus", "purple-ish");
    ini.WriteString("C", "nonAsciiCase", "cl\xC3\x9Fhite");
    EXPECT_EQ(linesOf(ini, "C")[0], "white=clWhite");
    EXPECT_EQ(linesOf(ini, "C")[1], "grey=$00F0F0F0");
    EXPECT_EQ(linesOf(ini, "C")[2], "window=clWindow");
    EXPECT_EQ(linesOf(ini, "C")[3], "unnamedSystem=$80000019");
    EXPECT_EQ(ini.ReadColor("C", "caps", clBlack), clWhite);
    EXPECT_EQ(ini.ReadColor("C", "grey", clBlack), 0xF0F0F0);
    EXPECT_EQ(ini.ReadColor("C", "window", clBlack), clWindow);
    // Red is the lowest byte of a TColor, so decimal 255 is pure red.
    EXPECT_EQ(ini.ReadColor("C", "decimal", clBlack), clRed);
    EXPECT_EQ(ini.ReadColor("C", "bogus", clNavy), clNavy);
    EXPECT_EQ(ini.ReadColor("C", "nonAsciiCase", clNavy), clNavy);
    EXPECT_EQ(ini.ReadColor("C", "missing", clHighlight), clHighlight);
}

TEST(BigIni, EveryColourNameRoundTrips)
{
    const TColor named[] = {clBlack, clMaroon, clGreen, clOlive, clNavy, clPurple, clTeal, clGray, clSilver,
                            clRed, clLime, clYellow, clBlue, clFuchsia, clAqua, clWhite, clMoneyGreen,
                            clSkyBlue, clCream, clMedGray, clNone, clDefault};
    for (TColor c : named) {
        const std::string text = ColorToString(c);
        EXPECT_EQ(text.rfind("cl", 0), 0u) << text;
        TColor back = 1;
        ASSERT_TRUE(StringToColor(text, back)) << text;
        EXPECT_EQ(back, c) << text;
    }
    int systemNames = 0;
    for (int i = 0; i <= 40; ++i) {
        const auto c = static_cast<TColor>(0x80000000u + static_cast<unsigned>(i));
        const std::string text = ColorToString(c);
        // Starts at 1, which no system colour equals, so a conversion that leaves the variable
        // untouched is noticed.
        TColor back = 1;
        ASSERT_TRUE(StringToColor(text, back)) << text;
        EXPECT_EQ(back, c) << text;
        // Counts the texts that begin with "c", which are names; those without a name begin with
        // "$". Numbers 32 to 40 and 25 fall into the second group.
        systemNames += text[0] == 'c';
    }
    EXPECT_EQ(systemNames, 31); // system colours 0-31 without 25
    EXPECT_EQ(ColorToString(static_cast<TColor>(0x80000019u)), "$80000019");
}

TEST(BigIni, NumberedListCountRules)
{
    TBigIniFile ini(fileWith("[Hex]\nCount=0x10\n[Letters]\nCount=abc\n1=x\n[Gap]\nCount=3\n1=a\n3=c\n"
                             "[Negative]\nCount=-2\n1=a\n"));
    // The count is valid hex for 16, but the section has no items, so the result is empty and not
    // sixteen blanks.
    TStrings items;
    ini.ReadNumberedList("Hex", items);
    EXPECT_EQ(items, TStrings{}) << "counted, but no item held";
    // A count that is no number, or below one, counts nothing: what the list holds is read.
    items = {"kept"};
    ini.ReadNumberedList("Letters", items);
    ini.ReadNumberedList("Negative", items);
    ini.ReadNumberedList("Missing", items);
    // Each read appends to the same list: x from Letters, a from Negative, nothing from the
    // section that does not exist.
    EXPECT_EQ(items, (TStrings{"kept", "x", "a"}));
    items = {"kept"};
    ini.ReadNumberedList("Gap", items);
    EXPECT_EQ(items, (TStrings{"kept", "a", "", "c"}));
    items.clear();
    // The last argument fills the gaps; left out, item 2 of the list came back empty.
    ini.ReadNumberedList("Gap", items, "?");
    EXPECT_EQ(items, (TStrings{"a", "?", "c"}));
}

TEST(BigIni, SparseListsReadTheSameWhateverTheSectionSize)
{
    // Count says 8, but the last item held is 5, so five come back. The first of the two 2s wins,
    // and "05", "+1" and " 3" are no item numbers. The bytes E2 80 A8 in item 5 are a stored line
    // feed; the literal is split after them so that "f" is not read as a hex digit.
    const QByteArray body = "Count=8\n2=b\n2=dup\n5=e\xE2\x80\xA8" "f\n05=no\n+1=no\n 3=no\n";
    QByteArray padded = body;
    // The filler makes the same list sit in a section of 27 lines instead of 7, so that both ways
    // of searching have to agree.
    for (int i = 0; i < 20; ++i)
        padded += "filler" + QByteArray::number(i) + "=x\n";
    TBigIniFile ini(fileWith("[Short]\n" + body + "[Padded]\n" + padded));
    const TStrings expected{"?", "b", "?", "?", "e\nf"};
    for (const char* section : {"Short", "Padded"}) {
        TStrings items;
        ini.ReadNumberedList(section, items, "?");
        EXPECT_EQ(items, expected) << section;
    }
}

TEST(BigIni, DamagedCountIsBounded)
{
    // The count is the largest 32-bit number. Trusting it would build over two thousand million
    // items; the read stops at 9, the highest number present.
    TBigIniFile ini(fileWith("[L]\nCount=2147483647\n1=a\n2=b\n3=c\n9=z\n"));
    TStrings items;
    ini.ReadNumberedList("L", items);
    EXPECT_EQ(items, (TStrings{"a", "b", "c", "", "", "", "", "", "z"})) << "up to the last item held";

    // Rewriting walks the section's lines rather than counting to the damaged number.
    ini.WriteNumberedList("L", {"x", "y"});
    EXPECT_EQ(linesOf(ini, "L"), (TStrings{"Count=2", "1=x", "2=y"}));
}

TEST(BigIni, WriteNumberedListRewritesTheList)
{
    // The item past the count is one of the list, rewritten with the rest.
    const std::string name = fileWith("[L]\nTitle=t\nCount=5\n1=a\n2=b\n3=c\n4=d\n5=e\n7=stray\n");
    TBigIniFile ini(name);
    ini.WriteNumberedList("L", {"a", "B", "c"});
    // Lines that do not belong to the list, such as Title, keep their place, and the items follow
    // after them. Items 4, 5 and 7 are gone.
    EXPECT_EQ(linesOf(ini, "L"), (TStrings{"Title=t", "Count=3", "1=a", "2=B", "3=c"}));
    TStrings items;
    ini.ReadNumberedList("l", items);
    EXPECT_EQ(items, (TStrings{"a", "B", "c"}));

    // A successful write clears the changed flag, so the checks after it show only what the next
    // call does: the same list changes nothing, one letter's difference does.
    ASSERT_TRUE(ini.UpdateFile());
    ini.WriteNumberedList("L", {"a", "B", "c"});
    EXPECT_FALSE(ini.Changed());
    ini.WriteNumberedList("L", {"a", "b", "c"});
    EXPECT_TRUE(ini.Changed());
    // An empty list still writes its count, so the section has a line and is not dropped from the
    // file.
    ini.WriteNumberedList("New", {});
    EXPECT_EQ(linesOf(ini, "New"), (TStrings{"Count=0"}));
}

TEST(BigIni, SameItemsInAnotherLineOrderCountAsChanged)
{
    TBigIniFile ini(fileWith("[L]\n1=a\nCount=1\nTitle=t\n"));
    // The list is put in its usual order, count first and items after the other lines. That moves
    // "1=a" from first to last, and the order of lines is part of the file.
    ini.WriteNumberedList("L", {"a"});
    EXPECT_TRUE(ini.Changed());
    EXPECT_EQ(linesOf(ini, "L"), (TStrings{"Count=1", "Title=t", "1=a"}));
}

TEST(BigIni, LongListRewriteKeepsEveryItem)
{
    TBigIniFile ini("");
    TStrings items;
    for (int i = 0; i < 5000; ++i)
        items.push_back("paragraph " + std::to_string(i));
    ini.WriteNumberedList("Chapter", items);
    // The second list is shorter and differs in its first item, so the rewrite both replaces items
    // and removes a thousand. One line for the count makes it 4001.
    items.resize(4000);
    items[0] = "changed";
    ini.WriteNumberedList("Chapter", items);
    TStrings back;
    ini.ReadNumberedList("Chapter", back);
    EXPECT_EQ(back, items);
    EXPECT_EQ(linesOf(ini, "Chapter").size(), 4001u);
}

TEST(BigIni, LineBreaksInAValueNeverAddLines)
{
    // Holds all three kinds of line break, and text that would form a section and a key if a break
    // reached the file as it is. The value has to come back exactly, so each kind must be stored
    // distinguishably.
    const std::string value = "a\r\n[Properties]\nCount=9\rend";
    const std::string name = S(testenv::path("doc.ini"));
    {
        TBigIniFile ini(name);
        ini.WriteString("Notes", "Text", value);
        ini.WriteNumberedList("List", {"one\ntwo"});
    }
    const QByteArray bytes = bytesOf(name);
    // "[Notes]", "Text=...", "", "[List]", "Count=1", "1=...", ""
    EXPECT_EQ(bytes.count('\n'), 7);
    EXPECT_FALSE(bytes.contains("\n[Properties]"));
    TBigIniFile ini(name);
    EXPECT_EQ(ini.ReadString("notes", "text", ""), value);
    EXPECT_EQ(sectionsOf(ini), (TStrings{"Notes", "List"}));
    TStrings keys;
    ini.ReadSection("Notes", keys);
    EXPECT_EQ(keys, (TStrings{"Text"}));
    EXPECT_EQ(ini.ReadInteger("Notes", "Count", -1), -1);
    TStrings items;
    ini.ReadNumberedList("List", items);
    EXPECT_EQ(items, (TStrings{"one\ntwo"}));
}

// A section named by what the writer typed (a title, a name brought in from a file) keeps its line
// breaks as values do: it never starts a section of another name.
TEST(BigIni, LineBreaksInASectionNameNeverAddLines)
{
    const std::string name = S(testenv::path("doc.ini"));
    // The first would close its header early and open [Properties]; the third would do so with
    // carriage returns alone.
    const std::string typed[] = {"x]\n[Properties", "a\r\nb", "\r[Properties]\r", "line\n"};
    {
        TBigIniFile ini(name);
        ini.WriteString("Properties", "Title", "kept");
        for (const std::string& section : typed)
            ini.WriteString(section, "Title", "typed");
    }
    const QByteArray bytes = bytesOf(name);
    // Five sections, each with a header, one line and an empty line. One unencoded line feed in a
    // name would give more than 15.
    EXPECT_EQ(bytes.count('\n'), 3 * 5) << bytes.toStdString();
    TBigIniFile ini(name);
    EXPECT_EQ(ini.ReadString("Properties", "Title", ""), "kept");
    EXPECT_TRUE(ini.RepeatedSections().empty());
    for (const std::string& section : typed)
        EXPECT_EQ(ini.ReadString(section, "Title", ""), "typed") << section;
    TStrings all;
    ini.ReadAll(all);
    EXPECT_EQ(all.size(), 3u * 5) << "ReadAll gives the lines as the file holds them";
}

// A document whose file is one copy's own: a write over the file another program wrote since the
// document read or wrote it is made only on the check's word; a change of the program's own is
// laid onto the file as it is, asked of nobody.
TEST(BigIni, AFileChangedOnDiskIsOverwrittenOnlyOnTheChecksWord)
{
    const std::string name = fileWith("[Mine]\r\nA=1\r\n\r\n");
    const QByteArray theirs = "[Theirs]\r\nB=2\r\n\r\n[Log]\r\nCount=1\r\n1=their line\r\n\r\n";
    TBigIniFile ini(name);
    int asked = 0;
    bool answer = false;
    // The check answers with whatever `answer` holds at that moment and counts its calls, so the
    // test can switch from refusing to allowing without setting a new check.
    ini.SetOverwriteCheck([&](const TBigIniFile& doc) {
        ++asked;
        EXPECT_EQ(&doc, &ini);
        return answer;
    });
    ini.WriteString("Mine", "A", "2");
    EXPECT_FALSE(ini.FileChangedOnDisk());
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(asked, 0) << "its own file is written without asking";

    testenv::writeFile(QStringLiteral("doc.ini"), theirs);
    EXPECT_TRUE(ini.FileChangedOnDisk());
    ini.WriteString("Mine", "A", "3");
    // Refused, so the write fails, the change stays in the document and the other program's bytes
    // stay on disk.
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(ini.OverwriteRefused());
    EXPECT_NE(ini.LastError().find("changed on disk"), std::string::npos) << ini.LastError();
    EXPECT_TRUE(ini.Changed());
    EXPECT_EQ(bytesOf(name), theirs);

    // The program's own record goes onto the file as it is; the document keeps it, unwritten as before.
    EXPECT_TRUE(ini.WriteChangeOntoFile([](TBigIniFile& doc) {
        TStrings lines;
        doc.ReadNumberedList("Log", lines);
        lines.insert(lines.begin(), "my line");
        doc.WriteNumberedList("Log", lines);
    }));
    EXPECT_EQ(asked, 1);
    // The callback worked on the file's own lines, so "their line" moves to 2. [Mine] with its
    // unwritten value does not get into the file.
    EXPECT_EQ(bytesOf(name), "[Theirs]\r\nB=2\r\n\r\n[Log]\r\nCount=2\r\n1=my line\r\n2=their line\r\n\r\n");
    // The same change was made to the document in memory, so a later full write still holds the
    // record.
    EXPECT_EQ(ini.ReadString("Log", "1", ""), "my line");
    EXPECT_TRUE(ini.FileChangedOnDisk()) << "the file stays the other's for the next write";

    answer = true;
    // With the check's consent the document replaces the whole file: it is not merged, so [Theirs]
    // is gone afterwards.
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(ini.OverwriteRefused());
    EXPECT_EQ(TBigIniFile(name).ReadString("Mine", "A", ""), "3");
    EXPECT_FALSE(TBigIniFile(name).HasSection("Theirs"));

    // A file that is gone overwrites nothing; nor does a document without a check ask anyone.
    QFile::remove(Q(name));
    ini.WriteString("Mine", "A", "4");
    EXPECT_TRUE(ini.UpdateFile());
    EXPECT_EQ(asked, 2);
    TBigIniFile plain(name);
    testenv::writeFile(QStringLiteral("doc.ini"), theirs);
    plain.WriteString("Mine", "A", "5");
    EXPECT_TRUE(plain.UpdateFile());
}

TEST(BigIni, OtherPunctuationSurvivesLineBreakDecoding)
{
    TBigIniFile ini("");
    // Curly quotes and dashes share their first two bytes with the stored line breaks.
    for (const std::string value : {"\xE2\x80\x9Cq\xE2\x80\x9D \xE2\x80\x94 a\nb", "tail \xE2\x80", "\xE2\x80\n\xE2\x80\r",
                                    "\xE2\x80\xA7 kept", "\n\n"}) {
        // An incomplete E2 80 at the end of the text, or right before a real break, is the hard
        // case: decoding must neither read past it nor join it to the stored break that follows.
        ini.WriteString("S", "v", value);
        EXPECT_EQ(ini.ReadString("S", "v", ""), value);
    }
}

TEST(BigIni, WritesOnlyWhenChangedAndOnDestruction)
{
    const std::string name = S(testenv::path("sub/new.ini"));
    QDir().mkpath(testenv::path("sub"));
    {
        TBigIniFile ini(name);
        // With nothing to write UpdateFile still reports success, so true does not mean that a
        // file exists.
        EXPECT_TRUE(ini.UpdateFile());
        EXPECT_FALSE(QFileInfo::exists(Q(name))); // nothing changed, nothing written
        ini.WriteString("A", "x", "1");
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[A]\r\nx=1\r\n\r\n"));
    // Hidden files are listed too, so a temporary left by the write would show here.
    EXPECT_EQ(QDir(testenv::path("sub")).entryList(QDir::Files | QDir::Hidden), QStringList{"new.ini"});

    TBigIniFile unnamed("");
    unnamed.WriteString("A", "x", "1");
    // Without a name there is no file to write, but the call succeeds and clears the changed flag
    // all the same.
    EXPECT_TRUE(unnamed.UpdateFile());
    EXPECT_FALSE(unnamed.Changed());
}

TEST(BigIni, HeldWritesReachTheFileOnceAtTheLastRelease)
{
    const std::string name = fileWith("[A]\r\nx=0\r\n\r\n");
    auto doc = std::make_unique<TBigIniFile>(name);
    {
        // The holds nest: finishing the inner batch releases only its own, and the file is written
        // when the outer one goes out of scope.
        TWriteBatch outer(doc);
        {
            TWriteBatch inner(doc);
            doc->WriteString("A", "x", "1");
            // While writes are held, UpdateFile returns true without touching the file; Changed()
            // stays true until the real write.
            EXPECT_TRUE(doc->UpdateFile());
            EXPECT_TRUE(inner.Finish());
        }
        doc->WriteString("B", "y", "2");
        EXPECT_TRUE(doc->UpdateFile());
        EXPECT_EQ(bytesOf(name), QByteArray("[A]\r\nx=0\r\n\r\n")) << "nothing written while a hold is left";
        EXPECT_TRUE(doc->Changed());
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[A]\r\nx=1\r\n\r\n[B]\r\ny=2\r\n\r\n"));
    EXPECT_FALSE(doc->Changed());
    EXPECT_FALSE(doc->WritesHeld());

    // The one write that fails is reported by the batch, and the document keeps its changes.
    testenv::writeFile("blocker", "a regular file");
    auto blocked = std::make_unique<TBigIniFile>(S(testenv::path("blocker/doc.ini")));
    TWriteBatch failing(blocked);
    blocked->WriteString("A", "x", "1");
    // The hold hides the failure at this point. Only Finish, which makes the write, can report it.
    EXPECT_TRUE(blocked->UpdateFile());
    EXPECT_FALSE(failing.Finish());
    EXPECT_TRUE(blocked->Changed());
    EXPECT_FALSE(blocked->LastError().empty());

    // A document closed during the batch wrote itself; another one in its place is left alone.
    {
        TWriteBatch replaced(doc);
        doc->WriteString("A", "x", "2");
        // Replacing the document destroys the old one, which writes its x=2 despite the batch. The
        // new one never had a hold, so Finish neither writes nor releases it, and its change is
        // still pending below.
        doc = std::make_unique<TBigIniFile>(S(testenv::path("other.ini")));
        doc->WriteString("C", "z", "3");
        EXPECT_TRUE(replaced.Finish());
    }
    EXPECT_EQ(bytesOf(name), QByteArray("[A]\r\nx=2\r\n\r\n[B]\r\ny=2\r\n\r\n"));
    EXPECT_TRUE(doc->Changed());
    EXPECT_FALSE(doc->WritesHeld());
}

TEST(BigIni, FailedWriteKeepsTheDocumentChanged)
{
    testenv::writeFile("blocker", "a regular file");
    const std::string name = S(testenv::path("blocker/doc.ini"));
    TBigIniFile ini(name);
    // A file that does not exist is no failed read: the document starts empty, and only the write
    // fails.
    EXPECT_FALSE(ini.ReadFailed());
    ini.WriteString("A", "x", "1");
    EXPECT_FALSE(ini.UpdateFile());
    EXPECT_TRUE(ini.Changed());
    EXPECT_FALSE(ini.LastError().empty());
    EXPECT_EQ(testenv::readFile(testenv::path("blocker")), QByteArray("a regular file"));
}

TEST(BigIni, UnreadableFileIsNeverWritten)
{
    // A folder that is not empty stands in the file's place, so the path exists but cannot be read
    // as a document.
    QDir().mkpath(testenv::path("folder.ini/inside"));
    const std::string name = S(testenv::path("folder.ini"));
    {
        TBigIniFile ini(name);
        EXPECT_TRUE(ini.ReadFailed());
        EXPECT_FALSE(ini.LastError().empty());
        EXPECT_TRUE(sectionsOf(ini).empty());
        ini.WriteString("A", "x", "1");
        // After a failed read the document does not know what it would overwrite, so it refuses to
        // write, here and when it is destroyed at the end of the scope.
        EXPECT_FALSE(ini.UpdateFile());
        EXPECT_TRUE(ini.Changed());
    }
    EXPECT_TRUE(QFileInfo(Q(name)).isDir());
    EXPECT_TRUE(QFileInfo::exists(testenv::path("folder.ini/inside")));
}

TEST(BigIni, ReadOptionsShapeTheLines)
{
    TBigIniReadOptions all;
    all.SkipCommentLines = all.SkipLinesWithoutEquals = all.TrimAroundEquals = all.StripValueQuotes =
        all.TrimLineEnds = true;
    const std::string name = fileWith("[A]\n;comment\nfree\nk \t= \"quoted\"\nq='x'\n =v\n= w\nt=end \t\n");
    TBigIniFile ini(name, all);
    // The comment and the line without "=" go. The key " " is trimmed to nothing, giving "=v",
    // while "= w" keeps the blank in its value.
    EXPECT_EQ(linesOf(ini, "A"), (TStrings{"k=quoted", "q=x", "=v", "= w", "t=end"}));
    TBigIniFile plain(name);
    // Without the options all seven lines are kept, with their blanks and quotes.
    EXPECT_EQ(linesOf(plain, "A").size(), 7u);
    EXPECT_EQ(linesOf(plain, "A")[2], "k \t= \"quoted\"");
}

// A file cut inside its last line can be read without that line; one that ends with a line break
// loses nothing.
TEST(BigIni, AnUnendedLastLineCanBeLeftUnread)
{
    TBigIniReadOptions skip;
    skip.SkipUnendedLastLine = true;
    // The last line has no line break, so it may have been cut short; it is dropped whole instead
    // of being read as a shorter path.
    EXPECT_EQ(linesOf(TBigIniFile(fileWith("[A]\nx=1\nSubmission=/home/a/Quil"), skip), "A"), TStrings{"x=1"});
    // A lone carriage return ends a line as well, so y=2 counts as complete. The line after this
    // one shows that an unended line is read when the option is off.
    EXPECT_EQ(linesOf(TBigIniFile(fileWith("[A]\nx=1\ny=2\r"), skip), "A"), (TStrings{"x=1", "y=2"}));
    EXPECT_EQ(linesOf(TBigIniFile(fileWith("[A]\nx=1\ny=2")), "A"), (TStrings{"x=1", "y=2"}));
}

} // namespace
