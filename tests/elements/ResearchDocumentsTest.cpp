// The research documents page and the document editor.
#include "core/WordLists.h"
#include "chapters/uDLGWordSelect.h"
#include "elements/InputAnswers.h"
#include "elements/StudiesSupport.h"
#include "elements/uDLGDocuEditor.h"
#include "harness/OpenedUrls.h"
#include "window/HeaderBar.h"
#include "window/HtmlPanel.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>

namespace {

// Runs `fill` on the document editor while its request is pending, then answers with `result`. A
// step may itself set off further requests; those take the next steps in the queue before this one
// returns.
ScriptedAnswerer::Step docuEditor(std::function<void(TfrmDLGDocu&)> fill, int result = 1)
{
    return [fill, result](platform::ModalRequest& req) {
        if (auto* dlg = Studies::dialog<TfrmDLGDocu>(req))
            fill(*dlg);
        return platform::ModalAnswer{result, {}};
    };
}

// Selects from `from` up to but not including `to`, so 0 and 4 select the "Sail" of "Sail on". The
// first setPosition places the anchor and the second moves just the cursor. textCursor() hands out
// a copy, so nothing changes in the memo until the cursor is set back.
void selectText(QPlainTextEdit* memo, int from, int to)
{
    QTextCursor c = memo->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
}

// Names of files and subfolders sorted by name, so a test can compare the whole content of a
// folder, stray folders included.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

// Exports the same document twice and lets the extension of the chosen file decide the format:
// "knots.HTM" gives the HTML page although it is in capitals, "knots.txt" gives plain text.
TEST(ResearchDocuments, OneDocumentExportsAsHtmlUnderAnyLetterCaseOfItsExtensionOrElseAsText)
{
    ScriptedAnswerer answers;
    OpenedUrls opened;
    Studies s;
    // Document rows keep their GUID in the third column, hence the column 2 passed here and in the
    // other document tests.
    s.select(s.w.ui.lvDocu, {kKnotsDoc}, 2);
    const QString page = testenv::path(QStringLiteral("Exports/knots.HTM"));
    answers.then(1, page).then(7).then(0); // the file; not opened; the report viewer closed
    s.trigger("actDocuExport");
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_EQ(answers.asked()[0].caption, "Export Document to...");
    // The proposed file name is made from the document's title and keeps the "&" and the blanks.
    EXPECT_TRUE(answers.asked()[0].value.endsWith(QStringLiteral("/Exports/Knots & Lines.html")))
        << S(answers.asked()[0].value);
    EXPECT_EQ(answers.asked()[1].text, "Open Exported Document?");
    EXPECT_EQ(answers.asked()[2].caption, "Docuement Preview");
    EXPECT_EQ(testenv::readFile(page),
              testenv::readFile(testenv::fixture(QStringLiteral("elements/research-page.html"))));
    EXPECT_EQ(opened.urls.size(), 1) << "the export folder, once";

    const QString text = testenv::path(QStringLiteral("Exports/knots.txt"));
    // Just two steps are queued this time, the file and a 6 to open it; no report viewer is
    // expected after a text export. In the first export 7 declined the opening.
    answers.then(1, text).then(6);
    s.trigger("actDocuExport");
    const QByteArray plain = testenv::readFile(text);
    EXPECT_TRUE(plain.contains("Bowline")) << plain.constData();
    // The text export has to lose the bracket tags as well as any HTML made from them, so neither
    // "[H1]" nor a "<" may be left.
    EXPECT_FALSE(plain.contains("[H1]"));
    EXPECT_FALSE(plain.contains("<"));
    // With 6 the exported file itself is among the opened addresses. The comparison is made on the
    // encoded form, so both sides write special characters in the path alike.
    EXPECT_TRUE(opened.encoded().contains(QUrl::fromLocalFile(text).toEncoded()));
}

TEST(ResearchDocuments, TheWritersSignsStayTextInThePageAndItsPreview)
{
    ScriptedAnswerer answers;
    OpenedUrls opened;
    Studies s;
    // Has to be written before the row is selected, because the selection is what draws the
    // preview from the stored text.
    s.w.work().ProjectIni->WriteNumberedList(kChartsDoc + "_Document", {"Tar & pitch < cheap > costly", "[B]Tarred[/B]"});
    s.select(s.w.ui.lvDocu, {kChartsDoc}, 2);
    // Reads the text as the panel renders it. If the signs reached the panel unescaped, "< cheap
    // >" could be taken for a tag and vanish from the text.
    EXPECT_TRUE(s.elements().htmDocu->toPlainText().contains(QStringLiteral("Tar & pitch < cheap > costly")))
        << S(s.elements().htmDocu->toPlainText());

    const QString file = testenv::path(QStringLiteral("Exports/charts.html"));
    answers.then(1, file).then(6);
    s.trigger("actDocuExport");
    const QByteArray page = testenv::readFile(file);
    // The signs are written as entities while [B] becomes a real <B>. Both hold only if the
    // escaping doesn't touch the tags made from brackets; otherwise the page would show
    // "&lt;B&gt;" as text.
    EXPECT_TRUE(page.contains("Tar &amp; pitch &lt; cheap &gt; costly")) << page.constData();
    EXPECT_TRUE(page.contains("<B>Tarred</B>")) << "the bracket tags still make HTML";
    EXPECT_TRUE(page.startsWith("<HTML>\r\n<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; "
                                "charset=utf-8\"><TITLE>"))
        << "the head with its charset inside the page";
}

// With several rows selected the export asks once for a folder instead of a file, and takes the
// file names from the documents.
TEST(ResearchDocuments, SeveralDocumentsGetOneFileEachInsideTheChosenFolder)
{
    ScriptedAnswerer answers;
    OpenedUrls opened;
    Studies s;
    s.elements().SelectAll(TElementKind::Document);
    const QString folder = testenv::path(QStringLiteral("Exports/Batch"));
    QDir().mkpath(folder);
    answers.then(1, folder);
    s.trigger("actDocuExport");
    ASSERT_EQ(answers.asked().size(), 1u) << "no question between the files";
    EXPECT_EQ(answers.asked()[0].caption, "Export Selected to HTML...");
    // Two documents share the title "Knots & Lines". The second one's file gets " (2)", so it
    // doesn't overwrite the first. It sorts ahead of the other because a blank comes before a dot.
    EXPECT_EQ(filesIn(folder), (QStringList{"ChartsOld.html", "Knots & Lines (2).html", "Knots & Lines.html"}));
    EXPECT_EQ(filesIn(testenv::path(QStringLiteral("Exports"))), (QStringList{"Batch"})) << "nothing beside it";
    EXPECT_TRUE(testenv::readFile(folder + QStringLiteral("/Knots & Lines (2).html")).contains("Second copy."));
    EXPECT_EQ(opened.urls.size(), 1) << "the folder is opened once, after the last file";
    // The chosen folder is remembered as the work's export folder, with a closing slash that the
    // answer didn't have.
    EXPECT_EQ(s.w.work().ProjectExportDir, S(folder) + "/");
}

// Takes one document through import, then tries the two searches and the deletion on the list that
// results.
TEST(ResearchDocuments, ImportFindAndDelete)
{
    ScriptedAnswerer answers;
    Studies s;
    QTreeWidget* lv = s.w.ui.lvDocu;
    const QString file = testenv::writeFile(QStringLiteral("Exports/notes.txt"), "line one\nline two\n");
    answers.then(1, file);
    s.trigger("actDocuImport");
    // The new row is titled with the file name without its extension. The summary stays empty, and
    // the generated GUID has to be read from the third column.
    QTreeWidgetItem* r = s.row(lv, "notes");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->text(1), "");
    const std::string guid = S(r->text(2));
    const TBigIniFile disk = s.reread();
    // Getting the default "none" back shows that the import writes no Foreground key at all.
    EXPECT_EQ(disk.ReadString(guid, "Foreground", "none"), "none") << "the defaults apply";
    TStrings text;
    disk.ReadNumberedList(guid + "_Document", text);
    // The line break at the end of the file closes the second line and doesn't add an empty third
    // one.
    EXPECT_EQ(text, (TStrings{"line one", "line two"}));
    EXPECT_TRUE(s.w.work().IsModified());

    // Title search selects all rows that match and ignores letter case: "knots" finds both
    // documents called "Knots & Lines". The summary search then replaces that selection with its
    // own single hit.
    answers.then(typeInput(QStringLiteral("knots")));
    s.trigger("actDocuFindByTitle");
    EXPECT_EQ(lv->selectedItems().size(), 2);
    answers.then(typeInput(QStringLiteral("MAPS")));
    s.trigger("actDocuFindBySummary");
    ASSERT_EQ(lv->selectedItems().size(), 1);
    EXPECT_EQ(lv->selectedItems().first()->text(2), Q(kChartsDoc));
    // An empty search text has to clear the selection. If it were treated as text contained in
    // every title, the whole list would end up selected.
    answers.then(typeInput(QString()));
    s.trigger("actDocuFindByTitle");
    EXPECT_TRUE(lv->selectedItems().isEmpty());

    s.select(lv, {kChartsDoc}, 2);
    // The number in the question is the count of selected rows, so the selection just made gives
    // "[1]". After the 6 both the row and the stored title are gone.
    answers.then(6);
    s.trigger("actDocuDelete");
    EXPECT_EQ(answers.asked().back().text, "Okay to delete [1] items?");
    EXPECT_EQ(s.row(lv, kChartsDoc, 2), nullptr);
    EXPECT_EQ(s.reread().ReadString(kChartsDoc, "Title", "gone"), "gone");
}

TEST(ResearchDocuments, AddWritesTheColoursAndThePreviewFollowsTheSelection)
{
    ScriptedAnswerer answers;
    Studies s;
    std::string guid;
    // The new document's GUID is taken from the editor, since the checks after the trigger need it
    // as section name and as list key.
    answers.then(docuEditor([&](TfrmDLGDocu& d) {
        guid = S(d.txtDictID->text());
        EXPECT_EQ(d.ForegroundText(), "clBlack");
        EXPECT_EQ(d.BackgroundText(), "clSilver");
        d.tmrUpdateTimer();
        EXPECT_FALSE(d.btnOK->isEnabled()) << "a title is required";
        d.txtDocuTitle->setText(QStringLiteral("Stars"));
        d.txtDocuSummary->setText(QStringLiteral("Night sailing"));
        d.memDict->setPlainText(QStringLiteral("[B]Polaris[/B] stands still."));
        // The click opens a second request inside the running step, and the call comes back when
        // that one has been answered. The new background can therefore be checked on the very next
        // line.
        d.cbBG->click(); // answered by the colour step below
        EXPECT_EQ(d.BackgroundText(), "clRed");
    }));
    // Queued after the editor step because the requests arrive in that order: first the editor,
    // then the colour chosen within it. The answer "#ff0000" is stored under its colour name,
    // "clRed".
    answers.then(1, QStringLiteral("#ff0000"));
    s.trigger("actDocuAdd");
    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(guid, "Title", ""), "Stars");
    EXPECT_EQ(disk.ReadString(guid, "Foreground", ""), "clBlack");
    EXPECT_EQ(disk.ReadString(guid, "Background", ""), "clRed");
    QTreeWidgetItem* r = s.row(s.w.ui.lvDocu, guid, 2);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(s.cells(r, 3), (QStringList{"Stars", "Night sailing", Q(guid)}));

    s.select(s.w.ui.lvDocu, {guid}, 2);
    // The bracket tags may split the text over several runs, so the check looks for a single word.
    // After the selection is cleared, that word must be gone from the panel.
    EXPECT_TRUE(s.elements().htmDocu->toHtml().contains(QStringLiteral("Polaris")));
    s.w.ui.lvDocu->clearSelection();
    EXPECT_FALSE(s.elements().htmDocu->toPlainText().contains(QStringLiteral("Polaris")));
}

// The included file lies in "Private", while the work was opened from "Works". The preview has to
// keep the text before the include, leave out the file's content, and name the file's path in the
// status bar.
TEST(ResearchDocuments, APreviewLeavesOutFilesFromOutsideTheWorksFolderAndSaysWhich)
{
    ScriptedAnswerer answers;
    Studies s;
    const QString secret = testenv::writeFile(QStringLiteral("Private/keys.txt"), "SECRET-KEY");
    s.w.work().ProjectIni->WriteNumberedList(kChartsDoc + "_Document", {"before #INCLUDE=" + S(secret) + "# after"});
    s.select(s.w.ui.lvDocu, {kChartsDoc}, 2);
    const QString shown = s.elements().htmDocu->toPlainText();
    EXPECT_TRUE(shown.contains(QStringLiteral("before"))) << S(shown);
    EXPECT_FALSE(shown.contains(QStringLiteral("SECRET-KEY")));
    EXPECT_TRUE(s.message().contains(secret)) << "a click raises no message box, the status bar names the file";
}

TEST(ResearchDocuments, EditorWrapsKeepATrailingBlankOutsideAndMacrosGoInAsListed)
{
    ScriptedAnswerer answers;
    Studies s;
    // Used directly instead of through a request, and declared after `s` so that it is destroyed
    // before the window it has as parent.
    TfrmDLGDocu d(s.w.work(), s.w.prefs(), s.w.markup(), s.w.chapters(), &s.w);
    d.memDict->setPlainText(QStringLiteral("calm sea today"));
    // The selection takes in the blank after "sea". The closing tag has to go before that blank,
    // giving "[B]sea[/B] today" rather than "[B]sea [/B]today".
    selectText(d.memDict, 5, 9); // "sea "
    d.action("actFormatBold")->trigger();
    EXPECT_EQ(d.memDict->toPlainText(), "calm [B]sea[/B] today");
    d.memDict->setPlainText(QString());
    // Without a selection the command puts in an empty pair of tags.
    d.action("actH2")->trigger();
    EXPECT_EQ(d.memDict->toPlainText(), "[H2][/H2]");

    QAction* dateEdit = nullptr;
    // The menu's actions are looked up by their text, as the listed text is also what gets
    // inserted.
    for (QAction* a : d.popMacroDropDown->findChildren<QAction*>())
        if (a->text() == QLatin1String("#DATEEDIT1#"))
            dateEdit = a;
    ASSERT_NE(dateEdit, nullptr);
    d.memDict->setPlainText(QStringLiteral("Edited "));
    // setPlainText leaves the cursor at the start, so without this move the macro would land in
    // front of "Edited".
    d.memDict->moveCursor(QTextCursor::End);
    dateEdit->trigger();
    EXPECT_EQ(d.memDict->toPlainText(), "Edited #DATEEDIT1#");

    // A document never stored copies as an untitled, empty page.
    d.txtDictID->setText(QStringLiteral("{00000000-0000-0000-0000-00000000ABCD}"));
    d.memDict->selectAll();
    // A disabled QAction ignores trigger(), so the state of the commands is brought up to date
    // before the copy is triggered.
    d.tmrUpdateTimer();
    answers.then(1);
    d.action("actEditCopyToHTML")->trigger();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked().back().text, "Copied to Clipboard as HTML");
    // The memo still holds "Edited #DATEEDIT1#", yet the body comes out empty. The copied page is
    // thus built from what is stored under the GUID and not from the text on screen, and a missing
    // title becomes "Untitled".
    EXPECT_EQ(QApplication::clipboard()->text(),
              "<HTML>\r\n<HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"><TITLE>Untitled</TITLE>"
              "</HEAD>\r\n<BODY>\r\n\r\n</BODY>\r\n</HTML>");
}

// Checks one word the list holds and one it doesn't, against a small dictionary of the test's own,
// so the result doesn't hang on any installed word list.
TEST(ResearchDocuments, SpellCheckOfTheSelectedWord)
{
    ScriptedAnswerer answers;
    Studies s;
    const QString dict = testenv::writeFile(QStringLiteral("words.dict"), "harbour\nHarbor\nsail\n");
    s.w.prefs().WordLists = std::make_unique<TWordLists>(S(dict), S(testenv::path(QStringLiteral("custom.dict"))));
    ASSERT_TRUE(s.w.prefs().WordLists->LoadUserDictionary());
    TfrmDLGDocu d(s.w.work(), s.w.prefs(), s.w.markup(), s.w.chapters(), &s.w);

    d.memDict->setPlainText(QStringLiteral("Sail on"));
    selectText(d.memDict, 0, 4);
    // The header changes with the selection itself, before the timer handler has run. For a word
    // that is known it shows the invitation to click.
    EXPECT_EQ(d.hdrDocu->sectionText(2), "Click to Spell Check");
    d.tmrUpdateTimer();
    d.action("actEditSpellCheckWord")->trigger();
    // "Sail" passes although the dictionary has "sail", so a capital at the start doesn't count as
    // a mistake. The message shows the word in lower case.
    EXPECT_TRUE(s.message().endsWith(QStringLiteral("sail - Spelled Correctly!"))) << S(s.message());

    d.memDict->setPlainText(QStringLiteral("Harbr wall"));
    selectText(d.memDict, 0, 6); // "Harbr "
    // The selection includes the blank after the word, but the header names the word without it.
    EXPECT_EQ(d.hdrDocu->sectionText(2), "Mispelled Word: Harbr");
    // Plays the user who picks a suggestion: the window has to receive the trimmed word and offer
    // "harbour", which becomes the current row. Answer 1 then accepts it.
    answers.then([](platform::ModalRequest& req) {
        auto* pick = Studies::dialog<TfrmDLGWordSelect>(req);
        if (pick) {
            EXPECT_EQ(pick->txtToCheck->text(), "Harbr");
            const QList<QListWidgetItem*> found = pick->lbWords->findItems(QStringLiteral("harbour"), Qt::MatchExactly);
            EXPECT_EQ(found.size(), 1);
            // EXPECT_EQ doesn't stop the step, so the list is tested again before first() is
            // called on it.
            if (!found.isEmpty())
                pick->lbWords->setCurrentItem(found.first());
        }
        return platform::ModalAnswer{1, {}};
    });
    d.tmrUpdateTimer();
    d.action("actEditSpellCheckWord")->trigger();
    EXPECT_TRUE(answers.allAnswered());
    // The selected "Harbr " is replaced by "Harbour ": the lower-case suggestion takes over the
    // capital of the word it replaces, and the blank is put back behind it.
    EXPECT_EQ(d.memDict->toPlainText(), "Harbour wall") << "the capital stays, the blank stays outside";
}
