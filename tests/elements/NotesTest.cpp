// The notes page and the note editor.
#include "window/WriterLabel.h"
#include "elements/StudiesSupport.h"
#include "elements/TextBoxParts.h"
#include "elements/uDLGNotes.h"
#include "harness/NuChecker.h"
#include "harness/OpenedUrls.h"
#include "harness/PageElements.h"
#include "harness/PageText.h"
#include "harness/SmallDisk.h"
#include "window/HeaderBar.h"
#include "window/HtmlPanel.h"
#include "work/ProjectProperties.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTextCursor>

namespace {

using Fill = std::function<void(TfrmDLGNotes&)>;

// Answers the note editor: fills it, then OK (1) or Cancel (0).
ScriptedAnswerer::Step noteEditor(Fill fill, int result = 1)
{
    // The step is run later, so it holds copies. Whatever `fill` itself captured by reference has
    // to live until the command has run.
    return [fill, result](platform::ModalRequest& req) {
        if (auto* dlg = Studies::dialog<TfrmDLGNotes>(req))
            fill(*dlg);
        // The answer goes back without a look at the dialog's buttons, so a script can return OK
        // even while the OK button is disabled.
        return platform::ModalAnswer{result, {}};
    };
}

// Selects from one character position up to another, leaving the caret at the end. textCursor()
// hands out a copy, so nothing changes in the memo until the cursor is set back.
void selectText(QPlainTextEdit* memo, int from, int to)
{
    QTextCursor c = memo->textCursor();
    c.setPosition(from);
    c.setPosition(to, QTextCursor::KeepAnchor);
    memo->setTextCursor(c);
}

} // namespace

TEST(Notes, AddStoresTheTypedLinesAndAppendsARowOfTheLoadedShape)
{
    ScriptedAnswerer answers;
    Studies s;
    // With wrapping on, a line this long covers several rows on screen; it has to come back from
    // the file as one line.
    const std::string longLine(400, 'w');
    std::string guid;
    answers.then(noteEditor([&](TfrmDLGNotes& d) {
        EXPECT_EQ(d.windowTitle(), "Note Editor");
        // The id is already there while the dialog is open, which lets the test look up the new
        // record afterwards.
        guid = S(d.txtNoteID->text());
        d.txtNoteTitle->setText(QStringLiteral("Harbour smells"));
        d.txtNoteSummary->setText(QStringLiteral("tar and fish"));
        d.txtNoteURL->setText(QStringLiteral("https://example.invalid/"));
        d.txtNoteTags->setText(QStringLiteral("SMELL"));
        d.memNotes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
        d.memNotes->setPlainText(Q(longLine + "\nsecond"));
        // The timer's handler is called by hand, so the button and the name label are brought up
        // to date without waiting for a tick.
        d.tmrUpdateTimer();
        EXPECT_TRUE(d.btnOK->isEnabled());
        EXPECT_EQ(d.stNoteName->text(), "Harbour smells");
    }));
    s.trigger("actNotesAdd");
    // 36 characters of GUID plus two braces. A bad id would make the lookups below meaningless, so
    // the test ends here.
    ASSERT_EQ(guid.size(), 38u);

    const TBigIniFile disk = s.reread();
    EXPECT_EQ(disk.ReadString(guid, "Title", ""), "Harbour smells");
    EXPECT_EQ(disk.ReadString(guid, "Tags", ""), "SMELL");
    TStrings body;
    disk.ReadNumberedList(guid + "_Note", body);
    EXPECT_EQ(body, (TStrings{longLine, "second"})) << "soft-wrapped lines are never stored";
    QTreeWidgetItem* added = s.row(s.w.ui.lvNotes, guid);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(s.cells(added, 3), (QStringList{Q(guid), "Harbour smells", "tar and fish"}));
    // A note added through the editor is not selected, unlike one imported from a text file.
    EXPECT_FALSE(added->isSelected());
    EXPECT_TRUE(s.w.work().IsModified());
}

TEST(Notes, ABlankTitleOnOkStoresNothingAndSaysSo)
{
    ScriptedAnswerer answers;
    Studies s;
    const int before = s.w.ui.lvNotes->topLevelItemCount();
    answers.then(noteEditor([](TfrmDLGNotes& d) {
        d.txtNoteTitle->setText(QStringLiteral("   "));
        d.tmrUpdateTimer();
        // The button is disabled, but the script still returns OK. That takes the test to the
        // check that follows the dialog, which has to refuse the title by itself.
        EXPECT_FALSE(d.btnOK->isEnabled());
    }));
    // The second dialog is the refusal; allAnswered() at the end shows that it really came up.
    answers.then(ScriptedAnswerer::Step([](platform::ModalRequest& req) {
        EXPECT_TRUE(req.text.contains(QStringLiteral("Title cannot be empty!")));
        return platform::ModalAnswer{1, {}};
    }));
    s.trigger("actNotesAdd");
    EXPECT_EQ(s.w.ui.lvNotes->topLevelItemCount(), before);
    EXPECT_FALSE(s.w.work().IsModified());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Notes, EditingUpdatesTheRowThePreviewAndItsCaption)
{
    ScriptedAnswerer answers;
    Studies s;
    s.w.ui.nbProject->setCurrentIndex(6);
    s.select(s.w.ui.lvNotes, {kTidesNote});
    // The title holds "&" and "<", and the caption has to show them as they are, neither escaped
    // nor read as markup.
    EXPECT_EQ(s.elements().stPreview->text(), "Preview : Tides & <Winds>");
    EXPECT_TRUE(s.elements().htmNotePreview->toPlainText().contains(QStringLiteral("Spring tides")));

    answers.then(noteEditor([](TfrmDLGNotes& d) {
        EXPECT_EQ(d.txtNoteTitle->text(), "Tides & <Winds>");
        EXPECT_EQ(d.txtNoteURL->text(), "http://example.invalid/?a=1&b=\"2\"");
        // The editor shows the stored text with its tags, not the rendered form that the preview
        // shows.
        EXPECT_EQ(d.memNotes->toPlainText(), "[B]Spring tides[/B] at new moon.\nNeap tides between.");
        d.txtNoteTitle->setText(QStringLiteral("Tides"));
        d.memNotes->setPlainText(QStringLiteral("King tides in spring."));
    }));
    s.trigger("actNotesEdit");
    // The summary was not touched in the editor, so it has to survive the save unchanged.
    EXPECT_EQ(s.cells(s.row(s.w.ui.lvNotes, kTidesNote), 3),
              (QStringList{Q(kTidesNote), "Tides", "When the \"boats\" go"}));
    // The edited note is still selected, so the caption and the preview have to follow without a
    // new selection.
    EXPECT_EQ(s.elements().stPreview->text(), "Preview : Tides");
    EXPECT_TRUE(s.elements().htmNotePreview->toPlainText().contains(QStringLiteral("King tides")));
    EXPECT_EQ(s.reread().ReadString(kTidesNote, "Title", ""), "Tides");
    EXPECT_TRUE(s.w.work().IsModified());
}

TEST(Notes, EditorTagCommandsWrapScenesAndCountTheHeader)
{
    ScriptedAnswerer answers;
    Studies s;
    // Built directly instead of through a command: it is not run as a modal dialog, so its actions
    // can be triggered one after another.
    TfrmDLGNotes d(s.w.work(), s.w.prefs(), s.w.markup(), s.w.action(QStringLiteral("actHelpAbout")), &s.w);
    d.tmrUpdateHeaderTimer();
    // Row and column both count from 0.
    EXPECT_EQ(d.hdrNote->sectionText(0), "Row : 0");
    EXPECT_EQ(d.hdrNote->sectionText(1), "Col : 0");

    d.action("actFormatBold")->trigger();
    EXPECT_EQ(d.memNotes->toPlainText(), "[B][/B]") << "no selection: the empty pair at the caret";

    d.memNotes->setPlainText(QStringLiteral("calm sea"));
    // Positions 5 to 8 are exactly "sea" in "calm sea".
    selectText(d.memNotes, 5, 8);
    d.action("actFormatSpeech")->trigger();
    EXPECT_EQ(d.memNotes->toPlainText(), "calm [SPEECH]sea[/SPEECH]");

    d.memNotes->setPlainText(QStringLiteral("[B]Night[/B]"));
    // 12 is the whole text: 3 for the opening tag, 5 for the word and 4 for the closing tag.
    selectText(d.memNotes, 0, 12);
    d.action("actFormatScene")->trigger();
    // Making a scene drops the tags inside the selection and ends with a line break. A single line
    // stays on the same line as the scene tags.
    EXPECT_EQ(d.memNotes->toPlainText(), "[SCENE]Night[/SCENE]\n");

    d.memNotes->setPlainText(QStringLiteral("one\n[I]two[/I]\nthree"));
    selectText(d.memNotes, 0, d.memNotes->toPlainText().size());
    d.action("actFormatScene")->trigger();
    // Across several lines the scene tags get lines of their own and each line of text ends in
    // [BR]; the italic tags are dropped here as well.
    EXPECT_EQ(d.memNotes->toPlainText(), "[SCENE]\none[BR]\ntwo[BR]\nthree[BR]\n[/SCENE]\n");

    d.memNotes->setPlainText(QStringLiteral("[B]Three[/B] small words\nand two"));
    QTextCursor end = d.memNotes->textCursor();
    end.movePosition(QTextCursor::End);
    d.memNotes->setTextCursor(end);
    d.tmrUpdateHeaderTimer();
    // The caret is at the end of the second line, so the row is 1, and "and two" has 7 characters,
    // so the column is 7.
    EXPECT_EQ(d.hdrNote->sectionText(0), "Row : 1");
    EXPECT_EQ(d.hdrNote->sectionText(1), "Col : 7");
    // Three, small, words, and, two: tags do not count as words.
    EXPECT_EQ(d.hdrNote->sectionText(2), "5");

    // Switching to the tab is what renders the preview; nothing else is called between setting the
    // text and reading it.
    d.pcNotes->setCurrentWidget(d.tsPreview);
    EXPECT_TRUE(d.htmPreview->toPlainText().contains(QStringLiteral("Three small words")));
    d.action("actFormatBreak")->trigger();
    EXPECT_EQ(d.pcNotes->currentWidget(), d.tsNote) << "a tag command returns to the note";
}

TEST(Notes, ExportedPageMatchesItsGoldenFileWithTheFieldsEscaped)
{
    ScriptedAnswerer answers;
    Studies s;
    s.select(s.w.ui.lvNotes, {kTidesNote});
    const QString target = testenv::path(QStringLiteral("Exports/tides.html"));
    answers.then(1, target);
    s.trigger("actNotesExportHTML");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, "Export Note to HTML File");
    // Compared byte for byte, so any change to the page's layout or escaping means that the golden
    // file has to change too.
    EXPECT_EQ(testenv::readFile(target), testenv::readFile(testenv::fixture(QStringLiteral("elements/note-page.html"))));
    EXPECT_TRUE(s.message().endsWith("Note exported to: (" + target + ")")) << S(s.message());
}

// The note's link and a quoted link of its text, curly quotes on, lead where they were typed: a
// '"' or a blank is percent-encoded in the address, shown as typed, and the checker finds no fault
// in either link.
TEST(Notes, TheExportedPagesLinksLeadWhereTheyWereTyped)
{
    // Without the checker the test is skipped and not failed, as the tool is fetched separately.
    if (const QString missing = NuCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` fetches it";
    ScriptedAnswerer answers;
    Studies s;
    // The fields are written straight into the loaded document, before the note is selected and
    // exported.
    TBigIniFile& doc = *s.w.work().ProjectIni;
    doc.WriteString(kTidesNote, "RelatedLink", "https://example.org/the \"tides\"");
    doc.WriteNumberedList(kTidesNote + "_Note", {"See [URL=\"https://example.org/guild\"]the \"guild\"[/URL]."});
    s.w.work().ProjectProperties->ExportFancyCap = true;
    s.select(s.w.ui.lvNotes, {kTidesNote});
    const QString target = testenv::path(QStringLiteral("Exports/tides.html"));
    answers.then(1, target);
    s.trigger("actNotesExportHTML");
    const QByteArray page = testenv::readFile(target);
    // Address and text of the same link are encoded differently: in the address the blank becomes
    // %20 and the quote %22, in the text the quote becomes &quot;.
    EXPECT_TRUE(page.contains("<A href=\"https://example.org/the%20%22tides%22\">https://example.org/the "
                              "&quot;tides&quot;</a>"))
        << page.constData();
    // Curly quotes apply to the words of the link but must leave its address alone.
    EXPECT_TRUE(page.contains("<A href=\"https://example.org/guild\">the &#8220;guild&#8221;</A>")) << page.constData();
    bool ran = false;
    const std::vector<THtmlProblem> problems = NuCheckPages({target}, ran);
    // An empty list of problems means nothing unless the checker ran, so this comes before the
    // list is used.
    ASSERT_TRUE(ran) << DescribeHtmlProblems(problems);
    // Only complaints that mention href matter here; others about the page are let through.
    std::vector<THtmlProblem> linkFaults;
    std::copy_if(problems.begin(), problems.end(), std::back_inserter(linkFaults),
                 [](const THtmlProblem& p) { return p.Message.contains(QStringLiteral("href")); });
    EXPECT_TRUE(linkFaults.empty()) << DescribeHtmlProblems(linkFaults);
}

// A link typed with "&" in its address leads where typed from every page of the writer's notes and
// research documents, as from a chapter's: the address is escaped once, where the link is made.
TEST(Notes, ALinksAddressIsEscapedOnceOnEveryNoteAndDocumentPage)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString();
    const std::string typed = "Read [URL=https://example.org/?a=1&b=2]the query[/URL] & <more>.";
    ScriptedAnswerer answers;
    OpenedUrls opened;
    Studies s;
    s.w.work().ProjectIni->WriteNumberedList(kTidesNote + "_Note", {typed});
    s.w.work().ProjectIni->WriteNumberedList(kChartsDoc + "_Document", {typed});
    s.select(s.w.ui.lvNotes, {kTidesNote});
    const QString listed = testenv::path(QStringLiteral("Exports/listed.html"));
    answers.then(1, listed);
    s.trigger("actNotesExportHTML");
    const QString edited = testenv::path(QStringLiteral("Exports/edited.html"));
    // The editor's own export asks for a file while the editor is still open. That answer is
    // therefore queued from inside this step, and the editor is then closed with Cancel.
    answers.then([&](platform::ModalRequest& req) {
        if (auto* d = Studies::dialog<TfrmDLGNotes>(req)) {
            answers.then(1, edited);
            d->actFileExportExecute();
        }
        return platform::ModalAnswer{0, {}};
    });
    s.trigger("actNotesEdit");
    s.select(s.w.ui.lvDocu, {kChartsDoc}, 2);
    const QString document = testenv::path(QStringLiteral("Exports/document.html"));
    answers.then(1, document).then(7).then(0); // the file; not opened; the report viewer closed
    s.trigger("actDocuExport");
    ASSERT_TRUE(answers.allAnswered());

    bool read = false;
    const QStringList pages{listed, edited, document};
    // The pages are read back as a parser sees them, with entities decoded once. An address
    // escaped twice would come out with a literal "&amp;" between a=1 and b=2.
    const QMap<QString, QStringList> elements = ReadPageElements(pages, read);
    ASSERT_TRUE(read);
    const QMap<QString, QString> texts = ReadPageTexts(pages, read);
    // `read` is used for both passes, so it has to be checked after each one.
    ASSERT_TRUE(read);
    for (const QString& page : pages) {
        SCOPED_TRACE(page.toStdString());
        EXPECT_TRUE(elements.value(page).contains(QStringLiteral("a href=https://example.org/?a=1&b=2")))
            << elements.value(page).join('\n').toStdString();
        EXPECT_TRUE(texts.value(page).contains(QStringLiteral("Read the query & <more>."))) << texts.value(page).toStdString();
    }
}

TEST(Notes, TheWritersSignsStayTextInTheExportsAndThePreviews)
{
    ScriptedAnswerer answers;
    Studies s;
    s.w.work().ProjectIni->WriteNumberedList(kTidesNote + "_Note", {"Tar & pitch < cheap > costly"});
    s.select(s.w.ui.lvNotes, {kTidesNote});
    // Set before the note was selected, the text reaches the preview through the selection. Its
    // "<" and ">" must not be swallowed as a tag.
    EXPECT_TRUE(s.elements().htmNotePreview->toPlainText().contains(QStringLiteral("Tar & pitch < cheap > costly")));
    const QString target = testenv::path(QStringLiteral("Exports/tides.html"));
    answers.then(1, target);
    s.trigger("actNotesExportHTML");
    const QByteArray page = testenv::readFile(target);
    EXPECT_TRUE(page.contains("Tar &amp; pitch &lt; cheap &gt; costly")) << page.constData();
    // The page names its character set at the very start, ahead of any text of the writer's.
    EXPECT_TRUE(page.startsWith("<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\">"));

    // The editor's own export and preview tab.
    const QString fromEditor = testenv::path(QStringLiteral("Exports/edited.html"));
    answers.then([&](platform::ModalRequest& req) {
        if (auto* d = Studies::dialog<TfrmDLGNotes>(req)) {
            answers.then(1, fromEditor);
            d->actFileExportExecute();
            // The preview tab is opened after the export, so one visit to the editor covers both
            // ways out.
            d->pcNotes->setCurrentWidget(d->tsPreview);
            EXPECT_TRUE(d->htmPreview->toPlainText().contains(QStringLiteral("Tar & pitch < cheap > costly")));
        }
        return platform::ModalAnswer{0, {}};
    });
    s.trigger("actNotesEdit");
    EXPECT_TRUE(testenv::readFile(fromEditor).contains("Tar &amp; pitch &lt; cheap &gt; costly"));
}

TEST(Notes, IncludesOutsideTheWorksFolderAreLeftOutOfTheExport)
{
    ScriptedAnswerer answers;
    Studies s;
    // The first include is relative and lies inside the work's folder; the second is a full path
    // to a file outside it.
    testenv::writeFile(QStringLiteral("Works/parts/tide-table.txt"), "High water at six.");
    const QString secret = testenv::writeFile(QStringLiteral("Private/diary.txt"), "My secret.");
    s.w.work().ProjectIni->WriteNumberedList(kTidesNote + "_Note",
                                      {"#INCLUDE=parts/tide-table.txt#", "#INCLUDE=" + S(secret) + "#", "end"});
    s.select(s.w.ui.lvNotes, {kTidesNote});
    const QString target = testenv::path(QStringLiteral("Exports/tides.html"));
    answers.then(1, target);
    // The writer is told which file was left out. The export still goes on, and the included table
    // has to be on the page.
    answers.then(ScriptedAnswerer::Step([&](platform::ModalRequest& req) {
        EXPECT_TRUE(req.text.contains(secret)) << S(req.text);
        return platform::ModalAnswer{1, {}};
    }));
    s.trigger("actNotesExportHTML");
    const QByteArray page = testenv::readFile(target);
    EXPECT_TRUE(page.contains("High water at six."));
    EXPECT_FALSE(page.contains("My secret."));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Notes, ATextFileBecomesANoteNamedAfterIt)
{
    ScriptedAnswerer answers;
    Studies s;
    // Windows line ends and a final line break: neither a stray carriage return nor an empty third
    // line may end up in the note.
    const QString file = testenv::writeFile(QStringLiteral("Exports/Ideas.txt"), "First idea\r\nSecond idea\r\n");
    answers.then(1, file);
    s.trigger("actNotesImportTXT");
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].caption, "Import TXT file to Note");
    // Column 1 is the title, which is the file's name without folder and extension.
    QTreeWidgetItem* r = s.row(s.w.ui.lvNotes, "Ideas", 1);
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isSelected());
    EXPECT_EQ(r->text(2), "");
    const std::string guid = S(r->text(0));
    TStrings body;
    s.w.work().ProjectIni->ReadNumberedList(guid + "_Note", body);
    EXPECT_EQ(body, (TStrings{"First idea", "Second idea"}));
    // The default comes back, so the summary key is not written at all, as opposed to being stored
    // empty.
    EXPECT_EQ(s.w.work().ProjectIni->ReadString(guid, "Summary", "none"), "none");
    EXPECT_EQ(s.elements().stPreview->text(), "Preview : Ideas");
    EXPECT_TRUE(s.message().endsWith("Imported (" + file + ")")) << S(s.message());
    EXPECT_TRUE(s.w.work().IsModified());
}

// The text boxes' plain-text save (the note editor's among them) on a disk with no room, or with
// room for part of the text: the writer is told the system's reason and the older file stays.
TEST(Notes, AMemoSavedToAFillingDiskSaysTheSystemsReason)
{
    ScriptedAnswerer answers;
    Studies s;
    QStringList lines;
    // Each line has 54 to 57 characters, which comes to about 170,000 bytes in all, more than the
    // largest disk below can hold.
    for (int i = 0; i < 3000; ++i)
        lines << QStringLiteral("Line %1 of notes long enough to fill the disk part way.").arg(i);
    QPlainTextEdit memo;
    memo.setPlainText(lines.join(QLatin1Char('\n')));
    // 100 bytes leave next to no room, while 20 and 100 KiB let part of the text through before
    // the disk is full.
    for (const qint64 room : {100, 20 * 1024, 100 * 1024}) {
        SCOPED_TRACE(room);
        const QString folder = QStringLiteral("Exports/disk") + QString::number(room);
        // The disk has to be in place before the older file is written, so that this file lies on
        // it. Each size gets a folder of its own.
        SmallDisk disk(testenv::path(folder), room);
        const QString older = testenv::writeFile(folder + QStringLiteral("/Notes.txt"), "older notes");
        answers.then(1, older).then(1); // the file; the box that says it could not be written
        // An empty result is how the caller learns that nothing was saved.
        EXPECT_EQ(textbox::SaveMemoToFile(&memo, QStringLiteral("Export to Plain Text Document..."),
                                          S(testenv::path(folder)), "Plain Text Documents|*.txt", ".txt"),
                  "");
        ASSERT_TRUE(answers.allAnswered());
        const QString said = answers.asked().back().text;
        EXPECT_TRUE(said.startsWith(QStringLiteral("Unable to write - ") + older)) << S(said);
        EXPECT_TRUE(said.endsWith(disk.reason())) << S(said);
        // The older text has to be whole even when part of the new text could be written, so a
        // failed save must not have cut the file short.
        EXPECT_EQ(testenv::readFile(older), QByteArray("older notes"));
    }
    EXPECT_TRUE(answers.allAnswered());
}
