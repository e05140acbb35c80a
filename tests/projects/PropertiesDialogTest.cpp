/*
 * Drives a TfrmDLGProps dialog by setting its fields and then calling its handlers or clicking its
 * buttons, and checks what ends up in the widgets, the work's document, the settings and the
 * exchanged files. Requests that would wait for a user take their answers from a ScriptedAnswerer:
 * the answers are queued before the action that needs them, in the order in which the requests
 * will come up. A step that saves is usually checked by opening the file again, so a value held
 * merely in memory would not pass. The fixture supplies a dialog on a loaded copy of a work, while
 * the last test builds the work and the settings by hand.
 */
#include "ProjectsTestSupport.h"

#include "core/IniText.h"
#include "core/uBigIni.h"
#include "harness/SettingsOnDisk.h"
#include "harness/OpenedUrls.h"
#include "window/uAsk.h"
#include "window/uDLGMRU.h"
#include "platform/Clock.h"
#include "projects/PropertiesHistory.h"
#include "projects/uDLGProperties.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "core/WordLists.h"
#include "chapters/uDLGTextEditor.h"
#include "window/DateBox.h"

#include <functional>

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QListWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextCursor>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Collects the drop-down's entries in list order. Text typed into the edit line of an editable box
// is not part of the result, so a history can be compared without it.
QStringList comboItems(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// The member order matters: C++ destroys members in reverse, so the dialog goes before the Studio
// whose work and preferences it was given, and the answerer outlives both.
class PropertiesDialog : public ::testing::Test {
protected:
    // Works on a written copy of the fixture, so that tests which import or add tags change the
    // copy and the next test starts from the same content. If an ASSERT here fails, GoogleTest
    // skips the test body, which would otherwise dereference a null dlg.
    void SetUp() override
    {
        const QString file = testenv::writeFile(QStringLiteral("Works/Lighthouse.quil"),
                                                testenv::readFile(testenv::fixture(QStringLiteral("projects/properties.quil"))));
        // The work has to be loaded before the dialog is built, because the constructor already
        // fills the lists from it.
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        dlg = std::make_unique<TfrmDLGProps>(s.w.work(), s.w.prefs(), &s.w);
    }
    ScriptedAnswerer answers;
    Studio s;
    std::unique_ptr<TfrmDLGProps> dlg;
};

// Calls tmrUpdateTimer() directly instead of waiting for a timer, since the OK button's state is
// refreshed there.
TEST_F(PropertiesDialog, OkNeedsATitleAndCreationCanRunTwice)
{
    TfrmDLGProps& d = *dlg;
    EXPECT_EQ(d.nbProps->currentIndex(), TfrmDLGProps::pGeneral);
    d.tmrUpdateTimer();
    EXPECT_FALSE(d.OKButton->isEnabled());
    // One blank is enough to enable OK: the title is tested for being empty, without trimming.
    d.txtProj_Title->setText(QStringLiteral(" "));
    d.tmrUpdateTimer();
    EXPECT_TRUE(d.OKButton->isEnabled());

    // The counts are taken before the second FormCreate(), so a list that is filled again without
    // being cleared first shows up as a doubled count.
    const int tags = d.lvCustomTags->topLevelItemCount();
    const int publishers = d.cboPublisher->count();
    const int options = d.tagOption(QStringLiteral("cboBreak_HTML"))->count();
    d.FormCreate();
    EXPECT_EQ(d.lvCustomTags->topLevelItemCount(), tags);
    EXPECT_EQ(d.cboPublisher->count(), publishers);
    EXPECT_EQ(d.tagOption(QStringLiteral("cboBreak_HTML"))->count(), options);
    // Pins the count at one. Without this, the comparison of the tag list above would also hold
    // for a list that stayed empty both times.
    EXPECT_EQ(tags, 1);

    // Pages whose first fields are hidden show without taking the focus anywhere odd.
    for (QTreeWidgetItemIterator it(d.tvProps); *it; ++it)
        if ((*it)->text(0) == QLatin1String("HTML")) {
            d.tvProps->setCurrentItem(*it);
            EXPECT_EQ(d.nbProps->currentIndex(), TfrmDLGProps::pHTMLExport);
        }
}

// Each later goal lies 14 days after the one before it, counted from the overview date. From 1
// March 2025 that gives 15 March, 29 March, 12 April and 26 April.
TEST_F(PropertiesDialog, GoalDatesAdvanceByWeeksOnlyWhenAsked)
{
    TfrmDLGProps& d = *dlg;
    d.deDraft->setDate(QDate(2000, 1, 1));
    d.deOverview->setDate(QDate(2025, 3, 1));
    // The answer 7 declines the question and 6 accepts it. Declining comes first, so the draft
    // date of 2000 can be seen to survive before it is overwritten.
    answers.then(7);
    d.advanceGoalDates();
    EXPECT_EQ(d.deDraft->date(), QDate(2000, 1, 1));

    answers.then(6);
    d.advanceGoalDates();
    EXPECT_EQ(d.deDraft->date(), QDate(2025, 3, 15));
    EXPECT_EQ(d.deEdit1->date(), QDate(2025, 3, 29));
    EXPECT_EQ(d.deEdit2->date(), QDate(2025, 4, 12));
    EXPECT_EQ(d.deComplete->date(), QDate(2025, 4, 26));
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Advanced Other Dates?")));

    // A draft date picked in the calendar asks nothing.
    answers.then(1);
    d.deOverviewButtonClick(d.deDraft);
    // Three requests in total: the questions answered with 7 and 6, and the one answered with 1.
    // If picking the draft date also offered to advance the others, there would be a fourth.
    EXPECT_EQ(answers.asked().size(), 3u);
}

// Setting the index alone is not relied on; the click handler is called after it, as it would be
// for a choice made by the user.
TEST_F(PropertiesDialog, StatusStampsTodayIntoItsStatisticDate)
{
    TfrmDLGProps& d = *dlg;
    // The expected day comes from the platform clock, not from QDate::currentDate(), so it follows
    // whatever clock the platform layer supplies.
    const QDate today = platform::clock().today();
    // An old date is put in first, so that a handler that does nothing cannot pass because the
    // field already showed today.
    d.deProj_CompletedDate->setDate(QDate(1990, 1, 1));
    d.cboProj_Status->setCurrentIndex(6); // Discontinued
    d.cboProj_StatusClick();
    EXPECT_EQ(d.deProj_CompletedDate->date(), today);
    d.deProj_PublishedDate->setDate(QDate(1990, 1, 1));
    d.cboProj_Status->setCurrentIndex(0); // Overview changes nothing
    d.cboProj_StatusClick();
    EXPECT_EQ(d.deProj_PublishedDate->date(), QDate(1990, 1, 1));
}

// The closing tag goes before the blank at the end of the selection. Selecting "word " in "word
// next" gives "[B]word[/B] next", not "[B]word [/B]next".
TEST_F(PropertiesDialog, TagButtonsWrapTheSelectionBeforeATrailingBlank)
{
    TfrmDLGProps& d = *dlg;
    d.nbProps->setCurrentIndex(TfrmDLGProps::pNotes);
    d.memProj_Notes->setPlainText(QStringLiteral("word next"));
    QTextCursor c = d.memProj_Notes->textCursor();
    c.setPosition(0);
    // KeepAnchor leaves the anchor at 0 while the cursor moves to 5, which selects the four
    // letters and the blank after them.
    c.setPosition(5, QTextCursor::KeepAnchor);
    d.memProj_Notes->setTextCursor(c);
    d.wrapNotesSelection(QStringLiteral("[B]"), QStringLiteral("[/B]"));
    EXPECT_EQ(d.memProj_Notes->toPlainText(), QStringLiteral("[B]word[/B] next"));
}

// The field is split at commas for the editor and joined with commas again on OK. Parts are
// trimmed and empty ones dropped, so "war, ,love " is offered as two tags, war and love.
TEST_F(PropertiesDialog, TagButtonEditsTheTagsInTheTagListEditor)
{
    TfrmDLGProps& d = *dlg;
    auto* button = d.findChild<QToolButton*>(QStringLiteral("btnTag"));
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isEnabled());
    d.txtProj_Tags->setText(QStringLiteral("war, ,love "));
    QStringList shown;
    answers.then(tagEditor(shown, {QStringLiteral("WAR"), QStringLiteral("PEACE")}, 1));
    button->click();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("war"), QStringLiteral("love")}));
    EXPECT_EQ(d.txtProj_Tags->text(), QStringLiteral("WAR,PEACE"));
    // The editor is given a different list but closed with 0, so the field must keep what the
    // first round stored.
    answers.then(tagEditor(shown, {QStringLiteral("GONE")}, 0));
    button->click();
    EXPECT_EQ(d.txtProj_Tags->text(), QStringLiteral("WAR,PEACE")) << "Cancel keeps the field";
    EXPECT_TRUE(answers.allAnswered());
}

// click() runs the handler to its end, including the scripted answer, so the locals captured by
// reference are filled by the time the next line reads them.
TEST_F(PropertiesDialog, TextEditorButtonsEditTheChapterFileAndTheMacroValue)
{
    TfrmDLGProps& d = *dlg;
    const QString file = testenv::writeFile(QStringLiteral("Works/Start.txt"), "Once upon a time\n");
    d.feDefaultChapterFile->setText(file);
    QString caption;
    QString loaded;
    // The answer is a function here because the editor exists just while its request is open. Its
    // caption and text have to be copied out inside the call.
    answers.then([&](platform::ModalRequest& r) {
        auto* editor = qobject_cast<TfrmDLGTextEditor*>(r.dialog);
        EXPECT_NE(editor, nullptr) << "expected the text editor";
        if (editor) {
            caption = editor->windowTitle();
            loaded = editor->memEdit->toPlainText();
        }
        return platform::ModalAnswer{0, {}};
    });
    d.findChild<QToolButton*>(QStringLiteral("btnEditContentFile"))->click();
    EXPECT_EQ(caption, QStringLiteral("Quillaro :: Text Editor"));
    // Compares the beginning alone, which leaves open how the line break at the end of the file
    // appears in the editor.
    EXPECT_TRUE(loaded.startsWith(QStringLiteral("Once upon a time")));

    // The macro value comes back as one line, the editor's lines joined without separators.
    d.txtName->setText(QStringLiteral("HERO"));
    d.memValue->setPlainText(QStringLiteral("Sir"));
    answers.then([&](platform::ModalRequest& r) {
        auto* editor = qobject_cast<TfrmDLGTextEditor*>(r.dialog);
        EXPECT_NE(editor, nullptr);
        if (editor) {
            caption = editor->windowTitle();
            editor->memEdit->setPlainText(QStringLiteral("Sir\nLancelot"));
        }
        return platform::ModalAnswer{1, {}};
    });
    d.findChild<QToolButton*>(QStringLiteral("btnZiza_Editor"))->click();
    // The editor for a macro value carries the macro's name as its caption, here HERO from the
    // name field, where the chapter file's editor has a general one.
    EXPECT_EQ(caption, QStringLiteral("HERO"));
    EXPECT_EQ(d.memValue->toPlainText(), QStringLiteral("SirLancelot"));
    EXPECT_TRUE(answers.allAnswered());
}

// The drop-down follows the order of the numbered list in the settings, so index 1 stands for
// {P2}. Its details come from the section named after that identifier.
TEST_F(PropertiesDialog, PublisherChoiceFillsTheFieldsFromTheSettings)
{
    {
        TBigIniFile& st = s.w.prefs().SettingsIni();
        st.WriteNumberedList("Publishers", {"{P1}", "{P2}"});
        st.WriteString("Publisher_{P1}", "Title", "Acme Books");
        st.WriteString("Publisher_{P1}", "Town", "Inkwell");
        st.WriteString("Publisher_{P2}", "Title", "Quarto");
        st.WriteInteger("Publisher_{P2}", "PrefFormat", 4);
        st.UpdateFile();
    }
    TfrmDLGProps& d = *dlg;
    // The dialog was built in SetUp, before these publishers were written, so its lists have to be
    // filled again.
    d.FormCreate();
    ASSERT_EQ(d.cboPublisher->count(), 2);
    d.cboPublisher->setCurrentIndex(1);
    d.cboPublisherClick();
    EXPECT_EQ(d.txtBook_PublisherGUID->text(), QStringLiteral("{P2}"));
    EXPECT_EQ(d.cboBook_PublisherPreferedFormat->currentText(), QStringLiteral("ePUB"));
    // A publisher without a preferred format leaves the list without a selection.
    d.cboPublisher->setCurrentIndex(0);
    // Choosing {P1} after {P2} shows that the preferred format is reset: {P1} stores none, and the
    // ePUB left by the previous choice must not remain.
    d.cboPublisherClick();
    EXPECT_EQ(d.txtBook_PublisherTitle->text(), QStringLiteral("Acme Books"));
    EXPECT_EQ(d.txtBook_PublisherTown->text(), QStringLiteral("Inkwell"));
    EXPECT_EQ(d.cboBook_PublisherPreferedFormat->currentIndex(), -1);
}

TEST_F(PropertiesDialog, WebButtonsOpenOnlyAddressesWhoseOwnSchemeIsWeb)
{
    TfrmDLGProps& d = *dlg;
    // Pairs each button name with the field it reads, so that the same cases run through the four
    // web buttons.
    const std::pair<const char*, QLineEdit*> buttons[] = {{"btnProj_WWW", d.txtProj_WWW},
                                                          {"btnProj_PostedURL", d.txtProj_PostedWWW},
                                                          {"btnProj_EditorWWW", d.txtProj_EditorWWW},
                                                          {"btnBook_PublisherWWW", d.txtBook_PublisherWebsite}};
    const struct {
        const char* text;
        const char* opened; // nullptr: nothing
        const char* asked;  // the start of the question or warning shown, nullptr: none
    } cases[] = {
        {"https://author.example", "https://author.example", nullptr},
        {"www.author.example", "http://www.author.example", nullptr},
        {"file:///etc/passwd#http:", nullptr, "This link names a file on this computer:\n/etc/passwd"}, // answered No
        {"javascript:alert(1)//https://x", nullptr, "Only web addresses can be launched:"},
        {"mailto:jane@example.org?http:", nullptr, "Only web addresses can be launched:"},
    };
    for (const auto& [button, box] : buttons) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(button) + " " + c.text);
            OpenedUrls urls;
            // This answerer is local to the case and separate from the fixture's, so its count of
            // requests starts at zero and the size check below applies to this case alone.
            ScriptedAnswerer asked;
            // An answer is queued just for cases that raise a request. The 0 declines, which is
            // why the file link is expected to open nothing.
            if (c.asked)
                asked.then(0);
            box->setText(QLatin1String(c.text));
            d.openMailOrWeb(QLatin1String(button));
            EXPECT_EQ(urls.encoded(), c.opened ? QStringList{QLatin1String(c.opened)} : QStringList{});
            if (c.asked) {
                ASSERT_EQ(asked.asked().size(), 1u);
                EXPECT_TRUE(asked.asked()[0].text.startsWith(QLatin1String(c.asked))) << S(asked.asked()[0].text);
            }
        }
    }
    OpenedUrls urls;
    d.txtProj_EMail->setText(QStringLiteral("jane@example.org"));
    d.openMailOrWeb(QStringLiteral("btnEMail"));
    // The second button adds nothing to the opened addresses: this test fills the first button's
    // field and leaves the editor's address alone.
    d.openMailOrWeb(QStringLiteral("btnEditorEMail"));
    EXPECT_EQ(urls.encoded(), QStringList{QStringLiteral("mailto:jane@example.org")});
}

// A pair travels as one line, wrong|right followed by four bars and CRLF. Importing compares pairs
// without regard to case and reports how many were added.
TEST_F(PropertiesDialog, QuickCorrectPairsExportAndImportOnce)
{
    TfrmDLGProps& d = *dlg;
    d.lvAutoCorrect->clear();
    // A word corrected to itself is refused with a message, which takes the queued 1. The list
    // stays empty.
    d.txtToCorrect->setText(QStringLiteral("teh"));
    d.txtCorrection->setText(QStringLiteral("teh"));
    answers.then(1);
    d.btnAutoCorrect_AddClick();
    EXPECT_EQ(d.lvAutoCorrect->topLevelItemCount(), 0);
    d.txtCorrection->setText(QStringLiteral("the"));
    d.btnAutoCorrect_AddClick();
    ASSERT_EQ(d.lvAutoCorrect->topLevelItemCount(), 1);
    // The row's user data marks it as added in this session.
    EXPECT_EQ(d.lvAutoCorrect->topLevelItem(0)->data(0, Qt::UserRole).toInt(), TfrmDLGProps::kImageAdded);

    const QString file = testenv::path(QStringLiteral("Exports/pairs"));
    // Two requests are expected: the file choice and the message after saving. The chosen name has
    // no extension, so the export appends .quilQC.
    answers.then(1, file).then(1);
    d.btnExportQuickClick();
    const QString written = file + QStringLiteral(".quilQC");
    EXPECT_EQ(testenv::readFile(written), QByteArray("teh|the||||\r\n"));
    // The export also remembers the folder of the chosen file, with its trailing slash, in the
    // open work.
    EXPECT_EQ(s.w.work().ProjectExportDir, S(testenv::path(QStringLiteral("Exports/"))));

    // The same pair comes back without a message; a line differing only in case is skipped too.
    testenv::writeFile(QStringLiteral("Exports/more.quilQC"), "TEH|THE||||\r\nadn|and||||\r\nnobars\r\n");
    answers.then(1, written);
    d.btnImportQuickClick();
    EXPECT_EQ(d.lvAutoCorrect->topLevelItemCount(), 1);
    answers.then(1, testenv::path(QStringLiteral("Exports/more.quilQC"))).then(1);
    d.btnImportQuickClick();
    // Of the three lines in more.quilQC, "TEH|THE" matches the pair already listed and "nobars"
    // has no separator, so just "adn|and" is added: 1 + 1 = 2 rows and a message of [1].
    EXPECT_EQ(d.lvAutoCorrect->topLevelItemCount(), 2);
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("[1] Entries Imported!")));
    EXPECT_TRUE(answers.allAnswered());
}

// The macro with an empty value does not reach the exported file, so the list in its Header
// section holds HERO alone.
TEST_F(PropertiesDialog, MacroFilesSkipEmptyValuesAndImportTwiceDoubles)
{
    TfrmDLGProps& d = *dlg;
    d.lvTags->clear();
    for (const auto& [name, value] : {std::pair{"HERO", "Mara"}, std::pair{"EMPTY", ""}}) {
        d.txtName->setText(QLatin1String(name));
        d.memValue->setPlainText(QLatin1String(value));
        d.btnAddClick();
    }
    const QString file = testenv::path(QStringLiteral("Exports/macros.quilCMF"));
    answers.then(1, file);
    d.btnExportTagsClick();
    // Opens the exported file anew, so that the names come from what was written and not from the
    // dialog's list.
    const TBigIniFile macros(S(file));
    TStrings names;
    macros.ReadNumberedList("Header", names);
    EXPECT_EQ(names, TStrings{"HERO"});
    EXPECT_EQ(macros.ReadString("HERO", "Var", ""), "HERO");

    d.lvTags->clear();
    // Importing does not look for names already in the list: the same one-macro file taken twice
    // into an empty list gives two rows.
    answers.then(1, file).then(1, file);
    d.btnImportTagsClick();
    d.btnImportTagsClick();
    EXPECT_EQ(d.lvTags->topLevelItemCount(), 2);
}

// Import matches names without regard to case. The work already has Whisper, so "whisper" is
// skipped and Shout is taken in: one imported, one skipped.
TEST_F(PropertiesDialog, CustomTagsExportMergesAndImportSkipsKnownNames)
{
    TfrmDLGProps& d = *dlg;
    testenv::writeFile(QStringLiteral("Exchange/tags.ctdFile"),
                       "[CustomCTDTags]\r\nCount=2\r\n1=Shout\r\n2=whisper\r\n[CustomTag_Shout]\r\nTitle=Shout\r\n"
                       "Open=[S]\r\nClose=[/S]\r\nHTMLOpenContent=<b>\r\n");
    s.w.work().ProjectInterchangeDir = S(testenv::path(QStringLiteral("Exchange/")));
    answers.then(1, testenv::path(QStringLiteral("Exchange/tags.ctdFile"))).then(1);
    d.btnTag_ImportClick();
    EXPECT_EQ(answers.asked().back().text.contains(QStringLiteral("1 items imported.\n\r1 items skipped!")), true)
        << S(answers.asked().back().text);
    // Reads the work's file from disk, which shows that importing saves the document at once,
    // without OK being pressed.
    const TBigIniFile doc(s.w.work().ProjectFileName);
    TStrings names;
    doc.ReadNumberedList("CustomCTDTags", names);
    EXPECT_EQ(names, (TStrings{"Whisper", "Shout"}));
    EXPECT_EQ(doc.ReadString("CustomTag_Shout", "HTMLOpenContent", ""), "<b>");

    // Export of the selected tag into a file that has others: merging keeps them, not merging drops them.
    testenv::writeFile(QStringLiteral("Exchange/out.ctdFile"), "[CustomCTDTags]\r\nCount=1\r\n1=Other\r\n");
    d.lvCustomTags->clearSelection();
    // Row 0 is Whisper. Shout, imported above, is not selected and therefore must be absent from
    // both exports.
    d.lvCustomTags->topLevelItem(0)->setSelected(true);
    const QString out = testenv::path(QStringLiteral("Exchange/out.ctdFile"));
    // The answers are the target file, 6 to merge with what it holds, and 1 for the closing
    // message. The merged list keeps Other first and appends Whisper.
    answers.then(1, out).then(6).then(1);
    d.btnTag_ExportClick();
    TStrings merged;
    TBigIniFile(S(out)).ReadNumberedList("CustomCTDTags", merged);
    EXPECT_EQ(merged, (TStrings{"Other", "Whisper"}));
    // The same export with 7 instead of 6 starts the file afresh, so Other, still there after the
    // merge, is gone. The selection made above still applies.
    answers.then(1, out).then(7).then(1);
    d.btnTag_ExportClick();
    TStrings alone;
    TBigIniFile(S(out)).ReadNumberedList("CustomCTDTags", alone);
    EXPECT_EQ(alone, (TStrings{"Whisper"}));
    EXPECT_TRUE(answers.allAnswered());
}

// The work's custom tags are sections named by the tags' names: a name as the work names its own
// sections, or one with a line break brought in from a file, keeps its tag apart from them.
TEST_F(PropertiesDialog, NoCustomTagNameNamesASectionOfTheWorksOwn)
{
    TfrmDLGProps& d = *dlg;
    s.w.work().ProjectInterchangeDir = S(testenv::path(QStringLiteral("Exchange/")));
    // The sections are read before the import to have something to compare with. The assertion
    // that Properties is not empty keeps that comparison from passing on two empty lists.
    const TBigIniFile before(s.w.work().ProjectFileName);
    TStrings properties;
    before.ReadSectionValues("Properties", properties);
    TStrings chapters;
    before.ReadSectionValues("ChapterList", chapters);
    ASSERT_FALSE(properties.empty());
    const std::string names[] = {"Properties", "ChapterList", "x]\n[Properties", "y\r\n[ChapterList]"};
    QByteArray file = "[CustomCTDTags]\r\nCount=4\r\n";
    // Each pass puts its numbered entry right after the Count line and appends its section at the
    // end. The entries therefore stand in falling order, 4 to 1, and it is their numbers that tell
    // which is which.
    for (std::size_t i = 0; i < std::size(names); ++i) {
        // The name is encoded to fit on one line. Written raw, "x]\n[Properties" would break the
        // section header in two and open a section of its own in the import file.
        const QByteArray stored = QByteArray::fromStdString(ini::EncodeLineBreaks(names[i]));
        file.replace("Count=4\r\n", "Count=4\r\n" + QByteArray::number(int(i) + 1) + "=" + stored + "\r\n");
        file += "[CustomTag_" + stored + "]\r\nTitle=" + stored + "\r\nOpen=[T" + QByteArray::number(int(i)) +
                "]\r\nClose=[/T]\r\n";
    }
    answers.then(1, testenv::writeFile(QStringLiteral("Exchange/typed.ctdFile"), file)).then(1);
    d.btnTag_ImportClick();
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("4 items imported."))) << S(answers.asked().back().text);

    const TBigIniFile after(s.w.work().ProjectFileName);
    // A tag name written without encoding would show here as a second [Properties] or
    // [ChapterList] section in the work's file.
    EXPECT_TRUE(after.RepeatedSections().empty());
    TStrings nowProperties;
    after.ReadSectionValues("Properties", nowProperties);
    EXPECT_EQ(nowProperties, properties);
    TStrings nowChapters;
    after.ReadSectionValues("ChapterList", nowChapters);
    EXPECT_EQ(nowChapters, chapters);
    // The lookup uses the plain names, line breaks included, so it also checks that reading
    // encodes a section name the same way as writing does. The opening tags [T0] to [T3] tell the
    // four apart.
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(after.ReadString("CustomTag_" + names[i], "Open", ""), "[T" + std::to_string(i) + "]") << names[i];
    EXPECT_TRUE(answers.allAnswered());
}

// Macro and custom tag files from another machine: a Windows-1252 file reads as its text and a
// control byte in a value ends nothing; one in a section's name or a key refuses the file with the
// line that holds it, takes nothing in and leaves the file as it was, a merge into it included.
TEST_F(PropertiesDialog, MacroAndTagFilesFromElsewhereReadWholeOrAreRefusedWithTheirLine)
{
    TfrmDLGProps& d = *dlg;
    s.w.work().ProjectInterchangeDir = S(testenv::path(QStringLiteral("Exchange/")));
    // The zero byte needs the constructor with a length: QByteArray("\0") would stop at the
    // terminator and be empty, and the round would test nothing.
    const QByteArray controls[] = {QByteArray("\x1A"), QByteArray("\x0B"), QByteArray(1, '\0'), QByteArray("\x07")};
    int round = 0;
    for (const QByteArray& c : controls) {
        SCOPED_TRACE(c.toHex().toStdString());
        // The number goes into the tag names of this round. With the same names in each round, the
        // second import would skip them as already known and could not report two items.
        const QByteArray n = QByteArray::number(++round);
        const QString macros = testenv::writeFile(
            QStringLiteral("Exchange/m.quilCMF"), "[Header]\r\nCount=2\r\n1=HERO\r\n2=PLACE\r\n\r\n[HERO]\r\nVar=HERO\r\n"
                                                  "Value=Ma" + c + "ra\r\n\r\n[PLACE]\r\nVar=PLACE\r\nValue=Caf\xE9\r\n");
        d.lvTags->clear();
        answers.then(1, macros);
        d.btnImportTagsClick();
        // Both rows must arrive. PLACE stands after the value with the control byte, so it would
        // be lost if reading stopped at that byte.
        ASSERT_EQ(d.lvTags->topLevelItemCount(), 2);
        // The single byte E9 is é in Windows-1252 and is not valid UTF-8 on its own; the expected
        // text spells the same letter in UTF-8.
        EXPECT_EQ(d.lvTags->topLevelItem(1)->text(1), QString::fromUtf8("Caf\xC3\xA9"));

        const QByteArray namedMacro = "[Header]\r\nCount=1\r\n1=HERO\r\n\r\n[HE" + c + "RO]\r\nVar=HERO\r\nValue=Mara\r\n";
        const QString badMacros = testenv::writeFile(QStringLiteral("Exchange/n.quilCMF"), namedMacro);
        d.lvTags->clear();
        answers.then(1, badMacros).then(1);
        d.btnImportTagsClick();
        EXPECT_EQ(d.lvTags->topLevelItemCount(), 0);
        EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("Line 5 holds a control character in the name of a section")))
            << S(answers.asked().back().text);
        EXPECT_EQ(testenv::readFile(badMacros), namedMacro);

        // Here the control byte sits in a title, which is a value, so both tags are imported. The
        // names of the sections and keys are kept free of it.
        const QByteArray tags = "[CustomCTDTags]\r\nCount=2\r\n1=Shout" + n + "\r\n2=Hush" + n + "\r\n[CustomTag_Shout" + n +
                                "]\r\nTitle=Sh" + c + "out\r\nOpen=[S]\r\nClose=[/S]\r\n[CustomTag_Hush" + n +
                                "]\r\nTitle=Hush\r\nOpen=[H\xE9]\r\nClose=[/H]\r\n";
        answers.then(1, testenv::writeFile(QStringLiteral("Exchange/t.ctdFile"), tags)).then(1);
        d.btnTag_ImportClick();
        EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("2 items imported."))) << S(answers.asked().back().text);
        // Reads the document held in memory, where the tag's é is already stored as UTF-8 instead
        // of the byte it had in the file.
        EXPECT_EQ(s.w.work().ProjectIni->ReadString("CustomTag_Hush" + n.toStdString(), "Open", ""), "[H\xC3\xA9]");

        const QByteArray keyed = "[CustomCTDTags]\r\nCount=1\r\n1=Other\r\n[CustomTag_Other]\r\nOp" + c + "en=[O]\r\n";
        const QString out = testenv::writeFile(QStringLiteral("Exchange/k.ctdFile"), keyed);
        answers.then(1, out).then(1);
        d.btnTag_ImportClick();
        EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("Line 5 holds a control character in the key"))) << S(answers.asked().back().text);
        d.lvCustomTags->clearSelection();
        d.lvCustomTags->topLevelItem(0)->setSelected(true);
        // The answers are the target file, 6 to merge, and 1 for the refusal. Merging has to read
        // the target first, so it meets the same error as the import did.
        answers.then(1, out).then(6).then(1);
        d.btnTag_ExportClick();
        EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("Line 5 holds a control character in the key"))) << S(answers.asked().back().text);
        EXPECT_EQ(testenv::readFile(out), keyed) << "the merge wrote nothing";
    }
    EXPECT_TRUE(answers.allAnswered());
}

// The word is trimmed and lowered before it is compared and stored: " Mara " is saved as mara, and
// MARA then counts as already present.
TEST_F(PropertiesDialog, NamesGoIntoTheCapitalisationListOnce)
{
    TfrmDLGProps& d = *dlg;
    d.txtToCorrect->setText(QStringLiteral(" Mara "));
    answers.then(1);
    d.btnAddToNamesCapsListClick();
    d.txtToCorrect->setText(QStringLiteral("MARA"));
    answers.then(1);
    d.btnAddToNamesCapsListClick();
    TStrings names;
    settingsOnDisk(s.w.prefs()).ReadNumberedList("NamesCapital", names);
    EXPECT_EQ(names, TStrings{"mara"});
    const QString shown = answers.texts().join(QLatin1Char('|'));
    EXPECT_TRUE(shown.contains(QStringLiteral("mara - Added to names capitalization list.")));
    EXPECT_TRUE(shown.contains(QStringLiteral("mara - Not added to list!")));
    // The last attempt was refused as a duplicate, so the field is emptied in that case too.
    EXPECT_TRUE(d.txtToCorrect->text().isEmpty());
}

// LastExportFile decides what Quick Save does: with a .quilQC name it writes there straight away,
// otherwise it opens the export dialog.
TEST_F(PropertiesDialog, QuickSaveWritesToTheLastQuickCorrectExportOnly)
{
    TfrmDLGProps& d = *dlg;
    for (const auto& [wrong, right] : {std::pair{"teh", "the"}, std::pair{"adn", "and"}}) {
        d.txtToCorrect->setText(QLatin1String(wrong));
        d.txtCorrection->setText(QLatin1String(right));
        d.btnAutoCorrect_AddClick();
    }
    const QString first = testenv::path(QStringLiteral("Exports/first.quilQC"));
    // No export yet: the export dialog asks for the file.
    answers.then(1, first).then(1);
    d.btnQuickSaveClick();
    // This is the first request of the test, so adding the two pairs raised no message.
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Export Quick Correct List..."));
    EXPECT_EQ(testenv::readFile(first), QByteArray("adn|and||||\r\nteh|the||||\r\n"));

    // Deleting a QTreeWidgetItem also takes it out of its tree. Row 0 is adn although teh was
    // added first, because the list is kept sorted.
    delete d.lvAutoCorrect->topLevelItem(0);
    // One answer is enough this time. It is for the message, as no file is asked for.
    answers.then(1);
    d.btnQuickSaveClick();
    EXPECT_EQ(testenv::readFile(first), QByteArray("teh|the||||\r\n"));
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("(first.quilQC)")));

    // After a macro export the extension sends it to the export dialog again.
    answers.then(1, testenv::path(QStringLiteral("Exports/m.quilCMF")));
    d.btnExportTagsClick();
    // The 0 cancels the export dialog, whose caption is all that the next check needs.
    answers.then(0);
    d.btnQuickSaveClick();
    EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Export Quick Correct List..."));
    EXPECT_TRUE(answers.allAnswered());
}

// The argument false selects the footer, true the header. Saving twice to the same file must leave
// one history entry, in the footer's list and not in the header's.
TEST_F(PropertiesDialog, SavingTheFooterEntersItsHistoryOnce)
{
    TfrmDLGProps& d = *dlg;
    d.memFooter->setPlainText(QStringLiteral("<p>Thanks</p>"));
    const QString file = testenv::path(QStringLiteral("Exports/footer.html"));
    answers.then(1, file).then(1, file);
    d.htmlSaveAs(false);
    d.htmlSaveAs(false);
    EXPECT_EQ(comboItems(d.cboFooterMRU), QStringList{file});
    EXPECT_EQ(d.cboHeaderMRU->count(), 0);
    // The saved text ends with a CRLF that the editor's text did not have.
    EXPECT_EQ(testenv::readFile(file), QByteArray("<p>Thanks</p>\r\n"));
}

TEST_F(PropertiesDialog, FailedSavesAreReportedAndEnterNoHistory)
{
    TfrmDLGProps& d = *dlg;
    d.txtToCorrect->setText(QStringLiteral("teh"));
    d.txtCorrection->setText(QStringLiteral("the"));
    d.btnAutoCorrect_AddClick();
    // A plain file takes the place where the path below needs a folder, so creating plain/saved
    // must fail whatever rights the user running the test has.
    testenv::writeFile(QStringLiteral("plain"), "a file, not a folder");
    const QString nowhere = testenv::path(QStringLiteral("plain/saved"));
    const std::pair<const char*, std::function<void()>> saves[] = {
        {"notes Save As", [&d] { d.btnNotes_SaveAsClick(); }},
        {"disclaimer Save", [&d] { d.btnDisc_SaveClick(); }},
        {"header Save As", [&d] { d.htmlSaveAs(true); }},
        {"macro value to a file", [&d] { d.ToolButton14Click(); }},
        {"quick-correct Export", [&d] { d.btnExportQuickClick(); }},
    };
    for (const auto& [name, save] : saves) {
        SCOPED_TRACE(name);
        // Each save takes two answers, the chosen file and then the error message.
        answers.then(1, nowhere).then(1);
        save();
        // Stops at the first mismatch, because an answer left in the queue would be taken by the
        // next save and blur which of them failed.
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_TRUE(answers.asked().back().text.startsWith(QStringLiteral("The file could not be written:")))
            << answers.asked().back().text.toStdString();
    }
    EXPECT_EQ(d.cboDiscMRU->count(), 0);
    EXPECT_EQ(d.cboHeaderMRU->count(), 0);
    EXPECT_TRUE(d.LastExportFile.empty()) << "Quick Save does not aim at a file never written";
    // Quick Save to a file that cannot be written says so instead of claiming the entries saved.
    d.LastExportFile = S(nowhere) + ".quilQC";
    answers.then(1);
    d.btnQuickSaveClick();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.asked().back().text.startsWith(QStringLiteral("The file could not be written:")));
}

TEST_F(PropertiesDialog, HistoryButtonsRefillTheirFieldsFromTheListTheyEdited)
{
    TfrmDLGProps& d = *dlg;
    // The history editor's OK with an entry added.
    auto addEntry = [](const std::string& entry) {
        // The entry is captured by copy. The parameter refers to a temporary string that is gone
        // once the call ends, while the returned function runs later, during the click.
        return [entry](platform::ModalRequest& r) {
            auto* editor = qobject_cast<TfrmDLGMRU*>(r.dialog);
            EXPECT_NE(editor, nullptr);
            if (editor) {
                TStrings entries = editor->entries();
                entries.push_back(entry);
                editor->setEntries(entries);
            }
            return platform::ModalAnswer{1, QString()};
        };
    };
    QComboBox* thought = d.tagOption(QStringLiteral("cboThought_Open_HTML"));
    // Text typed but not in the history has to survive the refill: the drop-down's entries are
    // replaced, its edit line is not.
    thought->setEditText(QStringLiteral("typed"));
    answers.then(addEntry("<q>"));
    d.findChild<QToolButton*>(QStringLiteral("btnAN_Open_HTML1"))->click();
    EXPECT_EQ(comboItems(thought), QStringList{"<q>"});
    EXPECT_EQ(thought->currentText(), QStringLiteral("typed"));
    TStrings stored;
    // Read back from disk, as the edited list is saved to the settings when the editor closes with
    // OK and does not wait for the dialog's own OK.
    settingsOnDisk(s.w.prefs()).ReadNumberedList("TagOptions_Thought_Open_HTML", stored);
    EXPECT_EQ(stored, TStrings{"<q>"});

    // A chapter list edited from beside the break field is offered in both drop-downs.
    answers.then(addEntry("~ ~ ~"));
    d.findChild<QToolButton*>(QStringLiteral("btnMRU_Chapter_LaTeX1"))->click();
    EXPECT_EQ(comboItems(d.tagOption(QStringLiteral("cboChapter_LaTeX"))), QStringList{"~ ~ ~"});
    EXPECT_EQ(comboItems(d.tagOption(QStringLiteral("cboBreak_LaTeX"))), QStringList{"~ ~ ~"});
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(PropertiesDialog, HeaderAndFooterToolBarsWorkOnTheirOwnEditor)
{
    TfrmDLGProps& d = *dlg;
    // The ASSERT returns from this lambda alone, not from the test. It needs a function returning
    // void, which the lambda is.
    auto click = [&d](const char* name) {
        QToolButton* b = d.findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    };
    d.memHeader->setPlainText(QStringLiteral("<style>p{}</style>"));
    // No is tried before Yes, so that the first check still has content to lose.
    answers.then(TfrmAsk::ResultNo);
    click("btnHeaderNew");
    EXPECT_EQ(d.memHeader->toPlainText(), QStringLiteral("<style>p{}</style>"));
    answers.then(TfrmAsk::ResultYes);
    click("btnHeaderNew");
    EXPECT_EQ(d.memHeader->toPlainText(), QString());
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("This will clear the current contents, are you sure?"));

    const QString head = testenv::writeFile(QStringLiteral("Exports/head.html"), "<meta charset=\"utf-8\">\r\n<b>\r\n");
    answers.then(1, head);
    click("btnHeaderOpen");
    EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Load File into Header..."));
    // The CRLF pairs of the file become single line breaks in the editor, and the one at its end
    // adds no empty last line.
    EXPECT_EQ(d.memHeader->toPlainText(), QStringLiteral("<meta charset=\"utf-8\">\n<b>"));
    EXPECT_EQ(comboItems(d.cboHeaderMRU), QStringList{head});
    EXPECT_EQ(d.cboFooterMRU->count(), 0) << "each page keeps its own history";

    // Choosing the file again from the history reloads it; an entry whose file is gone changes nothing.
    d.memHeader->setPlainText(QStringLiteral("edited"));
    d.cboHeaderMRU->setCurrentIndex(0);
    // The signal is emitted by hand because QComboBox sends activated() for a user's choice and
    // not for setCurrentIndex().
    Q_EMIT d.cboHeaderMRU->activated(0);
    EXPECT_EQ(d.memHeader->toPlainText(), QStringLiteral("<meta charset=\"utf-8\">\n<b>"));
    QFile::remove(head);
    d.memHeader->setPlainText(QStringLiteral("kept"));
    Q_EMIT d.cboHeaderMRU->activated(0);
    EXPECT_EQ(d.memHeader->toPlainText(), QStringLiteral("kept"));

    // Cut, copy and paste act on the footer's own editor, through the clipboard.
    d.memFooter->setPlainText(QStringLiteral("<hr>notice"));
    QTextCursor c = d.memFooter->textCursor();
    c.setPosition(0);
    // Positions 0 to 4 cover exactly "<hr>", the text expected on the clipboard after the cut.
    c.setPosition(4, QTextCursor::KeepAnchor);
    d.memFooter->setTextCursor(c);
    click("btnFooterCut");
    EXPECT_EQ(d.memFooter->toPlainText(), QStringLiteral("notice"));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("<hr>"));
    // Moves the cursor behind "notice", so that the paste appends there and gives "notice<hr>".
    d.memFooter->moveCursor(QTextCursor::End);
    click("btnFooterPaste");
    EXPECT_EQ(d.memFooter->toPlainText(), QStringLiteral("notice<hr>"));
    d.memFooter->selectAll();
    click("btnFooterCopy");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("notice<hr>"));
    EXPECT_EQ(d.memHeader->toPlainText(), QStringLiteral("kept"));
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(PropertiesDialog, QuickCorrectFieldButtonsPasteSearchAndCheckSpelling)
{
    TfrmDLGProps& d = *dlg;
    auto click = [&d](const char* name) {
        QToolButton* b = d.findChild<QToolButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr) << name;
        b->click();
    };
    QApplication::clipboard()->setText(QStringLiteral("recieve"));
    click("btnPasteToCorrect");
    EXPECT_EQ(d.txtToCorrect->text(), QStringLiteral("recieve"));
    QApplication::clipboard()->setText(QStringLiteral("receive"));
    click("btnPasteToCorrect1");
    EXPECT_EQ(d.txtCorrection->text(), QStringLiteral("receive"));

    // The web search goes to the search site the author set for the look-ups.
    {
        // The address is saved before the search buttons are clicked. The encoded search text is
        // appended to its end, so it has to stop right after "text=".
        TBigIniFile& settings = s.w.prefs().SettingsIni();
        settings.WriteString("Lookups", "Search", "https://search.example/find?text=");
        settings.UpdateFile();
    }
    OpenedUrls urls;
    d.txtToCorrect->setText(QStringLiteral(" fish & chips "));
    d.txtCorrection->setText(QStringLiteral("   "));
    click("btnSearchGoogleToCorrect");
    click("btnSearchGoogleToCorrect1"); // blank: nothing opened
    // The blanks around the text are trimmed, inner ones become plus signs and the ampersand
    // becomes %26. Left as it is, the ampersand would end the search text at "fish".
    EXPECT_EQ(urls.encoded(), QStringList{QStringLiteral("https://search.example/find?text=fish+%26+chips")});

    const QString dict = testenv::writeFile(QStringLiteral("Main.dict"), "the\r\nthey\r\nhouse\r\n");
    // A word list of three words makes the results predictable: "house" is correct, and "they" is
    // there to be suggested for "Tehy". This has to be in place before the spelling buttons are
    // clicked.
    s.w.prefs().WordLists = std::make_unique<TWordLists>(S(dict), S(testenv::path(QStringLiteral("Custom.dict"))));
    ASSERT_TRUE(s.w.prefs().WordLists->LoadUserDictionary());
    d.txtToCorrect->setText(QStringLiteral("  "));
    answers.then(1);
    click("btnCheckWord");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Cannot check empty field!"));
    // The second check button reads the correction field, so the blank left in the other field
    // does not matter here.
    d.txtCorrection->setText(QStringLiteral("house"));
    answers.then(1);
    click("btnCheckWordCorrection");
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Word spelled correctly!"));
    // A capital at the start of the checked word is kept on the suggestion chosen.
    answers.then([](platform::ModalRequest& r) {
        // A request need not carry a dialog, so the pointer is tested before the search. A missing
        // list then fails the expectation instead of crashing the test.
        auto* words = r.dialog ? r.dialog->findChild<QListWidget*>(QStringLiteral("lbWords")) : nullptr;
        EXPECT_NE(words, nullptr);
        if (words)
            for (QListWidgetItem* i : words->findItems(QStringLiteral("they"), Qt::MatchExactly))
                words->setCurrentItem(i);
        return platform::ModalAnswer{1, QString()};
    });
    d.txtToCorrect->setText(QStringLiteral("Tehy"));
    click("btnCheckWord");
    // The list offers "they" in small letters. The capital of "Tehy" is carried over, and the
    // result goes into the correction field, not back into the field that was checked.
    EXPECT_EQ(d.txtCorrection->text(), QStringLiteral("They"));
    EXPECT_TRUE(answers.allAnswered());
}

} // namespace


// The dialog needs no main window: the open work and the settings are all it reads and writes.
TEST(PropertiesWithoutWindow, WorksOnTheOpenWorkAndTheSettingsAlone)
{
    ScriptedAnswerer answers;
    const QString file = testenv::writeFile(QStringLiteral("Alone/Lighthouse.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/properties.quil"))));
    // The dialog uses both the name and the document, so the two are set here for the same file.
    // Work and settings are declared before the dialog and therefore outlive it.
    TOpenWork work;
    work.ProjectFileName = S(file);
    work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
    TProgramSettings prefs;
    // The path is set before the first call of SettingsIni(), so that the publishers go into this
    // test's own file.
    prefs.Paths.SettingsFileName = S(testenv::path(QStringLiteral("Alone/settings.ini")));
    {
        TBigIniFile& st = prefs.SettingsIni();
        st.WriteNumberedList("Publishers", {"{P1}"});
        st.WriteString("Publisher_{P1}", "Title", "Acme Books");
        st.UpdateFile();
    }

    TfrmDLGProps d(work, prefs);
    // The work's custom tags and the settings' publishers are shown.
    ASSERT_EQ(d.lvCustomTags->topLevelItemCount(), 1);
    EXPECT_EQ(d.lvCustomTags->topLevelItem(0)->text(0), QStringLiteral("Whisper"));
    ASSERT_EQ(d.cboPublisher->count(), 1);

    // The publisher button runs what the caller gave it, then reads the publishers again.
    int managerRuns = 0;
    // The callback stands in for the publisher manager and adds {P2} to the settings file. Two
    // rows after the click show that the list is read after the callback returns, not before.
    d.OpenPublisherManager = [&] {
        ++managerRuns;
        TBigIniFile& st = prefs.SettingsIni();
        st.WriteNumberedList("Publishers", {"{P1}", "{P2}"});
        st.WriteString("Publisher_{P2}", "Title", "Quarto");
        st.UpdateFile();
    };
    d.btnPublisherManagerClick();
    EXPECT_EQ(managerRuns, 1);
    ASSERT_EQ(d.cboPublisher->count(), 2);
    EXPECT_EQ(d.cboPublisher->itemText(1), QStringLiteral("Quarto"));

    // A custom tag added goes into the work's document and onto its disk.
    d.txtTag_Title->setText(QStringLiteral("Shout"));
    // The tag is typed without brackets and stored with them: S becomes [S].
    d.txtTag_Open->setText(QStringLiteral("S"));
    d.txtTag_Close->setText(QStringLiteral("/S"));
    d.btnCTAddClick();
    TStrings names;
    // Each check opens the work's file again, so it sees what btnCTAddClick() wrote to disk and
    // not the document in memory.
    TBigIniFile(work.ProjectFileName).ReadNumberedList("CustomCTDTags", names);
    EXPECT_EQ(names, (TStrings{"Whisper", "Shout"}));
    EXPECT_EQ(TBigIniFile(work.ProjectFileName).ReadString("CustomTag_Shout", "Open", ""), "[S]");
    EXPECT_TRUE(answers.allAnswered());
}
