/*
 * Turns a snapshot of the program's state into a list of names with an on or off state, and builds
 * the captions and the idle reminder's timing. ComputeEnabledFlags appends entries stage by stage:
 * general rules, the locked or unlocked editor block, the remaining rules, then the lock's
 * overrides. A name may occur several times and its last entry counts, so the order of the stages
 * is itself a rule. When no work is open, a final pass changes the finished list in place.
 * FinalEnabled reads the outcome for one name.
 */
#include "window/ControlRefresh.h"

#include "window/MainActionTable.h"

#include <QFileInfo>
#include <cstring>

namespace {

// Appends to a vector it does not own, which must outlive it. It never looks for an earlier entry:
// setting a name again adds another entry, and that one wins.
class Rules {
public:
    explicit Rules(std::vector<TEnableFlag>& out) : out_(out) {}
    // Only the pointer to a name is stored, not its text, so names must live as long as the
    // returned list; string literals do.
    void set(bool on, std::initializer_list<const char*> names)
    {
        for (const char* n : names)
            out_.push_back({n, on});
    }
    void footnoteNumbers(bool on)
    {
        static const char* const names[20] = {
            "actFootnote01", "actFootnote02", "actFootnote03", "actFootnote04", "actFootnote05",
            "actFootnote06", "actFootnote07", "actFootnote08", "actFootnote09", "actFootnote10",
            "actFootnote11", "actFootnote12", "actFootnote13", "actFootnote14", "actFootnote15",
            "actFootnote16", "actFootnote17", "actFootnote18", "actFootnote19", "actFootnote20"};
        for (const char* n : names)
            out_.push_back({n, on});
    }

private:
    std::vector<TEnableFlag>& out_;
};

// Each name here also gets an entry in editorBlockUnlocked; one added to this list alone would get
// no entry from that block once the text is unlocked. actEditCopy is not listed, since a locked
// text can still be copied.
void editorBlockLocked(Rules& r)
{
    r.set(false, {"tbFocus", "pcFormatTabs", "btnCustomCTDDropper", "btnCustomCTDDropper2", "btnZizaDropDown2",
                  "btnSnip2", "actEditSpellCheckWord", "actEditAutoCorrect", "actEditCut", "actEditPaste",
                  "actEditUndo", "actEditBigUndo", "actEditConvertBack", "actInsertComputerName",
                  "actInsertUsername"});
    r.footnoteNumbers(false);
    r.set(false, {"actFormatBold", "actFormatItalic", "actFormatUnderline", "actAlignLeft", "actAlignCenter",
                  "actAlignRight", "actHeadingTitle", "actHeading01", "actHeading02", "actHeading03",
                  "actHeading04", "actFormatQuote", "actFormatThought", "actFormatConversation", "actFormatMono",
                  "actFormatScene", "actFormatHR", "actFormatComment", "actFormatIgnoreTag", "actFormatAN",
                  "actFormatURL", "actFormatListItem", "actFormatEmphasis", "actFormatOrderedList",
                  "actFormatUnorderedList", "actSelectClear", "actTrimLeft", "actTrimAll", "actTrimRight",
                  "actTrimBlankLines", "actCaseUpper", "actCaseLower", "actCaseSentence", "actCaseTitle",
                  "actSelectionStripCTD"});
}

// The conditions differ by what a command works on: bold or alignment needs only a chapter, while
// a heading or quote also needs a selection to wrap.
void editorBlockUnlocked(Rules& r, const TRefreshState& s)
{
    r.set(s.selection, {"actEditCut", "actEditCopy", "actEditSpellCheckWord", "actEditLookupInDictionary",
                        "actSelectClear", "actTrimLeft", "actTrimAll", "actTrimRight", "actTrimBlankLines"});
    r.set(s.selection && s.file, {"actCaseUpper", "actCaseLower", "actCaseSentence", "actCaseTitle"});
    // A selection of blanks alone is enough for cutting or trimming but not for these two, which
    // need something other than blanks.
    r.set(s.textSelection, {"actFormatEmphasis", "actSelectionStripCTD"});
    r.set(s.chapter, {"actEditWCGoal", "actFormatBold", "actFormatItalic", "actFormatUnderline", "actAlignLeft",
                      "actAlignCenter", "actAlignRight", "actFormatScene", "actFormatHR"});
    r.set(s.chapter && s.selection,
          {"actHeadingTitle", "actHeading01", "actHeading02", "actHeading03", "actHeading04", "actFormatQuote",
           "actFormatThought", "actFormatMono", "actFormatConversation", "actFormatComment", "actFormatIgnoreTag"});
    // btnSnip2 and btnZizaDropDown2 need a file as well as a chapter; the similarly named btnSnip
    // and btnZizaDropDown are set in remainingRules and need only the chapter.
    r.set(s.chapter && s.file,
          {"actEditAutoCorrect", "btnSnip2", "btnZizaDropDown2", "btnCustomCTDDropper", "btnCustomCTDDropper2",
           "tbFocus", "pcFormatTabs", "actFormatOrderedList", "actFormatUnorderedList"});
    r.set(true, {"actEditPaste", "actEditUndo", "actEditBigUndo", "actEditConvertBack", "actInsertComputerName",
                 "actInsertUsername"});
    r.footnoteNumbers(true);
    r.set(true, {"actFormatAN", "actFormatURL", "actFormatListItem"});
}

void remainingRules(Rules& r, const TRefreshState& s)
{
    // These are on even for a work without a file name, so a new work can be saved and filled; the
    // pass for a window without a work still turns them off.
    r.set(true, {"actFileSave", "actFileSaveAs", "actFileProperties", "actCharAdd", "actCharImport",
                 "actCharExport", "actCharRefresh", "actItemAdd", "actItemImport", "actItemExport", "actItemRefresh",
                 "actLocationAdd", "actLocationImport", "actLocationExport", "actLocationRefresh", "actContentAdd",
                 "actContentAddMultipleChapters", "actContentSort", "actContentWCGoal",
                 "actFindSearchAndReplaceInEntireDocument", "actSnipManage", "pnlArch"});
    r.set(s.file,
          {"actFileSaveAsTemplate", "actFileBackup", "actNotesAdd", "actNotesImportTXT", "actNotesImportInterchange",
           "actNotesExportInterchange", "lvNotes", "actPlanAdd",
           "lvPlan", "actDictAdd", "actDocuAdd", "actDocuImport",
           "actDictImport", "actDictExport", "actDictRefresh", "lvDefinitions", "actOrgAdd", "actOrgImport",
           "actOrgExport", "actOrgRefresh", "actContentSetProjectGoalToday", "actContentCheckDailyGoal",
           "actContentSetMonthlyGoal", "actContentMulti", "actContentBackupManager", "actContentRecycleBin", "actExportDocumentCTD",
           "actExportDocumentRawMulti", "actExportDocumentCustomTagSingle", "actExportDocumentCustomTagMuli",
           "actExportCurrentHTMLPost", "actExportCurrentTextClip", "actImportRTF", "actImportTXT",
           "actImportHTML", "actImportVoskTXT", "actImportVekChap", "actFindFindInEntireDocument", "actToolsSetTimer", "tsFavView",
           "tsQuickSearchView"});
    // Offered in every month: outside November the commands themselves say it is not November.
    r.set(s.file, {"actToolsNaNoWriMoSetup", "actToolsNaNoWriMoCheck"});
    r.set(s.file && s.ebookConverter, {"actExportDocumentEPUB"});
    r.set(s.file, {"actExportDocumentMobi", "actExportDocumentKindle", "actExportDocumentPDF", "actExportEbookWizard",
                   "actExportDocumentDirectTXT", "actExportWordCompatRawDocument", "actExportNaNoWriMoObscuredText"});
    r.set(s.file && s.chapter, {"actExportChapterDirectText", "actExportChapterNano", "actExportCurrentBBCodePost",
                                "actExportCurrentMarkDownPost"});
    // A row command follows its list's add command: notes, plan, documents, definitions and
    // organizations need a file for both.
    r.set(s.file && s.rowNotes, {"actNotesEdit", "actNotesDelete", "actNotesExportHTML"});
    r.set(s.file && s.rowPlan, {"actPlanEdit", "actPlanDelete"});
    r.set(s.file && s.rowDocu, {"actDocuEdit", "actDocuDelete", "actDocuExport"});
    r.set(s.file && s.rowDefinitions, {"actDictEdit", "actDictDelete"});
    r.set(s.file && s.rowOrganizations, {"actOrgEdit", "actOrgDelete"});
    // Characters, items and locations can be added without a file, so a selected row is enough to
    // edit or delete them.
    r.set(s.rowCharacters, {"actCharEdit", "actCharDelete"});
    r.set(s.rowItems, {"actItemEdit", "actItemDelete"});
    r.set(s.rowLocations, {"actLocationEdit", "actLocationDelete"});
    // Some of these change the text, such as actChapterLoadFromTXT; lockedTextRules turns those
    // off again for a locked chapter.
    r.set(s.chapter, {"actContentEdit", "actContentDelete", "actContentMoveUp", "actContentMoveDown",
                      "actContentSetStyle", "actContentClearStyle", "actExportCurrentTXT", "actExportCurrentHTML",
                      "actChapterLoadFromTXT", "actFindFindInDocument", "actFindSearchandReplaceInDocument",
                      "btnSnip", "btnZizaDropDown", "btnZoom"});
    r.set(s.chapter && s.selection, {"actSearchGoogleImage", "actSearchGoogle", "actSearchWikipedia"});
    r.set(s.chapter && s.lastSearch, {"actFindFindAgain"});
    r.set(s.chapter && s.file,
          {"actVersionAdd", "actVersionLoad", "actContentInsertChapter", "actContentPostedURL",
           "actFocusWritingMode", "actEditProofingTool", "actExportCurrentCustomTag", "actSceneRefreshSelector",
           "actSettingsScene", "actCurrentRTF", "actCurrentTXT", "actCurrentVoskTXT", "actCurrentHTML",
           "actImportCurrentVekChap"});
    r.set(s.chapter && s.file && s.rowVersions, {"actVersionDelete", "actVersionEdit", "actVersionRestore"});
    // Exporting the whole document depends on there being chapters, not on one being selected.
    r.set(s.chapterRows > 0, {"actExportDocumentHTMLSingle", "actExportDocumentHTMLMulti",
                              "actExportDocumentTXTSingle", "actExportDocumentTXTMulti"});
    // The series tab and its tool bar stay usable without a series: its drop-down starts or opens one.
    r.set(s.series, {"actSeriesSave", "actSeriesSaveAs", "actSeriesAdd", "actSeriesProperties", "actSeriesViewLog",
                     "lvSeries"});
    r.set(s.series && s.rowSeries,
          {"actSeriesEdit", "actSeriesDelete", "actSeriesMoveUp", "actSeriesMoveDown", "actSeriesItemProp"});
}

// The commands that only put text into the chapter or change it, beyond the editor block: off
// while the text is locked, whatever their own rule says, so none looks enabled and does nothing.
void lockedTextRules(Rules& r, const TRefreshState& s)
{
    // No rule of their own: on unless locked.
    r.set(!s.locked, {"actEditRedo", "actPastePlainText", "actPasteRichText", "actProofingSpellingReplaceCurrent",
                      "actProofingSpellReplaceAll", "actProofQuickCorrect", "actEditProjectAutoCorrections",
                      "actEditSeriesAutoCorrect", "actSearchCliche", "actBestPracticesCapitalizeNewSentences",
                      "actBestPracticeSingleSpace", "actBestPracticesSpaceAfterParagraph",
                      "actBestSpaceAfterPunctuation", "actProofingCapNames", "actToolsGenerateRandomWords",
                      "mnuInsertMacros", "mnuInsertCustomTags"});
    // The macros insert their text; their editor only edits the lists.
    for (const TActionDef& def : MainActionDefs())
        if (std::strcmp(def.category, "Ziza") == 0 && std::strcmp(def.name, "actZizaCustomEditor") != 0)
            r.set(!s.locked, {def.name});
    // Unlocked, nothing may be added here: an entry of true would override the commands' own
    // conditions, such as a selected footnote for actFootnoteEdit, and one of false would turn
    // them off for good.
    if (!s.locked)
        return;
    // Their own rules came before; the lock has the last word.
    r.set(false, {"actFootnoteAdd", "actFootnoteEdit", "actFootnoteDelete", "actFootnoteClear",
                  "actFindSearchandReplaceInDocument", "actVersionRestore", "actEditProofingTool", "actCurrentRTF",
                  "actCurrentTXT", "actCurrentVoskTXT", "actCurrentHTML", "actImportCurrentVekChap",
                  "actChapterLoadFromTXT", "btnZizaDropDown"});
}

} // namespace

// For example, with a chapter selected and the text locked, actFindSearchandReplaceInDocument gets
// true from remainingRules and then false from lockedTextRules, so it ends up off. Running those
// two the other way round would leave it on.
std::vector<TEnableFlag> ComputeEnabledFlags(const TRefreshState& s)
{
    std::vector<TEnableFlag> out;
    // Room set aside to avoid repeated growth, not a limit; the vector still grows if more entries
    // come.
    out.reserve(400);
    Rules r(out);
    // A load or a save in progress must finish before the window may close.
    r.set(!s.loadSaveBusy, {"actApplicationExit"});
    r.set(!s.loadSaveBusy && !s.editorBusy, {"pnlChapters"});
    r.set(!s.editorBusy, {"lvProject"});
    r.set(s.file && s.quickSearchText, {"btnQuickSearch"});
    r.set(s.file && s.quickSearchRows > 0, {"lvQuickSearch"});
    r.set(s.file, {"actFavAdd"});
    r.set(s.file && s.rowFavs, {"actFavRemove"});
    r.set(s.file && s.favRows > 0, {"lvFavs"});
    r.set(s.file, {"hdrProject"});
    r.set(s.series, {"hdrSeries"});
    r.set(s.file && s.chapter, {"hdrChapter"});
    // At 20 footnotes the add command refuses by itself, so the action stays on up to 20.
    r.set(s.footnoteRows <= 20, {"actFootnoteAdd"});
    r.set(s.rowFootnotes, {"actFootnoteDelete", "actFootnoteEdit"});
    r.set(s.footnoteRows > 0, {"actFootnoteClear"});
    r.set(s.chapter && s.file, {"nbSaver", "lbSceneSelector"});
    // A work with a file has its editor and its pages on, the text read-only or not: a locked text
    // is still read, scrolled and copied, and a window with no work keeps them off, locked or not.
    r.set(s.file, {"rtfEditor", "actEditorOrganizations", "actEditorNotes", "actEditorDictionary", "actEditorPlan"});
    r.set(true, {"actEditorContent", "actEditorCharacters", "actEditorItems", "actEditorLocations", "actEditorWelcome"});
    // Exactly one of the two blocks runs, so neither has to undo entries of the other.
    if (s.locked)
        editorBlockLocked(r);
    else
        editorBlockUnlocked(r, s);
    remainingRules(r, s);
    lockedTextRules(r, s);
    // Without a work only the series' own commands stay: a series is opened and worked on alone.
    const auto seriesOwn = [](const char* name) {
        // The 9 is the length of "actSeries", so any action whose name starts that way counts as
        // the series' own. actEditSeriesAutoCorrect does not start that way and goes off without a
        // work.
        return std::strncmp(name, "actSeries", 9) == 0 || std::strcmp(name, "lvSeries") == 0 ||
               std::strcmp(name, "hdrSeries") == 0;
    };
    // Existing entries are changed rather than new ones added, so this holds for every name in the
    // list, earlier duplicates included. It can only turn entries off: with a series open but no
    // row selected, actSeriesEdit stays off by its own rule. With no series open either, every
    // entry ends up off.
    if (!s.work)
        for (TEnableFlag& f : out)
            f.enabled = f.enabled && s.series && seriesOwn(f.name);
    return out;
}

// Names are compared by their text, not by pointer. An unknown name gives false, the same as a
// disabled one, so a caller that must tell them apart passes found.
bool FinalEnabled(const std::vector<TEnableFlag>& flags, const char* name, bool* found)
{
    bool result = false;
    bool seen = false;
    // The search runs to the end instead of stopping at the first hit, because the last entry
    // decides: true followed by false for one name gives false.
    for (const TEnableFlag& f : flags)
        if (std::strcmp(f.name, name) == 0) {
            result = f.enabled;
            seen = true;
        }
    if (found)
        *found = seen;
    return result;
}

namespace {
QString fileNameOnly(const QString& path) { return QFileInfo(path).fileName(); }
} // namespace

// A changed series saga.x and an unchanged project one.y give "Quillaro :: [saga.x]* - (one.y)". A
// modified mark appears only beside a file name, so changes in a work without one do not show
// here.
QString BuildMainCaption(const QString& seriesFile, bool seriesModified, const QString& projectFile, bool modified)
{
    QString caption = QStringLiteral("Quillaro :: ");
    if (!seriesFile.isEmpty())
        caption += QLatin1Char('[') + fileNameOnly(seriesFile) + QLatin1Char(']') +
                   (seriesModified ? QStringLiteral("*") : QString()) + QLatin1Char(' ');
    if (!projectFile.isEmpty())
        caption += QStringLiteral("- (") + fileNameOnly(projectFile) + QLatin1Char(')') +
                   (modified ? QStringLiteral("*") : QString());
    return caption;
}

QString NoWorkCaption(const QString& seriesFile, bool seriesModified)
{
    // Both the opening text and the series part end in a blank, so the hint can follow directly:
    // "Quillaro :: [saga.x] Click New/Open for file".
    return BuildMainCaption(seriesFile, seriesModified, QString(), false) + QStringLiteral("Click New/Open for file");
}

QString NoWorkProjectCaptionText() { return QStringLiteral("Project Contents"); }

// The mark follows a blank here, "Project: one.y *", unlike in the window caption. Without a file
// name the modified state is ignored.
QString ProjectCaptionText(const QString& projectFile, bool modified)
{
    if (projectFile.isEmpty())
        return QStringLiteral("Project: No File");
    return QStringLiteral("Project: ") + fileNameOnly(projectFile) + (modified ? QStringLiteral(" *") : QString());
}

QString SeriesCaptionText(const QString& seriesFile, bool seriesModified)
{
    if (seriesFile.isEmpty())
        return QStringLiteral("Series: No File");
    return QStringLiteral("Series: ") + fileNameOnly(seriesFile) + (seriesModified ? QStringLiteral(" *") : QString());
}

// Unsigned subtraction wraps modulo 2^32, so a counter that has started over still gives the right
// distance: now 5 and then 4294967290 give 11. This holds for gaps under 2^32 milliseconds, about
// 49.7 days, and the arguments must not be swapped.
std::uint32_t TickDiff(std::uint32_t now, std::uint32_t then) { return now - then; }

// Being a pure function, it remembers nothing: the caller keeps the minute returned and passes it
// back as lastPokeMinute. While that value stays 15, a new idle spell reaching minute 15 gives no
// reminder.
int IdleReminderMinute(std::uint32_t idleMs, int lastPokeMinute, bool hasFile)
{
    // Whole minutes, rounded down; even the largest 32-bit value gives 71582, which fits an int.
    const int m = static_cast<int>(idleMs / 60000u);
    // From 900000 to 959999 ms m is 15, so a refresh running several times in that minute would
    // remind each time without the comparison with lastPokeMinute. At 960000 ms m is 16 and
    // nothing is due until 30. The test for m > 0 is needed because 0 is also a multiple of 15.
    if (m > 0 && m % 15 == 0 && m != lastPokeMinute && hasFile)
        return m;
    return 0;
}
