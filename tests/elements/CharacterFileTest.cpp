// The character editor's pictures, the character sheet and character files.
#include "elements/AbilityList.h"
#include "elements/CharacterRecord.h"
#include "elements/ElementSheets.h"
#include "elements/ElementsFront.h"
#include "elements/ImageView.h"
#include "elements/MediaList.h"
#include "elements/MediaPage.h"
#include "elements/PortraitBox.h"
#include "elements/uDLGNewCharacter.h"
#include "harness/OpenedUrls.h"
#include "platform/ShortDate.h"
#include "projects/ProjectsTestSupport.h"

#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// The round-trip test uses this GUID as the target of a connection and sets up no character with
// it, so the editor finds no name for it.
const std::string kAnna = "{A0000000-0000-0000-0000-000000000001}";

// Dates and times in a fixed form, whatever the machine's locale; restored afterwards.
struct FixedFormats {
    // The formats are process-wide settings, so a test creates this object before it loads dates
    // into a dialog or writes a sheet.
    FixedFormats()
    {
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    }
    ~FixedFormats()
    {
        // The destructor goes back to the system locale, not to a saved earlier format; a format
        // set before this object was created is not brought back.
        platform::setShortDateFormat(platform::TShortDateFormat::fromSystemLocale());
        platform::setLongTimeFormat(QString());
    }
};

// Writes a real 32 by 24 image under the test folder and returns its full path. QImage picks the
// encoder from the suffix, so the name needs an image extension.
QString picture(const QString& relative)
{
    const QString full = testenv::path(relative);
    // QImage::save does not create folders, so the parent path has to exist first.
    QDir().mkpath(QFileInfo(full).absolutePath());
    QImage image(32, 24, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    image.save(full);
    return full;
}

TMediaPageSpec pageSpec()
{
    TMediaPageSpec spec;
    spec.WarningTitle = "Quillaro :: Character Editor";
    spec.ClearQuestion = "Okay to clear linked media list?";
    spec.ClearOnlyOnYes = true;
    spec.ViewerOptions = true;
    // The folders are given as functions, so the test path is looked up when the page asks for it,
    // not when the spec is built.
    spec.DefaultMediaDir = [] { return S(testenv::path(QStringLiteral("Pictures"))); };
    spec.ProjectMediaDir = [] { return S(testenv::path(QStringLiteral("Media"))); };
    return spec;
}

// A character whose values are awkward on purpose: markup characters, quotes, a line break, a
// blank middle name, and one numeric and one worded strength. The sheet's stored sample depends on
// these values, so a change here means a change there too.
TCharacterRecord sheetCharacter()
{
    TCharacterRecord r;
    r.FirstName = "Mara";
    // A lone space must count as no middle name: the proposed sheet name has just one space
    // between "Mara" and "Quill".
    r.MiddleName = " ";
    r.LastName = "Quill & Sons";
    r.NickName = "<Ink>";
    r.Alternates = "M, \"Q\"";
    r.Gender = "Female";
    r.DOB = "17/05/1990";
    r.DOE = "10/03/2025";
    // Matches the two dates, read as day/month/year: from 17/05/1990 to 10/03/2025 is 34 full
    // years, as the birthday in May has not been reached.
    r.Age = 34;
    r.Type = 1;
    r.SubType = -1;
    r.Archetype = 3;
    r.EyeColor = "Green";
    r.Race = "Human";
    r.PhysicalDescription = "Tall\n[B]Sharp[/B] eyes";
    r.Motivation = "Truth";
    r.Bio = {"Born by the sea.", "Left at 16."};
    r.Abilities = {{"Calligraphy", "Craft", "1500", "Fine <hand>"}, {"Memory", "Mind", "High", ""}};
    r.Notes = {"Keeps a diary."};
    return r;
}

} // namespace

TEST(CharacterMedia, NavigationWrapsAndDeleteKeepsASensiblePosition)
{
    const struct {
        const char* what;
        int start;
        std::function<bool(TMediaList&)> op;
        int index;
        // The expected return value of the operation: whether it moved to a picture that should
        // now be shown.
        bool show;
        std::size_t left;
    } cases[] = {
        {"back from the first", 0, [](TMediaList& m) { return m.back(); }, 2, true, 3},
        {"next from the last", 2, [](TMediaList& m) { return m.next(); }, 0, true, 3},
        {"next in the middle", 1, [](TMediaList& m) { return m.next(); }, 2, true, 3},
        {"delete the first", 0, [](TMediaList& m) { return m.removeCurrent(); }, 0, false, 2},
        {"delete the last", 2, [](TMediaList& m) { return m.removeCurrent(); }, 1, true, 2},
        {"delete with none current", -1, [](TMediaList& m) { return m.removeCurrent(); }, -1, false, 3},
    };
    for (const auto& t : cases) {
        // Each row starts from a fresh list of three, so one operation cannot affect the next row.
        // Deleting index 2 of three leaves indexes 0 and 1, so the position drops to 1; deleting
        // index 0 leaves the position at 0, now on the former second entry.
        TMediaList media;
        media.setEntries({"/p/a.png", "/p/b.png", "/p/c.png"});
        media.setIndex(t.start);
        EXPECT_EQ(t.op(media), t.show) << t.what;
        EXPECT_EQ(media.index(), t.index) << t.what;
        EXPECT_EQ(media.entries().size(), t.left) << t.what;
    }
    TMediaList one;
    one.setEntries({"/p/a.png", "/P/A.PNG"});
    EXPECT_EQ(one.entries().size(), 1u) << "a path in another case is the same picture";
    // Only one entry was kept, so removing it empties the list. The index becomes -1, and moving
    // either way then reports nothing to show.
    EXPECT_FALSE(one.removeCurrent());
    EXPECT_EQ(one.index(), -1);
    EXPECT_FALSE(one.next());
    EXPECT_FALSE(one.back());
}

TEST(CharacterMedia, PageShowsPicturesAndKeepsTheDeletedOneInView)
{
    // Answers are queued before the click that opens the dialog and are used up in order; asked()
    // keeps what each dialog said.
    ScriptedAnswerer answers;
    const QString a = picture(QStringLiteral("Pictures/a.png"));
    const QString b = picture(QStringLiteral("Pictures/b.png"));
    const QString c = picture(QStringLiteral("Pictures/c.png"));
    TMediaPage page(pageSpec());
    page.setEntries({S(a), S(b), S(c)});
    EXPECT_EQ(page.imgViewer->fileName(), a);
    page.btnImageBackClick();
    // Back from index 0 of three wraps to index 2, and the next click wraps forward to index 0
    // again.
    EXPECT_EQ(page.imgViewer->fileName(), c);
    page.btnImageNextClick();
    EXPECT_EQ(page.imgViewer->fileName(), a);

    answers.then(6);
    page.btnImageDeleteClick();
    // The index stays 0 but now refers to b, while the viewer still holds a; the list and the
    // viewer differ until something navigates.
    EXPECT_EQ(page.MediaIndex(), 0);
    EXPECT_EQ(page.entries(), (TStrings{S(b), S(c)}));
    EXPECT_EQ(page.imgViewer->fileName(), a) << "the viewer is not reloaded";
    EXPECT_EQ(page.lbCharLinkedMedia->count(), 2);

    // Check removes missing files and says how many.
    QFile::remove(c);
    // Two dialogs follow: 6 agrees to the check and 1 closes the message with the count.
    answers.then(6).then(1);
    page.btnImageCheckClick();
    EXPECT_EQ(answers.asked().back().text, "1 images removed!");
    EXPECT_EQ(page.entries(), TStrings{S(b)});

    answers.then(6);
    page.btnImageDeleteClick();
    EXPECT_EQ(page.MediaIndex(), -1);
    // Button states are worked out from the list here, so they are tested only after this call.
    page.UpdateStates();
    EXPECT_FALSE(page.btnImageDelete->isEnabled());
    EXPECT_FALSE(page.btnSetAsWallpaper->isEnabled());

    // Clear goes on only on Yes.
    page.setEntries({S(a)});
    answers.then(7);
    page.btnImageClearClick();
    EXPECT_EQ(page.entries().size(), 1u);
    answers.then(6);
    page.btnImageClearClick();
    EXPECT_TRUE(page.entries().empty());
    // Unlike deleting, clearing also empties the viewer.
    EXPECT_FALSE(page.imgViewer->hasPicture());
}

TEST(CharacterMedia, AddingAFolderShowsTheLastPictureAdded)
{
    ScriptedAnswerer answers;
    for (const char* name : {"1.jpg", "2.png", "3.PNG", "4.bmp", "5.jpeg"})
        picture(QStringLiteral("Shots/") + QLatin1String(name));
    // A sixth file that is not a picture, so a count of five proves that the scan filters by type.
    // "3.PNG" shows that the extension's case does not matter.
    testenv::writeFile(QStringLiteral("Shots/notes.txt"), "not a picture");
    TMediaPage page(pageSpec());
    answers.then(1, testenv::path(QStringLiteral("Shots")));
    page.btnImageDirClick();
    EXPECT_EQ(answers.asked().back().caption, "Browse for directory to scan for files...");
    EXPECT_EQ(page.entries().size(), 5u);
    // Five entries were added to an empty page, so the last one is at index 4.
    EXPECT_EQ(page.MediaIndex(), 4);
    EXPECT_EQ(page.imgViewer->fileName(), testenv::path(QStringLiteral("Shots/5.jpeg")));
}

TEST(CharacterMedia, PictureListsAreReadFromTheirOwnFolder)
{
    ScriptedAnswerer answers;
    const QString a = picture(QStringLiteral("Lists/pics/a.png"));
    const QString b = picture(QStringLiteral("Elsewhere/b.png"));
    const QString c = picture(QStringLiteral("Lists/pics/c.png"));
    // The list mixes a relative path, an absolute one, a blank line, a missing file and a
    // backslash path. Three must be found and one reported missing, with the blank line ignored.
    const QString list = testenv::writeFile(
        QStringLiteral("Lists/holiday.pvList"),
        ("pics/a.png\r\n" + S(b) + "\r\n\r\npics/missing.png\r\npics\\c.png\r\n").c_str());
    // Not from the working folder: the list's own folder decides.
    QDir::setCurrent(testenv::path(QStringLiteral("Elsewhere")));
    const TPictureListRead read = ReadPictureList(S(list));
    EXPECT_EQ(read.Existing, (TStrings{S(a), S(b), S(c)}));
    // Missing entries are also resolved against the list's folder, so they come back as full
    // paths.
    EXPECT_EQ(read.Missing, TStrings{S(testenv::path(QStringLiteral("Lists/pics/missing.png")))});

    TMediaPage page(pageSpec());
    // Cuts the five characters of "a.png" and puts "A.PNG" there, so the page already holds the
    // first picture in another case. Of the three existing pictures only b and c are then new: 2
    // added, 3 in total.
    page.setEntries({S(a).substr(0, S(a).size() - 5) + "A.PNG"});
    answers.then(1, list).then(1);
    page.btnLoadFromPVListClick();
    EXPECT_EQ(answers.asked()[0].caption, "Load from PVList file...");
    EXPECT_EQ(answers.asked()[1].text.section(QLatin1Char('\n'), 0, 0), "2 files added to linked media!");
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("missing.png"))) << "the missing picture is named";
    EXPECT_EQ(page.entries().size(), 3u);

    // The second load finds each picture already linked, so the message must say that none were
    // added.
    answers.then(1, list).then(0);
    page.btnLoadFromPVListClick();
    EXPECT_TRUE(answers.asked().back().text.startsWith(QStringLiteral("No files added to linked media!")));
    EXPECT_EQ(answers.asked().back().caption, "Quillaro :: Character Editor");
}

TEST(CharacterSheet, MatchesTheSampleAndEscapesEveryValue)
{
    ScriptedAnswerer answers;
    FixedFormats formats;
    Studio s;
    s.w.prefs().Settings.Author = "Ann <Author>";
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    TCharacterRecord r = sheetCharacter();
    r.GUID = "{B1000000-0000-0000-0000-000000000001}";
    dlg.setRecord(r);
    const QString file = testenv::path(QStringLiteral("Exports/sheet.html"));
    // Longer leftovers would survive at the end if the export did not replace the whole file; the
    // byte comparison below would show them.
    testenv::writeFile(QStringLiteral("Exports/sheet.html"), "an older, longer sheet that must go");
    QString proposed;
    // A function is queued instead of a fixed answer, to catch the proposed file name before the
    // test's own path is returned.
    answers.then([&](platform::ModalRequest& req) {
        proposed = req.value;
        return platform::ModalAnswer{1, file};
    });
    // 7 declines the viewer and 0 closes the last message, which makes three dialogs with the file
    // dialog.
    answers.then(7).then(0);
    dlg.actFileExportHTMLCharSheetExecute();
    // The ampersand of "Quill & Sons" is dropped but the spaces on both sides of it stay, hence
    // the double space.
    EXPECT_EQ(QFileInfo(proposed).fileName(), "Mara Quill  Sons.html");
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_EQ(answers.asked()[1].text, "View file in external \"HTML\" viewer now?");
    EXPECT_EQ(answers.asked()[2].caption, "Character Editor :: Character Sheet Export");
    const QByteArray written = testenv::readFile(file);
    const QByteArray golden = testenv::readFile(testenv::fixture(QStringLiteral("elements/CharacterSheet.html")));
    EXPECT_EQ(written, golden);
    EXPECT_TRUE(QFileInfo::exists(file)) << "the sheet stays";

    EXPECT_EQ(SheetStrength("1500"), "1,500");
    EXPECT_EQ(SheetStrength("-2500"), "-2,500");
    EXPECT_EQ(SheetStrength("High"), "High");
    // Grouping applies only when the whole text is a number; leading digits are not enough.
    EXPECT_EQ(SheetStrength("12abc"), "12abc");
}

TEST(CharacterFile, RoundTripKeepsEveryFieldAndNewAbilitiesReplaceOldOnes)
{
    ScriptedAnswerer answers;
    FixedFormats formats;
    Studio s;
    const std::string file = S(testenv::path(QStringLiteral("Mara.quilChar")));
    {
        // An older file of the same character with five abilities and a key of its own.
        TBigIniFile old(file);
        // The old file holds Name0 to Name4 and the new character has two abilities. Name4 must be
        // gone afterwards, while the unknown key "Kept" must survive, so saving updates the file
        // instead of starting a new one.
        old.WriteInteger("Character_Abilities", "Count", 5);
        for (int i = 0; i < 5; ++i)
            old.WriteString("Character_Abilities", "Name" + std::to_string(i), "Old" + std::to_string(i));
        old.WriteString("Character", "Kept", "yes");
        old.UpdateFile();
    }
    TCharacterRecord wanted = sheetCharacter();
    wanted.GUID = "{B1000000-0000-0000-0000-000000000002}";
    wanted.SubType = 2;
    // Written raw, this text would read as a new section and key; it must come back as plain text.
    wanted.PhysicalDescription = "[Character]\nCount=0";
    wanted.Media = {"/pictures/gone.jpg"};
    wanted.Attachments = {"/docs/letter.odt"};
    wanted.Connections = {{"Sister", "Two\nlines", kAnna}};
    wanted.ForeColor = 0x00ABCDEF;
    {
        TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
        dlg.setRecord(wanted);
        ASSERT_TRUE(dlg.WriteCharacterFile(file));
    }
    const TBigIniFile doc(file);
    EXPECT_EQ(doc.ReadInteger("Character_Abilities", "Count", -1), 2);
    EXPECT_EQ(doc.ReadString("Character_Abilities", "Name4", "<gone>"), "<gone>");
    EXPECT_EQ(doc.ReadString("Character", "Kept", ""), "yes");
    EXPECT_EQ(doc.ReadString("Character", "UniqueID", ""), wanted.GUID);
    EXPECT_EQ(doc.ReadString("Character", "ForeColor", ""), "$00ABCDEF");
    EXPECT_EQ(doc.ReadString("Character", "Importance", "<none>"), "<none>") << "the file keeps no importance";

    // The file on its own keeps every connection, even to a character no work here has.
    TfrmDLGCharacter back(nullptr, s.w.elements().editorContext());
    // Set before reading, so that the connection is kept although its target is unknown.
    back.StandAlone = true;
    back.ReadCharacterFile(file);
    TCharacterRecord got = back.record();
    EXPECT_EQ(got.Connections, wanted.Connections);
    // Compares whole records, so a field with a non-default value that is not written or not read
    // back fails here.
    EXPECT_EQ(got, wanted);
    ASSERT_EQ(back.lvConnections->topLevelItemCount(), 1);
    EXPECT_EQ(back.lvConnections->topLevelItem(0)->text(0), "") << "no name to show";
}

TEST(CharacterFile, MissingKeysReadAsTheirDefaults)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString file = testenv::writeFile(QStringLiteral("hand.quilChar"),
                                            "[Character]\nFirstName=Hand\nRelationship=Widowed\nType=9\n");
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    dlg.ReadCharacterFile(S(file));
    EXPECT_EQ(dlg.txtCharURL->text(), "http://");
    EXPECT_EQ(S(dlg.deCharDOB->text()), "") << "no date is made up";
    EXPECT_EQ(dlg.record().RelationShip, "Widowed") << "keys match in any case";
    EXPECT_EQ(dlg.record().Type, -1) << "a position outside the list selects nothing";
    EXPECT_FALSE(dlg.txtCharID->text().isEmpty()) << "a fresh GUID";

    // Saving a character whose GUID field is empty writes a fresh GUID and shows it.
    dlg.txtCharID->clear();
    const std::string saved = S(testenv::path(QStringLiteral("saved.quilChar")));
    ASSERT_TRUE(dlg.WriteCharacterFile(saved));
    EXPECT_FALSE(dlg.txtCharID->text().isEmpty());
    // The GUID shown and the one written must be the same, or the next save would give the
    // character another identity.
    EXPECT_EQ(TBigIniFile(saved).ReadString("Character", "UniqueID", ""), S(dlg.txtCharID->text()));
}

TEST(CharacterFile, SaveAfterOpenAsksNothingSaveOnANewCharacterAsks)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString opened = testenv::writeFile(QStringLiteral("Inter/ann.quilChar"), "[Character]\nFirstName=Ann\n");
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    answers.then(1, opened);
    dlg.actFileOpen->trigger();
    EXPECT_EQ(dlg.CharacterFileName, S(opened));
    dlg.txtCharLastName->setText(QStringLiteral("Lee"));
    dlg.actFileSave->trigger();
    // The one dialog counted is the open dialog from before.
    EXPECT_EQ(answers.asked().size(), 1u) << "no dialog for a known file";
    EXPECT_EQ(TBigIniFile(S(opened)).ReadString("Character", "LastName", ""), "Lee");

    // New keeps the file name, so Save writes the cleared character into it.
    answers.then(6);
    dlg.actFileNew->trigger();
    EXPECT_EQ(dlg.CharacterFileName, S(opened));
    EXPECT_EQ(S(dlg.deCharDOB->text()), "");

    TfrmDLGCharacter fresh(nullptr, s.w.elements().editorContext());
    fresh.txtCharDisplayName->setText(QStringLiteral("Tom's 2nd"));
    answers.then(0, QString());
    fresh.actFileSave->trigger();
    EXPECT_EQ(answers.asked().back().caption, "Save character as...");
    // The proposal comes from the display name with the apostrophe and the digit removed: "Tom's
    // 2nd" becomes "Toms nd".
    EXPECT_EQ(QFileInfo(answers.asked().back().value).fileName(), "Toms nd.quilChar");
}

TEST(CharacterFile, StartedWithACharacterFileOnlyTheEditorRuns)
{
    ScriptedAnswerer answers;
    const QString file = testenv::writeFile(QStringLiteral("solo.quilChar"), "[Character]\nFirstName=Solo\n");
    TfrmMain w;
    // Runs while the editor is open: it checks what was loaded, edits a field and then closes with
    // 1, after which the file must hold the edit.
    answers.then([](platform::ModalRequest& req) {
        auto* dlg = qobject_cast<TfrmDLGCharacter*>(req.dialog);
        EXPECT_NE(dlg, nullptr);
        if (dlg) {
            EXPECT_EQ(dlg->txtCharFirstName->text(), "Solo");
            dlg->txtCharDisplayName->setText(QStringLiteral("Solo D"));
        }
        return platform::ModalAnswer{1, {}};
    });
    // Must be set before FormShow, which acts on it.
    w.CommandLineOverride = S(file);
    w.FormShow();
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(TBigIniFile(S(file)).ReadString("Character", "DisplayName", ""), "Solo D");
}

TEST(CharacterFile, LinkedFilesOpenInTheirViewerProgramsAreOnlyShown)
{
    ScriptedAnswerer answers;
    Studio s;
    OpenedUrls opened;
    const QString letter = testenv::writeFile(QStringLiteral("Docs/letter.odt"), "x");
    const QString script = testenv::writeFile(QStringLiteral("Docs/run.sh"), "#!/bin/sh\n");
    // The owner's execute permission marks the script as a program.
    QFile(script).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    TCharacterRecord r;
    r.Attachments = {S(letter), S(script), S(testenv::path(QStringLiteral("Docs/gone.pdf")))};
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    dlg.setRecord(r);
    dlg.lvAttach->selectAll();
    answers.then(6).then(1);
    dlg.btnAttachExecuteClick();
    EXPECT_EQ(answers.asked()[0].text, "This will launch (3) items, is it okay to continue?");
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("not run")));
    // Three items give two openings: the letter itself, the script's folder, and nothing for the
    // missing PDF. The assertion stops the test before the list is indexed if the count differs.
    ASSERT_EQ(opened.urls.size(), 2);
    EXPECT_EQ(opened.urls[0].toLocalFile(), letter);
    EXPECT_EQ(opened.urls[1].toLocalFile(), testenv::path(QStringLiteral("Docs"))) << "the script's folder, not the script";

    // Check removes the missing file only.
    answers.then(6);
    dlg.btnAttachCheckClick();
    EXPECT_EQ(dlg.lvAttach->topLevelItemCount(), 2);
}
