/*
 * Drives the two series dialogs, and the quick-correct list on one of them, through scripted
 * answers, then checks what reached the series file. A test writes a small series to disk, loads
 * it, and queues a lambda that runs when the dialog opens; the lambda checks and edits the
 * dialog's fields, and its return value is the button pressed, 1 for OK and 0 for Cancel. The menu
 * action is called only after its answer is queued, because the dialog is answered inside that
 * call. Results are then read back with a fresh TBigIniFile or as raw bytes, so they show what was
 * stored and not what the window held. Two tests build the properties dialog directly, without a
 * series, to try its buttons alone.
 */
#include "ProjectsTestSupport.h"

#include "harness/LocaleDates.h"
#include "harness/OpenedUrls.h"
#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "projects/Series.h"
#include "projects/uDLGSeriesItemProperties.h"
#include "projects/uDLGSeriesProperties.h"
#include "reports/AuditLog.h"
#include "window/DateBox.h"
#include "window/uNotify.h"

#include <QComboBox>
#include <QStackedWidget>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

namespace {

// Formats with whatever short date format is in force at the moment of the call, so an expected
// text has to be made under the same format as the dialog's own.
std::string dateText(const QDate& d) { return platform::shortDateFormat().toText(d); }

// The short date format in use while it lives.
struct TDateFormatFor {
    // The member initializer of saved runs before this body, so saved holds the format from before
    // the change and the destructor can put it back.
    explicit TDateFormatFor(const platform::TShortDateFormat& format) { platform::setShortDateFormat(format); }
    ~TDateFormatFor() { platform::setShortDateFormat(saved); }
    platform::TShortDateFormat saved = platform::shortDateFormat();
};

// Writes the same path on each call, so a later call replaces the earlier series. Text passed as
// properties must end with a line break, or the [Content] header would be glued to its last line.
QString seriesWith(const QByteArray& properties, const QByteArray& more = QByteArray())
{
    return testenv::writeFile(QStringLiteral("Works/Saga.qlSeries"),
                              "[Properties]\r\nTitle=Saga\r\n" + properties + "[Content]\r\nCount=0\r\n" + more);
}

// Opens the file anew on each call, so the items are those on disk at that moment.
TStrings list(const std::string& file, const std::string& section)
{
    TStrings items;
    TBigIniFile(file).ReadNumberedList(section, items);
    return items;
}

} // namespace

// Follows one OK through all that it writes: fields, dates, lists, the audit log and the shared
// category list.
TEST(SeriesProperties, OkStoresTheFieldsDatesAndQuickCorrectList)
{
    ScriptedAnswerer answers;
    Studio s;
    s.w.prefs().Settings.Author = "Ann";
    const std::string old = dateText(QDate(2020, 1, 2));
    // The series has a planning and a published date but no completed date, ID or e-mail, so one
    // OK covers both kept and filled-in values. The notes have a blank line at each end and
    // leading spaces, and the middle quick-correct line has no separator.
    const std::string file = S(seriesWith(
        QByteArray("PlanningDate=") + old.c_str() + "\r\nPublishedDate=" + old.c_str() + "\r\n",
        "[AutoCorrect]\r\nCount=3\r\n1=teh|the|||\r\n2=single\r\n3=adn|and|||\r\n"
        "[Properties_Notes]\r\nCount=3\r\n1=\r\n2=  first note\r\n3=\r\n"));
    s.projects().series().LoadSeries(file);
    // Cleared after loading, so that the flag found set at the end can only come from the dialog's
    // OK.
    s.w.work().SeriesModified = false;

    QString shownId;
    answers.then([&](platform::ModalRequest& r) {
        auto& d = *static_cast<TfrmDLGSeriesProperties*>(r.dialog);
        if (!qobject_cast<TfrmDLGSeriesProperties*>(r.dialog)) {
            ADD_FAILURE() << "unexpected window: " << r.text.toStdString();
            return platform::ModalAnswer{0, {}};
        }
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Quillaro :: Series Properties for (Saga.qlSeries)"));
        shownId = d.txtSeries_ID->text();
        // No e-mail is stored, so the field offers the author's name from the settings followed by
        // @.
        EXPECT_EQ(d.txtSeries_EMail->text(), QStringLiteral("Ann@"));
        EXPECT_EQ(d.cboSeries_Status->currentText(), QStringLiteral("Created"));
        EXPECT_EQ(d.cboSeries_Rating->currentText(), QStringLiteral("K"));
        // The blank lines around the note and the spaces before it are gone already on display,
        // and OK stores the single trimmed line.
        EXPECT_EQ(d.memSeries_Notes->toPlainText(), QStringLiteral("first note"));
        EXPECT_EQ(d.lvAutoCorrect->topLevelItemCount(), 2) << "a line without a correction is not shown";
        // A chosen status stamps its date; going back to "Created" keeps it.
        d.cboSeries_Status->setCurrentIndex(3);
        // The handler is called by hand after each change of index. Index 3 stamps the published
        // date: it moves from 2 January 2020 to today below, while the planning date stays.
        d.cboSeries_StatusChange();
        d.cboSeries_Status->setCurrentIndex(0);
        d.cboSeries_StatusChange();
        // Sets a text without choosing an entry of the list, as typing would; this is the value
        // looked for in the shared categories at the end.
        d.cboSeries_SubCategory->setEditText(QStringLiteral("Grimdark"));
        d.txtSeries_Summary->setText(QStringLiteral("Three books"));
        return platform::ModalAnswer{1, {}};
    });
    s.projects().series().actSeriesPropertiesExecute();
    ASSERT_TRUE(answers.allAnswered());

    const TBigIniFile doc(file);
    // 38 characters are a GUID in braces: 32 hex digits, 4 hyphens and 2 braces.
    EXPECT_EQ(shownId.size(), 38) << "a series without an ID is offered a new one";
    EXPECT_EQ(doc.ReadString("Properties", "GUID", ""), S(shownId));
    EXPECT_EQ(doc.ReadString("Properties", "Summary", ""), "Three books");
    EXPECT_EQ(doc.ReadString("Properties", "SubCategory", ""), "Grimdark");
    EXPECT_EQ(doc.ReadString("Properties", "Status", ""), "Created");
    const std::string today = dateText(testenv::clock().today());
    EXPECT_EQ(doc.ReadString("Properties", "PlanningDate", ""), old);
    EXPECT_EQ(doc.ReadString("Properties", "PublishedDate", ""), today);
    EXPECT_EQ(doc.ReadString("Properties", "CompletedDate", ""), today) << "a missing date is stored as today";
    // The default comes back, which shows that OK did not add a CreatedDate key to a series that
    // had none.
    EXPECT_EQ(doc.ReadString("Properties", "CreatedDate", "never"), "never");
    // The quick-correct page was left alone: the list is as found, the line it cannot show too.
    EXPECT_EQ(list(file, "AutoCorrect"), (TStrings{"teh|the|||", "single", "adn|and|||"}));
    EXPECT_EQ(list(file, "Properties_Notes"), TStrings{"first note"});
    EXPECT_EQ(doc.ReadString("Defaults", "BackupDir", ""), p(QStringLiteral("Backups/")));
    TStrings log = list(file, kAuditLogSection);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(AuditFields(log[0])[1] + " " + AuditFields(log[0])[2], "EDITED Properties");
    EXPECT_TRUE(s.w.work().SeriesModified);
    // The typed sub-category joins the shared category list.
    const TStrings categories = list(s.w.prefs().Paths.SettingsFileName, "PropertiesCategories");
    EXPECT_NE(std::find(categories.begin(), categories.end(), "Grimdark"), categories.end());
}

// Cancel is checked on the whole file byte by byte, so even a rewrite with equal values but
// another layout would fail.
TEST(SeriesProperties, CancelWritesNothingAndAStoredDateStandsUntilChanged)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString file = seriesWith("Category=Fantasy\r\n");
    s.projects().series().LoadSeries(S(file));
    const QByteArray before = testenv::readFile(file);
    answers.then([](platform::ModalRequest& r) {
        static_cast<TfrmDLGSeriesProperties*>(r.dialog)->txtSeries_Title->setText(QStringLiteral("Changed"));
        return platform::ModalAnswer{0, {}};
    });
    s.projects().series().actSeriesPropertiesExecute();
    EXPECT_EQ(testenv::readFile(file), before);

    // Written under another locale, or damaged: the dialog still opens, showing the date in
    // whichever of the program's forms it was stored, or today for what is no date; OK keeps the
    // stored text while its date is left as shown.
    const TDateFormatFor blanks(platform::TShortDateFormat::fromLocale(QLocale::c())); // "d MM yyyy"
    // None of these texts is in the "d MM yyyy" form now in force. "01/03/2025" is read day first,
    // as 1 March; "12.31.2020" would need a month 31 that way, so it counts as no date and today
    // is shown.
    const struct {
        const char* stored;
        QDate shown;
    } cases[] = {{"not a date", testenv::clock().today()},
                 {"2020-13-45", testenv::clock().today()},
                 {"12.31.2020", testenv::clock().today()},
                 {"01/03/2025", QDate(2025, 3, 1)},
                 {"2024-02-14", QDate(2024, 2, 14)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        // The series is not loaded again after this write, so the dialog has to take the dates
        // from the file as it opens.
        TBigIniFile doc(S(file));
        doc.WriteString("Properties", "CompletedDate", c.stored);
        doc.WriteString("Properties", "PublishedDate", c.stored);
        ASSERT_TRUE(doc.UpdateFile());
        answers.then([&c](platform::ModalRequest& r) {
            auto* d = qobject_cast<TfrmDLGSeriesProperties*>(r.dialog);
            EXPECT_NE(d, nullptr) << "the properties window, not a warning";
            if (d) {
                // Both boxes start from the same stored text, but only the published one is
                // changed. The completed date must therefore keep its odd text, while the
                // published one is rewritten.
                EXPECT_EQ(d->deSeries_CompletedDate->date(), c.shown);
                EXPECT_EQ(d->deSeries_PublishedDate->date(), c.shown);
                d->deSeries_PublishedDate->setDate(QDate(2026, 7, 4));
            }
            return platform::ModalAnswer{1, {}};
        });
        s.projects().series().actSeriesPropertiesExecute();
        ASSERT_TRUE(answers.allAnswered());
        EXPECT_EQ(TBigIniFile(S(file)).ReadString("Properties", "CompletedDate", ""), c.stored);
        // 4 July 2026 in the format in force: the day without a leading zero, the month with two
        // digits, blanks between.
        EXPECT_EQ(TBigIniFile(S(file)).ReadString("Properties", "PublishedDate", ""), "4 07 2026");
    }

    // Without a series there is nothing to edit.
    s.w.work().SeriesFileName.clear();
    // The count of windows asked so far; it must not grow, since no answer is queued for another
    // one.
    const std::size_t asked = answers.asked().size();
    s.projects().series().actSeriesPropertiesExecute();
    EXPECT_EQ(answers.asked().size(), asked);
}

// A series' dates of any year (1066, 1605, the days before 14 September 1752, 9999) show as
// stored and stand through OK with a change elsewhere, under day-first and month-first locales;
// a date no box shows (the year 50) is kept as stored and said. The boxes show the dates, never
// set them: a date typed or pasted there changes none.
TEST(SeriesProperties, DatesOfAnyYearStandThroughOk)
{
    ScriptedAnswerer answers;
    Studio s;
    // QDate uses the Gregorian calendar for all years, so 13 September 1752, a day Britain
    // skipped, is an ordinary date here. The year 50 in the second row is the one date the boxes
    // cannot show.
    const QDate rows[][3] = {{QDate(1066, 10, 14), QDate(1605, 3, 12), QDate(1752, 9, 2)},
                             {QDate(9999, 12, 31), QDate(50, 7, 30), QDate(1752, 9, 13)}};
    for (const auto& e : testenv::kDateEntries) {
        // Has to be made before the first dateText of the pass and outlive the last, so that
        // stored and expected texts are in the same format.
        const testenv::LocaleDates dates(e.locale);
        for (const auto& row : rows) {
            SCOPED_TRACE(testenv::dateEntryName(e) + " " + S(row[0].toString(Qt::ISODate)));
            const char* keys[] = {"PlanningDate", "CompletedDate", "PublishedDate"};
            QByteArray stored;
            for (int i = 0; i < 3; ++i)
                stored += QByteArray(keys[i]) + "=" + QByteArray::fromStdString(dateText(row[i])) + "\r\n";
            const std::string file = S(seriesWith(stored));
            s.projects().series().LoadSeries(file);
            answers.then([&row, &e](platform::ModalRequest& r) {
                auto* d = qobject_cast<TfrmDLGSeriesProperties*>(r.dialog);
                EXPECT_NE(d, nullptr);
                if (!d)
                    return platform::ModalAnswer{0, {}};
                TDateBox* boxes[] = {d->deSeries_PlanningDate, d->deSeries_CompletedDate, d->deSeries_PublishedDate};
                // The page holding the date boxes is brought to the front before anything is
                // entered in one. setCurrentWidget needs a page of the stack, so the boxes must be
                // direct children of theirs.
                d->nbSeries->setCurrentWidget(boxes[0]->parentWidget());
                // Tries to put 15 June 1215 into the planning box in this entry's way; the loop
                // below still expects the stored date there.
                testenv::enterDate(*boxes[0], e.way, QDate(1215, 6, 15));
                // Years below 100 are left out, as their box cannot show them; the file is checked
                // for those dates after OK.
                for (int i = 0; i < 3; ++i)
                    if (row[i].year() >= 100)
                        EXPECT_EQ(boxes[i]->date(), row[i]) << i;
                // A real change elsewhere, so that OK has something to write and the dates are
                // tested against an actual save.
                d->txtSeries_Title->setText(QStringLiteral("Chronicles"));
                return platform::ModalAnswer{1, {}};
            });
            s.projects().series().actSeriesPropertiesExecute();
            ASSERT_TRUE(answers.allAnswered());
            const TBigIniFile doc(file);
            EXPECT_EQ(doc.ReadString("Properties", "Title", ""), "Chronicles");
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(doc.ReadString("Properties", keys[i], ""), dateText(row[i])) << keys[i];
            // Only the second row gets here. The message must quote the stored text itself, so the
            // user can tell which date was kept unseen.
            if (row[1].year() < 100) {
                const QString said = s.w.mainStatus().panelText(TMainStatus::PanelMessage);
                EXPECT_TRUE(said.contains(Q("\"" + dateText(row[1]) + "\""))) << S(said);
            }
        }
    }
}

// Opens the tag editor from inside the properties dialog, once with OK and once with Cancel.
TEST(SeriesProperties, TagButtonEditsTheTagsInTheTagListEditor)
{
    ScriptedAnswerer answers;
    Studio s;
    s.projects().series().LoadSeries(S(seriesWith("Tags=SAGA,DRAGONS\r\n")));
    QStringList shown;
    answers.then([&](platform::ModalRequest& r) {
        auto* d = qobject_cast<TfrmDLGSeriesProperties*>(r.dialog);
        EXPECT_NE(d, nullptr);
        if (!d)
            return platform::ModalAnswer{0, {}};
        auto* button = d->findChild<QPushButton*>(QStringLiteral("btnTag"));
        // Queued while the outer window's answer is still running, because click() opens the
        // editor and returns only once it is closed.
        answers.then(tagEditor(shown, {QStringLiteral("SAGA"), QStringLiteral("Elves")}, 1));
        button->click();
        EXPECT_EQ(d->txtSeries_Tags->text(), QStringLiteral("SAGA,Elves"));
        answers.then(tagEditor(shown, {}, 0));
        button->click();
        EXPECT_EQ(d->txtSeries_Tags->text(), QStringLiteral("SAGA,Elves")) << "Cancel keeps the field";
        return platform::ModalAnswer{0, {}};
    });
    s.projects().series().actSeriesPropertiesExecute();
    // The file still holds SAGA,DRAGONS at this point, so seeing SAGA and Elves on the second
    // opening shows that the editor is filled from the field and not from the stored series.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("SAGA"), QStringLiteral("Elves")}));
    EXPECT_TRUE(answers.allAnswered());
}

// Uses the dialog without a series; each refused entry shows one message and must leave the single
// starting row alone.
TEST(SeriesProperties, QuickCorrectEntriesAreCheckedBeforeTheyAreAdded)
{
    ScriptedAnswerer answers;
    TfrmDLGSeriesProperties d({});
    d.AddQuickCorrectRow("teh", "the");
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Blanks alone count as a missing entry. The third case differs from the existing row only in
    // its correction, so a duplicate is judged by the text to correct: "teh" is refused with "tea"
    // as well as with "the".
    for (const Case& c : {Case{"same", "same", "Correction and To Correct are the same, cannot add this!"},
                          Case{"  ", "x", "Malformed entry, must have both entries!"},
                          Case{"teh", "tea", "Entry for correction (teh) exists!"}}) {
        answers.then(1);
        d.txtToCorrect->setText(QLatin1String(c.from));
        d.txtCorrection->setText(QLatin1String(c.to));
        d.btnAutoCorrect_AddClick();
        EXPECT_EQ(answers.asked().back().text, QLatin1String(c.message));
        EXPECT_EQ(d.lvAutoCorrect->topLevelItemCount(), 1);
    }
    d.txtToCorrect->setText(QStringLiteral("recieve"));
    d.txtCorrection->setText(QStringLiteral("receive"));
    d.btnAutoCorrect_AddClick();
    // The row added last is listed first, so the lines do not come in the order they were added.
    EXPECT_EQ(d.QuickCorrectLines(), (TStrings{"recieve|receive|||", "teh|the|||"}));
    EXPECT_TRUE(d.txtToCorrect->text().isEmpty());

    // The import takes the work's entries as they are, duplicates included.
    answers.then(1);
    // The callback that supplies the work's entries is not set yet, so the import can only report
    // that there is no project.
    d.btnImportCurrentClick();
    EXPECT_EQ(answers.asked().back().text, QStringLiteral("There is not current project to import from!"));
    // Stands in for the open work. "broken" has no separator and yields no row, while the second
    // "teh" is taken although typing it was refused above.
    d.ReadProjectQuickCorrect = [](TStrings& lines) {
        lines = {"teh|the|||", "broken"};
        return true;
    };
    d.btnImportCurrentClick();
    EXPECT_EQ(d.QuickCorrectLines(), (TStrings{"recieve|receive|||", "teh|the|||", "teh|the|||"}));
    EXPECT_TRUE(answers.allAnswered());
}

// A work's notes and quotes are kept in the series file, in sections named after the work's title,
// such as [Book A_Notes].
TEST(SeriesItemProperties, NotesAndQuotesLiveUnderTheWorkTitle)
{
    ScriptedAnswerer answers;
    Studio s;
    const QString a = testenv::writeFile(QStringLiteral("Works/A.quil"), "[Properties]\r\nTitle=Book A\r\n[ChapterList]\r\nCount=0\r\n");
    // The quotes section is there before the work joins the series; the title alone links the two.
    const std::string file = S(seriesWith("", "[Book A_Quotes]\r\nCount=1\r\n1=Old quote\r\n"));
    TSeries& series = s.projects().series();
    series.LoadSeries(file);
    series.AddProjectToSeries(S(a));
    // Adding the work comes first and the flag is cleared after it, so the later check speaks only
    // of the item dialog: its OK writes the file but leaves the series unmodified.
    s.w.work().SeriesModified = false;
    // The item dialog is opened for the current row of the list, so one has to be chosen first.
    s.w.ui.lvSeries->setCurrentItem(s.w.ui.lvSeries->topLevelItem(0));

    answers.then([](platform::ModalRequest& r) {
        auto& d = *static_cast<TfrmDLGSeriesItemProperties*>(r.dialog);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Saga.qlSeries :: Item Properties"));
        EXPECT_EQ(d.memQuotes->toPlainText(), QStringLiteral("Old quote"));
        // The second line starts with a tab to show that, unlike the series' own notes with their
        // leading spaces, indentation here survives the save.
        d.memNotes->setPlainText(QStringLiteral("line one\n\tindented"));
        return platform::ModalAnswer{1, {}};
    });
    series.actSeriesItemPropExecute();
    EXPECT_EQ(list(file, "Book A_Notes"), (TStrings{"line one", "\tindented"}));
    EXPECT_EQ(list(file, "Book A_Quotes"), TStrings{"Old quote"});
    EXPECT_FALSE(s.w.work().SeriesModified);

    // Clears the notes and then cancels; the stored lines must still be there afterwards.
    answers.then([](platform::ModalRequest& r) {
        static_cast<TfrmDLGSeriesItemProperties*>(r.dialog)->memNotes->clear();
        return platform::ModalAnswer{0, {}};
    });
    series.actSeriesItemPropExecute();
    EXPECT_EQ(list(file, "Book A_Notes"), (TStrings{"line one", "\tindented"}));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(SeriesProperties, TheWebsiteButtonOpensOnlyWebAddresses)
{
    TfrmDLGSeriesProperties d({});
    OpenedUrls urls;
    ScriptedAnswerer answers;
    answers.then(0).then(1); // the local path not shown, the refused scheme told
    // The first two texts contain "http:" further on, so looking for it anywhere in the text would
    // let them pass; the scheme at the start has to decide.
    for (const char* text : {"file:///etc/passwd#http:", "javascript:alert(1)//http://x", "saga.example", " "}) {
        d.txtSeries_Website->setText(QLatin1String(text));
        d.btnProj_WWWClick();
    }
    d.txtSeries_EMail->setText(QStringLiteral("ann@example.org"));
    d.btnProj_WWW1Click();
    // The full list in order, so an opened file path, script or blank address would show up as an
    // extra entry.
    EXPECT_EQ(urls.encoded(), (QStringList{QStringLiteral("http://saga.example"), QStringLiteral("mailto:ann@example.org")}));
    EXPECT_TRUE(answers.allAnswered());
}
