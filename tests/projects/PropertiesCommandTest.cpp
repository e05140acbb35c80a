/*
 * Runs the properties command in a real main window and compares three places: the dialog, the
 * work in memory and the files on disk. open() loads a copy of the sample work; run() queues the
 * scripted answers and only then triggers the action, since the dialog is modal and takes its
 * answer while the command is running. Result 1 stands for OK and writes the values back, 0 for
 * Cancel and drops them, except for the custom tag buttons, which write at once. The last test
 * checks the drop-down history function without a window.
 */
#include "ProjectsTestSupport.h"

#include "core/CaseBlindLists.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "work/ProjectProperties.h"
#include "projects/PropertiesHistory.h"
#include "projects/uDLGProperties.h"
#include "tools/WorksRegistry.h"
#include "testpaths.h"
#include "harness/LocaleDates.h"
#include "harness/SettingsOnDisk.h"
#include "window/DateBox.h"
#include "window/uNotify.h"

#include <QComboBox>
#include <array>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

using Step = std::function<void(TfrmDLGProps&)>;

// Keeps the stored order, so a comparison also checks the sequence. A section without entries
// gives an empty list, which the tests use to show that nothing was stored.
TStrings list(const TBigIniFile& doc, const std::string& section)
{
    TStrings items;
    doc.ReadNumberedList(section, items);
    return items;
}

// Lists the entries of the drop-down, not its edit text: what setEditText puts in the box doesn't
// appear here.
QStringList comboItems(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

// Reads one column of the top-level rows in the order shown, so a comparison also covers the
// sorting.
QStringList rows(const QTreeWidget* lv, int column)
{
    QStringList out;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        out << lv->topLevelItem(i)->text(column);
    return out;
}

// Googletest builds a new object of this class for each test, so every test starts with its own
// window and an empty answer script.
class PropertiesCommand : public ::testing::Test {
protected:
    // The format lives outside the fixture. It is fixed here so that stored texts such as
    // 10/03/2025 don't depend on the machine, and TearDown puts the earlier one back for later
    // tests.
    void SetUp() override { platform::setShortDateFormat(platform::TShortDateFormat("dd/MM/yyyy", '/')); }
    void TearDown() override { platform::setShortDateFormat(saved_); }

    // The sample work opened in the studio.
    void open()
    {
        // The sample is copied because the command and the save write to the work's file; the
        // fixture itself has to stay as it is.
        const QString file = testenv::writeFile(QStringLiteral("Works/Lighthouse.quil"),
                                                testenv::readFile(testenv::fixture(QStringLiteral("projects/properties.quil"))));
        // A failed assertion here leaves only open(), not the test that called it.
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
    }
    // Runs the command; `step` sees the filled dialog and the dialog then closes with `result`;
    // `inner` answers the windows the step opens, in order.
    void run(int result, const Step& step = {}, const std::vector<int>& inner = {})
    {
        // The step is captured by value because the script keeps this lambda until the dialog
        // comes up.
        answers.then([step, result](platform::ModalRequest& r) {
            auto* dlg = qobject_cast<TfrmDLGProps*>(r.dialog);
            EXPECT_NE(dlg, nullptr);
            if (dlg && step)
                step(*dlg);
            return platform::ModalAnswer{result, QString()};
        });
        // Queued behind the dialog's own answer: the dialog asks first, and the inner windows ask
        // while its step is still running.
        for (int a : inner)
            answers.then(a);
        s.trigger("actFileProperties");
        // Also fails when a window listed in `inner` never opened.
        EXPECT_TRUE(answers.allAnswered());
    }
    // Gives a new object at each call, so call it again after a command instead of keeping an
    // earlier one.
    TBigIniFile settings() const { return settingsOnDisk(s.w.prefs()); }

    // Initialised while the fixture is constructed, which comes before SetUp, so it holds the
    // format from before the test.
    platform::TShortDateFormat saved_ = platform::shortDateFormat();
    // Declared before the window, so the script is there when the window is built and is destroyed
    // after it.
    ScriptedAnswerer answers;
    Studio s;
};

TEST_F(PropertiesCommand, DoesNothingWithoutAWork)
{
    // Calls the handler directly, because trigger() asserts that the action is enabled. The
    // handler itself has to stop when no work is open.
    s.projects().actFilePropertiesExecute();
    EXPECT_TRUE(answers.asked().empty());
}

// The step first checks what the dialog shows, then edits three fields. After Cancel neither those
// edits nor the defaults the dialog filled in may have reached the work or its file.
TEST_F(PropertiesCommand, FillsTheDialogFromTheWorkAndCancelKeepsIt)
{
    open();
    run(0, [](TfrmDLGProps& d) {
        EXPECT_EQ(d.txtProj_GUID->text(), QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
        EXPECT_EQ(d.txtProj_Title->text(), QStringLiteral("The Lighthouse"));
        EXPECT_EQ(d.cboProj_Series->currentText(), QStringLiteral("Coast Tales"));
        EXPECT_EQ(d.seProj_SeriesOrder->value(), 3);
        EXPECT_EQ(d.cboProj_Status->currentText(), QStringLiteral("Draft"));
        EXPECT_EQ(d.cboProj_Rating->currentText(), QStringLiteral("T"));
        EXPECT_EQ(d.deProj_CreationDate->date(), QDate(2024, 1, 2));
        EXPECT_EQ(d.txtBook_PublisherTown->text(), QStringLiteral("Harbourton"));
        // Missing rating names and stage goals show their defaults (today is 10 March 2025).
        const QStringList ratings{d.txtProj_Rating01->text(), d.txtProj_Rating02->text(), d.txtProj_Rating03->text(),
                                  d.txtProj_Rating04->text(), d.txtProj_Rating05->text()};
        EXPECT_EQ(ratings, (QStringList{"Relevance", "Tension", "Humour", "Quality", "General"}));
        // The goals default to today and then steps of 14 days: 10 March, 24 March, 7 April, 21
        // April, 5 May.
        EXPECT_EQ(d.deOverview->date(), QDate(2025, 3, 10));
        EXPECT_EQ(d.deDraft->date(), QDate(2025, 3, 24));
        EXPECT_EQ(d.deEdit1->date(), QDate(2025, 4, 7));
        EXPECT_EQ(d.deEdit2->date(), QDate(2025, 4, 21));
        EXPECT_EQ(d.deComplete->date(), QDate(2025, 5, 5));
        // A quick-correct line without "|" is not shown.
        EXPECT_EQ(rows(d.lvAutoCorrect, 0), (QStringList{"adn", "teh"}));
        EXPECT_EQ(rows(d.lvTags, 1), (QStringList{"Mara", "Harbourton"}));
        EXPECT_EQ(rows(d.lvCustomTags, 1), QStringList{"[W]"});
        EXPECT_EQ(d.memProj_Notes->toPlainText(), QStringLiteral("First note\nSecond note"));
        EXPECT_EQ(d.memHeader->toPlainText(), QStringLiteral("<style>p{margin:0}</style>"));
        EXPECT_EQ(d.tagOption(QStringLiteral("cboScene_Open_HTML"))->currentText(), QStringLiteral("<h3 class=\"scene\">"));
        EXPECT_TRUE(d.deExport->text().endsWith(QLatin1Char('/')));

        d.txtProj_Title->setText(QStringLiteral("Thrown Away"));
        d.txtProj_Rating01->setText(QStringLiteral("Pace"));
        d.cboProj_Series->setEditText(QStringLiteral("Storm Cycle"));
    });

    EXPECT_EQ(s.w.work().ProjectProperties->Title, "The Lighthouse");
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "The Lighthouse");
    // The box showed "Relevance" for this rating, but that was only a default. Reading with
    // "absent" shows that the key was never written.
    EXPECT_EQ(doc.ReadString("Properties", "Rating01", "absent"), "absent");
    EXPECT_EQ(doc.ReadString("StageGoals", "Overview", "absent"), "absent");
    // The list keeps its stored order and even the line the dialog didn't show.
    EXPECT_EQ(list(doc, "AutoCorrect"), (TStrings{"teh|the|||", "brokenline", "adn|and|||"}));
    // A series typed before Cancel is not remembered, and the work is registered all the same.
    EXPECT_EQ(list(settings(), "SeriesMRU"), TStrings{});
    // An empty setting means that the default registry path is in use.
    const std::string registry = s.w.prefs().Settings.RegistryFile.empty() ? s.w.prefs().Paths.RegistryFileName : s.w.prefs().Settings.RegistryFile;
    const auto entries = ReadRegistryEntries(registry);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].GUID, "{11111111-2222-3333-4444-555555555555}");
    EXPECT_EQ(entries[0].Title, "The Lighthouse");
}

// Edits one value of each kind, closes with OK, then checks the work in memory, its file and the
// settings. Fields left alone matter too, since OK also stores the defaults the dialog showed.
TEST_F(PropertiesCommand, OkWritesTheEditedValuesBack)
{
    {
        TBigIniFile& st = s.w.prefs().SettingsIni();
        st.WriteString("Options", "DefaultChapterFile", "/defaults/chapter.txt");
        st.UpdateFile();
    }
    open();
    const std::string paragraph(400, 'w');
    run(1, [&](TfrmDLGProps& d) {
        d.txtProj_Title->setText(QStringLiteral("Changed Title"));
        // The blanks around the text are trimmed. With the premise box emptied on the next line,
        // this summary is what the work gets as its premise.
        d.txtProj_Summary->setText(QStringLiteral("  New summary  "));
        d.memPremise->clear();
        // This file doesn't exist, so the work ends up with the path from the settings,
        // /defaults/chapter.txt.
        d.feDefaultChapterFile->setText(QStringLiteral("/nowhere/chapter.txt"));
        d.txtProj_Rating01->setText(QStringLiteral("Pace"));
        d.txtBook_PublisherTown->setText(QStringLiteral("Port Ellis"));
        d.cboProj_Category->setEditText(QStringLiteral("Mystery"));
        d.cboProj_SubCategory->setEditText(QString());
        d.memProj_Notes->setPlainText(Q(paragraph));
        d.tagOption(QStringLiteral("cboAN_Open_Text"))->setEditText(QStringLiteral("(("));
        d.txtToCorrect->setText(QStringLiteral("recieve"));
        d.txtCorrection->setText(QStringLiteral("receive"));
        d.btnAutoCorrect_AddClick();
        // The macro has to be the current row before the delete button's handler is called. Taking
        // [0] relies on the sample work having a TOWN macro.
        d.lvTags->setCurrentItem(d.lvTags->findItems(QStringLiteral("TOWN"), Qt::MatchExactly)[0]);
        d.btnDeleteClick();
    }, {6}); // "Are you sure?" before the macro goes

    const TProjectProperties& p = *s.w.work().ProjectProperties;
    EXPECT_EQ(p.Title, "Changed Title");
    EXPECT_EQ(p.Premise, "New summary");
    EXPECT_EQ(p.DefaultChapterFile, "/defaults/chapter.txt");
    // The new values are already in the file, as the reread below shows, yet the work still counts
    // as modified.
    EXPECT_TRUE(s.w.work().IsModified());
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "Changed Title");
    EXPECT_EQ(doc.ReadString("Properties", "Premise", ""), "New summary");
    EXPECT_EQ(doc.ReadString("Properties", "Rating01", ""), "Pace");
    // Not edited: the default name shown in the box becomes a stored value on OK.
    EXPECT_EQ(doc.ReadString("Properties", "Rating02", ""), "Tension");
    EXPECT_EQ(doc.ReadString("Properties", "PublisherTown", ""), "Port Ellis");
    EXPECT_EQ(doc.ReadString("Export", "AN_Text_Open", ""), "((");
    EXPECT_EQ(doc.ReadString("Export", "Speech_Text_Open", ""), "\"");
    EXPECT_EQ(doc.ReadString("StageGoals", "Overview", ""), "10/03/2025");
    EXPECT_EQ(doc.ReadString("StageGoals", "Complete", ""), "05/05/2025");
    EXPECT_TRUE(QString::fromStdString(doc.ReadString("Project", "LastExportDir", "")).endsWith(QLatin1Char('/')));
    // The list is rebuilt from the rows of the dialog, so it comes back sorted, with the new pair
    // in it and without "brokenline", which had no row.
    EXPECT_EQ(list(doc, "AutoCorrect"), (TStrings{"adn|and|||", "recieve|receive|||", "teh|the|||"}));
    // A deleted macro leaves the list; its value section stays.
    EXPECT_EQ(list(doc, "ZizaTags"), (TStrings{"HERO"}));
    EXPECT_EQ(doc.ReadString("var_TOWN", "Value", ""), "Harbourton");
    // One paragraph is one stored line, however the editor wrapped it.
    EXPECT_EQ(list(doc, "PropertyNotes"), (TStrings{paragraph}));
    const TStrings categories = list(settings(), "PropertiesCategories");
    EXPECT_NE(IndexIgnoringCase(categories, "Mystery"), -1);
    // Empty text is an entry of its own in this list; the subcategory was left empty above.
    EXPECT_NE(IndexIgnoringCase(categories, ""), -1);
}

// The example work opened where the short date is "d MM yyyy": its dates show as stored
// ("01/03/2025", day first) and, left alone in the properties, stand as they were through OK and Save.
TEST_F(PropertiesCommand, TheExamplesDatesStandThroughOkAndSaveUnderAnotherDateFormat)
{
    // Replaces the format from SetUp and has to come before the load, so that the dates are read
    // under it.
    platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(QLocale::c()));
    const QString file = testenv::writeFile(QStringLiteral("Works/quillaro.quil"),
                                            testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")));
    ASSERT_TRUE(s.projects().LoadProject(S(file)));
    // The step only looks. Dates nobody touched must not be rewritten in the current format.
    run(1, [](TfrmDLGProps& d) {
        EXPECT_EQ(d.deProj_CreationDate->date(), QDate(2025, 3, 1));
        EXPECT_EQ(d.deProj_DraftDate->date(), QDate(2025, 3, 1));
        EXPECT_EQ(d.deProj_CompletedDate->date(), QDate(1990, 1, 1));
    });
    s.trigger("actFileSave");
    const QByteArray saved = testenv::readFile(file);
    // Matching from the line break before the key to the one after the value rules out a longer
    // key or a value with extra text.
    for (const char* line : {"CreatedDate=01/03/2025", "DraftOn=01/03/2025", "CompletedOn=01/01/1990",
                             "Edit1On=01/01/1990", "Edit2On=01/01/1990", "PublishedOn=01/01/1990",
                             "DiscontinuedOn=01/01/1990"})
        EXPECT_TRUE(saved.contains(QByteArray("\n") + line + "\r\n")) << line;
    EXPECT_EQ(s.w.work().ProjectProperties->CreatedDate, QDate(2025, 3, 1));
}

// The work's dates and stage goals of any year (1066, 1605, the days before 14 September 1752,
// 9999) show as stored and stand through OK, a change elsewhere and Save, under day-first and
// month-first locales; a goal typed or pasted there is stored as given. A date no box shows (the year 50)
// is kept as stored and said.
TEST_F(PropertiesCommand, DatesOfAnyYearStandThroughOkAndSave)
{
    // The names are bound by position, so they have to follow the member order of
    // THistoricalDates.
    const auto [norman, gunpowder, oldStyle, last] = testenv::THistoricalDates{};
    for (const auto& l : testenv::kDateEntries) {
        SCOPED_TRACE(testenv::dateEntryName(l));
        // A named object, so it lasts until the end of this turn; the work is loaded, edited and
        // saved while it exists.
        const testenv::LocaleDates dates(l.locale);
        const auto text = testenv::storedDateText;
        const std::string romanText = "30/07/0050";
        // The sample is changed by text replacement, which does nothing when the text isn't found.
        // The fixture therefore has to keep this exact CreatedDate line and, for the goals, the
        // [PropertyNotes] heading.
        QByteArray work = testenv::readFile(testenv::fixture(QStringLiteral("projects/properties.quil")));
        work.replace("CreatedDate=02/01/2024\r\n",
                     QByteArray::fromStdString("CreatedDate=" + text(gunpowder) + "\r\nDraftOn=" + text(norman) +
                                               "\r\nEdit1On=" + text(oldStyle) + "\r\nEdit2On=" + text(last) +
                                               "\r\nCompletedOn=" + romanText + "\r\n"));
        work.replace("[PropertyNotes]\r\n",
                     QByteArray::fromStdString("[StageGoals]\r\nOverview=" + text(norman) + "\r\nDraft=" +
                                               text(gunpowder) + "\r\nEdit01=" + text(oldStyle) + "\r\nEdit02=" +
                                               text(last) + "\r\nComplete=" + romanText + "\r\n[PropertyNotes]\r\n"));
        const QString file = testenv::writeFile(QStringLiteral("Works/Lighthouse.quil"), work);
        ASSERT_TRUE(s.projects().LoadProject(S(file)));
        run(1, [&](TfrmDLGProps& d) {
            EXPECT_EQ(d.deProj_CreationDate->date(), gunpowder);
            EXPECT_EQ(d.deProj_DraftDate->date(), norman);
            EXPECT_EQ(d.deProj_Edit1Date->date(), oldStyle);
            EXPECT_EQ(d.deProj_Edit2Date->date(), last);
            EXPECT_EQ(d.deOverview->date(), norman);
            EXPECT_EQ(d.deEdit2->date(), last);
            d.txtProj_Title->setText(QStringLiteral("The Armada"));
            // The only date changed. It replaces the goal loaded as the 1605 date, and QDate
            // accepts it because its calendar has no gap in September 1752.
            testenv::enterDate(*d.deDraft, l.way, QDate(1752, 9, 13));
        });
        // Read before the save is triggered, so this is the message the properties command left
        // behind.
        const QString said = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
        EXPECT_TRUE(said.contains(Q("\"" + romanText + "\""))) << S(said);
        s.trigger("actFileSave");

        const TBigIniFile doc(S(file));
        EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "The Armada");
        const std::pair<const char*, std::string> kept[] = {
            {"CreatedDate", text(gunpowder)}, {"DraftOn", text(norman)}, {"Edit1On", text(oldStyle)},
            {"Edit2On", text(last)},          {"CompletedOn", romanText}};
        for (const auto& [key, value] : kept)
            EXPECT_EQ(doc.ReadString("Properties", key, ""), value) << key;
        // Draft holds the entered date; the other four goals are the texts the file started with,
        // including the one that no box could show.
        const std::pair<const char*, std::string> goals[] = {
            {"Overview", text(norman)}, {"Draft", text(QDate(1752, 9, 13))}, {"Edit01", text(oldStyle)},
            {"Edit02", text(last)},     {"Complete", romanText}};
        for (const auto& [key, value] : goals)
            EXPECT_EQ(doc.ReadString("StageGoals", key, ""), value) << key;
    }
}

// The dialog is closed with Cancel, yet the tag that was added stays and the one that was deleted
// stays out of the list: these buttons don't wait for OK.
TEST_F(PropertiesCommand, CustomTagButtonsWriteTheWorkAtOnceAndSurviveCancel)
{
    open();
    const std::string file = s.w.work().ProjectFileName;
    // Answers: the warning about a name that is not unique, then "Okay to delete [1] items?".
    run(0, [&](TfrmDLGProps& d) {
        d.txtTag_Title->setText(QStringLiteral("aside"));
        // Typed without brackets and stored as "[AS]"; the blank closing tag on the next line is
        // stored as empty text.
        d.txtTag_Open->setText(QStringLiteral("AS"));
        d.txtTag_Close->setText(QStringLiteral(" "));
        // Chosen by its index: the third box is the one stored under HTMLOpenContent, so a change
        // in the order of contentBoxes breaks this check.
        d.contentBoxes[2].second->setPlainText(QStringLiteral("<small>"));
        d.btnCTAddClick();
        {
            // Opened while the dialog is still up, which shows that the button wrote the file
            // itself.
            const TBigIniFile onDisk(file);
            EXPECT_EQ(list(onDisk, "CustomCTDTags"), (TStrings{"Whisper", "aside"}));
            EXPECT_EQ(onDisk.ReadString("CustomTag_aside", "Open", ""), "[AS]");
            EXPECT_EQ(onDisk.ReadString("CustomTag_aside", "Close", "x"), "");
            EXPECT_EQ(onDisk.ReadString("CustomTag_aside", "HTMLOpenContent", ""), "<small>");
        }
        // Differs from the existing "Whisper" only in case and still counts as taken: the warning
        // comes up and the list stays at two rows.
        d.txtTag_Title->setText(QStringLiteral("WHISPER"));
        d.txtTag_Open->setText(QStringLiteral("[x]"));
        d.btnCTAddClick();
        EXPECT_EQ(d.lvCustomTags->topLevelItemCount(), 2);

        // Deleting works on the selected rows. Clearing first makes sure that only "Whisper" goes,
        // as the question about [1] items expects.
        d.lvCustomTags->clearSelection();
        d.lvCustomTags->topLevelItem(0)->setSelected(true);
        d.btnCTDeleteClick();
        const TBigIniFile onDisk(file);
        EXPECT_EQ(list(onDisk, "CustomCTDTags"), (TStrings{"aside"}));
    }, {1, 6});
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("That custom tag name isn't unique!")));
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(list(doc, "CustomCTDTags"), (TStrings{"aside"}));
    // Delete changes only the list.
    EXPECT_EQ(doc.ReadString("CustomTag_Whisper", "Open", ""), "[W]");
}

// Types the same texts twice, first closing with Cancel and then with OK, so the only difference
// between the two results is the answer.
TEST_F(PropertiesCommand, TagOptionHistoriesAreWrittenOnOkAndNotOnCancel)
{
    {
        TBigIniFile& st = s.w.prefs().SettingsIni();
        st.WriteNumberedList("TagOptions_Scene_Open_HTML", {"<em>", "<b>"});
        st.WriteNumberedList("TagOptions_Scene_Close_HTML", {"</b>"});
        st.WriteNumberedList("TagOptions_Chapter_Text", {"Chapter"});
        st.UpdateFile();
    }
    open();
    run(0, [](TfrmDLGProps& d) {
        EXPECT_EQ(comboItems(d.tagOption(QStringLiteral("cboScene_Open_HTML"))), (QStringList{"<em>", "<b>"}));
        // The break text box offers the entries of the chapter text history; no list of its own is
        // set up here.
        EXPECT_EQ(comboItems(d.tagOption(QStringLiteral("cboBreak_Text"))), QStringList{"Chapter"});
        d.tagOption(QStringLiteral("cboScene_Open_HTML"))->setEditText(QStringLiteral("<div class=s>"));
        d.tagOption(QStringLiteral("cboScene_Close_HTML"))->setEditText(QStringLiteral("</B>"));
        d.tagOption(QStringLiteral("cboChapter_Text"))->setEditText(QStringLiteral("Chapter"));
        d.tagOption(QStringLiteral("cboBreak_Text"))->setEditText(QStringLiteral("***"));
    });
    EXPECT_EQ(list(settings(), "TagOptions_Scene_Open_HTML"), (TStrings{"<em>", "<b>"})) << "Cancel stores nothing";
    EXPECT_EQ(list(settings(), "TagOptions_Scene_Close_HTML"), (TStrings{"</b>"}));

    run(1, [](TfrmDLGProps& d) {
        d.tagOption(QStringLiteral("cboScene_Open_HTML"))->setEditText(QStringLiteral("<div class=s>"));
        d.tagOption(QStringLiteral("cboScene_Close_HTML"))->setEditText(QStringLiteral("</B>"));
        d.tagOption(QStringLiteral("cboChapter_Text"))->setEditText(QStringLiteral("Chapter"));
        d.tagOption(QStringLiteral("cboBreak_Text"))->setEditText(QStringLiteral("***"));
    });
    // Binding to a const reference keeps the returned temporary alive to the end of the test.
    const TBigIniFile& st = settings();
    // The new text is sorted in among the old entries. In the next list "</B>" adds nothing,
    // because it differs from "</b>" only in case.
    EXPECT_EQ(list(st, "TagOptions_Scene_Open_HTML"), (TStrings{"<b>", "<div class=s>", "<em>"}));
    EXPECT_EQ(list(st, "TagOptions_Scene_Close_HTML"), (TStrings{"</b>"}));
    // "***" was typed in the break text box, but the history that box shows doesn't take it up.
    EXPECT_EQ(list(st, "TagOptions_Chapter_Text"), (TStrings{"Chapter"}));

    // Opens the dialog once more to show that a stored text is offered the next time.
    run(0, [](TfrmDLGProps& d) {
        EXPECT_TRUE(comboItems(d.tagOption(QStringLiteral("cboScene_Open_HTML"))).contains(QStringLiteral("<div class=s>")));
    });
}

// The [SPEECH] group of the Tag Options page shows the work's speech texts; what is typed there
// is kept in the work on OK and in the page's histories, and Cancel keeps none of it.
TEST_F(PropertiesCommand, SpeechTextsShowAsTheWorkHoldsThemAndAreKeptOnOk)
{
    open();
    const std::string held = s.reread().ReadString("Export", "Speech_Text_Open", "absent");
    // Stops the test if the work starts with another text, as the checks after Cancel would then
    // prove nothing.
    ASSERT_EQ(held, "\"");
    struct Typed {
        const char* combo;
        const char* key;
        const char* text;
    };
    // Covers the different output formats with texts that are easily damaged on the way to the
    // file: characters outside ASCII, quotes inside a tag, a backslash and square brackets.
    const Typed typed[] = {
        {"cboSpeech_Open_Text", "Speech_Text_Open", "«"},
        {"cboSpeech_Close_Text", "Speech_Text_Close", "»"},
        {"cboSpeech_Open_HTML", "Speech_HTML_Open", "<q class=\"speech\">"},
        {"cboSpeech_Close_HTML", "Speech_HTML_Close", "</q>"},
        {"cboSpeech_Open_LaTeX", "Speech_LaTeX_Open", "\\enquote{"},
        {"cboSpeech_Close_Markdown", "Speech_MarkDown_Close", "„"},
        {"cboSpeech_Open_BBCode", "Speech_BBCode_Open", "[i]"},
    };
    const auto typeAll = [&](TfrmDLGProps& d) {
        for (const Typed& t : typed) {
            QComboBox* c = d.tagOption(QLatin1String(t.combo));
            // Leaves the lambda at the first unknown box name, before the null pointer is used.
            ASSERT_NE(c, nullptr) << t.combo;
            c->setEditText(QString::fromUtf8(t.text));
        }
    };
    // A copy, not a reference: the check after Cancel would otherwise compare the texts with
    // themselves.
    const std::array<std::string, kExportTextCount> before = s.w.work().ProjectProperties->ExportTexts;

    run(0, [&](TfrmDLGProps& d) {
        EXPECT_EQ(d.tagOption(QStringLiteral("cboSpeech_Open_Text"))->currentText(), QStringLiteral("\""));
        typeAll(d);
    });
    EXPECT_EQ(s.w.work().ProjectProperties->ExportTexts, before) << "Cancel keeps the work's texts";
    EXPECT_EQ(s.reread().ReadString("Export", "Speech_Text_Open", "absent"), "\"");
    // Adding 3 skips the "cbo" of the box name, so cboSpeech_Open_Text is looked up as
    // TagOptions_Speech_Open_Text.
    for (const Typed& t : typed)
        EXPECT_EQ(list(settings(), std::string("TagOptions_") + (t.combo + 3)), TStrings{}) << t.combo;

    run(1, typeAll);
    const TBigIniFile doc = s.reread();
    for (const Typed& t : typed)
        EXPECT_EQ(doc.ReadString("Export", t.key, "absent"), t.text) << t.key;
    EXPECT_EQ(list(settings(), "TagOptions_Speech_Open_Text"), TStrings{"«"});

    // A last look at the dialog proves the way back: what OK stored is what the boxes show.
    run(0, [&](TfrmDLGProps& d) {
        for (const Typed& t : typed)
            EXPECT_EQ(d.tagOption(QLatin1String(t.combo))->currentText(), QString::fromUtf8(t.text)) << t.combo;
    });
}

TEST_F(PropertiesCommand, NewWorkOpensThePropertiesWhenTheSettingsAsk)
{
    s.w.prefs().Settings.OnNewShowProperties = true;
    // The same two answers newWork() gives, written out because the answer for the properties
    // dialog has to be queued before the action is triggered.
    answers.then(6).then(1, testenv::path(QStringLiteral("Works/Fresh")));
    answers.then([](platform::ModalRequest& r) {
        auto* d = qobject_cast<TfrmDLGProps*>(r.dialog);
        EXPECT_NE(d, nullptr);
        if (d)
            d->txtProj_Title->setText(QStringLiteral("Named At Once"));
        // Closes the dialog with OK, and that alone has to bring the title into the file; no save
        // follows.
        return platform::ModalAnswer{1, QString()};
    });
    s.trigger("actFileNew");
    EXPECT_TRUE(answers.allAnswered());
    EXPECT_EQ(s.reread().ReadString("Properties", "Title", ""), "Named At Once");
}

// Sorting and the test for repeats both ignore case: "a", "b", "C" stay in that order, and "A" is
// dropped after "a".
TEST(PropertiesHistory, EntriesWrittenForADropDown)
{
    struct Case {
        const char* name;
        TStrings items;
        std::string text;
        // The three flags are given in this order in each row below, the same order in which
        // HistoryWithText takes them.
        bool keepEmpty, sorted, distinct;
        TStrings expected;
    };
    const Case cases[] = {
        {"new text added, sorted", {"b", "C"}, "a", false, true, true, {"a", "b", "C"}},
        {"text differing in case adds nothing", {"Saga"}, "SAGA", false, true, true, {"Saga"}},
        {"blank text adds nothing", {"x"}, "  ", false, true, true, {"x"}},
        {"empty text kept where asked", {"<hr>"}, "", true, false, false, {"<hr>", ""}},
        {"repeats dropped when distinct", {"a", "A", "b"}, "", false, false, true, {"a", "b"}},
        {"order kept unsorted", {"z", "a"}, "m", false, false, false, {"z", "a", "m"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryWithText(c.items, c.text, c.keepEmpty, c.sorted, c.distinct), c.expected) << c.name;
}

} // namespace
