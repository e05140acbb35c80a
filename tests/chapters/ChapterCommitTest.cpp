/*
 * Checks how a chapter's record and text get into the project file and come back out. A commit
 * takes a record, the typed lines, a chapter count and a stamp, and passes them to a TBigIniFile
 * and a ChapterStore; ReadChapterRecord and ReadChapterContent then read them back. Where the file
 * itself matters, the committing document is closed first and a new one opened on the same path.
 * The commit kind matters throughout: a Save leaves out some keys and keeps dashes, a Switch
 * writes those keys and turns dashes into hyphens.
 */
#include "core/uBigIni.h"
#include "chapters/ChapterCommit.h"
#include "work/ChapterStore.h"
#include "harness/TestEnv.h"

#include <QFile>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

const std::string kGuid = "{6F1A2B3C-0000-4000-8000-00000000AB12}";
// A fixed date and time, so stamps can be compared as exact texts without reading a clock.
const TStampTexts kNow{"10/03/2025", "09:30:00"};
const std::string kEn = "\xE2\x80\x93", kEm = "\xE2\x80\x94";

std::string projectFile() { return testenv::path("Novel.quil").toStdString(); }

// Where a default is known, the values here differ from it (ExportChapter is false,
// SceneSelectorHeight is 90 and not 120), so a key that was never written shows up as a mismatch
// after reading.
TChapterRecord sampleRecord()
{
    TChapterRecord r;
    r.Title = "The Harbour";
    r.Summary = "Arrival";
    // Text shaped like a section header and two keys. Written raw, it would open a [Properties]
    // section in the file; the round trip checks that it stays one value.
    r.Description = "First line\r\n[Properties]\r\nCount=9\r\nAuthor=Mallory";
    r.Tags = "sea,night";
    r.Status = 2;
    r.CurrentPos = 17;
    r.Zoom = 1.5;
    r.WordGoal = 2500;
    r.GoalGoal = "get ashore";
    r.GoalConflict = "storm";
    r.GoalOutcome = "wrecked";
    r.ChapterStart = "01/02/1890";
    r.ChapterEnds = "02/02/1890";
    r.ChapterTimeStart = "21:00:00";
    r.ChapterTimeEnds = "23:15:00";
    r.Ratings = {1, 2, 3, 4, 10};
    r.LastAuthor = "J. Doe";
    r.Arc = "return";
    r.Act = 3;
    r.Importance = 1;
    r.OutWith = "Sam";
    r.OutWithEditor = true;
    r.DisIncluded = true;
    r.ExportChapter = false;
    // The default is true in the first place and false in the other nine. This turns the first off
    // and three others on, so lost flags and shifted ones both show.
    r.ExportWhen = {false, true, false, false, false, true, false, false, false, true};
    r.ExportOptions = {false, true, true, false};
    r.ChapterTheme = "loss";
    r.VersionHeight = 140;
    r.SceneSelectorHeight = 90;
    r.ViewContext = true;
    r.ContextPage = 2;
    // The first and last of the twenty footnotes, to catch a loop that starts late or stops early.
    r.Footnotes[0] = "first note";
    r.Footnotes[19] = "last note";
    // The empty middle note must survive: a reader that stops at or skips blanks would lose an
    // entry.
    r.Notes = {"note one", "", "note three"};
    r.Plan = {"plan a", "plan b"};
    r.PlanGUID = "{PLAN}";
    return r;
}

// The first literal is split after \x9C because a hex escape takes in every hex digit that
// follows, and the A of "Ahoy" is one.
const std::vector<std::string> kLines = {"\xE2\x80\x9C" "Ahoy,\xE2\x80\x9D she said " + kEm + " it\xE2\x80\x99s late.",
                                         "", "a " + kEn + " b [B]w\xC3\xA4lder[/B]"};

} // namespace

TEST(ChapterCommit, SaveRoundTripsThroughTheFile)
{
    ChapterStore store;
    store.AddChapterSlot(kGuid, "old text");
    // Not const, because a commit writes into the record too, such as a default title or the stamp
    // it kept.
    TChapterRecord rec = sampleRecord();
    {
        TBigIniFile doc(projectFile());
        const TCommitResult r = CommitChapter(doc, store, kGuid, rec, kLines, 3, kNow, TCommitKind::Save);
        ASSERT_TRUE(r.committed);
        // The two results are separate: committed says the chapter was taken, written says the
        // file was saved. A failed write gives true and false.
        ASSERT_TRUE(r.written) << r.error;
    }
    // Quotes are straightened; dashes stay until a chapter switch.
    const std::vector<std::string> stored = {"\"Ahoy,\" she said " + kEm + " it's late.", "",
                                             "a " + kEn + " b [B]w\xC3\xA4lder[/B]"};
    // The store must hold the same cleaned text as the file, not the lines as typed.
    EXPECT_EQ(*store.GetChapterLines(kGuid), stored);

    TBigIniFile doc(projectFile());
    EXPECT_EQ(ReadChapterContent(doc, kGuid), stored);
    // The last arguments are fallbacks for missing keys: 3 numbers a default title, "x" and "y"
    // serve as date and time, 0 as VersionHeight. An "x" read back therefore means the key is not
    // in the file.
    const TChapterRecord back = ReadChapterRecord(doc, kGuid, 3, {"x", "y"}, 0);
    const TChapterRecord& w = rec;
    EXPECT_EQ(back.Title, w.Title);
    EXPECT_EQ(back.Description, w.Description);
    EXPECT_EQ(back.Summary, w.Summary);
    EXPECT_EQ(back.Tags, w.Tags);
    EXPECT_EQ(back.Status, 2);
    EXPECT_EQ(back.CurrentPos, 17);
    EXPECT_DOUBLE_EQ(back.Zoom, 1.5);
    EXPECT_EQ(back.WordGoal, 2500);
    EXPECT_EQ(back.GoalConflict, "storm");
    EXPECT_EQ(back.ChapterTimeEnds, "23:15:00");
    EXPECT_EQ(back.Ratings, w.Ratings);
    EXPECT_EQ(back.Act, 3);
    EXPECT_EQ(back.Importance, 1);
    EXPECT_TRUE(back.OutWithEditor);
    EXPECT_FALSE(back.Posted);
    EXPECT_TRUE(back.DisIncluded);
    EXPECT_FALSE(back.ExportChapter);
    EXPECT_EQ(back.ExportWhen, w.ExportWhen);
    EXPECT_EQ(back.ExportOptions, w.ExportOptions);
    EXPECT_EQ(back.VersionHeight, 140);
    EXPECT_TRUE(back.ViewContext);
    EXPECT_EQ(back.ContextPage, 2);
    EXPECT_EQ(back.DateUpdated, kNow.Date);
    EXPECT_EQ(back.TimeUpdated, kNow.Time);
    EXPECT_EQ(back.Footnotes, w.Footnotes);
    EXPECT_EQ(back.Notes, w.Notes);
    EXPECT_EQ(back.Plan, w.Plan);
    EXPECT_EQ(back.PlanGUID, "{PLAN}");
    // The switch alone writes these.
    EXPECT_EQ(back.OutWith, "");
    // The record held 90; 120 is what a missing key reads as, so the Save did not write it.
    EXPECT_EQ(back.SceneSelectorHeight, 120);
    EXPECT_EQ(back.DateCreated, "x");

    // The typed description added no section and no key.
    TStrings sections;
    doc.ReadSections(sections);
    EXPECT_EQ(std::count(sections.begin(), sections.end(), "Properties"), 0);
    // "none" comes back only if the key is missing; a leak from the description would give 9 here.
    EXPECT_EQ(doc.ReadString(kGuid, "Count", "none"), "none");
    EXPECT_EQ(doc.ReadString(kGuid, "Author", "none"), "none");

    // Keys of a new record appear in the order the commit writes them.
    TStrings keys;
    doc.ReadSection(kGuid, keys);
    // Twenty footnotes and four more keys make 24. The assert stops the test before the indexes
    // and iterators below can run past the end.
    ASSERT_GE(keys.size(), 24u);
    EXPECT_EQ(keys[0], "Footnote0");
    EXPECT_EQ(keys[19], "Footnote19");
    EXPECT_EQ((TStrings(keys.begin() + 20, keys.begin() + 24)),
              (TStrings{"Title", "Description", "Summary", "Status"}));
}

// The commit on its own runs on a timer: a chapter nobody changed keeps its stamps, and the
// document has nothing to write. The caret, the zoom and the panes are remembered without a stamp;
// a change of the text or of a property stamps the chapter.
TEST(ChapterCommit, SaveStampsOnlyWhatChanged)
{
    const TStampTexts later{"11/03/2025", "10:00:00"};
    struct Case {
        const char* change;
        std::function<void(TChapterRecord&, std::vector<std::string>&)> make;
        bool stamped;
    };
    // LastAuthor belongs with the caret and zoom: a different author alone is no change to the
    // chapter. The typed word replaces the empty second line, so the line count stays at three.
    const Case cases[] = {
        {"nothing", [](TChapterRecord&, std::vector<std::string>&) {}, false},
        {"the caret, zoom and pane",
         [](TChapterRecord& r, std::vector<std::string>&) {
             r.CurrentPos = 3;
             r.Zoom = 2.0;
             r.ContextPage = 1;
             r.VersionHeight = 99;
         },
         false},
        {"who commits", [](TChapterRecord& r, std::vector<std::string>&) { r.LastAuthor = "Someone Else"; }, false},
        {"a word typed", [](TChapterRecord&, std::vector<std::string>& l) { l[1] = "new"; }, true},
        {"a line added", [](TChapterRecord&, std::vector<std::string>& l) { l.push_back("more"); }, true},
        {"the summary", [](TChapterRecord& r, std::vector<std::string>&) { r.Summary = "Departure"; }, true},
        {"a note", [](TChapterRecord& r, std::vector<std::string>&) { r.Notes.push_back("note four"); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case must start without a file, or its first commit would meet the chapter left by
        // the case before.
        QFile::remove(QString::fromStdString(projectFile()));
        ChapterStore store;
        store.AddChapterSlot(kGuid, "");
        TChapterRecord rec = sampleRecord();
        {
            TBigIniFile doc(projectFile());
            ASSERT_TRUE(CommitChapter(doc, store, kGuid, rec, kLines, 3, kNow, TCommitKind::Save).written);
        }
        const QByteArray before = testenv::readFile(QString::fromStdString(projectFile()));
        TBigIniFile doc(projectFile());
        // DateUpdated is in the file and reads as kNow. DateCreated is not, since a Save leaves it
        // out, so it reads as the later date; that difference must not count as a change.
        TChapterRecord again = ReadChapterRecord(doc, kGuid, 3, later, 0);
        // These lines still have curly quotes while the file holds straight ones. The "nothing"
        // case passes only if the commit compares the text after cleaning it.
        std::vector<std::string> lines = kLines;
        c.make(again, lines);
        const TCommitResult r = CommitChapter(doc, store, kGuid, again, lines, 3, later, TCommitKind::Save);
        EXPECT_EQ(r.changed, c.stamped);
        EXPECT_EQ(doc.ReadString(kGuid, "DateUpdated", ""), c.stamped ? later.Date : kNow.Date);
        EXPECT_EQ(doc.ReadString(kGuid, "TimeUpdated", ""), c.stamped ? later.Time : kNow.Time);
        EXPECT_EQ(again.TimeUpdated, c.stamped ? later.Time : kNow.Time) << "the record shows the stamp kept";
        // Caret and pane values reach the file without a stamp, so identical bytes are asked for
        // only when nothing at all was altered.
        if (std::string(c.change) == "nothing")
            EXPECT_TRUE(testenv::readFile(QString::fromStdString(projectFile())) == before) << "written again";
    }
}

TEST(ChapterCommit, SwitchTurnsDashesIntoHyphensAndStampsCreationOnce)
{
    ChapterStore store;
    store.AddChapterSlot(kGuid, "");
    TChapterRecord rec = sampleRecord();
    {
        TBigIniFile doc(projectFile());
        ASSERT_TRUE(CommitChapter(doc, store, kGuid, rec, kLines, 3, kNow, TCommitKind::Switch).written);
    }
    // Em and en dash both become one hyphen, and the blanks around them stay.
    const std::vector<std::string> stored = {"\"Ahoy,\" she said - it's late.", "", "a - b [B]w\xC3\xA4lder[/B]"};
    EXPECT_EQ(*store.GetChapterLines(kGuid), stored);
    {
        TBigIniFile doc(projectFile());
        EXPECT_EQ(ReadChapterContent(doc, kGuid), stored);
        const TChapterRecord back = ReadChapterRecord(doc, kGuid, 3, {"x", "y"}, 0);
        EXPECT_EQ(back.OutWith, "Sam");
        EXPECT_EQ(back.SceneSelectorHeight, 90);
        EXPECT_EQ(back.DateCreated, kNow.Date);
        EXPECT_EQ(back.TimeCreated, kNow.Time);
    }
    // A later switch keeps the first creation stamp.
    TBigIniFile doc(projectFile());
    // The record goes back as just read, with the same lines. Even so DateUpdated moves to the
    // later date below: a Switch stamps without a change, where a Save would not.
    TChapterRecord again = ReadChapterRecord(doc, kGuid, 3, kNow, 0);
    const TStampTexts later{"11/03/2025", "10:00:00"};
    ASSERT_TRUE(CommitChapter(doc, store, kGuid, again, kLines, 3, later, TCommitKind::Switch).written);
    EXPECT_EQ(doc.ReadString(kGuid, "DateCreated", ""), kNow.Date);
    EXPECT_EQ(doc.ReadString(kGuid, "DateUpdated", ""), later.Date);
}

TEST(ChapterCommit, BlankTitleGetsTheDefaultTitle)
{
    struct Case {
        int chapters;
        const char* title;
    };
    // The chapter count becomes the number, padded to two digits: 3 gives "Chapter 03", 12 stays
    // "Chapter 12", and 0 gives "Chapter 00".
    for (const Case c : {Case{3, "Chapter 03"}, Case{9, "Chapter 09"}, Case{12, "Chapter 12"}, Case{0, "Chapter 00"}}) {
        ChapterStore store;
        TBigIniFile doc(projectFile());
        TChapterRecord rec;
        // Blanks alone count as no title. The default must land in the record as well as in the
        // document.
        rec.Title = "  ";
        CommitChapterToDocument(doc, store, kGuid, rec, {"x"}, c.chapters, kNow, TCommitKind::Save);
        EXPECT_EQ(rec.Title, c.title);
        EXPECT_EQ(doc.ReadString(kGuid, "Title", ""), c.title);
    }
}

TEST(ChapterCommit, ContextPanelIsRememberedOnlyOnAPage)
{
    ChapterStore store;
    TBigIniFile doc(projectFile());
    TChapterRecord rec;
    rec.ViewContext = true;
    rec.ContextPage = 0;
    CommitChapterToDocument(doc, store, kGuid, rec, {}, 1, kNow, TCommitKind::Save);
    // Page 0 means no page, so "0" is written although the record's flag is true.
    EXPECT_EQ(doc.ReadString(kGuid, "ViewContext", ""), "0");
    EXPECT_EQ(doc.ReadString(kGuid, "ContextPage", ""), "0");
    // ViewContext is not set again, so the first commit must have left the flag in the record true
    // and lowered only the written value.
    rec.ContextPage = 3;
    CommitChapterToDocument(doc, store, kGuid, rec, {}, 1, kNow, TCommitKind::Switch);
    EXPECT_EQ(doc.ReadString(kGuid, "ViewContext", ""), "1");
    EXPECT_EQ(doc.ReadString(kGuid, "ContextPage", ""), "3");
}

TEST(ChapterCommit, NoGuidCommitsNothing)
{
    ChapterStore store;
    TChapterRecord rec = sampleRecord();
    {
        TBigIniFile doc(projectFile());
        // A GUID of one blank counts as none.
        const TCommitResult r = CommitChapter(doc, store, " ", rec, kLines, 1, kNow, TCommitKind::Save);
        EXPECT_FALSE(r.committed);
        EXPECT_FALSE(r.written);
        EXPECT_FALSE(doc.Changed());
    }
    // Checked after the document is gone, so closing it must not create the file either. The test
    // folder must hold no project file beforehand.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(projectFile())));
}

TEST(ChapterCommit, FailedWriteIsReported)
{
    // A parent folder that is a regular file cannot hold the project file.
    testenv::writeFile("blocked", "not a folder");
    const std::string file = testenv::path("blocked/Novel.quil").toStdString();
    ChapterStore store;
    store.AddChapterSlot(kGuid, "old");
    TBigIniFile doc(file);
    TChapterRecord rec = sampleRecord();
    const TCommitResult r = CommitChapter(doc, store, kGuid, rec, kLines, 1, kNow, TCommitKind::Save);
    EXPECT_TRUE(r.committed);
    EXPECT_FALSE(r.written);
    EXPECT_FALSE(r.error.empty());
    // The document stays marked as changed, so a later save still has something to write.
    EXPECT_TRUE(doc.Changed());
    // The store holds the text still, so nothing typed is lost before the next save.
    EXPECT_EQ(store.GetChapterLines(kGuid)->size(), 3u);
}

TEST(ChapterRecord, MissingKeysReadAsTheirDefaults)
{
    const QString file = testenv::writeFile("Old.quil",
                                            "[{G}]\r\nViewpoint={CHAR}\r\nZoom=0.0\r\n[{G}_Content]\r\nCount=2\r\n"
                                            "1=line one\r\n2=line two\r\n");
    TBigIniFile doc(file.toStdString());
    const TChapterRecord r = ReadChapterRecord(doc, "{G}", 4, kNow, 77);
    EXPECT_EQ(r.Title, "Chapter 04");
    EXPECT_EQ(r.ViewPoint, "{CHAR}"); // keys match without regard to case
    // The key is present here, so zero is the value read and not a default.
    EXPECT_EQ(r.Zoom, 0.0);
    EXPECT_EQ(r.ExportWhen, (std::array<bool, 10>{true, false, false, false, false, false, false, false, false, false}));
    EXPECT_TRUE(r.ExportWhenCTFSingle);
    EXPECT_EQ(r.ExportOptions, (std::array<bool, 4>{true, true, false, false}));
    EXPECT_TRUE(r.ExportChapter);
    EXPECT_EQ(r.VersionHeight, 77);
    EXPECT_EQ(r.SceneSelectorHeight, 120);
    EXPECT_EQ(r.ChapterStart, kNow.Date);
    EXPECT_EQ(r.ChapterTimeEnds, kNow.Time);
    // The export stamps have fixed defaults of their own and do not take the passed date and time.
    EXPECT_EQ(r.DateLastExported, "01/01/1900");
    EXPECT_EQ(r.TimeLastExported, "00:00");
    EXPECT_EQ(r.Flag, -1);
    EXPECT_EQ(r.Color, clSilver);
    EXPECT_EQ(r.FGColor, clBlack);
    EXPECT_EQ(r.Face, "default");
    EXPECT_EQ(ReadChapterContent(doc, "{G}"), (std::vector<std::string>{"line one", "line two"}));
}

TEST(ChapterRecord, ZoomText)
{
    EXPECT_EQ(ZoomToText(1.0), "1");
    EXPECT_EQ(ZoomToText(1.5), "1.5");
    EXPECT_EQ(ZoomToText(0.0), "0.0");
    struct Case {
        const char* text;
        double zoom;
    };
    // The 2.0 passed below is used for zero and negative zooms, while text that is no number gives
    // 1.0. A decimal comma reads like a point: "1,5" is 1.5.
    for (const Case c : {Case{"0.0", 2.0}, Case{"0", 2.0}, Case{"1.5", 1.5}, Case{"1,5", 1.5}, Case{"1", 1.0},
                         Case{"abc", 1.0}, Case{"-3", 2.0}})
        EXPECT_DOUBLE_EQ(ZoomFromText(c.text, 2.0), c.zoom) << c.text;
}

TEST(ChapterCommit, RunsOnlyOnTheEditorPageOfAnIdleOpenProject)
{
    struct Case {
        TCommitState state;
        bool allowed;
    };
    // The first row is the one allowed state, and each other row alters a single field of it, so
    // each condition is shown to block by itself. The fields are filled by position: reordering
    // the bools in TCommitState would change what the rows mean without a compile error.
    const Case cases[] = {
        {{true, false, false, 0}, true},  {{false, false, false, 0}, false}, {{true, true, false, 0}, false},
        {{true, false, true, 0}, false},  {{true, false, false, 1}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanCommitChapter(c.state), c.allowed);
}
