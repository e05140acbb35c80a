/*
 * Drives the submission list window and its editor dialog against real document files in a test
 * folder. The fixture class sets day-first dates, supplies a Studio whose tools give the window
 * its links, and has helpers that copy a document, fill the work and publisher lists and select
 * rows. Dialogs are answered by a ScriptedAnswerer, so its answers must be queued before the
 * action that opens a dialog is triggered. After an action the tests mostly read the file again
 * from disk, so they check what was stored and not just what is shown. The last test looks at
 * painted pixels instead.
 */
#include "window/WriterLabel.h"
#include "tools/SubmissionsDocument.h"
#include "tools/ToolsFront.h"
#include "tools/uDLGSubmissionEditor.h"
#include "tools/uSubmission.h"

#include "core/FileRoutines.h"
#include "harness/LocaleDates.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "projects/ProjectsTestSupport.h"
#include "reports/uDLGReport.h"
#include "tools/PublisherRecords.h"
#include "window/DateBox.h"
#include "window/uNotify.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QTreeWidget>
#include <QUrl>

namespace {

// Catches the addresses handed to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    // QDesktopServices calls the slot by its name for these schemes, so a launched address ends up
    // in the list and no browser or mail program starts. An object of this class must exist before
    // the action that launches the address.
    UrlCatcher()
    {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::setUrlHandler(QLatin1String(scheme), this, "open");
    }
    // Takes back the same four schemes that the constructor claimed, so addresses opened after
    // this object is gone follow the desktop's usual way again.
    ~UrlCatcher() override
    {
        for (const char* scheme : {"http", "https", "file", "mailto"})
            QDesktopServices::unsetUrlHandler(QLatin1String(scheme));
    }
    QStringList opened;
public Q_SLOTS:
    void open(const QUrl& url) { opened << url.toString(); }
};

// Counts the close events a window receives.
struct CloseWatch : QObject {
    int count = 0;
    // Returning false passes the event on, so the watched window still handles its own close; the
    // filter just counts.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Close)
            ++count;
        return false;
    }
};

class SubmissionWindow : public ::testing::Test {
protected:
    // Fixes the date and time forms that the expected texts rely on, such as 02/04/2025 for 2
    // April, whatever the locale of the machine running the tests.
    void SetUp() override
    {
        platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd/MM/yyyy"), QLatin1Char('/')));
        platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
    }
    // The formats are global to the program, so a test that switches locale would otherwise change
    // the ones run after it.
    void TearDown() override
    {
        platform::setShortDateFormat(savedFormat_);
        platform::setLongTimeFormat(QString());
    }

    // The fixture document copied into the test folder.
    std::string fixtureDocument()
    {
        // Works on a copy, since the tests save, delete and edit records and the shared fixture
        // must stay as it is.
        return S(testenv::writeFile(QStringLiteral("Subs/Quillaro.qlsDOC"),
                                    testenv::readFile(testenv::fixture(QStringLiteral("tools/submissions.qlsDOC")))));
    }
    // The file named in the settings wins; the default path is used when the settings name none.
    std::string registryFile() const
    {
        return studio.w.prefs().Settings.RegistryFile.empty() ? studio.w.prefs().Paths.RegistryFileName : studio.w.prefs().Settings.RegistryFile;
    }
    // Works W1 "Alpha (revised)" and W2 "The Lighthouse"; publishers P1 "Harbour Books" and P2 "Quay".
    void writeWorksAndPublishers()
    {
        // A numbered list under Contents names the GUIDs, and each GUID has a section of its own
        // holding the title. UpdateFile must succeed before a window is used, because the editor's
        // titles are looked up from this stored data.
        TBigIniFile registry(registryFile());
        registry.WriteNumberedList("Contents", {"{W1}", "{W2}"});
        registry.WriteString("{W1}", "Title", "Alpha (revised)");
        registry.WriteString("{W2}", "Title", "The Lighthouse");
        ASSERT_TRUE(registry.UpdateFile());
        TBigIniFile& settings = studio.w.prefs().SettingsIni();
        WritePublisherList(settings, {"{P1}", "{P2}"});
        TPublisherRecord p;
        p.GUID = "{P1}";
        p.Title = "Harbour Books";
        WritePublisher(settings, p);
        p.GUID = "{P2}";
        p.Title = "Quay";
        WritePublisher(settings, p);
        ASSERT_TRUE(settings.UpdateFile());
    }
    // Reads one column from top to bottom in the order shown, so a comparison also checks the sort
    // order.
    static QStringList column(const TfrmSubmission& w, int col)
    {
        QStringList out;
        for (int i = 0; i < w.lvSubmissions->topLevelItemCount(); ++i)
            out << w.lvSubmissions->topLevelItem(i)->text(col);
        return out;
    }
    // Selects exactly the given rows and makes the first of them current. NoUpdate keeps
    // setCurrentItem from replacing the selection, which would leave one row where several were
    // asked for. The list must not be empty, as its first element is read.
    static void select(TfrmSubmission& w, std::initializer_list<int> rows)
    {
        w.lvSubmissions->clearSelection();
        for (int r : rows)
            w.lvSubmissions->topLevelItem(r)->setSelected(true);
        w.lvSubmissions->setCurrentItem(w.lvSubmissions->topLevelItem(*rows.begin()), 0,
                                        QItemSelectionModel::NoUpdate);
    }
    // Use it just for requests that show the submission editor: the cast gives null for another
    // dialog, and the result is dereferenced at once.
    static TfrmDLGSubmissionEditor& editor(platform::ModalRequest& req)
    {
        return *qobject_cast<TfrmDLGSubmissionEditor*>(req.dialog);
    }

    Studio studio;

private:
    // Read while the fixture object is being built, which is before SetUp puts the test format in
    // place, so it holds the format to go back to.
    platform::TShortDateFormat savedFormat_ = platform::shortDateFormat();
};

TEST_F(SubmissionWindow, MissingDocumentIsCreatedShownEmptyAndCopiedAside)
{
    const std::string file = S(testenv::path(QStringLiteral("Subs/New.qlsDOC")));
    // Makes the folder but not the file, so the load meets a path where a document can be created.
    QDir().mkpath(testenv::path(QStringLiteral("Subs")));
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    // The update step is called directly, so the title, status panels and actions are current
    // without waiting for a timer to fire.
    w.tmrUpdateTimer();

    EXPECT_EQ(w.lvSubmissions->topLevelItemCount(), 0);
    // Compares raw bytes: CRLF line ends, one blank line after the section, and a creation date
    // taken from the test clock. The .last copy beside the document must match it byte for byte.
    EXPECT_EQ(testenv::readFile(Q(file)), QByteArray("[Header]\r\nCreatedDate=10/03/2025 09:30:00\r\n\r\n"));
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Subs/New.last.qlsDOC"))), testenv::readFile(Q(file)));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillaro :: Submission Manager [New.qlsDOC]"));
    EXPECT_EQ(w.sbarPanels[0]->text(), QStringLiteral("Total: 0"));
    EXPECT_EQ(w.sbarPanels[2]->text(), Q(file));
    EXPECT_TRUE(w.action(QStringLiteral("actSubAdd"))->isEnabled());

    // An empty list saves a count of 0.
    w.SaveSubmissionsFile(file);
    // The default of -1 tells a stored count of 0 from a key that was never written.
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Contents", "Count", -1), 0);
}

TEST_F(SubmissionWindow, SavingFollowsTheSortedRowsAndLeavesRecordsInPlace)
{
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    // Before any document the commands that need one are off.
    w.tmrUpdateTimer();
    EXPECT_FALSE(w.action(QStringLiteral("actApplicationSave"))->isEnabled());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Quillaro :: Submission Manager []"));

    w.LoadSubmissionsFile(file);
    ASSERT_EQ(column(w, 0), (QStringList{"{S1}", "{S2}", "{S3}"}));
    EXPECT_EQ(column(w, 9), (QStringList{"10", "0", "0"}));
    EXPECT_EQ(column(w, 11), (QStringList{"100", "1,500", "0"}));
    EXPECT_EQ(w.lvSubmissions->topLevelItem(1)->text(6), QStringLiteral("Sold"));

    // The section order is noted before the save. Sorting the rows may change the Contents list,
    // but the first four sections must stay where they were in the file.
    TStrings sectionsBefore;
    TBigIniFile(file).ReadSections(sectionsBefore);
    // Sorting in descending order turns the rows round to S3, S2, S1, and the save must write
    // Contents in that shown order.
    w.lvSubmissions->sortByColumn(8, Qt::DescendingOrder);
    w.lvSubmissions->setColumnWidth(1, 222);
    w.SaveSubmissionsFile(w.documentFileName());
    EXPECT_EQ(ReadSubmissionContents(file), (TStrings{"{S3}", "{S2}", "{S1}"}));
    EXPECT_EQ(ReadSubmissionColumnWidths(file)[1], 222);
    TStrings sectionsAfter;
    TBigIniFile(file).ReadSections(sectionsAfter);
    // Compares the first four sections only, so sections that a save adds further down do not
    // matter. Both lists need at least four entries for these iterators to be valid.
    EXPECT_EQ(std::vector<std::string>(sectionsAfter.begin(), sectionsAfter.begin() + 4),
              std::vector<std::string>(sectionsBefore.begin(), sectionsBefore.begin() + 4));

    // A second save with nothing changed must give the same bytes, so saving adds nothing and
    // reorders nothing by itself. The .last copy then equals the document as well.
    const QByteArray once = testenv::readFile(Q(file));
    w.SaveSubmissionsFile(w.documentFileName());
    EXPECT_EQ(testenv::readFile(Q(file)), once);
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Subs/Quillaro.last.qlsDOC"))), once);

    // The stored width comes back on the next load.
    TfrmSubmission again(studio.w.tools().windowLinks());
    again.LoadSubmissionsFile(file);
    EXPECT_EQ(again.lvSubmissions->columnWidth(1), 222);
}

TEST_F(SubmissionWindow, DeleteRemovesExactlyTheSelectedRowsAndTheirSections)
{
    // Five records, so that two rows which are not neighbours can be deleted with others left
    // before, between and after them.
    const std::string file = S(testenv::path(QStringLiteral("Five.qlsDOC")));
    {
        TBigIniFile doc(file);
        TStrings guids;
        for (int i = 1; i <= 5; ++i) {
            TSubmissionRecord r;
            r.GUID = "{R" + std::to_string(i) + "}";
            r.WorkName = "Work " + std::to_string(i);
            WriteSubmission(doc, r);
            guids.push_back(r.GUID);
        }
        doc.WriteNumberedList("Contents", guids);
        ASSERT_TRUE(doc.UpdateFile());
    }
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    // Rows 1 and 3 are R2 and R4. Were row 1 removed first and index 3 then used as it stood, R5
    // would go in place of R4; the check for R1, R3 and R5 catches that.
    select(w, {1, 3});
    w.tmrUpdateTimer();
    EXPECT_EQ(w.sbarPanels[1]->text(), QStringLiteral("Selected: 2"));

    ScriptedAnswerer answers;
    // 6 is the Yes answer of the question, and 7 further down is No.
    answers.then(6);
    w.action(QStringLiteral("actSubDelete"))->trigger();
    // The texts of the questions asked are joined before counting, so this also fails if the same
    // question is put twice.
    EXPECT_EQ(answers.texts().join(' ').count(QStringLiteral("This will delete [2] items, are you sure?")), 1);
    EXPECT_EQ(column(w, 0), (QStringList{"{R1}", "{R3}", "{R5}"}));
    EXPECT_EQ(ReadSubmissionContents(file), (TStrings{"{R1}", "{R3}", "{R5}"}));
    TStrings sections;
    // The sections are read from disk, because a deleted submission must lose its record as well
    // as its entry in Contents, and the kept ones must appear once each.
    TBigIniFile(file).ReadSections(sections);
    for (const char* gone : {"{R2}", "{R4}"})
        EXPECT_EQ(std::count(sections.begin(), sections.end(), gone), 0) << gone;
    for (const char* kept : {"{R1}", "{R3}", "{R5}"})
        EXPECT_EQ(std::count(sections.begin(), sections.end(), kept), 1) << kept;

    // Answered No, delete keeps everything.
    select(w, {0});
    answers.then(7);
    w.action(QStringLiteral("actSubDelete"))->trigger();
    EXPECT_EQ(w.lvSubmissions->topLevelItemCount(), 3);
}

TEST_F(SubmissionWindow, ReloadGoesOnUnlessAnsweredNo)
{
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    // Removes a row from the widget alone, while the file keeps three records. The row count then
    // tells what happened: 2 means the reload was called off, 3 means the document was read again.
    delete w.lvSubmissions->topLevelItem(0);

    ScriptedAnswerer answers;
    answers.then(7);
    w.action(QStringLiteral("actApplicationReload"))->trigger();
    EXPECT_EQ(w.lvSubmissions->topLevelItemCount(), 2);
    answers.then(2); // the question closed by its close box
    w.action(QStringLiteral("actApplicationReload"))->trigger();
    EXPECT_EQ(w.lvSubmissions->topLevelItemCount(), 3);
    EXPECT_TRUE(answers.allAnswered());
}

TEST_F(SubmissionWindow, AddWritesTheRecordTheEditorDescribes)
{
    writeWorksAndPublishers();
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    // Moves the clock to 2 April 2025 before the editor opens, which is where the 02/04/2025 dates
    // checked below come from.
    testenv::clock().setNow(QDateTime(QDate(2025, 4, 2), QTime(8, 0)));

    ScriptedAnswerer answers;
    // Queued handlers are used up in order, one for each dialog, so this one serves the first
    // actSubAdd and the next one the second. The handler plays the user while the dialog is open,
    // and the returned 1 accepts it.
    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGSubmissionEditor& dlg = editor(req);
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Quillaro :: Submission Manager :: Submission Editor"));
        // OK stays off until a work and a publisher are given. The state is refreshed by the
        // update step, which is why that is called before the button is checked again.
        EXPECT_FALSE(dlg.btnOK->isEnabled());
        // A title typed in other letter case still names the listed work.
        dlg.cboWork->setEditText(QStringLiteral("the lighthouse"));
        // Index 1 is the second publisher, Quay with the GUID {P2}, as the list was written in
        // that order.
        dlg.cboPublisher->setCurrentIndex(1);
        dlg.tmrUpdateTimer();
        EXPECT_TRUE(dlg.btnOK->isEnabled());
        // Ticking the response also moves the status on, so the test does not choose a status
        // itself.
        dlg.chkResponse->click();
        EXPECT_EQ(dlg.cboStatus->currentText(), QStringLiteral("Reponded"));
        // Item 1 of the response types is Sold, as the ResponseType_Sold check on the stored
        // record shows.
        dlg.lbResponseType->item(1)->setCheckState(Qt::Checked);
        dlg.btnAddLikes->click();
        dlg.btnAddLikes->click();
        dlg.seHitsCount->setValue(1234);
        dlg.fsePaid->setValue(12.5);
        dlg.txtPostingURL->setText(QStringLiteral("https://quay.example/p"));
        return platform::ModalAnswer{1, {}};
    });
    // Saved without touching the response page.
    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGSubmissionEditor& dlg = editor(req);
        dlg.cboWork->setEditText(QStringLiteral("Untracked Story"));
        dlg.cboPublisher->setEditText(QStringLiteral("Small Zine"));
        return platform::ModalAnswer{1, {}};
    });
    w.action(QStringLiteral("actSubAdd"))->trigger();
    w.action(QStringLiteral("actSubAdd"))->trigger();

    TStrings guids = ReadSubmissionContents(file);
    ASSERT_EQ(guids.size(), 5u);
    const TBigIniFile doc(file);
    std::string added, plain;
    // New GUIDs are not known in advance, so the two records are found by their work names and not
    // by their place in the list.
    for (const std::string& g : guids) {
        const std::string work = doc.ReadString(g, "WorkName", "");
        if (work == "the lighthouse") // the text as typed, the GUID of the listed work
            added = g;
        else if (work == "Untracked Story")
            plain = g;
    }
    ASSERT_FALSE(added.empty());
    // A GUID in braces has 32 hexadecimal digits, 4 hyphens and 2 braces, 38 characters in all.
    EXPECT_EQ(added.size(), 38u);
    EXPECT_EQ(doc.ReadString(added, "GUID", ""), added);
    EXPECT_EQ(doc.ReadString(added, "WorkGUID", ""), "{W2}");
    EXPECT_EQ(doc.ReadString(added, "PublisherName", ""), "Quay");
    EXPECT_EQ(doc.ReadString(added, "PublisherGUID", ""), "{P2}");
    EXPECT_EQ(doc.ReadString(added, "Date", ""), "02/04/2025");
    EXPECT_EQ(doc.ReadString(added, "ResponseDate", ""), "02/04/2025");
    EXPECT_EQ(doc.ReadString(added, "Status", ""), "Reponded");
    EXPECT_TRUE(doc.ReadBool(added, "ResponseType_Sold", false));
    EXPECT_TRUE(doc.ReadBool(added, "ResponseGained", false));
    EXPECT_EQ(doc.ReadInteger(added, "Likes", -1), 2);
    // The expected text comes from the program's own number formatter, so the check holds whatever
    // form that gives 12.5.
    EXPECT_EQ(doc.ReadString(added, "Paid", ""), FormatGeneralNumber(12.5));
    EXPECT_EQ(doc.ReadString(added, "PostingURL", ""), "https://quay.example/p");
    // The file's number is grouped when it becomes a row: 1234 is shown as 1,234.
    EXPECT_EQ(SubmissionRow(doc, added)[11], "1,234");

    ASSERT_FALSE(plain.empty());
    // The default x is a text that no record here holds, so a key that was left out would show up
    // as x.
    EXPECT_EQ(doc.ReadString(plain, "WorkGUID", "x"), "");
    EXPECT_EQ(doc.ReadString(plain, "PublisherGUID", "x"), "");
    EXPECT_EQ(doc.ReadString(plain, "Status", ""), "Ongoing");
    EXPECT_EQ(doc.ReadString(plain, "ResponseDate", ""), "02/04/2025");
    // The response flags must be stored as 0 even though the response page was never touched; a
    // missing key would give the default and fail.
    for (const char* key : {"ResponseGained", "ResponseType_Rejected", "ResponseType_Sold", "ResponseType_Published"})
        EXPECT_EQ(doc.ReadString(plain, key, ""), "0") << key;

    // The rows shown are the rows the document gives.
    for (int i = 0; i < w.lvSubmissions->topLevelItemCount(); ++i) {
        // The rows are taken in the order shown and matched to their records by the GUID in column
        // 0, so sorting has no bearing on the check.
        QTreeWidgetItem* row = w.lvSubmissions->topLevelItem(i);
        const TStrings stored = SubmissionRow(doc, S(row->text(0)));
        for (int c = 0; c < SubmissionColumnCount; ++c)
            EXPECT_EQ(S(row->text(c)), stored[c]) << "row " << i << " column " << c;
    }

    // Cancelled, nothing is added.
    answers.then(0);
    w.action(QStringLiteral("actSubAdd"))->trigger();
    EXPECT_EQ(ReadSubmissionContents(file).size(), 5u);
}

TEST_F(SubmissionWindow, EditShowsCurrentTitlesAndKeepsAnOldResponseDate)
{
    writeWorksAndPublishers();
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    select(w, {0});

    ScriptedAnswerer answers;
    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGSubmissionEditor& dlg = editor(req);
        // The editor looks the titles up by GUID, so Harbour Books and Alpha (revised) come from
        // the lists written above and not from the names stored in the record.
        EXPECT_EQ(dlg.cboPublisher->currentText(), QStringLiteral("Harbour Books"));
        EXPECT_EQ(dlg.cboWork->currentText(), QStringLiteral("Alpha (revised)"));
        EXPECT_EQ(dlg.deResponseDate->date(), QDate(2025, 3, 1));
        EXPECT_TRUE(dlg.chkResponse->isChecked());
        EXPECT_EQ(dlg.seCommentCount->value(), 1);
        return platform::ModalAnswer{1, {}};
    });
    w.action(QStringLiteral("actSubEdit"))->trigger();
    ASSERT_TRUE(answers.allAnswered());

    const TBigIniFile doc(file);
    // Accepting the dialog stores the current titles in the record, while the two dates and the
    // amount, which nobody changed, keep their stored text.
    EXPECT_EQ(doc.ReadString("{S1}", "PublisherName", ""), "Harbour Books");
    EXPECT_EQ(doc.ReadString("{S1}", "WorkName", ""), "Alpha (revised)");
    EXPECT_EQ(doc.ReadString("{S1}", "ResponseDate", ""), "01/03/2025");
    EXPECT_EQ(doc.ReadString("{S1}", "Date", ""), "01/02/2025");
    EXPECT_EQ(doc.ReadString("{S1}", "Paid", ""), "10");
    EXPECT_EQ(w.lvSubmissions->topLevelItem(0)->text(1), QStringLiteral("Harbour Books"));
    EXPECT_EQ(ReadSubmissionContents(file), (TStrings{"{S1}", "{S2}", "{S3}"}));

    // A submission whose work is no longer listed keeps its typed name and no GUID.
    select(w, {2});
    answers.then([&](platform::ModalRequest& req) {
        TfrmDLGSubmissionEditor& dlg = editor(req);
        EXPECT_EQ(dlg.cboWork->currentText(), QStringLiteral("Gamma"));
        // -1 means no listed work goes with this record, so the name stays as typed and the GUID
        // is stored without a link.
        EXPECT_EQ(dlg.cboWorkGUID->currentIndex(), -1);
        // A typed name that equals a listed publisher is enough to link it: the record must end up
        // with {P2}.
        dlg.cboPublisher->setEditText(QStringLiteral("Quay"));
        return platform::ModalAnswer{1, {}};
    });
    w.action(QStringLiteral("actSubEdit"))->trigger();
    EXPECT_EQ(TBigIniFile(file).ReadString("{S3}", "WorkGUID", "x"), "");
    EXPECT_EQ(TBigIniFile(file).ReadString("{S3}", "PublisherGUID", ""), "{P2}");
}

TEST_F(SubmissionWindow, EditRefusesARecordWhoseDateIsNoDate)
{
    const std::string file = fixtureDocument();
    {
        TBigIniFile doc(file);
        // No day of any form the program writes dates in.
        doc.WriteString("{S2}", "Date", "2025-02-30");
        ASSERT_TRUE(doc.UpdateFile());
    }
    const QByteArray before = testenv::readFile(Q(file));
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    select(w, {1});
    ScriptedAnswerer answers;
    answers.then(1); // the warning, and no editor after it
    w.action(QStringLiteral("actSubEdit"))->trigger();
    // Just one request may have been made. If the editor opened after the warning, there would be
    // a second, and accepting it could overwrite the stored text.
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("2025-02-30")));
    EXPECT_EQ(TBigIniFile(file).ReadString("{S2}", "Date", ""), "2025-02-30");
}

// A submission saved under one locale opens under another with the dates and amount it holds, and
// OK with nothing changed stores it as it was; a date changed is stored in the form in use.
TEST_F(SubmissionWindow, ARecordSavedUnderOneLocaleOpensUnderAnother)
{
    // The amounts mix both decimal separators. Under en_GB the comma of 12,5 could be taken for a
    // grouping mark, giving 125; the expected value is 12.5.
    const struct {
        const char* written;
        const char* read;
        const char* paid;
        double amount;
    } cases[] = {
        {"en_GB", "de_DE", "1236.1", 1236.1}, {"de_DE", "en_GB", "12,5", 12.5}, {"en_US", "de_DE", "12.5", 12.5},
        {"de_DE", "en_US", "12,5", 12.5},     {"sv_SE", "en_GB", "0,75", 0.75}, {"en_GB", "sv_SE", "3", 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.written) + " to " + c.read);
        const std::string file = S(testenv::path(QStringLiteral("Locales.qlsDOC")));
        // The cases share one file name, so the file of the case before is removed and each starts
        // without old keys.
        QFile::remove(Q(file));
        // First the format of the locale that writes the record is put in place; it is switched to
        // the reading locale before the editor is made.
        platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(QLocale(QLatin1String(c.written))));
        TSubmissionRecord r;
        r.GUID = "{L1}";
        r.WorkName = "Abroad";
        r.PublisherName = "Quay";
        // The days 16 and 17 are above 12, so day and month cannot be swapped and still give a
        // valid date: a wrong order shows up as an error and not as another day.
        r.Date = platform::shortDateFormat().toText(QDate(2026, 12, 16));
        r.ResponseDate = platform::shortDateFormat().toText(QDate(2027, 1, 17));
        r.Paid = c.paid;
        {
            TBigIniFile doc(file);
            WriteSubmission(doc, r);
            ASSERT_TRUE(doc.UpdateFile());
        }

        platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(QLocale(QLatin1String(c.read))));
        TBigIniFile doc(file);
        TfrmDLGSubmissionEditor dlg(nullptr, {});
        ASSERT_TRUE(dlg.LoadRecord(doc, r.GUID)); // a warning would fail the test unanswered
        EXPECT_EQ(dlg.deSubmissionDate->date(), QDate(2026, 12, 16));
        EXPECT_EQ(dlg.deResponseDate->date(), QDate(2027, 1, 17));
        EXPECT_DOUBLE_EQ(dlg.fsePaid->value(), c.amount);

        // Nothing has been changed in the dialog yet, so the record must come back with the texts
        // that were stored, not with the same values written in the new locale's form.
        const TSubmissionRecord kept = dlg.Record(r.GUID);
        EXPECT_EQ(kept.Date, r.Date);
        EXPECT_EQ(kept.ResponseDate, r.ResponseDate);
        EXPECT_EQ(kept.Paid, r.Paid);

        // Changes one date and the amount and leaves the response date alone. The changed fields
        // take the form in use and the untouched one keeps its old text, so one record may hold
        // dates in two forms.
        dlg.deSubmissionDate->setDate(QDate(2027, 2, 1));
        dlg.fsePaid->setValue(20.25);
        const TSubmissionRecord changed = dlg.Record(r.GUID);
        EXPECT_EQ(changed.Date, platform::shortDateFormat().toText(QDate(2027, 2, 1)));
        EXPECT_EQ(changed.ResponseDate, r.ResponseDate);
        EXPECT_EQ(changed.Paid, FormatGeneralNumber(20.25));
    }
}

// The date a writer types into the editor key by key is the date saved, in each locale's order.
TEST_F(SubmissionWindow, ADateTypedIntoTheEditorIsTheDateSaved)
{
    // 29 February exists in 2024 and 2028 but not in 2026, the year on the clock. Typing day and
    // month first passes through a day the current year does not have, and the box must still
    // arrive at the date meant.
    testenv::clock().setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    for (const char* locale : {"en_GB", "de_DE"}) {
        SCOPED_TRACE(locale);
        platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(QLocale(QLatin1String(locale))));
        TfrmDLGSubmissionEditor dlg(nullptr, {});
        // Only digits are typed; the separators are left to the date box, and day before month
        // suits both locales of this loop.
        testenv::typeIntoDateBox(*dlg.deSubmissionDate, QStringLiteral("29022024"));
        dlg.chkResponse->click();
        // Turns to page 1 before the keys go into the response date, as the test of historical
        // dates also does before it enters one.
        dlg.nbSelector->setCurrentIndex(1);
        testenv::typeIntoDateBox(*dlg.deResponseDate, QStringLiteral("29022028"));
        const TSubmissionRecord r = dlg.Record("{T1}");
        EXPECT_EQ(r.Date, platform::shortDateFormat().toText(QDate(2024, 2, 29)));
        EXPECT_EQ(r.ResponseDate, platform::shortDateFormat().toText(QDate(2028, 2, 29)));
    }
}

// A submission's dates of any year (1066, 1605, the days before 14 September 1752, 9999) open as
// stored and stand through an edit, and a date typed or pasted is saved as given, under day-first
// and month-first locales; a date no box shows (the year 50) is kept as stored and said.
TEST_F(SubmissionWindow, DatesOfAnyYearStandThroughAnEdit)
{
    writeWorksAndPublishers();
    const auto [norman, gunpowder, oldStyle, last] = testenv::THistoricalDates{};
    // Runs the whole round for each pairing of a locale with a way of entering a date. Both go
    // into the file name, so the cases do not write over each other's documents.
    for (const auto& l : testenv::kDateEntries) {
        SCOPED_TRACE(testenv::dateEntryName(l));
        const testenv::LocaleDates dates(l.locale);
        const auto text = testenv::storedDateText;
        // Plain text that is the same in each locale, since it must come back unchanged and be
        // quoted in the message.
        const std::string roman = "30/07/0050";
        const std::string file =
            S(testenv::writeFile(QStringLiteral("Subs/") + QLatin1String(l.locale) + QString::number(static_cast<int>(l.way)) +
                                     QStringLiteral(".qlsDOC"),
                                 testenv::readFile(testenv::fixture(QStringLiteral("tools/submissions.qlsDOC")))));
        {
            TBigIniFile doc(file);
            doc.WriteString("{S1}", "Date", text(norman));
            doc.WriteString("{S1}", "ResponseDate", text(gunpowder));
            doc.WriteString("{S2}", "Date", text(oldStyle));
            doc.WriteString("{S2}", "ResponseDate", text(last));
            doc.WriteString("{S3}", "Date", roman);
            ASSERT_TRUE(doc.UpdateFile());
        }
        TfrmSubmission w(studio.w.tools().windowLinks());
        w.LoadSubmissionsFile(file);
        // An invalid QDate marks the record whose dates are not compared with the boxes, because
        // the year 50 cannot be shown there.
        const struct {
            const char* guid;
            QDate date, response;
        } rows[] = {{"{S1}", norman, gunpowder}, {"{S2}", oldStyle, last}, {"{S3}", QDate(), QDate()}};
        for (const auto& row : rows) {
            SCOPED_TRACE(row.guid);
            // The row is looked up by its GUID because select works with positions, and this way
            // the test does not depend on the order of the list.
            for (int i = 0; i < w.lvSubmissions->topLevelItemCount(); ++i)
                if (w.lvSubmissions->topLevelItem(i)->text(0) == QLatin1String(row.guid))
                    select(w, {i});
            ScriptedAnswerer answers;
            answers.then([&](platform::ModalRequest& req) {
                TfrmDLGSubmissionEditor& dlg = editor(req);
                if (row.date.isValid()) {
                    EXPECT_EQ(dlg.deSubmissionDate->date(), row.date);
                    EXPECT_EQ(dlg.deResponseDate->date(), row.response);
                }
                // Changes something other than a date in each record. The address is checked in
                // all three afterwards, which proves that the records really were saved and that
                // the old dates lived through a real write.
                dlg.txtPostingURL->setText(QStringLiteral("https://example.org/history"));
                // Only the first record gets a new response date. 13 September 1752 is one day
                // before the earliest date a Qt date box accepts by default, so it fails if that
                // limit is still in force.
                if (row.date == norman) {
                    dlg.nbSelector->setCurrentIndex(1);
                    testenv::enterDate(*dlg.deResponseDate, l.way, QDate(1752, 9, 13));
                }
                return platform::ModalAnswer{1, {}};
            });
            w.action(QStringLiteral("actSubEdit"))->trigger();
            ASSERT_TRUE(answers.allAnswered());
        }
        // The record with the year 50 is edited last, and the main window's message panel must
        // then name its stored text in quotes.
        const QString said = studio.w.mainStatus().panelText(TMainStatus::PanelMessage);
        EXPECT_TRUE(said.contains(Q("\"" + roman + "\""))) << S(said);

        const TBigIniFile doc(file);
        for (const char* guid : {"{S1}", "{S2}", "{S3}"})
            EXPECT_EQ(doc.ReadString(guid, "PostingURL", ""), "https://example.org/history") << guid;
        // S1 keeps its date and takes the entered response date, S2 keeps both of its dates, and
        // S3 keeps the text no box could show.
        EXPECT_EQ(doc.ReadString("{S1}", "Date", ""), text(norman));
        EXPECT_EQ(doc.ReadString("{S1}", "ResponseDate", ""), text(QDate(1752, 9, 13)));
        EXPECT_EQ(doc.ReadString("{S2}", "Date", ""), text(oldStyle));
        EXPECT_EQ(doc.ReadString("{S2}", "ResponseDate", ""), text(last));
        EXPECT_EQ(doc.ReadString("{S3}", "Date", ""), roman);
    }
}

TEST_F(SubmissionWindow, EditorCountsNeverGoBelowZeroAndUntickingKeepsStatusAndDate)
{
    TfrmDLGSubmissionEditor dlg(nullptr, {});
    // Each box is paired with its minus button. The counts of a new editor start at 0, so a single
    // click is enough to reach the lower limit.
    for (auto [box, minus] : {std::pair{dlg.seCommentCount, dlg.btnMinusComment}, std::pair{dlg.seLikesCount, dlg.btnMinusLikes},
                              std::pair{dlg.seHitsCount, dlg.btnMinusHits}}) {
        minus->click();
        EXPECT_EQ(box->value(), 0) << S(box->objectName());
    }
    EXPECT_FALSE(dlg.fsePaid->isEnabled());
    // The first click ticks the response and frees the amount box. The second one unticks it and
    // must lock the amount again, but the status it set and the date chosen in between stay.
    dlg.chkResponse->click();
    EXPECT_TRUE(dlg.fsePaid->isEnabled());
    dlg.deResponseDate->setDate(QDate(2024, 1, 5));
    dlg.chkResponse->click();
    EXPECT_EQ(dlg.cboStatus->currentText(), QStringLiteral("Reponded"));
    EXPECT_EQ(dlg.deResponseDate->date(), QDate(2024, 1, 5));
    EXPECT_FALSE(dlg.fsePaid->isEnabled());
}

TEST_F(SubmissionWindow, PostingAddressOpensOnlyWithAWebScheme)
{
    const std::string file = fixtureDocument();
    {
        TBigIniFile doc(file);
        // The text contains http: but begins with file:, so a search for the web scheme anywhere
        // in the address would let it through; what counts is the start.
        doc.WriteString("{S1}", "PostingURL", "file:///etc/passwd#http:");
        doc.UpdateFile();
    }
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    UrlCatcher urls;
    ScriptedAnswerer answers;
    answers.then(0); // the local path: not shown
    // The first row asks a question, which is answered with 0, and opens nothing; the other two
    // rows hold web addresses and open without a question.
    for (int row : {0, 1, 2}) {
        select(w, {row});
        w.action(QStringLiteral("actSubLaunchPostingURL"))->trigger();
    }
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_TRUE(answers.asked()[0].text.startsWith(QStringLiteral("This link names a file on this computer")));
    EXPECT_EQ(urls.opened, (QStringList{QStringLiteral("http://example.org/beta"), QStringLiteral("http://example.org/gamma")}));

    TfrmDLGSubmissionEditor dlg(nullptr, {});
    answers.then(1);
    for (const char* text : {"javascript:alert(1)//http://x", "example.org/delta"}) {
        dlg.txtPostingURL->setText(QLatin1String(text));
        dlg.btnPostingURLClick();
    }
    EXPECT_TRUE(answers.asked().back().text.startsWith(QStringLiteral("Only web addresses can be launched")));
    EXPECT_EQ(urls.opened.last(), QStringLiteral("http://example.org/delta"));
    EXPECT_EQ(urls.opened.size(), 3);
}

TEST_F(SubmissionWindow, ReportIsShownFromATemporaryFileThatIsDeletedAfterwards)
{
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    QString shownFile;
    QByteArray shownBytes;
    QFileDevice::Permissions permissions;
    ScriptedAnswerer answers;
    // The file exists only while the viewer is open, so its path, bytes and permissions are all
    // taken inside the handler and checked after the dialog has closed.
    answers.then([&](platform::ModalRequest& req) {
        auto* viewer = qobject_cast<TfrmDLGReport*>(req.dialog);
        EXPECT_NE(viewer, nullptr);
        EXPECT_EQ(req.caption, QStringLiteral("Submission Earnings"));
        shownFile = viewer->htmReport->source().toLocalFile();
        shownBytes = testenv::readFile(shownFile);
        permissions = QFileInfo(shownFile).permissions();
        return platform::ModalAnswer{1, {}};
    });
    w.action(QStringLiteral("actReportEarnings"))->trigger();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(shownFile.endsWith(QStringLiteral(".html")));
    // The saved file ends its lines with CRLF, also between lines the report gives, so the
    // expected text differs from the plain newlines used in the report tests.
    EXPECT_TRUE(shownBytes.startsWith("<HTML><HEAD><TITLE>Submission Earnings Report: 10/03/2025 09:30:00</TITLE>\r\n"
                                      "<meta charset=\"utf-8\">\r\n</HEAD>\r\n"));
    EXPECT_TRUE(shownBytes.endsWith("</BODY>\r\n</HTML>\r\n"));
    EXPECT_TRUE(shownBytes.contains("<b>Total Earnings</b>: 30<br>\r\n"));
    EXPECT_FALSE(QFileInfo::exists(shownFile));
    // Qt names the owner and the current user separately, and here they are the same person, so
    // both pairs are set. A group or other bit would make the comparison fail.
    EXPECT_EQ(permissions, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser) << "the user's alone";
    EXPECT_TRUE(QDir(QFileInfo(shownFile).absolutePath()).entryList(QDir::Files).isEmpty()) << "nothing left behind";

    // An amount that is no number counts as nothing; the report is still shown, with the text as it stands.
    {
        TBigIniFile doc(file);
        doc.WriteString("{S2}", "Paid", "twenty");
        ASSERT_TRUE(doc.UpdateFile());
    }
    // The report is built from the rows in the window, so the document has to be loaded again
    // before the changed amount can show. The total then falls from 10 + 20 + 0 = 30 to 10.
    w.LoadSubmissionsFile(file);
    answers.then([&](platform::ModalRequest& req) {
        EXPECT_EQ(req.caption, QStringLiteral("Submission Earnings"));
        if (auto* viewer = qobject_cast<TfrmDLGReport*>(req.dialog))
            shownBytes = testenv::readFile(viewer->htmReport->source().toLocalFile());
        return platform::ModalAnswer{1, {}};
    });
    w.action(QStringLiteral("actReportEarnings"))->trigger();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(shownBytes.contains("<TD>twenty</TD>")) << shownBytes.toStdString();
    EXPECT_TRUE(shownBytes.contains("<b>Total Earnings</b>: 10<br>\r\n")) << shownBytes.toStdString();
}

TEST_F(SubmissionWindow, BackupZipAndCopyGoToTheBackupFolder)
{
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    w.action(QStringLiteral("actApplicationBackup"))->trigger();
    // The name carries the document's name with the clock's day and time as digits: 10 March 2025
    // at 09:30 becomes 10032025 - 0930.
    EXPECT_TRUE(QFileInfo::exists(testenv::path(QStringLiteral("Backups/Submission File - Quillaro - 10032025 - 0930.zip"))));

    const QString copy = testenv::path(QStringLiteral("Backups/Copy"));
    ScriptedAnswerer answers;
    // The chosen path has no extension, and .qlsDOC is added to it when the copy is written. The
    // window stays with its own document, as the check on documentFileName shows.
    answers.then(1, copy);
    w.action(QStringLiteral("actApplicationSaveAs"))->trigger();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].value, Q(AddBackslash(studio.w.prefs().Settings.DocumentDir) + "Quillaro - Copy.qlsDOC"))
        << "proposed in the documents folder under a name nothing else uses";
    EXPECT_EQ(testenv::readFile(copy + QStringLiteral(".qlsDOC")), testenv::readFile(Q(file)));
    EXPECT_EQ(w.documentFileName(), file);

    // Choosing the document itself keeps it whole.
    answers.then(1, Q(file));
    w.action(QStringLiteral("actApplicationSaveAs"))->trigger();
    EXPECT_EQ(ReadSubmissionContents(file).size(), 3u);

    // A copy that cannot be written is told.
    testenv::writeFile(QStringLiteral("plainfile"), "x");
    answers.then(1, testenv::path(QStringLiteral("plainfile/Copy"))).then(1);
    w.action(QStringLiteral("actApplicationSaveAs"))->trigger();
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_TRUE(answers.asked().back().text.contains(QStringLiteral("could not be saved to ") +
                                                     testenv::path(QStringLiteral("plainfile/Copy.qlsDOC"))));
}

TEST_F(SubmissionWindow, OpenersLoadTheirDocumentIntoAModalWindow)
{
    const std::string settingsDocument = S(testenv::path(QStringLiteral("Mine.qlsDOC")));
    studio.w.prefs().Settings.SubmissionFile = settingsDocument;
    // The extension is in capitals, so a document given on the command line must be recognised
    // whatever its letter case.
    const std::string commandLine = S(testenv::path(QStringLiteral("Given.QLSDOC")));
    std::vector<std::string> shown;
    ScriptedAnswerer answers;
    // One handler for each of the two ways in: the menu action and the start with a document on
    // the command line. Each notes which document its window holds and then closes it.
    for (int i = 0; i < 2; ++i)
        answers.then([&](platform::ModalRequest& req) {
            auto* w = qobject_cast<TfrmSubmission*>(req.dialog);
            EXPECT_NE(w, nullptr);
            if (w)
                shown.push_back(w->documentFileName());
            return platform::ModalAnswer{0, {}};
        });
    studio.w.action(QStringLiteral("actToolsSubmission"))->trigger();
    CloseWatch closes;
    // The filter goes on after the menu action, so the close it counts belongs to the command-line
    // run.
    studio.w.installEventFilter(&closes);
    studio.w.CommandLineOverride = commandLine;
    studio.w.FormShow();
    // Lets events that were posted but not yet delivered run before the results are checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(shown, (std::vector<std::string>{settingsDocument, commandLine}));
    // The tracker was the whole program: the main window closes after it.
    EXPECT_EQ(closes.count, 1);
    // Neither document was there beforehand; loading a missing one creates it.
    EXPECT_TRUE(QFileInfo::exists(Q(settingsDocument)));
    EXPECT_TRUE(QFileInfo::exists(Q(commandLine)));
}

} // namespace

#include "SubmissionWindowTest.moc"

// Paints the list and counts pixels in the selected row, to check that the cells' text can be told
// from the selection behind it.
TEST_F(SubmissionWindow, ASelectedRowStaysReadable)
{
    const std::string file = fixtureDocument();
    TfrmSubmission w(studio.w.tools().windowLinks());
    w.LoadSubmissionsFile(file);
    // The window has to be shown and its events processed, so that the row has its final place and
    // size before the picture is taken.
    w.show();
    select(w, {1});
    QCoreApplication::processEvents();
    QTreeWidget* list = w.lvSubmissions;
    const QRect row = list->visualItemRect(list->topLevelItem(1));
    const QImage shot = list->viewport()->grab().toImage();
    const QColor highlight = list->palette().color(QPalette::Highlight);
    const QColor text = list->palette().color(QPalette::HighlightedText);
    int filled = 0;
    int lettered = 0;
    // The row's rectangle can be wider than the visible part of the list, so the scan stops at the
    // edge of the picture. A few lines at the top and bottom are left out to keep clear of the
    // row's border.
    for (int x = row.left(); x < std::min(row.right(), shot.width()); ++x)
        for (int y = row.top() + 2; y < row.bottom() - 1; ++y) {
            const QColor c = shot.pixelColor(x, y);
            // A comparison adds 1 or 0. The background must match the highlight colour exactly,
            // while text counts when its grey value lies within 40 of the text colour, because the
            // smoothed edges of letters are blends of both colours.
            filled += c == highlight;
            lettered += qAbs(qGray(c.rgb()) - qGray(text.rgb())) < 40;
        }
    // The limits are low on purpose of fonts and styles: they ask for a drawn background and some
    // lettering, not for an exact picture.
    EXPECT_GT(filled, 100) << "the selection is drawn";
    EXPECT_GT(lettered, 10) << "the cells' text is drawn in the selection's text colour";
}
