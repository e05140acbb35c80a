// Files writers bring from elsewhere (saved as UTF-16 by a Windows editor, ended with a DOS end mark,
// holding a vertical tab or a NUL) through every import command and the editor's paste: what comes in
// holds the words and no control character, and the work saved afterwards opens.
#include "markup/MarkupFront.h"

#include "chapters/ChapterEditor.h"
#include "core/Settings.h"
#include "projects/ProjectsTestSupport.h"
#include "projects/WorkFile.h"
#include "window/uAsk.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTreeWidget>

#include <algorithm>
#include <vector>

namespace {

QByteArray utf16(const char* text)
{
    QByteArray bytes("\xFF\xFE");
    for (const char* c = text; *c; ++c)
        bytes.append(*c).append('\0');
    return bytes;
}

const QByteArray nul(1, '\0');

struct Reproducer {
    const char* name;
    QByteArray bytes;
    std::vector<std::string> words;
};

struct Command {
    const char* action;
    const char* extension;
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
    EXPECT_TRUE(OpenWorkFile(work, settings, fileName, &why, &opened)) << why;
    EXPECT_TRUE(opened.ControlsDropped.empty()) << ControlsDroppedNote(opened);
    std::string all;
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
        ScriptedAnswerer answers;
        Studio s;
        s.newWork(answers, QStringLiteral("Works/Novel.quil"));
        s.projects().tmrSelectorTimer();
        s.w.ui.lvProject->topLevelItem(0)->setSelected(true);
        s.w.ui.lvProject->setCurrentItem(s.w.ui.lvProject->topLevelItem(0));
        for (const Reproducer& r : command.files) {
            SCOPED_TRACE(std::string(command.action) + " " + r.name);
            const QString file = testenv::writeFile(QStringLiteral("In/") + QLatin1String(r.name) +
                                                        QLatin1String(command.extension),
                                                    r.bytes);
            for (int i = 0; i < command.warningsBefore; ++i)
                answers.then(1);
            answers.then(1, file);
            for (int i = 0; i < command.questionsAfter; ++i)
                answers.then(TfrmAsk::ResultYes);
            s.trigger(command.action);
            ASSERT_TRUE(answers.allAnswered());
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
    data->setText(QString::fromUtf8(QByteArray("one\vtwo") + nul + "\x1B three\x1A"));
    QApplication::clipboard()->setMimeData(data);
    editor->paste();
    EXPECT_EQ(editor->Text(), "one\ntwo three");

    editor->SetText("");
    ASSERT_TRUE(editor->PasteFromClipboard());
    EXPECT_EQ(editor->Text(), "one\ntwo three");
}
