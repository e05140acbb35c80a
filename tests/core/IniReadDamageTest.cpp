// What a damaged or foreign file holds is read, or kept and said, never dropped unseen nor made up:
// a section named twice keeps its first one as it always has, and the file as found is kept beside
// it before a write leaves the later one's lines out; a list reads up to its last item whatever its
// count says; a document saved as UTF-16 or in Windows-1252 reads as its text.
#include "core/IniControlBytes.h"
#include "core/UserMessages.h"
#include "core/uBigIni.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "window/WindowSeams.h"

#include <QFileInfo>
#include <gtest/gtest.h>

#include <vector>

namespace {

// Keeps what the core says to the writer for as long as it lives.
class Told {
public:
    Told()
    {
        SetUserMessageHandler([this](const UserMessage& m) {
            said.push_back(m.caption + "\n" + m.text);
            return false;
        });
    }
    // Every other test meets the program's own boxes again.
    ~Told() { InstallWindowSeams(); }
    Told(const Told&) = delete;
    Told& operator=(const Told&) = delete;
    std::vector<std::string> said;
};

QByteArray utf16(const QString& text, bool lowFirst)
{
    QByteArray bytes = lowFirst ? QByteArray("\xFF\xFE") : QByteArray("\xFE\xFF");
    for (const QChar c : text) {
        const char low = static_cast<char>(c.unicode() & 0xFF);
        const char high = static_cast<char>(c.unicode() >> 8);
        bytes += lowFirst ? low : high;
        bytes += lowFirst ? high : low;
    }
    return bytes;
}

} // namespace

// The first write of a document read from a file that names a section twice keeps the file as
// found beside it ("<name> - Repeated Sections") and names the section to the writer; the file
// written then holds the section once, so later writes keep and say nothing more.
TEST(IniReadDamage, AWriteKeepsTheFileAsFoundBeforeItLeavesARepeatedSectionOut)
{
    const QByteArray bytes = "[Export]\r\nHTML_Open=<p>\r\n\r\n[Options]\r\nZoom=1\r\n\r\n"
                             "[export]\r\nScene_Text_Open=-~-\r\nScene_Text_Close=-~-\r\n\r\n";
    const QString file = testenv::writeFile(QStringLiteral("Works/Sea.quil"), bytes);
    const QString kept = testenv::path(QStringLiteral("Works/Sea - Repeated Sections.quil"));
    Told told;
    {
        TBigIniFile doc(S(file));
        EXPECT_EQ(doc.ReadString("Export", "HTML_Open", ""), "<p>");
        EXPECT_EQ(doc.ReadString("Export", "Scene_Text_Open", "none"), "none") << "the first one is read";
        EXPECT_TRUE(told.said.empty()) << "reading loses nothing";
        EXPECT_FALSE(QFileInfo::exists(kept));
        doc.WriteString("Options", "Zoom", "2");
        ASSERT_TRUE(doc.UpdateFile());
    }
    EXPECT_EQ(testenv::readFile(kept), bytes);
    ASSERT_EQ(told.said.size(), 1u);
    EXPECT_NE(told.said[0].find("\"Export\""), std::string::npos) << told.said[0];
    EXPECT_NE(told.said[0].find(S(kept)), std::string::npos) << told.said[0];
    EXPECT_EQ(testenv::readFile(file), "[Export]\r\nHTML_Open=<p>\r\n\r\n[Options]\r\nZoom=2\r\n\r\n");

    {
        TBigIniFile doc(S(file));
        doc.WriteString("Options", "Zoom", "3");
        ASSERT_TRUE(doc.UpdateFile());
    }
    EXPECT_EQ(told.said.size(), 1u);
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Works/Sea - Repeated Sections 2.quil"))));

    // A document that is only read writes nothing and keeps nothing.
    const QString other = testenv::writeFile(QStringLiteral("Works/Read.quil"), bytes);
    { const TBigIniFile doc(S(other)); }
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Works/Read - Repeated Sections.quil"))));
    EXPECT_EQ(testenv::readFile(other), bytes);
}

// A header written twice in a row (its first one holding no line yet) drops nothing: the lines
// after the second are the section's, and nothing is kept or said.
TEST(IniReadDamage, AHeaderRepeatedBeforeItsLinesLosesNothing)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Twice.quil"),
                                            "[Project]\r\nA=1\r\n\r\n[Settings]\r\n[Settings]\r\nVersionCol0=90\r\n\r\n");
    Told told;
    {
        TBigIniFile doc(S(file));
        EXPECT_EQ(doc.ReadInteger("Settings", "VersionCol0", 0), 90);
        doc.WriteString("Project", "A", "2");
        ASSERT_TRUE(doc.UpdateFile());
    }
    EXPECT_TRUE(told.said.empty());
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Works/Twice - Repeated Sections.quil"))));
    EXPECT_EQ(testenv::readFile(file), "[Project]\r\nA=2\r\n\r\n[Settings]\r\nVersionCol0=90\r\n\r\n");
}

// A list reads up to the last item its section holds whatever its count says, more or fewer: a
// missing item before it keeps its empty place, none is made up after it, none is left out before
// it, and writing the list back writes the items read, none left behind; a key numbered past any
// list stays as it is.
TEST(IniReadDamage, AListReadsUpToItsLastItemWhateverItsCount)
{
    const struct {
        const char* what;
        QByteArray section;
        TStrings items;
    } cases[] = {
        {"a thousand counted, three held", "Count=1000\r\n1=a\r\n2=b\r\n3=c\r\n", {"a", "b", "c"}},
        {"a damaged count", "Count=999999999\r\n1=a\r\n2=b\r\n3=c\r\n", {"a", "b", "c"}},
        {"the largest count", "Count=2147483647\r\n1=a\r\n2=b\r\n3=c\r\n9=z\r\n", {"a", "b", "c", "", "", "", "", "", "z"}},
        {"a gap inside", "Count=3\r\n1=a\r\n3=c\r\n", {"a", "", "c"}},
        {"a gap inside, counted past", "Count=50\r\n2=b\r\n4=d\r\n", {"", "b", "", "d"}},
        {"nothing held", "Count=5\r\n", {}},
        {"fewer counted than held", "Count=2\r\n1=a\r\n2=b\r\n3=c\r\n", {"a", "b", "c"}},
        {"an item past the count", "Count=3\r\n1=a\r\n2=b\r\n3=c\r\n7=z\r\n", {"a", "b", "c", "", "", "", "z"}},
        {"none counted", "Count=0\r\n1=a\r\n2=b\r\n", {"a", "b"}},
        {"a key past any list", "Count=2\r\n1=a\r\n2=b\r\n3000000=z\r\n", {"a", "b"}},
        {"as written", "Count=3\r\n1=a\r\n2=\r\n3=c\r\n", {"a", "", "c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("List.ini"), "[L]\r\n" + c.section + "\r\n[M]\r\nk=1\r\n\r\n");
        {
            TBigIniFile doc(S(file));
            TStrings items;
            doc.ReadNumberedList("L", items);
            EXPECT_EQ(items, c.items);
            doc.WriteNumberedList("L", items);
            ASSERT_TRUE(doc.UpdateFile());
        }
        const QByteArray written = testenv::readFile(file);
        EXPECT_TRUE(written.startsWith("[L]\r\nCount=" + QByteArray::number(static_cast<int>(c.items.size())) + "\r\n"))
            << written.left(200).toStdString();
        // The first item number the file never held.
        int unheld = 1;
        for (int n = 1; n <= 20; ++n)
            if (c.section.contains("\r\n" + QByteArray::number(n) + "="))
                unheld = n + 1;
        EXPECT_FALSE(written.contains("\r\n" + QByteArray::number(unheld) + "=")) << "no item made up";
        TStrings back;
        TBigIniFile(S(file)).ReadNumberedList("L", back);
        EXPECT_EQ(back, c.items) << "no item left behind to read again";
        EXPECT_EQ(written.contains("\r\n3000000=z\r\n"), c.section.contains("3000000=z")) << "a key past any list kept";
    }
}

// A document another program saved as UTF-16 (either byte order, with its mark) or in
// Windows-1252 reads as its text, and the checks of how it ends read its text too; read and left
// unchanged it is not written, and the first change writes it as UTF-8. One in UTF-8 is written
// back byte for byte.
TEST(IniReadDamage, ADocumentSavedAsUtf16OrWindows1252ReadsAsItsText)
{
    const QString text = QString::fromUtf8("[Options]\r\nAuthor=Zo\xC3\xAB\r\n\r\n[Macros]\r\nCount=1\r\n1=caf\xC3\xA9\r\n\r\n");
    const struct {
        const char* what;
        QByteArray bytes;
    } cases[] = {
        {"UTF-16, low byte first", utf16(text, true)},
        {"UTF-16, high byte first", utf16(text, false)},
        {"Windows-1252", "[Options]\r\nAuthor=Zo\xEB\r\n\r\n[Macros]\r\nCount=1\r\n1=caf\xE9\r\n\r\n"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + text.toUtf8()},
        {"UTF-8", text.toUtf8()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("Quillaro.cfg"), c.bytes);
        EXPECT_TRUE(IniFileEndsWhole(S(file)));
        EXPECT_TRUE(IniFileEndsWithLineBreak(S(file)));
        const TIniControlBytes scan = ScanIniFileControlBytes(S(file));
        EXPECT_EQ(scan.Why, "");
        EXPECT_FALSE(scan.Binary);
        {
            TBigIniFile doc(S(file));
            EXPECT_EQ(doc.ReadString("Options", "Author", ""), "Zo\xC3\xAB");
            TStrings macros;
            doc.ReadNumberedList("Macros", macros);
            EXPECT_EQ(macros, TStrings{"caf\xC3\xA9"});
            EXPECT_FALSE(doc.Changed());
            ASSERT_TRUE(doc.UpdateFile());
        }
        EXPECT_EQ(testenv::readFile(file), c.bytes) << "read and unchanged, nothing is written";
        {
            TBigIniFile doc(S(file));
            doc.WriteString("Options", "Author", "Zo\xC3\xAB");
            doc.WriteString("Options", "Zoom", "1");
            ASSERT_TRUE(doc.UpdateFile());
        }
        EXPECT_EQ(testenv::readFile(file),
                  "[Options]\r\nAuthor=Zo\xC3\xAB\r\nZoom=1\r\n\r\n[Macros]\r\nCount=1\r\n1=caf\xC3\xA9\r\n\r\n");
    }

    // A document in UTF-8 whose text is written again unchanged keeps its bytes.
    const QByteArray own = "[A]\r\nk=caf\xC3\xA9\r\n\r\n[B]\r\nv=\xE6\x99\x82\r\n\r\n";
    const QString file = testenv::writeFile(QStringLiteral("Own.ini"), own);
    {
        TBigIniFile doc(S(file));
        doc.WriteString("B", "w", "1");
        doc.DeleteKey("B", "w");
        ASSERT_TRUE(doc.UpdateFile());
    }
    EXPECT_EQ(testenv::readFile(file), own);
}
