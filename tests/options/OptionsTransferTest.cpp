// The settings command: every setting into the options dialog, back on OK, applied and written.
#include "OptionsTestSupport.h"

#include "core/Settings.h"
#include "chapters/ChapterEditor.h"
#include "options/OptionsWidgets.h"
#include "projects/FtpSettings.h"
#include "reports/ReportsFront.h"

#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QTreeWidget>

namespace {

// Opens the file anew by its path, so that a value held just in the session's settings object
// cannot pass for a written one.
TBigIniFile reread(const OptionsStudio& st) { return TBigIniFile(st.settingsFile()); }

// Every section of the file but the tag-option histories, which the dialog writes on any close.
TStrings sectionsWithoutHistories(const std::string& file)
{
    // Each section becomes its bracketed name followed by its lines, in file order. Comparing two
    // such lists therefore notices a changed value, a new or lost section and a line that moved to
    // another section.
    TBigIniFile ini(file);
    TStrings names, out;
    ini.ReadSections(names);
    for (const std::string& n : names) {
        // Searching backwards from position 0 can match at the very start and nowhere else, which
        // makes this a prefix test.
        if (n.rfind("TagOptions_", 0) == 0)
            continue;
        TStrings lines;
        ini.ReadSectionValues(n, lines);
        out.push_back("[" + n + "]");
        out.insert(out.end(), lines.begin(), lines.end());
    }
    return out;
}

} // namespace

// Half of the values are put in memory and half in the file, because the dialog draws on both. The
// dialog is then closed with 0, so nothing checked here depends on storing.
TEST(OptionsTransfer, FillsEveryPageFromMemoryAndTheFileOnlyValues)
{
    OptionsStudio st;
    TSettings& s = st.w.prefs().Settings;
    s.OnNoFile = 2;
    s.NotifierType = 3;
    s.Author = "Ann Writer";
    // 90000 ms divided by 60000 is 1.5, and the box shows the whole part, 1.
    s.TimedInt = 90000; // shows as whole minutes
    s.DefaultZoom = "1.7"; // not one of the five: "100%"
    // Set without a closing slash; the page is expected to show the folder with one.
    s.DocumentDir = tp(QStringLiteral("Works"));
    s.ExportText(settingkeys::TExportPart::SceneOpen, settingkeys::TExportFormat::MarkDown) = "<<scene>>";
    st.act("actSettingsAutoSave")->setChecked(false);
    {
        TBigIniFile& ini = st.settings();
        // This is the one focus switch written. The chapter progress box checked further down has
        // no key in the file and shows its default, which is on.
        ini.WriteBool("Options", "Focus_Scene", true);
        ini.WriteString("Dialogs", "FTP_Server", "ftp.example.org");
        // A user name of blanks counts as none: the field must come up empty.
        ini.WriteString("Dialogs", "FTP_Username", "   ");
        // The numbered list holds ids, and an id leads to its own section through a prefix: "g1"
        // to Publisher_g1, and in the same way "HERO" to var_HERO. An id without its section would
        // have no name to show.
        ini.WriteNumberedList("Publishers", {"g1"});
        ini.WriteString("Publisher_g1", "Name", "Inkwell Press");
        ini.WriteNumberedList("EditorThemes", {"Night", " "});
        ini.WriteNumberedList("ZizaTags", {"HERO"});
        ini.WriteString("var_HERO", "Value", "Tom");
        ASSERT_TRUE(ini.UpdateFile());
    }
    st.runSettings([](TfrmDLGOptions& d) {
        EXPECT_EQ(control<QComboBox>(d, "cboEditorTheme")->count(), 1) << "blank theme names are dropped";
        auto* macros = control<QTreeWidget>(d, "lvTags");
        EXPECT_EQ(macros->topLevelItemCount(), 1);
        // A failed EXPECT lets the test run on, so the count is tested again before row 0 is
        // touched; an empty tree would give a null item.
        if (macros->topLevelItemCount() == 1) {
            EXPECT_EQ(macros->topLevelItem(0)->text(1), QStringLiteral("Tom"));
        }
        auto* publishers = control<QTreeWidget>(d, "lvPublishers");
        EXPECT_EQ(publishers->topLevelItemCount(), 1);
        if (publishers->topLevelItemCount() == 1) {
            EXPECT_EQ(publishers->topLevelItem(0)->text(1), QStringLiteral("Inkwell Press"));
        }
        EXPECT_EQ(control<QComboBox>(d, "cboOnNoFile")->currentIndex(), 2);
        EXPECT_EQ(control<QComboBox>(d, "cboNotifierType")->currentIndex(), 3);
        EXPECT_EQ(control<QLineEdit>(d, "txtDefault_Author")->text(), QStringLiteral("Ann Writer"));
        EXPECT_EQ(control<QSpinBox>(d, "seTimedINT")->value(), 1);
        EXPECT_EQ(control<QComboBox>(d, "cboDefaultZoom")->currentIndex(), 1);
        EXPECT_TRUE(control<QLineEdit>(d, "deDocument")->text().endsWith(QStringLiteral("Works/")));
        EXPECT_EQ(control<QComboBox>(d, "cboScene_Open_Markdown")->currentText(), QStringLiteral("<<scene>>"));
        // The check mark, not the stored value, is the auto-save setting.
        EXPECT_FALSE(control<QCheckBox>(d, "chkGeneral_AutoSave")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(d, "chkFocus_SceneSelector")->isChecked());
        EXPECT_TRUE(control<QCheckBox>(d, "chkFocus_ChapterProgress")->isChecked());
        EXPECT_EQ(control<QLineEdit>(d, "txtFTP_Server")->text(), QStringLiteral("ftp.example.org"));
        // Neither the port nor the directory was written to the file, so 21 and "/" are what the
        // page falls back to.
        EXPECT_EQ(control<QSpinBox>(d, "seFTP_Port")->value(), 21);
        EXPECT_EQ(control<QLineEdit>(d, "txtFTP_Directory")->text(), QStringLiteral("/"));
        EXPECT_EQ(control<QLineEdit>(d, "txtFTP_Username")->text(), QString());
        // Opened by the command: the tree on "General".
        EXPECT_FALSE(d.tvOptions->isHidden());
        EXPECT_EQ(d.nbOptions->currentIndex(), 0);
        EXPECT_EQ(d.tvOptions->currentItem()->text(0), QStringLiteral("General"));
        // 0 closes the dialog as Cancel.
        return 0;
    });
}

// Follows edited controls through all the places OK has to reach: the settings in memory, the
// actions and timers of the running window, the look of the editor and its neighbours, and the
// file. A new setting usually needs a check in several of these.
TEST(OptionsTransfer, OkStoresAppliesAndWritesTheEditedValues)
{
    OptionsStudio st;
    // Shown as 1 minute and not edited, this comes back from the dialog as 60000: the half minute
    // is lost on OK even though nobody touched the box.
    st.w.prefs().Settings.TimedInt = 90000;
    st.w.prefs().Settings.Email = "old@example.org";
    const QString header = testenv::writeFile(QStringLiteral("head.html"), "<p>h</p>");
    // This path is put into the history, but no file is ever created there.
    const QString gone = testenv::path(QStringLiteral("deleted.html"));
    {
        TBigIniFile& ini = st.settings();
        // The history starts with one real entry and one blank. The break typed below differs from
        // "<hr>" in case alone, so after OK the list should hold a single entry, in its old
        // spelling.
        ini.WriteNumberedList("HTMLBreakMRU", {"<hr>", "  "});
        ini.WriteNumberedList("HeaderMRU", {S(header), S(gone)});
        ASSERT_TRUE(ini.UpdateFile());
    }
    st.runSettings([&](TfrmDLGOptions& d) {
        control<QComboBox>(d, "cboOnNoFile")->setCurrentIndex(1);
        control<QLineEdit>(d, "txtDefault_Email")->setText(QStringLiteral("me@example.org"));
        control<QSpinBox>(d, "seAutoSaveInterval")->setValue(0);
        control<QComboBox>(d, "cboDefaultZoom")->setCurrentIndex(3);
        control<QComboBox>(d, "cboProj_HTMLBreak")->setEditText(QStringLiteral("<HR>"));
        control<QComboBox>(d, "cboProj_TextBreak")->setEditText(QStringLiteral("~~~"));
        // Typed without a closing slash; OK adds it, since the stored folder is expected as
        // "Out/".
        control<QLineEdit>(d, "deExport")->setText(testenv::path(QStringLiteral("Out")));
        control<QCheckBox>(d, "chkEditor_WordWrap")->setChecked(false);
        control<QCheckBox>(d, "chkGeneral_BlackBox")->setChecked(false);
        control<QCheckBox>(d, "chkFocus_InformationFooter")->setChecked(false);
        // The colour is kept on the button itself. Setting it this way stands in for the colour
        // choice, so no colour dialog has to be answered.
        optionsui::setButtonColor(control<QPushButton>(d, "btnEditor_ColorBG"), QColor(Qt::yellow));
        control<QComboBox>(d, "cboThought_Open_HTML")->setEditText(QStringLiteral("<em>"));
        control<QComboBox>(d, "cboChapter_Text")->setEditText(QStringLiteral("#####"));
        control<QCheckBox>(d, "chkDontIncludeSceneTag")->setChecked(true);
        // A page writes its own section while the dialog is open; OK must keep it.
        TBigIniFile& page = st.settings();
        // Both the publisher's section and the list naming it are written through the session's
        // own settings object. If OK wrote the file from an older copy, these two would vanish.
        page.WriteString("Publisher_1", "Name", "Inkwell");
        page.WriteNumberedList("Publishers", {"1"});
        EXPECT_TRUE(page.UpdateFile());
        return 1;
    });

    const TSettings& s = st.w.prefs().Settings;
    EXPECT_EQ(s.OnNoFile, 1);
    EXPECT_EQ(s.AutoSaveTimer, 5); // 0 is not an interval
    // The setting counts minutes and the timer milliseconds: 5 minutes become 300000.
    EXPECT_EQ(st.w.tmrAutoSave->interval(), 5 * 60000);
    EXPECT_TRUE(st.w.tmrAutoSave->isActive());
    EXPECT_EQ(s.TimedInt, 60000);
    EXPECT_EQ(st.w.tmrTimedBU->interval(), 60000);
    EXPECT_EQ(s.ExportDir, tp(QStringLiteral("Out/")));
    // Word wrap and the switches below are held as check marks of the window's actions, so the
    // actions are asked. The line after it checks that the editor really follows the mark.
    EXPECT_FALSE(st.act("actSettingsWordWrap")->isChecked());
    EXPECT_EQ(st.w.ui.rtfEditor->lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_FALSE(st.act("actSettingsBlackBox")->isChecked());
    EXPECT_TRUE(st.act("actSettingDontIncludeSCENETag")->isChecked());
    EXPECT_TRUE(st.w.reports().CountSettings.DontIncludeSceneTag) << "the word count follows at once";
    EXPECT_EQ(st.w.ui.rtfEditor->palette().color(QPalette::Base), QColor(Qt::yellow));
    // The editor's background is shared: the scene selector takes it as its base colour and the
    // focus panel as its window colour. One colour button therefore changes three widgets.
    EXPECT_EQ(st.w.ui.lbSceneSelector->palette().color(QPalette::Base), QColor(Qt::yellow));
    EXPECT_EQ(st.w.ui.pnlFocusNav->palette().color(QPalette::Window), QColor(Qt::yellow));

    // From here on the checks read the file. The defaults passed differ from the expected values,
    // so that a missing key fails the test and cannot slip through as a match.
    TBigIniFile ini = reread(st);
    EXPECT_EQ(ini.ReadInteger("Options", "OnNoFile", -1), 1);
    EXPECT_EQ(ini.ReadString("Default", "EMail", ""), "me@example.org");
    EXPECT_EQ(ini.ReadInteger("Options", "AutoSaveTimer", -1), 5);
    EXPECT_EQ(ini.ReadInteger("Options", "TimedInt", -1), 60000);
    // The zoom is stored as the factor's text, not as the index of the box: index 3 becomes "3.0".
    EXPECT_EQ(ini.ReadString("Options", "DefaultZoom", ""), "3.0");
    // The setting takes the text exactly as typed, "<HR>", while the history further down keeps
    // its older "<hr>". The two are compared and stored separately.
    EXPECT_EQ(ini.ReadString("Options", "HTMLBreak", ""), "<HR>");
    EXPECT_FALSE(ini.ReadBool("Options", "WordWrap", true));
    EXPECT_FALSE(ini.ReadBool("Options", "EnableBlackBox", true));
    EXPECT_FALSE(ini.ReadBool("Options", "Focus_InfomationFooter", true));
    // A colour that has a name is written by that name.
    EXPECT_EQ(ini.ReadString("Options", "Font_ColorBG", ""), "clYellow");
    EXPECT_EQ(ini.ReadString("Export", "Chapter_Text", ""), "#####");
    // Thought and speech strings change in memory and reach the file at shut-down.
    EXPECT_EQ(s.ExportText(settingkeys::TExportPart::ThoughtOpen, settingkeys::TExportFormat::HTML), "<em>");
    // The default "unset" tells a key that is missing from one that was written empty; here the
    // key must be missing.
    EXPECT_EQ(ini.ReadString("Export", "Thought_HTML_Open", "unset"), "unset");
    // Each call fills a new list, so entries of one history cannot leak into the check of the
    // next.
    const auto listOf = [&ini](const char* section) {
        TStrings items;
        ini.ReadNumberedList(section, items);
        return items;
    };
    // The list was written under "HTMLBreakMRU". Section names ignore case, so this spelling finds
    // the same section.
    TStrings list = listOf("HtmlBreakMRU");
    EXPECT_EQ(list, TStrings({"<hr>"})) << "blank entries go, a text differing in case is not added";
    list = listOf("TextBreakMRU");
    EXPECT_EQ(list, TStrings({"~~~"}));
    list = listOf("HeaderMRU");
    EXPECT_EQ(list, TStrings({S(header)})) << "a deleted file drops out of the history";
    // Written by the page while the dialog was open. Both this section and the list entry for it
    // must have survived OK.
    EXPECT_EQ(ini.ReadString("Publisher_1", "Name", ""), "Inkwell");
    list = listOf("Publishers");
    EXPECT_EQ(list, TStrings({"1"}));
}

// Takes a picture of memory, file, font and timer before the dialog opens, changes a control
// behind each of them, cancels, and compares. A setting that is applied while the dialog is still
// open would show up here.
TEST(OptionsTransfer, CancelChangesNothing)
{
    OptionsStudio st;
    {
        TBigIniFile& ini = st.settings();
        ini.WriteInteger("Options", "OnNoFile", 3);
        ini.WriteString("Dialogs", "FTP_Server", "a");
        ASSERT_TRUE(ini.UpdateFile());
    }
    // Has to be a copy: a reference would follow the settings and compare equal to itself whatever
    // the dialog did.
    const TSettings before = st.w.prefs().Settings;
    // Taken after UpdateFile, so the two seeded values are part of the picture and a change to the
    // FTP server would be seen.
    const TStrings fileBefore = sectionsWithoutHistories(st.settingsFile());
    const QFont fontBefore = st.w.ui.rtfEditor->font();
    const int autoSaveMs = st.w.tmrAutoSave->interval();
    st.runSettings([](TfrmDLGOptions& d) {
        control<QComboBox>(d, "cboOnNoFile")->setCurrentIndex(0);
        control<QSpinBox>(d, "seAutoSaveInterval")->setValue(42);
        control<QLineEdit>(d, "txtFTP_Server")->setText(QStringLiteral("b"));
        // Font and word wrap act on the visible editor and not just on stored values, which is why
        // the editor's font and the action's check mark are compared as well.
        control<QComboBox>(d, "cboEditor_Font")->setEditText(QStringLiteral("Serif"));
        control<QCheckBox>(d, "chkEditor_WordWrap")->setChecked(false);
        return 0;
    });
    EXPECT_TRUE(st.w.prefs().Settings == before);
    EXPECT_EQ(sectionsWithoutHistories(st.settingsFile()), fileBefore);
    EXPECT_EQ(st.w.ui.rtfEditor->font(), fontBefore);
    EXPECT_EQ(st.w.tmrAutoSave->interval(), autoSaveMs);
    EXPECT_TRUE(st.act("actSettingsWordWrap")->isChecked());
}

// Goes round once: typed, stored, looked for in the raw file, read back through the credential
// reader, and shown again by a second dialog.
TEST(OptionsTransfer, FtpUserNameIsStoredOnlyProtected)
{
    OptionsStudio st;
    st.runSettings([](TfrmDLGOptions& d) {
        // The field masks its text on screen.
        EXPECT_EQ(control<QLineEdit>(d, "txtFTP_Username")->echoMode(), QLineEdit::Password);
        control<QLineEdit>(d, "txtFTP_Username")->setText(QStringLiteral("novelist"));
        return 1;
    });
    // The bytes are searched as they are, without the settings reader, so the plain name would be
    // found under any key or section.
    const QByteArray raw = testenv::readFile(QString::fromStdString(st.settingsFile()));
    EXPECT_FALSE(raw.contains("novelist"));
    TBigIniFile ini = reread(st);
    // Without this check the search above would also succeed if the name had not been stored at
    // all.
    const std::string stored = ini.ReadString("Dialogs", "FTP_Username", "");
    EXPECT_FALSE(stored.empty());
    // Reading goes through the same section, key and kind as the storing. ReadString gives just
    // the stored form, so code that needs the name must use this function.
    EXPECT_EQ(ReadStoredCredential(ini, "Dialogs", "FTP_Username", TCredentialKind::UserName), "novelist");
    // Shown plain the next time.
    st.runSettings([](TfrmDLGOptions& d) {
        EXPECT_EQ(control<QLineEdit>(d, "txtFTP_Username")->text(), QStringLiteral("novelist"));
        return 0;
    });
}

// Both switches start off and the FTP backup starts on. The boxes are then moved to zero and to a
// real interval, to tell a fill by the program from a change made while the dialog is open.
TEST(OptionsTransfer, IntervalBoxesTickTheirSwitchesOnlyOnUserChanges)
{
    OptionsStudio st;
    st.act("actSettingsAutoSave")->setChecked(false);
    st.w.prefs().Settings.EnabledTimedBU = false;
    st.w.prefs().Settings.EnableFTPBackup = true;
    st.runSettings([](TfrmDLGOptions& d) {
        auto* autoSave = control<QCheckBox>(d, "chkGeneral_AutoSave");
        auto* timed = control<QCheckBox>(d, "chkEnableTimedBackups");
        // The fill set the interval boxes without ticking anything.
        EXPECT_FALSE(autoSave->isChecked());
        EXPECT_FALSE(timed->isChecked());
        // Zero comes first for two reasons: it must not tick the switch, and a spin box signals
        // nothing when it is given the value it already has, so the 5 that follows is sure to
        // count as a change.
        control<QSpinBox>(d, "seAutoSaveInterval")->setValue(0);
        EXPECT_FALSE(autoSave->isChecked());
        control<QSpinBox>(d, "seAutoSaveInterval")->setValue(5);
        EXPECT_TRUE(autoSave->isChecked());
        // A change to zero is no interval either, so the timed backup stays off and its timer is
        // expected to be idle after OK.
        control<QSpinBox>(d, "seTimedINT")->setValue(0);
        EXPECT_FALSE(timed->isChecked());
        // Notifications off disables the notifier choice at once.
        control<QCheckBox>(d, "chkGeneral_ShowNotifications")->setChecked(false);
        EXPECT_FALSE(control<QComboBox>(d, "cboNotifierType")->isEnabled());
        // The FTP switch was on when the dialog opened and nobody unticks it. The zero interval
        // alone has to turn it off.
        control<QSpinBox>(d, "seFTPInterval")->setValue(0);
        return 1;
    });
    // The tick set by the interval box went through OK into the window's action, which is where
    // auto-save is switched.
    EXPECT_TRUE(st.act("actSettingsAutoSave")->isChecked());
    EXPECT_FALSE(st.w.prefs().Settings.ShowNotifications);
    EXPECT_FALSE(st.w.tmrTimedBU->isActive());
    // No FTP interval: FTP backup off in memory, though the file keeps what was written.
    EXPECT_FALSE(st.w.prefs().Settings.EnableFTPBackup);
}

// The page shows the lines of two fields or more; left alone, its OK writes nothing of the list: the
// lines stay as found, those it cannot show too.
TEST(OptionsTransfer, QuickCorrectRowsShowTheListAndAPageLeftAloneWritesNothing)
{
    // Memory and file are given the same three lines, so a change to either of them can be told
    // afterwards. "broken line" has no separator and thus one field; the other two have at least
    // two.
    OptionsStudio st;
    // The list as the session read it from its file.
    st.w.prefs().QuickCorrectList = {"teh|the|||", "broken line", "adn|and"};
    // The file helper takes a path relative to the test home, so the home and the slash after it
    // are cut off. With a home of 6 characters, mid(7) leaves the relative part.
    testenv::writeFile(Q(st.w.prefs().Paths.AutoCorrectFileName).mid(testenv::home().size() + 1),
                       "teh|the|||\r\nbroken line\r\nadn|and\r\n");
    st.runSettings([](TfrmDLGOptions& d) {
        auto* rows = control<QTreeWidget>(d, "lvAutoCorrect");
        // Two of three lines: the one with a single field has no row.
        EXPECT_EQ(rows->topLevelItemCount(), 2);
        // The page keeps its rows sorted by the text to correct.
        EXPECT_EQ(rows->topLevelItem(0)->text(0), QStringLiteral("adn"));
        EXPECT_EQ(rows->topLevelItem(0)->text(1), QStringLiteral("and"));
        // The tree changes the page on a click only.
        const auto nodes = d.tvOptions->findItems(QStringLiteral("Black Box"), Qt::MatchExactly | Qt::MatchRecursive);
        // The whole tree is searched for the full caption, so the node is found however deeply it
        // is nested, and a second node of that name would fail here.
        EXPECT_EQ(nodes.size(), 1);
        // The handler is called directly with the node, in place of a mouse click, and again the
        // failed count above would not have stopped the test.
        if (!nodes.isEmpty())
            d.tvOptionsClick(nodes[0]);
        EXPECT_EQ(d.nbOptions->currentWidget()->objectName(), QStringLiteral("pgBlackBox"));
        return 1;
    });
    // "teh" is still first although the page showed "adn" first. Had OK written the rows back, the
    // order would be the sorted one, the line with one field would be gone and the spare
    // separators might be too.
    EXPECT_EQ(st.w.prefs().QuickCorrectList, TStrings({"teh|the|||", "broken line", "adn|and"}));
    EXPECT_EQ(testenv::readFile(Q(st.w.prefs().Paths.AutoCorrectFileName)), QByteArray("teh|the|||\r\nbroken line\r\nadn|and\r\n"));
}

// A round trip: settings are put in memory, OK is pressed on an untouched dialog, and the file it
// wrote is loaded the way start-up does it. Both a control that alters its value in passing and a
// key that is written under one name and read under another would break it.
TEST(OptionsTransfer, OkWithoutEditsWritesWhatStartUpReadsBack)
{
    OptionsStudio st;
    TSettings& s = st.w.prefs().Settings;
    // Values away from every default, so that a key left unwritten or written wrongly shows.
    s.ShowNotifications = false;
    s.OnNewType = 2;
    s.NotifierType = 1;
    s.ModifyOnLoad = true;
    s.DefaultChapterGoal = 2345;
    s.Author = "A. Author";
    s.Email = "a@b.c";
    s.EditorWWW = "http://ed.example";
    s.FTPInterval = 30;
    // Whole minutes on purpose: 120000 ms is shown as 2 and comes back as 120000, where 90000
    // would return as 60000.
    s.TimedInt = 120000;
    s.AutoSaveTimer = 9;
    s.DefaultZoom = "2.0";
    s.HTMLBreak = "<hr class=x>";
    s.DropCap = true;
    s.UseChapterHeaders = false;
    // The editor's own look is what the editor page shows.
    st.w.ui.rtfEditor->SetEditorFont("DejaVu Serif", 14, clNavy);
    st.w.ui.rtfEditor->SetBackgroundColor(clCream);
    s.ExportText(settingkeys::TExportPart::ANClose, settingkeys::TExportFormat::BBCode) = "[/i]";
    st.w.tmrUpdateControlsTimer();
    // Returning 1 without touching a control makes OK store just what the fill has put there.
    st.runSettings([](TfrmDLGOptions&) { return 1; });

    const TSettings shown = st.w.prefs().Settings;
    // Starts as a copy of the settings after OK; LoadSettings then replaces what it reads from the
    // file. The comparison below goes field by field, because the program may hold other fields
    // that this test makes no statement about.
    TSettings loaded = shown;
    LoadSettings(reread(st), loaded);
    // The comparisons are made while the table is built, and the loop reports them under their
    // names. A failure therefore names the setting, and the rest are still checked. A new setting
    // needs a line here to be covered.
    for (const auto& [name, equal] : std::initializer_list<std::pair<const char*, bool>>{
             {"ShowNotifications", loaded.ShowNotifications == shown.ShowNotifications},
             {"OnNewType", loaded.OnNewType == shown.OnNewType},
             {"NotifierType", loaded.NotifierType == shown.NotifierType},
             {"ModifyOnLoad", loaded.ModifyOnLoad == shown.ModifyOnLoad},
             {"DefaultChapterGoal", loaded.DefaultChapterGoal == shown.DefaultChapterGoal},
             {"Author", loaded.Author == shown.Author},
             {"Email", loaded.Email == shown.Email},
             {"EditorWWW", loaded.EditorWWW == shown.EditorWWW},
             {"FTPInterval", loaded.FTPInterval == shown.FTPInterval},
             {"TimedInt", loaded.TimedInt == shown.TimedInt},
             {"AutoSaveTimer", loaded.AutoSaveTimer == shown.AutoSaveTimer},
             {"DefaultZoom", loaded.DefaultZoom == shown.DefaultZoom},
             {"HTMLBreak", loaded.HTMLBreak == shown.HTMLBreak},
             {"DropCap", loaded.DropCap == shown.DropCap},
             {"UseChapterHeaders", loaded.UseChapterHeaders == shown.UseChapterHeaders},
             {"Font_ColorFG", loaded.Font_ColorFG == shown.Font_ColorFG},
             {"Font_ColorBG", loaded.Font_ColorBG == shown.Font_ColorBG},
             {"Font_Size", loaded.Font_Size == shown.Font_Size},
             {"Font_Name", loaded.Font_Name == shown.Font_Name},
             {"Export", loaded.Export == shown.Export},
             {"ExportDir", loaded.ExportDir == shown.ExportDir},
             {"BackupDir", loaded.BackupDir == shown.BackupDir},
         })
        EXPECT_TRUE(equal) << name;
    // The table compares the dialog's result with the file and would be content if both were wrong
    // in the same way. These lines tie the result to the values put in at the start.
    EXPECT_EQ(shown.DefaultChapterGoal, 2345);
    EXPECT_EQ(shown.TimedInt, 120000);
    // This colour was given to the editor and not to the settings, so it can have come here just
    // by way of the editor page.
    EXPECT_EQ(shown.Font_ColorBG, clCream);
    EXPECT_EQ(shown.Font_Name, "DejaVu Serif");
    EXPECT_EQ(shown.Font_Size, 14);
}

// The font has two sizes: the chosen one, which is stored and shown, and the drawn one, which is
// the chosen size times the zoom. The test keeps them apart through OK, a zoom change and a second
// opening.
TEST(OptionsTransfer, EditorFontIsAppliedKeptThroughZoomAndShownAgain)
{
    OptionsStudio st;
    st.runSettings([](TfrmDLGOptions& d) {
        control<QComboBox>(d, "cboEditor_Font")->setEditText(QStringLiteral("DejaVu Serif"));
        control<QSpinBox>(d, "seEditor_FontSize")->setValue(20);
        return 1;
    });
    TChapterEditor& ed = *st.w.ui.rtfEditor;
    EXPECT_EQ(ed.FontName(), "DejaVu Serif");
    EXPECT_EQ(ed.FontSize(), 20);
    // Showing a chapter sets the zoom; the chosen font must survive it.
    ed.SetZoomFactor(2.0);
    // value(0) gives an empty string for an empty list, so a font without families fails the
    // comparison and does not crash.
    EXPECT_EQ(ed.font().families().value(0), QStringLiteral("DejaVu Serif"));
    // 20 points at a factor of 2.0 are drawn as 40, while the file still holds 20.
    EXPECT_EQ(ed.font().pointSizeF(), 40);
    EXPECT_EQ(reread(st).ReadString("Options", "Font_Name", ""), "DejaVu Serif");
    EXPECT_EQ(reread(st).ReadInteger("Options", "Font_Size", 0), 20);

    // Opened again, the page shows the font and size in use (not the zoomed size); a font box left
    // empty does not wipe the stored font.
    st.runSettings([](TfrmDLGOptions& d) {
        EXPECT_EQ(control<QComboBox>(d, "cboEditor_Font")->currentText(), QStringLiteral("DejaVu Serif"));
        EXPECT_EQ(control<QSpinBox>(d, "seEditor_FontSize")->value(), 20);
        // An empty font name counts as no choice: the name in the file and the one in the editor
        // both stay.
        control<QComboBox>(d, "cboEditor_Font")->setEditText(QString());
        return 1;
    });
    EXPECT_EQ(reread(st).ReadString("Options", "Font_Name", ""), "DejaVu Serif");
    EXPECT_EQ(ed.FontName(), "DejaVu Serif");
}
