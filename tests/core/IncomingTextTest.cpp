// Text from outside the program as the chapters take it: decoded as what it is, without control
// characters.
#include "core/IncomingText.h"

#include "harness/TestEnv.h"

#include <QByteArray>
#include <QString>
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

using namespace std::string_literals;

TEST(IncomingText, FilesAreReadByTheirMarkElseAsUtf8OrTheWindowsCodePage)
{
    // The s suffix keeps the zero bytes, at which a plain C string would end. Some literals are
    // split because a hex escape swallows every hex digit after it: "\xBF" followed directly by
    // "Caf" would be read as one longer escape.
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"UTF-16 little endian (a Windows editor's \"Unicode\")", "\xFF\xFE" "H\0i\0\r\0\n\0"s, "Hi\r\n"},
        {"UTF-16 big endian", "\xFE\xFF\0H\0i\0\xE9"s, "Hi\xC3\xA9"},
        {"UTF-16 beyond the first plane", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80"},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" "Caf\xC3\xA9", "Caf\xC3\xA9"},
        {"UTF-8", "Caf\xC3\xA9 \xE2\x80\x94", "Caf\xC3\xA9 \xE2\x80\x94"},
        {"Windows-1252", "Caf\xE9 \x93x\x94", "Caf\xC3\xA9 \xE2\x80\x9Cx\xE2\x80\x9D"},
        {"empty", "", ""},
    };
    // In the first-plane row the bytes 3D D8 00 DE are the little-endian pair D83D DE00, which
    // makes U+1F600. In the Windows-1252 row \xE9 before a space is not valid UTF-8, so the whole
    // text is read in the code page, where \x93 and \x94 are curly quotes.
    for (const auto& c : cases)
        EXPECT_EQ(IncomingTextToUtf8(c.bytes), c.text) << c.what;
    // An unmarked text gives no value rather than a guess, so the caller can go on to another way
    // of reading it.
    EXPECT_FALSE(TextByMark("plain").has_value());
    // The mark itself is not part of the text that comes back.
    EXPECT_EQ(TextByMark("\xFF\xFE{\0\\\0r\0t\0f\0"s).value_or("none"), "{\\rtf");
}

TEST(IncomingText, PagesAreReadInTheCharacterSetTheyDeclare)
{
    // "Kalimera" in Greek, in ISO-8859-7.
    const std::string greek = "\xCA\xE1\xEB\xE7\xEC\xDD\xF1\xE1";
    // The same eight letters at two bytes each. Read in a wrong character set the page would give
    // other letters, so this sequence appears only if the declaration was followed.
    const std::string greekUtf8 = "\xCE\x9A\xCE\xB1\xCE\xBB\xCE\xB7\xCE\xBC\xCE\xAD\xCF\x81\xCE\xB1";
    // A mark outranks the declaration, and the declaration outranks the guess between UTF-8 and
    // the Windows code page. The guess takes over again when the declared name is unknown or when
    // the bytes are not valid in a declared UTF-8. Latin-1 is read as Windows-1252, since in true
    // Latin-1 \x93 and \x94 would be control characters and not quotes.
    const struct {
        const char* what;
        std::string page;
        std::string has;
    } cases[] = {
        {"meta charset", "<html><head><meta charset=\"iso-8859-7\"></head><body>" + greek + "</body></html>", greekUtf8},
        {"content type", "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1253\">"
                         "</head><body>" + greek + "</body></html>",
         greekUtf8},
        {"Cyrillic", "<meta charset=windows-1251><p>\xCF\xF0\xE8\xE2\xE5\xF2</p>",
         "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"},
        {"nothing declared, UTF-8", "<p>Caf\xC3\xA9</p>", "Caf\xC3\xA9"},
        {"nothing declared, the Windows code page", "<p>Caf\xE9</p>", "Caf\xC3\xA9"},
        {"Latin-1 declared, read as browsers do", "<meta charset=\"iso-8859-1\"><p>\x93" "Caf\xE9\x94</p>",
         "\xE2\x80\x9C" "Caf\xC3\xA9\xE2\x80\x9D"},
        {"UTF-8 declared over Windows bytes", "<meta charset=\"utf-8\"><p>Caf\xE9</p>", "Caf\xC3\xA9"},
        {"a character set nobody knows", "<meta charset=\"x-made-up\"><p>Caf\xE9</p>", "Caf\xC3\xA9"},
        {"the mark wins", "\xFF\xFE<\0p\0>\0\xE9\0"s, "<p>\xC3\xA9"},
    };
    for (const auto& c : cases) {
        // The result still holds the markup, so the test searches it for the decoded words instead
        // of comparing the whole.
        const std::string text = IncomingHtmlToUtf8(c.page);
        EXPECT_NE(text.find(c.has), std::string::npos) << c.what << ": " << text;
    }
}

TEST(IncomingText, ControlCharactersOtherThanTabAndLineEndsAreDropped)
{
    // Only the control character itself goes: "\x1B[1m" leaves "[1m" behind. A vertical tab, form
    // feed or next line becomes "\n", so the words on either side do not run together. In the last
    // row \x85 follows \xE9 and not \xC2, so it is not the next-line character and stays.
    const struct {
        const char* what;
        std::string text;
        std::string clean;
    } cases[] = {
        {"DOS end mark", "The end.\r\n\x1A", "The end.\r\n"},
        {"NUL", "Hi\0there"s, "Hithere"},
        {"vertical tab (a soft line break)", "one\vtwo", "one\ntwo"},
        {"form feed (a page break)", "one\ftwo", "one\ntwo"},
        {"tab and line ends stay", "a\tb\r\nc\rd\ne", "a\tb\r\nc\rd\ne"},
        {"escape, bell, backspace, DEL", "a\x1B[1mb\x07\x08\x7F", "a[1mb"},
        {"C1 controls; next line ends a line", "a\xC2\x80" "b\xC2\x85" "c\xC2\x9F", "ab\nc"},
        {"letters beyond ASCII stay", "\xC2\xA0\xC3\xA9\xC5\x93\xE2\x80\x94\xF0\x9F\x98\x80", "\xC2\xA0\xC3\xA9\xC5\x93\xE2\x80\x94\xF0\x9F\x98\x80"},
        {"bytes that are no UTF-8 stay", "\xC2" "A\xE9\x85\xC2", "\xC2" "A\xE9\x85\xC2"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DropControlCharacters(c.text), c.clean) << c.what;

    // In the list form a break splits an entry in two, so the result may be longer than the input:
    // four entries become seven here. Indexes into the old list do not hold for the new one. An
    // empty entry is kept.
    EXPECT_EQ(DropControlCharacters(std::vector<std::string>{"one\vtwo", "x\0y"s, "", "a\fb\vc"}),
              (std::vector<std::string>{"one", "two", "xy", "", "a", "b", "c"}));
}

// Unicode's own list of control characters (the general category Cc) is what the program drops or
// breaks lines at, but tab and the line ends; nothing else is taken for one.
TEST(IncomingText, TheControlCharactersAreUnicodesOwn)
{
    // Takes in the surrogates too, which have a category of their own in Unicode and so must come
    // out as Text.
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
        const TTextCharacter kind = ClassifyCharacter(c);
        // Qt's character table is the yardstick. Tab, "\r" and "\n" are in the control category
        // too, so they have to be picked out before it is consulted; U+2028 and U+2029 are not in
        // it and count as line ends all the same.
        const bool control = QChar::category(c) == QChar::Other_Control;
        if (c == U'\t')
            EXPECT_EQ(kind, TTextCharacter::Tab);
        else if (c == U'\r' || c == U'\n' || c == 0x2028 || c == 0x2029)
            EXPECT_EQ(kind, TTextCharacter::LineEnd) << std::hex << static_cast<unsigned>(c);
        else if (control)
            EXPECT_TRUE(kind == TTextCharacter::Control || kind == TTextCharacter::Break) << std::hex << static_cast<unsigned>(c);
        else
            EXPECT_EQ(kind, TTextCharacter::Text) << std::hex << static_cast<unsigned>(c);
    }
    // The loop accepts either Control or Break for a control character; this settles which ones
    // break a line.
    for (const char32_t c : {U'\v', U'\f', char32_t(0x85)})
        EXPECT_EQ(ClassifyCharacter(c), TTextCharacter::Break) << std::hex << static_cast<unsigned>(c);
    EXPECT_EQ(ClassifyCharacter(0x1F600), TTextCharacter::Text);
}

TEST(IncomingText, TextSplitsIntoLinesAtEveryKindOfLineEnd)
{
    // A line end closes a line and does not open another, so "a\r\nb\r\n" is two lines and a lone
    // "\n" is one empty line. "\r\n" counts as one end but "\n\r" as two, which puts an empty line
    // between a and b in the last row.
    const struct {
        std::string text;
        std::vector<std::string> lines;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"\n", {""}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\rb\r", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"a\rb\r\n\n", {"a", "b", ""}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TextLines(c.text), c.lines) << c.text;
}

// A file from outside read whole as text: decoded by its mark, else as UTF-8 or the Windows code
// page, without control characters; a file that is not there, or a folder, reads as nothing and
// says why.
TEST(IncomingText, FilesAreReadWholeAsTextOrNotAtAll)
{
    // In this UTF-16 text the vertical tab between \xE9 and x comes in as "\n", so the file yields
    // two lines although it holds only one ordinary line end.
    const QString utf16 = testenv::writeFile(QStringLiteral("In/wide.txt"),
                                           QByteArray::fromStdString("\xFF\xFE" "C\0a\0f\0\xE9\0\v\0x\0\r\0\n\0"s));
    EXPECT_EQ(ReadIncomingText(utf16.toStdString()).value_or("none"), "Caf\xC3\xA9\nx\r\n");
    EXPECT_EQ(ReadIncomingLines(utf16.toStdString()).value_or(std::vector<std::string>{"none"}),
              (std::vector<std::string>{"Caf\xC3\xA9", "x"}));
    const QString empty = testenv::writeFile(QStringLiteral("In/empty.txt"), "");
    // An empty file gives an empty text, not a missing one; the "none" fallback keeps the two
    // apart.
    EXPECT_EQ(ReadIncomingText(empty.toStdString()).value_or("none"), "");

    const struct {
        const char* what;
        QString file;
        const char* why;
    } unread[] = {
        {"no such file", testenv::path(QStringLiteral("In/gone.txt")), "there is no such file"},
        {"a folder", testenv::path(QStringLiteral("In")), "it is a folder, not a file"},
        {"no name", QString(), "no file named"},
    };
    for (const auto& c : unread) {
        std::string why;
        // The reason is an optional extra: this call asks for it, and the one for lines below does
        // without.
        EXPECT_FALSE(ReadIncomingText(c.file.toStdString(), &why).has_value()) << c.what;
        EXPECT_EQ(why, c.why) << c.what;
        EXPECT_FALSE(ReadIncomingLines(c.file.toStdString()).has_value()) << c.what;
    }
}

namespace {

// Led by a letter, so that a U+FEFF after the file's mark is read as the character it is.
bool validUtf8(const std::string& text)
{
    const std::string led = "x" + text;
    // Decoding puts U+FFFD in place of a malformed sequence, so only valid UTF-8 comes back from
    // the round trip byte for byte.
    return QString::fromUtf8(led.data(), static_cast<qsizetype>(led.size())).toUtf8() ==
           QByteArray(led.data(), static_cast<qsizetype>(led.size()));
}

// Looks at the bytes itself instead of calling ClassifyCharacter, so a mistake there cannot hide
// here. It counts on valid UTF-8, where the byte after \xC2 runs from 0x80 to 0xBF: up to 0x9F it
// is a C1 control, while \xC2\xA0, the no-break space, passes.
bool holdsControlBytes(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b = static_cast<unsigned char>(text[i]);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return true;
        // The C1 controls, U+0080..U+009F.
        if (b == 0xC2 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) <= 0x9F)
            return true;
    }
    return false;
}

} // namespace

// Random files, biased towards what trips readers (marks, control bytes, high bytes, line ends):
// whatever a file holds, what comes in is whole UTF-8 without control characters, and its lines
// hold no line end.
TEST(IncomingText, RandomFilesComeInAsCleanText)
{
    // The fixed seed and the plain remainders give the same 300 files on every run, so the round
    // number printed by a failure leads back to the same bytes.
    std::mt19937 random(20261216);
    // A mark may land in the middle of a file as well as at its start. The last two pieces are
    // fragments: half a big-endian surrogate pair and the first half of a four-byte UTF-8
    // sequence.
    const std::string pieces[] = {"\xFF\xFE"s, "\xFE\xFF"s, "\xEF\xBB\xBF"s, "\x1A"s, "\v"s, "\f"s, "\0"s,
                                  "\r\n"s,     "\r"s,       "\n"s,            "\xC2\x85"s, "\xE9"s, "\x93"s,
                                  "caf\xC3\xA9"s, "word"s,  "\xD8\x3D"s,      "\xF0\x9F"s};
    const QString file = testenv::path(QStringLiteral("random.txt"));
    for (int round = 0; round < 300; ++round) {
        std::string bytes;
        // From 0 to 23 parts, so empty files occur too.
        const int parts = static_cast<int>(random() % 24);
        for (int i = 0; i < parts; ++i) {
            if (random() % 3 == 0)
                bytes += static_cast<char>(random() % 256);
            else
                bytes += pieces[random() % std::size(pieces)];
        }
        testenv::writeFile(QStringLiteral("random.txt"), QByteArray::fromStdString(bytes));
        const std::optional<std::string> text = ReadIncomingText(file.toStdString());
        // Stops the test here, because the next lines dereference the value. No content, however
        // broken, may make a readable file count as unread.
        ASSERT_TRUE(text.has_value());
        EXPECT_TRUE(validUtf8(*text)) << round;
        EXPECT_FALSE(holdsControlBytes(*text)) << round;
        const std::optional<std::vector<std::string>> lines = ReadIncomingLines(file.toStdString());
        ASSERT_TRUE(lines.has_value());
        for (const std::string& line : *lines)
            EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << round;
    }
}
