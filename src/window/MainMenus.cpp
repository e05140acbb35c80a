/*
 * Fills the main window's menu bar with twelve top-level menus, from File to Help, out of actions
 * that already exist and are picked by object name. BuildMainMenus runs one build function per
 * menu; these get a builder from topMenu and chain calls on it to add entries, separators and
 * submenus. The shared TMainUi supplies popup menus that were built beforehand, so the popups have
 * to come first. It also takes back one result from the Proofing menu, which later steps such as
 * the ribbon and the tool bars can then read. Action names are plain strings, so the compiler does
 * not catch a misspelt or renamed one.
 */
#include "window/MainMenus.h"

#include "window/MainPopups.h"
#include "window/MenuBuilder.h"
#include "window/uMainForm.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace {

// Appends a menu to the window's bar and wraps it in a builder for the caller to fill. Since
// addMenu puts the new menu at the end, the order of calls is the order on screen. The menu bar
// owns the QMenu, so it outlives the local builder. The caption is decoded as UTF-8 and may carry
// a "&" mnemonic; the object name has to stay within Latin-1.
TMenuBuilder topMenu(QMainWindow& window, const char* caption, const char* name)
{
    QMenu* m = window.menuBar()->addMenu(QString::fromUtf8(caption));
    m->setObjectName(QLatin1String(name));
    return TMenuBuilder(m, window);
}

void buildFile(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder f = topMenu(window, "&File", "mnuFile");
    // sub() hands back a builder for the new submenu, so whatever is chained after it lands in
    // that submenu. To add to File again, a statement has to start from f, as the next one does.
    f.sub("&New").acts({"actFileNew", "actFileNewWithTemplate", "actFileNewWithWizard"});
    f.act("actFileOpen");
    // Recent Files and Bookmarks show popups taken from ui instead of menus made here.
    // BuildMainPopups runs before this function for that reason, and what these two menus contain
    // is not decided here.
    f.menuRef(ui.popMRU, "&Recent Files");
    f.menuRef(ui.popBookmarks, "Boo&kmarks");
    f.sep().acts({"actFileSave", "actFileSaveAs", "actFileSaveAsTemplate"});
    f.sep().act("actFileProperties");
    // actAs passes a caption for the entry along with the action's name, where act passes the name
    // alone.
    f.sep().actAs("actFileBackup", "Create Backup (Time Stamped)");
    // The series restore stays hidden with its action; its entry exists all the same.
    f.sub("&Backup Restore...").acts({"actFileRestoreBak", "actFileRestoreSeriesBak"});
    // Visibility belongs to the QAction, not to this menu, so the action disappears from every
    // menu and tool bar that shows it. Making it visible again anywhere brings this entry back
    // too. The submenu keeps its other entry, actFileRestoreBak. If the lookup finds no action,
    // nothing is hidden.
    if (QAction* a = WindowAction(window, "actFileRestoreSeriesBak"))
        a->setVisible(false);
    f.act("actFileFTPUpload");
    f.sep();
    {
        // The block limits imp to this submenu, so later lines cannot add to it by mistake; exp
        // gets the same treatment below.
        TMenuBuilder imp = f.sub("&Import");
        imp.acts({"actImportTXT", "actImportHTML", "actImportRTF", "actImportVoskTXT", "actImportVekChap"});
        imp.sep().act("actImportProjectCTD");
    }
    {
        TMenuBuilder exp = f.sub("&Export");
        exp.sub("&HTML").acts({"actExportDocumentHTMLSingle", "actExportDocumentHTMLMulti", "actExportCurrentHTML",
                               "actExportConditional"});
        exp.sub("&Text").acts({"actExportDocumentTXTSingle", "actExportDocumentTXTMulti", "actExportCurrentTXT"})
            .sep()
            .acts({"actExportDocumentDirectTXT", "actExportDocumentRawMulti", "actExportChapterDirectText",
                   "actExportWordCompatRawDocument"});
        // The "&" marks the letter after it and is not shown: "e&Book" reads eBook and answers to
        // B. The separator sits inside this submenu, between the wizard and the four direct
        // exports.
        exp.sub("e&Book").acts({"actExportEbookWizard"}).sep().acts(
            {"actExportDocumentEPUB", "actExportDocumentMobi", "actExportDocumentKindle", "actExportDocumentPDF"});
        exp.sub("&Custom Tags")
            .acts({"actExportDocumentCustomTagSingle", "actExportDocumentCustomTagMuli", "actExportCurrentCustomTag"})
            .sep()
            .acts({"actExportDocumentCTD", "actExportCustomTool"});
        exp.sub("C&lipboard").acts({"actExportCurrentBBCodePost", "actExportCurrentMarkDownPost",
                                    "actExportCurrentHTMLPost", "actExportCurrentTextClip"});
        exp.sub("&NaNoWriMo").acts({"actExportNaNoWriMoObscuredText", "actExportChapterNano"});
        // Starts from exp again, so this entry stands in Export itself, below the six submenus.
        exp.sep().act("actToolsOpenLastExportDir");
    }
    f.sep().act("actApplicationExit");
}

void buildEdit(QMainWindow& window)
{
    TMenuBuilder e = topMenu(window, "&Edit", "mnuEdit");
    // A trailing sep() closes a group and the next statement opens the following one. Here that
    // gives three undo entries, a line, five clipboard entries, a line, and then the submenus.
    e.acts({"actEditUndo", "actEditRedo", "actEditBigUndo"}).sep();
    e.acts({"actEditCut", "actEditCopy", "actEditPaste", "actPastePlainText", "actPasteRichText"}).sep();
    e.sub("Se&lection").acts({"actSelectAll", "actSelectNone", "actSelectClear", "actSelectionStripCTD"});
    e.sub("Set Cas&e").acts({"actCaseUpper", "actCaseLower", "actCaseSentence", "actCaseTitle"});
    e.sub("&Trim").acts({"actTrimLeft", "actTrimRight", "actTrimAll", "actTrimBlankLines"});
    e.sep();
    // The separators in this chain divide the Search submenu into four groups: the document, the
    // entire document, word lookup and web searches. The line below Search in the Edit menu itself
    // comes from the separate e.sep() that follows.
    e.sub("Sea&rch")
        .acts({"actFindFindInDocument", "actFindFindAgain", "actFindSearchandReplaceInDocument"})
        .sep()
        .acts({"actFindFindInEntireDocument", "actFindSearchAndReplaceInEntireDocument"})
        .sep()
        .acts({"actEditLookupInDictionary", "actSearchWiktionary"})
        .sep()
        .acts({"actSearchGoogle", "actSearchGoogleImage", "actSearchWikipedia"});
    e.sep().acts({"actEditConvertBack", "actEditCountQuotes"});
}

void buildInsert(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder i = topMenu(window, "&Insert", "mnuInsert");
    // The submenu's builder is kept in a variable so that it can be handed to AddFormatEntries,
    // which supplies the entries. To change what Format offers, change that helper; Footnotes
    // below works the same way.
    TMenuBuilder format = i.sub("F&ormat");
    AddFormatEntries(format);
    TMenuBuilder fn = i.sub("&Footnotes");
    AddFootnoteEntries(fn);
    i.sep();
    // Named, so that the control refresh greys them with the commands that change the text.
    i.menuRef(ui.popZizaDropDown, "&Macros", "mnuInsertMacros");
    i.menuRef(ui.popCustomCTD, "Custom &Tags", "mnuInsertCustomTags");
    i.menuRef(ui.popSnipDropDown, "Sni&pets");
    i.sep().acts({"actInsertComputerName", "actInsertUsername"});
}

void buildProject(QMainWindow& window)
{
    TMenuBuilder p = topMenu(window, "Pro&ject", "mnuProject");
    p.act("actContentViewProjectProgressGoal");
    p.sub("&Goals").acts({"actContentWCGoal", "actContentSetProjectGoalToday", "actContentCheckDailyGoal",
                          "actContentSetMonthlyGoal"});
    // The prefix of an action's name does not tell which menu holds it: two actTools entries sit
    // here under Project, and actToolsOpenLastExportDir is in File's Export submenu. Search for
    // the full name before moving or removing one.
    p.sub("Audit &Log").acts({"actContentViewAuditLog", "actContentClearAuditLog", "actToolsTrimAndTidyAuditLog",
                              "actToolsClearDailyWordCountLog"});
    p.sep().acts({"actContentMulti", "actContentSort", "actContentRefreshChapterList"});
    p.sep().acts({"actContentRecycleBin", "actContentBackupManager"});
    p.sep();
    p.sub("F&avorites").acts({"actFavAdd", "actFavRemove"});
    p.sub("T&o-Do").acts({"actToDoAdd", "actToDoEdit", "actToDoDelete", "actToDoDeleteChecked"});
}

void buildChapter(QMainWindow& window)
{
    TMenuBuilder c = topMenu(window, "&Chapter", "mnuChapter");
    c.acts({"actContentAdd", "actContentAddMultipleChapters", "actContentInsertChapter"}).sep();
    c.acts({"actContentEdit", "actContentRenameChapter", "actContentDelete"}).sep();
    c.acts({"actContentMoveUp", "actContentMoveDown"}).sep();
    c.acts({"actContentSetStyle", "actContentClearStyle", "actContentSetColor"});
    // The marker entries come from the helper AddMarkerEntries, so they are not listed here.
    TMenuBuilder marker = c.sub("Marker");
    AddMarkerEntries(marker);
    c.sep().acts({"actContentTagDisincluded", "actContentPostedURL", "actEditWCGoal"});
    c.sep();
    c.sub("&Versions")
        .acts({"actVersionLoad", "actVersionAdd", "actVersionEdit", "actVersionDelete", "actVersionRestore"})
        .sep()
        .acts({"actVersionFindFirst", "actVersionFindNext"});
    c.sub("&Scenes").act("actSceneRefreshSelector");
    c.sep().acts({"actContentViewNotes", "actContentViewPlan"});
    c.sep();
    // Covers the same five formats as File's Import submenu, but through separate actions that
    // work on the current chapter. A new format meant for both places needs an action and an entry
    // in each list.
    c.sub("&Import into Current Chapter")
        .acts({"actCurrentTXT", "actCurrentHTML", "actCurrentRTF", "actCurrentVoskTXT", "actImportCurrentVekChap"});
    c.act("actChapterLoadFromTXT");
}

void buildEditors(QMainWindow& window)
{
    TMenuBuilder e = topMenu(window, "E&ditors", "mnuEditors");
    // Nine editors are listed first. Eight of them have a submenu of commands further down;
    // actEditorContent has none in this menu.
    e.acts({"actEditorContent", "actEditorCharacters", "actEditorItems", "actEditorLocations",
            "actEditorOrganizations", "actEditorNotes", "actEditorDictionary", "actEditorPlan", "actEditorDocuments"});
    e.sep().act("actEditorWelcome").sep();
    // The eight submenus follow one pattern: add, edit and delete first, then import and export,
    // and a selection group further down. They are still written out because the names are not
    // regular enough to be built from a prefix. Items, for example, has actItemSelectAll but
    // actItemsSelectInvert, and Notes and Documents have no refresh action.
    e.sub("&Characters")
        .acts({"actCharAdd", "actCharEdit", "actCharDelete"})
        .sep()
        .acts({"actCharMoveUp", "actCharMoveDown"})
        .sep()
        .acts({"actCharImport", "actCharExport", "actCharRefresh"})
        .sep()
        .acts({"actCharSelectAll", "actCharSelectNone", "actCharSelectInvert", "actCharSelectUnused",
               "actCharSelectDupeFullname", "actCharSelectByName", "actCharFindByTag"})
        .sep()
        .acts({"actCharMultiEditTag", "actCharMultiEditType", "actCharMultiEditImportance", "actCharMultiEditColor",
               "actCharMultiEditOrigin"});
    e.sub("&Items")
        .acts({"actItemAdd", "actItemEdit", "actItemDelete"})
        .sep()
        .acts({"actItemImport", "actItemExport", "actItemRefresh"})
        .sep()
        .acts({"actItemSelectAll", "actItemSelectNone", "actItemsSelectInvert", "actItemsSelectUnused",
               "actItemFindByTag"});
    e.sub("&Locations")
        .acts({"actLocationAdd", "actLocationEdit", "actLocationDelete"})
        .sep()
        .acts({"actLocationImport", "actLocationExport", "actLocationRefresh"})
        .sep()
        .acts({"actLocationSelectAll", "actLocationSelectNone", "actLocationSelectInvert", "actLocationSelectUnused",
               "actLocationFindByTag"});
    e.sub("&Organizations")
        .acts({"actOrgAdd", "actOrgEdit", "actOrgDelete"})
        .sep()
        .acts({"actOrgImport", "actOrgExport", "actOrgRefresh"})
        .sep()
        .acts({"actOrgSelectAll", "actOrgSelectNone", "actOrgSelectInvert", "actOrgSelectUnused", "actOrgFindByTag"});
    e.sub("&Notes")
        .acts({"actNotesAdd", "actNotesEdit", "actNotesDelete"})
        .sep()
        .acts({"actNotesImportTXT", "actNotesImportInterchange", "actNotesExportHTML", "actNotesExportInterchange"})
        .sep()
        .acts({"actNotesSelectAll", "actNotesSelectNone", "actNotesSelectInvert"});
    e.sub("&Dictionary")
        .acts({"actDictAdd", "actDictEdit", "actDictDelete"})
        .sep()
        .acts({"actDictImport", "actDictExport", "actDictRefresh"})
        .sep()
        .acts({"actDictSelectAll", "actDictSelectNone", "actDictSelectInvert", "actDictSelectUnused",
               "actDictSearchByWord", "actDictFindByTag"});
    e.sub("&Plan")
        .acts({"actPlanAdd", "actPlanEdit", "actPlanDelete"})
        .sep()
        .acts({"actPlanImport", "actPlanExport", "actPlanRefresh"})
        .sep()
        .acts({"actPlanGeneratePlanFromProject", "actPlanGenerateChapterFromPlan"})
        .sep()
        .acts({"actPlanSelectAll", "actPlanSelectNone", "actPlanSelectInvert"});
    e.sub("Doc&uments")
        .acts({"actDocuAdd", "actDocuEdit", "actDocuDelete"})
        .sep()
        .acts({"actDocuImport", "actDocuExport"})
        .sep()
        .acts({"actDocuSelectAll", "actDocuSelectNone", "actDocuSelectInvert", "actDocuFindByTitle",
               "actDocuFindBySummary"});
}

void buildProofing(QMainWindow& window, TMainUi& ui)
{
    TMenuBuilder p = topMenu(window, "&Proofing", "mnuProofing");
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
    TMenuBuilder cliches = p.sub("Cliche's and Problem Words/Phrase's");
    // Keeps what the helper returns in ui, so that code outside this function can reach that part
    // of the submenu later. It is the one field of ui that the menu code sets; the other uses of
    // ui here only read popups.
    ui.mnuUserDefinedSearchOnly = AddClicheEntries(cliches, "mnuUserDefinedSearchOnly");
    TMenuBuilder best = p.sub("&Best Practices");
    AddBestPracticeEntries(best);
    p.sep().acts({"actProofingCapNames", "actProofNamesAdd", "actProofNamesManager"});
    p.sep().act("actEditProofingTool");
}

void buildReports(QMainWindow& window)
{
    TMenuBuilder r = topMenu(window, "&Reports", "mnuReports");
    r.sub("&Project")
        .acts({"actReportProjectProgress", "actReportProjectPrimaryVP", "actReportProjectAct",
               "actReportProjectRatings", "actReportStageGoals"})
        .sep()
        .acts({"actReportWCChart", "actReportProjectDailyCounts", "actReportProjectImportanceChart",
               "actReportProjectThreeActChart"})
        .sep()
        .acts({"actEditCheckWCProgress", "actReportsProjectCSV"});
    // The last group holds three actReportProject actions although this is the Chapter submenu;
    // the names alone would suggest the one above.
    r.sub("&Chapter")
        .acts({"actReportChapterProfile", "actReportChapterTimeline", "actChapterProgress"})
        .sep()
        .acts({"actReportChapterCharactersUsed", "actReportChapterItemsUsed", "actReportChapterLocationsUsed",
               "actReportChapterOrganizationsUsed"})
        .sep()
        .acts({"actReportProjectChapterSizeWC", "actReportProjectSynopsisLong", "actReportProjectSynopsisSummary"});
    r.sub("C&haracters")
        .acts({"actReportCharacterVisualizations", "actReportCharacterVPChart", "actReportCharacters",
               "actReportCharacterUnsed"});
    r.sep().acts({"actReportHourlyGoal", "actReportPlanSheet"});
}

void buildTools(QMainWindow& window)
{
    TMenuBuilder t = topMenu(window, "&Tools", "mnuTools");
    t.act("actFocusWritingMode").sep();
    t.sub("T&imer").acts({"actToolsSetTimer", "actToolsToggleTimer", "actToolsTimerStopAndClear"});
    t.sep().acts({"actToolsWorkRegistry", "actToolsIdeaManager", "actToolsSubmission", "actToolsPublisherManager"});
    t.sep().acts({"actZizaCustomEditor", "actToolsCustomTagFileEditor", "actToolsInterchangeEditor",
                  "actToolsGenerateRandomWords"});
    t.sep().acts({"actToolsGlobalBackupManager", "actToolsViewBackupDir", "actToolsViewBlackBox",
                  "actToolsViewConfigDir"});
    // Shown only in November, by the control refresh.
    t.sep("sepNano");
    // Kept in a variable because the QMenu behind it is needed again once the entries are in. A
    // submenu appears in its parent through the QAction that menuAction() returns; hiding the
    // QMenu itself would leave that entry in place.
    TMenuBuilder nano = t.sub("&NaNoWriMo");
    nano.acts({"actToolsNaNoWriMoSetup", "actToolsNaNoWriMoCheck", "actToolsAboutNaNoWriMo"});
    // The refresh hides the entry, so the name goes on the menu's action.
    nano.menu()->menuAction()->setObjectName(QStringLiteral("mnuNano"));
}

void buildSettings(QMainWindow& window)
{
    TMenuBuilder s = topMenu(window, "Settin&gs", "mnuSettings");
    s.act("actApplicationSettings").sep();
    s.sub("&Automation Settings")
        .acts({"actSettingsAutoSave", "actSettingsAutoBackup", "actSettingsSaveToProject",
               "actSettingsAutoTrimAndTidy", "actSettingsOpenOnExport", "actSettingsRefreshReports",
               "actSettingsAutoCorrect"});
    s.sub("&Toggle Settings")
        .acts({"actSettingDontIncludeSCENETag", "actSettingsZizaValues", "actSettingsBlackBox", "actSettingsNameCap"});
    s.sub("&View Settings")
        .acts({"actSettingsRibbon", "actSettingsToolBar", "actSettingsQSearch", "actSettingsFormatTabs",
               "actSettingsGoals", "actSettingsScene", "actSettingsWordWrap", "actSettingsChangePanel"});
    // Never offered: their entries stay hidden, the tag colouring reads their check marks.
    s.sep().acts({"actSettingsSyntax", "actSettingsWYG"});
    // Hiding an action leaves its checked state alone, so the check marks can still be read. With
    // both entries hidden, the separator before them is the last item of the menu, and QMenu by
    // default does not draw a separator there.
    for (const char* name : {"actSettingsSyntax", "actSettingsWYG"})
        if (QAction* a = WindowAction(window, name))
            a->setVisible(false);
}

void buildSeries(QMainWindow& window)
{
    TMenuBuilder s = topMenu(window, "Se&ries", "mnuSeries");
    s.acts({"actSeriesNew", "actSeriesOpen", "actSeriesSave", "actSeriesSaveAs"}).sep();
    s.acts({"actSeriesAdd", "actSeriesEdit", "actSeriesDelete", "actSeriesItemProp"}).sep();
    s.acts({"actSeriesMoveUp", "actSeriesMoveDown"}).sep();
    s.acts({"actSeriesViewLog", "actSeriesProperties"});
}

void buildHelp(QMainWindow& window)
{
    TMenuBuilder h = topMenu(window, "&Help", "mnuHelp");
    h.act("actHelpContents").sep();
    h.sub("&Links").acts({"actHelpLinksCharacterTips", "actHelpLinkStoryStructure", "actHelpLinkThreeAct"});
    h.sep().acts({"actHelpOnlineHalvorn", "actHelpOnlineQuillaro"});
    // A different action from actToolsAboutNaNoWriMo in the Tools menu, so hiding the mnuNano
    // entry there does not remove this one.
    h.sep().act("actHelpAboutNaNoWriMo");
    h.sep().act("actHelpAbout");
}

} // namespace

// Meant to run once per window: a second call would append another twelve menus to the same bar.
void BuildMainMenus(QMainWindow& window, TMainUi& ui)
{
    // menuBar() creates the bar if the window has none yet, and topMenu later gets this same bar
    // from the window.
    window.menuBar()->setObjectName(QStringLiteral("mnuMain"));
    // The order of these calls is the order of the menus from left to right. The build functions
    // do not depend on each other, so moving a call only moves its menu.
    buildFile(window, ui);
    buildEdit(window);
    buildInsert(window, ui);
    buildProject(window);
    buildChapter(window);
    buildEditors(window);
    buildProofing(window, ui);
    buildReports(window);
    buildTools(window);
    buildSettings(window);
    buildSeries(window);
    buildHelp(window);
}
