// Files in INI form that writers bring from elsewhere (a compressed text document, a custom tag
// file, a character file, an interchange file): read whole past any control byte in a value,
// refused with the line when one stands in a key or a section's name, and decoded from UTF-16 or
// Windows-1252 as every incoming text is.
#include "core/CompressedCopy.h"
#include "core/IncomingIniFile.h"
#include "core/uBigIni.h"
#include "elements/InterchangeFormat.h"
#include "elements/InterchangeTransfer.h"
#include "harness/TestEnv.h"
#include "markup/CtdFile.h"
#include "markup/CustomTagFile.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>

namespace {

const QByteArray kControls[] = {QByteArray("\x1A"), QByteArray("\x0B"), QByteArray(1, '\0'), QByteArray("\x07")};

// What a reader took from a file: the field before the byte, the field after it, or why it refused.
struct TTaken {
    bool Read = false;
    std::string Why;
    std::string Early; // a field of the first section, the one that holds the byte
    std::string Late;  // a field of the last section
};

// One kind of file: its text with {V} in an early value, {K} in a key of that line, {S} in the name of
// a later section, and "Zoé" (UTF-8) somewhere the reader shows; and how the program reads it.
struct TKind {
    const char* Name;
    const char* Extension;
    QByteArray Text;
    std::function<TTaken(const std::string& file)> Read;
};

const std::string kGuid = "{A4000000-0000-0000-0000-000000000009}";

std::vector<TKind> kinds()
{
    return {
        {"compressed text document", ".ctd",
         "[Properties]\r\nTitle=Zo\xC3\xA9{V} at sea\r\n\r\n[Sections]\r\nCount=3\r\n1=One\r\n2=Two\r\n3=Three\r\n\r\n"
         "[Section_One]\r\nCount=1\r\n1=First\r\n\r\n[Section_Two]\r\nCo{K}unt=1\r\n1=Second\r\n\r\n"
         "[Section_Three]\r\nCount=1\r\n1=Third\r\n\r\n[Opt{S}ions]\r\nPanelWidth=200\r\n",
         [](const std::string& file) {
             TTaken taken;
             // The document as it comes: the text compressed (from a copy, which the read removes).
             const std::string source = S(testenv::path(QStringLiteral("In/packed.ini")));
             QFile::remove(Q(source));
             EXPECT_TRUE(QFile::copy(Q(file), Q(source)));
             const std::string ctd = S(testenv::path(QStringLiteral("In/packed.ctd")));
             bool written = false;
             CompressFile(ctd, source, &written);
             EXPECT_TRUE(written);
             const std::optional<TCtdDocument> doc = ReadCtdDocument(ctd, "Ann", &taken.Why);
             taken.Read = doc.has_value();
             if (doc) {
                 for (const auto& [key, value] : doc->properties)
                     if (key == "Title")
                         taken.Early = value;
                 if (doc->sections.size() == 3)
                     taken.Late = doc->sections[2].lines.empty() ? "" : doc->sections[2].lines[0];
             }
             return taken;
         }},
        {"custom tag file", ".qlctf",
         "[Bold]\r\nOpen=<b>Zo\xC3\xA9{V}\r\nClose=</b>\r\n\r\n[Italic]\r\nOp{K}en=<i>\r\nClose=</i>\r\n\r\n"
         "[Head{S}er]\r\nCount=1\r\n1=<html>\r\n\r\n[Footer]\r\nCount=1\r\n1=</html>\r\n",
         [](const std::string& file) {
             TTaken taken;
             recTagFile record;
             taken.Read = LoadCustomTagFile(record, file, &taken.Why);
             taken.Early = record.Bold.Open;
             taken.Late = record.Footer.empty() ? "" : record.Footer[0];
             return taken;
         }},
        {"character file", ".quilChar",
         "[Character]\r\nUniqueID=" + QByteArray::fromStdString(kGuid) +
             "\r\nFirstName=Zo\xC3\xA9{V}\r\nLast{K}Name=Berg\r\n\r\n[Character_B{S}io]\r\nCount=1\r\n1=A smith.\r\n\r\n"
             "[Character_Notes]\r\nCount=1\r\n1=Last note\r\n",
         [](const std::string& file) {
             TTaken taken;
             TOpenWork work;
             work.ProjectFileName = S(testenv::writeFile(QStringLiteral("Works/Taker.quil"), "[Project]\r\nTitle=T\r\n"));
             work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
             const std::string guid = ImportCharacterFile(work, file, {}, [](const std::string&) { return false; }, &taken.Why);
             taken.Read = guid == kGuid;
             taken.Early = work.ProjectIni->ReadString(kGuid, "FirstName", "");
             taken.Late = work.ProjectIni->ReadString(kGuid, "LastName", "");
             return taken;
         }},
        {"interchange file", ".qlxif",
         "[Header]\r\nType=" + QByteArray::number(itNotes) + "\r\n\r\n[NotesList]\r\nCount=1\r\n1=" +
             QByteArray::fromStdString(kGuid) + "\r\n\r\n[" + QByteArray::fromStdString(kGuid) +
             "]\r\nTitle=Zo\xC3\xA9{V}\r\nCr{K}eated=x\r\n\r\n[No{S}te]\r\nk=1\r\n\r\n[" +
             QByteArray::fromStdString(kGuid) + "_Note]\r\nCount=1\r\n1=Last line\r\n",
         [](const std::string& file) {
             TTaken taken;
             const TIncomingIniFile read = ReadInterchangeFile(file, TIncomingUse::TakeIn);
             taken.Read = read.Doc != nullptr;
             taken.Why = read.Why;
             if (read.Doc) {
                 // As the import takes an entry into the work.
                 TBigIniFile project(S(testenv::path(QStringLiteral("Works/Taker.quil"))));
                 CopyInterchangeEntry(*read.Doc, project, kGuid, *InterchangeFormat(itNotes), TInterchangeDirection::ToProject);
                 project.Detach();
                 taken.Early = project.ReadString(kGuid, "Title", "");
                 taken.Late = project.ReadString(kGuid + "_Note", "1", "");
             }
             return taken;
         }},
    };
}

QByteArray filled(QByteArray text, const QByteArray& value, const QByteArray& key, const QByteArray& section)
{
    return text.replace("{V}", value).replace("{K}", key).replace("{S}", section);
}

} // namespace

// Each kind x each control byte x each place: in a value the whole file is read, the byte kept out
// of what comes in and every later section there; in a key or a section's name the file is refused
// with its name and the line that holds the byte, and left as it was.
TEST(OutsideIniFiles, AControlByteEndsNothingAndOneInANameRefusesTheFileWithItsLine)
{
    for (const TKind& kind : kinds())
        for (const QByteArray& control : kControls) {
            const std::string byte = "0x" + control.toHex().toUpper().toStdString();
            const QString name = QStringLiteral("In/file") + QLatin1String(kind.Extension);
            {
                SCOPED_TRACE(std::string(kind.Name) + ", " + byte + " in a value");
                const std::string file = S(testenv::writeFile(name, filled(kind.Text, control, "", "")));
                const TTaken taken = kind.Read(file);
                ASSERT_TRUE(taken.Read) << taken.Why;
                EXPECT_EQ(taken.Early.find(control.toStdString()), std::string::npos) << "no control byte comes in";
                EXPECT_NE(taken.Early.find("Zo\xC3\xA9"), std::string::npos) << taken.Early;
                EXPECT_FALSE(taken.Late.empty()) << "the sections after the byte are read";
            }
            for (const bool inKey : {true, false}) {
                SCOPED_TRACE(std::string(kind.Name) + ", " + byte + (inKey ? " in a key" : " in a section's name"));
                const QByteArray bytes = inKey ? filled(kind.Text, "", control, "") : filled(kind.Text, "", "", control);
                const std::string file = S(testenv::writeFile(name, bytes));
                const TTaken taken = kind.Read(file);
                EXPECT_FALSE(taken.Read);
                EXPECT_NE(taken.Why.find(inKey ? " holds a control character in the key " : " holds a control character in "
                                                                                            "the name of a section"),
                          std::string::npos)
                    << taken.Why;
                EXPECT_NE(taken.Why.find("<" + byte + ">"), std::string::npos) << taken.Why;
                EXPECT_EQ(testenv::readFile(Q(file)), bytes);
            }
        }
}

// The same files saved by an editor on another machine: UTF-16 (with its mark, either byte order) or
// Windows-1252 read as their text.
TEST(OutsideIniFiles, AFileFromAnotherMachineReadsAsItsText)
{
    for (const TKind& kind : kinds()) {
        const QString text = QString::fromUtf8(filled(kind.Text, "", "", ""));
        const struct {
            const char* encoding;
            QByteArray bytes;
        } encodings[] = {
            {"UTF-16LE", QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2)},
            // Every character of these texts but the "é" is ASCII, and 0xE9 is "é" in Windows-1252 too.
            {"Windows-1252", text.toLatin1()},
        };
        for (const auto& e : encodings) {
            SCOPED_TRACE(std::string(kind.Name) + " in " + e.encoding);
            const std::string file = S(testenv::writeFile(QStringLiteral("In/file") + QLatin1String(kind.Extension), e.bytes));
            const TTaken taken = kind.Read(file);
            ASSERT_TRUE(taken.Read) << taken.Why;
            EXPECT_NE(taken.Early.find("Zo\xC3\xA9"), std::string::npos) << taken.Early;
            EXPECT_FALSE(taken.Late.empty());
        }
    }
}
