/*
 * Drives the ideas window against a small document on disk and checks its rows, its status panels
 * and the stored keys. SetUp writes the document and loads it; a test then selects rows, queues
 * answers for the dialogs to come and calls an action method directly. Queuing comes first,
 * because a dialog is answered while the action is still running. Stored results are read through
 * a new TBigIniFile, so they show what reached the disk rather than what the window holds. The
 * short date format is shared by the whole process, so the fixture puts it back after a test.
 */
#include "tools/uIdeasManager.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "harness/SettingsOnDisk.h"
#include "harness/LocaleDates.h"
#include "projects/ProjectsTestSupport.h"
#include "tools/IdeasDocument.h"
#include "tools/ToolsFront.h"
#include "tools/uDLGIdeaEditor.h"
#include "tools/uDLGIdeaSearch.h"
#include "platform/ShortDate.h"
#include "window/DateBox.h"
#include "window/uNotify.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTreeWidget>
#include <QUrl>

namespace {

// The records differ just where the tests need them to. "lantern" stands in small letters in the
// title of {A}, with a capital in that of {B}, and in {C} within the summary alone. {B} has the
// status "working" with a small w but is marked complete, and {C} has a creation date that cannot
// be read. Changing a value here shifts the expected results of several tests. Contents counts
// from 1, the note lines from 0.
constexpr char kThreeIdeas[] =
    "[Contents]\r\nCount=3\r\n1={A}\r\n2={B}\r\n3={C}\r\n"
    "[{A}]\r\nStatus=Idea\r\nTitle=lantern keeper\r\nAuthor=Jane\r\nTags=SEA,STORM\r\nNotesCount=2\r\n"
    "NotesLine0=nothing here\r\nNotesLine1=a drowned bell rings\r\n"
    "[{B}]\r\nStatus=working\r\nTitle=Lantern Festival\r\nIdeaComplete=1\r\nRelatedFandom=Myth\r\n"
    "AssociatedFile=WORKFILE\r\n"
    "[{C}]\r\nStatus=Working\r\nTitle=Glass City\r\nSummary=lanterns everywhere\r\nCreated=bad date\r\n";

// Holds one window on a three-idea document for a test. Rows 0, 1 and 2 are {A}, {B} and {C} after
// SetUp, and the tests use those row numbers directly.
class IdeasManagerTest : public ::testing::Test {
protected:
    // Declared before the window, so it is destroyed after it: the window is built on links that
    // come from this object.
    Studio s;
    std::string doc = p(QStringLiteral("Ideas.qliDOC"));
    std::unique_ptr<TfrmIdeasManager> w;

    // Read while the fixture is constructed, thus before SetUp changes the format; TearDown could
    // not restore the earlier value if this were read later.
    platform::TShortDateFormat savedFormat_ = platform::shortDateFormat();
    void TearDown() override { platform::setShortDateFormat(savedFormat_); }
    void SetUp() override
    {
        // Expected texts such as "10/03/2025" are written out day first, so the format must not
        // depend on the machine that runs the tests.
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        const QString work = testenv::writeFile("Works/Bell.quil", "[Properties]\r\n");
        // A changeable copy of the constant: the marker WORKFILE gives way to the real path of the
        // file just made, which is known only at run time. This has to happen before the document
        // is written and loaded.
        QByteArray text(kThreeIdeas);
        text.replace("WORKFILE", work.toUtf8());
        testenv::writeFile("Ideas.qliDOC", text);
        w = std::make_unique<TfrmIdeasManager>(s.w.tools().windowLinks());
        w->LoadIdeasFile(doc);
    }
    // Opens the document anew on each call, so a change the window has not yet saved does not show
    // up here. The GUIDs come in the order of the numbered list.
    TStrings contents() const
    {
        TStrings list;
        TBigIniFile(doc).ReadNumberedList("Contents", list);
        return list;
    }
    // Walks the rows from top to bottom, so the result follows the row order however the selection
    // came about, and can be compared with a fixed list.
    QStringList selectedGuids() const
    {
        QStringList g;
        for (int i = 0; i < w->lvIdeas->topLevelItemCount(); ++i)
            if (w->lvIdeas->topLevelItem(i)->isSelected())
                g << w->lvIdeas->topLevelItem(i)->text(kIdeaGuidColumn);
        return g;
    }
    // Replaces the selection with the given rows. The row numbers must exist, since topLevelItem
    // returns null for others and the result is used unchecked.
    void select(std::initializer_list<int> rows)
    {
        w->lvIdeas->clearSelection();
        for (int r : rows) {
            w->lvIdeas->topLevelItem(r)->setSelected(true);
            // Actions may look at the current row as well as at the selection. The explicit Select
            // flag adds to the selection, so making a second row current does not drop the first;
            // after {0, 2} both are selected and row 2 is current.
            w->lvIdeas->setCurrentItem(w->lvIdeas->topLevelItem(r), 0, QItemSelectionModel::Select);
        }
    }
    // Runs the search with the dialog filled as given.
    void search(const QString& term, bool caseSensitive, std::initializer_list<int> fields = {0, 1, 2, 3, 4, 5})
    {
        ScriptedAnswerer answers;
        answers.then([&](platform::ModalRequest& req) {
            auto* dlg = static_cast<TfrmDLGIdeaSearch*>(req.dialog);
            dlg->txtSearchTerm->setText(term);
            dlg->chkCaseSensitive->setChecked(caseSensitive);
            // Sets all six boxes, the unlisted ones to off, so the state in which the dialog
            // opened has no influence. With {0, 2}, boxes 1, 3, 4 and 5 are cleared.
            for (int f = 0; f < 6; ++f)
                dlg->setFieldChecked(f, std::find(fields.begin(), fields.end(), f) != fields.end());
            return platform::ModalAnswer{1, {}};
        });
        w->actToolsSearchExecute();
    }
};

TEST_F(IdeasManagerTest, AddWritesTheIdeaAndListsItsGuid)
{
    // Set before the command runs, because the editor is expected to open with this name already
    // filled in.
    s.w.prefs().Settings.Author = "Jane Quill";
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        auto* e = static_cast<TfrmDLGIdeaEditor*>(req.dialog);
        // The defaults are checked before the handler types over them. Title and dates rely on the
        // test clock standing at 10 March 2025, 09:30.
        EXPECT_EQ(e->txtTitle->text(), QStringLiteral("Idea - 10/03/2025 09:30:00"));
        EXPECT_EQ(e->cboAuthor->currentText(), QStringLiteral("Jane Quill"));
        e->txtTitle->setText(QStringLiteral("Salt Road"));
        e->cboStatus->setCurrentText(QStringLiteral("Working"));
        e->memNotes->setPlainText(QStringLiteral("one\ntwo"));
        return platform::ModalAnswer{1, {}};
    });
    w->actContentAddExecute();

    const TStrings guids = contents();
    // An assertion that stops the test, since back() on an empty list is undefined.
    ASSERT_EQ(guids.size(), 4u);
    const std::string guid = guids.back();
    // 32 hexadecimal digits, 4 hyphens and 2 braces make 38 characters; the braces belong to the
    // section name.
    EXPECT_EQ(guid.size(), 38u);
    TBigIniFile d(doc);
    EXPECT_EQ(d.ReadString(guid, "Title", ""), "Salt Road");
    EXPECT_EQ(d.ReadString(guid, "Status", ""), "Working");
    EXPECT_EQ(d.ReadString(guid, "DateLive", ""), "10/03/2025");
    EXPECT_EQ(d.ReadString(guid, "Completed", ""), ZeroDateText()) << "an empty date is the zero date";
    // The two lines typed into the notes become NotesLine0 and NotesLine1, so "two" must be found
    // under 1.
    EXPECT_EQ(d.ReadString(guid, "NotesLine1", ""), "two");
    // The new idea comes after the three loaded ones, hence row 3.
    const QTreeWidgetItem* row = w->lvIdeas->topLevelItem(3);
    EXPECT_EQ(row->text(2), QStringLiteral("Salt Road"));
    EXPECT_EQ(row->data(0, kIdeaImageRole).toInt(), 1);
}

// Counterpart of the test above: there the status "Working" brought the current date into
// DateLive, here the status is left at "Idea". The document then holds the zero date while the
// column must stay blank, both right after adding and after a reload.
TEST_F(IdeasManagerTest, AnIdeaWithoutAWorkingDateShowsNone)
{
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        static_cast<TfrmDLGIdeaEditor*>(req.dialog)->txtTitle->setText(QStringLiteral("Undated"));
        return platform::ModalAnswer{1, {}};
    });
    w->actContentAddExecute(); // status "Idea": no working date
    const std::string guid = contents().back();
    EXPECT_EQ(TBigIniFile(doc).ReadString(guid, "DateLive", ""), ZeroDateText()) << "stored as the zero date";
    const QTreeWidgetItem* row = w->lvIdeas->topLevelItem(3);
    EXPECT_EQ(row->text(2), QStringLiteral("Undated"));
    EXPECT_EQ(row->text(1), QString());
    w->LoadIdeasFile(doc); // read back from the document, too
    for (int i = 0; i < w->lvIdeas->topLevelItemCount(); ++i) {
        // The row is found by its GUID, so the check does not depend on where the reload puts it.
        if (w->lvIdeas->topLevelItem(i)->text(kIdeaGuidColumn) == Q(guid)) {
            EXPECT_EQ(w->lvIdeas->topLevelItem(i)->text(1), QString());
        }
    }
}

// Ideas saved under one locale list and open under another: "no date" stays empty in the Working
// column and a date stands as it was stored; OK with nothing changed keeps the stored dates.
TEST_F(IdeasManagerTest, IdeasSavedUnderOneLocaleListAndOpenUnderAnother)
{
    // The first two pairs swap slash and dot as separators; the third goes from month first to
    // year first, which changes the order of the parts as well.
    const std::pair<const char*, const char*> cases[] = {{"en_GB", "de_DE"}, {"de_DE", "en_GB"}, {"en_US", "sv_SE"}};
    for (const auto& [written, read] : cases) {
        SCOPED_TRACE(std::string(written) + " to " + read);
        testenv::LocaleDates dates(written);
        // These three texts must be made while the first locale is in force. After the switch
        // below, the same calls would follow the other locale, and the test would no longer hold a
        // foreign document. The days 16 and 17 cannot be taken for months, so an exchange of day
        // and month would show.
        const std::string zero = ZeroDateText();
        const std::string created = platform::shortDateFormat().toText(QDate(2026, 12, 16));
        const std::string live = platform::shortDateFormat().toText(QDate(2027, 1, 17));
        testenv::writeFile("Abroad.qliDOC",
                           QByteArray::fromStdString("[Contents]\r\nCount=2\r\n1={N}\r\n2={W}\r\n"
                                                     "[{N}]\r\nStatus=Idea\r\nTitle=Undated\r\nDateLive=" + zero +
                                                     "\r\nCreated=" + created + "\r\nCompleted=" + zero + "\r\n"
                                                     "[{W}]\r\nStatus=Working\r\nTitle=Dated\r\nDateLive=" + live +
                                                     "\r\nCreated=" + created + "\r\n"));
        const std::string abroad = p(QStringLiteral("Abroad.qliDOC"));

        // From here on the window works under the reading locale, while the file keeps the text of
        // the writing one.
        dates.use(read);
        w->LoadIdeasFile(abroad);
        ASSERT_EQ(w->lvIdeas->topLevelItemCount(), 2);
        EXPECT_EQ(w->lvIdeas->topLevelItem(0)->text(1), QString()) << "no date";
        EXPECT_EQ(w->lvIdeas->topLevelItem(1)->text(1), Q(live));

        for (int row : {0, 1}) {
            select({row});
            ScriptedAnswerer answers;
            answers.then([](platform::ModalRequest& req) {
                // The cast gives null when the request does not carry the editor, as with a
                // warning, so that case is reported as a failure with its text instead of crashing
                // the test.
                auto* e = qobject_cast<TfrmDLGIdeaEditor*>(req.dialog);
                if (!e)
                    ADD_FAILURE() << "a warning instead of the editor: " << req.text.toStdString();
                else
                    EXPECT_EQ(e->deCreated->date(), QDate(2026, 12, 16));
                return platform::ModalAnswer{1, {}};
            });
            w->actContentEditExecute();
            EXPECT_TRUE(answers.allAnswered());
        }
        // Read after both edits, so it covers the rewriting of either record. The stored texts are
        // compared letter by letter; the same day in the reading locale's format would fail.
        const TBigIniFile d(abroad);
        for (const char* guid : {"{N}", "{W}"})
            EXPECT_EQ(d.ReadString(guid, "Created", ""), created) << guid;
        EXPECT_EQ(d.ReadString("{N}", "DateLive", ""), zero);
        EXPECT_EQ(d.ReadString("{N}", "Completed", ""), zero);
        EXPECT_EQ(d.ReadString("{W}", "DateLive", ""), live);
        EXPECT_EQ(w->lvIdeas->topLevelItem(0)->text(1), QString()) << "rewritten row: still no date";
    }
}

// An idea's dates of any year (1066, 1605, the days before 14 September 1752, 9999) open as
// stored, stand through an edit of the idea, and a date typed or pasted is stored as given, under
// day-first and month-first locales; a date no field shows (the year 50) is kept as stored.
TEST_F(IdeasManagerTest, DatesOfAnyYearStandThroughAnEdit)
{
    const auto [norman, gunpowder, oldStyle, last] = testenv::THistoricalDates{};
    for (const auto& l : testenv::kDateEntries) {
        SCOPED_TRACE(testenv::dateEntryName(l));
        const testenv::LocaleDates dates(l.locale);
        // A short name for the function that turns a date into its stored text, used both to write
        // the file and to state what is expected.
        const auto text = testenv::storedDateText;
        // A fixed text instead of a converted date: it must come back unaltered, character for
        // character, in each round.
        const std::string roman = "30/07/0050";
        testenv::writeFile("Histories.qliDOC",
                           QByteArray::fromStdString(
                               "[Contents]\r\nCount=2\r\n1={O}\r\n2={R}\r\n"
                               "[{O}]\r\nStatus=Working\r\nTitle=Hastings\r\nDateLive=" + text(norman) +
                               "\r\nCreated=" + text(gunpowder) + "\r\nCompleted=" + text(oldStyle) + "\r\n"
                               "[{R}]\r\nStatus=Working\r\nTitle=Londinium\r\nDateLive=" + roman +
                               "\r\nCreated=" + text(last) + "\r\nCompleted=" + ZeroDateText() + "\r\n"));
        const std::string file = p(QStringLiteral("Histories.qliDOC"));
        w->LoadIdeasFile(file);
        ASSERT_EQ(w->lvIdeas->topLevelItemCount(), 2);
        for (int row : {0, 1}) {
            select({row});
            ScriptedAnswerer answers;
            answers.then([&](platform::ModalRequest& req) {
                auto* e = qobject_cast<TfrmDLGIdeaEditor*>(req.dialog);
                if (!e) {
                    ADD_FAILURE() << "a warning instead of the editor: " << req.text.toStdString();
                    return platform::ModalAnswer{0, {}};
                }
                // Alters something other than the dates, so that accepting the dialog really
                // changes the record. The title checks below prove that this was saved; otherwise
                // unchanged dates might only mean that nothing was written.
                e->txtTitle->setText(e->txtTitle->text() + QStringLiteral(" revisited"));
                if (row == 0) {
                    EXPECT_EQ(e->deWorking->date(), norman);
                    EXPECT_EQ(e->deCreated->date(), gunpowder);
                    EXPECT_EQ(e->deCompleted->date(), oldStyle);
                    // A field on a hidden page of the stack cannot take the focus, so its page is
                    // brought forward before the date is entered.
                    e->nbSelector->setCurrentWidget(e->deWorking->parentWidget());
                    // The day just before 14 September 1752 replaces the year 1066. The way of
                    // entering it comes from the current case, so typing and pasting are both
                    // covered by the loop.
                    testenv::enterDate(*e->deWorking, l.way, QDate(1752, 9, 13));
                } else {
                    EXPECT_EQ(e->deCreated->date(), last);
                    // The editor has no field value for the year 50, so the user is told in the
                    // main window's status bar, with the stored text in quotation marks.
                    const QString said = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
                    EXPECT_TRUE(said.contains(Q("\"" + roman + "\""))) << S(said);
                }
                return platform::ModalAnswer{1, {}};
            });
            w->actContentEditExecute();
            EXPECT_TRUE(answers.allAnswered());
        }
        const TBigIniFile d(file);
        EXPECT_EQ(d.ReadString("{O}", "Title", ""), "Hastings revisited");
        // Only this date of {O} was entered anew; its other two must equal what was written into
        // the file at the start.
        EXPECT_EQ(d.ReadString("{O}", "DateLive", ""), text(QDate(1752, 9, 13)));
        EXPECT_EQ(d.ReadString("{O}", "Created", ""), text(gunpowder));
        EXPECT_EQ(d.ReadString("{O}", "Completed", ""), text(oldStyle));
        EXPECT_EQ(d.ReadString("{R}", "Title", ""), "Londinium revisited");
        EXPECT_EQ(d.ReadString("{R}", "DateLive", ""), roman);
        EXPECT_EQ(d.ReadString("{R}", "Created", ""), text(last));
        EXPECT_EQ(d.ReadString("{R}", "Completed", ""), ZeroDateText());
    }
}

// Cancelling must not leave a section for the idea that was begun, yet the document is still
// saved, which adds the section Options at its end. Comparing the full section list catches a
// stray GUID section that the numbered list alone would not reveal.
TEST_F(IdeasManagerTest, AddCancelledOnlySavesTheDocument)
{
    TStrings before;
    TBigIniFile(doc).ReadSections(before);
    ScriptedAnswerer answers;
    answers.then(0);
    w->actContentAddExecute();
    TStrings after;
    TBigIniFile(doc).ReadSections(after);
    before.push_back("Options");
    EXPECT_EQ(after, before);
    EXPECT_EQ(contents(), (TStrings{"{A}", "{B}", "{C}"}));
}

TEST_F(IdeasManagerTest, EditRewritesTheRecordAndTheRow)
{
    select({0});
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        auto* e = static_cast<TfrmDLGIdeaEditor*>(req.dialog);
        EXPECT_EQ(e->txtTitle->text(), QStringLiteral("lantern keeper"));
        // The two stored note lines come back as one text joined by a line break, the reverse of
        // what adding an idea does.
        EXPECT_EQ(e->memNotes->toPlainText(), QStringLiteral("nothing here\na drowned bell rings"));
        // {A} has no DateLive key, and a missing date has to appear as an empty field, not as
        // today.
        EXPECT_TRUE(e->deWorking->isEmpty());
        e->txtTitle->setText(QStringLiteral("Lantern Keeper"));
        e->chkComplete->setChecked(true);
        return platform::ModalAnswer{1, {}};
    });
    w->actContentEditExecute();
    TBigIniFile d(doc);
    EXPECT_EQ(d.ReadString("{A}", "Title", ""), "Lantern Keeper");
    // The box for completion outranks the status: it was "Idea", nobody changed it in the dialog,
    // and "Complete" is stored. The row must follow in both its text and its tick.
    EXPECT_EQ(d.ReadString("{A}", "Status", ""), "Complete");
    EXPECT_EQ(d.ReadString("{A}", "Author", ""), "Jane");
    EXPECT_EQ(w->lvIdeas->topLevelItem(0)->text(0), QStringLiteral("Complete"));
    EXPECT_EQ(w->lvIdeas->topLevelItem(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(contents(), (TStrings{"{A}", "{B}", "{C}"}));
}

TEST_F(IdeasManagerTest, EditOfAnUnreadableDateWarnsAndWritesNothing)
{
    // The raw bytes are kept, so even a rewrite with the same content but a different layout would
    // be noticed.
    const QByteArray before = testenv::readFile(Q(doc));
    select({2});
    ScriptedAnswerer answers;
    // The single queued answer is for a message. {C} holds "bad date" as its creation date, and
    // the command has to stop there, before an editor opens.
    answers.then(1); // the warning
    w->actContentEditExecute();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked().front().kind, platform::ModalKind::Message);
    EXPECT_TRUE(answers.asked().front().text.contains(QStringLiteral("bad date")));
    EXPECT_EQ(testenv::readFile(Q(doc)), before);
}

// Rows 0 and 2 leave a gap between them, so a deletion that forgets how rows move up after the
// first removal would hit the wrong idea. An idea is gone when both its entry in the numbered list
// and its own section have disappeared.
TEST_F(IdeasManagerTest, DeleteRemovesTheSelectedIdeasAndKeepsTheOrder)
{
    select({0, 2});
    ScriptedAnswerer answers;
    answers.then(6);
    w->actContentDeleteExecute();
    EXPECT_EQ(answers.asked().front().text, QStringLiteral("This will delete [2] ideas, are you sure?"));
    EXPECT_EQ(contents(), TStrings{"{B}"});
    TStrings sections;
    TBigIniFile(doc).ReadSections(sections);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "{A}"), 0);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "{C}"), 0);
    EXPECT_EQ(w->lvIdeas->topLevelItemCount(), 1);
}

TEST_F(IdeasManagerTest, SearchHonoursTheCaseOptionButTagsAlwaysFold)
{
    // One search with its expected outcome; fields holds the numbers of the boxes to tick.
    struct Case {
        QString term;
        bool caseSensitive;
        std::initializer_list<int> fields;
        QStringList found;
        QString message;
    };
    // The first two entries differ in the case option alone: "lantern" finds {A} when case counts,
    // and {B} as well when it does not. "storm" finds the tag STORM although case counts. The
    // empty term finds nothing even with all fields ticked, and "drowned" is missed once the
    // notes, field 4, are not searched.
    const Case cases[] = {
        {"lantern", true, {0}, {"{A}"}, "1 - Found and Selected."},
        {"lantern", false, {0}, {"{A}", "{B}"}, "2 - Found and Selected."},
        {"storm", true, {3}, {"{A}"}, "1 - Found and Selected."},
        {"", false, {0, 1, 2, 3, 4, 5}, {}, "No Results Found!"},
        {"drowned", true, {4}, {"{A}"}, "1 - Found and Selected."},
        {"drowned", true, {0, 2}, {}, "No Results Found!"},
        {"myth", false, {5}, {"{B}"}, "1 - Found and Selected."},
        {"jane", false, {1}, {"{A}"}, "1 - Found and Selected."},
        {"LANTERNS", false, {2}, {"{C}"}, "1 - Found and Selected."},
    };
    for (const Case& c : cases) {
        search(c.term, c.caseSensitive, c.fields);
        // The whole selection is compared, so rows left selected by the preceding search would
        // fail here.
        EXPECT_EQ(selectedGuids(), c.found) << c.term.toStdString();
        EXPECT_EQ(w->panelText(3), c.message) << c.term.toStdString();
    }
    // The last search ticked field 2 alone, without regard to case. The default given here is
    // true, so a key that was never written would fail the check instead of passing by chance.
    const TBigIniFile settings = settingsOnDisk(s.w.prefs());
    EXPECT_EQ(settings.ReadString("IdeasSearch", "LastSearch", ""), "LANTERNS");
    EXPECT_FALSE(settings.ReadBool("IdeasSearch", "Field_Title", true));
    EXPECT_FALSE(settings.ReadBool("IdeasSearch", "CaseSensitive", true));
}

TEST_F(IdeasManagerTest, SelectionsByStatusAndCompletion)
{
    w->actSelectStatusWorkingExecute();
    EXPECT_EQ(selectedGuids(), QStringList{"{C}"}) << "\"working\" is not \"Working\"";
    EXPECT_EQ(w->panelText(3), QStringLiteral("1 - Selected."));
    w->actSelectStatusIdeaExecute();
    EXPECT_EQ(selectedGuids(), QStringList{"{A}"});
    w->actSelectCompleteExecute();
    EXPECT_EQ(selectedGuids(), QStringList{"{B}"});
    EXPECT_EQ(w->panelText(3), QStringLiteral("1 - Completed, Selected."));
    // {B} alone was selected before, so inverting gives the other two.
    w->actSelectInvertExecute();
    EXPECT_EQ(selectedGuids(), (QStringList{"{A}", "{C}"}));
    // The timer's method is called by hand, as the count and the enabled state of the actions are
    // brought up to date there; no event loop has to run.
    w->tmrUpdateTimer();
    EXPECT_EQ(w->panelText(1), QStringLiteral("Selected: 2"));
    EXPECT_TRUE(w->action("actContentDelete")->isEnabled());
    w->actSelectNoneExecute();
    w->tmrUpdateTimer();
    EXPECT_FALSE(w->action("actContentEdit")->isEnabled());
}

TEST_F(IdeasManagerTest, LaunchOpensOnlyAnExistingAssociatedFile)
{
    std::vector<QUrl> opened;
    // Replaces the real opening, so that no program starts during the test, and reports success to
    // the caller.
    w->OpenUrl = [&](const QUrl& u) { opened.push_back(u); return true; };
    // {A} names no associated file, so the command must end without opening anything; {B} names
    // the file that SetUp created.
    select({0});
    w->actContentLaunchExecute();
    EXPECT_TRUE(opened.empty());
    select({1});
    w->actContentLaunchExecute();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front().toLocalFile(), testenv::path("Works/Bell.quil"));
}

TEST_F(IdeasManagerTest, RowsAreDrawnInTheirOwnColoursUnlessSelected)
{
    const TIdeaRowColours own = IdeaRowColours(QStringLiteral("clRed"), QStringLiteral("clYellow"), false);
    EXPECT_EQ(own.text, QColor(Qt::red));
    EXPECT_EQ(own.background, QColor(Qt::yellow));
    const TIdeaRowColours selected = IdeaRowColours(QStringLiteral("clRed"), QStringLiteral("clYellow"), true);
    EXPECT_EQ(selected.text, QColor(Qt::white));
    EXPECT_EQ(selected.background, QApplication::palette().color(QPalette::Active, QPalette::Highlight));
    // Without a text colour the background is dropped too, although one was given: the two colours
    // apply as a pair or not at all.
    const TIdeaRowColours none = IdeaRowColours(QString(), QStringLiteral("clYellow"), false);
    EXPECT_FALSE(none.text.isValid());
    EXPECT_FALSE(none.background.isValid());
}

TEST_F(IdeasManagerTest, NewDocumentStartsEmptyAndIsWrittenOnTheNextSave)
{
    const QString fresh = testenv::path("Fresh.qliDOC");
    ScriptedAnswerer answers;
    answers.then(1, fresh);
    w->actApplicationNewExecute();
    EXPECT_EQ(answers.asked().front().caption, QStringLiteral("Create New Idea's File..."));
    EXPECT_EQ(w->lvIdeas->topLevelItemCount(), 0);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quillaro :: Idea's Manager :: Fresh.qliDOC"));
    EXPECT_EQ(s.w.prefs().Settings.IdeasFile, S(fresh));
    // Choosing a name creates no file yet; the title and the preferences already point to it, but
    // the first save writes it.
    EXPECT_FALSE(QFileInfo::exists(fresh));
    EXPECT_EQ(contents(), (TStrings{"{A}", "{B}", "{C}"})) << "the old document was saved first";
    w->actAppSaveExecute();
    EXPECT_TRUE(QFileInfo::exists(fresh));
}

TEST_F(IdeasManagerTest, BackupAndCopyReportInTheStatusBar)
{
    w->actAppCreateBackupExecute();
    // The time stamp is day, month and year, then hour and minute: 10 March 2025 at 09:30 gives
    // 10032025 and 0930.
    EXPECT_EQ(w->panelText(3), QStringLiteral("Ideas File - Ideas - 10032025 - 0930.zip - Created Backup Zip!"));
    ScriptedAnswerer answers;
    answers.then(1, testenv::path("Backups/Spare.qliDOC"));
    w->actAppSaveCopyAsExecute();
    EXPECT_EQ(answers.asked().at(0).value, Q(AddBackslash(s.w.prefs().Settings.DocumentDir)) + QStringLiteral("Ideas - Copy.qliDOC"));
    EXPECT_EQ(w->panelText(3), QStringLiteral("Copy saved to [Spare.qliDOC]"));
    TStrings copied;
    TBigIniFile(p(QStringLiteral("Backups/Spare.qliDOC"))).ReadNumberedList("Contents", copied);
    EXPECT_EQ(copied.size(), 3u);
    // Saving a copy does not move the window to the copy; later saves still go to the first
    // document.
    EXPECT_EQ(w->DocumentFileName, doc);
}

TEST_F(IdeasManagerTest, ACopyThatCannotBeWrittenSaysSo)
{
    // An ordinary file stands where the path needs a folder, so writing fails whatever rights the
    // user has.
    testenv::writeFile("plainfile", "x");
    const QString target = testenv::path("plainfile/Spare.qliDOC");
    ScriptedAnswerer answers;
    // Two answers are queued, the chosen path and then the warning. If the warning never came, the
    // second would remain and allAnswered would be false.
    answers.then(1, target).then(1);
    w->actAppSaveCopyAsExecute();
    ASSERT_TRUE(answers.allAnswered()) << "the failure is told";
    EXPECT_EQ(answers.asked().back().name, QStringLiteral("frmDLGWarning"));
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("Cannot write ") + target));
    EXPECT_NE(w->panelText(3), QStringLiteral("Copy saved to [Spare.qliDOC]"));
}

} // namespace
