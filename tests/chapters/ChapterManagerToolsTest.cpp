// The chapter manager's tools: renumbering, versions of many chapters and the CSV list.
#include "ChapterCommandsSupport.h"

#include "chapters/uDLGChapter.h"
#include "markup/uDLGCSVViewer.h"
#include "chapters/uDLGChapterTools.h"
#include "harness/SettingsOnDisk.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QSpinBox>

namespace {

namespace mc = managercol;

// Sets three options and leaves the others at their defaults. The word "Chapter" in the expected
// titles comes from there, not from the old title.
TRenumberOptions opts(const char* sep, bool lead10, bool lead100)
{
    TRenumberOptions o;
    o.Separator = sep;
    o.Lead10 = lead10;
    o.Lead100 = lead100;
    return o;
}

// Rows are zero-based, so row 2 is the third chapter. Marks already set stay set.
void check(TfrmDLGChapter& d, std::initializer_list<int> rows)
{
    for (int r : rows)
        d.lvProject->topLevelItem(r)->setCheckState(0, Qt::Checked);
}

} // namespace

TEST(Renumber, TitleFromNumberSeparatorAndRest)
{
    struct Case {
        const char* title;
        int number;
        TRenumberOptions options;
        const char* expected;
    };
    // The part before the separator is replaced and the part after it kept. Lead10 pads to two
    // digits and Lead100 to three: 9 gives 009, 10 gives 010, 99 gives 099, and 100 needs no
    // padding. A title without the separator loses its text altogether. In the last case the
    // separator is itself a blank, so the result ends in two blanks.
    const Case cases[] = {
        {"Chapter 3 - The Storm", 3, opts("-", true, false), "Chapter 03 - The Storm"},
        {"Chapter 3 - The Storm", 3, opts("-", false, true), "Chapter 003 - The Storm"},
        {"Chapter 3 - The Storm", 3, opts("-", false, false), "Chapter 3 - The Storm"},
        {"The Storm", 3, opts("-", false, false), "Chapter 3 -"},
        {"Chapter 2 :: Dawn", 2, opts("::", false, false), "Chapter 2 :: Dawn"},
        {"x", 9, opts("-", false, true), "Chapter 009 -"},
        {"x", 10, opts("-", false, true), "Chapter 010 -"},
        {"x", 99, opts("-", false, true), "Chapter 099 -"},
        {"x", 100, opts("-", false, true), "Chapter 100 -"},
        {"x", 10, opts("-", true, false), "Chapter 10 -"},
        {"Old - title", 4, opts(" ", false, false), "Chapter 4  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.title) + " " + std::to_string(c.number));
        EXPECT_EQ(RenumberedTitle(c.title, c.number, c.options), c.expected);
    }
    // Both halves come back without the blanks around the separator. If it isn't found, the whole
    // title is the first half and the second is empty, which is why "The Storm" becomes just
    // "Chapter 3 -".
    EXPECT_EQ(SplitAtSeparator("Chapter 2 :: Dawn", "::"), (std::pair<std::string, std::string>{"Chapter 2", "Dawn"}));
    EXPECT_EQ(SplitAtSeparator("No separator", "::"), (std::pair<std::string, std::string>{"No separator", ""}));
}

TEST(Renumber, CheckedRowsNumberedByTheirPlaceAndOptionsRemembered)
{
    ScriptedAnswerer answers;
    LoadedStudio s(5);
    answers.then(inDialog<TfrmDLGChapter>([&answers](TfrmDLGChapter& d) {
        // The gap between the checked rows shows that numbers follow the place, not the count of
        // checked rows: with start 1, rows 2 and 4 become 1 + 2 = 3 and 1 + 4 = 5.
        check(d, {2, 4});
        answers.then(inDialog<TfrmDLGChapterRenumber>([](TfrmDLGChapterRenumber& r) {
            EXPECT_EQ(r.txtChapterText->text(), QStringLiteral("Chapter"));
            EXPECT_EQ(r.txtSep->text(), QStringLiteral("-"));
            r.txtChapterText->setText(QStringLiteral("Part"));
            r.seStartNumber->setValue(1);
            // The order matters: the second option is checked while the first is on, so the check
            // after it proves that the first was cleared. Two-digit padding remains, hence "Part
            // 03 -".
            r.chkLeadingZero100->setChecked(true);
            r.chkLeadingZero10->setChecked(true);
            EXPECT_FALSE(r.chkLeadingZero100->isChecked()) << "the two leading-zero options exclude each other";
        }));
        d.btnChapterRenumberClick();
        EXPECT_EQ(rowTexts(d.lvProject, mc::Title),
                  (QStringList{QStringLiteral("Chapter 1"), QStringLiteral("Chapter 2"), QStringLiteral("Part 03 -"),
                               QStringLiteral("Chapter 4"), QStringLiteral("Part 05 -")}));
    }, 0));
    s.trigger("actContentMulti");
    EXPECT_EQ(s.reread().ReadString(chapterId(3), "Title", ""), "Chapter 3") << "Cancel drops the new titles";
    // The renumber dialog was confirmed, so its options are saved even though the manager around
    // it was cancelled. The defaults passed below differ from the expected values, so a missing
    // key fails the test.
    const TBigIniFile settings = settingsOnDisk(s.w.prefs());
    EXPECT_EQ(settings.ReadString("Dialogs", "Renumber_ChapterText", ""), "Part");
    EXPECT_EQ(settings.ReadInteger("Dialogs", "ChapterRenumber_StartNumber", -1), 1);
    EXPECT_TRUE(settings.ReadBool("Dialogs", "ChapterRenumber_Lead10", false));
    EXPECT_FALSE(settings.ReadBool("Dialogs", "ChapterRenumber_Lead100", true));
    EXPECT_TRUE(answers.allAnswered());
}

TEST(ManagerVersions, EveryCheckedChapterGetsItsOwnVersionAtOnce)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    answers.then(inDialog<TfrmDLGChapter>([&answers](TfrmDLGChapter& d) {
        check(d, {0, 2});
        // One dialog serves both checked chapters: a single step is queued for it, followed by one
        // for the notice.
        answers.then(inDialog<TfrmDLGVersionProp>([](TfrmDLGVersionProp& v) {
            EXPECT_TRUE(v.txtDateTime->isReadOnly());
            EXPECT_FALSE(v.txtDateTime->text().isEmpty());
            v.txtTitle->setText(QStringLiteral("Before edit"));
            v.txtNotes->setText(QStringLiteral("first pass"));
        }));
        answers.then(1); // the notice
        d.btnVersionMultiChaptersClick();
    }, 0));
    // The manager closes with 0 here, yet the versions must be on disk afterwards, because they
    // are written by the command and don't wait for a confirm.
    s.trigger("actContentMulti");

    EXPECT_TRUE(answers.texts().contains(QStringLiteral("Versions added for [2] chapters!")));
    const TBigIniFile doc = s.reread();
    // Filled from chapter 1 and compared with chapter 3, so both versions must carry the same
    // time.
    std::string stamp;
    for (int k : {1, 3}) {
        SCOPED_TRACE(k);
        TStrings versions;
        // The chapter's _Versions list holds section names. Each named section has the title,
        // notes and time, and the text lies in a further list under that name plus _Content. The
        // size is asserted first because versions[0] is read next.
        doc.ReadNumberedList(chapterId(k) + "_Versions", versions);
        ASSERT_EQ(versions.size(), 1u);
        EXPECT_EQ(doc.ReadString(versions[0], "Title", ""), "Before edit");
        EXPECT_EQ(doc.ReadString(versions[0], "Notes", ""), "first pass");
        if (stamp.empty())
            stamp = doc.ReadString(versions[0], "DateTime", "");
        EXPECT_EQ(doc.ReadString(versions[0], "DateTime", ""), stamp);
        TStrings content;
        doc.ReadNumberedList(versions[0] + "_Content", content);
        EXPECT_EQ(content, TStrings{"Text " + std::to_string(k)});
    }
    TStrings none;
    doc.ReadNumberedList(chapterId(2) + "_Versions", none);
    EXPECT_TRUE(none.empty());
}

TEST(ManagerCsv, CheckedRowsWithRunningTotalAndTotalLine)
{
    ScriptedAnswerer answers;
    LoadedStudio s(3);
    // Sets the count as text, with a thousands comma or even no number at all, to exercise how the
    // report reads it.
    const auto counted = [&s](int k, const char* words) {
        s.w.work().ChangeChapterLine(chapterId(k), [words](TChapterLine& line) { line.Words = words; });
    };
    counted(1, "1,234");
    counted(2, "50");
    counted(3, "n/a");
    s.w.work().ChangeChapterLine(chapterId(3), [](TChapterLine& line) { line.Title = "He said \"no\", then"; });
    s.w.CurrentChapterIndex = -1;
    // Given without an extension; the file is read back below with ".csv" added.
    const QString csv = testenv::path(QStringLiteral("Exports/List"));
    answers.then(inDialog<TfrmDLGChapter>([&](TfrmDLGChapter& d) {
        check(d, {0, 2});
        // Any answer but Yes shows the list in the program's own table viewer.
        answers.then(1, csv).then(2).then(inDialog<TfrmDLGCSVViewer>([](TfrmDLGCSVViewer& v) {
            EXPECT_EQ(v.windowTitle(), QStringLiteral("Chapter CSV Report"));
            EXPECT_EQ(v.cells().at(0).at(0), "Title");
            // Row 3 is the second checked chapter: the header is row 0, the blank line row 1 and
            // "Chapter 1" row 2.
            EXPECT_EQ(v.cells().at(3).at(0), "He said \"no\", then") << "a quote in a title stays in its field";
            EXPECT_EQ(v.cells().at(3).at(1), "n/a");
        }, 0));
        d.btnSaveClick();
    }, 0));
    s.trigger("actContentMulti");

    const QList<QByteArray> lines = testenv::readFile(csv + QStringLiteral(".csv")).split('\n');
    // Lines end in CR LF and are split at the LF, so each keeps its CR, and the final line end
    // leaves an empty seventh piece.
    ASSERT_EQ(lines.size(), 7) << "header, blank, two chapters, blank, total, end";
    EXPECT_TRUE(lines[0].startsWith("\"Title\",\"Word Count\",\"Running Total\",\"GUID\""));
    EXPECT_EQ(lines[1], "\r");
    // The comma is removed from the count: "1,234" is written as 1234 and starts the running
    // total.
    EXPECT_TRUE(lines[2].startsWith("\"Chapter 1\",\"1234\",\"1234\",\"" + QByteArray::fromStdString(chapterId(1))))
        << lines[2].toStdString();
    EXPECT_TRUE(lines[3].startsWith("\"He said \"\"no\"\", then\",\"n/a\",\"1234\","))
        << "a count that is no number adds nothing; inner quotes doubled";
    // The total is 1234 + 0 for "n/a". The 50 of chapter 2 is left out because its row was not
    // checked.
    EXPECT_EQ(lines[5], "\"Total\",1234,\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r");
    // The folder of the chosen file is remembered in the work, with its closing slash.
    EXPECT_EQ(s.w.work().ProjectExportDir, p(QStringLiteral("Exports/")));
    EXPECT_TRUE(answers.allAnswered());
}
