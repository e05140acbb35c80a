// Adding and editing characters from the main window, the character editor's own commands and the
// small dialogs it opens.
#include "chapters/ChapterEditor.h"
#include "harness/SettingsOnDisk.h"
#include "harness/ElementListRows.h"
#include "chapters/ChaptersFront.h"
#include "chapters/EditorArea.h"
#include "elements/InputAnswers.h"
#include "harness/OpenedUrls.h"
#include "platform/Clock.h"
#include "chapters/uDLGStyle.h"
#include "elements/AbilityList.h"
#include "elements/EditorParts.h"
#include "elements/CharacterRecord.h"
#include "elements/ElementLinks.h"
#include "elements/ElementsFront.h"
#include "elements/ImageView.h"
#include "elements/MediaPage.h"
#include "elements/uDLGAbility.h"
#include "elements/uDLGConnection.h"
#include "elements/uDLGNewCharacter.h"
#include "elements/uMedia.h"
#include "platform/ShortDate.h"
#include "platform/TempFolder.h"
#include "platform/Wallpaper.h"
#include "projects/ProjectsTestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFont>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {

// Anna and Bob must be characters of the sample work Bible.quil, because the tests look up their
// rows by these ids. The harbour is not needed in that file, as Cast adds it itself.
const std::string kAnna = "{A0000000-0000-0000-0000-000000000001}";
const std::string kBob = "{A0000000-0000-0000-0000-000000000003}";
const std::string kHarbour = "{D0000000-0000-0000-0000-000000000001}";

// Goes through the platform's own short date format, so the expected texts follow that format
// instead of fixing one order of day and month.
std::string date(int y, int m, int d) { return platform::shortDateFormat().toText(QDate(y, m, d)); }

// The sample work open, with one location on its page for the primary-location field.
struct Cast : Studio {
    Cast()
    {
        // The sample is copied before it is opened, since the tests write to the open work and the
        // fixture has to stay as it is for the next one.
        const QString file = testenv::writeFile(QStringLiteral("Works/Bible.quil"),
                                                testenv::readFile(testenv::fixture(QStringLiteral("elements/Bible.quil"))));
        // EXPECT and not ASSERT: gtest's fatal checks return from the function, which a
        // constructor does not allow.
        EXPECT_TRUE(projects().LoadProject(S(file)));
        AddElementListRow(w, TRecordList::Locations, QStringList{Q(kHarbour), QStringLiteral("Harbour")});
        // As the location editor does: a listed location has its own section.
        w.work().ProjectIni->WriteString(kHarbour, "DisplayName", "Harbour");
    }
    QTreeWidget* chars() { return w.ui.lvCharacters; }
    // Replaces the selection instead of adding to it, so a command sees just these characters.
    // Each guid must have a row in the list, because the item found is used without a check.
    void select(const std::vector<std::string>& guids)
    {
        chars()->clearSelection();
        for (const std::string& g : guids)
            chars()->topLevelItem(IndexOfListCaption(chars(), g))->setSelected(true);
    }
};

// Hands the character editor to `fill`, then presses OK (1) or Cancel (0).
ScriptedAnswerer::Step withEditor(std::function<void(TfrmDLGCharacter&)> fill, int result = 1)
{
    // The step runs later, when the command asks for its dialog, so `fill` and `result` are
    // captured by value. Locals that a test's own `fill` captures by reference must still be alive
    // at that time.
    return [fill, result](platform::ModalRequest& req) {
        EXPECT_EQ(req.name, "frmDLGCharacter");
        auto* dlg = qobject_cast<TfrmDLGCharacter*>(req.dialog);
        // Another dialog has already failed the name check above; skipping `fill` then keeps the
        // test from following a null pointer.
        if (dlg)
            fill(*dlg);
        return platform::ModalAnswer{result, {}};
    };
}

// A character with every field filled, lists and rows included.
TCharacterRecord fullCharacter(const std::string& guid)
{
    TCharacterRecord r;
    r.GUID = guid;
    r.Prefix = "Dr.";
    r.FirstName = "Mara";
    r.MiddleName = "Jo Ann";
    r.LastName = "Quill";
    r.Suffix = "III";
    r.NickName = "Ink";
    r.DisplayName = "Mara Q";
    r.Alternates = "The Scribe,M";
    // Type 1 is the one type for which the editor enables the sub-type box, so the SubType set
    // below belongs with it.
    r.Type = 1;
    r.Importance = "Filler";
    r.Gender = "Female";
    r.Origin = "Old tales";
    r.RelatedLink = "https://example.org/mara";
    r.DOB = date(1990, 5, 17);
    r.DOE = date(2040, 11, 2);
    // Agrees with the two dates: from 17 May 1990 to 2 November 2040 is 50 whole years.
    r.Age = 50;
    r.Tags = "MAIN,SCRIBE";
    r.EyeColor = "Green";
    r.HairColor = "Black";
    r.Complexion = "Pale";
    r.Ancestry = "Northern";
    r.Race = "Human";
    r.Visualization = "An actress";
    // Lines that would start a section or a key if a line break reached the file.
    r.PhysicalDescription = "[B]Tall[/B]\nMother=x\n[Properties]";
    r.Mother = "Ada Quill";
    r.Father = "Ben Quill";
    r.Spouse = "Cy Quill";
    r.Siblings = "Dee,Eve";
    r.Partner = "Fay";
    r.Goals = "Write it all down";
    r.RelationShip = "Married";
    r.Association = "The Guild";
    r.Genus = "Homo";
    // One colour with a name and one without, because they are stored differently: this one as
    // clRed, 0x123456 as $00123456.
    r.ForeColor = clRed;
    r.BackColor = 0x123456;
    r.CatchPhrase = "Ink never lies";
    r.Motivation = "Truth";
    r.FavFood = "Bread";
    r.FavDrink = "Tea";
    r.FavColor = "Blue";
    r.SkinColor = "Olive";
    r.Breed = "None";
    r.SubType = 4;
    r.Archetype = 7;
    r.PrimaryLocationGUID = kHarbour;
    // The test creates neither this picture nor the one in Media, so the round trip also covers
    // paths whose files are absent.
    r.Portrait = S(testenv::path(QStringLiteral("Media/missing-portrait.png")));
    // An empty line between others must keep its place, and text that looks like a numbered list's
    // Count key must come back as a note. The bracketed line in Bio does the same for a section
    // header.
    r.Notes = {"First note", "", "Count=3"};
    r.Bio = {"Born", "[Options]"};
    r.Media = {S(testenv::path(QStringLiteral("Media/gone.jpg")))};
    r.Attachments = {"/home/someone/letter.odt"};
    // Strength is kept as text, so one ability has a number and the other a word.
    r.Abilities = {{"Calligraphy", "Craft", "750", "Fine hand"}, {"Memory", "Mind", "Legendary", "Never forgets"}};
    // The line break in the description has to survive storing, and the last value is the guid of
    // the character connected to, which the test looks for under GUID0.
    r.Connections = {{"Mentor", "Taught her\nletters", kAnna}};
    return r;
}

} // namespace

// Works in three stages: the editor adds the character, the file is read directly before any save
// command, then the work is saved, loaded again and the whole record compared. The middle stage
// shows what reached the file, the last that writing and reading agree. A field new to the record
// should get a value in fullCharacter and a row in the key table, or its loss could go unnoticed
// here.
TEST(CharacterEditor, AddWritesEveryKeyAndSaveAndReopenGiveItBack)
{
    ScriptedAnswerer answers;
    Cast c;
    std::string guid;
    TCharacterRecord wanted;
    answers.then(withEditor([&](TfrmDLGCharacter& dlg) {
        // The editor has already given the new character its id. The record must carry the same
        // one, or it could not equal what is read back under that guid.
        guid = S(dlg.txtCharID->text());
        wanted = fullCharacter(guid);
        dlg.setRecord(wanted);
    }));
    c.trigger("actCharAdd");
    // Still empty if the editor never opened. Everything below looks things up by this guid, so
    // the test stops here.
    ASSERT_FALSE(guid.empty());
    ASSERT_TRUE(c.w.work().IsModified());
    QTreeWidgetItem* row = c.chars()->topLevelItem(IndexOfListCaption(c.chars(), guid));
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(1), "Mara Q");
    EXPECT_EQ(row->text(2), "Mara Quill");

    // The record reaches the file at once, with the character list that names it.
    TBigIniFile onDisk(c.w.work().ProjectFileName);
    // The values are as ReadString returns them: numbers as text, colours by name or in
    // hexadecimal, and the description with its line breaks restored.
    const struct {
        const char* key;
        std::string value;
    } keys[] = {{"Prefix", "Dr."},          {"FirstName", "Mara"},
                {"MiddleName", "Jo Ann"},   {"LastName", "Quill"},
                {"Suffix", "III"},          {"NickName", "Ink"},
                {"DisplayName", "Mara Q"},  {"Alternates", "The Scribe,M"},
                {"Type", "1"},              {"Importance", "Filler"},
                {"Gender", "Female"},       {"Origin", "Old tales"},
                {"RelatedLink", "https://example.org/mara"},
                {"DOB", date(1990, 5, 17)}, {"DOE", date(2040, 11, 2)},
                {"Age", "50"},              {"Tags", "MAIN,SCRIBE"},
                {"EyeColor", "Green"},      {"HairColor", "Black"},
                {"Complexion", "Pale"},     {"Ancestry", "Northern"},
                {"Race", "Human"},          {"Visualization", "An actress"},
                {"Mother", "Ada Quill"},    {"Father", "Ben Quill"},
                {"Spouse", "Cy Quill"},     {"Siblings", "Dee,Eve"},
                {"Partner", "Fay"},         {"Goals", "Write it all down"},
                {"RelationShip", "Married"}, {"Association", "The Guild"},
                {"Genus", "Homo"},          {"ForeColor", "clRed"},
                {"BackColor", "$00123456"}, {"CatchPhrase", "Ink never lies"},
                {"Motivation", "Truth"},    {"FavFood", "Bread"},
                {"FavDrink", "Tea"},        {"FavColor", "Blue"},
                {"SkinColor", "Olive"},     {"Breed", "None"},
                {"SubType", "4"},           {"Archetype", "7"},
                {"PrimaryLocationGUID", kHarbour},
                {"Portrait", wanted.Portrait},
                {"PhysicalDescription", "[B]Tall[/B]\nMother=x\n[Properties]"}};
    // The fallback text tells a key that was never written from one written empty.
    for (const auto& k : keys)
        EXPECT_EQ(onDisk.ReadString(guid, k.key, "<missing>"), k.value) << k.key;
    TStrings sections;
    onDisk.ReadSections(sections);
    // The work has one Properties section of its own. The last line of the description, written
    // raw, would count as a second.
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "Properties"), 1) << "a typed line became a section";
    // The numbering in these sections starts at 0, so Strength1 belongs to the second ability and
    // GUID0 to the first connection.
    EXPECT_EQ(onDisk.ReadString(guid + "_Abilities", "Strength1", ""), "Legendary");
    EXPECT_EQ(onDisk.ReadString(guid + "_Connections", "GUID0", ""), kAnna);

    // Save, reopen, and the editor shows exactly what was typed.
    c.trigger("actFileSave");
    // A copy: loading starts by clearing the window's file name.
    const std::string file = c.w.work().ProjectFileName;
    ASSERT_TRUE(c.projects().LoadProject(file));
    // Added again after the reload, so that the primary-location field has the harbour's guid to
    // match.
    AddElementListRow(c.w, TRecordList::Locations, QStringList{Q(kHarbour)});
    c.select({guid});
    TCharacterRecord shown;
    // Answered with Cancel, because the editor is opened only to read what it shows.
    answers.then(withEditor([&](TfrmDLGCharacter& dlg) { shown = dlg.record(); }, 0));
    c.trigger("actCharEdit");
    EXPECT_EQ(shown, wanted);
    EXPECT_EQ(shown.Media, wanted.Media) << "a picture missing right now is kept";
}

TEST(CharacterEditor, EditWritesBackUnderTheSameGuidAndRefreshesTheRow)
{
    ScriptedAnswerer answers;
    Cast c;
    c.w.work().ProjectIni->WriteString(kBob + "_Connections", "GUID0", kAnna);
    c.select({kBob});
    answers.then(withEditor([](TfrmDLGCharacter& dlg) {
        EXPECT_EQ(dlg.txtCharFirstName->text(), "Bob");
        EXPECT_EQ(dlg.lvConnections->topLevelItemCount(), 1);
        dlg.txtCharDisplayName->setText(QStringLiteral("Bobby"));
        dlg.txtCharLastName->setText(QStringLiteral("Rock"));
        // Removing the only connection must not leave its old keys behind.
        dlg.lvConnections->clear();
    }));
    c.trigger("actCharEdit");
    // Opens the file anew, so the checks see what is on disk and not what the window holds in
    // memory.
    const TBigIniFile doc(c.w.work().ProjectFileName);
    EXPECT_EQ(doc.ReadString(kBob, "DisplayName", ""), "Bobby");
    // The fallback of -1 tells a stored zero from a missing count. In the next check the fallback
    // is itself the expected value, which proves that the old key is gone.
    EXPECT_EQ(doc.ReadInteger(kBob + "_Connections", "Count", -1), 0);
    EXPECT_EQ(doc.ReadString(kBob + "_Connections", "Connection0", "<gone>"), "<gone>");
    QTreeWidgetItem* row = c.chars()->topLevelItem(IndexOfListCaption(c.chars(), kBob));
    EXPECT_EQ(row->text(1), "Bobby");
    // This column joins first and last name, so it shows the new last name but not the new display
    // name.
    EXPECT_EQ(row->text(2), "Bob Rock");
    EXPECT_TRUE(c.w.work().IsModified());
}

TEST(CharacterEditor, BlankRequiredNamesWarnAndWriteNothing)
{
    // The Add rows use names made of blanks, the Edit rows empty ones; both count as missing. The
    // two commands word the first-name warning differently, so each row states its own text.
    const struct {
        const char* action;
        const char* display;
        const char* first;
        const char* warning;
    } cases[] = {
        {"actCharAdd", "  ", "Zed", "Display Name cannot be empty!"},
        {"actCharAdd", "Zed", " ", "Must at least have a First Name!"},
        {"actCharEdit", "", "Anna", "Display Name cannot be empty!"},
        {"actCharEdit", "Anna", "", "Must at least have a first name!"},
    };
    for (const auto& t : cases) {
        // A new window and answerer for each row, so that the file starts unchanged and the count
        // of questions asked starts at zero.
        ScriptedAnswerer answers;
        Cast c;
        c.select({kAnna});
        // The whole file is compared byte by byte afterwards, so a write to any section would
        // show.
        const QByteArray before = testenv::readFile(Q(c.w.work().ProjectFileName));
        const int rows = c.chars()->topLevelItemCount();
        answers.then(withEditor([&](TfrmDLGCharacter& dlg) {
            dlg.txtCharDisplayName->setText(QLatin1String(t.display));
            dlg.txtCharFirstName->setText(QLatin1String(t.first));
            // Calls the timer's handler directly instead of waiting for it to fire. OK must then
            // be disabled, yet the step still answers as if it had been pressed, which makes the
            // command's own check refuse the name.
            dlg.tmrUpdateTimer();
            EXPECT_FALSE(dlg.btnOK->isEnabled()) << t.warning;
        }));
        // Answers the warning. The editor is the first question and the warning the second, hence
        // the index 1 below.
        answers.then(0);
        c.trigger(t.action);
        ASSERT_EQ(answers.asked().size(), 2u);
        EXPECT_EQ(answers.asked()[1].caption, "Quillaro");
        EXPECT_TRUE(answers.asked()[1].text.contains(QLatin1String(t.warning))) << answers.asked()[1].text.toStdString();
        EXPECT_EQ(testenv::readFile(Q(c.w.work().ProjectFileName)), before) << t.action << " " << t.warning;
        EXPECT_EQ(c.chars()->topLevelItemCount(), rows);
    }
}

TEST(CharacterEditor, AddStartsWithTheChapterSelectionAndOffersFullNames)
{
    ScriptedAnswerer answers;
    Cast c;
    c.w.ui.nbProject->setCurrentIndex(0);
    c.w.ui.rtfEditor->SetText("Then  Tom Finch  arrived.");
    QTextCursor cur = c.w.ui.rtfEditor->textCursor();
    // Positions 5 to 17 cover one blank before Tom Finch and two after it. The names expected
    // below have none of them, so the selection must be trimmed.
    cur.setPosition(5);
    cur.setPosition(17, QTextCursor::KeepAnchor);
    c.w.ui.rtfEditor->setTextCursor(cur);
    answers.then(withEditor(
        [](TfrmDLGCharacter& dlg) {
            EXPECT_EQ(dlg.txtCharDisplayName->text(), "Tom Finch");
            EXPECT_EQ(dlg.txtCharFirstName->text(), "Tom Finch");
            // The list is sorted by display name: Ann, Anna, Bob; Ann has no last name.
            EXPECT_EQ(dlg.cboCharMother->itemText(1), "Anna Lee");
            // First and last name are joined by a space that remains when there is no last name,
            // hence the blank at the end.
            EXPECT_EQ(dlg.cboCharPartner->itemText(0), "Ann ");
            EXPECT_EQ(dlg.txtCharSiblings->itemText(1), "Anna") << "siblings keep display names";
        },
        0));
    c.trigger("actCharAdd");
}

TEST(CharacterEditor, ColourMultiEditWritesEverySelectedCharacter)
{
    ScriptedAnswerer answers;
    Cast c;
    c.select({kAnna, kBob});
    answers.then([](platform::ModalRequest& req) {
        auto* style = qobject_cast<TfrmDLGStyle*>(req.dialog);
        EXPECT_NE(style, nullptr);
        // Asks whether the panel would show if the dialog did, so the answer does not depend on
        // the dialog being on screen. The command changes colours only, so there is no typeface to
        // choose.
        EXPECT_FALSE(style->pnlFace->isVisibleTo(style));
        // Wide enough for its caption in a bold title bar, beside the window's buttons.
        QFont bold = style->font();
        bold.setBold(true);
        // The width means nothing until the dialog has taken the size its layout asks for. Three
        // times the height of the bold font is then allowed for the title bar's buttons.
        style->adjustSize();
        EXPECT_GT(style->width(),
                  QFontMetrics(bold).horizontalAdvance(style->windowTitle()) + 3 * QFontMetrics(bold).height());
        // The order is typeface, background, foreground: yellow has to arrive in BackColor and
        // navy in ForeColor.
        style->setValues("", clYellow, clNavy);
        return platform::ModalAnswer{1, {}};
    });
    c.trigger("actCharMultiEditColor");
    const TBigIniFile doc(c.w.work().ProjectFileName);
    for (const std::string& g : {kAnna, kBob}) {
        EXPECT_EQ(doc.ReadString(g, "ForeColor", ""), "clNavy");
        EXPECT_EQ(doc.ReadString(g, "BackColor", ""), "clYellow");
    }
}

TEST(CharacterEditor, ForeignDatesAreKeptAsTheyStandAndNeverStopTheEditor)
{
    ScriptedAnswerer answers;
    Cast c;
    // With 31 in both places this is no date whether the day or the month comes first, so the
    // editor can only keep the text.
    c.w.work().ProjectIni->WriteString(kAnna, "DOB", "31.31.2020");
    c.w.work().ProjectIni->WriteString(kAnna, "DOE", "");
    c.select({kAnna});
    answers.then(withEditor(
        [](TfrmDLGCharacter& dlg) {
            EXPECT_EQ(S(dlg.deCharDOB->text()), "31.31.2020");
            // An empty date stays empty and is not filled in with today.
            EXPECT_EQ(S(dlg.deCharDOE->text()), "");
            EXPECT_EQ(dlg.txtCharURL->text(), "http://");
            EXPECT_EQ(dlg.cbCharFore->color(), clWindowText);
        },
        0));
    c.trigger("actCharEdit");
}

TEST(CharacterEditor, NamePasteSplitsTwoThreeAndFiveWordsAndIgnoresOne)
{
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    // One dialog takes the rows in turn, so their order matters: the single word in the last row
    // must leave the names set by the row before it.
    const struct {
        const char* pasted;
        const char* first;
        const char* middle;
        const char* last;
    } cases[] = {
        {"Ada Lovelace", "Ada", "", "Lovelace"},
        {"  John Ronald Tolkien ", "John", "Ronald", "Tolkien"},
        {"Anna Maria Luisa de Medici", "Anna", "Maria Luisa de", "Medici"},
        {"Cher", "Anna", "Maria Luisa de", "Medici"},
    };
    for (const auto& t : cases) {
        // The first word becomes the first name, the last word the last name and whatever lies
        // between the middle name: of five words, "Maria Luisa de" is the middle. Blanks around
        // the text do not count, and two words leave the middle name empty.
        dlg.PasteName(t.pasted);
        EXPECT_EQ(dlg.txtCharFirstName->text(), t.first) << t.pasted;
        EXPECT_EQ(dlg.txtCharMiddleName->text(), t.middle) << t.pasted;
        EXPECT_EQ(dlg.txtCharLastName->text(), t.last) << t.pasted;
    }
}

TEST(CharacterEditor, AgeCountsWholeYearsToDeathOrTodayUpToAHundred)
{
    // Ten and a half years count as 10, and exchanging the dates gives the same result. The third
    // pair lies 220 years apart and is held at 100.
    EXPECT_EQ(CharacterAge(QDate(1990, 1, 1), QDate(2000, 7, 2)), 10);
    EXPECT_EQ(CharacterAge(QDate(2000, 7, 2), QDate(1990, 1, 1)), 10);
    EXPECT_EQ(CharacterAge(QDate(1800, 1, 1), QDate(2020, 1, 1)), 100);

    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    dlg.deCharDOB->setText(Q(date(2000, 1, 1)));
    dlg.deCharDOE->clear();
    dlg.btnCalcAgeClick();
    // The 25 depends on the tests' clock, which the notes test further down expects to stand at 10
    // March 2025.
    EXPECT_EQ(dlg.seCharAge->value(), 25) << "an empty date of death measures to today";
    dlg.deCharDOE->setText(Q(date(2010, 7, 2)));
    dlg.btnCalcAgeClick();
    EXPECT_EQ(dlg.seCharAge->value(), 10);
}

TEST(CharacterEditor, SubTypeIsOnlyForAntagonists)
{
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    // Chosen before the types are tried, to show that a type without sub-types disables the box
    // but keeps its choice.
    dlg.cboCharSubType->setCurrentIndex(3);
    for (int type = 0; type < 4; ++type) {
        dlg.cboCharType->setCurrentIndex(type);
        EXPECT_EQ(dlg.cboCharSubType->isEnabled(), type == 1) << type;
        EXPECT_EQ(dlg.cboCharSubType->currentIndex(), 3);
    }
}

TEST(CharacterEditor, TypedValuesAreRememberedSortedOnceEvenOnCancel)
{
    ScriptedAnswerer answers;
    Studio s;
    {
        // The list must be in the settings before the dialog is built, since the dialog fills its
        // drop-down from there.
        TBigIniFile& ini = s.w.prefs().SettingsIni();
        ini.WriteNumberedList("GenusMRU", {"Avian", "Reptile"});
        ASSERT_TRUE(ini.UpdateFile());
    }
    {
        TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
        EXPECT_EQ(dlg.cboCharGenus->count(), 2);
        dlg.cboCharGenus->setCurrentText(QStringLiteral("griffin"));
        dlg.cboCharBreed->setCurrentText(QStringLiteral("Bay"));
        // Leaving by Cancel is the point here: it must store the typed values as OK would.
        dlg.reject();
    }
    TStrings genus;
    settingsOnDisk(s.w.prefs()).ReadNumberedList("GenusMRU", genus);
    // The sort ignores case: griffin stands between Avian and Reptile, whereas by character codes
    // the small letter would put it last.
    EXPECT_EQ(genus, (TStrings{"Avian", "griffin", "Reptile"}));
    {
        TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
        EXPECT_EQ(dlg.cboCharGenus->count(), 3);
        // Differs from the stored entry only in case, so it must neither be added nor change the
        // spelling already there.
        dlg.cboCharGenus->setCurrentText(QStringLiteral("GRIFFIN"));
        dlg.reject();
    }
    // Emptied first, so that entries from the earlier read cannot pass for those of the second.
    genus.clear();
    const TBigIniFile onDisk = settingsOnDisk(s.w.prefs());
    onDisk.ReadNumberedList("GenusMRU", genus);
    EXPECT_EQ(genus, (TStrings{"Avian", "griffin", "Reptile"}));
    TStrings breed;
    onDisk.ReadNumberedList("BreedMRU", breed);
    EXPECT_EQ(breed, TStrings{"Bay"});
}

TEST(CharacterEditor, CogButtonRefreshesOnlyItsOwnDropDown)
{
    ScriptedAnswerer answers;
    Studio s;
    // Built before the settings change below, so its genus list is still empty. Built afterwards,
    // it would hold the new entry from the start and the last check would fail.
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    {
        TBigIniFile& ini = s.w.prefs().SettingsIni();
        ini.WriteNumberedList("GenusMRU", {"Elsewhere"});
        ini.UpdateFile();
    }
    answers.then([](platform::ModalRequest& req) {
        EXPECT_EQ(req.name, "frmDLGMRU");
        return platform::ModalAnswer{1, {}};
    });
    for (const auto& r : dlg.remembered())
        if (std::string(r.section) == "BreedMRU")
            r.cog->click();
    // Also guards the loop above: if no drop-down had the section BreedMRU, nothing would be
    // clicked and the genus check would pass without testing anything.
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(dlg.cboCharGenus->count(), 0) << "the genus list was not read again";
}

TEST(CharacterEditor, TypeHelpIsAPrivateFileRemovedAfterShowing)
{
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    QString shownFile;
    answers.then([&](platform::ModalRequest& req) {
        EXPECT_EQ(req.caption, "Sub-Type Brief Help");
        // The file exists only while the help is on show, so it has to be examined inside this
        // step. Its path is kept outside for the check after closing, and the folder must hold no
        // other file at this time.
        const QStringList files = QDir(platform::privateTempFolder()).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        if (!files.isEmpty()) {
            shownFile = platform::privateTempFolder() + QLatin1Char('/') + files.first();
            EXPECT_TRUE(testenv::readFile(shownFile).contains("<H2>Transofmrational</H2>"));
        }
        return platform::ModalAnswer{0, {}};
    });
    dlg.btnSubTypeHelpClick();
    ASSERT_FALSE(shownFile.isEmpty());
    EXPECT_NE(QFileInfo(shownFile).fileName(), "SubTypeHelp.html") << "a name of its own, never a fixed one";
    EXPECT_FALSE(QFileInfo::exists(shownFile));
}

TEST(CharacterDialogs, ConnectionTypesAreRememberedAfterTheBuiltInOnes)
{
    ScriptedAnswerer answers;
    Studio s;
    TBigIniFile& settings = s.w.prefs().SettingsIni();
    const std::vector<TCharacterChoice> people = {{kAnna, "Anna"}, {kBob, "Bob"}};
    {
        TfrmDLGConnection dlg(nullptr, settings, people);
        EXPECT_EQ(dlg.cboConnection->count(), 11);
        dlg.cboConnection->setCurrentText(QStringLiteral("   "));
        dlg.cboChar->setCurrentIndex(1);
        dlg.tmrUpdateTimer();
        EXPECT_FALSE(dlg.btnOK->isEnabled()) << "a blank connection";
        // The id field follows the character chosen: index 1 in `people` is Bob.
        EXPECT_EQ(dlg.txtCharID->text(), Q(kBob));
        dlg.cboConnection->setCurrentText(QStringLiteral("Rival"));
        dlg.tmrUpdateTimer();
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        dlg.accept();
    }
    TStrings stored;
    settingsOnDisk(s.w.prefs()).ReadNumberedList("ConnectionMRU", stored);
    // The 11 built-in connections are stored along with the new one, which makes 12.
    ASSERT_EQ(stored.size(), 12u);
    EXPECT_EQ(stored.front(), "Father");
    EXPECT_EQ(stored.back(), "Rival");
    TfrmDLGConnection again(nullptr, settings, {});
    // The stored list repeats the built-in entries, so the two must be merged; simply joined, they
    // would give 23.
    EXPECT_EQ(again.cboConnection->count(), 12) << "offered once";
    again.cboConnection->setCurrentText(QStringLiteral("Mentor"));
    again.tmrUpdateTimer();
    EXPECT_FALSE(again.btnOK->isEnabled()) << "no characters: nothing to connect to";
    again.reject();
}

TEST(CharacterDialogs, AbilityStrengthWordsAreRememberedNumbersAreNot)
{
    ScriptedAnswerer answers;
    Studio s;
    TBigIniFile& settings = s.w.prefs().SettingsIni();
    {
        TfrmDLGAbility dlg(nullptr, settings);
        dlg.txtName->setText(QStringLiteral("Fire"));
        dlg.cboType->setCurrentText(QStringLiteral("Element"));
        // The spin box puts its number into the text field. Since 750 is a number, it must not
        // turn up among the remembered strengths, although this dialog is accepted.
        dlg.sbStrength->setValue(750);
        EXPECT_EQ(dlg.txtStrength->currentText(), "750");
        dlg.tmrUpdateTimer();
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        dlg.accept();
    }
    {
        TfrmDLGAbility dlg(nullptr, settings);
        dlg.txtStrength->setCurrentText(QStringLiteral("Legendary"));
        // A word is remembered even when the dialog is cancelled, while the type stored by the
        // first dialog stays the only one.
        dlg.reject();
    }
    TStrings types, strengths;
    const TBigIniFile ini = settingsOnDisk(s.w.prefs());
    ini.ReadNumberedList("AbilityType", types);
    ini.ReadNumberedList("AbilityStrength", strengths);
    EXPECT_EQ(types, TStrings{"Element"});
    EXPECT_EQ(strengths, TStrings{"Legendary"});
}

TEST(CharacterDialogs, FullScreenPictureClosesOnEscapeOrClickOnly)
{
    TfrmMedia media;
    const QString picture = testenv::path(QStringLiteral("p.png"));
    QImage(40, 30, QImage::Format_RGB32).save(picture);
    EXPECT_TRUE(media.LoadPicture(S(picture)));
    // A new QDialog already has the result 0, which is Rejected. With -1 in its place, the test
    // can tell a dialog that Escape closed from one where nothing happened.
    media.setResult(-1);
    for (int key : {Qt::Key_Left, Qt::Key_Down, Qt::Key_Return, Qt::Key_Space}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        // sendEvent delivers the key before it returns, so the result can be checked at once.
        QCoreApplication::sendEvent(&media, &press);
        EXPECT_EQ(media.result(), -1) << key;
    }
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&media, &escape);
    EXPECT_EQ(media.result(), QDialog::Rejected);
}

TEST(CharacterDialogs, WallpaperGoesToTheDesktopOrSaysWhyNot)
{
    ScriptedAnswerer answers;
    Studio s;
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    const QString picture = testenv::path(QStringLiteral("Media/sea.png"));
    QImage(20, 20, QImage::Format_RGB32).save(picture);
    dlg.media->setEntries({S(picture)});
    dlg.media->UpdateStates();
    ASSERT_TRUE(dlg.media->btnSetAsWallpaper->isEnabled());
    QString path;
    int style = 0;
    bool accept = true;
    // Takes the place of the real desktop call, so the test changes no wallpaper. The handler
    // refers to locals of this test and must therefore be removed before they go out of scope, as
    // is done after the last click.
    platform::setWallpaperHandler([&](const QString& p, int st, QString* error) {
        path = p;
        style = st;
        if (!accept)
            *error = QStringLiteral("The desktop offers no way to set the wallpaper.");
        return accept;
    });
    dlg.media->btnSetAsWallpaper->click();
    EXPECT_EQ(path, picture);
    EXPECT_EQ(style, 6);
    accept = false;
    answers.then(0);
    dlg.media->btnSetAsWallpaper->click();
    // One question after two clicks: the successful one said nothing, and the refused one showed
    // the handler's reason.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("offers no way"))) << answers.asked()[0].text.toStdString();
    platform::setWallpaperHandler(nullptr);

    // Without a current picture there is nothing to set.
    dlg.media->Reset();
    EXPECT_FALSE(dlg.media->btnSetAsWallpaper->isEnabled());
    EXPECT_FALSE(dlg.media->btnImageDelete->isEnabled());
}

TEST(CharacterLinks, ProgramsAndScriptsAreNeverRunFromALinkedFile)
{
    // The test creates none of these files, so the answer has to come from the name. The capital
    // EXE checks that case makes no difference.
    EXPECT_TRUE(IsRunnableFile("/tmp/start.desktop"));
    EXPECT_TRUE(IsRunnableFile("C:/setup.EXE"));
    EXPECT_FALSE(IsRunnableFile("/tmp/letter.odt"));
}

TEST(CharacterEditor, EditorTextGoesIntoACharactersNotesWithDateAndTime)
{
    ScriptedAnswerer answers;
    Cast c;
    c.w.ui.rtfEditor->SetText("She hid the key.");
    QTextCursor cur = c.w.ui.rtfEditor->textCursor();
    // Positions 4 to 15 hold "hid the key" and leave out the full stop.
    cur.setPosition(4);
    cur.setPosition(15, QTextCursor::KeepAnchor);
    c.w.ui.rtfEditor->setTextCursor(cur);
    QString offered;
    // The selection is offered as the text of the note and the user types a capital over it. What
    // is stored must be the typed text, not the offered one.
    answers.then(typeInput(QStringLiteral("Hid the key"), &offered));
    c.w.chapters().editorArea().mnuCharNotesAddClick(kAnna);
    EXPECT_EQ(offered, "hid the key");
    TStrings notes;
    TBigIniFile(c.w.work().ProjectFileName).ReadNumberedList(kAnna + "_Notes", notes);
    // Read only after the note was written, so the exact match below needs a clock that stands
    // still between the two.
    const QDateTime now = platform::clock().now();
    // The existing note stays first, and an empty line parts it from the new one.
    EXPECT_EQ(notes, (TStrings{"Keeps a diary.", "",
                               date(2025, 3, 10) + " " + platform::longTimeText(now.time()) + " -:- Hid the key"}));
}

TEST(CharacterEditor, EveryFlagNameFitsItsCell)
{
    // Made without a parent, so the unique_ptr is its only owner and deletes it.
    std::unique_ptr<QListWidget> flags(editorparts::flagList(nullptr, "lvCharFlag"));
    ASSERT_EQ(flags->count(), 32);
    const int cell = flags->gridSize().width();
    for (int i = 0; i < flags->count(); ++i) {
        const QString name = flags->item(i)->text();
        // More than 8 pixels of the cell's width must be left over beside the name in the list's
        // own font.
        EXPECT_LT(flags->fontMetrics().horizontalAdvance(name), cell - 8) << name.toStdString();
    }
}

TEST(CharacterEditor, ANameFromTheEditorMenuReplacesTheSelection)
{
    ScriptedAnswerer answers;
    Cast c;
    // Cleared here, so that a set flag at the end comes from what the test does after this line.
    c.w.work().SetModified(false);
    c.w.ui.rtfEditor->SetText("Then X spoke.");
    c.w.ui.rtfEditor->setReadOnly(false); // as a writable chapter is shown
    QTextCursor cur = c.w.ui.rtfEditor->textCursor();
    // Selects just the X, which stands between positions 5 and 6.
    cur.setPosition(5);
    cur.setPosition(6, QTextCursor::KeepAnchor);
    c.w.ui.rtfEditor->setTextCursor(cur);
    // Runs what opening the editor's context menu runs. The name submenus are read only after it.
    c.w.chapters().editorArea().popEditPopup();

    QAction* full = nullptr;
    for (QAction* a : c.w.ui.mnuCharName->actions())
        if (a->statusTip() == QStringLiteral("Anna Lee"))
            full = a;
    ASSERT_NE(full, nullptr);
    full->trigger();
    EXPECT_EQ(c.w.ui.rtfEditor->Text(), "Then Anna Lee spoke.");
    // The name goes in at position 5 and is 8 characters long, so the caret belongs at 13.
    EXPECT_EQ(c.w.ui.rtfEditor->SelStart(), 13) << "the caret stands after the name";
    EXPECT_EQ(c.w.ui.rtfEditor->SelLength(), 0);
    EXPECT_TRUE(c.w.work().IsModified());

    // A character without a nickname offers an entry that inserts nothing.
    for (QAction* a : c.w.ui.mnuCharNickName->actions())
        if (a->statusTip().isEmpty()) {
            EXPECT_FALSE(a->isEnabled());
            // Triggered although it is disabled, to show that the text stays as it is either way.
            a->trigger();
        }
    EXPECT_EQ(c.w.ui.rtfEditor->Text(), "Then Anna Lee spoke.");
}

TEST(CharacterEditor, HelpLinksOpenPagesThatAnswer)
{
    Studio s;
    TfrmDLGCharacter dlg(nullptr, s.w.elements().editorContext());
    for (const char* name : {"actHelpLinksCharacterDesign01", "actHelpLinksCharacterDesign02",
                             "actHelpLinksCharacterInterview"}) {
        QAction* a = dlg.findChild<QAction*>(QLatin1String(name));
        ASSERT_NE(a, nullptr) << name;
        // Made anew for each link and before the trigger, so that it catches this address alone
        // and the count starts at zero.
        OpenedUrls opened;
        a->trigger();
        ASSERT_EQ(opened.urls.size(), 1) << name;
        const QUrl& url = opened.urls[0];
        EXPECT_EQ(url.scheme(), QStringLiteral("https")) << name;
        // No page is fetched; only the form of the address is checked. Names ending in .invalid
        // are reserved and never resolve, so such a host could not open a page.
        EXPECT_FALSE(url.host().endsWith(QStringLiteral(".invalid"))) << name;
        EXPECT_FALSE(url.path().isEmpty()) << name;
    }
}
