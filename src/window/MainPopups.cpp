/*
 * Creates the main window's popup menus in code and stores a pointer to each in a slot of the
 * shared TMainUi. BuildMainPopups runs one builder function per menu or group of menus; each gets
 * a TMenuBuilder from popup() and chains calls on it, so the order of the calls is the order of
 * the entries. Entries are mostly given by action name, which lets several menus list the same
 * action. The Add...Entries functions sit outside the unnamed namespace and append a fixed set of
 * entries to whatever builder they are handed. Later builders read slots that earlier ones filled,
 * so the sequence in BuildMainPopups matters.
 */
#include "window/MainPopups.h"

#include "window/MenuBuilder.h"
#include "window/uMainForm.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>

namespace {

// Common first step of the popups: makes an empty menu, records it in the caller's slot and
// returns a builder for filling it. The slot is a reference to the pointer, so the assignment
// lands directly in TMainUi. No title is set here; a caller that wants one sets it through menu().
TMenuBuilder popup(QMainWindow& window, const char* name, QMenu*& slot)
{
    // The window is the QObject parent, so it deletes the menu when it is destroyed. The slots in
    // TMainUi are therefore plain non-owning pointers, and callers may drop the returned builder
    // without losing the menu.
    auto* m = new QMenu(&window);
    // The object name lets the menu be found by string, for instance with findChild. The calls in
    // this file pass the same text as the slot's name, so keep the two in step when renaming.
    m->setObjectName(QLatin1String(name));
    slot = m;
    return TMenuBuilder(m, window);
}

// Fills the zoom menu from a table instead of named actions. Each row becomes one item that
// carries its own factor as text, so whatever handles the item can read the factor without parsing
// the caption: "200%" carries "2", and "50%" carries ".5".
void buildZoom(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder zoom = popup(window, "popZoomDropdown", ui.popZoomDropdown);
    // The hint holds the zoom factor that the item sets.
    const struct {
        const char* caption;
        const char* factor;
    } levels[] = {{"50%", ".5"}, {"100%", "1"}, {"200%", "2"}, {"300%", "3"}, {"400%", "4"}};
    // The bound is written out and has to equal the number of rows in levels. When a row is added,
    // raise it too, or the new row gets no item; a bound above the row count would read past the
    // array.
    for (int i = 0; i < 5; ++i) {
        QAction* a = zoom.item(levels[i].caption);
        // The factor goes into both the status tip and the tool tip, so these texts are data as
        // well as hints. Rewording or translating them would lose the number.
        a->setStatusTip(QLatin1String(levels[i].factor));
        a->setToolTip(QLatin1String(levels[i].factor));
        // Index 0 is "50%" and index 1 is "100%", so the menu reads 50%, line, 100%, line, then
        // 200%, 300% and 400% together. The test goes by position: inserting a row near the top
        // moves the lines.
        if (i < 2) // after "50%" and "100%"
            zoom.sep();
    }
}

// Adds one checkable item per pane. Only the ability to be checked is set here; the items start
// unchecked, as Qt actions do, and code that shows or hides a pane has to set the mark.
void buildContextPanel(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder ctx = popup(window, "popContextPanel", ui.popContextPanel);
    // The braced list needs a single element type. std::pair deduces const char* for both members
    // whatever the length of the literals, so captions of different lengths can share the list.
    for (auto [caption, name] : {std::pair{"Spelling Pane", "mnuContextSpell"},
                                 std::pair{"Plan Pane", "mnuContextPlan"}, std::pair{"Notes Pane", "mnuContextNotes"}})
        ctx.item(caption, name)->setCheckable(true);
}

// Builds the project menu, with the marker submenu supplied by AddMarkerEntries. The styles
// submenu gets no entries here; its pointer is kept in ui.mnuStyles so that it can be filled
// later.
void buildProject(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder p = popup(window, "popProject", ui.popProject);
    p.acts({"actContentAdd", "actContentAddMultipleChapters", "actContentInsertChapter"}).sep();
    p.act("actContentEdit").sep();
    p.act("actContentRenameChapter").sep();
    p.act("actContentDelete").sep();
    ui.mnuStyles = p.dynamicSub("&Styles", "mnuStyles");
    p.sep();
    p.acts({"actContentSetStyle", "actContentClearStyle"}).sep();
    p.act("actContentMulti").sep();
    TMenuBuilder marker = p.sub("Marker");
    AddMarkerEntries(marker);
    p.sep();
    p.acts({"actContentMoveUp", "actContentMoveDown"}).sep();
    p.acts({"actContentSort", "actContentSetProjectGoalToday", "actContentWCGoal"});
}

// Builds the Edit menu, mostly from submenus. It is the one builder here that shows other popups
// inside its own, so popZizaDropDown and popCustomCTD must exist before it runs.
void buildEdit(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder e = popup(window, "popEdit", ui.popEdit);
    e.sub("Clipboard").acts({"actEditCut", "actEditCopy", "actEditPaste", "actPastePlainText", "actPasteRichText"});
    e.sub("Se&lection").acts({"actSelectAll", "actSelectNone", "actSelectClear", "actSelectionStripCTD"});
    e.sep();
    {
        // The braces limit ins and its helpers to this block; after it, calls on e add to the Edit
        // menu itself again.
        TMenuBuilder ins = e.sub("&Insert");
        // Filled from the story elements each time the menu opens.
        const struct {
            const char* caption;
            const char* name;
            // A pointer to member names which TMainUi field receives the submenu, so one loop can
            // fill nine different fields. A new submenu needs a QMenu* field in TMainUi and a row
            // here.
            QMenu* TMainUi::*slot;
        } names[] = {{"Character Full &Name", "mnuCharName", &TMainUi::mnuCharName},
                     {"Character &First Name", "mnuCharFirstName", &TMainUi::mnuCharFirstName},
                     {"Character &Last Name", "mnuCharLastName", &TMainUi::mnuCharLastName},
                     {"Character N&ickname", "mnuCharNickName", &TMainUi::mnuCharNickName},
                     {"Item Name", "mnuItemName", &TMainUi::mnuItemName},
                     {"Location Name", "mnuLocationName", &TMainUi::mnuLocationName},
                     {"&Organization Name", "mnuOrgName", &TMainUi::mnuOrgName},
                     {"Character Catch Phrase", "mnuCharCatch", &TMainUi::mnuCharCatch},
                     {"&Dictionary Item", "mnuDict", &TMainUi::mnuDict}};
        // The member access n.slot binds tighter than .*, so the target reads as ui.*(n.slot). For
        // the first row this is the same as assigning ui.mnuCharName.
        for (const auto& n : names)
            ui.*n.slot = ins.dynamicSub(n.caption, n.name);
        ins.sep();
        TMenuBuilder format = ins.sub("F&ormat");
        AddFormatEntries(format);
        TMenuBuilder fn = ins.sub("&Footnotes");
        AddFootnoteEntries(fn);
        // Both slots are read at this point: buildZiza has set popZizaDropDown and
        // buildButtonPopups has set popCustomCTD. Running this earlier would hand over pointers
        // that no builder has set yet.
        ins.menuRef(ui.popZizaDropDown, "&Macros");
        ins.menuRef(ui.popCustomCTD, "Custom &Tags");
        ins.sep().acts({"actInsertComputerName", "actInsertUsername"});
    }
    // Added through e and not ins, so this submenu sits beside Insert at the top level of the Edit
    // menu.
    ui.mnuCharNotes = e.dynamicSub("Add to Character &Notes", "mnuCharNotes");
    e.sep();
    e.sub("&Proofing").acts({"actEditSpellCheckWord", "actProofAddToDict", "actEditAutoCorrect",
                             "actEditAddToQuickCorrect", "actSearchAddToCliche", "actProofNamesAdd"});
    e.sub("&Undo").acts({"actEditUndo", "actEditRedo", "actEditBigUndo"});
    e.sub("Set Cas&e").acts({"actCaseUpper", "actCaseLower", "actCaseSentence", "actCaseTitle"});
    e.sub("Trim").acts({"actTrimLeft", "actTrimRight", "actTrimAll", "actTrimBlankLines"});
    e.sub("Sea&rch").acts({"actFindFindInDocument", "actFindFindAgain", "actFindSearchandReplaceInDocument",
                           "actEditLookupInDictionary", "actSearchWiktionary", "actSearchGoogle",
                           "actSearchGoogleImage", "actSearchWikipedia"});
    e.sub("&Goals").acts({"actEditWCGoal", "actEditCheckWCProgress", "actChapterProgress",
                          "actContentSetProjectGoalToday"});
}

// Builds the macro menu, grouped into submenus by subject. The Edit menu shows this same menu
// under Insert, so a change here appears there as well.
void buildZiza(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder z = popup(window, "popZizaDropDown", ui.popZizaDropDown);
    // A QMenu's title is the text of its menu action, which is what a parent menu or menu bar
    // displays. popup() leaves it empty.
    z.menu()->setTitle(QStringLiteral("&Macros"));
    z.sub("&Properties")
        .acts({"actZizaTitle", "actZizaSubTitle", "actZizaAuthor", "actZizaEMail", "actZizaEmailHTML",
               "actZizaWebSite", "actZizaWebHTML", "actZizaSubject", "actZizaSummary", "actZizaCategory",
               "actZizaSubCategory", "actZizaTags", "actZizaNotes", "actZizaSeries", "actZizaSeriesOrder",
               "actZizaSeriesRoman", "actZizaDisclaimer", "actZizaRating", "actZizaEditor", "actZizaEditorEMail",
               "actZizaEditorEmailHTML", "actZizaEditorWWW", "actZizaEditorWebHTML", "actZizaProjectTheme",
               "actZizaProjectPremise"});
    z.sub("&Dates").acts({"actZizaDateCreated", "actZizaDateCompleted", "actZizaDateDraft", "actZizaDateEdit1",
                          "actZizaDateEdit2", "actZizaDatePublished"});
    z.sub("Publisher")
        .acts({"actZizaPublisherName", "actZizaPublisherEMail", "actZizaPublisherWebSite"})
        .sep()
        .acts({"actZizaPublisherStreet01", "actZizaPublisherStreet02", "actZizaPublisherTown",
               "actZizaPublisherCounty", "actZizaPublisherCountry", "actZizaPublisherZip",
               "actZizaPublisherTelephone"});
    z.sub("&Chapter")
        .acts({"actZizaChapterTitle", "actZizaChapterGUID", "actZizaChapterSummary", "actZizaChapterDescription",
               "actZizaChapterTags", "actZizaChapterCreateDate", "actZizaChapterUpdateDate",
               "actZizaChapterCreateTime", "actZizaChapterUpdateTime", "actZizaChapterArc", "actZizaChapterTheme"})
        .sep()
        .acts({"actChapterWordCount", "actChapterWordCountComma"})
        .sep()
        .acts({"actZizaLastExportDate", "actZizaLastExportTime", "actZizaExportCount", "actZizaExportCountComma"});
    z.sub("S&pecial")
        .acts({"actZizaCharList", "actZizaCharListHTML"})
        .sep()
        .act("actZizaProjWordCount")
        .sep()
        .acts({"actZizaGUID", "actZizaISBN"})
        .sep()
        .acts({"actZizaFNDef", "actZizaFNDEFHTML"});
    z.sub("&Standard").acts({"actZizaHash", "actZizaDateTime", "actZizaDate", "actZizaTime", "actZizaComputerName",
                             "actZizaUserName", "actZizaFilename", "actZizaDirectory"});
    z.sub("C&onditionals")
        .acts({"actZizaCastListHTMLTag", "actZizaHTMLBlock", "actZizaTXTBlock", "actZizaTEXBlock",
               "actZizaCalibreBlock", "actZizaInclude", "actZizaIncludeHTML", "actZizaIncludeText",
               "actZizaIncludeLatex", "actZizaIncludeCalibre"});
    z.sep();
    // These two submenus are left without entries, and their pointers are stored for the code that
    // lists the custom and global items.
    ui.mnuZizaCustom = z.dynamicSub("&Custom", "mnuZizaCustom");
    ui.mnuZizaGlobal = z.dynamicSub("&Global", "mnuZizaGlobal");
    z.sep().act("actZizaCustomEditor");
}

// Builds the proofing menu. Entries added with actAs pass a caption of their own next to the
// action name; those added with act pass the name alone.
void buildProofing(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder p = popup(window, "popProofing", ui.popProofing);
    p.menu()->setTitle(QStringLiteral("&Proofing"));
    p.act("actProofingSpellCheck")
        .actAs("actProofingSpellNextError", "&Find Next Spelling Error")
        .act("actProofingSpellingReplaceCurrent")
        .actAs("actProofingSpellReplaceAll", "Spelling &Replace All")
        .act("actEditSpellCheckWord")
        .sep()
        .actAs("actProofAddToDict", "Add to Selected Text &Spell Check Dictionary")
        .acts({"actProofingSpellAddToDict", "actToolsSpellReloadAndRehash"})
        .sep()
        .acts({"actProofQuickCorrect", "actEditAutoCorrect", "actEditAddToQuickCorrect",
               "actProofingAddSelectedToQuickCorrect", "actEditProjectAutoCorrections", "actEditSeriesAutoCorrect",
               "actToolsReloadQuick"})
        .sep();
    TMenuBuilder cliches = p.sub("&Cliche's and Problem Words/Phrases");
    // AddClicheEntries creates the user-defined submenu in the middle of its entries and returns
    // it, because the caller owns the decision of which ui field keeps the pointer.
    ui.mnuUserDefined = AddClicheEntries(cliches, "mnuUserDefined");
    TMenuBuilder best = p.sub("&Best Practices");
    AddBestPracticeEntries(best);
    p.sep().acts({"actProofingCapNames", "actProofNamesAdd", "actProofNamesManager"});
}

void buildSeries(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder s = popup(window, "popSeriesDropDown", ui.popSeriesDropDown);
    s.acts({"actSeriesNew", "actSeriesOpen"}).sep();
    s.acts({"actSeriesSave", "actSeriesSaveAs"}).sep();
    s.sub("Move").acts({"actSeriesMoveUp", "actSeriesMoveDown"});
    s.sub("Content").acts({"actSeriesAdd", "actSeriesEdit", "actSeriesDelete"});
    s.sep().act("actSeriesViewLog");
    s.sep().act("actSeriesProperties");
}

// The drop-downs of the element pages' tool bars.
void buildElementPopups(QMainWindow& window, TMainUi& ui)
{
    // Each popup here is one statement. The temporary builder lives until the semicolon, which
    // covers the whole chain, and the menu outlives it because the window owns it.
    popup(window, "popCharDropDown", ui.popCharDropDown)
        .actAs("actCharDelete", "&Delete Selected")
        .sep()
        .acts({"actCharSelectAll", "actCharSelectNone", "actCharSelectInvert", "actCharSelectUnused",
               "actCharSelectDupeFullname", "actCharSelectByName", "actCharFindByTag"});
    popup(window, "popEditMultiChar", ui.popEditMultiChar)
        .acts({"actCharMultiEditTag", "actCharMultiEditType", "actCharMultiEditImportance",
               "actCharMultiEditColor"});
    popup(window, "popItemsDropdown", ui.popItemsDropdown)
        .acts({"actItemSelectAll", "actItemSelectNone"})
        .sep()
        .act("actItemsSelectInvert")
        .sep()
        .act("actItemsSelectUnused")
        .sep()
        .act("actItemFindByTag");
    popup(window, "popLocationsDropDown", ui.popLocationsDropDown)
        .acts({"actLocationSelectAll", "actLocationSelectNone"})
        .sep()
        .act("actLocationSelectInvert")
        .sep()
        .act("actLocationSelectUnused")
        .sep()
        .act("actLocationFindByTag");
    popup(window, "popOrganizationsDropDown", ui.popOrganizationsDropDown)
        .acts({"actOrgSelectAll", "actOrgSelectNone", "actOrgSelectInvert", "actOrgSelectUnused",
               "actOrgFindByTag"});
    popup(window, "popNotesDropdown", ui.popNotesDropdown).acts({"actNotesSelectAll", "actNotesSelectNone", "actNotesSelectInvert"});
    popup(window, "popNoteImport", ui.popNoteImport).acts({"actNotesImportTXT", "actNotesImportInterchange"});
    popup(window, "popNotesExport", ui.popNotesExport).acts({"actNotesExportHTML", "actNotesExportInterchange"});
    popup(window, "popPlanDropDown", ui.popPlanDropDown).acts({"actPlanSelectAll", "actPlanSelectNone", "actPlanSelectInvert"});
    popup(window, "popDictDropDown", ui.popDictDropDown)
        .acts({"actDictSelectAll", "actDictSelectNone"})
        .sep()
        .act("actDictSelectInvert")
        .sep()
        .act("actDictSelectUnused")
        .sep()
        .act("actDictSearchByWord")
        .sep()
        .act("actDictFindByTag");
    popup(window, "popDocu", ui.popDocu)
        .acts({"actDocuSelectAll", "actDocuSelectNone"})
        .sep()
        .act("actDocuSelectInvert")
        .sep()
        .acts({"actDocuFindByTitle", "actDocuFindBySummary"});
}

// The drop-downs of the ribbon's and tool bars' menu buttons.
void buildButtonPopups(QMainWindow& window, TMainUi& ui)
{
    popup(window, "popFileNew", ui.popFileNew).acts({"actFileNew", "actFileNewWithTemplate", "actFileNewWithWizard"});
    popup(window, "popMRU", ui.popMRU); // the recent files, listed each time it opens
    // The trailing separator divides the fixed entries from bookmarks appended later. QMenu by
    // default hides a separator with nothing after it, so an empty list shows no stray line. The
    // snippet menu below ends the same way.
    popup(window, "popBookmarks", ui.popBookmarks)
        .acts({"actBookmarksAdd", "actBookmarksDelete"})
        .sep()
        .act("actBookmarksManager")
        .sep();
    popup(window, "popSnipDropDown", ui.popSnipDropDown).acts({"actSnipManage", "actSnipSave"}).sep();
    // This menu and popEditorTheme are created empty. Creating them now still matters, since the
    // slot has to hold a menu before others refer to it.
    popup(window, "popCustomCTD", ui.popCustomCTD);
    popup(window, "popEditorTheme", ui.popEditorTheme);
    // The builder needs a name here: popup() returns it by value, and a temporary cannot bind to
    // the non-const reference that AddFormatEntries takes.
    TMenuBuilder format = popup(window, "popFormatting", ui.popFormatting);
    AddFormatEntries(format);
    popup(window, "popSelection", ui.popSelection)
        .acts({"actSelectAll", "actSelectNone", "actSelectClear"})
        .sep()
        .act("actSelectionStripCTD");
    popup(window, "popOther", ui.popOther)
        .acts({"actZizaCustomEditor", "actToolsCustomTagFileEditor", "actToolsInterchangeEditor"})
        .sep()
        .acts({"actToolsGenerateRandomWords", "actEditProofingTool", "actEditCountQuotes", "actEditConvertBack"});
    popup(window, "popGoals", ui.popGoals)
        .acts({"actContentWCGoal", "actEditWCGoal", "actContentSetProjectGoalToday", "actContentCheckDailyGoal",
               "actContentSetMonthlyGoal"})
        .sep()
        .act("actContentViewProjectProgressGoal");
    popup(window, "popProperties", ui.popProperties)
        .act("actFileProperties")
        .sep()
        .acts({"actContentViewProjectProgressGoal", "actContentViewAuditLog"});
}

} // namespace

// Appends the marker entries to the caller's menu: removal first, then one submenu per family of
// markers. It keeps no state, so it can serve more than one menu.
void AddMarkerEntries(TMenuBuilder& marker)
{
    marker.act("actMarkerRemove").sep();
    marker.sub("&Numbers").acts({"actMarker00", "actMarker01", "actMarker02", "actMarker03", "actMarker04",
                                 "actMarker05", "actMarker06", "actMarker07", "actMarker08", "actMarker09"});
    // This submenu and the next three each list five colours in the same order, from blue to
    // yellow, so a given position means the same colour in all of them.
    marker.sub("S&tars").acts(
        {"actMarkerStarBlue", "actMarkerStarGreen", "actMarkerStarOrage", "actMarkerStarRed", "actMarkerStarYellow"});
    marker.sub("&Callouts").acts(
        {"actMarkerBlue", "actMarkerGreen", "actMarkerOrange", "actMarkerRed", "actMarkerYellow"});
    marker.sub("Lightning").acts({"actMarkerLightningBlue", "actMarkerLightningGreen", "actMarkerLightingOrange",
                                  "actMarkerLightningRed", "actMarkerLightningYellow"});
    marker.sub("Pentagons").acts(
        {"actMarkerPentBlue", "actMarkerPentGreen", "actMarkerPentOrange", "actMarkerPentRed", "actMarkerPentYellow"});
    marker.sub("&Other").acts({"actMarkerCog", "actMarkerHeart", "actMarkerFavStar", "actMarkerKey",
                               "actMarkerBookClosed", "actMarkerBookStack", "actMarkerBrain", "actMarkerCompass01",
                               "actMarkerCompass02", "actMarkerCompass03", "actMarkerNaNoWriMoLogo"});
}

// Appends the four commands that manage footnotes, then, below a separator, twenty numbered
// entries from 01 to 20. The numbered names are written out, so extending the range means adding
// names to the list.
void AddFootnoteEntries(TMenuBuilder& footnotes)
{
    footnotes.acts({"actFootnoteAdd", "actFootnoteEdit", "actFootnoteDelete", "actFootnoteClear"}).sep();
    footnotes.acts({"actFootnote01", "actFootnote02", "actFootnote03", "actFootnote04", "actFootnote05",
                    "actFootnote06", "actFootnote07", "actFootnote08", "actFootnote09", "actFootnote10",
                    "actFootnote11", "actFootnote12", "actFootnote13", "actFootnote14", "actFootnote15",
                    "actFootnote16", "actFootnote17", "actFootnote18", "actFootnote19", "actFootnote20"});
}

// Appends the predefined searches, an empty submenu for the user's own, and the search commands.
// The caller chooses the object name of the empty submenu, so menus built by separate calls can be
// told apart, and receives the pointer it needs for filling it.
QMenu* AddClicheEntries(TMenuBuilder& cliches, const char* userDefinedName)
{
    cliches.sub("&Predefined").acts({"actProblemAs", "actProblemLY", "actProblemING", "actProblemThen",
                                     "actProblemTurned", "actProblemGlanced", "actProblemMuttered",
                                     "actProblemSuddenly", "actProblemLooked", "actProblemHeSaid"});
    QMenu* userDefined = cliches.dynamicSub("&User Defined Search Only", userDefinedName);
    cliches.acts({"actSearchCliche", "actSearchAddToCliche", "actSearchClicheEditor"});
    return userDefined;
}

void AddBestPracticeEntries(TMenuBuilder& best)
{
    best.acts({"actBestPracticesCapitalizeNewSentences", "actBestPracticeSingleSpace",
               "actBestPracticesSpaceAfterParagraph", "actBestPracticesUsingSaidTooOften",
               "actBestSpaceAfterPunctuation"});
}

// Appends the formatting entries. It runs twice during BuildMainPopups, for popFormatting and for
// the Format submenu under Insert, so an entry added here shows up in both places.
void AddFormatEntries(TMenuBuilder& format)
{
    format.acts({"actFormatBold", "actFormatItalic", "actFormatUnderline", "actFormatEmphasis"}).sep();
    format.acts({"actFormatConversation", "actFormatThought", "actFormatQuote", "actFormatMono", "actFormatAN",
                 "actFormatIgnoreTag", "actFormatComment"});
    format.sep();
    format.sub("&Headings").acts(
        {"actHeadingTitle", "actHeading01", "actHeading02", "actHeading03", "actHeading04", "actFormatScene"});
    format.sub("&Alignment").acts({"actAlignLeft", "actAlignCenter", "actAlignRight"});
    format.sub("&Lists").acts({"actFormatListItem", "actFormatOrderedList", "actFormatUnorderedList"});
    format.sep().acts({"actFormatURL", "actFormatHR"});
}

// Fills the popup slots of ui; call it once per window. A second call would create a new set of
// menus and overwrite the slots, while the first set stayed alive as children of the window.
void BuildMainPopups(QMainWindow& window, TMainUi& ui)
{
    // Menus that others show as submenus come first.
    buildButtonPopups(window, ui);
    // Has to stay ahead of buildEdit, as does buildButtonPopups above. The remaining builders read
    // no slot set by another, so their order among themselves is free.
    buildZiza(window, ui);
    buildZoom(window, ui);
    buildContextPanel(window, ui);
    buildProject(window, ui);
    buildEdit(window, ui);
    buildProofing(window, ui);
    buildSeries(window, ui);
    buildElementPopups(window, ui);
}
