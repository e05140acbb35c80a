/*
 * Drives the series commands through the main window and checks what reaches the list, the footer,
 * the series document, its audit log and its backups. SeriesStudio supplies the window and
 * collects notices, while work and seriesFile write the input files that a test loads. A
 * ScriptedAnswerer stands in for the user: an answer has to be queued before the command that asks
 * for it, with 6 for Yes, 7 for No, 1 to accept a dialog and 2 for Cancel. Timer handlers are
 * called directly, so captions, totals and enabled commands are checked after the matching tick
 * has been run by hand.
 */
#include "ProjectsTestSupport.h"

#include "core/CompressedCopy.h"
#include "window/HeaderBar.h"
#include "window/uNotify.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "projects/SafetyCopies.h"
#include "projects/Series.h"
#include "projects/uDLGSeriesItemProperties.h"
#include "projects/uProgressForm.h"
#include "reports/AuditLog.h"
#include "reports/ReportsFront.h"
#include "window/WriterLabel.h"

#include <functional>
#include <map>
#include <numeric>

#include <QLabel>
#include <QTimer>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Declared ahead because openHomeWork calls it before its definition. The default for the last
// argument stands here and must not be repeated at the definition.
QString work(const QString& name, const QByteArray& title, const QByteArray& more = QByteArray());

// Sees every warning and notice, also where the platform has no tray.
class RecordingTray : public TTrayIcon {
public:
    // Takes the list by reference, so a test reads the notices from the studio while the window
    // owns the tray.
    explicit RecordingTray(QStringList& seen) : seen_(seen) {}
    bool available() const override { return true; }
    void setVisible(bool v) override { visible_ = v; }
    bool isVisible() const override { return visible_; }
    // Keeps the text alone; title, icon and duration are dropped, so checks on notices compare
    // whole message texts.
    void showBalloon(const QString&, const QString& text, BalloonIcon, int) override { seen_ << text; }

private:
    QStringList& seen_;
    bool visible_ = false;
};

// The studio with notifications switched on and the tray replaced before a test does anything, so
// notices holds messages from the first command on.
struct SeriesStudio : Studio {
    QStringList notices;
    SeriesStudio()
    {
        w.mainStatus().settings().ShowNotifications = true;
        w.mainStatus().settings().NotifierType = 0;
        w.mainStatus().setTrayIcon(std::make_unique<RecordingTray>(notices));
    }
    TSeries& series() { return w.projects().series(); }
    QTreeWidget& list() { return *w.ui.lvSeries; }
    // Reads one column from the top row down, so a comparison checks the order of the works as
    // well as their values. An empty list gives an empty result.
    QStringList column(int c)
    {
        QStringList cells;
        for (int i = 0; i < list().topLevelItemCount(); ++i)
            cells << list().topLevelItem(i)->text(c);
        return cells;
    }
    // A work of its own, so that the window's refresh runs; loading the series then asks whether
    // to add it, answered No.
    void openHomeWork(ScriptedAnswerer& answers)
    {
        // A failed ASSERT here leaves this helper but not the calling test, and the answer below
        // is then not queued. That answer is queued after the load because it belongs to the
        // LoadSeries that the caller must run next.
        const QString home = work(QStringLiteral("Home.quil"), "Home");
        ASSERT_TRUE(w.projects().LoadProject(S(home)));
        answers.then(7);
    }
    void select(std::initializer_list<int> rows)
    {
        // Making a row current can select it too, so the selection is cleared afterwards and then
        // built from the given rows. The first given row stays the current one. The list must not
        // be empty and the rows must exist, since neither is checked.
        list().setCurrentItem(list().topLevelItem(*rows.begin()));
        list().clearSelection();
        for (int r : rows)
            list().topLevelItem(r)->setSelected(true);
    }
};

// A work with a title and, where given, a cached word count and a goal.
QString work(const QString& name, const QByteArray& title, const QByteArray& more)
{
    // The extra text follows the title directly, so it may start with more keys of [Properties] or
    // open a section of its own.
    QByteArray text = "[Properties]\r\nTitle=" + title + "\r\n" + more;
    // Without a chapter list of its own the work gets one chapter that has no content section, so
    // its live count is 0 words. CaptionMarksAndFooterTotals depends on that.
    if (!more.contains("[ChapterList]"))
        text += "[ChapterList]\r\nCount=1\r\n1={ONE}\r\n[{ONE}]\r\nTitle=One\r\n";
    return testenv::writeFile(QStringLiteral("Works/") + name, text);
}

// Writes a series that lists the given works in order, numbered from 1: two works give Count=2
// with keys 1 and 2. The path is the same at each call, so a test has one such file at a time.
QString seriesFile(const QStringList& works, const QByteArray& more = QByteArray())
{
    // The extra text sits between the title and [Content]: plain keys in it become properties of
    // the series, and whole sections may follow them.
    QByteArray text = "[Properties]\r\nTitle=Saga\r\n" + more + "[Content]\r\nCount=" +
                      QByteArray::number(works.size()) + "\r\n";
    for (int i = 0; i < works.size(); ++i)
        text += QByteArray::number(i + 1) + "=" + works[i].toUtf8() + "\r\n";
    return testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"), text);
}

// Reduces each log entry to its kind and subject: "time|ADDED|/w/A.quil||||" becomes "ADDED
// /w/A.quil". The time is left out, so a test can look for an event without knowing when it was
// logged.
QStringList auditKinds(const std::string& file)
{
    TStrings lines;
    TBigIniFile(file).ReadNumberedList(kAuditLogSection, lines);
    QStringList kinds;
    for (const std::string& l : lines) {
        // Field 0 is the time, so kind and subject need at least three fields. A shorter line is
        // returned whole, which makes it visible in a failed comparison.
        const TStrings f = AuditFields(l);
        kinds << Q(f.size() > 2 ? f[1] + " " + f[2] : l);
    }
    return kinds;
}

// Takes the time from the test clock, as the expected texts need the same stamp that the program
// writes.
std::string stamp() { return platform::dateTimeText(testenv::clock().now()); }

} // namespace

TEST(SeriesTotals, DifferenceAndThousands)
{
    struct Case {
        std::int64_t words, goals;
        const char* text;
    };
    // The sign is a plus only above zero: 2234 - 1000 gives "+1,234", while 500 - 500 gives "-0".
    // The last case exceeds 32 bits, so the difference has to be worked out and grouped in 64
    // bits.
    for (const Case& c : {Case{2234, 1000, "+1,234"}, Case{500, 500, "-0"}, Case{0, 1000, "-1,000"},
                          Case{-1, 0, "-1"}, Case{5'000'000'000, 0, "+5,000,000,000"}})
        EXPECT_EQ(SeriesDifferenceText(c.words, c.goals), c.text) << c.words << " " << c.goals;
    // The minus sign is no digit for the grouping: seven digits split as 1, 234 and 567, with the
    // sign put in front.
    EXPECT_EQ(SeriesThousands(-1234567), "-1,234,567");
}

TEST(SeriesFiles, BackupNamesAndFolder)
{
    const std::string folder = p(QStringLiteral("Backups/"));
    // Only the last extension is replaced, so a dot inside the name survives: "My.Saga.qlSeries"
    // becomes "My.Saga.seriesBak".
    EXPECT_EQ(SeriesBackupName(folder, "/w/My.Saga.qlSeries"), folder + "My.Saga.seriesBak");
    // The older copy ends in "seriesBAK", the newer one in "seriesBak". The spelling matters on
    // file systems that tell letter case apart.
    EXPECT_EQ(SeriesLastBackupName(folder, "/w/Saga.qlSeries"), folder + "Saga.last.seriesBAK");
    // The temporary copy lies beside the document and not in the backup folder.
    EXPECT_EQ(SeriesTempCopyName("/w/Saga.qlSeries"), "/w/Saga.~Stmp");
    // A work's backup folder that is gone gives way to the default one.
    EXPECT_EQ(SeriesBackupFolder(p(QStringLiteral("Nowhere")), folder), folder);
    // The folder has to exist before the next check, or the default folder would be returned as it
    // was for "Nowhere".
    QDir().mkpath(testenv::path(QStringLiteral("Works")));
    // A separator is added at the end, because the backup names are made by appending the file
    // name straight to the folder.
    EXPECT_EQ(SeriesBackupFolder(p(QStringLiteral("Works")), folder), p(QStringLiteral("Works/")));
}

// Follows one series through load, save and a second load. The load cleans the list but not the
// file, the save writes the cleaned list, and the second load moves the previous backup to its
// older name.
TEST(Series, LoadAndSaveRoundTrip)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    // This work has a cached count, so 1000 is shown as stored; its only chapter is empty and
    // counting it would give 0.
    const QString a = work(QStringLiteral("A.quil"), "Book One", "[Project]\r\nCurrentWC=1000\r\nWordGoal=5000\r\n");
    // No cached count: the chapters are counted once and the count is kept in the work.
    const QString b = work(QStringLiteral("B.quil"), "Book Two",
                           "[Project]\r\nWordGoal=-1\r\n[ChapterList]\r\nCount=1\r\n1={C1}\r\n[{C1}]\r\nTitle=One\r\n"
                           "[{C1}_Content]\r\nCount=2\r\n1=one two\r\n2=three\r\n");
    const QString missing = testenv::path(QStringLiteral("Works/Gone.quil"));
    // Four entries for two usable works: one file is missing and the first work is listed twice.
    // Both oddities are reported, and the list ends up with two rows.
    const QString series = seriesFile({a, missing, b, a});
    const std::string file = S(series);

    // The series has no Current entry, so the question offers its first work. No keeps the load
    // from opening one.
    answers.then(7); // "Load first in series?"
    s.series().LoadSeries(file);
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Load first in series?\n\r") + a);

    EXPECT_EQ(s.column(scTitle), (QStringList{"Book One", "Book Two"}));
    // The visible columns carry thousands separators, the data columns below plain digits. The 3
    // is counted from "one two" and "three".
    EXPECT_EQ(s.column(scWordCount), (QStringList{"1,000", "3"}));
    EXPECT_EQ(s.column(scDataWC), (QStringList{"1000", "3"}));
    EXPECT_EQ(s.column(scGoal), (QStringList{"5,000", "-1"}));
    EXPECT_EQ(s.column(scGoalData), (QStringList{"5000", "-1"}));
    EXPECT_TRUE(s.notices.contains(QStringLiteral("Cannot add a project file more than once to a series!")));
    EXPECT_TRUE(s.notices.contains(QStringLiteral("1 - Missing Files Removed From Series!")));
    EXPECT_EQ(s.w.work().SeriesFileName, file);
    EXPECT_EQ(s.w.prefs().Settings.LastSeries, file);
    // Dropping entries while loading does not mark the series as changed, so the cleaned list
    // reaches the file only when something saves it.
    EXPECT_FALSE(s.w.work().SeriesModified);
    EXPECT_TRUE(s.w.tmrUpdate->isActive());
    EXPECT_EQ(s.w.ui.pcProject->currentWidget(), s.w.ui.tsSeriesView);
    // Joining writes the path of the series into each work's own file, which lets a work offer its
    // series when it is opened later.
    for (const QString& member : {a, b})
        EXPECT_EQ(TBigIniFile(S(member)).ReadString("Project", "SeriesDoc", ""), file);
    // The counted 3 replaces the missing value in the work's file, so a later load can read it
    // instead of counting again.
    EXPECT_EQ(TBigIniFile(S(b)).ReadInteger("Project", "CurrentWC", -1), 3);
    // The load keeps the missing and doubled entries in the file until the next save.
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Content", "Count", 0), 4);

    const std::string backup = p(QStringLiteral("Backups/Saga.seriesBak"));
    ASSERT_TRUE(QFileInfo::exists(Q(backup)));
    // Compares the first two bytes of the compressed data. A plain copy of the document would
    // begin with "[Properties]" and fail here.
    EXPECT_TRUE(testenv::readFile(Q(backup)).startsWith("\x78\xDA"));
    // The temporary copy used for the backup has to be gone once the load is over.
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("Works/Saga.~Stmp"))));

    s.series().SaveSeries(file);
    EXPECT_FALSE(s.w.work().SeriesModified);
    const std::string t = stamp();
    // The log runs from newest to oldest: entry 5 is the opening, 4 and 3 are the works A and B
    // joining, 2 is the backup made by the load, and 1 is this save. Current is empty because no
    // work was opened, and Count is 2 now that the list has replaced the old entries.
    const std::string expected = "[Properties]\r\nTitle=Saga\r\nCurrent=\r\nModifiedOn=" + t +
                                 "\r\n\r\n[Content]\r\nCount=2\r\n1=" + S(a) + "\r\n2=" + S(b) +
                                 "\r\n\r\n[AuditLog]\r\nCount=5\r\n1=" + t + "|SAVED|File||||\r\n2=" + t + "|BACKEDUP|" +
                                 file + "||||\r\n3=" + t + "|ADDED|" + S(b) + "||||\r\n4=" + t + "|ADDED|" + S(a) +
                                 "||||\r\n5=" + t + "|OPENED|File||||\r\n\r\n";
    // Compares the whole file, so line ends, blank lines between sections and the order of keys
    // are checked too.
    EXPECT_EQ(testenv::readFile(series).toStdString(), expected);
    // The compressed copy holds the document as saved.
    const std::string inflated = DecompressFile(backup);
    // An empty name means that nothing was unpacked. Stopping here avoids comparing the contents
    // of a file that does not exist.
    ASSERT_FALSE(inflated.empty());
    EXPECT_EQ(testenv::readFile(Q(inflated)), testenv::readFile(series));

    // The next load keeps the previous copy under its ".last" name.
    const QByteArray previous = testenv::readFile(Q(backup));
    // Current was saved empty, so this load asks about the first work again.
    answers.then(7);
    s.series().LoadSeries(file);
    // The older copy equals the backup written by SaveSeries, which shows that the load rotates
    // the copy before it writes a new one.
    EXPECT_EQ(testenv::readFile(testenv::path(QStringLiteral("Backups/Saga.last.seriesBAK"))), previous);
}

// A load of a missing file must leave no series open. The second half shows that membership needs
// two things: a series file on disk and a row in the list.
TEST(Series, MissingDocumentAndEmptySeriesTreatEveryFileAsOutside)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    s.series().LoadSeries(p(QStringLiteral("Works/None.qlSeries")));
    EXPECT_TRUE(s.notices.contains(QStringLiteral("Trying to load non-existant series!")));
    EXPECT_TRUE(s.w.work().SeriesFileName.empty());

    const QString a = work(QStringLiteral("A.quil"), "A");
    s.w.work().SeriesFileName = p(QStringLiteral("Works/Unsaved.qlSeries"));
    // The row is put into the list directly, without the joining that AddProjectToSeries does, so
    // neither the work nor a series document is written. Given its parent, the item belongs to the
    // list.
    new QTreeWidgetItem(&s.list(), QStringList{QStringLiteral("A"), a});
    // The row is there, but the series file named above does not exist, and that alone makes the
    // answer no.
    EXPECT_FALSE(s.series().IsInSeries(S(a))) << "a series never saved has no members";
    EXPECT_EQ(s.series().SeriesIndexOf(S(a)), -1);

    s.w.work().SeriesFileName = S(seriesFile({}));
    // The file now exists with Count=0, yet the work is found at row 0: the search goes through
    // the list, not through the entries of the document.
    EXPECT_EQ(s.series().SeriesIndexOf(S(a)), 0);
    EXPECT_TRUE(s.series().IsInSeries(S(a.toUpper()))) << "membership ignores letter case";
}

// Takes one series through its row commands. The steps build on each other: the order left by the
// moves decides which works the later selections hit.
TEST(Series, AddMoveDeleteAndOpenRows)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const QString a = work(QStringLiteral("A.quil"), "Book A", "[Project]\r\nCurrentWC=1\r\n");
    const QString b = work(QStringLiteral("B.quil"), "Book B", "[Project]\r\nCurrentWC=2\r\n");
    const QString c = work(QStringLiteral("C.quil"), "Book C", "[Project]\r\nCurrentWC=3\r\n");
    // The series starts empty, so the only question during the load is whether to add the open
    // work, which openHomeWork has answered.
    const std::string file = S(seriesFile({}));
    s.openHomeWork(answers);
    s.series().LoadSeries(file);
    ASSERT_TRUE(answers.allAnswered());

    answers.then(1, a);
    s.trigger("actSeriesAdd");
    // Several chosen files are passed as one text with a line break between the paths.
    answers.then(1, a + QLatin1Char('\n') + b + QLatin1Char('\n') + c); // a member is skipped silently
    s.trigger("actSeriesAdd");
    EXPECT_EQ(s.column(scTitle), (QStringList{"Book A", "Book B", "Book C"}));
    // Adding by command skips a member without a notice, unlike a load that meets the same work
    // twice in the document.
    EXPECT_FALSE(s.notices.contains(QStringLiteral("Cannot add a project file more than once to a series!")));
    EXPECT_TRUE(s.w.work().SeriesModified);

    s.select({2});
    s.trigger("actSeriesMoveUp");
    EXPECT_EQ(s.column(scTitle), (QStringList{"Book A", "Book C", "Book B"}));
    // The selection moves with the row, so the command can be repeated on the same work.
    EXPECT_TRUE(s.list().topLevelItem(1)->isSelected());
    s.select({0});
    // Cleared by hand, as the earlier commands have set it already; otherwise the check after the
    // move would prove nothing.
    s.w.work().SeriesModified = false;
    s.trigger("actSeriesMoveUp"); // the first row stays, the series still counts as changed
    EXPECT_EQ(s.column(scTitle), (QStringList{"Book A", "Book C", "Book B"}));
    EXPECT_TRUE(s.w.work().SeriesModified);
    s.select({0});
    s.trigger("actSeriesMoveDown");
    EXPECT_EQ(s.column(scTitle), (QStringList{"Book C", "Book A", "Book B"}));

    // Delete keeps the files and erases the rows' notes and quotes.
    {
        // These lines go in through a separate object whose scope ends before the delete command
        // runs, so the command meets the sections in the file. Section names are made from the
        // work's title, not from its path.
        TBigIniFile doc(file);
        doc.WriteNumberedList("Book A_Notes", {"n"});
        doc.WriteNumberedList("Book A_Quotes", {"q"});
        doc.WriteNumberedList("Book C_Notes", {"kept"});
    }
    // After the moves, rows 1 and 2 are Book A and Book B.
    s.select({1, 2});
    // Yes confirms the removal from the series. No to the second question keeps the files on disk.
    answers.then(6).then(7);
    s.trigger("actSeriesDelete");
    // The confirmation is the last question but one, because the question about the files came
    // after it.
    EXPECT_EQ(answers.asked()[answers.asked().size() - 2].text,
              QStringLiteral("Are you sure?\n\r2 items will be deleted!"));
    EXPECT_EQ(s.column(scTitle), (QStringList{"Book C"}));
    EXPECT_TRUE(QFileInfo::exists(a) && QFileInfo::exists(b));
    TStrings notes;
    TBigIniFile(file).ReadNumberedList("Book A_Quotes", notes);
    EXPECT_TRUE(notes.empty());
    notes.clear();
    TBigIniFile(file).ReadNumberedList("Book C_Notes", notes);
    // Book C was not selected, so its notes must outlive the removal of the other two.
    EXPECT_EQ(notes, TStrings{"kept"});
    EXPECT_TRUE(s.notices.contains(QStringLiteral("Removed (2) entries!")));
    const QStringList kinds = auditKinds(file);
    EXPECT_TRUE(kinds.contains(QStringLiteral("DELETED ") + a));
    EXPECT_TRUE(kinds.contains(QStringLiteral("DELETED ") + b));

    // Opening a work from the list loads it and remembers it as the current one.
    s.select({0});
    s.trigger("actSeriesEdit");
    EXPECT_EQ(s.w.work().ProjectFileName, S(c));
    // Current is written to the document as soon as the work is opened, although the series itself
    // still waits to be saved.
    EXPECT_EQ(TBigIniFile(file).ReadString("Properties", "Current", ""), S(c));
    EXPECT_TRUE(auditKinds(file).contains(QStringLiteral("EDITED ") + c));
    EXPECT_TRUE(s.w.work().SeriesModified);

    // Removing the open work from disk closes it first.
    s.select({0});
    // The second Yes is the difference from the delete above: it removes the file from disk as
    // well.
    answers.then(6).then(6);
    s.trigger("actSeriesDelete");
    EXPECT_FALSE(QFileInfo::exists(c));
    // Book C was the open work. Its name has to be cleared, or the window would go on holding a
    // work whose file is gone.
    EXPECT_TRUE(s.w.work().ProjectFileName.empty());
    EXPECT_EQ(s.list().topLevelItemCount(), 0);
    EXPECT_TRUE(s.notices.contains(QStringLiteral("Deleted : 1 files from disk!")));
    EXPECT_TRUE(answers.allAnswered());
}

// Works titled as the series names its own sections, or with a line break in the title, keep
// notes and quotes of their own: the item dialog shows and stores them apart from the series' own
// notes and from each other, and Delete from Series erases theirs and nothing of the series'.
TEST(Series, NoWorkTitleNamesASectionOfTheSeriesOwn)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    // As the works' files store them (a line break as U+2028).
    const QByteArray titles[] = {"properties",  "PROPERTIES_Notes",   "Defaults",
                                 "Content",     "AutoCorrect",        "AuditLog",
                                 "Properties (Notes)", "Saga\xE2\x80\xA8Part Two", "x]\xE2\x80\xA8[Properties",
                                 "Book A"};
    // Files are named by index, since titles with brackets or line breaks would make poor file
    // names. The index is also the row, so row 9 is "Book A".
    QStringList works;
    for (int i = 0; i < int(std::size(titles)); ++i)
        works << work(QStringLiteral("W%1.quil").arg(i), titles[i]);
    // The extra text gives the series a property and three sections of its own, whose names some
    // of the titles match.
    const std::string file = S(seriesFile(works, "Website=www.example.org\r\n"
                                                 "[Defaults]\r\nExportDir=/exports/\r\n"
                                                 "[AutoCorrect]\r\nCount=1\r\n1=teh|the|||\r\n"
                                                 "[Properties_Notes]\r\nCount=1\r\n1=The series' own note.\r\n"));
    s.openHomeWork(answers);
    s.series().LoadSeries(file);
    // All the works must have loaded, or row numbers and titles would no longer agree in the steps
    // below.
    ASSERT_EQ(s.list().topLevelItemCount(), int(std::size(titles)));
    // Reads the series' own sections afresh from the file at each call. The audit log is left out
    // because deleting works adds entries to it.
    const auto ownSections = [&file] {
        TBigIniFile doc(file);
        std::map<std::string, TStrings> own;
        for (const char* section : {"Properties", "Defaults", "Content", "AutoCorrect", "Properties_Notes"})
            doc.ReadSectionValues(section, own[section]);
        return own;
    };
    // Taken after the load, so what the load itself writes does not count as a difference.
    const auto before = ownSections();
    // Opens the item dialog for a row, checks that it shows the expected "notes|quotes" text, then
    // stores new texts and accepts. The answer is queued before the command runs, because the
    // dialog is open only during that call.
    const auto itemDialog = [&](int row, const QString& notes, const QString& quotes, const QString& shown) {
        s.select({row});
        answers.then([=](platform::ModalRequest& r) {
            // The cast is unchecked, so the next dialog has to be the item dialog; nothing else
            // may ask a question in between.
            auto& d = *static_cast<TfrmDLGSeriesItemProperties*>(r.dialog);
            EXPECT_EQ(d.memNotes->toPlainText() + QLatin1Char('|') + d.memQuotes->toPlainText(), shown) << row;
            d.memNotes->setPlainText(notes);
            d.memQuotes->setPlainText(quotes);
            return platform::ModalAnswer{1, {}};
        });
        s.series().actSeriesItemPropExecute();
    };
    // Each row must start out empty, even "properties", whose plain notes name would match the
    // series' own Properties_Notes. Since every row is filled before the next one opens, two works
    // sharing a section would show up as leftover text.
    for (int row = 0; row < s.list().topLevelItemCount(); ++row)
        itemDialog(row, QStringLiteral("notes %1").arg(row), QStringLiteral("quotes %1").arg(row), QStringLiteral("|"));
    // The second pass finds a row whose texts were overwritten by a later one: row 4 must still
    // show "notes 4|quotes 4".
    for (int row = 0; row < s.list().topLevelItemCount(); ++row)
        itemDialog(row, QStringLiteral("notes %1").arg(row), QStringLiteral("quotes %1").arg(row),
                   QStringLiteral("notes %1|quotes %1").arg(row));
    EXPECT_EQ(ownSections(), before);
    // A title such as the one with "]", a line break and "[Properties" could start a second
    // [Properties] section if it were written as it stands. No section name may occur twice.
    EXPECT_TRUE(TBigIniFile(file).RepeatedSections().empty());
    TStrings plain;
    TBigIniFile(file).ReadNumberedList("Book A_Notes", plain);
    EXPECT_EQ(plain, TStrings{"notes 9"}) << "a title that names nothing of the series' keeps the name it always had";

    // Rows 0 to 9 are all selected, so the delete has to clear the notes of every title in one go.
    std::vector<int> all(std::size(titles));
    std::iota(all.begin(), all.end(), 0);
    s.list().clearSelection();
    for (int row : all)
        s.list().topLevelItem(row)->setSelected(true);
    answers.then(6).then(7);
    s.trigger("actSeriesDelete");
    EXPECT_EQ(s.list().topLevelItemCount(), 0);
    // [Content] is part of this comparison: deleting rows changes the list, while the document
    // keeps its entries until a save.
    EXPECT_EQ(ownSections(), before);
    const QByteArray left = testenv::readFile(Q(file));
    // Searches the raw bytes, so leftovers under an unexpected section name are found too. The
    // trailing space keeps the series' own "note." from matching.
    EXPECT_FALSE(left.contains("notes ") || left.contains("quotes ")) << left.toStdString();
    EXPECT_TRUE(answers.allAnswered());
}

// The two titles differ only in letter case and so share one pair of sections, which must stay as
// long as one of the two works is in the list.
TEST(Series, DeletingOneOfTwoWorksOfATitleKeepsTheirNotesUntilTheLastGoes)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const QString a = work(QStringLiteral("A.quil"), "Book A");
    const QString again = work(QStringLiteral("A2.quil"), "BOOK A");
    const QString b = work(QStringLiteral("B.quil"), "Book B");
    const std::string file = S(seriesFile({a, again, b}));
    {
        TBigIniFile doc(file);
        doc.WriteNumberedList("Book A_Notes", {"shared notes"});
        doc.WriteNumberedList("Book A_Quotes", {"shared quote"});
        // Written out before the load, which reads the document from disk.
        doc.UpdateFile();
    }
    s.openHomeWork(answers);
    s.series().LoadSeries(file);
    ASSERT_EQ(s.list().topLevelItemCount(), 3);
    const auto kept = [&file](const char* section) {
        TStrings lines;
        TBigIniFile(file).ReadNumberedList(section, lines);
        return lines;
    };

    s.select({0});
    answers.then(6).then(7);
    s.trigger("actSeriesDelete");
    EXPECT_EQ(s.column(scTitle), (QStringList{"BOOK A", "Book B"}));
    EXPECT_EQ(kept("Book A_Notes"), TStrings{"shared notes"});
    EXPECT_EQ(kept("Book A_Quotes"), TStrings{"shared quote"});

    // Row 0 is now "BOOK A", the last work using the sections. They were written as "Book A", so
    // they are found and erased regardless of letter case.
    s.select({0});
    answers.then(6).then(7);
    s.trigger("actSeriesDelete");
    EXPECT_TRUE(kept("Book A_Notes").empty());
    EXPECT_TRUE(kept("Book A_Quotes").empty());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Series, CaptionMarksAndFooterTotals)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    // The counts and goals are chosen for the totals: 2000 + 234 words against 1000 + 0 make
    // 2,234, 1,000 and +1,234.
    const QString a = work(QStringLiteral("A.quil"), "A", "[Project]\r\nCurrentWC=2000\r\nWordGoal=1000\r\n");
    const QString b = work(QStringLiteral("B.quil"), "B", "[Project]\r\nCurrentWC=234\r\nWordGoal=0\r\n");
    const std::string file = S(seriesFile({}));
    s.openHomeWork(answers);
    s.series().LoadSeries(file);

    s.w.tmrUpdateTitleTimer();
    EXPECT_EQ(s.w.ui.stSeries->text(), QStringLiteral("Series: Saga.qlSeries"));
    EXPECT_TRUE(s.w.windowTitle().startsWith(QStringLiteral("Quillaro :: [Saga.qlSeries] ")));

    s.series().AddProjectToSeries(S(a));
    s.series().AddProjectToSeries(S(b));
    s.w.tmrUpdateTitleTimer();
    // The change mark is " *" in the footer but "*" directly after the bracket in the window
    // title.
    EXPECT_EQ(s.w.ui.stSeries->text(), QStringLiteral("Series: Saga.qlSeries *"));
    EXPECT_TRUE(s.w.windowTitle().startsWith(QStringLiteral("Quillaro :: [Saga.qlSeries]* ")));

    s.w.tmrUpdateTimer();
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(0), QStringLiteral("2,234"));
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(1), QStringLiteral("1,000"));
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(2), QStringLiteral("+1,234"));

    // The open work's row follows its live count and goal.
    ASSERT_TRUE(s.projects().LoadProject(S(b)));
    // Set on the open work only, not in its file, so the row can get 1,234 from nowhere but the
    // live value.
    s.w.work().ProjectGoalValue = 1234;
    s.w.tmrUpdateTimer();
    // The open work's only chapter is empty, so its live count of 0 replaces the cached 234. The
    // totals become 2000 + 0 words, 1000 + 1234 = 2,234 for the goals, and a difference of -234.
    EXPECT_EQ(s.list().topLevelItem(1)->text(scDataWC), QStringLiteral("0"));
    EXPECT_EQ(s.list().topLevelItem(1)->text(scGoal), QStringLiteral("1,234"));
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(0), QStringLiteral("2,000"));
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(1), QStringLiteral("2,234"));
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(2), QStringLiteral("-234"));
    EXPECT_TRUE(answers.allAnswered());

    s.series().SaveSeries(file);
    s.w.tmrUpdateTitleTimer();
    EXPECT_EQ(s.w.ui.stSeries->text(), QStringLiteral("Series: Saga.qlSeries"));
}

// Saves the same work three times: declined, accepted, and as a member. The series file is written
// only by the accepted one.
TEST(Series, SavingAWorkOffersToAddItAndSavesAChangedSeries)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const std::string file = S(seriesFile({}));
    s.openHomeWork(answers); // the series load asks to add Home: No
    s.series().LoadSeries(file);
    const std::string home = s.w.work().ProjectFileName;

    // The caller has to request this question; a save without it goes through unasked, as the
    // timed saves in the next test show.
    constexpr auto asking = ProjectsFront::TSaveQuestions::SeriesMembership;
    answers.then(7);
    ASSERT_TRUE(s.projects().SaveProject(home, asking));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Add Home.quil to series?"));
    EXPECT_EQ(s.list().topLevelItemCount(), 0);
    // Declining must leave no trace: no row, no change mark and no entry in the document.
    EXPECT_FALSE(s.w.work().SeriesModified);
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Content", "Count", 0), 0);

    // Asked again at every save until the work is added; Yes adds it and writes the series.
    answers.then(6);
    ASSERT_TRUE(s.projects().SaveProject(home, asking));
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("Add Home.quil to series?"));
    EXPECT_EQ(s.column(scFileName), QStringList{Q(home)});
    // The series was written within the same save, so the mark is gone again and the checks below
    // can read the file.
    EXPECT_FALSE(s.w.work().SeriesModified);
    EXPECT_EQ(TBigIniFile(file).ReadString("Content", "1", ""), home);
    EXPECT_EQ(TBigIniFile(file).ReadString("Properties", "Current", ""), home);
    EXPECT_EQ(TBigIniFile(home).ReadString("Project", "SeriesDoc", ""), file);

    // A member is not asked about.
    const std::size_t asked = answers.asked().size();
    ASSERT_TRUE(s.projects().SaveProject(home, asking));
    EXPECT_EQ(answers.asked().size(), asked);
    EXPECT_TRUE(answers.allAnswered());
}

// The question is the writer's own Save's. A timed save asks nothing (the answerer fails the test
// on any question): the writer may be typing, and the keys would answer it.
TEST(Series, OnlyTheWritersSaveAsksToAddTheWork)
{
    // Each case holds a name for failure messages, the way the save is started, and whether it may
    // ask.
    const struct {
        const char* save;
        std::function<void(SeriesStudio&)> run;
        bool asks;
    } saves[] = {
        {"the Save command", [](SeriesStudio& s) { s.trigger("actFileSave"); }, true},
        {"auto-save",
         [](SeriesStudio& s) {
             // The timed cases switch their setting on first and then call the timer handler
             // directly instead of waiting for it.
             s.w.action(QStringLiteral("actSettingsAutoSave"))->setChecked(true);
             s.projects().tmrAutoSaveTimer();
         },
         false},
        {"timed backup",
         [](SeriesStudio& s) {
             s.w.prefs().Settings.EnabledTimedBU = true;
             s.projects().tmrTimedBUTimer();
         },
         false},
        {"the hourly save",
         [](SeriesStudio& s) {
             s.w.action(QStringLiteral("actSettingsAutoBackup"))->setChecked(true);
             const QDateTime now = testenv::clock().now();
             // Moves the clock to the next full hour of the same day, so the test clock has to
             // stand before 23:00 for the time to be valid.
             testenv::clock().setNow(QDateTime(now.date(), QTime(now.time().hour() + 1, 0))); // on the next hour
             s.projects().tmrHourlyTimer();
         },
         false},
    };
    for (const auto& c : saves) {
        SCOPED_TRACE(c.save);
        // A new answerer and studio for each case, so that questions, settings and changes from
        // one save do not carry over to the next.
        ScriptedAnswerer answers;
        SeriesStudio s;
        const std::string file = S(seriesFile({}));
        s.openHomeWork(answers); // the series load asks to add Home: No
        s.series().LoadSeries(file);
        ASSERT_EQ(answers.asked().size(), 1u);
        // Gives the save something to do; the cleared flag after the run then shows that it really
        // happened.
        s.w.work().SetModified(true);
        // An answer is queued only where a question is due.
        if (c.asks)
            answers.then(7);
        c.run(s);
        EXPECT_FALSE(s.w.work().IsModified()) << "the work was saved";
        // One question comes from loading the series. The Save command adds its own, which makes
        // two.
        ASSERT_EQ(answers.asked().size(), c.asks ? 2u : 1u);
        if (c.asks) {
            EXPECT_EQ(answers.asked().back().text, QStringLiteral("Add Home.quil to series?"));
        }
        EXPECT_TRUE(s.column(scFileName).isEmpty());
        EXPECT_TRUE(answers.allAnswered());
    }
}

// The same work is opened in two studios: once its series is accepted, once declined.
TEST(Series, LoadingAWorkOffersItsSeries)
{
    const std::string file = S(seriesFile({}));
    const QString member = work(QStringLiteral("M.quil"), "M", QByteArray("[Project]\r\nSeriesDoc=") + file.c_str() + "\r\n");
    {
        ScriptedAnswerer answers;
        SeriesStudio s;
        // Starts as true, so the check fails if the question is not reached at all.
        bool covered = true;
        answers
            .then([&](platform::ModalRequest&) { // open the series, asked in plain view
                // Has to be looked up while the question is open, since the loading window's state
                // after the load says nothing about that moment.
                covered = s.projects().progressForm() && s.projects().progressForm()->isVisible();
                return platform::ModalAnswer{6, {}};
            })
            .then(6); // add the work to it
        ASSERT_TRUE(s.projects().LoadProject(S(member)));
        EXPECT_FALSE(covered) << "the loading window, which stays on top, would hide the question";
        EXPECT_EQ(answers.asked()[0].text,
                  QStringLiteral("There is a Series document associated, would you like to open it too?"));
        EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Current Project isn't in Series, add it?"));
        EXPECT_EQ(s.w.work().SeriesFileName, file);
        EXPECT_EQ(s.column(scFileName), QStringList{member});
        EXPECT_TRUE(answers.allAnswered());
    }
    {
        ScriptedAnswerer answers;
        SeriesStudio s;
        answers.then(7); // declined: the work forgets its series
        ASSERT_TRUE(s.projects().LoadProject(S(member)));
        EXPECT_TRUE(s.w.work().SeriesFileName.empty());
        // The fallback "unset" tells an emptied key from a missing one: getting "" back means that
        // the key is still there without a value.
        EXPECT_EQ(s.w.work().ProjectIni->ReadString("Project", "SeriesDoc", "unset"), "");
        EXPECT_TRUE(answers.allAnswered());
    }
}

// Summary is a property with no column in the list, so it shows whether Save As carries the
// document along or writes just the rows.
TEST(Series, SaveAsTakesTheDocumentAlongAndSameNameSavesInPlace)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const std::string file = S(seriesFile({}, "Summary=Long saga\r\n"));
    s.series().LoadSeries(file);

    // Chosen without an extension; the command adds ".qlSeries".
    const QString other = testenv::path(QStringLiteral("Works/Copy"));
    answers.then(1, other);
    s.series().actSeriesSaveAsExecute();
    const std::string copy = S(other) + ".qlSeries";
    EXPECT_EQ(s.w.work().SeriesFileName, copy);
    EXPECT_EQ(TBigIniFile(copy).ReadString("Properties", "Summary", ""), "Long saga");
    EXPECT_EQ(s.w.prefs().Settings.LastSeries, copy);

    // Source and target are now the same file. Copying it onto itself must not empty it.
    answers.then(1, Q(copy));
    s.series().actSeriesSaveAsExecute();
    EXPECT_EQ(TBigIniFile(copy).ReadString("Properties", "Summary", ""), "Long saga");
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Series, NewSeriesWritesItsPropertiesAndOpensTheDialog)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    s.w.prefs().Settings.Author = "Ann Writer";
    s.w.prefs().Settings.Email = "ann@example.org";
    ASSERT_TRUE(s.projects().LoadProject(S(work(QStringLiteral("Home.quil"), "Home"))));
    answers.then(1, testenv::path(QStringLiteral("Works/Epic.qlSeries"))) // the file name
        .then(6)                                                        // add the open work
        .then(0);                                                       // properties dialog: Cancel
    // Cancelling the properties dialog does not undo the new series: the file, the added work and
    // the log entry all stay.
    s.series().actSeriesNewExecute();
    const std::string file = p(QStringLiteral("Works/Epic.qlSeries"));
    EXPECT_EQ(s.w.work().SeriesFileName, file);
    const TBigIniFile doc(file);
    // The title comes from the chosen file name without its extension.
    EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "Epic");
    EXPECT_EQ(doc.ReadString("Properties", "Author", ""), "Ann Writer");
    EXPECT_EQ(doc.ReadString("Properties", "EMail", ""), "ann@example.org");
    // The length of a GUID in braces: 32 digits, 4 hyphens and 2 braces make 38.
    EXPECT_EQ(doc.ReadString("Properties", "GUID", "").size(), 38u);
    EXPECT_EQ(doc.ReadString("Properties", "CreatedDate", ""),
              platform::shortDateFormat().toText(testenv::clock().today()));
    EXPECT_EQ(doc.ReadString("Defaults", "BackupDir", ""), p(QStringLiteral("Backups/")));
    EXPECT_EQ(s.column(scFileName), QStringList{Q(s.w.work().ProjectFileName)});
    // The open work was added after the document was created, so that row still waits for a save.
    EXPECT_TRUE(s.w.work().SeriesModified);
    EXPECT_TRUE(auditKinds(file).contains(QStringLiteral("CREATED ") + Q(file)));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Series, ANewSeriesLeftWithoutWorksOpensAgain)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    ASSERT_TRUE(s.projects().LoadProject(S(work(QStringLiteral("Home.quil"), "Home"))));
    answers.then(1, testenv::path(QStringLiteral("Works/Empty.qlSeries"))) // the file name
        .then(7)                                                         // don't add the open work
        .then(0);                                                        // properties dialog: Cancel
    s.series().actSeriesNewExecute();
    const std::string file = p(QStringLiteral("Works/Empty.qlSeries"));
    ASSERT_EQ(s.w.work().SeriesFileName, file);
    // Creating the series is not an unsaved change by itself; in the test above it was the added
    // work that set the mark.
    EXPECT_FALSE(s.w.work().SeriesModified);

    // Nothing was added and nothing saved: the series the program wrote must still open, empty.
    answers.then(7); // the open work isn't in it: don't add it
    s.series().LoadSeries(file);
    EXPECT_EQ(s.w.work().SeriesFileName, file);
    EXPECT_TRUE(s.column(scFileName).isEmpty());
    EXPECT_TRUE(answers.allAnswered());
}

// Takes a packed series from the command line through the name question and the offer to open it.
TEST(Series, CompressedSeriesOnTheCommandLineIsExtractedAndOpened)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const QString source = seriesFile({}, "Summary=From backup\r\n");
    const QString copy = testenv::writeFile(QStringLiteral("Works/plain.tmp"), testenv::readFile(source));
    // The extension is all lower case here, unlike the one SeriesBackupName gives, and the file
    // must still be taken for a series backup.
    const std::string packed = CompressFile(p(QStringLiteral("Saga.seriesbak")), S(copy));
    // With the source gone, the Summary checked at the end can come only from the packed file.
    QFile::remove(source);
    // Has to be set before FormShow, which is where the command line is acted on.
    s.w.CommandLineOverride = packed;
    const QString target = testenv::path(QStringLiteral("Works/Restored.qlSeries"));
    answers.then(1, target).then(6); // the name; open it
    s.w.FormShow();
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Extract Series Backup File"));
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("File is decompressed, would you like to open it?"));
    EXPECT_EQ(s.w.work().SeriesFileName, S(target));
    EXPECT_EQ(TBigIniFile(S(target)).ReadString("Properties", "Summary", ""), "From backup");
}

// Opening a work that is not in the open series asks once; No is kept for that open, and Yes (asked
// at a later open) adds the work and writes the series file with it.
TEST(Series, OpenAsksOnceWhetherToAddTheWork)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const std::string file = S(seriesFile({}));
    // No work is open yet, and an empty series has none to offer, so this load asks nothing.
    s.series().LoadSeries(file);
    const QString outsider = work(QStringLiteral("Outsider.quil"), "Outsider");
    answers.then(1, outsider).then(7); // the file; the question: No
    s.projects().actFileOpenExecute();
    ASSERT_TRUE(answers.allAnswered());
    // The file dialog counts as one of the two, which leaves a single question about the series.
    ASSERT_EQ(answers.asked().size(), 2u) << "asked " << answers.asked().size() - 1 << " questions";
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Add Outsider.quil to series?"));
    EXPECT_TRUE(s.column(scFileName).isEmpty());
    EXPECT_FALSE(s.w.work().SeriesModified);

    answers.then(1, outsider).then(6);
    s.projects().actFileOpenExecute();
    // The earlier No was not remembered: the second open adds another file dialog and another
    // question, making four.
    ASSERT_EQ(answers.asked().size(), 4u);
    EXPECT_EQ(answers.asked()[3].text, QStringLiteral("Add Outsider.quil to series?"));
    EXPECT_EQ(s.column(scFileName), QStringList{outsider});
    EXPECT_FALSE(s.w.work().SeriesModified);
    EXPECT_EQ(TBigIniFile(file).ReadString("Content", "1", ""), S(outsider));

    // A member opened again is not asked about.
    answers.then(1, outsider);
    s.projects().actFileOpenExecute();
    // Only the file dialog was added to the four before.
    EXPECT_EQ(answers.asked().size(), 5u);
    EXPECT_TRUE(answers.allAnswered());
}

// Save As to a new name and Yes to adding it: the series file lists the new work at once.
TEST(Series, SaveAsAddedToTheSeriesIsInTheSeriesFile)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const std::string file = S(seriesFile({}));
    s.openHomeWork(answers); // the series load asks to add Home: No
    s.series().LoadSeries(file);
    const QString copy = testenv::path(QStringLiteral("Works/Sequel.quil"));
    answers.then(1, copy).then(6);
    s.trigger("actFileSaveAs");
    ASSERT_TRUE(answers.allAnswered());
    // Save As has a wording of its own for this question, and it is the last one asked.
    EXPECT_EQ(answers.asked().back().text,
              QStringLiteral("This doesn't exist in the current series, would you like to add it?"));
    EXPECT_EQ(s.w.work().ProjectFileName, S(copy));
    EXPECT_EQ(s.column(scFileName), QStringList{copy});
    // Yes also saves the series, so the entry is in the file without a separate Save Series.
    EXPECT_FALSE(s.w.work().SeriesModified);
    EXPECT_EQ(TBigIniFile(file).ReadInteger("Content", "Count", 0), 1);
    EXPECT_EQ(TBigIniFile(file).ReadString("Content", "1", ""), S(copy));
}

// A series changed and not saved is asked about when the window closes: Yes writes it, No leaves
// the file as it was, Cancel keeps the window open with the change.
TEST(Series, TheCloseAsksAboutAChangedSeries)
{
    // The answers are Yes, No and Cancel. Only Yes writes the file; Yes and No let the window
    // close.
    const struct {
        int answer;
        bool closes;
        bool written;
    } cases[] = {{6, true, true}, {7, true, false}, {2, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        ScriptedAnswerer answers;
        SeriesStudio s;
        const QString member = work(QStringLiteral("Member.quil"), "Member");
        const std::string file = S(seriesFile({member}));
        answers.then(7); // "Load first in series?": No
        s.series().LoadSeries(file);
        // The second work is the unsaved change: the list has two rows while the document still
        // counts one.
        s.series().AddProjectToSeries(S(work(QStringLiteral("Second.quil"), "Second")));
        const QByteArray before = testenv::readFile(Q(file)); // its log says the add at once
        answers.then(c.answer);
        EXPECT_EQ(s.w.FormCloseQuery(), c.closes);
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_EQ(answers.asked().back().text,
                  QStringLiteral("The series Saga.qlSeries has changes that are not saved.\nSave the series first?"));
        EXPECT_EQ(TBigIniFile(file).ReadInteger("Content", "Count", 0), c.written ? 2 : 1);
        if (!c.written)
            EXPECT_EQ(testenv::readFile(Q(file)), before);
        // After No the mark stays set, because the change was not written; only a save clears it.
        EXPECT_EQ(s.w.work().SeriesModified, !c.written);
    }
    ScriptedAnswerer none; // an unchanged series asks nothing
    SeriesStudio s;
    s.series().LoadSeries(S(seriesFile({})));
    EXPECT_TRUE(s.w.FormCloseQuery());
}

TEST(Series, LoadOffersTheWorkLastOpenedFromIt)
{
    const QString a = work(QStringLiteral("A.quil"), "A");
    const QString b = work(QStringLiteral("B.quil"), "B");
    // The extra text follows the title, so Current lands in [Properties], where the load looks for
    // the work last opened.
    const std::string file = S(seriesFile({a, b}, QByteArray("Current=") + b.toUtf8() + "\r\n"));
    ScriptedAnswerer answers;
    SeriesStudio s;
    answers.then(6);
    s.series().LoadSeries(file);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Load Last Opened File From Series?\n\r") + b);
    EXPECT_EQ(s.w.work().ProjectFileName, S(b));
    // The opened work is the second entry, so its row has to be the current one, not the first.
    EXPECT_EQ(s.list().currentItem(), s.list().topLevelItem(1));
    EXPECT_FALSE(s.w.work().SeriesModified);
    EXPECT_TRUE(answers.allAnswered());
}

// A series opened before any work is worked with as it is: its commands are offered, and those of
// a row once one is selected.
TEST(Series, ASeriesOpenedWithoutAWorkOffersItsCommands)
{
    const QString a = work(QStringLiteral("A.quil"), "A");
    const QString b = work(QStringLiteral("B.quil"), "B");
    const std::string file = S(seriesFile({a, b}, QByteArray("Current=") + b.toUtf8() + "\r\n"));
    ScriptedAnswerer answers;
    SeriesStudio s;
    answers.then(7); // not the work last opened from it
    s.series().LoadSeries(file);
    // Makes sure that no work is open; otherwise the enabled commands below would prove nothing
    // about a series on its own.
    ASSERT_FALSE(s.w.work().ProjectIni);
    s.w.tmrUpdateControlsTimer();
    for (const char* name : {"actSeriesSave", "actSeriesSaveAs", "actSeriesProperties", "actSeriesViewLog"})
        EXPECT_TRUE(s.w.action(QLatin1String(name))->isEnabled()) << name;
    EXPECT_FALSE(s.w.action(QStringLiteral("actSeriesEdit"))->isEnabled()) << "no row selected";
    EXPECT_FALSE(s.w.action(QStringLiteral("actFileSave"))->isEnabled()) << "no work to save";

    s.select({0});
    // Selecting a row does not update the commands by itself here, so the tick has to run again.
    s.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(s.w.action(QStringLiteral("actSeriesEdit"))->isEnabled());
    EXPECT_TRUE(s.w.action(QStringLiteral("actSeriesItemProp"))->isEnabled());
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Series, SaveCopiesThePreviousStateToTheBlackBoxAndReportsAFailedWrite)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    const QString series = seriesFile({}, "Summary=Before\r\n");
    const std::string file = S(series);
    s.series().LoadSeries(file);
    // Read after the load, because loading adds entries to the document's log. This is the state
    // that the save is about to replace.
    const QByteArray before = testenv::readFile(series);
    s.w.prefs().Settings.EnableBlackBox = true;
    s.series().SaveSeries(file);
    EXPECT_EQ(testenv::readFile(Q(BlackBoxName(s.w.prefs().Paths.BlackBoxDir, file))), before);

    // A series that cannot be written stays marked as changed.
    testenv::writeFile(QStringLiteral("Blocker"), "a file, not a folder");
    // The parent of this path is a file, so no document can be created there whatever rights the
    // test runs with.
    const std::string unwritable = p(QStringLiteral("Blocker/Saga.qlSeries"));
    // Set by hand, as the successful save above has left the series unchanged.
    s.w.work().SeriesModified = true;
    answers.then(1);
    s.series().SaveSeries(unwritable);
    ASSERT_TRUE(answers.allAnswered());
    EXPECT_EQ(answers.asked().back().caption, QStringLiteral("Save Failed"));
    EXPECT_TRUE(s.w.work().SeriesModified);
}

TEST(Series, AuditLogViewerOrWarningWhenEmpty)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    // Count says 2, but one entry is empty and the other holds only spaces, so the log has to be
    // treated as empty.
    const std::string file = S(seriesFile({}, "\r\n[AuditLog]\r\nCount=2\r\n1=\r\n2=  \r\n"));
    // The name is set without loading, because a load would write its own entries into the log.
    s.w.work().SeriesFileName = file;
    s.series().actSeriesViewLogExecute();
    EXPECT_TRUE(s.notices.contains(QStringLiteral("Series Audit Log Empty!")));
    EXPECT_TRUE(answers.asked().empty());

    s.series().LoadSeries(file);
    std::size_t rows = 0;
    answers.then([&rows](platform::ModalRequest& r) {
        // The rows are counted while the viewer is open and copied out, since the test cannot rely
        // on the dialog after the command returns.
        if (auto* log = r.dialog->findChild<QTreeWidget*>(QStringLiteral("lvLog")))
            rows = static_cast<std::size_t>(log->topLevelItemCount());
        return platform::ModalAnswer{1, {}};
    });
    s.series().actSeriesViewLogExecute();
    ASSERT_TRUE(answers.allAnswered());
    // The two blank entries are not shown as rows; those present come from the load.
    EXPECT_EQ(rows, 2u) << "OPENED and BACKEDUP";
}

namespace {

// Searches the menu and its submenus in depth for an exact text and returns the first match, or
// null if there is none. An entry is compared before its own submenu is entered.
QAction* menuEntry(QMenu* menu, const QString& text)
{
    for (QAction* a : menu->actions()) {
        if (a->text() == text)
            return a;
        if (a->menu())
            if (QAction* inner = menuEntry(a->menu(), text))
                return inner;
    }
    return nullptr;
}

// Finds the button through its action's object name, since the button itself is made by the tool
// bar. Returns null if the bar lacks the action or shows it with another kind of widget.
QToolButton* barButton(QToolBar* bar, const char* action)
{
    for (QAction* a : bar->actions())
        if (a->objectName() == QLatin1String(action))
            return qobject_cast<QToolButton*>(bar->widgetForAction(a));
    return nullptr;
}

} // namespace

TEST(Series, AUserStartsASeriesFromTheSeriesTabAndWorksWithIt)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    // This work brings its own chapter with three words, which the footer total further down
    // relies on.
    ASSERT_TRUE(s.projects().LoadProject(
        S(work(QStringLiteral("Home.quil"), "Home",
               "[ChapterList]\r\nCount=1\r\n1={ONE}\r\n[{ONE}]\r\nTitle=One\r\n[{ONE}_Content]\r\nCount=1\r\n"
               "1=one two three\r\n"))));
    const QString other = work(QStringLiteral("Other.quil"), "Other", "[Project]\r\nCurrentWC=1200\r\n");
    s.w.tmrUpdateControlsTimer();

    // Without a series the tab and its drop-down are there; the drop-down and the Series menu start one.
    EXPECT_TRUE(s.w.ui.tsSeriesView->isEnabled());
    EXPECT_TRUE(s.w.ui.tbSeries->isEnabled());
    auto* dropDown = s.w.ui.tbSeries->findChild<QToolButton*>(QStringLiteral("btnSeriesDropDown"));
    ASSERT_TRUE(dropDown && dropDown->menu());
    QAction* newSeries = menuEntry(dropDown->menu(), QStringLiteral("New Series"));
    ASSERT_NE(newSeries, nullptr);
    EXPECT_TRUE(newSeries->isEnabled());
    EXPECT_TRUE(menuEntry(dropDown->menu(), QStringLiteral("Open Series"))->isEnabled());
    // The tab and its drop-down work without a series, but adding a work needs one to be open.
    EXPECT_FALSE(barButton(s.w.ui.tbSeries, "actSeriesAdd")->isEnabled()) << "nothing to add to yet";

    // The answers follow the order of the questions: the file name without its extension, the
    // offer to add the open work, then the properties dialog, where the title is changed and
    // accepted.
    answers.then(1, testenv::path(QStringLiteral("Works/Trilogy")))  // the series file
        .then(6)                                                      // add the open work
        .then([](platform::ModalRequest& r) {                         // its properties
            EXPECT_EQ(r.caption, QStringLiteral("Quillaro :: Series Properties for (Trilogy.qlSeries)"));
            if (auto* title = r.dialog->findChild<QLineEdit*>(QStringLiteral("txtSeries_Title")))
                title->setText(QStringLiteral("The Trilogy"));
            return platform::ModalAnswer{1, {}};
        });
    newSeries->trigger();
    const std::string file = p(QStringLiteral("Works/Trilogy.qlSeries"));
    EXPECT_EQ(s.w.work().SeriesFileName, file);
    // The title typed in the dialog replaces the one taken from the file name.
    EXPECT_EQ(TBigIniFile(file).ReadString("Properties", "Title", ""), "The Trilogy");
    EXPECT_EQ(s.column(scTitle), QStringList{"Home"});
    EXPECT_EQ(s.w.ui.pcProject->currentWidget(), s.w.ui.tsSeriesView);
    // The per-second tick keeps the totals current: the 750 ms counts tick must not restart it,
    // or it would never fire.
    ASSERT_TRUE(s.w.tmrUpdate->isActive());
    // Restarting a QTimer stops it and starts a new one, so the timer id is compared to see
    // whether the counts tick has touched it.
    const int secondTick = s.w.tmrUpdate->timerId();
    s.w.reports().tmrUpdateCountsTimer();
    EXPECT_EQ(s.w.tmrUpdate->timerId(), secondTick);
    s.w.tmrUpdateTimer();
    // Comes from "one two three", the only text in the open work.
    EXPECT_EQ(s.w.ui.hdrSeries->sectionText(0), QStringLiteral("3"));

    // Add the other work through the tool bar.
    s.w.tmrUpdateControlsTimer();
    // Looked up after the controls tick, which is what enables the button now that a series is
    // open.
    QToolButton* add = barButton(s.w.ui.tbSeries, "actSeriesAdd");
    ASSERT_TRUE(add && add->isEnabled());
    answers.then(1, other);
    add->click();
    EXPECT_EQ(s.column(scTitle), (QStringList{"Home", "Other"}));

    // A selected row makes Edit Selected available.
    EXPECT_FALSE(barButton(s.w.ui.tbSeries, "actSeriesEdit")->isEnabled());
    s.select({1});
    s.w.tmrUpdateControlsTimer();
    EXPECT_TRUE(barButton(s.w.ui.tbSeries, "actSeriesEdit")->isEnabled());

    // Save from the drop-down, then the log shows what happened.
    menuEntry(dropDown->menu(), QStringLiteral("Save Series"))->trigger();
    EXPECT_FALSE(s.w.work().SeriesModified);
    QStringList logged;
    answers.then([&logged](platform::ModalRequest& r) {
        // Column 1 of the viewer is the kind of event; the texts are collected while the dialog is
        // open and checked later.
        if (auto* log = r.dialog->findChild<QTreeWidget*>(QStringLiteral("lvLog")))
            for (int i = 0; i < log->topLevelItemCount(); ++i)
                logged << log->topLevelItem(i)->text(1);
        return platform::ModalAnswer{1, {}};
    });
    QAction* viewLog = menuEntry(dropDown->menu(), QStringLiteral("View Audit Log"));
    ASSERT_TRUE(viewLog->isEnabled());
    viewLog->trigger();
    EXPECT_TRUE(logged.contains(QStringLiteral("CREATED")));
    EXPECT_TRUE(logged.contains(QStringLiteral("ADDED")));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Series, TheWelcomePagesLastSeriesLinkSaysWhenThereIsNone)
{
    ScriptedAnswerer answers;
    SeriesStudio s;
    // Two messages are expected: one with no series on record, one for a recorded series whose
    // file is gone.
    answers.then(1).then(1);
    s.w.htmWelcomeHotClick(QStringLiteral("action://LASTSERIES"));
    s.w.prefs().Settings.LastSeries = p(QStringLiteral("Works/Gone.qlSeries"));
    s.w.htmWelcomeHotClick(QStringLiteral("action://LASTSERIES"));
    ASSERT_EQ(answers.asked().size(), 2u);
    EXPECT_TRUE(answers.asked()[0].text.contains(QStringLiteral("No series has been opened yet.")));
    // The second message names the missing file, which sets it apart from the case where no series
    // was ever opened.
    EXPECT_TRUE(answers.asked()[1].text.contains(QStringLiteral("Gone.qlSeries")));

    const QString saga = seriesFile({});
    s.w.prefs().Settings.LastSeries = S(saga);
    s.w.htmWelcomeHotClick(QStringLiteral("action://LASTSERIES"));
    // With an existing file the link loads the series without a message; both queued answers are
    // used up by then.
    EXPECT_EQ(s.w.work().SeriesFileName, S(saga));
}
