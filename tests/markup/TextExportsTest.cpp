// Raw, Word-compatible and obscured text files of the chapters, as menu commands.
#include "ExportsTestSupport.h"

#include "chapters/ChapterEditor.h"
#include "harness/SmallDisk.h"
#include "markup/MarkupFront.h"
#include "markup/MarkupTestSupport.h"
#include "work/ChapterStore.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

namespace {

// Plays a user through the export commands: a test builds a small work, queues the answers its
// dialogs will get, triggers an action by name, then reads the files on disk, the status message
// and the export count of each chapter. Answers have to be queued before the trigger and in the
// order the dialogs ask, because the command has finished when trigger returns. The two-chapter
// work is shared by several tests, while those on equal titles and on a full disk build three
// chapters of their own. Its second chapter carries ExportChapter=0, which shows that the raw
// exports write excluded chapters too.
std::vector<TestChapter> twoChapters(const char* secondTitle = "Cut Scene")
{
    // Mixed-case tags, digits and an accented letter give each export something to keep or change.
    // Raw text keeps them as typed; obscured text with its tags stripped turns the first paragraph
    // into "Nnnnn, Nnnnn! 42".
    return {{"Opening", {"[b]Hello[/b], World! 42", "Caf\u00e9 [I]au lait[/i] [EM]x[/EM] [u]y[/U]"}, ""},
            {secondTitle, {"Never shown."}, "ExportChapter=0\r\n"}};
}

struct TextWork : ExportStudio {
    ScriptedAnswerer answers;
    explicit TextWork(const char* secondTitle = "Cut Scene") : ExportStudio(twoChapters(secondTitle))
    {
        // Set before any trigger, so that no export goes on to open what it wrote while the test
        // runs.
        w.prefs().Settings.AutoOpenOnExport = false;
        QDir().mkpath(testenv::path(QStringLiteral("Out"))); // folder choices name existing folders
    }
    // The bytes are not decoded, so expected strings must spell out CRLF line ends and UTF-8
    // letters as the file holds them.
    static std::string file(const QString& relative) { return testenv::readFile(testenv::path(relative)).toStdString(); }
};

} // namespace

TEST(RawTextExport, EveryChapterByTitleAsStoredOrWordCompatible)
{
    struct Case {
        const char* action;
        // Null means the text is expected as stored, and the literal below is compared instead of
        // a fixture.
        const char* golden; // of the first chapter
    };
    const Case cases[] = {{"actExportDocumentRawMulti", nullptr}, {"actExportWordCompatRawDocument", "raw-wordcompat.txt"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        // A new work for each command, so an export count of 1 can only come from this export.
        TextWork s;
        const QString folder = testenv::path(QStringLiteral("Out"));
        s.answers.then(1, folder);
        s.trigger(c.action);
        const std::string expected =
            c.golden ? ReadFixture(c.golden) : "[b]Hello[/b], World! 42\r\nCaf\u00e9 [I]au lait[/i] [EM]x[/EM] [u]y[/U]\r\n";
        EXPECT_EQ(s.file(QStringLiteral("Out/Opening.txt")), expected);
        EXPECT_EQ(s.file(QStringLiteral("Out/Cut Scene.txt")), "Never shown.\r\n") << "excluded chapters are written too";
        EXPECT_TRUE(s.message().contains(QStringLiteral("Exported (2) Raw Content Text Files to:")));
        // The chosen folder becomes the work's export folder, kept with a trailing slash. The
        // export by row caption, tested further down, leaves that property alone.
        EXPECT_EQ(s.w.work().ProjectExportDir, S(folder) + "/");
        EXPECT_EQ(s.exportCount(1), 1);
        EXPECT_EQ(s.exportCount(2), 1);
    }
}

// Two chapters of one title ("twin" in other letter case too, as many disks compare names) are
// three files in every export that writes one file per chapter: none replaces another, the later
// ones numbered, and a count said is the files on disk.
TEST(RawTextExport, ChaptersOfOneTitleAreFilesOfTheirOwnInEveryMultipleExport)
{
    const struct {
        const char* action;
        const char* extension;
        const char* counted; // what the status bar says with the count, "" where it says none
        // Rows that leave this out get false and are asked for a folder only.
        bool asksForTagFile = false;
    } cases[] = {
        {"actExportDocumentRawMulti", ".txt", "Exported (3) Raw Content Text Files"},
        {"actExportWordCompatRawDocument", ".txt", "Exported (3) Raw Content Text Files"},
        {"actExportDocumentDirectTXT", ".txt", ""},
        {"actExportDocumentTXTMulti", ".txt", ""},
        {"actExportDocumentHTMLMulti", ".html", ""},
        {"actExportDocumentCustomTagMuli", ".xml", "Exported (3) Files", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ExportStudio s({{"Twin", {"Words of the first twin."}, ""},
                        {"Twin", {"Words of the second twin."}, ""},
                        {"twin", {"Words of the third twin."}, ""}});
        s.w.prefs().Settings.AutoOpenOnExport = false;
        // One folder per command: files left by an earlier case would otherwise show up in the
        // listing and break the comparison.
        const QString folder = testenv::path(QStringLiteral("Out-") + QLatin1String(c.action));
        QDir().mkpath(folder);
        ScriptedAnswerer answers;
        if (c.asksForTagFile)
            answers.then(1, testenv::fixture(QStringLiteral("markup/export.qlctf")));
        // Queued after the tag file, since the custom tag export asks for that first and the
        // folder second.
        answers.then(1, folder);
        s.trigger(c.action);
        EXPECT_TRUE(answers.allAnswered());

        const QString ext = QLatin1String(c.extension);
        // Numbering ignores letter case but each file keeps its own chapter's spelling, so "twin"
        // becomes "twin (3)" and not a plain "twin".
        const QStringList names{QStringLiteral("Twin") + ext, QStringLiteral("Twin (2)") + ext,
                                QStringLiteral("twin (3)") + ext};
        QStringList found = QDir(folder).entryList(QDir::Files);
        // A copy is sorted for the comparison; names itself stays in chapter order because the
        // loop below pairs names[i] with words[i].
        QStringList wanted = names;
        found.sort();
        wanted.sort();
        EXPECT_EQ(found, wanted);
        const char* words[] = {"Words of the first twin.", "Words of the second twin.", "Words of the third twin."};
        for (int i = 0; i < 3; ++i) {
            // Looks for the words instead of comparing whole files, as the HTML and XML kinds put
            // markup around them. It also proves that each number went to the right chapter.
            const QByteArray text = testenv::readFile(folder + QLatin1Char('/') + names[i]);
            EXPECT_TRUE(text.contains(words[i])) << S(names[i]) << ": " << text.toStdString();
        }
        // An empty string starts with its terminating zero, so commands that say no count skip
        // this check.
        if (*c.counted)
            EXPECT_TRUE(s.message().contains(QLatin1String(c.counted))) << S(s.message());
        for (int k = 1; k <= 3; ++k)
            EXPECT_EQ(s.exportCount(k), 1) << "chapter " << k;
    }
}

// On a disk that fills up, the raw exports stop at the file that does not fit and say so with the
// system's reason, whole, in a box: nothing reads as exported afterwards, and only the files
// written are counted and stamped.
TEST(RawTextExport, AFullDiskIsSaidWithItsReasonAndOnlyTheFilesWrittenCount)
{
    const struct {
        const char* action;
        // Leaves out the count, so the check below catches a success message whatever number it
        // gives.
        const char* success; // what the export says when every file was written
    } cases[] = {{"actExportDocumentDirectTXT", "Exported Raw Content Chapter to"},
                 {"actExportDocumentRawMulti", "Raw Content Text Files to"},
                 {"actExportWordCompatRawDocument", "Raw Content Text Files to"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        ExportStudio s({{"Opening", {"A short first chapter."}, ""},
                        {"Middle", {"Soon too long."}, ""},
                        {"Closing", {"A short last chapter."}, ""}});
        s.w.prefs().Settings.AutoOpenOnExport = false;
        // About 70 KB: more than the disk holds. The work's own file, elsewhere, stays small.
        std::string long_;
        // Lines of 52 to 55 bytes add up to 59,390 bytes, against the 16 * 1024 = 16,384 given to
        // the disk.
        for (int i = 0; i < 1100; ++i)
            long_ += "Line " + std::to_string(i) + " of a chapter that does not fit on the disk.\r\n";
        s.w.work().Chapters->SetChapterText(chapterId(2), long_);
        ScriptedAnswerer answers;
        const QString folder = testenv::path(QStringLiteral("Full"));
        QString reason;
        QStringList written;
        // Filled by the scripted answer when the warning box appears, so it must outlive the
        // trigger.
        QString said;
        {
            // The disk lasts only to the end of this block, so its reason and the list of files on
            // it are copied out before it goes.
            SmallDisk disk(folder, 16 * 1024);
            reason = disk.reason();
            answers.then(1, folder).then(warningBoxShowing(said));
            s.trigger(c.action);
            written = folderFiles(folder);
        }
        // Opening was written, Middle failed and Closing was not tried, hence (1) of (3). The
        // folder is said with a trailing slash although it was chosen without one.
        EXPECT_EQ(said, QStringLiteral("Unable to write [") + folder + QStringLiteral("/Middle.txt]!\n") + reason +
                            QStringLiteral("\nThe export stopped: (1) of (3) chapter files were written to [") + folder +
                            QStringLiteral("/]"));
        EXPECT_FALSE(s.message().contains(QLatin1String(c.success))) << S(s.message());
        // No partial Middle.txt stays behind, and Closing is absent although it is short enough to
        // fit.
        EXPECT_EQ(written, QStringList{QStringLiteral("Opening.txt")});
        EXPECT_EQ(s.exportCount(1), 1);
        EXPECT_EQ(s.exportCount(2), 0) << "a chapter whose file is not there is not stamped as exported";
        EXPECT_EQ(s.exportCount(3), 0);
        EXPECT_TRUE(answers.allAnswered());
    }
}

TEST(RawTextExport, ByRowCaptionIntoAFolderThatStaysOutOfTheExportFolder)
{
    TextWork s;
    // Read before the export, to prove afterwards that choosing "Out" did not change it.
    const std::string exportDir = s.w.work().ProjectExportDir;
    s.answers.then(1, testenv::path(QStringLiteral("Out")));
    s.trigger("actExportDocumentDirectTXT");
    // The first 11 characters end just before the closing bracket of [/b], enough to see that tags
    // stay in.
    EXPECT_EQ(s.file(QStringLiteral("Out/Opening.txt")).substr(0, 11), "[b]Hello[/b");
    EXPECT_EQ(s.file(QStringLiteral("Out/Cut Scene.txt")), "Never shown.\r\n");
    EXPECT_EQ(s.w.work().ProjectExportDir, exportDir);
    EXPECT_TRUE(s.message().contains(QStringLiteral("Exported Raw Content Chapter to [")));

    s.answers.then(0);
    s.trigger("actExportDocumentDirectTXT");
    // The count is still 1 from the first run; a second export would have made it 2.
    EXPECT_EQ(s.exportCount(1), 1) << "a cancelled folder choice writes nothing";
}

TEST(RawTextExport, ShownChapterWritesTheEditorsUncommittedText)
{
    TextWork s;
    // Goes into the editor only, with no step that commits it to the chapter, so the file can
    // match only if the export reads the editor. The bare line feed has to come out as CRLF, and
    // the last line gains one.
    s.w.ui.rtfEditor->SetText("Typed [i]just now[/i]\nsecond line");
    const QString target = testenv::path(QStringLiteral("Out/shown.txt"));
    s.answers.then(1, target);
    s.trigger("actExportChapterDirectText");
    EXPECT_EQ(s.answers.asked().back().caption, QStringLiteral("Export Chapter to Raw Text"));
    // The dialog proposes a name made from the chapter title; the answer replaces it with
    // shown.txt.
    EXPECT_TRUE(s.answers.asked().back().value.endsWith(QStringLiteral("Opening.txt")));
    EXPECT_EQ(s.file(QStringLiteral("Out/shown.txt")), "Typed [i]just now[/i]\r\nsecond line\r\n");
    EXPECT_TRUE(s.message().contains(QStringLiteral("Exported Chapter to - [shown.txt] - Raw Content")));
    EXPECT_EQ(s.exportCount(1), 1);
}

TEST(ObscuredTextExport, WholeWorkKeepsTagsWhenBothQuestionsAreNo)
{
    TextWork s;
    const QString target = testenv::path(QStringLiteral("Exports/nano.txt"));
    // 1 accepts the file name, then 7 answers No to each of the two tag questions, in the order
    // checked below.
    s.answers.then(1, target).then(7).then(7);
    s.trigger("actExportNaNoWriMoObscuredText");
    EXPECT_EQ(s.answers.asked()[0].caption, QStringLiteral("Export to NaNoWriMo Obscured Text"));
    EXPECT_TRUE(s.answers.asked()[0].value.endsWith(QStringLiteral("Novel.txt")));
    EXPECT_EQ(s.answers.asked()[1].text, QStringLiteral("Replace ZizaTags?"));
    EXPECT_EQ(s.answers.asked()[2].text, QStringLiteral("Strip CTD Tags?"));
    EXPECT_EQ(s.file(QStringLiteral("Exports/nano.txt")), ReadFixture("raw-obscured.txt"));
    EXPECT_TRUE(s.message().contains(QStringLiteral("NaNoWriMo Obscured Text Output To:")));
    EXPECT_EQ(s.exportCount(2), 1);
    // The progress bar has to be back at zero once the export is done.
    EXPECT_EQ(s.w.ui.pbar->value(), 0);
}

TEST(ObscuredTextExport, SelectedChapterWithTagsStripped)
{
    TextWork s;
    const QString target = testenv::path(QStringLiteral("Exports/one.txt"));
    // 7 keeps the ZizaTags, 6 says Yes to stripping the CTD tags.
    s.answers.then(1, target).then(7).then(6);
    s.trigger("actExportChapterNano");
    EXPECT_TRUE(s.answers.asked()[0].value.endsWith(QStringLiteral("Opening.txt")));
    const std::string text = s.file(QStringLiteral("Exports/one.txt"));
    EXPECT_EQ(text.find('['), std::string::npos) << text;
    // Capitals become N and small letters n, while digits, punctuation and the accented letter
    // stay: "World! 42" gives "Nnnnn! 42".
    EXPECT_NE(text.find("Nnnnn, Nnnnn! 42"), std::string::npos) << text;
    EXPECT_NE(text.find("Nnn\u00e9 nn nnnn"), std::string::npos) << text;
    // "Never shown." of the other chapter would read "Nnnnn nnnnn." here.
    EXPECT_EQ(text.find("Nnnnn nnnnn"), std::string::npos) << "only the selected chapter";
    EXPECT_EQ(s.exportCount(1), 1);
    EXPECT_EQ(s.exportCount(2), 0);

    // Cancelling the file name ends the command, so no answers are queued for the tag questions.
    s.answers.then(0);
    s.trigger("actExportChapterNano");
    EXPECT_EQ(s.exportCount(1), 1) << "cancelled: nothing stamped";
}

// A text file that cannot be written is said whole in a box, with the system's reason, and nothing
// reads as exported.
TEST(TextFileExport, AFileThatCannotBeWrittenIsSaidInABox)
{
    const struct {
        const char* action;
        std::vector<int> questions; // answered between the file's name and the box: the obscured text's two
        const char* success;
    } cases[] = {{"actExportChapterDirectText", {}, "Exported Chapter to"},
                 {"actExportChapterNano", {7, 7}, "Obscured Text Output"},
                 {"actExportNaNoWriMoObscuredText", {7, 7}, "Obscured Text Output"}};
    // With a plain file where the target needs a folder, opening blocker/out.txt fails whatever
    // rights the test runs with.
    testenv::writeFile(QStringLiteral("blocker"), "a file, not a folder");
    const QString target = testenv::path(QStringLiteral("blocker/out.txt"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.action);
        TextWork s;
        QString said;
        s.answers.then(1, target);
        for (int answer : c.questions)
            s.answers.then(answer);
        // Queued last, so allAnswered below also proves that the box was shown.
        s.answers.then(warningBoxShowing(said));
        s.trigger(c.action);
        EXPECT_TRUE(s.answers.allAnswered());
        const QString head = QStringLiteral("Unable to write [") + target + QStringLiteral("]!\n");
        // The reason's wording belongs to the system, so the test asks only that some text follows
        // the head.
        EXPECT_TRUE(said.startsWith(head) && said.size() > head.size()) << S(said);
        EXPECT_FALSE(s.message().contains(QLatin1String(c.success))) << S(s.message());
        // Qt returns null here once every override cursor has been restored, which must hold on
        // the failure path too.
        EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is the writer's again";
    }
}
