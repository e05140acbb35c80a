// The data folder the build puts beside the program: generated dictionary, sounds, help pages,
// first-run quick-correct list and the example work.
#include "testpaths.h"
#include "core/uBigIni.h"
#include "core/WordLists.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QDir>
#include <QRegularExpression>
#include <QtEndian>
#include <gtest/gtest.h>

#include <set>

namespace {

// The data folder must be a string literal, since it is joined to the slash at compile time.
QString dataFile(const QString& name) { return QStringLiteral(QUILLARO_DATA_DIR "/") + name; }

TStrings linesOf(const QString& file)
{
    // A failed read is recorded but does not stop the test, so callers have to check the number of
    // lines themselves.
    TStrings lines;
    EXPECT_TRUE(wordlists::ReadLines(S(file), lines)) << file.toStdString();
    return lines;
}

// Every line break is CR LF and the text ends with one.
void expectWindowsLineEnds(const QByteArray& text, const QString& what)
{
    // ASSERT leaves only this function; the calling test goes on after a failure here.
    ASSERT_FALSE(text.isEmpty()) << what.toStdString();
    EXPECT_TRUE(text.endsWith("\r\n")) << what.toStdString();
    for (qsizetype i = 0; i < text.size(); ++i) {
        // A break is bare when LF has no CR before it or CR has no LF after it. In "a\nb\r\n" the
        // LF at byte 1 is reported, while the pair at the end passes. The tests for the first and
        // last index come before the neighbour is read, which keeps the access inside the text.
        const bool bare = (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) ||
                          (text[i] == '\r' && (i + 1 == text.size() || text[i + 1] != '\n'));
        ASSERT_FALSE(bare) << what.toStdString() << " at byte " << i;
    }
}

} // namespace

// The dictionary is present under two spellings of its name with the same bytes, so either can be
// opened where file names are case-sensitive.
TEST(ProgramData, MainDictionaryIsMadeFromTheSystemWordList)
{
    const QByteArray dict = testenv::readFile(dataFile(QStringLiteral("Quillaro.dict")));
    expectWindowsLineEnds(dict, QStringLiteral("Quillaro.dict"));
    EXPECT_EQ(testenv::readFile(dataFile(QStringLiteral("quillaro.dict"))), dict);

    // No Custom.dict is written beforehand, so loading has to succeed on the strength of the main
    // dictionary.
    TWordLists lists(S(dataFile(QStringLiteral("Quillaro.dict"))), S(testenv::path(QStringLiteral("Custom.dict"))));
    ASSERT_TRUE(lists.LoadUserDictionary());
    EXPECT_GT(lists.WordList().size(), 50000u);
    for (const char* word : {"house", "write", "chapter", "house's", "Paris"}) EXPECT_TRUE(lists.Contains(word)) << word;
    // A common misspelling must be absent; without this check a lookup that accepts anything would
    // pass.
    EXPECT_FALSE(lists.Contains("recieve"));
}

TEST(ProgramData, SoundsAreShortPcmWaves)
{
    for (const char* name : {"Welcome to Quillaro.wav", "Project Goal Reached!.wav", "Chapter Goal Reached!.wav",
                             "You have gained an achievement!.wav"}) {
        SCOPED_TRACE(name);
        const QByteArray wav = testenv::readFile(dataFile(QStringLiteral("Sounds/") + QLatin1String(name)));
        // The plain header takes 44 bytes: 12 for RIFF and WAVE, 24 for the format chunk and 8 for
        // the start of the data chunk. The file must be longer, so that it holds samples and the
        // reads below stay within it.
        ASSERT_GT(wav.size(), 44);
        EXPECT_LT(wav.size(), 60 * 1024);
        EXPECT_TRUE(wav.startsWith("RIFF"));
        EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
        // The RIFF size leaves out the first 8 bytes and the data size leaves out the whole
        // header. A file of 10,044 bytes must therefore say 10,036 here and 10,000 at offset 40.
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 4), quint32(wav.size() - 8));
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 20), 1); // PCM
        EXPECT_EQ(qFromLittleEndian<quint16>(wav.constData() + 34), 16); // bits per sample
        // Finding "data" at byte 36 means that no other chunk lies between the format and the
        // samples.
        EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
        EXPECT_EQ(qFromLittleEndian<quint32>(wav.constData() + 40), quint32(wav.size() - 44));
    }
}

TEST(ProgramData, HelpLinksAndPicturesResolveInsideTheHelpFolder)
{
    const QString help = dataFile(QStringLiteral("Help/"));
    ASSERT_TRUE(QFileInfo::exists(help + QStringLiteral("welcome.html")));
    ASSERT_TRUE(QFileInfo::exists(help + QStringLiteral("index.html")));
    // Action links are the only scheme the welcome page reacts to; these are its command words.
    const std::set<QString> commands{QStringLiteral("NEW"),  QStringLiteral("NEWTEMPLATE"), QStringLiteral("MRU"),
                                     QStringLiteral("SUB"),  QStringLiteral("WORKS"),       QStringLiteral("PUBLISH"),
                                     QStringLiteral("OPEN"), QStringLiteral("EXAMPLE"),     QStringLiteral("LASTFILE"),
                                     QStringLiteral("LASTSERIES")};
    // Only double-quoted attributes are matched, so a link written with single quotes would go
    // unchecked.
    const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
    const QRegularExpression src(QStringLiteral("src=\"([^\"]*)\""));
    const QStringList pages = QDir(help).entryList({QStringLiteral("*.html")}, QDir::Files);
    // Without a lower limit, an empty folder would pass because the loop has nothing to check.
    EXPECT_GE(pages.size(), 5);
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        const QString html = QString::fromUtf8(testenv::readFile(help + page));
        for (auto it = href.globalMatch(html); it.hasNext();) {
            const QString link = it.next().captured(1);
            if (link.startsWith(QStringLiteral("action://")))
                EXPECT_TRUE(commands.count(link.mid(9))) << link.toStdString();
            else
                EXPECT_TRUE(QFileInfo::exists(help + link)) << link.toStdString();
        }
        for (auto it = src.globalMatch(html); it.hasNext();) {
            const QString picture = it.next().captured(1);
            // Pictures are looked up in img/ by the value of src alone, so the pages have to give
            // the bare file name.
            EXPECT_TRUE(QFileInfo::exists(help + QStringLiteral("img/") + picture)) << picture.toStdString();
        }
    }
}

TEST(ProgramData, QuickCorrectListHoldsSortedRecordLinesOfRealTypos)
{
    const QString file = dataFile(QStringLiteral("AutoCorrect.lst"));
    expectWindowsLineEnds(testenv::readFile(file), file);
    TWordLists dictionary(S(dataFile(QStringLiteral("Quillaro.dict"))), S(testenv::path(QStringLiteral("Custom.dict"))));
    ASSERT_TRUE(dictionary.LoadUserDictionary());

    const TStrings lines = linesOf(file);
    ASSERT_GT(lines.size(), 50u);
    // Both sides are collected in folded form and compared after the loop, because a line may be
    // corrected again by one that comes later. With a|b and b|c in the list, "a" would end up as
    // "c".
    std::set<std::string> wrongForms, rightWords;
    std::string previous;
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const QStringList fields = Q(line).split(QLatin1Char('|'));
        // A line such as "teh|the||||" has five bars and so six fields, the last four empty. The
        // count is asserted before the fields are indexed.
        ASSERT_EQ(fields.size(), 6);
        EXPECT_TRUE(Q(line).endsWith(QStringLiteral("||||")));
        const std::string wrong = S(fields[0]);
        EXPECT_FALSE(dictionary.Contains(wrong)); // a real word here would "correct" good text
        EXPECT_NE(fields[1], fields[0]);
        // A correction may be several words, and each of them must be in the dictionary.
        for (const QString& word : fields[1].split(QLatin1Char(' '))) {
            EXPECT_TRUE(dictionary.Contains(S(word))) << word.toStdString();
            rightWords.insert(wordlists::Fold(S(word)));
        }
        EXPECT_TRUE(wrongForms.insert(wordlists::Fold(wrong)).second) << "twice";
        // The comparison is strict and by folded bytes. The previous form starts empty, so the
        // first line's wrong form must not be empty either.
        EXPECT_LT(previous, wordlists::Fold(wrong)) << "out of order";
        previous = wordlists::Fold(wrong);
    }
    // Entries apply in list order, so a correction that is itself corrected would chain.
    for (const std::string& right : rightWords) EXPECT_EQ(wrongForms.count(right), 0u) << right;
}

TEST(ProgramData, ExampleWorkIsAProjectWithChapters)
{
    const QString copy = testenv::path(QStringLiteral("quillaro.quil"));
    // The project is opened from a copy, which leaves the built data as it is even if the ini
    // object writes.
    ASSERT_TRUE(QFile::copy(dataFile(QStringLiteral("quillaro.quil")), copy));
    expectWindowsLineEnds(testenv::readFile(copy), copy);

    TBigIniFile project(S(copy));
    // Braces and capital hex digits are required; a GUID in small letters fails.
    const QRegularExpression guid(QStringLiteral("^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"));
    EXPECT_TRUE(guid.match(Q(project.ReadString("Properties", "GUID", ""))).hasMatch());
    EXPECT_FALSE(project.ReadString("Properties", "Title", "").empty());

    TStrings chapters;
    project.ReadNumberedList("ChapterList", chapters);
    ASSERT_GE(chapters.size(), 2u);
    ASSERT_LE(chapters.size(), 3u);
    const int current = project.ReadInteger("Project", "CurrentChapter", -1);
    // The current chapter is an index from zero, and -1, also the default for a missing key, means
    // none. With two chapters, -1, 0 and 1 are valid.
    EXPECT_TRUE(current >= -1 && current < int(chapters.size()));
    // Each chapter id names two sections: the id itself holds the title, and the id with
    // "_Content" holds the text as a numbered list.
    for (const std::string& id : chapters) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(guid.match(Q(id)).hasMatch());
        EXPECT_FALSE(project.ReadString(id, "Title", "").empty());
        TStrings text;
        project.ReadNumberedList(id + "_Content", text);
        EXPECT_FALSE(text.empty());
    }
    // A set drops repeats, so the sizes differ if an id is listed twice; two such entries would
    // share one title and one text.
    EXPECT_EQ(std::set<std::string>(chapters.begin(), chapters.end()).size(), chapters.size());
}
