/*
 * Carries option values between the settings file, the structures in memory and the dialog's
 * controls. ReadOptionsFileValues fetches the values that TSettings does not hold,
 * FillOptionsDialog shows both structures, ReadOptionsDialog takes them back from the controls,
 * and WriteOptionsValues puts them into the settings object. Three tables tie a control to a field
 * and a key, and the last three of these functions walk them, so one new row covers showing,
 * reading and writing. The remaining functions fill lists that pages of the dialog manage
 * themselves.
 */
#include "options/OptionsTransfer.h"
#include "options/OptionsDictionaryPage.h"
#include "options/OptionsQuickCorrectPage.h"

#include "core/CaseBlindLists.h"
#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "options/OptionsWidgets.h"
#include "options/uDLGOptions.h"
#include "platform/Str.h"
#include "projects/FtpSettings.h"
#include "options/OptionsPublisherPage.h"
#include "tools/PublisherRecords.h"
#include "window/WriterRows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>

namespace sk = settingkeys;

namespace {

constexpr const char* kDialogs = "Dialogs";

// One row links a check box, found by its object name, to a member of TSettings and to the key it
// is stored under. The member pointer lets the same loop serve any settings object.
struct TBoolRow {
    const char* control;
    bool TSettings::*field;
    const TBoolSetting* key;
};
// The check boxes that show a plain boolean setting.
const TBoolRow kBools[] = {
    {"chkGeneral_AutoCorrect", &TSettings::AutoCorrect, &sk::AutoCorrect},
    {"chkGeneral_ShowNotifications", &TSettings::ShowNotifications, &sk::ShowNotifications},
    {"chkGeneral_AutoOpenOnExport", &TSettings::AutoOpenOnExport, &sk::AutoOpenOnExport},
    {"chkGeneral_IncludeZizaValues", &TSettings::IncludeZizaValues, &sk::IncludeZizaValues},
    {"chkUpdateCILOND", &TSettings::UpdateCILOND, &sk::UpdateCILOND},
    {"chkDontIncludeSceneTag", &TSettings::DontIncludeSceneTag, &sk::DontIncludeSceneTag},
    {"chkViewSceneProgressBar", &TSettings::ViewSceneProgressBar, &sk::ViewSceneProgressBar},
    {"chkOnNewShowProperties", &TSettings::OnNewShowProperties, &sk::OnNewShowProperties},
    {"chkNotificationOnArc", &TSettings::NotificationOnArc, &sk::NotificationOnArc},
    {"chkSoundOnArc", &TSettings::SoundOnArc, &sk::SoundOnArc},
    {"chkInformOnUpdate", &TSettings::InformOnUpdate, &sk::InformOnUpdate},
    {"chkModifyOnLoad", &TSettings::ModifyOnLoad, &sk::ModifyOnLoad},
    {"chkEditor_WordWrap", &TSettings::WordWrap, &sk::WordWrap},
    {"chkDefaultToFirstViewpoint", &TSettings::DefaultToFirstViewpoint, &sk::DefaultToFirstViewpoint},
    {"chkGeneral_AutoSave", &TSettings::AutoSave, &sk::AutoSave},
    {"chkGeneral_AutoBackup", &TSettings::AutoBackup, &sk::AutoBackup},
    {"chkAutoSaveToProject", &TSettings::SaveToProject, &sk::SaveToProject},
    {"chkBackupOnNewChapter", &TSettings::DoBackupOnNewChapter, &sk::DoBackupOnNewChapter},
    {"chkEnableTimedBackups", &TSettings::EnabledTimedBU, &sk::EnabledTimedBU},
    {"chkEnableQuilBAK", &TSettings::EnableQuilBak, &sk::EnableQuilBak},
    {"chkEnableFTPBackup", &TSettings::EnableFTPBackup, &sk::EnableFTPBackup},
    {"chkGeneral_BlackBox", &TSettings::EnableBlackBox, &sk::EnableBlackBox},
    {"chkFancyQuotes", &TSettings::ExportFancyQuote, &sk::ExportFancyQuote},
    {"chkHTMLSceneTogether", &TSettings::HTMLScenesKeepTogether, &sk::HTMLScenesKeepTogether},
    {"chkModifyOnExport", &TSettings::ModifyOnExport, &sk::ModifyOnExport},
    {"chkHTMLTextIndent", &TSettings::HTMLTextIndent, &sk::HTMLTextIndent},
    {"chkHTMLParaTogether", &TSettings::HTMLParaKeepTogether, &sk::HTMLParaKeepTogether},
    {"chkDropCap", &TSettings::DropCap, &sk::DropCap},
    {"chkConvertToSingle", &TSettings::ConvertToSingle, &sk::ConvertToSingle},
    {"chkUseTextBreaks", &TSettings::UseTextBreak, &sk::UseTextBreak},
    {"chkBreaks", &TSettings::UseHTMLBreak, &sk::UseHTMLBreak},
    {"chkProj_ZizaTags", &TSettings::ZizaTags, &sk::ZizaTags},
    {"chkBreakBeforeScene", &TSettings::BreakBeforeScene, &sk::BreakBeforeScene},
    {"chkOutputToUTF", &TSettings::OutputToUTF, &sk::OutputToUTF},
    {"chkStripSceneHeaders", &TSettings::ExportStripSceneHeaders, &sk::ExportStripSceneHeaders},
    {"chkChapterHeaders", &TSettings::UseChapterHeaders, &sk::UseChapterHeaders},
    {"chkGatherTags", &TSettings::GatherTags, &sk::GatherTags},
};

// As for the check boxes, but the control is either a drop-down or a number box, and the row has
// to say which, as the two are read through different calls.
struct TIntRow {
    const char* control;
    std::int32_t TSettings::*field;
    const TIntSetting* key;
    bool combo; // an item index rather than a number box
};
// For the three drop-downs the stored number is the position of the item, so reordering their
// items would change the meaning of settings already saved.
const TIntRow kInts[] = {
    {"cboOnNew", &TSettings::OnNewType, &sk::OnNewType, true},
    {"cboOnNoFile", &TSettings::OnNoFile, &sk::OnNoFile, true},
    {"cboNotifierType", &TSettings::NotifierType, &sk::NotifierType, true},
    {"seChapterGoal", &TSettings::DefaultChapterGoal, &sk::DefaultChapterGoal, false},
    {"seFTPInterval", &TSettings::FTPInterval, &sk::FTPInterval, false},
    {"seEditor_FontSize", &TSettings::Font_Size, &sk::Font_Size, false},
};

// The texts go through line edits. A folder row is normalised by folderText both when shown and
// when read back, so the text has the same form in the box and in TSettings.
struct TTextRow {
    const char* control;
    std::string TSettings::*field;
    const TTextSetting* key;
    bool folder; // stored with a trailing "/"
};
const TTextRow kTexts[] = {
    {"txtDefault_Author", &TSettings::Author, &sk::Author, false},
    {"txtDefault_Email", &TSettings::Email, &sk::Email, false},
    {"txtDefault_Website", &TSettings::Website, &sk::Website, false},
    {"txtProj_Copyright", &TSettings::Copyright, &sk::Copyright, false},
    {"txtEditor_Name", &TSettings::EditorName, &sk::EditorName, false},
    {"txtEditorEMail", &TSettings::EditorEMAIL, &sk::EditorEMAIL, false},
    {"txtEditorWWW", &TSettings::EditorWWW, &sk::EditorWWW, false},
    {"deDocument", &TSettings::DocumentDir, &sk::DocumentDir, true},
    {"deExport", &TSettings::ExportDir, &sk::ExportDir, true},
    {"deMedia", &TSettings::MediaDir, &sk::MediaDir, true},
    {"deInterchange", &TSettings::InterchangeDir, &sk::InterchangeDir, true},
    {"deBackup", &TSettings::BackupDir, &sk::BackupDir, true},
    {"feGeneral_Calibre", &TSettings::Calibre, &sk::Calibre, false},
    {"feGeneral_ProofingTool", &TSettings::ProofEXE, &sk::ProofEXE, false},
    {"feGeneral_DefaultChapterFile", &TSettings::DefaultChapterFile, &sk::DefaultChapterFile, false},
    {"feSounds_Project", &TSettings::ProjectGoalSound, &sk::ProjectGoalSound, false},
    {"feSounds_Chapter", &TSettings::ChapterGoalSound, &sk::ChapterGoalSound, false},
    {"feSounds_Achievement", &TSettings::AchievementSound, &sk::AchievementSound, false},
    {"feSounds_DailyGoalSound", &TSettings::DailyGoalSound, &sk::DailyGoalSound, false},
    {"feSounds_MonthlyGoalSound", &TSettings::MonthlyGoalSound, &sk::MonthlyGoalSound, false},
    {"feIdeasFile", &TSettings::IdeasFile, &sk::IdeasFile, false},
    {"feRegistryFile", &TSettings::RegistryFile, &sk::RegistryFile, false},
    {"feSubmissionFile", &TSettings::SubmissionFile, &sk::SubmissionFile, false},
};

// Some texts are written under another key than Key; when WrittenKey is null both are the same.
std::string writtenKey(const TTextSetting& k) { return k.WrittenKey ? k.WrittenKey : k.Key; }

// An empty folder stays empty, so that a folder not set can still be told from a real path.
std::string folderText(const std::string& s) { return s.empty() ? s : AddBackslash(s); }

// Also true for an empty string, where the search finds nothing either.
bool blank(const std::string& s) { return s.find_first_not_of(" \t\r\n") == std::string::npos; }

// Drops blank entries but keeps the order and leaves the others as they are, with any spaces at
// their ends.
TStrings nonBlank(const TStrings& in)
{
    TStrings out;
    for (const std::string& s : in)
        if (!blank(s))
            out.push_back(s);
    return out;
}

// The text is set last because adding the first item to an empty drop-down selects it and would
// put that item's text in the edit box.
void fillCombo(QComboBox* c, const TStrings& items, const std::string& text)
{
    c->clear();
    for (const std::string& i : items)
        c->addItem(Q(i));
    c->setEditText(Q(text));
}

TStrings comboItems(const QComboBox* c)
{
    TStrings out;
    for (int i = 0; i < c->count(); ++i)
        out.push_back(S(c->itemText(i)));
    return out;
}

// The history of a break drop-down plus its text when new (letter case aside).
TStrings breakHistory(const QComboBox* c)
{
    TStrings out = comboItems(c);
    const QString text = c->currentText();
    // With the history "***" and the text "---" the result is both, the new one at the end. Text
    // already in the list, letter case aside, is not added again, and the order does not change
    // with use.
    if (!HoldsIgnoringCase(out, S(text)))
        out.push_back(S(text));
    return out;
}

TStrings memoLines(const QPlainTextEdit* m)
{
    TStrings out;
    const QString text = m->toPlainText();
    // Splitting an empty text would give one empty line, while an empty box has to come back as no
    // lines at all.
    if (text.isEmpty())
        return out;
    for (const QString& l : text.split(QLatin1Char('\n')))
        out.push_back(S(l));
    return out;
}

// The reverse of memoLines: a list shown through this and read back unedited gives the same lines,
// as long as no entry has a line break inside.
QString joinLines(const TStrings& lines)
{
    QStringList l;
    for (const std::string& s : lines)
        l << Q(s);
    return l.join(QLatin1Char('\n'));
}

} // namespace

TOptionsFileValues ReadOptionsFileValues(const TBigIniFile& ini)
{
    TOptionsFileValues f;
    // The spelling of these keys is the one in the settings file, and WriteOptionsValues uses it
    // too. Correcting it in one place would make the stored choice unreadable and bring back the
    // default.
    f.FocusChapterProgress = ini.ReadBool(sk::kOptions, "Focus_ChapterProgres", true);
    f.FocusInformationFooter = ini.ReadBool(sk::kOptions, "Focus_InfomationFooter", true);
    f.FocusScene = ini.ReadBool(sk::kOptions, "Focus_Scene", false);
    f.FtpServer = ini.ReadString(kDialogs, "FTP_Server", "");
    // Each default here applies when the key is absent, so a settings file without FTP entries
    // shows port 21 and the directory "/".
    f.FtpPort = ini.ReadInteger(kDialogs, "FTP_Port", 21);
    f.FtpDirectory = ini.ReadString(kDialogs, "FTP_Directory", "/");
    // The user name is kept as a stored credential, so it is read through its own routine and not
    // as a plain string.
    f.FtpUserName = ReadStoredCredential(ini, kDialogs, "FTP_Username", TCredentialKind::UserName);
    f.DoPoke = ini.ReadBool(sk::kOptions, "DoPoke", true);
    ini.ReadNumberedList("Pokes", f.Pokes);
    f.Pokes = nonBlank(f.Pokes);
    // Unlike the other lists here, the tag cloud keeps its blank entries.
    ini.ReadNumberedList("GlobalTagCloud", f.GlobalTagCloud);
    ini.ReadNumberedList("HTMLBreakMRU", f.HTMLBreakMRU);
    f.HTMLBreakMRU = nonBlank(f.HTMLBreakMRU);
    ini.ReadNumberedList("TextBreakMRU", f.TextBreakMRU);
    f.TextBreakMRU = nonBlank(f.TextBreakMRU);
    // File histories offer only files that are still there.
    for (auto [section, list] : {std::pair{"HeaderMRU", &f.HeaderMRU}, std::pair{"FooterMRU", &f.FooterMRU}}) {
        // Entries whose file is missing do not reach the drop-down, and ReadOptionsDialog rebuilds
        // the history from the drop-down. Writing the dialog's values therefore also removes them
        // from the stored list.
        TStrings all;
        ini.ReadNumberedList(section, all);
        for (const std::string& s : nonBlank(all))
            if (QFileInfo::exists(Q(s)))
                list->push_back(s);
    }
    return f;
}

void FillOptionsDialog(TfrmDLGOptions& dlg, const TSettings& s, const TOptionsFileValues& f)
{
    // Marks the changes below as made by the program. It must be lowered again at the end, or the
    // dialog would go on taking the user's changes for its own.
    dlg.Filling = true;
    fillCombo(dlg.ctl<QComboBox>("cboProj_HTMLBreak"), f.HTMLBreakMRU, s.HTMLBreak);
    fillCombo(dlg.ctl<QComboBox>("cboProj_TextBreak"), f.TextBreakMRU, s.TextBreak);
    dlg.ctl<QCheckBox>("chkPoke")->setChecked(f.DoPoke);
    auto* pokes = dlg.ctl<QListWidget>("lbPoke");
    pokes->clear();
    for (const std::string& p : f.Pokes)
        pokes->addItem(Q(p));
    auto* cloud = dlg.ctl<QListWidget>("lbGlobalTagCloud");
    cloud->clear();
    for (const std::string& t : f.GlobalTagCloud)
        cloud->addItem(Q(t));
    // The header and footer histories start with empty text, since they offer files to pick and
    // show no current value.
    fillCombo(dlg.ctl<QComboBox>("cboHeaderMRU"), f.HeaderMRU, "");
    fillCombo(dlg.ctl<QComboBox>("cboFooterMRU"), f.FooterMRU, "");

    for (const TBoolRow& r : kBools)
        dlg.ctl<QCheckBox>(r.control)->setChecked(s.*r.field);
    // A number box limits what it is given to its own range, so a stored value outside that range
    // is shown, and later read back, as the nearest one allowed.
    for (const TIntRow& r : kInts) {
        if (r.combo)
            dlg.ctl<QComboBox>(r.control)->setCurrentIndex(s.*r.field);
        else
            dlg.ctl<QSpinBox>(r.control)->setValue(s.*r.field);
    }
    for (const TTextRow& r : kTexts)
        dlg.ctl<QLineEdit>(r.control)->setText(Q(r.folder ? folderText(s.*r.field) : s.*r.field));
    // For showing only: ReadOptionsDialog does not take this box back, so text typed here would
    // not change LastFile.
    dlg.ctl<QLineEdit>("feGeneral_LastFile")->setText(Q(s.LastFile));
    dlg.ctl<QComboBox>("cboEditor_Font")->setEditText(Q(s.Font_Name));
    optionsui::setButtonColor(dlg.ctl<QPushButton>("btnEditor_ColorFG"), ToQColor(s.Font_ColorFG));
    optionsui::setButtonColor(dlg.ctl<QPushButton>("btnEditor_ColorBG"), ToQColor(s.Font_ColorBG));
    // The second entry is chosen when the stored text matches none of the five. The index found is
    // used directly in the drop-down, so its items must stand in the order of kZoomTexts.
    int zoom = 1;
    for (int i = 0; i < 5; ++i)
        if (s.DefaultZoom == kZoomTexts[i])
            zoom = i;
    dlg.ctl<QComboBox>("cboDefaultZoom")->setCurrentIndex(zoom);
    dlg.ctl<QSpinBox>("seAutoSaveInterval")->setValue(s.AutoSaveTimer);
    // The box counts in units of 60000 and the division drops the rest: 900000 shows as 15, while
    // 90000 shows as 1 and would be read back as 60000.
    dlg.ctl<QSpinBox>("seTimedINT")->setValue(s.TimedInt / 60000);
    dlg.ctl<QPlainTextEdit>("memHeader")->setPlainText(joinLines(s.OptionsHTMLHeader));
    dlg.ctl<QPlainTextEdit>("memFooter")->setPlainText(joinLines(s.OptionsHTMLFooter));
    // One drop-down for each pair of export part and format; tagCombo finds it by the same two
    // indexes that address the Export array.
    for (int part = 0; part < sk::kExportPartCount; ++part)
        for (int format = 0; format < sk::kExportFormatCount; ++format)
            dlg.tagCombo(part, format)->setEditText(Q(s.Export[part][format]));

    dlg.ctl<QCheckBox>("chkFocus_ChapterProgress")->setChecked(f.FocusChapterProgress);
    dlg.ctl<QCheckBox>("chkFocus_InformationFooter")->setChecked(f.FocusInformationFooter);
    dlg.ctl<QCheckBox>("chkFocus_SceneSelector")->setChecked(f.FocusScene);
    dlg.ctl<QLineEdit>("txtFTP_Server")->setText(Q(f.FtpServer));
    dlg.ctl<QSpinBox>("seFTP_Port")->setValue(f.FtpPort);
    dlg.ctl<QLineEdit>("txtFTP_Directory")->setText(Q(f.FtpDirectory));
    // A name made of spaces is shown as an empty box.
    dlg.ctl<QLineEdit>("txtFTP_Username")->setText(Q(blank(f.FtpUserName) ? std::string() : f.FtpUserName));
    dlg.Filling = false;
    // Called by hand after the flag is lowered, so that it runs once on the final state of the
    // check box.
    dlg.chkGeneral_ShowNotificationsChange();
}

// Fields without a control, such as LastFile, keep their value, so s should come in holding the
// current settings and not a fresh object.
void ReadOptionsDialog(const TfrmDLGOptions& dlg, TSettings& s, TOptionsFileValues& f)
{
    for (const TBoolRow& r : kBools)
        s.*r.field = dlg.ctl<QCheckBox>(r.control)->isChecked();
    // A drop-down with nothing selected gives -1 here, and that is what goes into the field.
    for (const TIntRow& r : kInts)
        s.*r.field = r.combo ? dlg.ctl<QComboBox>(r.control)->currentIndex() : dlg.ctl<QSpinBox>(r.control)->value();
    for (const TTextRow& r : kTexts) {
        const std::string text = S(dlg.ctl<QLineEdit>(r.control)->text());
        // "/home/docs" typed in a folder box becomes "/home/docs/"; file names and other texts are
        // taken as typed.
        s.*r.field = r.folder ? folderText(text) : text;
    }
    // A font box left empty (a theme deleted or reset) showed no font: the stored one stays.
    if (const QString font = dlg.ctl<QComboBox>("cboEditor_Font")->currentText().trimmed(); !font.isEmpty())
        s.Font_Name = S(font);
    s.Font_ColorFG = FromQColor(optionsui::buttonColor(dlg.ctl<QPushButton>("btnEditor_ColorFG")));
    s.Font_ColorBG = FromQColor(optionsui::buttonColor(dlg.ctl<QPushButton>("btnEditor_ColorBG")));
    const int zoom = dlg.ctl<QComboBox>("cboDefaultZoom")->currentIndex();
    // With nothing selected the index is -1, which would read outside the table, so the stored
    // zoom text stays.
    if (zoom >= 0 && zoom < 5)
        s.DefaultZoom = kZoomTexts[zoom];
    const int autoSave = dlg.ctl<QSpinBox>("seAutoSaveInterval")->value();
    // Zero or less becomes 5, so the interval kept in the settings is at least 1.
    s.AutoSaveTimer = autoSave <= 0 ? 5 : autoSave;
    // The reverse of the division in FillOptionsDialog: 15 in the box is kept as 900000.
    s.TimedInt = dlg.ctl<QSpinBox>("seTimedINT")->value() * 60000;
    s.HTMLBreak = S(dlg.ctl<QComboBox>("cboProj_HTMLBreak")->currentText());
    s.TextBreak = S(dlg.ctl<QComboBox>("cboProj_TextBreak")->currentText());
    s.OptionsHTMLHeader = memoLines(dlg.ctl<QPlainTextEdit>("memHeader"));
    s.OptionsHTMLFooter = memoLines(dlg.ctl<QPlainTextEdit>("memFooter"));
    // Takes every part, including those that WriteOptionsValues does not write, so the settings in
    // memory are complete while the file gets a part of them.
    for (int part = 0; part < sk::kExportPartCount; ++part)
        for (int format = 0; format < sk::kExportFormatCount; ++format)
            s.Export[part][format] = S(dlg.tagCombo(part, format)->currentText());

    f.FocusChapterProgress = dlg.ctl<QCheckBox>("chkFocus_ChapterProgress")->isChecked();
    f.FocusInformationFooter = dlg.ctl<QCheckBox>("chkFocus_InformationFooter")->isChecked();
    f.FocusScene = dlg.ctl<QCheckBox>("chkFocus_SceneSelector")->isChecked();
    f.FtpServer = S(dlg.ctl<QLineEdit>("txtFTP_Server")->text());
    f.FtpPort = dlg.ctl<QSpinBox>("seFTP_Port")->value();
    f.FtpDirectory = S(dlg.ctl<QLineEdit>("txtFTP_Directory")->text());
    f.FtpUserName = S(dlg.ctl<QLineEdit>("txtFTP_Username")->text());
    f.DoPoke = dlg.ctl<QCheckBox>("chkPoke")->isChecked();
    // The list may still hold what was read from the file, so it is emptied before the rows are
    // added, or each entry would appear twice.
    f.Pokes.clear();
    const auto* pokes = dlg.ctl<QListWidget>("lbPoke");
    for (int i = 0; i < pokes->count(); ++i)
        f.Pokes.push_back(S(pokes->item(i)->text()));
    f.Pokes = nonBlank(f.Pokes);
    f.GlobalTagCloud.clear();
    const auto* cloud = dlg.ctl<QListWidget>("lbGlobalTagCloud");
    for (int i = 0; i < cloud->count(); ++i)
        f.GlobalTagCloud.push_back(S(cloud->item(i)->text()));
    // These two take in the current text as well, so a break typed by hand is offered next time.
    // The header and footer histories below take the items alone.
    f.HTMLBreakMRU = breakHistory(dlg.ctl<QComboBox>("cboProj_HTMLBreak"));
    f.TextBreakMRU = breakHistory(dlg.ctl<QComboBox>("cboProj_TextBreak"));
    f.HeaderMRU = comboItems(dlg.ctl<QComboBox>("cboHeaderMRU"));
    f.FooterMRU = comboItems(dlg.ctl<QComboBox>("cboFooterMRU"));
}

// Only changes the settings object it is given and does not call UpdateFile, so bringing the
// values to disk is up to the caller. The object can also be a scratch one, for comparing two
// states.
void WriteOptionsValues(TBigIniFile& ini, const TSettings& s, const TOptionsFileValues& f)
{
    for (const TBoolRow& r : kBools)
        ini.WriteBool(r.key->Section, r.key->Key, s.*r.field);
    for (const TIntRow& r : kInts)
        ini.WriteInteger(r.key->Section, r.key->Key, s.*r.field);
    // Goes through writtenKey, because a text may be stored under another key than the one in Key.
    for (const TTextRow& r : kTexts)
        ini.WriteString(r.key->Section, writtenKey(*r.key), s.*r.field);
    // The break texts, font, colours, zoom and intervals are written one by one, as they need a
    // conversion or a control of their own and have no row in the tables.
    ini.WriteString(sk::kOptions, sk::HTMLBreak.Key, s.HTMLBreak);
    ini.WriteString(sk::kOptions, sk::TextBreak.Key, s.TextBreak);
    if (!s.OptionsHTMLHeader.empty())
        ini.WriteNumberedList("Options_HTMLHeader", s.OptionsHTMLHeader);
    if (!s.OptionsHTMLFooter.empty())
        ini.WriteNumberedList("Options_HTMLFooter", s.OptionsHTMLFooter);
    // Thought and speech strings reach the file at shut-down.
    using P = sk::TExportPart;
    // Each of these six parts has one string for every export format, and ExportKey builds the key
    // from the pair. A new part has to be added to this list to be written here.
    for (P part : {P::Chapter, P::Tag, P::SceneOpen, P::SceneClose, P::ANOpen, P::ANClose})
        for (int format = 0; format < sk::kExportFormatCount; ++format)
            ini.WriteString(sk::kExport, ExportKey(part, static_cast<sk::TExportFormat>(format)),
                            s.ExportText(part, static_cast<sk::TExportFormat>(format)));
    ini.WriteBool(sk::kOptions, "Focus_ChapterProgres", f.FocusChapterProgress);
    ini.WriteBool(sk::kOptions, "Focus_InfomationFooter", f.FocusInformationFooter);
    ini.WriteBool(sk::kOptions, "Focus_Scene", f.FocusScene);
    ini.WriteString(sk::kOptions, sk::Font_Name.Key, s.Font_Name);
    ini.WriteColor(sk::kOptions, sk::Font_ColorFG.Key, s.Font_ColorFG);
    ini.WriteColor(sk::kOptions, sk::Font_ColorBG.Key, s.Font_ColorBG);
    // Stored as held in TSettings, in the full unit and not as the number shown in the box.
    ini.WriteInteger(sk::kOptions, sk::TimedInt.Key, s.TimedInt);
    ini.WriteNumberedList("HeaderMRU", f.HeaderMRU);
    ini.WriteNumberedList("FooterMRU", f.FooterMRU);
    // Server, port and directory go back under the keys ReadOptionsFileValues reads. The user name
    // is not among the values written by this function.
    ini.WriteString(kDialogs, "FTP_Server", f.FtpServer);
    ini.WriteInteger(kDialogs, "FTP_Port", f.FtpPort);
    ini.WriteString(kDialogs, "FTP_Directory", f.FtpDirectory);
    ini.WriteNumberedList("HtmlBreakMRU", f.HTMLBreakMRU);
    ini.WriteNumberedList("TextBreakMRU", f.TextBreakMRU);
    ini.WriteNumberedList("GlobalTagCloud", f.GlobalTagCloud);
    ini.WriteString(sk::kOptions, sk::DefaultZoom.Key, s.DefaultZoom);
    ini.WriteInteger(sk::kOptions, sk::AutoSaveTimer.Key, s.AutoSaveTimer);
    ini.WriteBool(sk::kOptions, "DoPoke", f.DoPoke);
    // Blank entries were already dropped by ReadOptionsDialog, so the numbering has no empty
    // places when f comes from there.
    ini.WriteNumberedList("Pokes", f.Pokes);
}

// This and the four functions below hand over to the page objects that manage the rows, so callers
// need the dialog only. The dialog must have created its quickCorrect and dictionary pages before
// any of them is called.
void FillQuickCorrectRows(TfrmDLGOptions& dlg, const TStrings& lines) { dlg.quickCorrect->setLines(lines); }

// Kept apart from QuickCorrectLines: the two ask the page for different results and cannot stand
// in for each other.
TStrings QuickCorrectShown(const TfrmDLGOptions& dlg) { return dlg.quickCorrect->shownLines(); }

TStrings QuickCorrectLines(const TfrmDLGOptions& dlg) { return dlg.quickCorrect->lines(); }

void FillDictionaryItems(TfrmDLGOptions& dlg, const TStrings& words) { dlg.dictionary->setWords(words); }

TStrings DictionaryItems(const TfrmDLGOptions& dlg) { return dlg.dictionary->words(); }

void FillPublisherRows(TfrmDLGOptions& dlg, TBigIniFile& ini)
{
    auto* rows = dlg.ctl<QTreeWidget>("lvPublishers");
    // Clearing deletes the old rows, so the function can be called again after the publishers have
    // changed.
    rows->clear();
    for (const std::string& guid : ReadPublisherList(ini)) {
        if (blank(guid))
            continue;
        TPublisherRecord r = ReadPublisher(ini, guid);
        // The list supplies the identifier, so the row carries exactly the one its record was read
        // by.
        r.GUID = guid;
        // A row created with the tree as its parent belongs to the tree, which deletes it, so no
        // pointer is kept here.
        ShowPublisherRow(*new TListRow(rows), r);
    }
}

void FillStoredLists(TfrmDLGOptions& dlg, const TBigIniFile& ini)
{
    // Pairs a section of names with the drop-down that offers them. The names alone are loaded;
    // what a theme or a chapter style contains is read when it is chosen.
    for (auto [section, combo] : {std::pair{"EditorThemes", "cboEditorTheme"}, std::pair{"ChapterStyles", "cboChapterStyles"}}) {
        TStrings names;
        ini.ReadNumberedList(section, names);
        auto* c = dlg.ctl<QComboBox>(combo);
        c->clear();
        for (const std::string& n : nonBlank(names))
            c->addItem(Q(n));
    }
    TStrings macros;
    ini.ReadNumberedList("ZizaTags", macros);
    auto* rows = dlg.ctl<QTreeWidget>("lvTags");
    rows->clear();
    for (const std::string& name : nonBlank(macros)) {
        auto* row = new TListRow(rows);
        row->setText(0, Q(name));
        // The list gives the names, and each value sits in a section of its own: the tag "Hero" is
        // looked up as "Value" in "var_Hero". A tag without such a section still gets a row, with
        // an empty second column.
        row->setText(1, Q(ini.ReadString("var_" + name, "Value", "")));
    }
}
