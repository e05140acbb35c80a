/*
 * Holds the main window's commands as one constant table and turns each row into a QAction with
 * its key, hint, icon and number. CreateMainActions walks the table once, adds the platform's
 * standard keys for a few commands and leaves each action disabled, owned by the object passed in.
 * Code elsewhere finds an action by its object name, which is the row's name, and connects to it.
 * ActionHasHandler can then tell whether anything beyond menus, buttons and an action group
 * listens to it, so its answer is worth asking for only after the connections are made.
 */
#include "window/MainActionTable.h"

#include "window/MainActionIcons.h"

#include <QAction>
#include <QActionGroup>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QString>
#include <QToolButton>
#include <QWidget>

#include <cstring>

namespace {

// Where two commands were given one key, the one that had it first keeps it and the other has
// none: Qt fires neither action of a window when a shortcut is ambiguous. No key holds Ctrl and
// Alt with F1 to F12: the X server turns those into switches to a text console, so the program
// never sees them (the README lists the keys that took their place).
const std::vector<TActionDef> kMainActions = {
    // Editor
    {"actEditorContent", "Content", "Ctrl+1", "Editor", "", true, 0, false},
    {"actEditorCharacters", "Characters", "Ctrl+2", "Editor", "", true, 1, false},
    {"actEditorItems", "Items", "Ctrl+3", "Editor", "", true, 2, false},
    {"actEditorLocations", "Locations", "Ctrl+4", "Editor", "", true, 3, false},
    {"actEditorOrganizations", "Organizations", "Ctrl+5", "Editor", "", true, 4, false},
    {"actEditorWelcome", "Welcome / Help", "Ctrl+0", "Editor", "", true, 5, false},
    {"actEditorNotes", "Notes", "Ctrl+6", "Editor", "", true, 6, false},
    {"actEditorDictionary", "Dictionary", "Ctrl+7", "Editor", "", true, 7, false},
    {"actEditorPlan", "Plan", "Ctrl+8", "Editor", "", true, 8, false},
    {"actEditorDocuments", "Documents", "Ctrl+9", "Editor", "", true, 9, false},
    // Application
    {"actApplicationExit", "Exit", "Alt+F4", "Application", "Exit application", false, 0, false},
    {"actApplicationSettings", "Settings", "F11", "Application", "View/Set application settings", false, 0, false},
    // Bookmarks
    {"actBookmarksAdd", "&Add", "Shift+Ctrl+Alt+A", "Bookmarks", "", false, 0, false},
    {"actBookmarksDelete", "&Delete", "Shift+Ctrl+Alt+Del", "Bookmarks", "", false, 0, false},
    {"actBookmarksManager", "&Manager", "Ctrl+Shift+F2", "Bookmarks", "", false, 0, false},
    // Help
    {"actHelpContents", "Contents", "F1", "Help", "", false, 0, false},
    {"actHelpAbout", "About Quillaro", "Ctrl+F1", "Help", "", false, 0, false},
    {"actHelpAboutNaNoWriMo", "About NaNoWriMo", "Ctrl+Shift+F1", "Help", "", false, 0, false},
    {"actHelpLinksCharacterTips", "Tips for Fictional Characters", "", "Help", "", false, 0, false},
    {"actHelpLinkStoryStructure", "Story Structure", "", "Help", "", false, 0, false},
    {"actHelpLinkThreeAct", "Three Act Structure", "", "Help", "", false, 0, false},
    {"actHelpOnlineHalvorn", "Halvorn Works - Online", "", "Help", "", false, 0, false},
    {"actHelpOnlineQuillaro", "Quillaro Micro-Site", "", "Help", "", false, 0, false},
    // Selection
    {"actSelectAll", "Select - All", "Ctrl+A", "Selection", "", false, 0, false},
    {"actSelectClear", "Selection - Delete", "Ctrl+Del", "Selection", "", false, 0, false},
    {"actSelectNone", "Select - None", "Shift+Ctrl+Alt+N", "Selection", "", false, 0, false},
    {"actSelectionStripCTD", "Strip CTD Tags", "Ctrl+Shift+Alt+X", "Selection", "", false, 0, false},
    // File
    {"actFileNew", "New - Blank Document", "", "File", "Create new blank project file", false, 0, false},
    {"actFileNewGeneric", "New", "", "File", "", false, 0, false},
    {"actFileOpen", "Open", "", "File", "Load existing project from file", false, 0, false},
    {"actFileSave", "Save", "", "File", "Save project to current filename", false, 0, false},
    {"actFileSaveAs", "Save As...", "", "File", "Save project to another filename", false, 0, false},
    {"actFileSaveAsTemplate", "Save As Template", "", "File", "Save current project as a template file", false, 0, false},
    {"actFileNewWithTemplate", "New - With Template", "", "File", "Create new project using template", false, 0, false},
    {"actFileNewWithWizard", "New - With Wizard", "", "File", "Create new project with wizard", false, 0, false},
    {"actFileProperties", "Properties", "F10", "File", "Edit the file properties", false, 0, false},
    {"actFileBackup", "Create Backup", "Ctrl+Shift+F3", "File", "", false, 0, false},
    {"actFileRestoreBak", "Restore Project from Backup file", "", "File", "", false, 0, false},
    {"actFileRestoreSeriesBak", "Restore Series from Backup file", "", "File", "", false, 0, false},
    {"actFileFTPUpload", "FTP &Upload", "", "File", "", false, 0, false},
    // Series
    {"actSeriesNew", "New Series", "Alt+N", "Series", "", false, 0, false},
    {"actSeriesOpen", "Open Series", "Alt+O", "Series", "", false, 0, false},
    {"actSeriesSave", "Save Series", "Alt+S", "Series", "", false, 0, false},
    {"actSeriesSaveAs", "Save Series As...", "", "Series", "", false, 0, false},
    {"actSeriesAdd", "Add to Series", "Alt+=", "Series", "", false, 0, false},
    {"actSeriesEdit", "Edit Selected", "", "Series", "", false, 0, false},
    {"actSeriesDelete", "Delete from Series", "Alt+Del", "Series", "", false, 0, false},
    {"actSeriesMoveUp", "Move Selected - Up", "", "Series", "", false, 0, false},
    {"actSeriesMoveDown", "Move Selected - Down", "", "Series", "", false, 0, false},
    {"actSeriesViewLog", "View Audit Log", "Ctrl+Shift+F10", "Series", "", false, 0, false},
    {"actSeriesProperties", "Series Properties", "Alt+F10", "Series", "", false, 0, false},
    {"actSeriesItemProp", "&Item Properties", "Ctrl+Shift+F11", "Series", "", false, 0, false},
    // Content
    {"actContentRecycleBin", "&View the Recycle Bin", "", "Content", "", false, 0, false},
    {"actContentBackupManager", "Project &Backup Manager", "", "Content", "", false, 0, false},
    // Tools
    {"actToolsAboutNaNoWriMo", "About NaNoWriMo", "", "Tools", "", false, 0, false},
    {"actToolsViewConfigDir", "View &Configuration Directory", "", "Tools", "", false, 0, false},
    {"actToolsViewBackupDir", "View Current Back-Up Directory", "", "Tools", "", false, 0, false},
    {"actToolsViewBlackBox", "View Blackbox", "", "Tools", "View the Blackbox Directory", false, 0, false},
    {"actToolsGlobalBackupManager", "&Global Backup Manager", "Alt+Shift+F3", "Tools", "", false, 0, false},
    // Content
    {"actContentRefreshChapterList", "&Refresh Chapter List", "Shift+Alt+F5", "Content", "", false, 0, false},
    {"actContentSetStyle", "Set Chapter Style", "", "Content", "", false, 0, false},
    {"actContentClearStyle", "Clear Chapter Style", "", "Content", "", false, 0, false},
    {"actContentSetColor", "Set Chapter Color", "", "Content", "", false, 0, false},
    // Markers
    {"actMarker00", "Number - 0", "", "Markers", "", false, 1, false},
    {"actMarker01", "Number - 1", "", "Markers", "", false, 2, false},
    {"actMarker02", "Number - 2", "", "Markers", "", false, 3, false},
    {"actMarker03", "Number - 3", "", "Markers", "", false, 4, false},
    {"actMarker04", "Number - 4", "", "Markers", "", false, 5, false},
    {"actMarker05", "Number - 5", "", "Markers", "", false, 6, false},
    {"actMarker06", "Number - 6", "", "Markers", "", false, 7, false},
    {"actMarker07", "Number - 7", "", "Markers", "", false, 8, false},
    {"actMarker08", "Number - 8", "", "Markers", "", false, 9, false},
    {"actMarker09", "Number - 9", "", "Markers", "", false, 10, false},
    {"actMarkerStarBlue", "Star - Blue", "", "Markers", "", false, 11, false},
    {"actMarkerStarGreen", "Star - Green", "", "Markers", "", false, 12, false},
    {"actMarkerStarOrage", "Star - Orange", "", "Markers", "", false, 13, false},
    {"actMarkerStarRed", "Start - Red", "", "Markers", "", false, 14, false},
    {"actMarkerStarYellow", "Star - Yellow", "", "Markers", "", false, 15, false},
    {"actMarkerBlue", "Callout - Blue", "", "Markers", "", false, 16, false},
    {"actMarkerGreen", "Callout - Green", "", "Markers", "", false, 17, false},
    {"actMarkerOrange", "Callout - Orange", "", "Markers", "", false, 18, false},
    {"actMarkerRed", "Callout - Red", "", "Markers", "", false, 19, false},
    {"actMarkerYellow", "Callout - Yellow", "", "Markers", "", false, 20, false},
    {"actMarkerCog", "Cog", "", "Markers", "", false, 21, false},
    {"actMarkerHeart", "Heart", "", "Markers", "", false, 22, false},
    {"actMarkerFavStar", "Favorite Star", "", "Markers", "", false, 23, false},
    {"actMarkerKey", "Key", "", "Markers", "", false, 24, false},
    {"actMarkerBookClosed", "Closed Book", "", "Markers", "", false, 25, false},
    {"actMarkerBookStack", "Book Stack", "", "Markers", "", false, 26, false},
    {"actMarkerBrain", "Brain", "", "Markers", "", false, 27, false},
    {"actMarkerCompass01", "Compass 01", "", "Markers", "", false, 28, false},
    {"actMarkerCompass02", "Compass 02", "", "Markers", "", false, 29, false},
    {"actMarkerCompass03", "Compass 03", "", "Markers", "", false, 30, false},
    {"actMarkerLightningBlue", "Lightning - Blue", "", "Markers", "", false, 31, false},
    {"actMarkerLightningGreen", "Lightning - Green", "", "Markers", "", false, 32, false},
    {"actMarkerLightingOrange", "Lightning - Orange", "", "Markers", "", false, 33, false},
    {"actMarkerLightningRed", "Lightning - Red", "", "Markers", "", false, 34, false},
    {"actMarkerLightningYellow", "Lightning - Yellow", "", "Markers", "", false, 35, false},
    {"actMarkerNaNoWriMoLogo", "NaNoWriMo Logo", "", "Markers", "", false, 36, false},
    {"actMarkerPentBlue", "Pentagon - Blue", "", "Markers", "", false, 37, false},
    {"actMarkerPentGreen", "Pentagon - Green", "", "Markers", "", false, 38, false},
    {"actMarkerPentOrange", "Pentagon - Orange", "", "Markers", "", false, 39, false},
    {"actMarkerPentRed", "Pentagon - Red", "", "Markers", "", false, 40, false},
    {"actMarkerPentYellow", "Pentagon - Yellow", "", "Markers", "", false, 41, false},
    {"actMarkerRemove", "Remove Marker", "", "Markers", "", false, -1, false},
    // Content
    {"actContentAdd", "Add", "Ctrl+Shift+A", "Content", "Add chapter to project", false, 0, false},
    {"actContentInsertChapter", "Insert Chapter", "Ctrl+Alt+Shift+I", "Content", "", false, 0, false},
    {"actContentAddMultipleChapters", "Add &Multiple Chapters", "", "Content", "Add multiple chapters to project", false, 0, false},
    {"actContentDelete", "&Delete to Recycle Bin", "Ctrl+Shift+D", "Content", "Delete selected chapter", false, 0, false},
    {"actContentMoveUp", "Move - Up", "", "Content", "Move selected chapter up in project", false, 0, false},
    {"actContentMoveDown", "Move - Down", "", "Content", "Move selected chapter down in project", false, 0, false},
    {"actContentRenameChapter", "Rename Chapter", "F2", "Content", "Rename current chapter", false, 0, false},
    {"actContentEdit", "Edit", "Ctrl+Shift+E", "Content", "Edit selected chapter", false, 0, false},
    {"actContentSort", "Sort Content", "Ctrl+F6", "Content", "Sort chapter list", false, 0, false},
    {"actContentTagDisincluded", "Toggle &Remove From Count", "", "Content", "", false, 0, false},
    {"actContentPostedURL", "Launch Posted URL", "Ctrl+Shift+F12", "Content", "", false, 0, false},
    {"actContentViewNotes", "View &Notes", "Shift+F8", "Content", "", true, 0, false},
    {"actContentViewPlan", "View &Plan Pane", "Alt+F8", "Content", "", true, 0, false},
    {"actContentMulti", "Chapter &Manager", "", "Content", "", false, 0, false},
    // Formatting
    {"actFormatBold", "Bold", "Ctrl+B", "Formatting", "", false, 0, false},
    {"actFormatItalic", "Italic", "Ctrl+I", "Formatting", "", false, 0, false},
    {"actFormatUnderline", "Underline", "Ctrl+U", "Formatting", "", false, 0, false},
    {"actFormatEmphasis", "Emphasis", "Ctrl+E", "Formatting", "", false, 0, false},
    {"actFormatConversation", "Conversation", "Ctrl+Shift+C", "Formatting", "", false, 0, false},
    {"actFormatThought", "Thought", "Ctrl+Shift+T", "Formatting", "", false, 0, false},
    {"actFormatAN", "Author Notes", "Ctrl+Alt+A", "Formatting", "", false, 0, false},
    {"actFormatQuote", "Quote", "Ctrl+Q", "Formatting", "", false, 0, false},
    {"actFormatMono", "Mono", "Ctrl+Shift+M", "Formatting", "", false, 0, false},
    {"actAlignLeft", "Align - Left", "Ctrl+L", "Formatting", "", false, 0, false},
    {"actAlignCenter", "Align - Center", "", "Formatting", "", false, 0, false},
    {"actAlignRight", "Align - Right", "Ctrl+R", "Formatting", "", false, 0, false},
    {"actHeading01", "Heading - 01", "Ctrl+Alt+1", "Formatting", "", false, 0, false},
    {"actHeading02", "Heading - 02", "Ctrl+Alt+2", "Formatting", "", false, 0, false},
    {"actHeading03", "Heading - 03", "Ctrl+Alt+3", "Formatting", "", false, 0, false},
    {"actHeading04", "Heading - 04", "Ctrl+Alt+4", "Formatting", "", false, 0, false},
    {"actFormatListItem", "&List Item", "Shift+Alt+L", "Formatting", "", false, 0, false},
    {"actFormatURL", "&URL", "Ctrl+Alt+U", "Formatting", "", false, 0, false},
    {"actHeadingTitle", "Heading - Title", "Ctrl+T", "Formatting", "Set selected text to Heading Title", false, 0, false},
    {"actFormatOrderedList", "&Ordered List", "Shift+Alt+O", "Formatting", "", false, 0, false},
    {"actFormatUnorderedList", "&Unordered List", "Shift+Alt+U", "Formatting", "", false, 0, false},
    {"actFormatScene", "Heading - Scene", "Ctrl+Shift+B", "Formatting", "Set selection to Scene Title (Removes Other Tags)", false, 0, false},
    {"actFormatHR", "Break (HR)", "Ctrl+Alt+B", "Formatting", "Insert Break Point", false, 0, false},
    {"actFormatComment", "To&ggle Comment", "Ctrl+Alt+C", "Formatting", "", false, 0, false},
    {"actFormatIgnoreTag", "Ignore Text", "Ctrl+Shift+I", "Formatting", "", false, 0, false},
    // Edit
    {"actEditUndo", "&Undo", "Ctrl+Z", "Edit", "", false, 0, false},
    {"actEditRedo", "&Redo", "Ctrl+Shift+Z", "Edit", "", false, 0, false},
    {"actEditBigUndo", "Timed Undo (30 Secs.)", "Ctrl+Shift+Alt+Z", "Edit", "Refreshed every 30 seconds", false, 0, false},
    {"actEditCopy", "&Copy to Clipboard", "Ctrl+C", "Edit", "Copy selection to clipboard", false, 0, false},
    {"actEditCut", "Cu&t to Clipboard", "Ctrl+X", "Edit", "Cut selection to clipboard", false, 0, false},
    {"actEditPaste", "Paste from Clipboard", "Ctrl+V", "Edit", "Paste clipboard into editor", false, 0, false},
    {"actPastePlainText", "Paste &Plain Text", "", "Edit", "", false, 0, false},
    {"actPasteRichText", "Paste &Rich Text", "", "Edit", "", false, 0, false},
    {"actEditConvertBack", "Convert Word Compatible Tags Back", "Ctrl+Shift+Alt+V", "Edit", "", false, 0, false},
    {"actEditCountQuotes", "Count &Quotes", "Ctrl+Shift+Q", "Edit", "", false, 0, false},
    {"actCaseUpper", "Uppercase", "", "Edit", "Set Case to UPPER", false, 0, false},
    {"actCaseLower", "Lowercase", "Ctrl+Alt+L", "Edit", "Set case to lower", false, 0, false},
    {"actCaseSentence", "Sentence Case", "Ctrl+Alt+S", "Edit", "Set case to sentence case.", false, 0, false},
    {"actCaseTitle", "Title Case", "Ctrl+Alt+T", "Edit", "Set case to \"Title\" case", false, 0, false},
    {"actTrimLeft", "Trim - Left", "", "Edit", "Trim leading whitespace from selection", false, 0, false},
    {"actTrimRight", "Trim - Right", "Ctrl+Alt+R", "Edit", "Trim trailing whitespace from selection", false, 0, false},
    {"actTrimAll", "Trim - All", "", "Edit", "Trim all whitespace from selection", false, 0, false},
    {"actTrimBlankLines", "Trim - Blank Lines", "", "Edit", "Trim out blank lines from selection", false, 0, false},
    // Tools
    {"actFocusWritingMode", "&Focused Writing Mode", "F9", "Tools", "Write with no distractions", true, 0, false},
    // Ziza
    {"actZizaTitle", "#TITLE#", "", "Ziza", "", false, 0, false},
    {"actZizaSubTitle", "#SUBTITLE#", "", "Ziza", "", false, 0, false},
    {"actZizaAuthor", "#AUTHOR#", "", "Ziza", "", false, 0, false},
    {"actZizaEMail", "#EMAIL#", "", "Ziza", "", false, 0, false},
    {"actZizaEmailHTML", "#EMAILHTML#", "", "Ziza", "", false, 0, false},
    {"actZizaWebSite", "#WEBSITE#", "", "Ziza", "", false, 0, false},
    {"actZizaWebHTML", "#WEBHTML#", "", "Ziza", "", false, 0, false},
    {"actZizaSubject", "#SUBJECT#", "", "Ziza", "", false, 0, false},
    {"actZizaSummary", "#SUMMARY#", "", "Ziza", "", false, 0, false},
    {"actZizaCategory", "#CATEGORY#", "", "Ziza", "", false, 0, false},
    {"actZizaSubCategory", "#SUBCATEGORY#", "", "Ziza", "", false, 0, false},
    {"actZizaTags", "#TAGS#", "", "Ziza", "", false, 0, false},
    {"actZizaNotes", "#NOTES#", "", "Ziza", "", false, 0, false},
    {"actZizaSeries", "#SERIES#", "", "Ziza", "", false, 0, false},
    {"actZizaSeriesOrder", "#SERIESORDER#", "", "Ziza", "", false, 0, false},
    {"actZizaSeriesRoman", "#SERIESORDERROMAN#", "", "Ziza", "", false, 0, false},
    {"actZizaDisclaimer", "#DISCLAIMER#", "", "Ziza", "", false, 0, false},
    {"actZizaRating", "#RATING#", "", "Ziza", "", false, 0, false},
    {"actZizaEditor", "#EDITOR#", "", "Ziza", "", false, 0, false},
    {"actZizaEditorEMail", "#EDITOREMAIL#", "", "Ziza", "", false, 0, false},
    {"actZizaEditorEmailHTML", "#EDITOREMAILHTML#", "", "Ziza", "", false, 0, false},
    {"actZizaEditorWWW", "#EDITORWWW#", "", "Ziza", "", false, 0, false},
    {"actZizaEditorWebHTML", "#EDITORWEBHTML#", "", "Ziza", "", false, 0, false},
    {"actZizaProjectTheme", "#PROJECTTHEME#", "", "Ziza", "", false, 0, false},
    {"actZizaProjectPremise", "#PROJECTPREMISE#", "", "Ziza", "", false, 0, false},
    {"actZizaDateCreated", "#DATECREATED#", "", "Ziza", "", false, 0, false},
    {"actZizaDateCompleted", "#DATECOMPLETED#", "", "Ziza", "", false, 0, false},
    {"actZizaDateDraft", "#DATEDRAFT#", "", "Ziza", "", false, 0, false},
    {"actZizaDateEdit1", "#DATEEDIT1#", "", "Ziza", "", false, 0, false},
    {"actZizaDateEdit2", "#DATEEDIT2#", "", "Ziza", "", false, 0, false},
    {"actZizaDatePublished", "#DATEPUBLISHED#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherName", "#PUBLISHERNAME#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherEMail", "#PUBLISHEREMAIL#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherWebSite", "#PUBLISHERWEBSITE#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherStreet01", "#PUBLISHERSTREET01#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherStreet02", "#PUBLISHERSTREET02#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherTown", "#PUBLISHERTOWN#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherCounty", "#PUBLISHERCOUNTY#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherCountry", "#PUBLISHERCOUNTRY#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherZip", "#PUBLISHERZIP#", "", "Ziza", "", false, 0, false},
    {"actZizaPublisherTelephone", "#PUBLISHERTELEPHONE#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterTitle", "#CHAPTERTITLE#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterGUID", "#CHAPTERGUID#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterSummary", "#CHAPTERSUMMARY#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterDescription", "#CHAPTERDESCRIPTION#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterTags", "#CHAPTERTAGS#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterCreateDate", "#CHAPTERCREATEDATE#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterUpdateDate", "#CHAPTERUPDATEDATE#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterCreateTime", "#CHAPTERCREATETIME#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterUpdateTime", "#CHAPTERUPDATETIME#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterArc", "#CHAPTERARC#", "", "Ziza", "", false, 0, false},
    {"actZizaChapterTheme", "#CHAPTERTHEME#", "", "Ziza", "", false, 0, false},
    {"actChapterWordCount", "#CHAPTERWORDCOUNT#", "", "Ziza", "", false, 0, false},
    {"actChapterWordCountComma", "#CHAPTERWORDCOUNTCOMMA#", "", "Ziza", "", false, 0, false},
    {"actZizaLastExportDate", "#LASTEXPORTDATE#", "", "Ziza", "", false, 0, false},
    {"actZizaLastExportTime", "#LASTEXPORTTIME#", "", "Ziza", "", false, 0, false},
    {"actZizaExportCount", "#EXPORTCOUNT#", "", "Ziza", "", false, 0, false},
    {"actZizaExportCountComma", "#EXPORTCOUNTCOMMA#", "", "Ziza", "", false, 0, false},
    {"actZizaCharList", "#CHARLISTVIS#", "", "Ziza", "", false, 0, false},
    {"actZizaCharListHTML", "#CHARLISTVISHTML#", "", "Ziza", "", false, 0, false},
    {"actZizaProjWordCount", "#PROJWORDCOUNT#", "", "Ziza", "", false, 0, false},
    {"actZizaGUID", "#GUID#", "", "Ziza", "", false, 0, false},
    {"actZizaISBN", "#ISBN#", "", "Ziza", "", false, 0, false},
    {"actZizaFNDef", "#FNDEF#", "", "Ziza", "", false, 0, false},
    {"actZizaFNDEFHTML", "#FNDEFHTML#", "", "Ziza", "", false, 0, false},
    {"actZizaHash", "##", "", "Ziza", "", false, 0, false},
    {"actZizaDateTime", "#DATETIME#", "", "Ziza", "", false, 0, false},
    {"actZizaDate", "#DATE#", "", "Ziza", "", false, 0, false},
    {"actZizaTime", "#TIME#", "", "Ziza", "", false, 0, false},
    {"actZizaComputerName", "#COMPUTERNAME#", "", "Ziza", "", false, 0, false},
    {"actZizaUserName", "#USERNAME#", "", "Ziza", "", false, 0, false},
    {"actZizaFilename", "#FILENAME#", "", "Ziza", "", false, 0, false},
    {"actZizaDirectory", "#DIRECTORY#", "", "Ziza", "", false, 0, false},
    {"actZizaCastListHTMLTag", "#CASTLISTHTMLTag=\"\"#", "", "Ziza", "", false, 0, false},
    {"actZizaHTMLBlock", "#HTML# Block", "", "Ziza", "", false, 0, false},
    {"actZizaTXTBlock", "#TXT# Block", "", "Ziza", "", false, 0, false},
    {"actZizaTEXBlock", "#TEX# Block", "", "Ziza", "", false, 0, false},
    {"actZizaCalibreBlock", "#CALIBRE# Block", "", "Ziza", "", false, 0, false},
    {"actZizaInclude", "#INCLUDE=\"\"#", "", "Ziza", "", false, 0, false},
    {"actZizaIncludeHTML", "#INCLUDEHTML=\"\"#", "", "Ziza", "", false, 0, false},
    {"actZizaIncludeText", "#INCLUDETXT=\"\"#", "", "Ziza", "", false, 0, false},
    {"actZizaIncludeLatex", "#INCLUDELATEX=\"\"#", "", "Ziza", "", false, 0, false},
    {"actZizaIncludeCalibre", "#INCLUDECALIBRE=\"\"#", "", "Ziza", "", false, 0, false},
    // Insert
    {"actInsertComputerName", "&Computer Name", "", "Insert", "", false, 0, false},
    {"actInsertUsername", "&Username", "", "Insert", "", false, 0, false},
    // Scene
    {"actSceneRefreshSelector", "&Refresh Selector", "", "Scene", "", false, 0, false},
    // Version
    {"actVersionLoad", "&Load", "", "Version", "Load Versions for Chapter", false, 0, false},
    {"actVersionAdd", "&Add - Version", "Alt+V", "Version", "Add current content as Version", false, 0, false},
    {"actVersionEdit", "&Edit - Version", "", "Version", "Edit selected version", false, 0, false},
    {"actVersionDelete", "&Delete - Version", "", "Version", "Delete selected version(s)", false, 0, false},
    {"actVersionRestore", "&Restore - Version", "", "Version", "Restore currently selected Version", false, 0, false},
    {"actVersionFindFirst", "Version - Find First Change (On Selected Version)", "Ctrl+Alt+V", "Version", "Find first different (By Selected)", false, 0, false},
    {"actVersionFindNext", "Version - Find &Next Change (By Selected Version)", "Ctrl+Shift+V", "Version", "Find next difference (By Selected)", false, 0, false},
    // Footnotes
    {"actFootnote01", "[FN01]", "", "Footnotes", "", false, 0, false},
    {"actFootnote02", "[FN02]", "", "Footnotes", "", false, 0, false},
    {"actFootnote03", "[FN03]", "", "Footnotes", "", false, 0, false},
    {"actFootnote04", "[FN04]", "", "Footnotes", "", false, 0, false},
    {"actFootnote05", "[FN05]", "", "Footnotes", "", false, 0, false},
    {"actFootnote06", "[FN06]", "", "Footnotes", "", false, 0, false},
    {"actFootnote07", "[FN07]", "", "Footnotes", "", false, 0, false},
    {"actFootnote08", "[FN08]", "", "Footnotes", "", false, 0, false},
    {"actFootnote09", "[FN09]", "", "Footnotes", "", false, 0, false},
    {"actFootnote10", "[FN10]", "", "Footnotes", "", false, 0, false},
    {"actFootnote11", "[FN11]", "", "Footnotes", "", false, 0, false},
    {"actFootnote12", "[FN12]", "", "Footnotes", "", false, 0, false},
    {"actFootnote13", "[FN13]", "", "Footnotes", "", false, 0, false},
    {"actFootnote14", "[FN14]", "", "Footnotes", "", false, 0, false},
    {"actFootnote15", "[FN15]", "", "Footnotes", "", false, 0, false},
    {"actFootnote16", "[FN16]", "", "Footnotes", "", false, 0, false},
    {"actFootnote17", "[FN17]", "", "Footnotes", "", false, 0, false},
    {"actFootnote18", "[FN18]", "", "Footnotes", "", false, 0, false},
    {"actFootnote19", "[FN19]", "", "Footnotes", "", false, 0, false},
    {"actFootnote20", "[FN20]", "", "Footnotes", "", false, 0, false},
    {"actFootnoteAdd", "&Add", "", "Footnotes", "", false, 0, false},
    {"actFootnoteEdit", "Edit", "", "Footnotes", "", false, 0, false},
    {"actFootnoteDelete", "&Delete", "", "Footnotes", "", false, 0, false},
    {"actFootnoteClear", "&Clear", "", "Footnotes", "", false, 0, false},
    // Favorites
    {"actFavAdd", "Add to Favorites", "Ctrl+Alt+F", "Favorites", "", false, 0, false},
    {"actFavRemove", "Remove from Favorites", "Ctrl+Shift+Alt+F", "Favorites", "", false, 0, false},
    // To-Do
    {"actToDoAdd", "&Add", "Ctrl+Shift+Alt+T", "To-Do", "", false, 0, false},
    {"actToDoEdit", "&Edit", "", "To-Do", "", false, 0, false},
    {"actToDoDelete", "Delete", "", "To-Do", "", false, 0, false},
    {"actToDoDeleteChecked", "Delete &Checked", "", "To-Do", "", false, 0, false},
    // Snipets
    {"actSnipSave", "Save Selection to Snipet", "", "Snipets", "Save selection to .Snip File for later use", false, 0, false},
    {"actSnipManage", "Manage", "", "Snipets", "Edit .Snip files", false, 0, false},
    // Search
    {"actFindFindInDocument", "Search - In Editor", "Ctrl+F", "Search", "Find text in current chapter", false, 0, false},
    {"actFindFindAgain", "Find &Again", "F3", "Search", "Find last search text again in editor", false, 0, false},
    {"actFindSearchandReplaceInDocument", "Search and Replace - In Editor", "Ctrl+H", "Search", "Find and Replace text in current chapter", false, 0, false},
    {"actFindFindInEntireDocument", "Search - In Entire Document", "Ctrl+Shift+F", "Search", "Find text in entire project", false, 0, false},
    {"actFindSearchAndReplaceInEntireDocument", "Search and Replace - In Entire Document", "Ctrl+Shift+H", "Search", "Find and Replace text in entire project", false, 0, false},
    // Proofing
    {"actToolsSpellReloadAndRehash", "Reload and Re&hash Spelling Dictionary", "", "Proofing", "", false, 0, false},
    {"actProofAddToDict", "Add to &Spell Check Dictionary", "", "Proofing", "", false, 0, false},
    {"actProofingSpellAddToDict", "&Add to Dictionary", "", "Proofing", "", false, 0, false},
    {"actProofingSpellCheck", "Spell Check Content", "F7", "Proofing", "", false, 0, false},
    {"actProofingSpellNextError", "Find &Next Error", "Shift+Alt+F7", "Proofing", "", false, 0, false},
    {"actProofingSpellingReplaceCurrent", "Replace &Current Spelling", "", "Proofing", "", false, 0, false},
    {"actProofingSpellReplaceAll", "&Replace All", "", "Proofing", "", false, 0, false},
    {"actEditSpellCheckWord", "Spell Check Selected Word", "", "Proofing", "", false, 0, false},
    {"actEditAutoCorrect", "&Quick Corrrect", "", "Proofing", "Quick correct current Chapter", false, 0, false},
    {"actProofQuickCorrect", "Execute &Quick Correct", "Shift+F7", "Proofing", "", false, 0, false},
    {"actEditProjectAutoCorrections", "Project Auto Corrections", "", "Proofing", "", false, 0, false},
    {"actEditSeriesAutoCorrect", "Series Wide Auto Correct", "", "Proofing", "", false, 0, false},
    {"actEditAddToQuickCorrect", "Add to &Quick Correct", "", "Proofing", "", false, 0, false},
    {"actProofingAddSelectedToQuickCorrect", "Add &Current to Quick Correct", "", "Proofing", "", false, 0, false},
    {"actToolsReloadQuick", "&Reload QuickCorrect", "", "Proofing", "", false, 0, false},
    // Problem Words
    {"actProblemAs", ".  As", "", "Problem Words", "", false, 0, false},
    {"actProblemLY", "ly ", "", "Problem Words", "", false, 0, false},
    {"actProblemING", "ing ", "", "Problem Words", "", false, 0, false},
    {"actProblemThen", "then ", "", "Problem Words", "", false, 0, false},
    {"actProblemTurned", " turned", "", "Problem Words", "", false, 0, false},
    {"actProblemGlanced", " glanced", "", "Problem Words", "", false, 0, false},
    {"actProblemMuttered", " muttered", "", "Problem Words", "", false, 0, false},
    {"actProblemSuddenly", "Suddenly ", "", "Problem Words", "", false, 0, false},
    {"actProblemLooked", "looked", "", "Problem Words", "", false, 0, false},
    {"actProblemHeSaid", "He said", "", "Problem Words", "", false, 0, false},
    // Proofing
    {"actSearchCliche", "Cliche's or Problem Phrase Check", "", "Proofing", "", false, 0, false},
    {"actSearchAddToCliche", "Add Selection to &Cliche/Problem Phrases", "Ctrl+Alt+Shift+C", "Proofing", "", false, 0, false},
    {"actSearchClicheEditor", "Cliche/Problem Phrase Editor", "", "Proofing", "", false, 0, false},
    {"actBestPracticesCapitalizeNewSentences", "Capitalize New Sentences", "", "Proofing", "", false, 0, false},
    {"actBestPracticeSingleSpace", "Convert to only a single space after \".\"", "", "Proofing", "", false, 0, false},
    {"actBestPracticesSpaceAfterParagraph", "&Space after Paragraph", "", "Proofing", "", false, 0, false},
    {"actBestPracticesUsingSaidTooOften", "Using 'said' too often check", "", "Proofing", "", false, 0, false},
    {"actBestSpaceAfterPunctuation", "Space after Punctuation", "", "Proofing", "", false, 0, false},
    {"actProofingCapNames", "Execute &Capitalize Names", "", "Proofing", "", false, 0, false},
    {"actProofNamesAdd", "&Add Selected Text to Name Capitalization", "", "Proofing", "", false, 0, false},
    {"actProofNamesManager", "Names Capitalization Manager", "", "Proofing", "", false, 0, false},
    // Search
    {"actEditLookupInDictionary", "Lookup Word", "Ctrl+Shift+F7", "Search", "", false, 0, false},
    {"actSearchWiktionary", "Wi&ktionary Lookup", "", "Search", "", false, 0, false},
    {"actSearchGoogle", "Search Google for Selection", "Ctrl+F3", "Search", "", false, 0, false},
    {"actSearchGoogleImage", "Google Image Search for Selection", "Shift+F3", "Search", "", false, 0, false},
    {"actSearchWikipedia", "Search Wikipedia for Selection", "Alt+F3", "Search", "", false, 0, false},
    // Tools
    {"actEditProofingTool", "Send to External Proof", "Ctrl+Shift+F9", "Tools", "Send to external proofing tool (Set in Settings)", false, 0, false},
    {"actToolsGenerateRandomWords", "&Generate Random Words", "", "Tools", "", false, 0, false},
    // Import
    {"actCurrentTXT", "Text File - Current Chapter", "", "Import", "", false, 0, false},
    {"actCurrentHTML", "HTML File - Current Chapter", "", "Import", "", false, 0, false},
    {"actCurrentRTF", "Rich Text File - Current Chapter", "", "Import", "", false, 0, false},
    {"actCurrentVoskTXT", "VoskTXT File - Current Chapter", "", "Import", "", false, 0, false},
    // Chapter
    {"actChapterLoadFromTXT", "Load From '.txt' &File", "", "Chapter", "", false, 0, false},
    // Export
    {"actExportDocumentHTMLSingle", "Document - HTML (Single)", "", "Export", "", false, 0, false},
    {"actExportCurrentHTML", "Current - HTML File", "", "Export", "", false, 0, false},
    {"actExportDocumentHTMLMulti", "Document - HTML (Multiple)", "", "Export", "", false, 0, false},
    {"actExportDocumentEPUB", "Document - Export ePub with Calibre (Quick)", "", "Export", "", false, 0, false},
    {"actExportDocumentMobi", "Document - Export MOBI with Calibre (Quick)", "", "Export", "", false, 0, false},
    {"actExportDocumentKindle", "Document - Export AZW3 with Calibre (Quick)", "", "Export", "", false, 0, false},
    {"actExportDocumentPDF", "Document - Export PDF with Calibre (Quick)", "", "Export", "", false, 0, false},
    {"actExportEbookWizard", "Document - eBook (Calibre)", "", "Export", "", false, 0, false},
    {"actExportCurrentCustomTag", "Current - Custom Tag File", "", "Export", "", false, 0, false},
    {"actExportDocumentCustomTagSingle", "Document - Custom Tag File (Single)", "", "Export", "", false, 0, false},
    {"actExportDocumentCustomTagMuli", "Document - Custom Tag File (Multiple)", "", "Export", "", false, 0, false},
    {"actExportDocumentCTD", "Document - CTD (Single)", "", "Export", "", false, 0, false},
    {"actImportProjectCTD", "Import - Project - CTD", "", "Export", "", false, 0, false},
    {"actExportConditional", "Document &Conditional HTML Export", "", "Export", "", false, 0, false},
    {"actExportCustomTool", "Custom Exporter Tool", "", "Export", "", false, 0, false},
    {"actToolsOpenLastExportDir", "Open Last Export Directory", "", "Export", "", false, 0, false},
    {"actExportDocumentTXTSingle", "Document - Text (Single)", "", "Export", "Export project to single Text Document", false, 0, false},
    {"actExportDocumentTXTMulti", "Document - Text (Multiple)", "", "Export", "Export project to multiple Text Files", false, 0, false},
    {"actExportCurrentTXT", "Current - Text Document", "", "Export", "Export current chapter to .txt file", false, 0, false},
    {"actExportChapterDirectText", "Current - &Raw Text", "Shift+Alt+T", "Export", "", false, 0, false},
    {"actExportDocumentDirectTXT", "Export - Document - &Raw Text", "", "Export", "", false, 0, false},
    {"actExportDocumentRawMulti", "Document - Raw Text (Multiple)", "", "Export", "", false, 0, false},
    {"actExportWordCompatRawDocument", "Document - Word Compatible Raw Text", "", "Export", "", false, 0, false},
    {"actExportChapterNano", "Current - NaNoWriMo - Obscured Text", "", "Export", "", false, 0, false},
    {"actExportNaNoWriMoObscuredText", "NaNoWriMo - Obscured Text", "", "Export", "", false, 0, false},
    {"actExportCurrentBBCodePost", "Chapter - BBCode (Clipboard)", "", "Export", "", false, 0, false},
    {"actExportCurrentMarkDownPost", "Chapter - MarkDown (Clipboard)", "", "Export", "", false, 0, false},
    {"actExportCurrentHTMLPost", "Chapter - HTML (Clipboard)", "Alt+F12", "Export", "Export to Clipboard HTML code suitible for posting", false, 0, false},
    {"actExportCurrentTextClip", "Chapter - Text (Clipboard)", "Shift+F12", "Export", "Copy current chapter to plain text", false, 0, false},
    // Import
    {"actImportVekChap", "'.vek&Chap' File - New Chapter(s)", "", "Import", "", false, 0, false},
    {"actImportCurrentVekChap", "'.vek&Chap' File - Current Chapter", "", "Import", "", false, 0, false},
    {"actImportHTML", "HTML File(s) - New Chapters", "", "Import", "", false, 0, false},
    {"actImportRTF", "Rich Text File(s) - New Chapters", "", "Import", "", false, 0, false},
    {"actImportTXT", "Text File(s) - New Chapters", "", "Import", "", false, 0, false},
    {"actImportVoskTXT", "voskTXT File(s) - New Chapters", "", "Import", "", false, 0, false},
    // Characters
    {"actCharAdd", "Add", "Ctrl+Shift+2", "Characters", "", false, 0, false},
    {"actCharEdit", "Edit", "", "Characters", "", false, 0, false},
    {"actCharDelete", "Delete", "", "Characters", "", false, 0, false},
    {"actCharImport", "Import Char(s)", "", "Characters", "Import from Interchange File", false, 0, false},
    {"actCharExport", "Export Char(s)", "", "Characters", "Export to Interchange File", false, 0, false},
    {"actCharRefresh", "Refresh Statistics", "Ctrl+F5", "Characters", "", false, 0, false},
    {"actCharSelectAll", "Select &All", "", "Characters", "", false, 0, false},
    {"actCharSelectNone", "Select &None", "", "Characters", "", false, 0, false},
    {"actCharSelectInvert", "&Invert Selection", "", "Characters", "", false, 0, false},
    {"actCharSelectUnused", "Select &Unused", "", "Characters", "", false, 0, false},
    {"actCharFindByTag", "Select - Find By &Tag", "", "Characters", "", false, 0, false},
    {"actCharSelectByName", "Select - &Find by Name", "", "Characters", "", false, 0, false},
    {"actCharSelectDupeFullname", "Select Same &Fullname", "", "Characters", "", false, 0, false},
    {"actCharMoveUp", "Move Up", "Ctrl+Up", "Characters", "", false, 0, true},
    {"actCharMoveDown", "Move Down", "Ctrl+Down", "Characters", "", false, 0, true},
    {"actCharMultiEditColor", "Set &Colors for Selected", "", "Characters", "", false, 0, false},
    {"actCharMultiEditImportance", "Set &Importance for Selected", "", "Characters", "", false, 0, false},
    {"actCharMultiEditOrigin", "Set &Origin for Selected", "", "Characters", "", false, 0, false},
    {"actCharMultiEditType", "Set Type for Selected", "", "Characters", "", false, 0, false},
    {"actCharMultiEditTag", "Set &Tags for Selected", "", "Characters", "", false, 0, false},
    // Tools
    {"actToolsInterchangeEditor", "Interchange File Editor", "", "Tools", "", false, 0, false},
    // Items
    {"actItemAdd", "Add", "Ctrl+Shift+3", "Items", "Add Item", false, 0, false},
    {"actItemEdit", "Edit", "", "Items", "Edit currently selected Item", false, 0, false},
    {"actItemDelete", "Delete", "", "Items", "Delete currently selected Item", false, 0, false},
    {"actItemImport", "Item - Import", "", "Items", "Import from Item File", false, 0, false},
    {"actItemExport", "Item - Export", "", "Items", "Expot to Item File", false, 0, false},
    {"actItemRefresh", "Refresh Statistics", "Ctrl+Shift+F5", "Items", "Refresh Items Report View", false, 0, false},
    {"actItemSelectAll", "Select &All", "", "Items", "", false, 0, false},
    {"actItemSelectNone", "Select &None", "", "Items", "", false, 0, false},
    {"actItemsSelectInvert", "Selection &Invert", "", "Items", "", false, 0, false},
    {"actItemsSelectUnused", "Select &Unsed", "", "Items", "", false, 0, false},
    {"actItemFindByTag", "Select - Find by &Tag", "", "Items", "", false, 0, false},
    // Locations
    {"actLocationAdd", "Add", "Ctrl+Shift+4", "Locations", "Add Location", false, 0, false},
    {"actLocationEdit", "Edit", "", "Locations", "Edit currently selected Location", false, 0, false},
    {"actLocationDelete", "Delete", "", "Locations", "Delete currently selected Location", false, 0, false},
    {"actLocationImport", "Location - Import", "", "Locations", "Import Location File", false, 0, false},
    {"actLocationExport", "Location - Export", "", "Locations", "Export Location File", false, 0, false},
    {"actLocationRefresh", "Refresh Statistics - Locations", "", "Locations", "Refresh Locations view report", false, 0, false},
    {"actLocationSelectAll", "Select &All", "", "Locations", "", false, 0, false},
    {"actLocationSelectNone", "Select &None", "", "Locations", "", false, 0, false},
    {"actLocationSelectInvert", "Selection &Invert", "", "Locations", "", false, 0, false},
    {"actLocationSelectUnused", "Select &Unused", "", "Locations", "", false, 0, false},
    {"actLocationFindByTag", "Select - Find by &Tag", "", "Locations", "", false, 0, false},
    // Organizations
    {"actOrgAdd", "Add", "", "Organizations", "Add organization", false, 0, false},
    {"actOrgEdit", "Edit", "", "Organizations", "Edit selected organization", false, 0, false},
    {"actOrgDelete", "Delete", "", "Organizations", "Delete selected organization", false, 0, false},
    {"actOrgImport", "Import", "", "Organizations", "Import from Organization File", false, 0, false},
    {"actOrgExport", "Export", "", "Organizations", "Export To Organization File", false, 0, false},
    {"actOrgRefresh", "Refresh", "", "Organizations", "Refresh the organization report view", false, 0, false},
    {"actOrgSelectAll", "Select &All", "", "Organizations", "", false, 0, true},
    {"actOrgSelectNone", "Select &None", "", "Organizations", "", false, 0, true},
    {"actOrgSelectInvert", "Selection &Invert", "", "Organizations", "", false, 0, true},
    {"actOrgSelectUnused", "Select &Unused", "", "Organizations", "", false, 0, true},
    {"actOrgFindByTag", "Select - Find by &Tag", "", "Organizations", "", false, 0, true},
    // Notes
    {"actNotesAdd", "Add", "Ctrl+Shift+5", "Notes", "Add note", false, 0, false},
    {"actNotesEdit", "Edit", "", "Notes", "Edit currently selected Note", false, 0, false},
    {"actNotesDelete", "Delete", "", "Notes", "Delete currently selected Note", false, 0, false},
    {"actNotesImportTXT", "Import from Plain Text File", "", "Notes", "Import a new Note from a \".txt\" file", false, 0, false},
    {"actNotesExportHTML", "Export to HTML File", "", "Notes", "", false, 0, false},
    {"actNotesImportInterchange", "Import Interchance File", "", "Notes", "", false, 0, false},
    {"actNotesExportInterchange", "Export to Interchange File", "", "Notes", "", false, 0, false},
    {"actNotesSelectAll", "Select &All", "", "Notes", "", false, 0, true},
    {"actNotesSelectNone", "Select &None", "", "Notes", "", false, 0, true},
    {"actNotesSelectInvert", "Selection &Invert", "", "Notes", "", false, 0, true},
    // Plan
    {"actPlanAdd", "Add", "Ctrl+Shift+7", "Plan", "", false, 0, false},
    {"actPlanEdit", "Edit", "", "Plan", "", false, 0, false},
    {"actPlanDelete", "Delete", "", "Plan", "", false, 0, false},
    {"actPlanImport", "Import", "", "Plan", "", false, 0, true},
    {"actPlanExport", "Export", "", "Plan", "", false, 0, true},
    {"actPlanRefresh", "Refresh", "", "Plan", "", false, 0, true},
    {"actPlanGeneratePlanFromProject", "Generate Plan(s) from Project", "", "Plan", "", false, 0, false},
    {"actPlanGenerateChapterFromPlan", "Generate Chapter(s) from Plan(s)", "", "Plan", "", false, 0, false},
    {"actPlanSelectAll", "Selet &All", "", "Plan", "", false, 0, false},
    {"actPlanSelectNone", "Select &None", "", "Plan", "", false, 0, true},
    {"actPlanSelectInvert", "Selection &Invert", "", "Plan", "", false, 0, true},
    // Dictionary
    {"actDictAdd", "Add", "Ctrl+Shift+6", "Dictionary", "", false, 0, false},
    {"actDictEdit", "Edit", "", "Dictionary", "", false, 0, false},
    {"actDictDelete", "Delete", "", "Dictionary", "", false, 0, false},
    {"actDictRefresh", "Refresh", "", "Dictionary", "", false, 0, false},
    {"actDictImport", "Import", "", "Dictionary", "", false, 0, false},
    {"actDictExport", "Export", "", "Dictionary", "", false, 0, false},
    {"actDictSelectAll", "Select &All", "", "Dictionary", "", false, 0, false},
    {"actDictSelectNone", "Select &None", "", "Dictionary", "", false, 0, false},
    {"actDictSelectInvert", "Selection &Invert", "", "Dictionary", "", false, 0, false},
    {"actDictSelectUnused", "Select &Unused", "", "Dictionary", "", false, 0, false},
    {"actDictSearchByWord", "Select by Word", "", "Dictionary", "", false, 0, false},
    {"actDictFindByTag", "Select - Find by &Tag", "", "Dictionary", "", false, 0, false},
    // Docu
    {"actDocuAdd", "&Add", "", "Docu", "", false, 0, false},
    {"actDocuEdit", "&Edit", "", "Docu", "", false, 0, false},
    {"actDocuDelete", "&Delete", "", "Docu", "", false, 0, false},
    {"actDocuExport", "&Export", "", "Docu", "", false, 0, false},
    {"actDocuImport", "&Import", "", "Docu", "", false, 0, false},
    {"actDocuSelectAll", "Select - &All", "", "Docu", "", false, 0, false},
    {"actDocuSelectNone", "Select - &None", "", "Docu", "", false, 0, false},
    {"actDocuSelectInvert", "Select - &Invert", "", "Docu", "", false, 0, false},
    {"actDocuFindByTitle", "Find  - by &Title", "", "Docu", "", false, 0, false},
    {"actDocuFindBySummary", "Find - by &Summary", "", "Docu", "", false, 0, false},
    // Reports
    {"actChapterProgress", "Chapter Progress Report", "Alt+Shift+G", "Reports", "", false, 0, false},
    {"actEditCheckWCProgress", "View Word Count Progress", "Ctrl+Alt+Shift+W", "Reports", "", false, 0, false},
    // Content
    {"actContentWCGoal", "Set Word Count Goal for Project", "Alt+Shift+F9", "Content", "", false, 0, false},
    {"actEditWCGoal", "Set Word Count Goal for C&hapter", "Ctrl+Alt+W", "Content", "", false, 0, false},
    {"actContentSetProjectGoalToday", "Set Project Goal for Today", "Shift+F4", "Content", "", false, 0, false},
    {"actContentCheckDailyGoal", "Check Today's Goal", "Ctrl+Shift+F4", "Content", "", false, 0, false},
    {"actContentViewAuditLog", "View Project Audit Log", "", "Content", "", false, 0, false},
    {"actContentClearAuditLog", "Clear Audit Log", "", "Content", "", false, 0, false},
    {"actContentSetMonthlyGoal", "Set Monthly Goal", "Alt+Shift+F4", "Content", "", false, 0, false},
    // Tools
    {"actToolsClearDailyWordCountLog", "Clear Daily Word Counts from Log", "", "Tools", "", false, 0, false},
    {"actToolsTrimAndTidyAuditLog", "Trim and Tidy Audit Log", "", "Tools", "", false, 0, false},
    {"actToolsNaNoWriMoSetup", "NaNoWriMo - Setup", "", "Tools", "", false, 0, false},
    {"actToolsNaNoWriMoCheck", "NaNoWriMo - Check", "", "Tools", "", false, 0, false},
    {"actToolsSetTimer", "Timer - S&et and Start", "Alt+F6", "Tools", "", false, 0, false},
    {"actToolsToggleTimer", "Timer - &Toggle", "", "Tools", "", false, 0, false},
    {"actToolsTimerStopAndClear", "Timer - &Stop and Clear", "Ctrl+Shift+F6", "Tools", "", false, 0, false},
    // Content
    {"actContentViewProjectProgressGoal", "View Project &Goals/Progress Report", "Ctrl+Alt+G", "Content", "", false, 0, false},
    // Reports
    {"actReportChapterProfile", "Chapter - Profile/Plan", "", "Reports", "", false, 0, false},
    {"actReportChapterTimeline", "Chapter - Creation/Update Timeline", "", "Reports", "", false, 0, false},
    {"actReportCharacterVisualizations", "Characters - Dramatis Personae", "", "Reports", "", false, 0, false},
    {"actReportCharacterVPChart", "Character View Point - Chart", "", "Reports", "", false, 0, false},
    {"actReportHourlyGoal", "Plan: Goal - Words to Hour", "", "Reports", "", false, 0, false},
    {"actReportPlanSheet", "Daily Goal &Plan Sheet", "", "Reports", "", false, 0, false},
    {"actReportProjectAct", "Per Chapter - Act Report", "", "Reports", "", false, 0, false},
    {"actReportWCChart", "Chapter Word Counts - Chart", "", "Reports", "", false, 0, false},
    {"actReportProjectDailyCounts", "Project Daily Counts (From Audit Log)", "", "Reports", "", false, 0, false},
    {"actReportProjectImportanceChart", "Importance Chart", "", "Reports", "", false, 0, false},
    {"actReportProjectThreeActChart", "Three Act Chart", "", "Reports", "", false, 0, false},
    {"actReportProjectRatings", "Project - Ratings", "", "Reports", "", false, 0, false},
    {"actReportStageGoals", "Project &Stage Goals Report by Chapter", "", "Reports", "", false, 0, false},
    {"actReportsProjectCSV", "Project CS&V - To Clipboard/File", "", "Reports", "", false, 0, false},
    {"actReportChapterCharactersUsed", "Chapter - Characters Used", "", "Reports", "", false, 0, false},
    {"actReportChapterItemsUsed", "Chapter - Items Used", "", "Reports", "", false, 0, false},
    {"actReportChapterLocationsUsed", "Chapter - Locations Used", "", "Reports", "", false, 0, false},
    {"actReportChapterOrganizationsUsed", "Chapter - Organizations Used", "", "Reports", "", false, 0, false},
    {"actReportCharacters", "Characters - Character Report", "", "Reports", "", false, 0, false},
    {"actReportCharacterUnsed", "Characters - Unsed", "", "Reports", "", false, 0, false},
    {"actReportProjectChapterSizeWC", "Chapter - Word Count(s)", "", "Reports", "", false, 0, false},
    {"actReportProjectSynopsisLong", "Chapter - Synopsis (Long)", "", "Reports", "", false, 0, false},
    {"actReportProjectSynopsisSummary", "Chapter - Synopsis (Short)", "", "Reports", "", false, 0, false},
    {"actReportProjectPrimaryVP", "Project - Primary View Point(s)", "", "Reports", "", false, 0, false},
    {"actReportProjectProgress", "Project Progress", "", "Reports", "", false, 0, false},
    // Tools
    {"actToolsWorkRegistry", "Works &Registry", "", "Tools", "Works Registry (Keep track of your works)", false, 0, false},
    {"actToolsIdeaManager", "Idea's Manager", "Ctrl+Shift+F8", "Tools", "Idea Manager (Keep track of your ideas)", false, 0, false},
    {"actToolsPublisherManager", "&Publisher Manager", "", "Tools", "Publisher Manager (Mainly used by submissions manager, and file properites)", false, 0, false},
    {"actToolsSubmission", "&Submission Manager", "Alt+Shift+F8", "Tools", "Submissions Manager (Keep track of your works submissions)", false, 0, false},
    // Settings
    {"actSettingsAutoSave", "Auto Save", "", "Settings", "Toggle Auto Saving", true, 0, false},
    {"actSettingsAutoBackup", "Auto Backup", "", "Settings", "Toggle Auto Backing up of Project", true, 0, false},
    {"actSettingsSaveToProject", "Save to Project On Timer", "", "Settings", "", true, 0, false},
    {"actSettingsAutoTrimAndTidy", "Auto Trim and Tidy Audit Log on Load?", "", "Settings", "", true, 0, false},
    {"actSettingsOpenOnExport", "Toggle Open Directory on Export", "", "Settings", "", true, 0, false},
    {"actSettingsRefreshReports", "Toggle Automatically Refresh Reports", "", "Settings", "", true, 0, false},
    {"actSettingsAutoCorrect", "Toggle Automatic Quick Correct", "", "Settings", "Toggle Auto Correction on changing chapter or save", true, 0, false},
    {"actSettingDontIncludeSCENETag", "Do Not Include SCENE tagged text in word counts", "", "Settings", "", true, 0, false},
    {"actSettingsZizaValues", "Toggle Resolving Macro Values in Word Counts", "", "Settings", "", true, 0, false},
    {"actSettingsBlackBox", "Toggle Black Box", "", "Settings", "", true, 0, false},
    {"actSettingsNameCap", "Run Name Capitali&zation after Quick Correct", "", "Settings", "", true, 0, false},
    {"actSettingsRibbon", "Toggle Ribbon", "", "Settings", "", true, 0, false},
    {"actSettingsToolBar", "Toggle Quick Bar", "", "Settings", "", true, 0, false},
    {"actSettingsQSearch", "View Quick Search Bar", "", "Settings", "", true, 0, false},
    {"actSettingsFormatTabs", "Toggle Format Tabs", "", "Settings", "", true, 0, false},
    {"actSettingsGoals", "Toggle &Goals Panel", "", "Settings", "", true, 0, false},
    {"actSettingsScene", "Toggle View S&cene Selector", "", "Settings", "", true, 0, false},
    {"actSettingsWordWrap", "Word Wrap", "", "Settings", "Toggle editor word wrap", true, 0, false},
    {"actSettingsChangePanel", "Use Version Change Browser Panel", "", "Settings", "", true, 0, false},
    {"actSettingsViewSceneBar", "Toggle View Scene Progress Bar", "", "Settings", "", true, 0, false},
    {"actSettingsSyntax", "Synta&x Highlighting", "", "Settings", "", true, 0, false},
    {"actSettingsWYG", "Formatted Editing (Experimental)", "", "Settings", "", true, 0, false},
    // Ziza
    {"actZizaCustomEditor", "Custom Macro Editor", "F8", "Ziza", "", false, 0, false},
    // Tools
    {"actToolsCustomTagFileEditor", "Custom Tag File Editor", "", "Tools", "", false, 0, false},
};

} // namespace

// Hands out the table itself, not a copy, so the reference and the text pointers in its rows stay
// valid until the program ends, and callers can't change a row. The vector is filled while the
// program's static objects are set up, and C++ leaves the order between source files open; a
// static object in another file must therefore not call this from its constructor. The rows come
// in the order in which CreateMainActions creates the actions. The shortcut column is not the full
// list of keys: New, Open and Save are blank there and get theirs from MainStandardKeys.
const std::vector<TActionDef>& MainActionDefs() { return kMainActions; }

namespace {

// Commands whose keys come from the platform instead of the shortcut column; on a Linux desktop
// these are normally Ctrl+N, Ctrl+O and Ctrl+S. The names are compared whole, so
// actFileNewGeneric, whose caption is also New, gets no key from the first entry and can't make it
// ambiguous. A name that matches no row is passed over silently, so a typing error here shows up
// just as a missing key. Before adding an entry, look through the shortcut column for the keys it
// stands for: the table spells out Ctrl+C for actEditCopy, for example, and no other command may
// claim that.
const std::vector<TStandardKeyDef> kStandardKeys = {
    {"actFileNew", QKeySequence::New},
    {"actFileOpen", QKeySequence::Open},
    {"actFileSave", QKeySequence::Save},
};

// An action of the table. Qt counts the menus and tool buttons that show an action among the
// receivers of its triggered signal, so those are taken off to find the program's own handlers.
class TMainAction : public QAction {
public:
    using QAction::QAction;
    // Tells whether the program itself has connected something to this action, by counting
    // receivers and taking off those that Qt's own display objects account for. It has to be a
    // member of a class derived from QAction because QObject keeps receivers() protected. The
    // answer describes the moment of the call: connecting a handler, or breaking a connection, can
    // change it, and nothing is remembered between calls. It says nothing about whether the action
    // is enabled. Since only the number of connections is known, a listener connected merely to
    // watch the action counts as a handler as well.
    bool hasHandler() const
    {
        // A checkable command may be served through toggled instead of triggered, as a view switch
        // that follows its check mark would be, so this signal is asked first. Nothing is taken
        // off here: the deduction below concerns triggered, the signal to which menus, buttons and
        // groups attach themselves. One receiver is therefore enough, and the count of displays
        // need not be worked out. The signature inside SIGNAL has to be spelled exactly as Qt
        // declares it, because it is looked up as text while the program runs; a wrong one would
        // give zero receivers and not a compile error.
        if (receivers(SIGNAL(toggled(bool))) > 0)
            return true;
        // A QActionGroup listens to the triggered signal of its members in order to send its own,
        // so membership adds one receiver that is no handler. An action belongs to at most one
        // group at a time, which is why this starts at either 0 or 1. Without it, a grouped
        // command that nobody handles would have one receiver against no displays and be reported
        // as handled. The reverse also follows: code that connects to the group's signal instead
        // of the action's is not seen here, and such a command counts as having no handler of its
        // own.
        int shown = actionGroup() ? 1 : 0;
        // Lists the objects the action has been added to, and counts those known to connect to
        // triggered. The main window is among them too, since CreateMainActions adds the action
        // there to make its key work, but it matches none of the three types and must not be
        // counted: one deduction too many would hide a real handler. An action shown in two menus
        // and on one tool button adds 3 here. If the program starts to show actions in another
        // kind of widget that connects to triggered, that type has to be added to this test, or
        // its connection will pass for a handler.
        for (const QObject* o : associatedObjects())
            if (qobject_cast<const QMenu*>(o) || qobject_cast<const QMenuBar*>(o) || qobject_cast<const QToolButton*>(o))
                ++shown;
        // The comparison is strict because an equal count means that the displays explain each
        // connection. Take an action in a group, in one menu and on two tool buttons: shown is 1 +
        // 1 + 2 = 4. With 4 receivers there is no handler and the result is false; one connection
        // made by the program brings 5, and 5 > 4 gives true. For an action that is shown nowhere
        // and has no group, shown is 0 and a single connection is enough. Connections made with
        // function pointers or lambdas are counted as well as those made with the SIGNAL macro.
        return receivers(SIGNAL(triggered(bool))) > shown;
    }
};

} // namespace

// Gives other code the keys that the shortcut column leaves out, for instance to list them or to
// look for clashes; reading MainActionDefs alone would show New, Open and Save without a key. The
// entries name a standard key, not a fixed key text, so a caller has to ask QKeySequence for the
// sequences that apply on the running platform. The same rules hold as for the main table: the
// reference lasts as long as the program, the entries are constant, and a static object in another
// source file must not read them while it is being constructed.
const std::vector<TStandardKeyDef>& MainStandardKeys() { return kStandardKeys; }

// Answers for any QAction, not just those of the table, and has three outcomes: false for a null
// pointer, the real count for an action made by CreateMainActions, and true for any other action.
// TMainAction is private to this source file, so callers can't make the distinction themselves and
// have to come through here. A null pointer is allowed so that the result of a search by name can
// be passed straight in: a command that was not found counts as having no handler. A pointer to an
// action already deleted is not caught and must not be passed.
bool ActionHasHandler(const QAction* action)
{
    // The type test must be a dynamic_cast. TMainAction has no Q_OBJECT macro, so to Qt's own type
    // system it is a plain QAction and qobject_cast can't single it out. The cast relies on C++
    // run-time type information, which must stay switched on for this source file. A null action
    // gives a null result here instead of an error, so it drops through to the last line and needs
    // no check beforehand. The const in the cast matches the const pointer passed in, and is the
    // reason why hasHandler is a const member.
    if (const auto* own = dynamic_cast<const TMainAction*>(action))
        return own->hasHandler();
    // Reached by a null pointer and by actions created elsewhere, such as one a menu makes from a
    // text. The receivers of a foreign action can't be counted from here, because that function is
    // protected, so it is taken to have a handler: code that makes its own action normally
    // connects it on the spot. Returning false instead would make such entries look unfinished to
    // whoever asks. The rule also means that a table command must be created as a TMainAction;
    // made as a plain QAction it would be reported as handled whether or not anything is
    // connected.
    return action != nullptr;
}

// Creates one action for each row, with owner as the parent, so owner deletes them and the caller
// has nothing to release. No pointer is returned or stored: other code reaches an action through
// owner's children, by its object name. Call it once for an owner. A second call would not replace
// the first set but add another with the same names and the same keys, and Qt would then find
// those keys ambiguous. The owner may be any QObject; if it is not a widget the actions are still
// made, but their keys stay silent until someone places them on one.
void CreateMainActions(QObject* owner)
{
    // A shortcut only fires for an action placed on a widget, and many commands sit in no menu.
    auto* window = qobject_cast<QWidget*>(owner);
    // One pass sets up an action from start to end, and passes do not depend on each other, so
    // rows can be moved, added or removed without touching this loop. Their order still shows in
    // two places: it is the order of owner's children and that of the window's list of actions.
    // The row is taken by reference since nothing in it is changed. Its texts are plain C strings
    // that are read below without a null check, so a row must use an empty string for no shortcut
    // or no hint, never a null pointer. The category is not read here.
    for (const TActionDef& def : kMainActions) {
        // The class matters: ActionHasHandler counts receivers for a TMainAction alone, and calls
        // any other action handled. An ampersand in the caption marks the letter that picks the
        // entry in an open menu, so &Add can be chosen with A, and Qt does not draw the sign
        // itself. A caption that should show a real ampersand needs two of them. Passing owner to
        // the constructor makes the action its child at once, so the bare pointer needs no delete,
        // even though the loop forgets it when the pass ends.
        auto* act = new TMainAction(QString::fromUtf8(def.caption), owner);
        // The name is the handle by which the rest of the program can ask owner for this action,
        // for example with findChild, and it is what MainActionIconName and the standard keys
        // match on. Captions would not do for this: Add is the caption of actContentAdd,
        // actCharAdd and actItemAdd among others. A name must therefore be unique in the table;
        // with two equal ones, findChild would return one action and the other could not be
        // reached that way. Renaming a row also means changing the places that use the name as
        // text, since the compiler can't find them.
        act->setObjectName(QString::fromUtf8(def.name));
        // Looks at the first character, so an empty text skips the call and the action stays
        // without a key. PortableText reads the English names Ctrl, Shift, Alt and Del whatever
        // language the desktop uses; the native format would expect translated names on some
        // systems. The order of the modifiers has no meaning: Shift+Ctrl+Alt+A and
        // Ctrl+Shift+Alt+A are the same key. When adding a key, compare the sets of keys and not
        // the texts, or a clash with a row written in another order is easily missed.
        if (*def.shortcut)
            act->setShortcut(QKeySequence::fromString(QString::fromUtf8(def.shortcut), QKeySequence::PortableText));
        // Has to come after the shortcut column is applied, because setShortcuts replaces the
        // whole list: a row named in both places ends up with the standard keys alone. The plural
        // form is used because one standard key can stand for several sequences on a platform, and
        // each of them should work. For most rows the three comparisons fail and the keys set
        // above remain. The loop variable is called std, yet std::strcmp still compiles, because a
        // name in front of two colons is looked up among namespaces and types, not among
        // variables.
        for (const TStandardKeyDef& std : kStandardKeys)
            if (std::strcmp(std.name, def.name) == 0)
                act->setShortcuts(std.key);
        // An empty hint leaves both texts as Qt has them: the status tip stays empty, and the tool
        // tip falls back to the caption without its ampersand. The button of actFormatBold, which
        // has no hint, thus shows Bold when the mouse rests on it, while that of actFileSave shows
        // the longer sentence from its row. The test reads one character, so a hint made of a
        // single blank would count as text and would push that useful fallback aside; leave the
        // column empty when there is nothing to say.
        if (*def.hint) {
            // The status tip goes to the window's status bar while the mouse is over the action.
            // It is the form in which a hint is seen in a menu, because a QMenu does not show tool
            // tips unless it is told to. Qt sends the text as an event up through the parent
            // widgets, so it needs a main window with a status bar at the top to be seen; without
            // one nothing appears and no error follows.
            act->setStatusTip(QString::fromUtf8(def.hint));
            // The same sentence serves tool buttons, where a tip pops up beside the mouse. From
            // here on the caption no longer appears in that tip, so a hint should make sense
            // without it: Sort chapter list does, on a button that shows just a picture. The key
            // is not added to the text either. Qt treats a tool tip that looks like markup as rich
            // text, which matters for a hint containing angle brackets; the present ones have
            // none.
            act->setToolTip(QString::fromUtf8(def.hint));
        }
        // A checkable action flips its check mark each time it is triggered and then sends toggled
        // as well as triggered; a plain one sends triggered alone. That is why hasHandler asks
        // about both signals. The mark starts off, also for settings such as actSettingsWordWrap,
        // so the code that knows the saved value has to set it afterwards. The Editor rows are
        // checkable too, but nothing here puts them into a group: until that is done they behave
        // as separate switches, and checking one does not uncheck another.
        act->setCheckable(def.checkable);
        // The icon name is worked out once and lives just as long as this statement. An empty name
        // means that no icon is to be set: actSettingsAutoSave gets none, while actFileNew gets
        // document-new. Which picture a name leads to depends on the icon theme and search folders
        // in force, and so on UseFallbackIconTheme. A name that no theme knows is not reported;
        // the action simply shows no picture, so a new entry in the icon tables should be checked
        // by eye.
        if (const QString icon = MainActionIconName(def); !icon.isEmpty())
            act->setIcon(QIcon::fromTheme(icon));
        // Stores the row's number so that several commands can share one handler, which reads it
        // back with data().toInt(). For the markers it runs from 1 for actMarker00 to 41 for
        // actMarkerPentYellow, and actMarkerRemove has -1; note that the digit in a name is one
        // less than its number, so actMarker09 carries 10. The Editor rows carry 0 to 9, and this
        // is not the digit of their key: actEditorWelcome has 5 but answers to Ctrl+0. Commands
        // that need no number hold 0, the same as actEditorContent, so 0 alone does not identify a
        // command.
        act->setData(def.tag);
        // Each command starts out greyed, and its key is dead as well, since Qt ignores the
        // shortcut of a disabled action. Nothing in this function enables it later, so that is
        // left to the code that connects the commands; a new row stays greyed until then. Starting
        // the other way round would offer menu entries that do nothing when chosen.
        // ActionHasHandler does not look at this state and can therefore be used to decide it.
        // Calling trigger() from code has no effect on a disabled action either.
        act->setEnabled(false);
        // This is what makes a key work for a command that appears in no menu: by default Qt lets
        // a shortcut fire when the action sits on a widget of the active window. The test is
        // needed because owner may be an object that is not a widget, in which case the cast above
        // gave a null pointer. Adding the action does not pass ownership, which stays with the
        // parent given at construction. It also puts the window among the action's associated
        // objects, where hasHandler meets it and rightly leaves it out of the count.
        if (window)
            window->addAction(act);
    }
}
