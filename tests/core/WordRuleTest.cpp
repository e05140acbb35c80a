// The one word rule against Unicode's own test of its word boundaries (WordBreakTest.txt of the
// Unicode Character Database), every line of it: the words a line holds are the stretches between
// the test's boundaries that hold a letter or a digit (General Category L or N, read from
// UnicodeData.txt). Where the program's own choices part words otherwise, the line is one of the
// named rows below, and the words are worked out from Unicode's by the choice as written here.
#include "core/WordRule.h"

#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const char* const kUnicodeFolder = "/usr/share/unicode/";

std::vector<QString> linesOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    std::vector<QString> lines;
    for (const QByteArray& line : file.readAll().split('\n'))
        lines.push_back(QString::fromUtf8(line));
    return lines;
}

// The code points of a property file's first field ("0041", "0041..005A", or two records of
// UnicodeData.txt that open and close a range), each given to `each` with the line's fields.
template <class Each>
void eachPoint(const std::vector<QString>& lines, Each each)
{
    uint rangeFirst = 0;
    for (const QString& whole : lines) {
        const QString line = whole.section(QLatin1Char('#'), 0, 0).trimmed();
        if (line.isEmpty())
            continue;
        const QStringList fields = line.split(QLatin1Char(';'));
        const QString points = fields[0].trimmed();
        uint first = points.section(QStringLiteral(".."), 0, 0).toUInt(nullptr, 16);
        uint last = points.contains(QStringLiteral("..")) ? points.section(QStringLiteral(".."), 1).toUInt(nullptr, 16) : first;
        if (fields.size() > 1 && fields[1].endsWith(QStringLiteral(", First>"))) {
            rangeFirst = first;
            continue;
        }
        if (fields.size() > 1 && fields[1].endsWith(QStringLiteral(", Last>")))
            first = rangeFirst;
        for (uint cp = first; cp <= last; ++cp)
            each(cp, fields);
    }
}

struct TUnicodeFacts {
    std::vector<bool> letterOrDigit = std::vector<bool>(0x110000, false);
    // Word_Break Extend, Format and ZWJ: what stays with the character before it.
    std::vector<bool> staysWithBefore = std::vector<bool>(0x110000, false);
};

const TUnicodeFacts& facts()
{
    static const TUnicodeFacts f = [] {
        TUnicodeFacts t;
        eachPoint(linesOf(QString::fromLatin1(kUnicodeFolder) + "UnicodeData.txt"), [&](uint cp, const QStringList& fields) {
            const QString category = fields.value(2);
            t.letterOrDigit[cp] = category.startsWith(QLatin1Char('L')) || category.startsWith(QLatin1Char('N'));
        });
        eachPoint(linesOf(QString::fromLatin1(kUnicodeFolder) + "auxiliary/WordBreakProperty.txt"),
                  [&](uint cp, const QStringList& fields) {
                      const QString value = fields.value(1).trimmed();
                      t.staysWithBefore[cp] = value == "Extend" || value == "Format" || value == "ZWJ";
                  });
        return t;
    }();
    return f;
}

// A line of the test: its text and Unicode's boundaries (UTF-16 places).
struct TTestLine {
    QString source, text;
    std::vector<qsizetype> breaks;
};

using TWords = std::vector<std::pair<qsizetype, qsizetype>>; // start, end

QString show(const QString& text, const TWords& words)
{
    QStringList shown;
    for (const auto& [start, end] : words) {
        QStringList points;
        for (const uint cp : text.mid(start, end - start).toUcs4())
            points << QString::number(cp, 16).toUpper().rightJustified(4, QLatin1Char('0'));
        shown << points.join(QLatin1Char(' '));
    }
    return QLatin1Char('[') + shown.join(QStringLiteral("] [")) + QLatin1Char(']');
}

bool holdsLetterOrDigit(const QString& text, qsizetype start, qsizetype end)
{
    for (const uint cp : text.mid(start, end - start).toUcs4())
        if (facts().letterOrDigit[cp])
            return true;
    return false;
}

// Unicode's words: the stretches between its boundaries that hold a letter or a digit.
TWords unicodeWords(const TTestLine& line)
{
    TWords words;
    for (std::size_t i = 0; i + 1 < line.breaks.size(); ++i)
        if (holdsLetterOrDigit(line.text, line.breaks[i], line.breaks[i + 1]))
            words.emplace_back(line.breaks[i], line.breaks[i + 1]);
    return words;
}

TWords programWords(const QString& text)
{
    const TWordMap map(text);
    TWords words;
    for (TTextSpan w = map.NextWord(); w.Found(); w = map.NextWord(w.End()))
        words.emplace_back(w.Start, w.End());
    return words;
}

// The program's choices that part Unicode's words: a sign that parts words, with the marks and
// format characters after it, is cut out of every word; the pieces that hold a letter or a digit
// are the words.
struct TChoice {
    const char* name;
    std::u32string signs;
};
const TChoice kChoices[] = {
    {"the colon parts words", U":\uFE13\uFE55\uFF1A"},
    {"the underscore parts words", U"_\uFF3F"},
};

char32_t pointAt(const QString& text, qsizetype i)
{
    return text[i].isHighSurrogate() && i + 1 < text.size() ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode();
}

qsizetype unitsOf(char32_t cp) { return cp > 0xFFFF ? 2 : 1; }

TWords cutAt(const QString& text, const TWords& words, const std::u32string& signs)
{
    TWords cut;
    for (const auto& [start, end] : words) {
        qsizetype from = start;
        for (qsizetype i = start; i < end;) {
            const char32_t cp = pointAt(text, i);
            qsizetype next = i + unitsOf(cp);
            if (signs.find(cp) == std::u32string::npos) {
                i = next;
                continue;
            }
            while (next < end && facts().staysWithBefore[pointAt(text, next)])
                next += unitsOf(pointAt(text, next));
            if (holdsLetterOrDigit(text, from, i))
                cut.emplace_back(from, i);
            from = i = next;
        }
        if (holdsLetterOrDigit(text, from, end))
            cut.emplace_back(from, end);
    }
    return cut;
}

} // namespace

TEST(WordRule, GivesUnicodesWordsOnEveryLineOfItsOwnTestWithTheProgramsChoicesNamed)
{
    const std::vector<QString> file = linesOf(QString::fromLatin1(kUnicodeFolder) + "auxiliary/WordBreakTest.txt");
    ASSERT_FALSE(file.empty()) << "Unicode's data is missing: scripts/install-deps --tests installs unicode-data";
    std::vector<TTestLine> lines;
    qsizetype stated = -1;
    for (const QString& whole : file) {
        if (const QRegularExpressionMatch m = QRegularExpression(QStringLiteral("^# Lines: (\\d+)")).match(whole); m.hasMatch())
            stated = m.captured(1).toLongLong();
        const QString body = whole.section(QLatin1Char('#'), 0, 0).trimmed();
        if (body.isEmpty())
            continue;
        TTestLine line;
        line.source = body;
        for (const QString& token : body.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            if (token == QStringLiteral("\u00F7"))
                line.breaks.push_back(line.text.size());
            else if (token != QStringLiteral("\u00D7"))
                line.text += QString::fromUcs4(std::u32string(1, char32_t(token.toUInt(nullptr, 16))).data(), 1);
        }
        lines.push_back(line);
    }
    ASSERT_EQ(qsizetype(lines.size()), stated) << "the test file was not read whole";

    std::vector<int> rowsUsed(std::size(kChoices), 0);
    int wrong = 0;
    for (const TTestLine& line : lines) {
        TWords expected = unicodeWords(line);
        std::string row = "Unicode's rule";
        for (std::size_t c = 0; c < std::size(kChoices); ++c) {
            const TWords cut = cutAt(line.text, expected, kChoices[c].signs);
            if (cut != expected) {
                expected = cut;
                row = kChoices[c].name;
                ++rowsUsed[c];
            }
        }
        const TWords got = programWords(line.text);
        if (got != expected && ++wrong <= 20)
            ADD_FAILURE() << line.source.toStdString() << " (" << row << "): expected " << show(line.text, expected).toStdString()
                          << ", the program's words " << show(line.text, got).toStdString();
    }
    EXPECT_EQ(wrong, 0) << "lines whose words are not Unicode's, the program's choices apart";
    for (std::size_t c = 0; c < std::size(kChoices); ++c)
        EXPECT_GT(rowsUsed[c], 0) << kChoices[c].name << ": a named row no line of the test needs";
}

// The program's choices on apostrophes and what Unicode's rule keeps whole, word for word.
TEST(WordRule, TheWordsOfATextAreUnicodesWithTheProgramsChoices)
{
    const struct {
        const char* name;
        QString text;
        QStringList words;
    } cases[] = {
        {"letters joined by points, digits by points and commas", QStringLiteral("the U.S.A. flag, Mr.s, $1,234.50 and 1.234,50 or 2.5"),
         {"the", "U.S.A", "flag", "Mr.s", "1,234.50", "and", "1.234,50", "or", "2.5"}},
        {"invisible marks and joining signs", QStringLiteral("beau\u00ADtiful Auf\u200Clage \u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 a\u2060b c\u200Ed col\u00B7lecci\u00F3 \u05E6\u05F3\u05D9\u05E4\u05E1 \u05E6\u05D4\u05F4\u05DC"),
         {"beau\u00ADtiful", "Auf\u200Clage", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645", "a\u2060b", "c\u200Ed", "col\u00B7lecci\u00F3",
          "\u05E6\u05F3\u05D9\u05E4\u05E1", "\u05E6\u05D4\u05F4\u05DC"}},
        {"English endings are no words", QStringLiteral("Anselme's Anselme\u2019s she'll I'd we're you've I'M o'clock's"),
         {"Anselme", "Anselme", "she", "I", "we", "you", "I", "o'clock"}},
        {"apostrophes inside words", QStringLiteral("don't don\u2019t o'clock O'Neill rock'n'roll 'tis dogs'"),
         {"don't", "don\u2019t", "o'clock", "O'Neill", "rock'n'roll", "tis", "dogs"}},
        {"elision", QStringLiteral("d'Alba l'Alba qu'Alba dell'Alba nell\u2019alba L'homme's jusqu'\u00E0 s'il"),
         {"d'", "Alba", "l'", "Alba", "qu'", "Alba", "dell'", "Alba", "nell\u2019", "alba", "L'", "homme", "jusqu'", "\u00E0", "s'", "il"}},
        {"a Turkish suffix parts no word where no name is known", QStringLiteral("Alba'n\u0131n Ahmet'in \u0130stanbul'da NATO'ya AHMET'\u0130N d'Alba'n\u0131n"),
         {"Alba'n\u0131n", "Ahmet'in", "\u0130stanbul'da", "NATO'ya", "AHMET'\u0130N", "d'", "Alba'n\u0131n"}},
        {"words with an apostrophe inside stay whole", QStringLiteral("Hawai'i Ma'am Qur\u2019an Don't Can't O'Brien ma'am"),
         {"Hawai'i", "Ma'am", "Qur\u2019an", "Don't", "Can't", "O'Brien", "ma'am"}},
        {"the colon and the underscore part words", QStringLiteral("_x_ a:b Mira_x 10:30"), {"x", "a", "b", "Mira", "x", "10", "30"}},
        {"words beside quotation marks and punctuation", QStringLiteral("\u00ABAlba\u00BB \u201EBela\u201C Edda\u2026 Mira\u2014 20$-Note Jean-Luc"),
         {"Alba", "Bela", "Edda", "Mira", "20", "Note", "Jean", "Luc"}},
        {"scripts without spaces: a word per character", QStringLiteral("\u6771\u4EACKenji\u99C5\u306B \u0E01\u0E34\u0E19 \u30AB\u30BF\u30AB\u30CA"),
         {"\u6771", "\u4EAC", "Kenji", "\u99C5", "\u306B", "\u0E01\u0E34", "\u0E19", "\u30AB\u30BF\u30AB\u30CA"}},
        {"marks after no letter and symbols make no words", QStringLiteral("\u0001\u0308\u0001 \u0308 \U0001F600 \U0001D400\U0001D401"),
         {"\U0001D400\U0001D401"}},
        {"nothing", QString(), {}},
    };
    for (const auto& c : cases) {
        const TWordMap map(c.text);
        QStringList words;
        for (TTextSpan w = map.NextWord(); w.Found(); w = map.NextWord(w.End()))
            words << c.text.mid(w.Start, w.Length);
        EXPECT_EQ(words, c.words) << c.name;
    }
    // Where a suffix would follow a name: the part before it, which the commands that know the
    // work's names take as the word where it is one. A suffix is small letters holding a vowel after
    // a capitalised word of two letters or more (capitals after capitals).
    const struct {
        QString word;
        QString name; // empty where the word holds no such suffix
    } suffixes[] = {
        {QStringLiteral("Alba'n\u0131n"), QStringLiteral("Alba")},   {QStringLiteral("NATO'ya"), QStringLiteral("NATO")},
        {QStringLiteral("AHMET'\u0130N"), QStringLiteral("AHMET")},  {QStringLiteral("Hawai'i"), QStringLiteral("Hawai")},
        {QStringLiteral("Alba\u2019n\u0131n"), QStringLiteral("Alba")}, {QStringLiteral("Don't"), QString()},
        {QStringLiteral("O'Brien"), QString()},                       {QStringLiteral("ma'am"), QString()},
        {QStringLiteral("Alba'NIN"), QString()},                      {QStringLiteral("Alba'n\u0131n'da"), QString()},
    };
    for (const auto& c : suffixes) {
        const QString text = QStringLiteral("d'") + c.word + QStringLiteral(" x");
        const TWordMap map(text);
        const TTextSpan word = map.NextWord(2);
        ASSERT_EQ(text.mid(word.Start, word.Length), c.word);
        const TTextSpan name = map.NameBeforeSuffix(word);
        EXPECT_EQ(name.Found() ? text.mid(name.Start, name.Length) : QString(), c.name) << c.word.toStdString();
        EXPECT_EQ(map.SuffixAfterName(2 + c.name.size()), !c.name.isEmpty()) << c.word.toStdString();
    }
    // From inside a word, the next word that begins; the word as Unicode joins it, and the elided word.
    const QString names = QStringLiteral("Miranda d'Alba's");
    const TWordMap map(names);
    EXPECT_EQ(map.NextWord(2).Start, 8);
    EXPECT_EQ(map.NextWord(8).Start, 8);
    EXPECT_EQ(map.NextWord(9).Start, 10);
    EXPECT_FALSE(map.NextWord(11).Found());
    EXPECT_TRUE(map.Elided(map.NextWord(8)));
    EXPECT_FALSE(map.Elided(map.NextWord(9)));
    const TTextSpan joined = map.Joined(map.NextWord(9));
    EXPECT_EQ(names.mid(joined.Start, joined.Length), QStringLiteral("d'Alba's"));
}
