// Chapter files and outside documents brought into the open work.
#include "markup/MarkupFront.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "window/uNotify.h"
#include "platform/Clock.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterFile.h"
#include "work/ChapterStore.h"
#include "projects/ProjectsTestSupport.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QTimer>
#include <QTreeWidget>

#include <set>

namespace {

// A new work with its first chapter selected and "Old words." in the editor. The modified flag is
// cleared and the autosave timer started at the end, so what a test later finds in them tells
// something about the command it triggered. Tests queue their answers before trigger(), in the
// order the boxes will appear.
struct Work : Studio {
    ScriptedAnswerer answers;
    Work()
    {
        newWork(answers, QStringLiteral("Works/Novel.quil"));
        projects().tmrSelectorTimer();
        select(0);
        w.ui.rtfEditor->SetText("Old words.");
        w.work().SetModified(false);
        // With a minute to run, the timer is normally still pending when a test ends, so
        // isActive() shows whether an import left autosave running.
        w.tmrAutoSave->start(60000);
    }
    QTreeWidget* lv() const { return w.ui.lvProject; }
    int rows() const { return lv()->topLevelItemCount(); }
    void select(int i)
    {
        // The index must name an existing row, since topLevelItem() gives null past the end and
        // the result is used unchecked. Clearing first drops rows selected earlier, which
        // setSelected() alone would keep in a list that allows several.
        lv()->clearSelection();
        lv()->topLevelItem(i)->setSelected(true);
        lv()->setCurrentItem(lv()->topLevelItem(i));
    }
    std::string guid(int i) const { return S(lv()->topLevelItem(i)->text(2)); }
    std::string content(const std::string& g)
    {
        // Reads through reread() and not from the chapter store, so the two can be checked against
        // each other. Every line gets a "\n", the last one too: the lines "Gulls." and "Rope."
        // give "Gulls.\nRope.\n", and a chapter without lines gives "".
        TStrings lines;
        reread().ReadNumberedList(g + "_Content", lines);
        std::string text;
        for (const std::string& l : lines)
            text += l + "\n";
        return text;
    }
    QString message() { return w.mainStatus().panelText(TMainStatus::PanelMessage); }
};

// A chapter file as the chapter manager writes it, with the keys given.
QString chapterFile(const QString& name, const std::string& guid, const std::vector<std::pair<std::string, std::string>>& keys,
                    const TStrings& content)
{
    const QString path = testenv::path(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    TBigIniFile f(S(path));
    // An empty guid leaves the key out altogether, which makes a chapter file that has no id of
    // its own.
    if (!guid.empty())
        f.WriteString("Chapter", "GUID", guid);
    for (const auto& [k, v] : keys)
        f.WriteString("Chapter", k, v);
    f.WriteNumberedList("Chapter_Content", content);
    // The plan section gets a numbered line and a named key, so a test can tell whether an import
    // brings over the named keys too and not just the list.
    f.WriteNumberedList("Chapter_Plan", {"Open on the pier."});
    f.WriteString("Chapter_Plan", "PlanGUID", "{PLAN-1}");
    // The import opens the path by itself, so the contents have to be written out before the path
    // is handed back.
    f.UpdateFile();
    return path;
}

} // namespace

TEST(ChapterFile, WhatTheWriterWritesReadsBackIntoAnotherWork)
{
    // A chapter goes from one document into a file and from there into a second document under
    // another id: what was stored for {AAAA-1} must be found under {BBBB-2}, including the notes
    // section whose name starts with the id.
    const QDateTime now(QDate(2025, 3, 10), QTime(9, 30));
    TBigIniFile source(S(testenv::path(QStringLiteral("a.quil"))));
    const std::string g = "{AAAA-1}";
    source.WriteString(g, "Title", "Harbour");
    source.WriteString(g, "Summary", "Line one\nline two");
    source.WriteString(g, "Export_ForceRaw", "0");
    source.WriteString(g, "WordGoal", "1500");
    source.WriteNumberedList(g + "_Notes", {"note 1", "note 2"});
    source.WriteNumberedList(g + "_Content", {"[B]Dawn[/B]", "", "Gulls."});
    const std::string file = S(testenv::path(QStringLiteral("Harbour.vekChap")));
    ASSERT_TRUE(WriteChapterFile(source, g, file, now));

    const TBigIniFile chapter(file);
    EXPECT_EQ(ChapterFileGUID(chapter), g);
    TBigIniFile target(S(testenv::path(QStringLiteral("b.quil"))));
    // The import runs a day after the writing, so a DateCreated stamped on reading would say 11
    // March and not match the one the chapter file carries.
    const TStrings content = ReadChapterFile(chapter, file, target, "{BBBB-2}", now.addDays(1));
    EXPECT_EQ(content, (TStrings{"[B]Dawn[/B]", "", "Gulls."}));
    // Keys the source holds are compared with the source, such as Title with "Harbour"; a key it
    // lacks is compared with the chapter file. The defaults differ on purpose: a stamp absent from
    // both file and target would read "!" on one side and "?" on the other, and the check would
    // fail.
    for (const char* key : {"Title", "Summary", "Export_ForceRaw", "WordGoal", "DateCreated", "TimeUpdated"})
        EXPECT_EQ(target.ReadString("{BBBB-2}", key, "?"), source.ReadString(g, key, "?") == "?"
                                                              ? chapter.ReadString("Chapter", key, "!")
                                                              : source.ReadString(g, key, "?"))
            << key;
    TStrings notes;
    target.ReadNumberedList("{BBBB-2}_Notes", notes);
    EXPECT_EQ(notes, (TStrings{"note 1", "note 2"}));

    // A file that lacks keys: a fresh chapter's values, the path as title, the import's stamps.
    TBigIniFile bare(S(testenv::path(QStringLiteral("bare.vekChap"))));
    // Nothing was written to the bare document, so each value checked below has to come from the
    // reader itself. The path passed along is mere text from which the title is cut:
    // "/in/bare.vekChap" without its extension is "/in/bare".
    TBigIniFile t2(S(testenv::path(QStringLiteral("c.quil"))));
    EXPECT_TRUE(ReadChapterFile(bare, "/in/bare.vekChap", t2, "{C}", now).empty());
    EXPECT_EQ(t2.ReadString("{C}", "Title", "?"), "/in/bare");
    EXPECT_EQ(t2.ReadString("{C}", "Export_ForceRaw", "?"), "1");
    EXPECT_EQ(t2.ReadString("{C}", "Export_DisableZiza", "?"), "1");
    EXPECT_EQ(t2.ReadString("{C}", "Zoom", "?"), "1.0");
    EXPECT_EQ(t2.ReadString("{C}", "Act", "?"), "0");
    // This check has to stand beside the next one, because two missing stamps would both read as
    // "" and compare equal.
    EXPECT_FALSE(t2.ReadString("{C}", "DateUpdated", "").empty());
    EXPECT_EQ(t2.ReadString("{C}", "DateUpdated", ""), t2.ReadString("{C}", "DateCreated", ""));
}

TEST(ChapterFileImport, NewChaptersKeepTheirIdAndAreNotImportedTwice)
{
    // An import into new chapters keeps the file's id when the work does not have it yet, and
    // counts the file as existing when it does. The steps below share one work, so each depends on
    // the rows the earlier ones added.
    Work s;
    const QString harbour = chapterFile(QStringLiteral("Harbour.vekChap"), "{F00D0001-0000-0000-0000-000000000001}",
                                        {{"Title", "Harbour"}, {"Export_ForceRaw", "0"}}, {"Gulls.", "Rope."});
    const QString untitled = chapterFile(QStringLiteral("In/untitled.vekChap"), "{F00D0002-0000-0000-0000-000000000002}", {}, {"Quiet."});
    const int before = s.rows();
    // A file choice is answered with the paths joined by line breaks. The third path was never
    // written, so two chapters are expected from three names.
    s.answers.then(1, harbour + QLatin1Char('\n') + untitled + QLatin1Char('\n') + testenv::path(QStringLiteral("gone.vekChap")));
    s.answers.then(1); // the file that is not there, named
    s.answers.then(1); // summary
    s.trigger("actImportVekChap");
    ASSERT_EQ(s.rows(), before + 2);
    // Three boxes came up in this run, so counting from the end gives the file choice at size - 3,
    // the missing file's box at size - 2 and the summary at the back.
    EXPECT_EQ(s.answers.asked()[s.answers.asked().size() - 3].caption,
              QStringLiteral("Import '.vekChap' File(s) into New Chapter(s)..."));
    EXPECT_TRUE(s.answers.asked()[s.answers.asked().size() - 2].text.endsWith(testenv::path(QStringLiteral("gone.vekChap"))));
    EXPECT_EQ(s.answers.asked().back().text,
              QStringLiteral("[2] Chapters Imported!\n[0] Chapters Already Exist!"));
    EXPECT_EQ(s.guid(before), "{F00D0001-0000-0000-0000-000000000001}");
    EXPECT_EQ(s.lv()->topLevelItem(before)->text(0), QStringLiteral("Harbour"));
    EXPECT_EQ(s.lv()->topLevelItem(before + 1)->text(0), QString()) << "no title in the file: the row stays blank";
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString("{F00D0002-0000-0000-0000-000000000002}", "Title", ""), S(testenv::path(QStringLiteral("In/untitled"))));
    EXPECT_EQ(doc.ReadString("{F00D0001-0000-0000-0000-000000000001}", "Export_ForceRaw", ""), "0");
    EXPECT_EQ(doc.ReadString("{F00D0002-0000-0000-0000-000000000002}", "Export_ForceRaw", ""), "1");
    EXPECT_EQ(doc.ReadString("{F00D0001-0000-0000-0000-000000000001}_Plan", "PlanGUID", ""), "{PLAN-1}");
    EXPECT_EQ(s.content("{F00D0001-0000-0000-0000-000000000001}"), "Gulls.\nRope.\n");
    // Position 0 means the stored text begins with "Quiet."; the line break the store puts after
    // it is left out of the comparison.
    EXPECT_EQ(s.w.work().Chapters->GetChapterText("{F00D0002-0000-0000-0000-000000000002}").find("Quiet."), 0u);
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());

    // Again, with the id in another case: already there, nothing added.
    const QString again = chapterFile(QStringLiteral("again.vekChap"), "{f00d0001-0000-0000-0000-000000000001}", {{"Title", "Copy"}}, {"x"});
    s.answers.then(1, again).then(1);
    s.trigger("actImportVekChap");
    // The row count still stands at the first import's two additions, so the differently cased id
    // was matched to the chapter already there and its title "Copy" made no second row.
    EXPECT_EQ(s.rows(), before + 2);
    EXPECT_EQ(s.answers.asked().back().text, QStringLiteral("[0] Chapters Imported!\n[1] Chapters Already Exist!"));

    // A chapter written from this work comes back as already existing.
    const std::string own = S(testenv::path(QStringLiteral("own.vekChap")));
    ASSERT_TRUE(WriteChapterFile(*s.w.work().ProjectIni, s.guid(0), own, testenv::clock().now()));
    s.answers.then(1, Q(own)).then(1);
    s.trigger("actImportVekChap");
    EXPECT_EQ(s.rows(), before + 2);

    // Cancelled: the summary still shows, with nothing counted.
    s.answers.then(0).then(1);
    s.trigger("actImportVekChap");
    EXPECT_EQ(s.answers.asked().back().text, QStringLiteral("[0] Chapters Imported!\n[0] Chapters Already Exist!"));
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(ChapterFileImport, AnIdThatNamesASectionOfTheWorkGetsAFreshOne)
{
    // An id from a file becomes a section name in the work, so one that matches an existing
    // section could overwrite it. The file's text must still come in, but under a newly made id,
    // and the sections already there must keep their contents.
    Work s;
    const std::string binned = "{B1AAED00-0000-0000-0000-000000000001}";
    const std::string orphan = "{0A000000-0000-0000-0000-000000000002}";
    TBigIniFile& doc = *s.w.work().ProjectIni;
    doc.WriteString(binned, "Title", "In the bin");
    doc.WriteNumberedList(binned + "_Content", {"Binned text."});
    doc.WriteNumberedList("RecycleBin", {binned});
    // This id has a notes section but no section of its own and no place in a list. Looking up the
    // bare id would not find it, yet a chapter imported under it would take over these notes.
    doc.WriteNumberedList(orphan + "_Notes", {"Notes without a record."});
    ASSERT_TRUE(doc.UpdateFile());
    const std::string workTitle = doc.ReadString("Properties", "Title", "");
    const std::string listed = s.guid(0);

    // The ids cover three of the document's own section names, a binned chapter, leftover notes,
    // braces around something that is no GUID, and no id at all. All seven files are imported and
    // none counts as already existing, not even the one whose id is in the recycle bin.
    const std::string ids[] = {"Properties", "Export", "ChapterList", binned, orphan, "{NOT-A-GUID}", ""};
    QStringList files;
    for (std::size_t i = 0; i < std::size(ids); ++i)
        files << chapterFile(QStringLiteral("Hostile%1.vekChap").arg(i), ids[i], {{"Title", "Planted"}}, {"Planted."});
    const int before = s.rows();
    s.answers.then(1, files.join(QLatin1Char('\n'))).then(1);
    s.trigger("actImportVekChap");
    EXPECT_EQ(s.answers.asked().back().text, QStringLiteral("[7] Chapters Imported!\n[0] Chapters Already Exist!"));
    ASSERT_EQ(s.rows(), before + 7);
    // Collecting the new ids in a set shows that they differ from one another: two chapters given
    // the same id would leave fewer than seven entries.
    std::set<std::string> fresh;
    for (int i = before; i < s.rows(); ++i) {
        const std::string g = s.guid(i);
        EXPECT_TRUE(IsBracedGuid(g)) << g;
        for (const std::string& id : ids)
            EXPECT_NE(g, id);
        fresh.insert(g);
        EXPECT_EQ(s.content(g), "Planted.\n");
    }
    EXPECT_EQ(fresh.size(), 7u);
    const TBigIniFile after = s.reread();
    EXPECT_EQ(after.ReadString("Properties", "Title", ""), workTitle);
    EXPECT_EQ(after.ReadString(binned, "Title", ""), "In the bin");
    EXPECT_EQ(s.content(binned), "Binned text.\n");
    // The default "none" coming back means no Title was written under the orphaned id, so the
    // planted chapter did not attach itself to those notes.
    EXPECT_EQ(after.ReadString(orphan, "Title", "none"), "none");
    EXPECT_EQ(s.guid(0), listed);
    // The planted title would show up here if a file's id had been used as a section name.
    // Properties has a real title and is therefore compared with its earlier value above.
    for (const char* section : {"Export", "ChapterList"})
        EXPECT_EQ(after.ReadString(section, "Title", "none"), "none") << section;
}

TEST(ChapterFileImport, CurrentChapterAsksOnForeignIdThenReplacesContent)
{
    // Importing into the current chapter asks up to two questions after the file choice: first
    // about a differing id, then about overwriting. The answer 6 is Yes and 7 is No, and a No at
    // either question must leave the text alone.
    Work s;
    const std::string g = s.guid(0);
    const QString foreign = chapterFile(QStringLiteral("other.vekChap"), "{OTHER}", {{"Title", "Elsewhere"}}, {"New text."});

    // Mismatch answered No: the chapter stays as it was.
    s.answers.then(1, foreign).then(7);
    s.trigger("actImportCurrentVekChap");
    EXPECT_EQ(s.answers.asked().back().text, QStringLiteral("ID Mismatch, is it okay to continue?"));
    EXPECT_EQ(s.content(g), "Old words.\n");
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());

    // Mismatch accepted but overwrite declined.
    s.answers.then(1, foreign).then(6).then(7);
    s.trigger("actImportCurrentVekChap");
    EXPECT_EQ(s.content(g), "Old words.\n");

    // Both accepted: the chapter takes the file's record and text and keeps its id.
    s.answers.then(1, foreign).then(6).then(6);
    s.trigger("actImportCurrentVekChap");
    EXPECT_EQ(s.guid(0), g);
    EXPECT_EQ(s.content(g), "New text.\n");
    EXPECT_EQ(s.reread().ReadString(g, "Title", ""), "Elsewhere");
    // The editor's text has no final line break, whereas content() adds one for each line, which
    // is why the same text is expected in two forms.
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "New text.");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("other.vekChap - Imported into current chapter."))) << S(s.message());

    // Its own file: no mismatch question, only the overwrite one.
    const std::string own = S(testenv::path(QStringLiteral("own.vekChap")));
    ASSERT_TRUE(WriteChapterFile(*s.w.work().ProjectIni, g, own, testenv::clock().now()));
    // Counting from here pins down the number of boxes: the file choice and the overwrite question
    // make two, and a question about the id would make three.
    const std::size_t askedBefore = s.answers.asked().size();
    s.answers.then(1, Q(own)).then(7);
    s.trigger("actImportCurrentVekChap");
    EXPECT_EQ(s.answers.asked().size(), askedBefore + 2);
    EXPECT_EQ(s.answers.asked().back().text, QStringLiteral("This will overwrite the current content, okay to continue?"));
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(NewChapterImport, EachFileBecomesAChapterNamedAfterIt)
{
    // Four import commands run one after another on the same work, and their chapters are appended
    // in that order, so before + 0 to before + 5 stay valid as row numbers for the checks at the
    // end.
    Work s;
    const QString txt = testenv::fixture(QStringLiteral("markup/newchapters/Arrival.txt"));
    const QString html = testenv::fixture(QStringLiteral("markup/newchapters/Storm.html"));
    const QString rtf = testenv::fixture(QStringLiteral("markup/newchapters/Letter.rtf"));
    const QString vosk = testenv::fixture(QStringLiteral("markup/newchapters/Draft.voskTXT"));
    // Shares its base name with the first file but lies in another folder. Both become chapters
    // titled "Arrival", so titles need not be unique and the rows are told apart by id.
    const QString sameName = testenv::writeFile(QStringLiteral("Other/Arrival.txt"), "Second arrival.");
    const QString empty = testenv::writeFile(QStringLiteral("Other/Empty.txt"), "");
    const int before = s.rows();

    s.answers.then(1, txt + QLatin1Char('\n') + sameName + QLatin1Char('\n') + empty);
    s.trigger("actImportTXT");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Text Import Complete - 3 file(s) imported!"))) << S(s.message());
    s.answers.then(1).then(1, html); // the warning first
    s.trigger("actImportHTML");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("HTML Import Complete - [1] file(s) imported!"))) << S(s.message());
    s.answers.then(1, rtf);
    s.trigger("actImportRTF");
    s.answers.then(1, vosk);
    s.trigger("actImportVoskTXT");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("VoskEdit Import Complete - 1 file(s) imported!"))) << S(s.message());
    EXPECT_TRUE(s.answers.allAnswered());

    // Three text files, one page, one rich text and one draft make the six rows.
    ASSERT_EQ(s.rows(), before + 6);
    const char* titles[] = {"Arrival", "Arrival", "Empty", "Storm", "Letter", "Draft"};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(S(s.lv()->topLevelItem(before + i)->text(0)), titles[i]) << i;
    // Everything is committed to the work's file through the chapter switch.
    EXPECT_EQ(s.content(s.guid(before)), "The ship came in at dawn.\n[I]Nobody[/I] waited.\n");
    EXPECT_EQ(s.content(s.guid(before + 1)), "Second arrival.\n");
    // An empty file still becomes a chapter, with a row and a title but no lines, and it was
    // counted among the three text files imported.
    EXPECT_EQ(s.content(s.guid(before + 2)), "");
    const std::string storm = s.content(s.guid(before + 3));
    EXPECT_NE(storm.find("[B]Thunder[/B]"), std::string::npos) << storm;
    EXPECT_NE(storm.find("[BREAK]"), std::string::npos) << storm;
    // Entities read as a browser shows them.
    EXPECT_NE(storm.find("Rain & wind > calm now."), std::string::npos) << storm;
    // Finding the wanted tags would not show that the page's own markup is gone, so the text is
    // also searched for a leftover paragraph tag.
    EXPECT_EQ(storm.find("<p"), std::string::npos) << storm;
    EXPECT_NE(s.content(s.guid(before + 4)).find("Dear [B]friend[/B]"), std::string::npos);
    EXPECT_EQ(s.content(s.guid(before + 5)), "One draft line.\n") << "the document's one line, no more";
    EXPECT_EQ(s.reread().ReadInteger(s.guid(before + 5), "WordGoal", 0), 1200);
    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
    EXPECT_EQ(s.w.ui.pbar->value(), 0);
    // The HTML import leaves the export folder where the page was.
    EXPECT_EQ(S(Q(s.w.work().ProjectExportDir)), S(QFileInfo(html).absolutePath()) + "/");
}

// Rich text with half of a character past U+FFFF and not its other half still comes in, the half
// shown as U+FFFD; one box names each file that held such halves, and how many.
TEST(NewChapterImport, RichTextWithHalvesOfCharactersIsSaidOnceForAllFiles)
{
    Work s;
    const QString whole = testenv::writeFile(QStringLiteral("In/Whole.rtf"), "{\\rtf1 Wave \\u55357?\\u56395?.\\par}");
    const QString torn = testenv::writeFile(QStringLiteral("In/Torn.rtf"), "{\\rtf1 Wave \\u-10179?.\\par}");
    const int before = s.rows();
    QString said;
    s.answers.then(1, whole + QLatin1Char('\n') + torn).then([&said](platform::ModalRequest& r) {
        said = r.text;
        return platform::ModalAnswer{1, QString()};
    });
    s.trigger("actImportRTF");
    EXPECT_TRUE(s.answers.allAnswered());
    ASSERT_EQ(s.rows(), before + 2);
    EXPECT_EQ(s.content(s.guid(before)), "Wave \U0001F44B.\n");
    EXPECT_EQ(s.content(s.guid(before + 1)), "Wave \uFFFD.\n");
    // The whole text is compared, so the readable file's path cannot appear in it and the count
    // has to be in the singular for one character.
    EXPECT_EQ(said, "Not all of these files could be read:\n" + torn +
                        QStringLiteral(": 1 character could not be read: half of a character past U+FFFF without its "
                                       "other half. Each shows as \uFFFD."));
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Rich Text Import Complete - 2 file(s) imported!"))) << S(s.message());
}

TEST(NewChapterImport, CancelAddsNothingButMarksTheWork)
{
    Work s;
    const int before = s.rows();
    s.answers.then(0);
    s.trigger("actImportTXT");
    EXPECT_EQ(s.rows(), before);
    // The fixture cleared this flag, so it was the cancelled command that set it, even though no
    // chapter was added.
    EXPECT_TRUE(s.w.work().IsModified());
    EXPECT_EQ(s.message().contains(QStringLiteral("Import Complete")), false);
}

TEST(NewChapterImport, CountsTheFilesImportedAndNamesTheUnreadableInOneBox)
{
    // One unreadable file must not stop the others: the import goes on, counts what it read and
    // lists the failures together in a single box at the end.
    Work s;
    const int before = s.rows();
    const QString readable = testenv::writeFile(QStringLiteral("In/Kept.txt"), "Kept words.");
    // A folder exists as a path but cannot be read as a file, which makes a different failure from
    // the missing path below.
    const QString folder = testenv::path(QStringLiteral("Works"));
    const QString missing = testenv::path(QStringLiteral("In/Gone.txt"));
    for (const char* command : {"actImportTXT", "actImportRTF"}) {
        // The readable file stands between the two bad ones, so it arrives only if the command
        // continues after a failure. The second answer closes the box that lists both.
        s.answers.then(1, folder + QLatin1Char('\n') + readable + QLatin1Char('\n') + missing).then(1);
        s.trigger(command);
        EXPECT_EQ(s.answers.asked().back().text,
                  QStringLiteral("These files could not be read and were not imported:\n") + folder + QLatin1Char('\n') + missing)
            << command;
    }
    // The status text is from the last command of the loop. The count of 1 also shows that the
    // rich text import accepts a file holding plain words without any RTF header.
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Rich Text Import Complete - 1 file(s) imported!"))) << S(s.message());
    // One readable file for each of the two commands gives the two rows.
    EXPECT_EQ(s.rows(), before + 2);

    // None read: none counted.
    s.answers.then(1, folder).then(1);
    s.trigger("actImportTXT");
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("Text Import Complete - 0 file(s) imported!"))) << S(s.message());
    EXPECT_EQ(s.rows(), before + 2);
    EXPECT_TRUE(s.answers.allAnswered());
}

TEST(ChapterFileImport, AnEmptyChapterFileEmptiesStoreAndEditorAlike)
{
    // Empty input must clear the editor, the store and the saved document together; old text left
    // in one of them could come back with a later save.
    Work s;
    const std::string g = s.guid(0);
    // The file carries the chapter's own id, so no question about a mismatch comes up and the
    // single 6 answers the overwrite question.
    const QString empty = chapterFile(QStringLiteral("empty.vekChap"), g, {{"Title", "Blank"}}, {});
    s.answers.then(1, empty).then(6);
    s.trigger("actImportCurrentVekChap");
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(g), "");
    EXPECT_EQ(s.content(g), "");

    // An empty text file into the current chapter alike.
    s.w.ui.rtfEditor->SetText("Again.");
    s.projects().SaveCurrentChapter();
    // The chapter must hold text again before the second half starts, or the checks for "" would
    // pass without the import doing anything. The store ends the line with "\r\n".
    ASSERT_EQ(s.w.work().Chapters->GetChapterText(g), "Again.\r\n");
    // One answer is enough here: this command asks for the file and then replaces the text without
    // a further question.
    s.answers.then(1, testenv::writeFile(QStringLiteral("empty.txt"), ""));
    s.trigger("actCurrentTXT");
    EXPECT_EQ(s.w.ui.rtfEditor->Text(), "");
    EXPECT_EQ(s.w.work().Chapters->GetChapterText(g), "");
    EXPECT_EQ(s.content(g), "");
    EXPECT_TRUE(s.answers.allAnswered());
}

// A file that is not there, and a picture given a document's name, through every import of a file:
// the work keeps its chapters and the chapter its text, and the writer is told, naming the file.
TEST(Imports, AMissingFileOrAPictureChangesNothingAndIsNamed)
{
    // The length is passed explicitly because the data contains zero bytes, and a plain C string
    // would end at the first of them.
    const QByteArray picture("\x89PNG\r\n\x1A\n\0\0\0\rIHDR\0\0\0\x10\0\0\0\x10\x08\x06\0\0\0\x1F\xF3\xFF\x61", 33);
    const struct {
        const char* action;
        const char* extension;
        int boxesBefore;        // boxes before the file is chosen
        int boxesAfterMissing;  // boxes after it, for a file that is not there
        int boxesAfterPicture;  // and for a picture
    } cases[] = {
        {"actCurrentTXT", ".txt", 0, 0, 1},          {"actCurrentHTML", ".html", 1, 0, 1},
        {"actCurrentRTF", ".rtf", 0, 0, 1},          {"actChapterLoadFromTXT", ".txt", 0, 0, 1},
        {"actImportCurrentVekChap", ".vekChap", 0, 0, 1}, {"actImportTXT", ".txt", 0, 1, 1},
        {"actImportHTML", ".html", 1, 1, 1},         {"actImportRTF", ".rtf", 0, 1, 1},
        {"actImportVekChap", ".vekChap", 0, 2, 2},   {"actImportVoskTXT", ".voskTXT", 0, 2, 3},
    };
    // Ten commands, each with a missing file and with a picture, make twenty runs. Every run gets
    // a Work of its own, so no row, text or message carries over.
    for (const auto& c : cases) {
        for (const bool missing : {true, false}) {
            SCOPED_TRACE(std::string(c.action) + (missing ? ", missing" : ", a picture"));
            Work s;
            // Moves the editor's text into the store before it is noted as `before`. Otherwise a
            // command that saves the chapter on its way would look as if it had changed the text.
            s.projects().SaveCurrentChapter();
            const std::string g = s.guid(0);
            const std::string before = s.w.work().Chapters->GetChapterText(g);
            const int rows = s.rows();
            const QString name = QStringLiteral("In/Holiday") + QLatin1String(c.extension);
            // Each case's name is used again: the picture of an earlier case must not stand there.
            QFile::remove(testenv::path(name));
            const QString file = missing ? testenv::path(name) : testenv::writeFile(name, picture);
            // The answers are queued in the order of the boxes: those before the file choice, the
            // file itself, then those that report the failure. For actImportHTML with a missing
            // file that makes 1 + 1 + 1 = 3 answers.
            for (int i = 0; i < c.boxesBefore; ++i)
                s.answers.then(1);
            s.answers.then(1, file);
            for (int i = 0; i < (missing ? c.boxesAfterMissing : c.boxesAfterPicture); ++i)
                s.answers.then(0);
            s.trigger(c.action);
            // The table's counts are checked here as well: if a command shows fewer boxes than its
            // row says, an answer is left over.
            EXPECT_TRUE(s.answers.allAnswered());
            EXPECT_EQ(s.rows(), rows);
            EXPECT_EQ(s.w.work().Chapters->GetChapterText(g), before);
            // Some commands report a missing file without any box, such as actCurrentTXT with its
            // count of 0, so the status text is searched along with the boxes. The file's path may
            // stand in either.
            const QString said = s.answers.texts().join(QLatin1Char('|')) + QLatin1Char('|') + s.message();
            EXPECT_TRUE(said.contains(file)) << S(said);
        }
    }
}
