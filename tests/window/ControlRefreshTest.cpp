/*
 * Checks the rules that turn a plain state record into enabled or disabled commands, and the text
 * helpers for the window caption, the project and series labels and the idle reminder. Each rule
 * test fills a TRefreshState, passes it to ComputeEnabledFlags and reads single names back with
 * FinalEnabled, which also reports whether a rule was found for the name. No window is created:
 * the controls appear here as name strings. The tests share no state, but within a test the record
 * is often changed step by step, so the order of those steps matters.
 */
#include "window/ControlRefresh.h"

#include <gtest/gtest.h>

namespace {

// Looks up one name in a freshly computed set of flags. A missing rule is reported as a failure of
// its own, so a misspelt name cannot pass as "disabled" where false is expected. EXPECT rather
// than ASSERT lets the remaining names still be checked.
bool enabled(const TRefreshState& s, const char* name)
{
    bool found = false;
    const bool on = FinalEnabled(ComputeEnabledFlags(s), name, &found);
    EXPECT_TRUE(found) << name << " has no rule";
    return on;
}

// Common starting point for the chapter tests: a file with three chapters, one of them open, and
// the other fields left at their defaults. Changing a value here shifts what several tests start
// from.
TRefreshState openChapter()
{
    TRefreshState s;
    s.file = true;
    s.chapter = true;
    s.chapterRows = 3;
    return s;
}

struct Expect {
    const char* name;
    bool on;
};

// Every entry is checked even after one fails, and `what` tells in the message which state was
// being tested, since one test may call this several times.
void check(const TRefreshState& s, std::initializer_list<Expect> expectations, const char* what)
{
    for (const Expect& e : expectations)
        EXPECT_EQ(enabled(s, e.name), e.on) << what << ": " << e.name;
}

} // namespace

TEST(ControlRefresh, WorkNeverSavedDisablesFileMembersAndEditor)
{
    TRefreshState s; // a new work: no file, no chapter selected
    // Saving stays enabled without a file, because that is how a new work gets one; notes,
    // favourites and the editor wait until the file exists.
    check(s,
          {{"rtfEditor", false}, {"actFileSaveAsTemplate", false}, {"actNotesAdd", false}, {"lvNotes", false},
           {"actFileSave", true}, {"actFileSaveAs", true}, {"actContentAdd", true}, {"actEditorContent", true},
           {"actEditorNotes", false}, {"actContentEdit", false}, {"actExportDocumentHTMLSingle", false},
           {"actSeriesSave", false}, {"hdrChapter", false}, {"actFavAdd", false}},
          "new work");
}

TEST(ControlRefresh, WorkWithFileButNoChapters)
{
    TRefreshState s;
    s.file = true;
    check(s,
          {{"rtfEditor", true}, {"actFileBackup", true}, {"actContentEdit", false}, {"actVersionAdd", false},
           {"actExportDocumentTXTSingle", false}, {"actExportDocumentEPUB", false}, {"hdrProject", true}},
          "no chapters");
    // Only this field changes, so the converter alone turns EPUB export from off to on, even with
    // no chapter selected.
    s.ebookConverter = true;
    EXPECT_TRUE(enabled(s, "actExportDocumentEPUB"));
}

TEST(ControlRefresh, LockedChapterDisablesEditingButKeepsCopyAndPages)
{
    TRefreshState s = openChapter();
    s.selection = s.textSelection = true;
    check(s, {{"actEditPaste", true}, {"actFormatBold", true}, {"actFootnote07", true}, {"actEditCut", true}},
          "unlocked");
    // The selection set above stays, so what is now disabled is disabled by the lock and not by a
    // lack of selected text.
    s.locked = true;
    check(s,
          {{"actEditPaste", false}, {"actFormatBold", false}, {"actFootnote07", false}, {"actEditCut", false},
           {"pcFormatTabs", false}, {"actCaseTitle", false}, {"actFormatAN", false},
           // rules after the editor block still apply while locked, but to no command that changes the text
           {"actContentEdit", true}, {"btnSnip", true}, {"actCurrentRTF", false},
           // a locked text is still shown, and the editor's pages are still reached
           {"rtfEditor", true}, {"actEditorNotes", true}, {"actEditorContent", true}},
          "locked");
    // Copy has no rule of its own in the locked state: it keeps what it had.
    const auto flags = ComputeEnabledFlags(s);
    // Starts as true so that the check below proves FinalEnabled itself clears it when the name
    // has no rule.
    bool found = true;
    FinalEnabled(flags, "actEditCopy", &found);
    EXPECT_FALSE(found);
}

// Whatever rule a command that only puts text into the chapter or changes it has of its own, the
// locked text greys it; the commands beside them that change no text keep their state.
TEST(ControlRefresh, LockedTextGreysEveryCommandThatChangesIt)
{
    TRefreshState s = openChapter();
    s.selection = s.textSelection = true;
    s.footnoteRows = 2;
    // The unlocked pass expects every changing command to be on, so the state must first meet
    // their own conditions, such as having footnotes and a selected row. Otherwise a command could
    // be off for a reason other than the lock.
    s.rowFootnotes = s.rowVersions = true;
    const char* const changing[] = {
        "actEditRedo", "actPastePlainText", "actPasteRichText", "actZizaTitle", "actZizaDate", "actZizaHTMLBlock",
        "actZizaIncludeCalibre", "actChapterWordCount", "mnuInsertMacros", "mnuInsertCustomTags", "btnZizaDropDown",
        "actFootnoteAdd", "actFootnoteEdit", "actFootnoteDelete", "actFootnoteClear",
        "actFindSearchandReplaceInDocument", "actProofingSpellingReplaceCurrent", "actProofingSpellReplaceAll",
        "actProofQuickCorrect", "actEditProjectAutoCorrections", "actEditSeriesAutoCorrect", "actSearchCliche",
        "actBestPracticeSingleSpace", "actBestPracticesSpaceAfterParagraph", "actBestSpaceAfterPunctuation",
        "actBestPracticesCapitalizeNewSentences", "actProofingCapNames", "actToolsGenerateRandomWords",
        "actVersionRestore", "actEditProofingTool", "actCurrentTXT", "actCurrentHTML", "actCurrentRTF",
        "actCurrentVoskTXT", "actImportCurrentVekChap", "actChapterLoadFromTXT"};
    const char* const keeping[] = {"actZizaCustomEditor", "btnSnip", "actSnipManage", "actVersionAdd",
                                   "actFindFindInDocument", "actExportCurrentTXT"};
    for (bool locked : {false, true}) {
        s.locked = locked;
        const auto flags = ComputeEnabledFlags(s);
        for (const char* name : changing) {
            bool found = false;
            EXPECT_EQ(FinalEnabled(flags, name, &found), !locked) << name << (locked ? " locked" : " unlocked");
            EXPECT_TRUE(found) << name << " has no rule";
        }
        // Having no rule is accepted here, since it leaves the command as it was; what fails is a
        // rule that turns it off.
        for (const char* name : keeping) {
            bool found = false;
            const bool on = FinalEnabled(flags, name, &found);
            EXPECT_TRUE(on || !found) << name << (locked ? " locked" : " unlocked");
        }
    }
}

TEST(ControlRefresh, SelectionOfBlanksEnablesCutButNotEmphasis)
{
    // The two selection fields are set apart: `selection` alone is enough for cut, copy, headings
    // and searching, while emphasis and stripping also need `textSelection`.
    TRefreshState s = openChapter();
    s.selection = true;
    s.textSelection = false;
    check(s,
          {{"actEditCut", true}, {"actEditCopy", true}, {"actFormatEmphasis", false},
           {"actSelectionStripCTD", false}, {"actHeading01", true}, {"actSearchGoogle", true}},
          "blank selection");
}

TEST(ControlRefresh, SeriesRowAndListRows)
{
    TRefreshState s;
    s.series = true;
    check(s, {{"actSeriesSave", true}, {"lvSeries", true}, {"actSeriesEdit", false}, {"hdrSeries", true}}, "series");
    s.rowSeries = true;
    s.rowCharacters = true;
    s.rowNotes = true; // without a file the notes rules stay off
    check(s, {{"actSeriesMoveUp", true}, {"actCharEdit", true}, {"actNotesEdit", false}}, "rows");
}

TEST(ControlRefresh, FootnoteLimits)
{
    TRefreshState s = openChapter();
    // Adding is still allowed at 20 footnotes and stops at 21, so both sides of the limit are
    // tested. Clearing needs at least one, which the 0 row covers.
    for (auto [rows, add] : {std::pair{0, true}, std::pair{19, true}, std::pair{20, true}, std::pair{21, false}}) {
        s.footnoteRows = rows;
        EXPECT_EQ(enabled(s, "actFootnoteAdd"), add) << rows << " footnotes";
        EXPECT_EQ(enabled(s, "actFootnoteClear"), rows > 0) << rows << " footnotes";
    }
}

TEST(ControlRefresh, BusyFlagsLockTheChapterColumn)
{
    TRefreshState s = openChapter();
    EXPECT_TRUE(enabled(s, "pnlChapters"));
    s.loadSaveBusy = true;
    EXPECT_FALSE(enabled(s, "pnlChapters"));
    EXPECT_TRUE(enabled(s, "lvProject"));
    // Reset first, so that the next results come from `editorBusy` alone. It also disables
    // lvProject, which `loadSaveBusy` leaves enabled.
    s.loadSaveBusy = false;
    s.editorBusy = true;
    EXPECT_FALSE(enabled(s, "pnlChapters"));
    EXPECT_FALSE(enabled(s, "lvProject"));
}

TEST(ControlRefresh, Captions)
{
    struct Case {
        const char* series;
        bool seriesModified;
        const char* project;
        bool modified;
        const char* caption;
    };
    // Captions show the file name without its folder, and each asterisk follows the part that was
    // modified. The spaces count too: with no project the caption ends in a blank.
    const Case cases[] = {
        {"", false, "", false, "Quillaro :: "},
        {"", false, "/w/Book1.quil", true, "Quillaro :: - (Book1.quil)*"},
        {"/s/Saga.qlSeries", false, "/w/Book1.quil", true, "Quillaro :: [Saga.qlSeries] - (Book1.quil)*"},
        {"/s/Saga.qlSeries", true, "", false, "Quillaro :: [Saga.qlSeries]* "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildMainCaption(QString::fromUtf8(c.series), c.seriesModified, QString::fromUtf8(c.project),
                                   c.modified),
                  QString::fromUtf8(c.caption));
    EXPECT_EQ(ProjectCaptionText(QString(), false), QStringLiteral("Project: No File"));
    EXPECT_EQ(ProjectCaptionText(QStringLiteral("/w/Book1.quil"), true), QStringLiteral("Project: Book1.quil *"));
    EXPECT_EQ(SeriesCaptionText(QStringLiteral("/s/Saga.qlSeries"), false), QStringLiteral("Series: Saga.qlSeries"));
}

TEST(ControlRefresh, IdleReminderAtEveryFifteenthMinuteOnce)
{
    // Carries the last minute shown from call to call. At 15:00 the result is 15 and is stored; at
    // 15:30 the minute is still 15, so the stored value is what keeps the reminder from appearing
    // twice.
    int last = 0;
    std::vector<int> shownAt;
    for (int minute = 0; minute <= 46; ++minute) {
        for (int second : {0, 30}) {
            const std::uint32_t idle = static_cast<std::uint32_t>(minute * 60000 + second * 1000);
            if (int m = IdleReminderMinute(idle, last, true)) {
                shownAt.push_back(m);
                last = m;
            }
        }
    }
    EXPECT_EQ(shownAt, (std::vector<int>{15, 30, 45}));
    // An idle time of 15 minutes with nothing shown before would be due, so the false argument
    // alone makes this 0.
    EXPECT_EQ(IdleReminderMinute(15 * 60000u, 0, false), 0) << "no reminder without a file";
    // The idle time survives the wrap of the 32-bit tick counter.
    EXPECT_EQ(TickDiff(5000u, 0xFFFFF000u), 5000u + 0x1000u);
}
