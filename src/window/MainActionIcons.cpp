/*
 * Turns the name of a command into an icon name of the desktop theme, and prepares the theme
 * lookup that has to find it. MainActionIconName goes from the narrowest rule to the widest: whole
 * names first, then beginnings of names, then one general icon. UseFallbackIconTheme changes
 * QIcon's settings for the whole program, so a name missing from the desktop's theme can still be
 * found in Adwaita. The tables hold plain names and load no picture themselves.
 */
#include "window/MainActionIcons.h"

#include "window/MainActionTable.h"

#include <QIcon>
#include <QStandardPaths>
#include <QStringList>

#include <cstring>
#include <utility>

namespace {

// Commands whose picture is their own.
const std::pair<const char*, const char*> kByName[] = {
    {"actFileNew", "document-new"},
    {"actFileNewGeneric", "document-new"},
    {"actFileNewWithTemplate", "document-new"},
    {"actFileNewWithWizard", "document-new"},
    {"actFileOpen", "document-open"},
    {"actFileSave", "document-save"},
    {"actFileSaveAs", "document-save-as"},
    {"actFileSaveAsTemplate", "document-save-as"},
    {"actFileProperties", "document-properties"},
    {"actFileBackup", "media-record"},
    {"actFileRestoreBak", "document-revert"},
    {"actFileRestoreSeriesBak", "document-revert"},
    {"actFileFTPUpload", "document-send"},
    {"actApplicationExit", "application-exit"},
    {"actApplicationSettings", "preferences-system"},
    {"actEditUndo", "edit-undo"},
    {"actEditBigUndo", "edit-undo"},
    {"actEditRedo", "edit-redo"},
    {"actEditCut", "edit-cut"},
    {"actEditCopy", "edit-copy"},
    {"actEditPaste", "edit-paste"},
    {"actPastePlainText", "edit-paste"},
    {"actPasteRichText", "edit-paste"},
    {"actSelectAll", "edit-select-all"},
    {"actSelectClear", "edit-delete"},
    {"actSelectNone", "edit-clear"},
    {"actFormatBold", "format-text-bold"},
    {"actFormatItalic", "format-text-italic"},
    {"actFormatUnderline", "format-text-underline"},
    {"actFormatEmphasis", "format-text-bold"},
    {"actAlignLeft", "format-justify-left"},
    {"actAlignCenter", "format-justify-center"},
    {"actAlignRight", "format-justify-right"},
    {"actFormatURL", "insert-link"},
    {"actFindFindInDocument", "edit-find"},
    {"actFindFindAgain", "edit-find"},
    {"actFindFindInEntireDocument", "edit-find"},
    {"actFindSearchandReplaceInDocument", "edit-find-replace"},
    {"actFindSearchAndReplaceInEntireDocument", "edit-find-replace"},
    {"actProofingSpellCheck", "tools-check-spelling"},
    {"actEditSpellCheckWord", "tools-check-spelling"},
    {"actEditLookupInDictionary", "accessories-dictionary"},
    {"actHelpContents", "help-browser"},
    {"actHelpAbout", "help-about"},
    {"actBookmarksAdd", "bookmark-new"},
    {"actContentAdd", "list-add"},
    {"actContentDelete", "list-remove"},
    {"actContentMoveUp", "go-up"},
    {"actContentMoveDown", "go-down"},
    {"actContentRefreshChapterList", "view-refresh"},
    {"actContentSort", "view-sort-ascending"},
    {"actContentRecycleBin", "user-trash"},
    {"actFocusWritingMode", "view-fullscreen"},
    {"actEditorContent", "accessories-text-editor"},
    {"actEditorCharacters", "system-users"},
    {"actEditorItems", "emblem-documents"},
    {"actEditorLocations", "applications-internet"},
    {"actEditorOrganizations", "address-book-new"},
    {"actEditorWelcome", "help-browser"},
    {"actEditorNotes", "accessories-text-editor"},
    {"actEditorDictionary", "accessories-dictionary"},
    {"actEditorPlan", "appointment-new"},
    {"actEditorDocuments", "emblem-documents"},
    {"actToolsSetTimer", "appointment-soon"},
};

// Further commands by the start of their names, then by their category.
const std::pair<const char*, const char*> kByPrefix[] = {
    {"actExport", "document-send"}, {"actImport", "document-open"},  {"actCurrent", "insert-text"},
    {"actReport", "x-office-document"}, {"actHelp", "help-browser"}, {"actSearch", "system-search"},
    {"actFind", "edit-find"},      {"actFootnote", "insert-text"},   {"actHeading", "format-text-bold"},
    {"actFormat", "insert-text"},  {"actZiza", "insert-text"},       {"actInsert", "insert-text"},
    {"actMarker", "emblem-favorite"}, {"actFav", "emblem-favorite"}, {"actVersion", "document-revert"},
    {"actSeries", "emblem-documents"}, {"actCase", "format-text-bold"}, {"actTrim", "edit-clear"},
    {"actProof", "tools-check-spelling"}, {"actProblem", "tools-check-spelling"}, {"actBookmarks", "bookmark-new"},
    {"actChar", "contact-new"},    {"actItem", "emblem-documents"},  {"actLocation", "applications-internet"},
    {"actOrg", "address-book-new"}, {"actNotes", "accessories-text-editor"}, {"actDict", "accessories-dictionary"},
    {"actPlan", "appointment-new"}, {"actDocu", "emblem-documents"}, {"actSnip", "edit-paste"},
    {"actScene", "view-refresh"},  {"actTools", "applications-utilities"}, {"actContent", "accessories-text-editor"},
    {"actEdit", "accessories-text-editor"},
};

// Reached by names that neither table covers, such as actToDoAdd, so a new command has an icon
// name before it gets an entry of its own.
const char* const kDefaultIcon = "applications-office";

} // namespace

// Decides by the name and, for settings, the checkable flag; the category is not looked at.
// actContentViewNotes is checkable too, but its name does not start with actSettings, so it goes
// on to the tables and gets accessories-text-editor.
QString MainActionIconName(const TActionDef& def)
{
    // A setting that is only switched on or off keeps its check box in the menus.
    if (def.checkable && std::strncmp(def.name, "actSettings", 11) == 0)
        return QString();
    // Whole names must be tried before prefixes: actHelpAbout gets help-about here, while
    // actHelpAboutNaNoWriMo equals no entry and later gets help-browser through actHelp.
    for (const auto& [name, icon] : kByName)
        if (std::strcmp(name, def.name) == 0)
            return QLatin1String(icon);
    // The first hit wins. No prefix in the table is the start of another, so their order is free
    // for now; a longer one such as actEditor would have to stand before actEdit to have any
    // effect.
    for (const auto& [prefix, icon] : kByPrefix)
        if (std::strncmp(prefix, def.name, std::strlen(prefix)) == 0)
            return QLatin1String(icon);
    // An empty result is kept for the switches above, because CreateMainActions sets no icon when
    // it gets one.
    return QLatin1String(kDefaultIcon);
}

// Works on QIcon's static settings, so one call serves the whole program, and a repeated call adds
// no folder twice.
void UseFallbackIconTheme()
{
    // Some platform plugins (offscreen, minimal) look in the program's resources only.
    QStringList paths = QIcon::themeSearchPaths();
    // LocateDirectory is needed because icons is a folder and the default search matches files.
    // New folders go to the end, so those Qt already searches keep their precedence.
    for (const QString& dir :
         QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"), QStandardPaths::LocateDirectory))
        if (!paths.contains(dir))
            paths << dir;
    // The list is a copy of Qt's own, so the added folders count only once it is handed back.
    QIcon::setThemeSearchPaths(paths);
    // Debian's Adwaita theme is installed with the program (scripts/install-deps).
    QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
    // hicolor is the base theme of the icon theme standard, meant mainly for programs' own icons,
    // so it is treated like having no theme. A desktop that names another theme keeps it and turns
    // to Adwaita just for the gaps.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Adwaita"));
}
