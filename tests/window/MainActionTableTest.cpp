/*
 * Checks the table of main-window commands at three levels: the rows as MainActionDefs() lists
 * them, the QActions that CreateMainActions() makes from them, and the keys and menu entries of a
 * running TfrmMain. The table tests go over the rows directly and look single commands up through
 * defNamed. The creation tests use a bare owner object, so no main window is needed there. The
 * last test walks the live actions of the main window and of the tool windows it opens, because a
 * key can be right in the table and still clash, or be out of reach, once the window is built. Key
 * texts are turned into QKeySequence before they are compared, so the order in which modifiers are
 * written does not matter.
 */
#include "window/MainActionIcons.h"
#include "window/MainActionTable.h"
#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Modal.h"

#include <QAction>
#include <QIcon>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QSet>
#include <QString>
#include <QWidget>
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

namespace {

// Reads the row's text in the portable form, so the result does not depend on the translation or
// the platform's key names. A row without a key has "" and gives an empty sequence with a count of
// 0.
QKeySequence keyOf(const TActionDef& def)
{
    return QKeySequence::fromString(QString::fromUtf8(def.shortcut), QKeySequence::PortableText);
}

// Returns a pointer to the row itself, so it holds only as long as the table does, and null for a
// name the table lacks. The comparison is exact, including case.
const TActionDef* defNamed(const std::string& name)
{
    for (const TActionDef& def : MainActionDefs())
        if (name == def.name)
            return &def;
    return nullptr;
}

} // namespace

TEST(MainActionTable, RowsAreCompleteAndNamesUnique)
{
    std::set<std::string> names;
    for (const TActionDef& def : MainActionDefs()) {
        const std::string name = def.name;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: "actFileSave" gives 0, and a name with "act" further in gives npos.
        EXPECT_EQ(name.rfind("act", 0), 0u) << name;
        EXPECT_TRUE(names.insert(name).second) << "duplicate name " << name;
        EXPECT_STRNE(def.caption, "") << name;
        EXPECT_STRNE(def.category, "") << name;
    }
}

// Qt fires neither of two actions that share a key, so each key may belong to one action only.
TEST(MainActionTable, EveryShortcutParsesToOneKeyAndNoneIsShared)
{
    // Filed under the normalized text and not the text of the row: "Shift+Ctrl+Alt+A" and
    // "Ctrl+Alt+Shift+A" are one key and must land on one entry.
    std::map<QString, std::string> owners;
    for (const TActionDef& def : MainActionDefs()) {
        if (!*def.shortcut)
            continue;
        const QKeySequence seq = keyOf(def);
        // Stops the test on failure because seq[0] below needs at least one key. A chord such as
        // "Ctrl+K, Ctrl+B" would count 2 and is refused as well.
        ASSERT_EQ(seq.count(), 1) << def.name << " \"" << def.shortcut << "\"";
        // A count of 1 is not enough: text that Qt cannot read may still take up a place in the
        // sequence, as Key_unknown.
        EXPECT_NE(seq[0].key(), Qt::Key_unknown) << def.name << " \"" << def.shortcut << "\"";
        const QString key = seq.toString(QKeySequence::PortableText);
        // When the key is already there, emplace leaves the entry alone, so the iterator still
        // names the earlier owner and the message can give both commands.
        const auto [it, fresh] = owners.emplace(key, def.name);
        EXPECT_TRUE(fresh) << def.name << " and " << it->second << " share " << key.toStdString();
    }
}

// Where a key was given twice, the command that had it first keeps it (the key that stands in for
// a console-switch key where the first owner had one).
TEST(MainActionTable, SharedKeysStayWithTheirFirstOwner)
{
    // One line for each command that gave way, so a keeper may come up more than once:
    // actSeriesViewLog holds Ctrl+Shift+F10 against both actContentMulti and
    // actContentViewAuditLog.
    const struct {
        const char* keeper;
        const char* loser;
        const char* key;
    } cases[] = {
        {"actSeriesProperties", "actToolsViewBlackBox", "Alt+F10"},
        {"actSeriesItemProp", "actFileFTPUpload", "Ctrl+Shift+F11"},
        {"actSeriesViewLog", "actContentMulti", "Ctrl+Shift+F10"},
        {"actSeriesViewLog", "actContentViewAuditLog", "Ctrl+Shift+F10"},
        {"actFileBackup", "actSearchWiktionary", "Ctrl+Shift+F3"},
        {"actContentEdit", "actAlignCenter", "Ctrl+Shift+E"},
        {"actContentPostedURL", "actExportCustomTool", "Ctrl+Shift+F12"},
        {"actContentSort", "actToolsToggleTimer", "Ctrl+F6"},
        {"actContentViewNotes", "actToolsPublisherManager", "Shift+F8"},
        {"actContentViewPlan", "actToolsWorkRegistry", "Alt+F8"},
        {"actFormatAN", "actTrimAll", "Ctrl+Alt+A"},
        {"actFormatURL", "actCaseUpper", "Ctrl+Alt+U"},
        {"actCaseLower", "actTrimLeft", "Ctrl+Alt+L"},
        {"actCaseTitle", "actChapterLoadFromTXT", "Ctrl+Alt+T"},
        {"actLocationAdd", "actOrgAdd", "Ctrl+Shift+4"},
        {"actBookmarksAdd", "actContentAddMultipleChapters", "Shift+Ctrl+Alt+A"},
    };
    for (const auto& c : cases) {
        const TActionDef* keeper = defNamed(c.keeper);
        const TActionDef* loser = defNamed(c.loser);
        // Both rows are dereferenced below, so a renamed command has to end the test here with the
        // pair of names.
        ASSERT_TRUE(keeper && loser) << c.keeper << " / " << c.loser;
        EXPECT_EQ(keyOf(*keeper), QKeySequence(QString::fromLatin1(c.key))) << c.keeper;
        // The loser must have no key at all. Giving it a new key in the table means taking its
        // line out of the cases above.
        EXPECT_STREQ(loser->shortcut, "") << c.loser;
    }
}

// The README's table of keys on a Linux desktop says what the menus show: each row's command
// (found through its menu path) has that key, or none. Every command whose key was a console
// switch is in it, also those left without a key.
TEST(MainActionTable, TheReadmeKeyTableMatchesTheMenus)
{
    const QString readme = QString::fromUtf8(testenv::readFile(testenv::fixture(QStringLiteral("../../README.md"))));
    const qsizetype start = readme.indexOf(QStringLiteral("## Keys on a Linux desktop"));
    // Without the heading there is no place to start from, and the search below could pick up a
    // different table of the document.
    ASSERT_GE(start, 0);
    const QStringList lines = readme.mid(start).split(QLatin1Char('\n'));
    std::map<QString, QString> rows; // menu path -> key
    // Text between the heading and the table is skipped while this is false; once a row has been
    // seen, the first line that does not begin with a bar ends the table.
    bool inTable = false;
    for (const QString& line : lines) {
        if (!line.startsWith(QLatin1Char('|'))) {
            if (inTable)
                break;
            continue;
        }
        inTable = true;
        // The leading bar yields an empty first cell: "| File > FTP Upload | none |" splits into
        // "", " File > FTP Upload ", " none " and "". The path is therefore cell 1 and the key
        // cell 2. The heading row and the dashed rule under it are passed over.
        const QStringList cells = line.split(QLatin1Char('|'));
        if (cells.size() < 3 || cells[1].trimmed() == QLatin1String("command (menu)") || cells[1].startsWith(QLatin1Char('-')))
            continue;
        rows[cells[1].trimmed()] = cells[2].trimmed();
    }
    // Named outright because the loop over the rows only checks what was read: if the table came
    // out empty or lost one of these rows, that loop would have nothing to object to.
    for (const char* lostItsKey : {"Project > Chapter Manager", "Project > Audit Log > View Project Audit Log",
                                   "Edit > Search > Wiktionary Lookup", "File > FTP Upload"}) {
        ASSERT_TRUE(rows.count(QLatin1String(lostItsKey))) << lostItsKey;
        EXPECT_EQ(rows[QLatin1String(lostItsKey)], QStringLiteral("none")) << lostItsKey;
    }

    ScriptedAnswerer answers;
    TfrmMain w;
    // An entry under a caption of its own shows its command's key after a tab.
    const auto plain = [](QString text) { return text.section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')); };
    // Prefers the action's real shortcut and falls back on the text after the tab, which is where
    // a renamed entry shows its key. Both pass through QKeySequence, so the result is portable
    // text, or empty when there is neither.
    const auto keyShown = [](const QAction* a) {
        const QString typed = a->text().section(QLatin1Char('\t'), 1);
        return QKeySequence(a->shortcut().isEmpty() ? typed : a->shortcut().toString())
            .toString(QKeySequence::PortableText);
    };
    for (const auto& [path, key] : rows) {
        SCOPED_TRACE(path.toStdString());
        // "Project > Audit Log > View Project Audit Log" becomes three steps: the first is looked
        // up in the menu bar, the second in the Project menu, the third in the sub-menu.
        const QStringList steps = path.split(QStringLiteral(" > "));
        QList<QAction*> level = w.menuBar()->actions();
        QAction* found = nullptr;
        for (const QString& step : steps) {
            found = nullptr;
            // A step may leave out a bracketed addition: "Create Backup" finds "Create Backup
            // (Time Stamped)". The opening bracket is part of the test, so a longer caption that
            // merely begins with the same words does not match. If several entries fit, the last
            // one is taken.
            for (QAction* a : level)
                if (plain(a->text()) == step || plain(a->text()).startsWith(step + QStringLiteral(" (")))
                    found = a;
            ASSERT_NE(found, nullptr) << "no menu entry " << step.toStdString();
            if (found->menu())
                level = found->menu()->actions();
        }
        const QString shown = keyShown(found);
        // An entry without a key is compared as the word "none", as the document writes it; other
        // keys are normalized first, so the spelling in the document is free.
        EXPECT_EQ(shown.isEmpty() ? QStringLiteral("none") : shown,
                  key == QLatin1String("none") ? key : QKeySequence(key).toString(QKeySequence::PortableText));
    }
}

// Page and marker actions share one handler each, which tells them apart by their tag.
TEST(MainActionTable, ActionsSharingAHandlerHaveDistinctTags)
{
    const std::string families[] = {"actEditor", "actMarker"};
    for (const std::string& prefix : families) {
        std::set<int> tags;
        int members = 0;
        for (const TActionDef& def : MainActionDefs()) {
            const std::string name = def.name;
            if (name.rfind(prefix, 0) != 0)
                continue;
            // Counted so that a changed prefix cannot make the test pass with no rows to compare;
            // at least two are needed for a clash to be possible.
            ++members;
            EXPECT_TRUE(tags.insert(def.tag).second) << name << " repeats tag " << def.tag;
        }
        EXPECT_GT(members, 1) << prefix;
    }
    // The distinctness check would accept any unused number, so the value for this command is
    // pinned separately.
    EXPECT_EQ(defNamed("actMarkerRemove")->tag, -1);
}

TEST(MainActionTable, CreatesFindableDisabledActions)
{
    // A plain QObject is enough as owner: the actions become its direct children and are destroyed
    // with it.
    QObject owner;
    CreateMainActions(&owner);
    EXPECT_EQ(owner.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly).size(),
              qsizetype(MainActionDefs().size()));

    // The samples mix rows with and without key, tag, hint and check mark. The tag is independent
    // of the key: actEditorDictionary has Ctrl+7 and tag 7, but actEditorWelcome has Ctrl+0 and
    // tag 5.
    const struct {
        const char* name;
        const char* text;
        const char* key;
        bool checkable;
        int tag;
        const char* hint;
    } samples[] = {
        {"actEditorDictionary", "Dictionary", "Ctrl+7", true, 7, ""},
        {"actEditorWelcome", "Welcome / Help", "Ctrl+0", true, 5, ""},
        {"actHelpAbout", "About Quillaro", "Ctrl+F1", false, 0, ""},
        {"actHelpAboutNaNoWriMo", "About NaNoWriMo", "Ctrl+Shift+F1", false, 0, ""},
        {"actSettingsRibbon", "Toggle Ribbon", "", true, 0, ""},
        {"actFileProperties", "Properties", "F10", false, 0, "Edit the file properties"},
        {"actSeriesAdd", "Add to Series", "Alt+=", false, 0, ""},
        {"actMarkerStarRed", "Start - Red", "", false, 14, ""},
        {"actFootnote07", "[FN07]", "", false, 0, ""},
        {"actBestPracticeSingleSpace", "Convert to only a single space after \".\"", "", false, 0, ""},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.name);
        auto* act = owner.findChild<QAction*>(QString::fromLatin1(s.name), Qt::FindDirectChildrenOnly);
        ASSERT_NE(act, nullptr);
        EXPECT_EQ(act->text(), QString::fromUtf8(s.text));
        // An empty key text gives an empty sequence, which equals the shortcut of an action that
        // was never given one.
        EXPECT_EQ(act->shortcut(), QKeySequence(QString::fromLatin1(s.key)));
        EXPECT_EQ(act->isCheckable(), s.checkable);
        EXPECT_FALSE(act->isChecked());
        // The tag travels in the action's data. Data that was never set also reads as 0, so only
        // the rows with another tag prove that it was stored.
        EXPECT_EQ(act->data().toInt(), s.tag);
        // Rows without a hint are left out because QAction makes up a tool tip from its text when
        // none is set, so it would not be empty.
        if (*s.hint) {
            EXPECT_EQ(act->statusTip(), QString::fromUtf8(s.hint));
            EXPECT_EQ(act->toolTip(), QString::fromUtf8(s.hint));
        }
    }
    for (QAction* act : owner.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_FALSE(act->isEnabled()) << act->objectName().toStdString();
}

// Page commands such as Ctrl+7 sit in no menu; their keys work only when the window holds them.
TEST(MainActionTable, WindowOwnerHoldsEveryActionForItsShortcuts)
{
    QWidget window;
    CreateMainActions(&window);
    // Being a child of the window is not enough for a shortcut to work; the action must also have
    // been added to the widget. This list holds the added ones, and the loop below compares it
    // with the children.
    const QList<QAction*> held = window.actions();
    EXPECT_EQ(held.size(), qsizetype(MainActionDefs().size()));
    for (QAction* act : window.findChildren<QAction*>(QString(), Qt::FindDirectChildrenOnly))
        EXPECT_TRUE(held.contains(act)) << act->objectName().toStdString();
}

// The control refresh switches these by name; a missing one would silently stay disabled.
TEST(MainActionTable, EveryActionTheControlRefreshSwitchesExists)
{
    // The names are written out by hand, so a command that the refresh starts to switch has to be
    // added here too before this test can guard it. Being a set, it takes a repeated name without
    // harm.
    std::set<std::string> wanted = {
        "actEditorContent", "actEditorCharacters", "actEditorItems", "actEditorLocations",
        "actEditorWelcome", "actEditorOrganizations", "actEditorNotes", "actEditorPlan",
        "actEditorDictionary", "actEditorDocuments", "actFavAdd", "actFavRemove", "actFootnoteAdd",
        "actFootnoteDelete", "actFootnoteEdit", "actFootnoteClear", "actEditSpellCheckWord",
        "actEditAutoCorrect", "actEditCut", "actEditPaste", "actEditUndo", "actEditBigUndo",
        "actEditConvertBack", "actInsertComputerName", "actInsertUsername", "actFormatBold",
        "actFormatItalic", "actFormatUnderline", "actAlignLeft", "actAlignCenter", "actAlignRight",
        "actHeadingTitle", "actFormatQuote", "actFormatThought", "actFormatConversation",
        "actFormatMono", "actFormatScene", "actFormatHR", "actFormatComment", "actFormatIgnoreTag",
        "actFormatAN", "actFormatURL", "actFormatListItem", "actFormatEmphasis",
        "actFormatOrderedList", "actFormatUnorderedList", "actSelectClear", "actTrimLeft",
        "actTrimAll", "actTrimRight", "actTrimBlankLines", "actCaseUpper", "actCaseLower",
        "actCaseSentence", "actCaseTitle", "actSelectionStripCTD", "actEditProofingTool",
        "actCurrentRTF", "actCurrentHTML", "actCurrentVoskTXT", "actEditCopy",
        "actEditLookupInDictionary", "actEditWCGoal", "actFileSave", "actFileSaveAs",
        "actFileProperties", "actCharAdd", "actCharImport", "actCharExport", "actCharRefresh",
        "actItemAdd", "actItemImport", "actItemExport", "actItemRefresh", "actLocationAdd",
        "actLocationImport", "actLocationExport", "actLocationRefresh", "actContentAdd",
        "actContentAddMultipleChapters", "actContentSort", "actContentWCGoal",
        "actFindSearchAndReplaceInEntireDocument", "actSnipManage", "actFileSaveAsTemplate",
        "actFileBackup", "actNotesAdd", "actNotesImportTXT", "actPlanAdd", "actPlanImport",
        "actPlanGeneratePlanFromProject", "actPlanRefresh", "actDictAdd", "actDictImport",
        "actDictExport", "actDictRefresh", "actOrgAdd", "actOrgImport", "actOrgExport",
        "actOrgRefresh", "actContentSetProjectGoalToday", "actContentCheckDailyGoal",
        "actContentSetMonthlyGoal", "actContentMulti", "actContentBackupManager",
        "actExportDocumentCTD", "actExportDocumentRawMulti", "actExportDocumentCustomTagSingle",
        "actExportDocumentCustomTagMuli", "actExportCurrentHTMLPost", "actExportCurrentTextClip",
        "actImportRTF", "actImportTXT", "actImportHTML", "actImportVoskTXT",
        "actFindFindInEntireDocument", "actToolsSetTimer", "actExportDocumentEPUB", "actNotesEdit",
        "actNotesDelete", "actNotesExportHTML", "actPlanEdit", "actPlanDelete", "actPlanExport",
        "actPlanGenerateChapterFromPlan", "actDictEdit", "actDictDelete", "actOrgEdit",
        "actOrgDelete", "actCharEdit", "actCharDelete", "actItemEdit", "actItemDelete",
        "actLocationEdit", "actLocationDelete", "actContentEdit", "actContentDelete",
        "actContentMoveUp", "actContentMoveDown", "actContentSetStyle", "actContentClearStyle",
        "actExportCurrentTXT", "actExportCurrentHTML", "actChapterLoadFromTXT",
        "actFindFindInDocument", "actFindSearchandReplaceInDocument", "actSearchGoogleImage",
        "actSearchGoogle", "actSearchWikipedia", "actFindFindAgain", "actVersionAdd",
        "actVersionLoad", "actContentInsertChapter", "actContentPostedURL", "actFocusWritingMode",
        "actExportCurrentCustomTag", "actSceneRefreshSelector", "actSettingsScene", "actCurrentTXT",
        "actVersionDelete", "actVersionEdit", "actVersionRestore", "actExportDocumentHTMLSingle",
        "actExportDocumentHTMLMulti", "actExportDocumentTXTSingle", "actExportDocumentTXTMulti",
        "actSeriesSave", "actSeriesSaveAs", "actSeriesAdd", "actSeriesProperties",
        "actSeriesViewLog", "actSeriesEdit", "actSeriesDelete", "actSeriesMoveUp",
        "actSeriesMoveDown", "actSeriesItemProp", "actContentViewPlan", "actContentViewNotes",
    };
    // The numbers have two digits: 9 gives "actFootnote09" and 10 gives "actFootnote10", up to 20.
    // The headings below stay under ten and can carry a fixed zero.
    for (int i = 1; i <= 20; ++i)
        wanted.insert((i < 10 ? "actFootnote0" : "actFootnote") + std::to_string(i));
    for (int i = 1; i <= 4; ++i)
        wanted.insert("actHeading0" + std::to_string(i));
    for (const std::string& name : wanted)
        EXPECT_NE(defNamed(name), nullptr) << name;
}

// Every command shows a picture from the desktop's theme, or from the bundled fallback theme
// where the desktop has none; plain setting check marks keep their check box.
TEST(MainActionTable, EveryCommandHasAPictureFromTheTheme)
{
    // Comes before the actions are made, so that a picture looked up during their creation can
    // already come from the fallback theme.
    UseFallbackIconTheme();
    QWidget owner;
    CreateMainActions(&owner);
    for (const TActionDef& def : MainActionDefs()) {
        const QString name = MainActionIconName(def);
        auto* a = owner.findChild<QAction*>(QLatin1String(def.name));
        ASSERT_NE(a, nullptr);
        // An empty name means the command is meant to have no picture, which is allowed only for a
        // checkable one; the picture checks below do not apply to it.
        if (name.isEmpty()) {
            EXPECT_TRUE(def.checkable) << def.name;
            continue;
        }
        // Two separate failures: the theme may lack the name, or the name may be good while the
        // action was never given the picture.
        EXPECT_TRUE(QIcon::hasThemeIcon(name)) << def.name << " " << name.toStdString();
        EXPECT_FALSE(a->icon().isNull()) << def.name;
    }
    EXPECT_EQ(MainActionIconName(*defNamed("actFileSave")), QStringLiteral("document-save"));
}

namespace {

// Ctrl and Alt with F1 to F12 (Shift or not) switch the X server to a text console: the program
// never receives them.
bool switchesConsole(const QKeyCombination& key)
{
    // Shift is not looked at, so Ctrl+Alt+Shift+F3 counts as well as Ctrl+Alt+F3, while
    // Ctrl+Shift+F3 lacks Alt and passes. The range test works because Qt numbers the function
    // keys in sequence.
    const Qt::KeyboardModifiers mods = key.keyboardModifiers();
    return key.key() >= Qt::Key_F1 && key.key() <= Qt::Key_F12 && mods.testFlag(Qt::ControlModifier) &&
           mods.testFlag(Qt::AltModifier);
}

// Whether the action's key is live in the window, as Qt decides it: the action sits on the window
// or one of its widgets, or in a menu that hangs from them (a menu bar, a sub-menu); a key of an
// entry of a free popup menu only works while that popup is open.
bool liveIn(const QAction* action, const QWidget& window)
{
    for (const QObject* o : action->associatedObjects()) {
        // Menus must be tried first: a QMenu is a QWidget too, but as a popup it is its own window
        // and would fail the comparison below. Instead the question goes to the menu's own action,
        // and so up through parent menus until one sits on a widget of this window or the chain
        // ends.
        if (const auto* menu = qobject_cast<const QMenu*>(o)) {
            if (liveIn(menu->menuAction(), window))
                return true;
        } else if (const auto* w = qobject_cast<const QWidget*>(o); w && w->window() == &window) {
            return true;
        }
    }
    return false;
}

// Checks every key a window holds; returns how many there are.
int expectKeysReachTheProgramOnce(const QWidget& window)
{
    const std::string where = window.objectName().toStdString();
    std::map<QString, std::string> owners;
    int keys = 0;
    // The search goes through all descendants, so it can also find actions that belong to popups
    // or to child windows; liveIn drops those whose keys do not work in this window.
    for (const QAction* a : window.findChildren<QAction*>()) {
        if (!liveIn(a, window))
            continue;
        // Takes the whole list of shortcuts, since an action can have alternates beside its
        // primary key, and an alternate can clash just as well.
        for (const QKeySequence& seq : a->shortcuts()) {
            ++keys;
            const QString text = seq.toString(QKeySequence::PortableText);
            const std::string name = a->objectName().isEmpty() ? a->text().toStdString() : a->objectName().toStdString();
            // A sequence can hold several key presses; one console switch among them is enough to
            // make the whole sequence unusable.
            for (int i = 0; i < seq.count(); ++i)
                EXPECT_FALSE(switchesConsole(seq[i]))
                    << where << ": " << name << " has the console-switch key " << text.toStdString();
            const auto [it, fresh] = owners.emplace(text, name);
            EXPECT_TRUE(fresh) << where << ": " << name << " and " << it->second << " share " << text.toStdString();
        }
    }
    return keys;
}

} // namespace

// Every key of the main window, as the running program holds them (not only as the table lists
// them), reaches the program on a Linux desktop and belongs to one command only; so do the keys
// of the tool windows it opens.
TEST(MainWindowKeys, EveryKeyReachesTheProgramAndBelongsToOneCommand)
{
    TfrmMain w;
    // The lower bound makes sure that the walk really found the window's keys; with none found,
    // the checks inside would pass without testing anything.
    EXPECT_GT(expectKeysReachTheProgramOnce(w), 100);
    for (const char* command : {"actToolsSubmission", "actToolsWorkRegistry", "actToolsIdeaManager",
                                "actToolsInterchangeEditor", "actToolsCustomTagFileEditor",
                                "actToolsGlobalBackupManager"}) {
        // Stays at -1 unless the answer below runs, which tells a window that never opened from
        // one that opened and holds no keys (0).
        int keys = -1;
        ScriptedAnswerer answers;
        // Has to be in place before the trigger, because the dialog is answered while trigger() is
        // still running. The keys are counted inside the answer, while the dialog exists.
        answers.then([&](platform::ModalRequest& req) {
            keys = expectKeysReachTheProgramOnce(*req.dialog);
            return platform::ModalAnswer{0, {}};
        });
        w.action(QLatin1String(command))->trigger();
        EXPECT_GE(keys, 0) << command << " opened no window";
    }
    // The commands that lost a console-switch key have one that reaches the program.
    for (const char* name : {"actFileBackup", "actToolsGlobalBackupManager", "actToolsIdeaManager",
                             "actToolsSubmission", "actContentPostedURL", "actBookmarksManager", "actSeriesViewLog",
                             "actSeriesItemProp", "actHelpAboutNaNoWriMo", "actEditProofingTool",
                             "actContentWCGoal"})
        EXPECT_FALSE(w.action(QLatin1String(name))->shortcut().isEmpty()) << name;
}
