// The e-book wizard: filled from and stored into the work, its pages, and one converter run per format.
#include "ExportsTestSupport.h"

#include "markup/MarkupFront.h"
#include "markup/uWizEBook.h"
#include "platform/ShortDate.h"
#include "harness/OpenedUrls.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QTest>

#include <algorithm>

namespace {

// The two chapters differ in what the wizard has to cope with: the first holds double quotes in
// its text, the second is switched off for MOBI by its export settings. The ePub of this work
// therefore holds both texts and the MOBI just the first, which the generate test relies on.
std::vector<TestChapter> chapters()
{
    return {{"One", {"First \"words\"."}, ""}, {"Two", {"Second words."}, "ExportWhen_All=0\r\nExportWhen_Mobi=0\r\n"}};
}

// An empty log still gives a list of one empty string, so first() and last() can be called on the
// result without a size check.
QStringList logLines(const TfrmWizEBook& wiz) { return wiz.memOutput->toPlainText().split(QLatin1Char('\n')); }

} // namespace

// The whole round trip through the menu command. The dialog's answer is queued before the trigger,
// because trigger() does not come back until the dialog has closed; the queued function runs while
// the dialog is open, and the checks after the trigger see what OK stored.
TEST(EbookWizardCommand, FillsFromTheWorkAndStoresOnOK)
{
    ScriptedAnswerer answers;
    // The summary, tags and series come from the work itself, while the language, the ISBN and the
    // MOBI switch are values already kept for the wizard. Both sources have to meet in the one
    // dialog.
    ExportStudio s(chapters(), "Summary=The blurb\r\nTags=FANTASY\r\nSeries=Saga\r\nSeriesOrder=3\r\n",
                   "[EBook_Meta]\r\nLanguage=French\r\nExportToMobi=0\r\nEPUBISBN=978-1\r\n");
    s.w.prefs().Settings.Author = "Default Author";
    s.w.prefs().Settings.Calibre = "/old/ebook-convert";
    s.w.prefs().Settings.AutoOpenOnExport = false;
    // A minute is long enough that the autosave does not fire during the test. The timer runs here
    // so that the checks can see it stopped while the dialog is open and running again afterwards.
    s.w.tmrAutoSave->start(60000);
    const QString destination = testenv::path(QStringLiteral("Books"));
    answers.then(inDialog<TfrmWizEBook>([&](TfrmWizEBook& d) {
        EXPECT_TRUE(s.w.EditorBusy);
        EXPECT_TRUE(s.w.markup().PlainQuotesMode);
        EXPECT_FALSE(s.w.tmrAutoSave->isActive());
        EXPECT_EQ(d.txtMeta_Title->text(), QStringLiteral("Novel"));
        EXPECT_EQ(d.txtMeta_Author->text(), QStringLiteral("Ann Writer"));
        // No publisher is kept for this work, so the field falls back on the author named in the
        // settings. The author field above does not take that name, as the work has an author of
        // its own.
        EXPECT_EQ(d.txtMeta_Publisher->text(), QStringLiteral("Default Author"));
        EXPECT_EQ(d.memMeta_Blurb->text(), QStringLiteral("The blurb"));
        EXPECT_EQ(d.txtMeta_Tags->text(), QStringLiteral("FANTASY"));
        EXPECT_EQ(d.txtMeta_Series->text(), QStringLiteral("Saga"));
        EXPECT_EQ(d.seMeta_SeriesIndex->value(), 3);
        EXPECT_EQ(d.txtMeta_Language->text(), QStringLiteral("French"));
        EXPECT_EQ(d.txtMeta_EPUBISBN->text(), QStringLiteral("978-1"));
        EXPECT_TRUE(d.chkDefaultCover->isChecked());
        // The list rows are ePub, MOBI, AZW3 and PDF, in that order. ePub has no kept switch and
        // starts checked; MOBI is unchecked by ExportToMobi=0. A format with no stored choice is
        // thus on.
        EXPECT_EQ(d.lbExportTo->item(0)->checkState(), Qt::Checked);
        EXPECT_EQ(d.lbExportTo->item(1)->checkState(), Qt::Unchecked);
        EXPECT_EQ(d.feCalibre->text(), QStringLiteral("/old/ebook-convert"));
        EXPECT_FALSE(d.txtMeta_PublishedDate->text().isEmpty());
        EXPECT_EQ(d.nbEBook->currentWidget(), d.pgMetaData);
        d.txtMeta_Title->setText(QStringLiteral("Novel, Revised"));
        d.txtMeta_MobiISBN->setText(QStringLiteral("978-2"));
        // Row 3 is PDF, which comes back below as ExportToPDF being false.
        d.lbExportTo->item(3)->setCheckState(Qt::Unchecked);
        d.feCalibre->setText(QStringLiteral("/new/ebook-convert"));
        d.deExportDestination->setText(destination);
    }));
    s.trigger("actExportEbookWizard");

    // The values are read from the stored document and not from the wizard, so a field that was
    // edited but not written would show up here.
    const TBigIniFile doc = s.reread();
    EXPECT_EQ(doc.ReadString("Ebook_Meta", "Title", ""), "Novel, Revised");
    EXPECT_EQ(doc.ReadString("Ebook_Meta", "MobiISBN", ""), "978-2");
    EXPECT_EQ(doc.ReadString("Ebook_Meta", "Language", ""), "French");
    EXPECT_EQ(doc.ReadString("Ebook_Meta", "Blurb", ""), "The blurb");
    EXPECT_EQ(doc.ReadInteger("Ebook_Meta", "SeriesOrder", 0), 3);
    // The default handed to each of these two reads is the opposite of the expected value, so a
    // key that was not written fails the check instead of passing by its default.
    EXPECT_TRUE(doc.ReadBool("Ebook_Meta", "ExportToEpub", false));
    EXPECT_FALSE(doc.ReadBool("Ebook_Meta", "ExportToPDF", true));
    EXPECT_EQ(doc.ReadString("Ebook_Meta", "ExportDir", ""), S(destination));
    EXPECT_FALSE(doc.ReadString("Ebook_Meta", "PublishedDate", "").empty());
    // Going through the wizard with OK also earns an achievement, stored with the work and
    // announced in the main window. The cancel test checks that it is not given there.
    EXPECT_TRUE(doc.ReadBool("Achievements", "CalibreExport", false));
    EXPECT_EQ(s.w.ui.pnlArch->findChild<QLabel*>(QStringLiteral("stArchTitle"))->text(),
              QStringLiteral("Calibre Export Wizard"));
    EXPECT_EQ(s.w.prefs().Settings.Calibre, "/new/ebook-convert");
    // The folder in memory ends with a slash, while ExportDir in the document keeps the text as it
    // was typed. Code that compares the two has to allow for that.
    EXPECT_EQ(s.w.work().ProjectExportDir, S(destination) + "/");
    // The busy flag, the plain quotes mode and the autosave timer were changed for the time the
    // dialog was open, and have to be back once the command ends. A busy flag left set would
    // outlive the wizard.
    EXPECT_FALSE(s.w.EditorBusy);
    EXPECT_FALSE(s.w.markup().PlainQuotesMode);
    EXPECT_TRUE(s.w.tmrAutoSave->isActive());
}

// The 0 given to inDialog closes the dialog as cancelled. The fields are edited first, so the test
// shows that edits are dropped, not merely that an untouched dialog stores nothing.
TEST(EbookWizardCommand, CancelLeavesEverythingAsItWas)
{
    ScriptedAnswerer answers;
    ExportStudio s(chapters());
    s.w.prefs().Settings.Calibre = "/old/ebook-convert";
    // Taken as a copy before the command runs; a reference would compare the folder with itself
    // afterwards.
    const std::string exportDir = s.w.work().ProjectExportDir;
    answers.then(inDialog<TfrmWizEBook>([](TfrmWizEBook& d) {
        d.txtMeta_Title->setText(QStringLiteral("Changed"));
        d.feCalibre->setText(QStringLiteral("/new"));
    }, 0));
    s.trigger("actExportEbookWizard");
    const TBigIniFile doc = s.reread();
    // The default "none" comes back when the key is absent, so this proves that no title was
    // written at all, not even the old one.
    EXPECT_EQ(doc.ReadString("Ebook_Meta", "Title", "none"), "none");
    EXPECT_FALSE(doc.ReadBool("Achievements", "CalibreExport", false));
    EXPECT_EQ(s.w.prefs().Settings.Calibre, "/old/ebook-convert");
    EXPECT_EQ(s.w.work().ProjectExportDir, exportDir);
    EXPECT_FALSE(s.w.EditorBusy);
}

// With no converter named in the settings the wizard offers the one installed on the PATH, and
// does not pin the settings to it.
TEST(EbookWizardCommand, OffersTheConverterOnThePath)
{
    ScriptedAnswerer answers;
    ExportStudio s(chapters());
    s.w.prefs().Settings.Calibre.clear();
    const QString converter = writeFakeConverter();
    const QByteArray path = qgetenv("PATH");
    // PATH is replaced, not extended, so a converter really installed on the machine cannot be
    // found in place of the fake one.
    qputenv("PATH", QFileInfo(converter).absolutePath().toUtf8());
    QString offered;
    // The offered path is carried out of the dialog and checked later, so that PATH is put back
    // first. PATH belongs to the whole process, and the tests that follow share it.
    answers.then(inDialog<TfrmWizEBook>([&offered](TfrmWizEBook& d) { offered = d.feCalibre->text(); }));
    s.trigger("actExportEbookWizard");
    qputenv("PATH", path);
    EXPECT_EQ(offered, converter);
    // The dialog was closed with OK, and the setting is still empty: a path that was merely
    // offered is not stored as the user's choice.
    EXPECT_EQ(s.w.prefs().Settings.Calibre, "");
}

// A work in no series gives the book no series, not one called "(None)".
TEST(EbookWizardCommand, AWorkInNoSeriesGivesTheBookNone)
{
    ScriptedAnswerer answers;
    ExportStudio s(chapters(), "Series=(None)\r\nSeriesOrder=1\r\n");
    answers.then(inDialog<TfrmWizEBook>([](TfrmWizEBook& d) {
        EXPECT_EQ(d.txtMeta_Series->text(), QString());
        std::vector<std::string> options;
        d.BuildEbookConvertParams(options, "test.epub");
        // rfind with position 0 is a test for the beginning of the string. The prefix "--series"
        // also matches "--series-index=1", so neither option may be present, although the work has
        // a SeriesOrder of 1.
        for (const std::string& o : options)
            EXPECT_NE(o.rfind("--series", 0), 0u) << o;
    }));
    s.trigger("actExportEbookWizard");
    // The default "x" tells a series stored as empty apart from one that was not stored, and the
    // wizard has to store it as empty.
    EXPECT_EQ(s.reread().ReadString("Ebook_Meta", "Series", "x"), "");
}

// The wizard is built directly and its handlers are called by hand, without the menu command and
// without an event loop, so each step happens at once.
TEST(EbookWizard, PagesFollowNextBackAndTheTree)
{
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    EXPECT_EQ(wiz.tmrUpdate->interval(), 150);
    EXPECT_FALSE(wiz.btnBack->isEnabled());
    // Four steps lead from the first page, index 0, to the last, index 4. The progress bar counts
    // the same way, which is why its maximum is 4 for five pages.
    for (int i = 1; i < 5; ++i)
        wiz.btnNextClick();
    wiz.btnNextClick(); // stays on the last page
    // The buttons, the tree and the bar are checked after this handler, which the timer would call
    // every 150 ms. Calling it directly spares the test the wait.
    wiz.tmrUpdateTimer();
    EXPECT_EQ(wiz.nbEBook->currentWidget(), wiz.pgGenerate);
    EXPECT_EQ(wiz.tvEBook->currentItem()->text(0), QStringLiteral("Generate eBook(s)"));
    EXPECT_FALSE(wiz.btnNext->isEnabled());
    EXPECT_TRUE(wiz.btnBack->isEnabled());
    EXPECT_EQ(wiz.pbar->maximum(), 4);
    EXPECT_EQ(wiz.pbar->value(), 4);
    wiz.btnBackClick();
    EXPECT_EQ(wiz.nbEBook->currentWidget(), wiz.pgGeneralSettings);
    // Selecting the row is followed by the click handler, which is what turns the page. Row 1 of
    // the tree matches page 1, the converter setup.
    wiz.tvEBook->setCurrentItem(wiz.tvEBook->topLevelItem(1));
    wiz.tvEBookClick();
    EXPECT_EQ(wiz.nbEBook->currentWidget(), wiz.pgCalibreSetup);
}

TEST(EbookWizard, TagButtonAndConverterLink)
{
    ScriptedAnswerer answers;
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    wiz.txtMeta_Tags->setText(QStringLiteral("SAGA, NIGHT"));
    QStringList shown;
    // Two visits to the tag editor are queued, answered in this order: the first changes the tags
    // but is cancelled with 0, the second is accepted with 1.
    answers.then(tagEditor(shown, {QStringLiteral("Saga")}, 0))
        .then(tagEditor(shown, {QStringLiteral("Saga"), QStringLiteral("DAWN")}, 1));
    wiz.btnTag->click();
    // The field's text "SAGA, NIGHT" reaches the editor as two tags, split at the comma and
    // without the blank after it.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("SAGA"), QStringLiteral("NIGHT")})) << "the tag-list editor";
    EXPECT_EQ(wiz.txtMeta_Tags->text(), QStringLiteral("SAGA, NIGHT")) << "cancelled";
    wiz.btnTag->click();
    // The accepted tags are joined with a bare comma and put in capitals: "Saga" and "DAWN" become
    // "SAGA,DAWN", without the blank that a typed list may have.
    EXPECT_EQ(wiz.txtMeta_Tags->text(), QStringLiteral("SAGA,DAWN")) << "the field holds capitals";

    OpenedUrls opened;
    wiz.show();
    QTest::mouseClick(wiz.lblCalibreWebSite, Qt::LeftButton);
    ASSERT_EQ(opened.urls.size(), 1);
    EXPECT_EQ(opened.urls[0].scheme(), QStringLiteral("https"));
    // The address opened has to be the one shown in the tool tip, so the user can see beforehand
    // where the link leads.
    EXPECT_EQ(opened.urls[0].toString(), wiz.lblCalibreWebSite->toolTip());
}

// The tags field is an upper-case field: typed, pasted or filled from the work, it holds capitals,
// and the book is tagged with them.
TEST(EbookWizardCommand, TheTagsFieldHoldsCapitals)
{
    ScriptedAnswerer answers;
    ExportStudio s(chapters(), "Tags=fantasy, Sea Stories\r\n");
    s.w.prefs().Settings.AutoOpenOnExport = false;
    answers.then(inDialog<TfrmWizEBook>([&](TfrmWizEBook& d) {
        EXPECT_EQ(d.txtMeta_Tags->text(), QStringLiteral("FANTASY, SEA STORIES")) << "the work's default";
        d.txtMeta_Tags->clear();
        d.show();
        d.txtMeta_Tags->setFocus();
        // The keys arrive one at a time, so the text is turned into capitals after each letter
        // while the typing goes on. That is where a caret could be lost.
        QTest::keyClicks(d.txtMeta_Tags, QStringLiteral("night, Dawn"));
        EXPECT_EQ(d.txtMeta_Tags->text(), QStringLiteral("NIGHT, DAWN")) << "typed";
        // "NIGHT, DAWN" has 11 characters, so 11 is the end of the text.
        EXPECT_EQ(d.txtMeta_Tags->cursorPosition(), 11) << "the caret stays where the typing is";
        // One step left puts the caret between W and N, and the x lands there as DAWXN. A field
        // that moved the caret to the end when it rewrote its text would hide that fault in the
        // check above, but not in this one.
        QTest::keyClick(d.txtMeta_Tags, Qt::Key_Left);
        QTest::keyClicks(d.txtMeta_Tags, QStringLiteral("x"));
        EXPECT_EQ(d.txtMeta_Tags->text(), QStringLiteral("NIGHT, DAWXN"));
        d.txtMeta_Tags->end(false);
        // insert() puts text at the caret in one piece, as a paste does, and so takes another way
        // in than the key presses.
        d.txtMeta_Tags->insert(QStringLiteral(", moon"));
        EXPECT_EQ(d.txtMeta_Tags->text(), QStringLiteral("NIGHT, DAWXN, MOON")) << "pasted";

        std::vector<std::string> options;
        d.BuildEbookConvertParams(options, "test.epub");
        // The whole tag list goes over as one argument, with its commas and blanks, and is not
        // split into an option per tag.
        EXPECT_NE(std::find(options.begin(), options.end(), "--tags=NIGHT, DAWXN, MOON"), options.end());
    }));
    s.trigger("actExportEbookWizard");
    EXPECT_EQ(s.reread().ReadString("Ebook_Meta", "Tags", ""), "NIGHT, DAWXN, MOON");

    // A value kept by an earlier version in small letters opens in capitals too.
    s.w.work().ProjectIni->WriteString("Ebook_Meta", "Tags", "quiet");
    // This second visit is cancelled with 0, as it just looks at how the kept value is shown.
    answers.then(inDialog<TfrmWizEBook>(
        [](TfrmWizEBook& d) { EXPECT_EQ(d.txtMeta_Tags->text(), QStringLiteral("QUIET")); }, 0));
    s.trigger("actExportEbookWizard");
    // The expectations inside a queued function run only if its dialog opens. Without this check a
    // wizard that failed to open would let them pass unseen.
    EXPECT_TRUE(answers.allAnswered());
}

// Leaving the series field brings the index in line with it: a named series needs an index of at
// least 1, and no series is written as -1.
TEST(EbookWizard, SeriesIndexFollowsTheSeriesName)
{
    struct Case {
        const char* series;
        int before;
        int after;
    };
    // Each row is name, index before, index after. "Saga" with 0 is raised to 1, "Saga" with 4
    // keeps its 4, and a name of two blanks counts as no series, so its 4 falls to -1.
    const Case cases[] = {{"Saga", -1, 1}, {"Saga", 0, 1}, {"Saga", 4, 4}, {"  ", 4, -1}, {"", 2, -1}};
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    for (const Case& c : cases) {
        // Setting the text would otherwise fire the field's change signals, and a slot on them
        // could alter the index first. With the signals blocked, the result comes from the exit
        // handler alone.
        wiz.txtMeta_Series->blockSignals(true);
        wiz.txtMeta_Series->setText(QLatin1String(c.series));
        wiz.txtMeta_Series->blockSignals(false);
        wiz.seMeta_SeriesIndex->setValue(c.before);
        wiz.txtMeta_SeriesExit();
        EXPECT_EQ(wiz.seMeta_SeriesIndex->value(), c.after) << "'" << c.series << "' " << c.before;
    }
}

// A wizard built directly, without the command, starts with empty fields, so every option seen
// here comes from a field that the test has set.
TEST(EbookWizard, CoverCheckFollowsTheFileAndOptionsFollowTheFields)
{
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    // Naming a file that does not exist leaves the cover check off and the default cover on. The
    // two boxes follow the file and swap as soon as a real one is named.
    wiz.feMeta_Cover->setText(testenv::path(QStringLiteral("missing.jpg")));
    EXPECT_FALSE(wiz.chkCover->isChecked());
    EXPECT_TRUE(wiz.chkDefaultCover->isChecked());
    std::vector<std::string> options;
    wiz.BuildEbookConvertParams(options, "test.epub");
    EXPECT_TRUE(options.empty()) << "empty fields and a missing cover give no option";

    const QString cover = testenv::writeFile(QStringLiteral("cover.jpg"), "jpg");
    wiz.feMeta_Cover->setText(cover);
    EXPECT_TRUE(wiz.chkCover->isChecked());
    EXPECT_FALSE(wiz.chkDefaultCover->isChecked());
    wiz.txtMeta_Title->setText(QStringLiteral("A \"Tale\""));
    wiz.txtMeta_Series->setText(QStringLiteral("Saga"));
    wiz.seMeta_SeriesIndex->setValue(2);
    wiz.memMeta_Blurb->setText(QStringLiteral("Blurb, with  blanks"));
    // The extension is in capitals on purpose: the ePub option below has to be given for .EPUB as
    // well as for .epub.
    wiz.BuildEbookConvertParams(options, "test.EPUB");
    // Quotes and double blanks go over unchanged. Each entry is an argument of its own, so quoting
    // it as for a shell would put the extra characters into the book's data.
    EXPECT_EQ(options, (std::vector<std::string>{"--title=A \"Tale\"", "--series=Saga", "--series-index=2",
                                                 "--comments=Blurb, with  blanks", "--no-default-epub-cover",
                                                 "--cover=" + S(cover)}));
    options.clear();
    wiz.BuildEbookConvertParams(options, "test.mobi");
    // The switch against the default cover belongs to ePub, so it is absent for MOBI although the
    // same cover is set.
    EXPECT_EQ(std::count(options.begin(), options.end(), "--no-default-epub-cover"), 0);
    wiz.txtMeta_Series->setText(QString()); // index becomes -1: no series options
    options.clear();
    wiz.BuildEbookConvertParams(options, "test.pdf");
    // The three that are left are the title, the comments and the cover. Both series options have
    // gone with the series name.
    EXPECT_EQ(options.size(), 3u);
}

// The converter splits its authors at each "&": the typed author reaches it as one name; the
// fields it does not split go over as typed.
TEST(EbookWizard, AnAuthorWithAnAmpersandReachesTheConverterAsOneAuthor)
{
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    wiz.txtMeta_Author->setText(QStringLiteral("Ann & Co"));
    wiz.txtMeta_AuthorSort->setText(QStringLiteral("Co, Ann &"));
    wiz.txtMeta_Title->setText(QStringLiteral("Salt & Stone"));
    wiz.txtMeta_Publisher->setText(QStringLiteral("Pen & Ink"));
    std::vector<std::string> options;
    wiz.BuildEbookConvertParams(options, "test.azw3");
    // "&&" is the converter's way of writing one "&" inside a name, so it is used in --authors
    // alone. In the title, the sort name or the publisher a doubled sign would end up in the book.
    EXPECT_EQ(options, (std::vector<std::string>{"--title=Salt & Stone", "--authors=Ann && Co", "--author-sort=Co, Ann &",
                                                 "--publisher=Pen & Ink"}));
}

// The field shows the date as the program writes dates; the converter, which guesses the order of
// day and month in such a text, gets the same moment in ISO 8601. Other text goes over as typed.
TEST(EbookWizard, ThePublishedDateReachesTheConverterAsAnUnambiguousDate)
{
    // The date formats are shared by the whole program. Setting them in a constructor and putting
    // them back in the destructor keeps them from leaking into other tests, even if this one is
    // left early.
    struct Formats {
        Formats()
        {
            // Day first, with blanks between the parts. Together with the 5th of December used
            // below, where both numbers could be a month, it makes a text that is easily read as
            // the 12th of May.
            platform::setShortDateFormat(platform::TShortDateFormat(QStringLiteral("dd MM yyyy"), QLatin1Char(' ')));
            platform::setLongTimeFormat(QStringLiteral("HH:mm:ss"));
        }
        ~Formats()
        {
            platform::setShortDateFormat(platform::TShortDateFormat::fromSystemLocale());
            platform::setLongTimeFormat(QString());
        }
    } formats;
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    // Builds the options afresh at each call and returns what follows "--pubdate=", which is 10
    // characters long. The result is empty if there is no such option.
    const auto pubdate = [&wiz] {
        std::vector<std::string> options;
        wiz.BuildEbookConvertParams(options, "test.epub");
        for (const std::string& o : options)
            if (o.rfind("--pubdate=", 0) == 0)
                return QString::fromStdString(o.substr(10));
        return QString();
    };
    wiz.txtMeta_PublishedDate->setText(QStringLiteral("05 12 2026 04:20:18"));
    const QString sent = pubdate();
    // Only the beginning is compared, as the offset from UTC at the end depends on the time zone
    // of the machine running the test.
    EXPECT_TRUE(sent.startsWith(QStringLiteral("2026-12-05T04:20:18"))) << sent.toStdString();
    EXPECT_EQ(QDateTime::fromString(sent, Qt::ISODate), QDateTime(QDate(2026, 12, 5), QTime(4, 20, 18)))
        << "the offset names the local moment";
    EXPECT_EQ(wiz.txtMeta_PublishedDate->text(), QStringLiteral("05 12 2026 04:20:18")) << "the field keeps its form";

    wiz.txtMeta_PublishedDate->setText(QStringLiteral("05 12 2026"));
    // A date without a time is sent as midnight of that day.
    EXPECT_TRUE(pubdate().startsWith(QStringLiteral("2026-12-05T00:00:00"))) << pubdate().toStdString();
    wiz.txtMeta_PublishedDate->setText(QStringLiteral("Spring 2027"));
    // A text that cannot be read as a date is no error: it is passed on unchanged.
    EXPECT_EQ(pubdate(), QStringLiteral("Spring 2027"));

    wiz.txtMeta_PublishedDateButtonClick();
    QDateTime today;
    // The button's text is checked by reading it back, not by its value, since the clock moves on
    // between the click and the check.
    EXPECT_TRUE(platform::dateTimeFromText(S(wiz.txtMeta_PublishedDate->text()), today))
        << "Today writes the program's own form: " << S(wiz.txtMeta_PublishedDate->text());
}

TEST(EbookWizard, GenerateRunsTheConverterOncePerCheckedFormat)
{
    ExportStudio s(chapters());
    // The work's title names the files, while the wizard's title field below gives the --title
    // option. The two differ here so that a mix-up would show. "What? A *Tale*" loses the signs
    // that file names cannot hold everywhere and becomes "What A Tale".
    s.w.work().ProjectIni->WriteString("Properties", "Title", "What? A *Tale*");
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    const QString out = testenv::path(QStringLiteral("Books"));
    QDir().mkpath(out);
    wiz.feCalibre->setText(writeFakeConverter());
    wiz.deExportDestination->setText(out);
    wiz.txtMeta_Title->setText(QStringLiteral("Tale"));
    wiz.txtMeta_MobiISBN->setText(QStringLiteral("978-2"));
    // With AZW3 and PDF off, ePub and MOBI are left, which makes run 1 the ePub and run 2 the
    // MOBI.
    wiz.lbExportTo->item(2)->setCheckState(Qt::Unchecked);
    wiz.lbExportTo->item(3)->setCheckState(Qt::Unchecked);
    wiz.btnGenerateClick();

    // The entries of a run are its arguments: the page at 0, the output file at 1 and the options
    // from 2 on. A run that did not take place gives an empty list.
    const std::vector<std::string> epub = converterRun(1), mobi = converterRun(2);
    // The sizes are asserted because the entries are read by index below; MOBI has one more for
    // its ISBN.
    ASSERT_GE(epub.size(), 3u);
    ASSERT_GE(mobi.size(), 4u);
    EXPECT_TRUE(converterRun(3).empty());
    EXPECT_NE(epub[0], mobi[0]) << "each format has its own page";
    EXPECT_FALSE(QFileInfo::exists(Q(epub[0])));
    EXPECT_FALSE(QFileInfo::exists(Q(mobi[0])));
    // The pages were in a private folder of the run, gone with it.
    const QFileInfo pageFolder(QFileInfo(Q(epub[0])).absolutePath());
    EXPECT_TRUE(pageFolder.fileName().startsWith(QStringLiteral("quillaro-ebook-"))) << epub[0];
    EXPECT_FALSE(pageFolder.exists());
    const std::string base = S(out) + "/What A Tale";
    // The converter is not expected to get the final name itself but one beside it. The folder
    // listing that follows shows that just the final names are left when the run is over.
    EXPECT_TRUE(besideTarget(epub[1], base + ".epub")) << epub[1];
    EXPECT_TRUE(besideTarget(mobi[1], base + ".mobi")) << mobi[1];
    EXPECT_EQ(folderFiles(out), (QStringList{QStringLiteral("What A Tale.epub"), QStringLiteral("What A Tale.mobi")}));
    // The MOBI ISBN goes to the MOBI alone, where it comes before the title. That is why index 2
    // holds the ISBN in one run and the title in the other.
    EXPECT_EQ(std::count(epub.begin(), epub.end(), "--isbn=978-2"), 0);
    EXPECT_EQ(mobi[2], "--isbn=978-2");
    EXPECT_EQ(epub[2], "--title=Tale");
    // The second chapter is marked out of the MOBI alone.
    EXPECT_EQ(converterFile(2, "page").find("Second words"), std::string::npos);
    // The pages have been deleted by now, so their text is read from what the fake converter kept.
    EXPECT_NE(converterFile(1, "page").find("Second words"), std::string::npos);

    const QStringList log = logLines(wiz);
    EXPECT_EQ(log.first(), QStringLiteral("Starting eBook publish using Calibre..."));
    EXPECT_TRUE(log.contains(QStringLiteral("ePub Publish")));
    EXPECT_TRUE(log.contains(QStringLiteral("MOBI Publish")));
    EXPECT_FALSE(log.contains(QStringLiteral("PDF Publish")));
    EXPECT_TRUE(log.contains(QStringLiteral("conversion done")));
    // The log names the finished book, not the file the converter was told to write.
    EXPECT_TRUE(log.contains(Q(base + ".epub - Created successfully!")));
    EXPECT_TRUE(log.contains(Q(base + ".mobi - Created successfully!")));
    EXPECT_EQ(log.last(), QStringLiteral("-----------------"));
    EXPECT_EQ(log[log.size() - 2], QStringLiteral("Completed Publish"));
    EXPECT_EQ(wiz.pbar->maximum(), 4) << "back to its normal style";
}

// Two ways for nothing to be made. Having no format checked is no failure, and the log still ends
// as a completed run; having no converter stops the run with a message.
TEST(EbookWizard, GenerateWithoutFormatsOrConverter)
{
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    wiz.feCalibre->setText(writeFakeConverter());
    for (int i = 0; i < 4; ++i)
        wiz.lbExportTo->item(i)->setCheckState(Qt::Unchecked);
    wiz.btnGenerateClick();
    const QStringList log = logLines(wiz);
    ASSERT_EQ(log.size(), 6);
    EXPECT_EQ(log[4], QStringLiteral("Completed Publish"));
    EXPECT_TRUE(converterRun(1).empty());

    ScriptedAnswerer answers;
    answers.then(1);
    wiz.feCalibre->setText(testenv::path(QStringLiteral("none/ebook-convert")));
    // The formats are all still unchecked at this point, so the message shows that the converter
    // is checked whether or not there is anything to make. The wizard then turns to the page where
    // the path can be corrected.
    wiz.btnGenerateClick();
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("No Calibre (ebook-convert.exe) File Given, or Incorrect Filename!"));
    EXPECT_EQ(wiz.nbEBook->currentWidget(), wiz.pgCalibreSetup);
}

// A failed run is logged, keeps the book of the last run, and the next format is still made.
TEST(EbookWizard, ConverterThatFailsIsLoggedAndTheRunGoesOn)
{
    // The two passes differ in what a failing converter leaves behind: no file at all, or the
    // beginning of one. Either way the outcome has to be the same, so the checks are shared.
    for (const bool writesPart : {false, true}) {
        SCOPED_TRACE(writesPart ? "fails half-way" : "writes nothing");
        ExportStudio s(chapters());
        TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
        const QString out = testenv::path(writesPart ? QStringLiteral("Part") : QStringLiteral("Books"));
        QDir().mkpath(out);
        // An ePub from an earlier run is put in place first. Writing straight to the final name
        // would destroy it in the pass that fails half-way.
        testenv::writeFile(QFileInfo(out).fileName() + QStringLiteral("/Novel.epub"), "an older book");
        wiz.feCalibre->setText(writesPart ? writeFailingConverter() : writeFakeConverter(false));
        wiz.deExportDestination->setText(out);
        wiz.lbExportTo->item(3)->setCheckState(Qt::Unchecked);
        wiz.btnGenerateClick();
        const QStringList log = logLines(wiz);
        // One failure for each of the three formats still checked, ePub, MOBI and AZW3; a run that
        // gave up at the first would log just one.
        EXPECT_EQ(log.filter(QStringLiteral("Failed to create output: \"")).size(), 3) << log.join('\n').toStdString();
        EXPECT_EQ(log.filter(QStringLiteral("MOBI Publish")).size(), 1);
        EXPECT_EQ(log.filter(QStringLiteral("AZW3 Publish")).size(), 1);
        EXPECT_EQ(testenv::readFile(out + QStringLiteral("/Novel.epub")), QByteArray("an older book"));
        EXPECT_EQ(folderFiles(out), QStringList{QStringLiteral("Novel.epub")}) << "no part-made book is left";
        EXPECT_FALSE(log.contains(QStringLiteral("Completed Publish"))) << log.join('\n').toStdString();
        // The heading, three books and the closing rule make five lines. The books are listed in
        // the order of the format list.
        const QStringList end = log.mid(log.size() - 5);
        EXPECT_EQ(end, (QStringList{QStringLiteral("Publish Failed - not created:"), QStringLiteral("  ") + out + QStringLiteral("/Novel.epub"),
                                    QStringLiteral("  ") + out + QStringLiteral("/Novel.mobi"),
                                    QStringLiteral("  ") + out + QStringLiteral("/Novel.azw3"), QStringLiteral("-----------------")}))
            << log.join('\n').toStdString();
    }
}

// One format failing among others that succeed: the run says which book was not made and is not
// reported as complete.
TEST(EbookWizard, AFailedFormatAmongGoodOnesIsNamedAndTheRunIsNotComplete)
{
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    // The script decides by the ending of its output file, so the name handed to the converter has
    // to keep the format's extension even while it is not the final name.
    const QString converter = testenv::writeFile(QStringLiteral("nopdf/ebook-convert"),
                                                 "#!/usr/bin/python3\n"
                                                 "import sys\n"
                                                 "if sys.argv[2].endswith('.pdf'):\n"
                                                 "    print('Failed to load the web engine', flush=True)\n"
                                                 "    sys.exit(1)\n"
                                                 "open(sys.argv[2], 'w').write('book')\n");
    // A file just written is not executable, and without this permission the script could not be
    // started.
    QFile::setPermissions(converter, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString out = testenv::path(QStringLiteral("Books"));
    QDir().mkpath(out);
    wiz.feCalibre->setText(converter);
    wiz.deExportDestination->setText(out);
    // Leaves ePub, which succeeds, and PDF, which fails.
    wiz.lbExportTo->item(1)->setCheckState(Qt::Unchecked);
    wiz.lbExportTo->item(2)->setCheckState(Qt::Unchecked);
    wiz.btnGenerateClick();
    const QStringList log = logLines(wiz);
    EXPECT_TRUE(log.contains(out + QStringLiteral("/Novel.epub - Created successfully!")));
    EXPECT_TRUE(log.contains(QStringLiteral("Failed to create output: \"") + out + QStringLiteral("/Novel.pdf\"")));
    EXPECT_FALSE(log.contains(QStringLiteral("Completed Publish"))) << log.join('\n').toStdString();
    // Only the PDF is listed as not created. The ePub made in the same run is kept and has its own
    // success line above.
    EXPECT_EQ(log.mid(log.size() - 3), (QStringList{QStringLiteral("Publish Failed - not created:"),
                                                    QStringLiteral("  ") + out + QStringLiteral("/Novel.pdf"),
                                                    QStringLiteral("-----------------")}))
        << log.join('\n').toStdString();
    EXPECT_EQ(folderFiles(out), QStringList{QStringLiteral("Novel.epub")});
}

// A long conversion leaves the window answering: the converter's lines show as they come, and
// Stop ends the run and the formats after it.
TEST(EbookWizard, ALongConversionCanBeWatchedAndStopped)
{
    ExportStudio s(chapters());
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    // The 200 lines give the log more than fits its window, so that scrolling can be checked. The
    // flush matters: Python holds back output that goes to a pipe, and the text would otherwise
    // not arrive until the sleep was over.
    const QString slow = testenv::writeFile(QStringLiteral("slow/ebook-convert"),
                                            "#!/usr/bin/python3\n"
                                            "import sys, time\n"
                                            "for i in range(200): print('Reading part %d' % i)\n"
                                            "print('Converting slowly', flush=True)\n"
                                            "time.sleep(60)\n"
                                            "open(sys.argv[2], 'w').write('book')\n");
    QFile::setPermissions(slow, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString out = testenv::path(QStringLiteral("Books"));
    QDir().mkpath(out);
    testenv::writeFile(QStringLiteral("Books/Novel.epub"), "an older book");
    wiz.show(); // the log has a height to scroll in
    wiz.feCalibre->setText(slow);
    wiz.deExportDestination->setText(out);
    wiz.lbExportTo->item(2)->setCheckState(Qt::Unchecked);
    wiz.lbExportTo->item(3)->setCheckState(Qt::Unchecked);

    // Each flag starts at the opposite of what is expected, so the test fails if the watcher does
    // not get to look.
    bool stopShown = false;
    bool lastLineShown = false;
    bool okDuring = true;
    bool generateDuring = true;
    QTimer watcher; // the author, watching the log
    // This runs while btnGenerateClick() below is still at work, which is possible only if the run
    // lets events through. If it did not, Stop would not be pressed and the sleep would run its
    // full minute.
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        if (!wiz.memOutput->toPlainText().contains(QStringLiteral("Converting slowly")))
            return;
        // The watcher stops itself first, so that it looks once and presses Stop once.
        watcher.stop();
        stopShown = !wiz.btnStop->isHidden();
        const QScrollBar* bar = wiz.memOutput->verticalScrollBar();
        // A log that needs no scrolling has both value and maximum at 0, and would pass without
        // having followed anything; hence the check that the maximum is above 0.
        lastLineShown = bar->maximum() > 0 && bar->value() == bar->maximum();
        okDuring = wiz.btnOK->isEnabled();
        generateDuring = wiz.btnGenerate->isEnabled();
        // Pressed last, since the state of the buttons has to be noted while the run is still
        // going.
        wiz.btnStop->click();
    });
    watcher.start(20);
    QElapsedTimer clock;
    clock.start();
    wiz.btnGenerateClick();

    // Half of the 60 seconds the script sleeps, so a run that waited for the script cannot pass.
    EXPECT_LT(clock.elapsed(), 30000) << "stopped, not waited for";
    EXPECT_TRUE(stopShown);
    EXPECT_TRUE(lastLineShown) << "the log follows its newest line";
    EXPECT_FALSE(okDuring) << "the window cannot be closed from under the run";
    EXPECT_FALSE(generateDuring) << "no second run inside the first";
    const QStringList log = logLines(wiz);
    EXPECT_TRUE(log.contains(QStringLiteral("Converting slowly")));
    EXPECT_FALSE(log.contains(QStringLiteral("MOBI Publish"))) << "the next format is not started";
    EXPECT_FALSE(log.contains(QStringLiteral("Completed Publish")));
    EXPECT_EQ(log.mid(log.size() - 4),
              (QStringList{QStringLiteral("Publish Failed - not created:"), QStringLiteral("  ") + out + QStringLiteral("/Novel.epub"),
                           QStringLiteral("  ") + out + QStringLiteral("/Novel.mobi"), QStringLiteral("-----------------")}))
        << "the book stopped and the one never started";
    EXPECT_EQ(testenv::readFile(out + QStringLiteral("/Novel.epub")), QByteArray("an older book"));
    EXPECT_EQ(folderFiles(out), QStringList{QStringLiteral("Novel.epub")}) << "what the stopped run wrote is gone";
    // A stopped run has to leave the window as a finished one does: OK and Generate usable again,
    // Stop hidden. Otherwise the user could neither close the wizard nor try again.
    EXPECT_FALSE(wiz.converting());
    EXPECT_TRUE(wiz.btnOK->isEnabled());
    EXPECT_TRUE(wiz.btnGenerate->isEnabled());
    EXPECT_TRUE(wiz.btnStop->isHidden());
}

// Titles are free text and may hold path signs. The file name made from them must not lead out of
// the folder that was chosen.
TEST(EbookWizard, TheBookNamedAfterTheWorkStaysInTheDestination)
{
    ExportStudio s(chapters());
    s.w.work().ProjectIni->WriteString("Properties", "Title", "../../Escape");
    s.w.work().ProjectIni->WriteString("Properties", "SubTitle", "Part/One");
    TfrmWizEBook wiz(s.w.markup().ebookWizardLinks());
    // Two folders deep, to match the two steps up in the title: taken literally, it would put the
    // book outside both of them.
    const QString out = testenv::path(QStringLiteral("Deep/Books"));
    QDir().mkpath(out);
    wiz.feCalibre->setText(writeFakeConverter());
    wiz.deExportDestination->setText(out);
    // Leaves ePub alone, so there is a single run to look at.
    for (int i = 1; i < 4; ++i)
        wiz.lbExportTo->item(i)->setCheckState(Qt::Unchecked);
    wiz.btnGenerateClick();
    const std::vector<std::string> run = converterRun(1);
    ASSERT_GE(run.size(), 2u);
    // "../../Escape" is reduced to "Escape" and "Part/One" to "PartOne"; the signs are dropped,
    // not replaced, and title and subtitle are joined with " - ".
    EXPECT_TRUE(besideTarget(run[1], S(out) + "/Escape - PartOne.epub")) << run[1];
    EXPECT_TRUE(QFileInfo::exists(out + QStringLiteral("/Escape - PartOne.epub")));
}
