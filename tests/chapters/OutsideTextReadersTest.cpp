// Every way a text file from outside comes into the program reads it alike: saved by another program
// in the Windows code page or as UTF-16, ended or broken by control bytes, what comes in holds the
// writer's words, decoded, and no control character.
#include "ChapterCommandsSupport.h"

#include "chapters/ChapterEditor.h"
#include "chapters/Proofing.h"
#include "chapters/Snippets.h"
#include "chapters/uDLGAddChapter.h"
#include "chapters/uDLGTextEditor.h"
#include "core/FileRoutines.h"
#include "core/WordLists.h"
#include "elements/MediaList.h"
#include "elements/TextBoxParts.h"
#include "markup/ExportTemplate.h"
#include "markup/uDLGCSVViewer.h"
#include "markup/uDLGCustomTagEditor.h"
#include "markup/VoskEditDocument.h"
#include "projects/PropertiesHistory.h"
#include "window/uDLGMRU.h"
#include "work/ChapterStore.h"
#include "work/ProjectProperties.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

QByteArray utf16WithMark(const QString& text)
{
    QByteArray bytes("\xFF\xFE");
    for (const QChar c : text)
        bytes.append(static_cast<char>(c.unicode() & 0xFF)).append(static_cast<char>(c.unicode() >> 8));
    return bytes;
}

const QByteArray nul(1, '\0');

struct Reproducer {
    const char* name;
    QByteArray bytes;
    std::vector<std::string> words;
};

std::vector<Reproducer> reproducers()
{
    return {
        {"Windows-1252", "Caf\xE9 \x93quoted\x94\r\n", {"Caf\xC3\xA9", "quoted"}},
        {"UTF-16 with its mark", utf16WithMark(QStringLiteral("Caf\u00E9 wide\r\n")), {"Caf\xC3\xA9 wide"}},
        {"DOS end mark", "first\r\n\x1Asecond\r\n", {"first", "second"}},
        {"vertical tab", "one\vtwo\r\n", {"one", "two"}},
        {"NUL", "x" + nul + "y\r\n", {"xy"}},
    };
}

std::string joined(const TStrings& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

bool holdsControlBytes(const std::string& text)
{
    for (const char c : text) {
        const auto b = static_cast<unsigned char>(c);
        if ((b < 0x20 && b != '\t' && b != '\n' && b != '\r') || b == 0x7F)
            return true;
    }
    return false;
}

// One way a file comes in: fed the file's bytes in a window showing a one-chapter work, it gives
// what came in.
struct Reader {
    const char* name;
    bool alone; // reads the file by itself, without a command of the window
    std::function<std::string(LoadedStudio&, ScriptedAnswerer&, const QByteArray&)> read;
};

std::vector<Reader> readers()
{
    return {
        {"the external proofing program's file, reloaded", false,
         [](LoadedStudio& s, ScriptedAnswerer& answers, const QByteArray& bytes) {
             s.w.chapters().proofing().ProofWaitMs = 0;
             s.w.prefs().Settings.ProofEXE = "/bin/true";
             const QString exchange = Q(ProofExchangeFileName(GetTempFolder(), "Chapter 1"));
             // The other program saves the file while the box waits for the writer.
             answers.then([exchange, bytes](platform::ModalRequest&) {
                 QFile f(exchange);
                 EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 f.write(bytes);
                 return platform::ModalAnswer{1, QString()};
             });
             s.trigger("actEditProofingTool");
             return s.w.ui.rtfEditor->Text();
         }},
        {"a snippet", true,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) {
             const QString file = testenv::writeFile(QStringLiteral("Snips/Repro.snip"), bytes);
             return SnippetInsertText(S(file)).value_or("not read");
         }},
        {"the text editor window", false,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) {
             TfrmDLGTextEditor dlg;
             EXPECT_TRUE(dlg.LoadFile(S(testenv::writeFile(QStringLiteral("In/edited.txt"), bytes))));
             return S(dlg.memEdit->toPlainText());
         }},
        {"the default new-chapter file", false,
         [](LoadedStudio& s, ScriptedAnswerer& answers, const QByteArray& bytes) {
             s.w.work().ProjectIni->WriteString("Options", "DefaultChapterFile",
                                                S(testenv::writeFile(QStringLiteral("In/default.txt"), bytes)));
             answers.then(inDialog<TfrmDLGAddChapter>(
                 [](TfrmDLGAddChapter& d) { d.txtChapterTitle->setText(QStringLiteral("Added")); }));
             s.trigger("actContentAdd");
             return s.w.ui.rtfEditor->Text();
         }},
        {"a word list (quick-correct, clichés, dictionary)", true,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) {
             TStrings lines;
             EXPECT_TRUE(wordlists::ReadLines(S(testenv::writeFile(QStringLiteral("In/list.lst"), bytes)), lines));
             return joined(lines);
         }},
        {"an imported list (names, histories)", true,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) { return joined(HistoryFileLines(bytes)); }},
        {"a page's #INCLUDE file", true,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) {
             testenv::writeFile(QStringLiteral("Works/included.txt"), bytes);
             TProjectProperties props;
             props.ZizaTags = true;
             TExportTemplateContext ctx;
             ctx.Properties = &props;
             ctx.ProjectFileName = S(testenv::path(QStringLiteral("Works/Novel.quil")));
             return ExpandExportTemplate("#INCLUDE=included.txt#", "page.txt", ctx);
         }},
        {"a text loaded into a work's property", true,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) {
             return joined(ReadTextLines(S(testenv::writeFile(QStringLiteral("In/notes.txt"), bytes))));
         }},
        {"a text loaded into an element's box", true,
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& bytes) {
             TStrings lines;
             EXPECT_TRUE(textbox::ReadTextLines(S(testenv::writeFile(QStringLiteral("In/box.txt"), bytes)), lines));
             return joined(lines);
         }},
    };
}

} // namespace

TEST(OutsideTextReaders, EveryReaderTakesTheWordsDecodedAndNoControlCharacter)
{
    for (const Reader& reader : readers()) {
        ScriptedAnswerer answers;
        LoadedStudio s(1);
        for (const Reproducer& r : reproducers()) {
            SCOPED_TRACE(std::string(reader.name) + ", " + r.name);
            const std::string text = reader.read(s, answers, r.bytes);
            EXPECT_FALSE(holdsControlBytes(text)) << text;
            EXPECT_EQ(text.find("\xEF\xBF\xBD"), std::string::npos) << "no replacement character: " << text;
            for (const std::string& word : r.words)
                EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
        }
        EXPECT_TRUE(answers.allAnswered()) << reader.name;
    }
}

// Random files through the readers that read a file alone: whatever the bytes, what comes in is
// whole UTF-8 without control characters.
TEST(OutsideTextReaders, RandomFilesComeInAsCleanText)
{
    std::mt19937 random(64);
    const QByteArray pieces[] = {"\xFF\xFE", "\xEF\xBB\xBF", "\x1A", "\v", nul, "\r\n", "\xE9", "\x93", "word", "#"};
    ScriptedAnswerer answers;
    LoadedStudio s(1);
    for (int round = 0; round < 60; ++round) {
        QByteArray bytes;
        for (int i = static_cast<int>(random() % 16); i > 0; --i)
            bytes += random() % 3 == 0 ? QByteArray(1, static_cast<char>(random() % 256)) : pieces[random() % std::size(pieces)];
        for (const Reader& reader : readers()) {
            if (!reader.alone)
                continue;
            const std::string text = reader.read(s, answers, bytes);
            EXPECT_FALSE(holdsControlBytes(text)) << reader.name << ", round " << round;
            // Whole UTF-8 reads back as itself (led by a letter, so that a U+FEFF the file holds after its
            // mark is read as the character it is, not as a mark).
            const std::string led = "x" + text;
            EXPECT_EQ(QString::fromUtf8(led.data(), static_cast<qsizetype>(led.size())).toStdString(), led)
                << reader.name << ", round " << round;
        }
    }
}

// A document of the text editor with a DOS end mark in a line: every line after it comes in too.
TEST(OutsideTextReaders, AVoskEditDocumentIsReadPastADosEndMark)
{
    const QString file = testenv::writeFile(
        QStringLiteral("In/marked.voskTXT"),
        "[Header]\r\nWordCountGoal=0\r\n\r\n[Content]\r\nCount=3\r\n1=first\x1A line\r\n2=second\r\n3=third\r\n\r\n");
    const TVoskEditDocument doc = ReadVoskEditDocument(S(file), S(testenv::path(QStringLiteral("In/"))));
    ASSERT_EQ(doc.status, TVoskEditDocument::Status::Read);
    EXPECT_NE(doc.text.find("second\r\nthird"), std::string::npos) << doc.text;
}

// A document of the text editor saved with a byte-order mark is read as its text, not taken for a
// protected one; one that cannot be read says why, not that it is empty.
TEST(OutsideTextReaders, AVoskEditDocumentIsReadByItsMarkAndAnUnreadableOneSaysWhy)
{
    const QString text = QStringLiteral("[Header]\r\nWordCountGoal=900\r\n\r\n[Content]\r\nCount=2\r\n1=Caf\u00e9 line\r\n2=second\r\n");
    QByteArray le("\xFF\xFE");
    QByteArray be("\xFE\xFF");
    for (const QChar ch : text) {
        le += char(ch.unicode() & 0xFF), le += char(ch.unicode() >> 8);
        be += char(ch.unicode() >> 8), be += char(ch.unicode() & 0xFF);
    }
    const struct {
        const char* what;
        QByteArray bytes;
    } marked[] = {{"UTF-8", "\xEF\xBB\xBF" + text.toUtf8()}, {"UTF-16LE", le}, {"UTF-16BE", be}};
    for (const auto& c : marked) {
        SCOPED_TRACE(c.what);
        const QString file = testenv::writeFile(QStringLiteral("In/marked.voskTXT"), c.bytes);
        const TVoskEditDocument doc = ReadVoskEditDocument(S(file), S(testenv::path(QStringLiteral("In/"))));
        ASSERT_EQ(doc.status, TVoskEditDocument::Status::Read);
        EXPECT_EQ(doc.wordCountGoal, 900);
        EXPECT_EQ(doc.text, "Caf\xC3\xA9 line\r\nsecond\r\n");
    }

    const std::string folder = S(testenv::path(QStringLiteral("In/")));
    QDir().mkpath(testenv::path(QStringLiteral("In/folder.voskTXT")));
    const struct {
        const char* what;
        std::string file;
        const char* why;
    } unreadable[] = {
        {"no such file", S(testenv::path(QStringLiteral("In/gone.voskTXT"))), "There is no such file."},
        {"a folder", S(testenv::path(QStringLiteral("In/folder.voskTXT"))), "It is a folder, not a file."},
    };
    for (const auto& c : unreadable) {
        SCOPED_TRACE(c.what);
        const TVoskEditDocument doc = ReadVoskEditDocument(c.file, folder);
        EXPECT_EQ(doc.status, TVoskEditDocument::Status::Unreadable);
        EXPECT_EQ(doc.why, c.why);
    }
}

// A document of the text editor with blank lines before its header (as an editor may leave it) is
// read as the plain document it is, not taken for a protected one.
TEST(OutsideTextReaders, AVoskEditDocumentWithABlankLineBeforeItsHeaderIsRead)
{
    for (const QByteArray& before : {QByteArray("\r\n"), QByteArray("\n\n"), QByteArray("  \r\n\t\r\n")}) {
        const QString file = testenv::writeFile(
            QStringLiteral("In/blank.voskTXT"),
            before + "[Header]\r\nWordCountGoal=250\r\n\r\n[Content]\r\nCount=2\r\n1=Harbour lights\r\n2=at dusk\r\n\r\n");
        const TVoskEditDocument doc = ReadVoskEditDocument(S(file), S(testenv::path(QStringLiteral("In/"))));
        ASSERT_EQ(doc.status, TVoskEditDocument::Status::Read);
        EXPECT_EQ(doc.wordCountGoal, 250);
        EXPECT_EQ(doc.text, "Harbour lights\r\nat dusk\r\n");
    }
}

namespace {

// How a reader takes a text of two lines whose line ends are `end`: what it read.
struct LineReader {
    const char* name;
    std::function<std::string(LoadedStudio&, ScriptedAnswerer&, const QByteArray& end)> read;
};

QByteArray twoLines(const QByteArray& end) { return "Harbour lights" + end + "at dusk" + end; }

std::string chapterText(LoadedStudio& s) { return s.w.work().Chapters->GetChapterText(s.w.chapters().selectedChapterGUID()); }

std::vector<LineReader> lineReaders()
{
    std::vector<LineReader> all;
    for (const Reader& r : readers())
        all.push_back({r.name, [read = r.read](LoadedStudio& s, ScriptedAnswerer& answers, const QByteArray& end) {
                           return read(s, answers, twoLines(end));
                       }});
    const auto imported = [](const char* action, const char* file, std::function<QByteArray(const QByteArray&)> bytes) {
        return [=](LoadedStudio& s, ScriptedAnswerer& answers, const QByteArray& end) {
            answers.then(1, testenv::writeFile(QLatin1String(file), bytes(end)));
            s.trigger(action);
            return chapterText(s);
        };
    };
    const std::vector<LineReader> more = {
        {"a text imported into the chapter", imported("actCurrentTXT", "In/import.txt", twoLines)},
        {"rich text imported into the chapter",
         imported("actCurrentRTF", "In/import.rtf",
                  [](const QByteArray& end) { return "{\\rtf1 Harbour lights\\par" + end + "at dusk\\par" + end + "}"; })},
        {"a text loaded into the chapter",
         [](LoadedStudio& s, ScriptedAnswerer& answers, const QByteArray& end) {
             answers.then(1, testenv::writeFile(QStringLiteral("In/load.txt"), twoLines(end))).then(6);
             s.trigger("actChapterLoadFromTXT");
             return s.w.ui.rtfEditor->Text();
         }},
        {"a document of the text editor",
         [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& end) {
             QByteArray bytes = "[Header]|WordCountGoal=250||[Content]|Count=2|1=Harbour lights|2=at dusk||";
             bytes.replace('|', end);
             const QString file = testenv::writeFile(QStringLiteral("In/ends.voskTXT"), bytes);
             const TVoskEditDocument doc = ReadVoskEditDocument(S(file), S(testenv::path(QStringLiteral("In/"))));
             EXPECT_EQ(doc.status, TVoskEditDocument::Status::Read) << "not taken for a protected one";
             EXPECT_EQ(doc.wordCountGoal, 250);
             return doc.text;
         }},
        {"a table", [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& end) {
             TfrmDLGCSVViewer viewer;
             viewer.LoadCSVFile(S(testenv::writeFile(QStringLiteral("In/table.csv"), twoLines(end))));
             std::string text;
             for (const std::vector<std::string>& row : viewer.cells())
                 text += (row.empty() ? std::string() : row.front()) + "\n";
             return text;
         }},
        {"a picture list", [](LoadedStudio&, ScriptedAnswerer&, const QByteArray& end) {
             std::string text;
             for (const std::string& missing : ReadPictureList(S(testenv::writeFile(QStringLiteral("In/list.pvList"), twoLines(end)))).Missing)
                 text += S(QFileInfo(Q(missing)).fileName()) + "\n";
             return text;
         }},
        {"a custom tag file's header", [](LoadedStudio&, ScriptedAnswerer& answers, const QByteArray& end) {
             TfrmDLGCustomTagEditor editor;
             answers.then(1, testenv::writeFile(QStringLiteral("In/header.txt"), twoLines(end)));
             editor.ToolButton6Click();
             return S(editor.memHeader->toPlainText());
         }},
    };
    all.insert(all.end(), more.begin(), more.end());
    return all;
}

// What was read as lines: each line as it came, whatever ended it (CR LF, LF), the last one's end dropped.
std::string linesOf(std::string text)
{
    for (std::size_t at; (at = text.find("\r\n")) != std::string::npos;)
        text.replace(at, 2, "\n");
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    return text;
}

} // namespace

// Every reader of a text from outside reads a text saved with CR, LF or CR LF line ends alike, line by
// line: CR alone ends a line as the others do (a document of the text editor is not taken for a
// protected one, no two lines run into one).
TEST(OutsideTextReaders, EveryReaderReadsLinesWhateverEndsThem)
{
    for (const LineReader& reader : lineReaders()) {
        ScriptedAnswerer answers;
        LoadedStudio s(1);
        for (const char* end : {"\r\n", "\n", "\r"}) {
            SCOPED_TRACE(std::string(reader.name) + ", " + QByteArray(end).toHex().toStdString());
            EXPECT_EQ(linesOf(reader.read(s, answers, end)), "Harbour lights\nat dusk");
        }
        EXPECT_TRUE(answers.allAnswered()) << reader.name;
    }
}
