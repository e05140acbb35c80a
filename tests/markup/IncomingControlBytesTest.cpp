// Files writers bring from elsewhere (saved as UTF-16 by a Windows editor, ended with a DOS end mark,
// holding a vertical tab or a NUL) through every import command and the editor's paste: what comes in
// holds the words and no control character, and the work saved afterwards opens.
#include "markup/MarkupFront.h"

#include "chapters/ChapterEditor.h"
#include "chapters/ChapterFile.h"
#include "core/CompressedCopy.h"
#include "core/Settings.h"
#include "elements/InterchangeFormat.h"
#include "markup/CtdFile.h"
#include "projects/ProjectsTestSupport.h"
#include "projects/WorkFile.h"
#include "window/uAsk.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QApplication>
#include <QClipboard>
#include <QDateTime>
#include <QMimeData>
#include <QTreeWidget>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Puts a zero byte after each character of text, following the FF FE mark, so "Hi" gives FF FE 48
// 00 69 00. That is right for ASCII only, and the loop ends at the first NUL, so text can't hold
// one.
QByteArray utf16(const char* text)
{
    QByteArray bytes("\xFF\xFE");
    for (const char* c = text; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

// Built by count and value, since a literal "\0" would be read as an empty C string. Adding it to
// a QByteArray keeps the byte, because the array carries its own length.
const QByteArray nul(1, '\0');

// The words are looked for one by one, so a case doesn't fix what stands between them: "one\vtwo"
// may come in as two lines or as two words.
struct Reproducer {
    const char* name;
    QByteArray bytes;
    std::vector<std::string> words;
};

struct Command {
    const char* action;
    const char* extension;
    // Counts a box that comes before the file dialog, as for the two HTML commands, while
    // questionsAfter counts those that follow it, as for actChapterLoadFromTXT.
    int warningsBefore;  // boxes answered before the file is chosen
    int questionsAfter;  // questions after it, each answered Yes
    std::vector<Reproducer> files;
};

std::vector<Command> commands()
{
    const std::vector<Reproducer> text = {
        {"utf16", utf16("Hi\r\n"), {"Hi"}},
        {"endmark", "The end.\r\n\x1A", {"The end."}},
        {"vtab", "one\vtwo", {"one", "two"}},
        {"nul", "x" + nul + "y", {"xy"}},
    };
    // The vtab case also holds the character as a reference, &#11; being 0x0B. It exists only once
    // references are decoded, so cleaning the raw bytes alone would miss it.
    const std::vector<Reproducer> html = {
        {"utf16", utf16("<p>Hi</p>\r\n"), {"Hi"}},
        {"endmark", "<p>The end.</p>\r\n\x1A", {"The end."}},
        {"vtab", "<p>one\vtwo &#11;three</p>", {"one", "two", "three"}},
        {"nul", "<p>x" + nul + "y</p>", {"xy"}},
    };
    const std::vector<Reproducer> rtf = {
        {"utf16", utf16("{\\rtf1 Hi\\par}"), {"Hi"}},
        {"endmark", "{\\rtf1 The end.\\par}\r\n\x1A", {"The end."}},
        {"vtab", "{\\rtf1 one\vtwo\\par}", {"one", "two"}},
        {"nul", "{\\rtf1 x" + nul + "y\\par}", {"xy"}},
    };
    return {
        {"actImportTXT", ".txt", 0, 0, text},         {"actCurrentTXT", ".txt", 0, 0, text},
        {"actChapterLoadFromTXT", ".txt", 0, 1, text}, {"actImportHTML", ".html", 1, 0, html},
        {"actCurrentHTML", ".html", 1, 0, html},      {"actImportRTF", ".rtf", 0, 0, rtf},
        {"actCurrentRTF", ".rtf", 0, 0, rtf},
    };
}

bool holdsControlBytes(const std::string& text)
{
    return std::any_of(text.begin(), text.end(), [](char c) {
        // Where char is signed, a byte of a UTF-8 sequence such as 0xC3 is negative and would
        // count as below 0x20 without this cast.
        const auto b = static_cast<unsigned char>(c);
        return b < 0x20 && b != '\t' && b != '\n' && b != '\r';
    });
}

// Every chapter's text of the work as the program's open reads the saved file.
std::string reopenedText(const std::string& fileName, TSettings settings)
{
    TOpenWork work;
    std::string why;
    TWorkOpened opened;
    // EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and can't stand in
    // a function that returns a string.
    EXPECT_TRUE(OpenWorkFile(work, settings, fileName, &why, &opened)) << why;
    // Opening reports the control characters it dropped. Were that list not checked, a save that
    // wrote them would go unnoticed, as the text read back would already be without them.
    EXPECT_TRUE(opened.ControlsDropped.empty()) << ControlsDroppedNote(opened);
    std::string all;
    // With no work open the text stays empty, so the caller's search for the words fails instead
    // of a null pointer being followed.
    if (!work.ProjectIni)
        return all;
    for (const std::string& guid : work.List(TRecordList::Chapters))
        all += work.Chapters->GetChapterText(guid);
    return all;
}

} // namespace

TEST(IncomingControlBytes, EveryImportKeepsTheWordsAndTheSavedWorkOpens)
{
    for (const Command& command : commands()) {
        // Each command gets a new studio and work, but its four files go into that same work one
        // after another. Their words differ, so a word found later can't come from an earlier
        // file.
        ScriptedAnswerer answers;
        Studio s;
        s.newWork(answers, QStringLiteral("Works/Novel.quil"));
        s.projects().tmrSelectorTimer();
        // topLevelItem gives null for an empty tree, so the list must have its first row by now.
        s.w.ui.lvProject->topLevelItem(0)->setSelected(true);
        s.w.ui.lvProject->setCurrentItem(s.w.ui.lvProject->topLevelItem(0));
        for (const Reproducer& r : command.files) {
            SCOPED_TRACE(std::string(command.action) + " " + r.name);
            const QString file = testenv::writeFile(QStringLiteral("In/") + QLatin1String(r.name) +
                                                        QLatin1String(command.extension),
                                                    r.bytes);
            // Answers are queued in the order the boxes come: warnings, then the file, then
            // questions. actImportHTML thus takes 1 and then the file, actChapterLoadFromTXT the
            // file and then Yes.
            for (int i = 0; i < command.warningsBefore; ++i)
                answers.then(1);
            answers.then(1, file);
            for (int i = 0; i < command.questionsAfter; ++i)
                answers.then(TfrmAsk::ResultYes);
            s.trigger(command.action);
            // Stops the test here, since an answer left over would be handed to a box of the next
            // file.
            ASSERT_TRUE(answers.allAnswered());
            // reopenedText reads the file on disk, so the import has to be saved first.
            s.trigger("actFileSave");

            const std::string text = reopenedText(s.w.work().ProjectFileName, s.w.prefs().Settings);
            EXPECT_FALSE(holdsControlBytes(text)) << text;
            for (const std::string& word : r.words)
                EXPECT_NE(text.find(word), std::string::npos) << word << " in " << text;
        }
    }
}

// Pasted or dropped text (both come in as the clipboard's data does) loses its control characters;
// a vertical tab breaks the line.
TEST(IncomingControlBytes, PastedTextHoldsNoControlCharacters)
{
    ScriptedAnswerer answers;
    Studio s;
    s.newWork(answers, QStringLiteral("Works/Novel.quil"));
    TChapterEditor* editor = s.w.ui.rtfEditor;
    editor->SetText("");
    auto* data = new QMimeData;
    // The clipboard takes ownership of data in setMimeData, so nothing deletes it here.
    data->setText(QString::fromUtf8(QByteArray("one\vtwo") + nul + "\x1B three\x1A"));
    QApplication::clipboard()->setMimeData(data);
    editor->paste();
    EXPECT_EQ(editor->Text(), "one\ntwo three");

    // Emptied again so that the second way of pasting can't pass on the text the first one left.
    editor->SetText("");
    ASSERT_TRUE(editor->PasteFromClipboard());
    EXPECT_EQ(editor->Text(), "one\ntwo three");
}

// The documents of the program's own kinds that come from elsewhere (a chapter file, a CTD document,
// an interchange file) bring their text into the work without control characters; a vertical tab
// breaks a chapter's line.
TEST(IncomingControlBytes, ChapterFilesCtdDocumentsAndInterchangeFilesBringNone)
{
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 30));
    // One value for all three kinds of document: the vertical tab splits it, the NUL and the
    // escape vanish, leaving "a" and "bc".
    const QByteArray dirty = "a\vb" + nul + "c\x1B";

    // The content counts 2 entries but gives 3 lines, as its first entry splits in two. The letter
    // after \x01 in the title must not be a hex digit, or the escape would swallow it.
    const QString chapterFile = testenv::writeFile(
        QStringLiteral("In/Dirty.vekChap"),
        "[Chapter]\r\nGUID={D}\r\nTitle=Dir\x01ty\r\n\r\n[Chapter_Notes]\r\nCount=1\r\n1=" + dirty +
            "\r\n\r\n[Chapter_Content]\r\nCount=2\r\n1=" + dirty + "\r\n2=end\r\n\r\n");
    const TBigIniFile chapter(S(chapterFile));
    TBigIniFile work(S(testenv::path(QStringLiteral("a.quil"))));
    // The chapter's lines are the return value, while its title and notes are written into work
    // under the given GUID.
    EXPECT_EQ(ReadChapterFile(chapter, S(chapterFile), work, "{D}", now), (TStrings{"a", "bc", "end"}));
    EXPECT_EQ(work.ReadString("{D}", "Title", ""), "Dirty");
    TStrings notes;
    work.ReadNumberedList("{D}_Notes", notes);
    EXPECT_EQ(notes, (TStrings{"a", "bc"}));

    // The control character stands both in the list entry and in the section's heading, so the
    // lines are found only if the two names still match after cleaning.
    const QString plain = testenv::writeFile(
        QStringLiteral("In/dirty.ini"), "[Properties]\r\nTitle=Sea\x02 Book\r\n[Sections]\r\nCount=1\r\n1=Sho\x03re\r\n"
                                        "[Section_Sho\x03re]\r\nCount=1\r\n1=" + dirty + "\r\n");
    const std::string ctd = S(testenv::path(QStringLiteral("In/dirty.ctd")));
    bool written = false;
    CompressFile(ctd, S(plain), &written);
    ASSERT_TRUE(written);
    const std::optional<TCtdDocument> doc = ReadCtdDocument(ctd, "Ann");
    ASSERT_TRUE(doc.has_value());
    // Guards the index below, which would run past the end of an empty list.
    ASSERT_EQ(doc->sections.size(), 1u);
    EXPECT_EQ(doc->sections[0].name, "Shore");
    EXPECT_EQ(doc->sections[0].lines, (TStrings{"a", "bc"}));
    EXPECT_NE(std::find(doc->properties.begin(), doc->properties.end(), std::pair<std::string, std::string>{"Title", "Sea Book"}),
              doc->properties.end());

    const TInterchangeFormat& format = *InterchangeFormat(itNotes);
    TBigIniFile file(S(testenv::writeFile(QStringLiteral("In/notes.ini"),
                                          "[{N}]\r\nTitle=No\x01te\r\n\r\n[{N}_Note]\r\nCount=1\r\n1=" + dirty + "\r\n\r\n")));
    TBigIniFile project(S(testenv::path(QStringLiteral("b.quil"))));
    // The title loses its control character and the note's single entry becomes two, so the copy
    // has to renumber the list and not just carry its count over.
    CopyInterchangeEntry(file, project, "{N}", format, TInterchangeDirection::ToProject);
    EXPECT_EQ(project.ReadString("{N}", "Title", ""), "Note");
    TStrings note;
    project.ReadNumberedList("{N}_Note", note);
    EXPECT_EQ(note, (TStrings{"a", "bc"}));
}
