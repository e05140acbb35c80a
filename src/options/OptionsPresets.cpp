/*
 * Stores editor themes and chapter styles as sections of the settings file and runs the theme
 * controls of the options dialog. Chapter styles are read and written directly, while TThemePage
 * tracks a current theme whose values the controls show. Choosing another theme saves the current
 * one from the controls and then loads the new one. Loading also notes in edit_ what is shown,
 * which a later save is measured against. Section names come from the combo's item texts, so the
 * combo and the file have to change together.
 */
#include "options/OptionsPresets.h"

#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "options/OptionsWidgets.h"
#include "options/uDLGOptions.h"
#include "platform/Str.h"
#include "platform/TColor.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A missing or empty value keeps def. The default is set again after a failed parse, so nothing
// StringToColor may have left in c is used.
QColor readColor(const TBigIniFile& ini, const std::string& section, const char* key, TColor def)
{
    TColor c = def;
    const std::string text = ini.ReadString(section, key, "");
    if (!text.empty() && !StringToColor(text, c))
        c = def;
    return ToQColor(c);
}

std::string colorName(const QPushButton* b) { return ColorToString(FromQColor(optionsui::buttonColor(b))); }

} // namespace

// The member initialisers of TChapterStyle serve as the fallbacks, so a style without a section
// reads as the default style. A Flag of 41 is kept, while 42 or -2 becomes -1.
TChapterStyle ReadChapterStyle(const TBigIniFile& settings, const std::string& name)
{
    const TBigIniFile& ini = settings;
    const std::string sec = "ChapterStyle_" + name;
    TChapterStyle s;
    s.ForeColor = ini.ReadString(sec, "ForeColor", s.ForeColor);
    s.BackColor = ini.ReadString(sec, "BackColor", s.BackColor);
    s.FontName = ini.ReadString(sec, "FontName", s.FontName);
    s.Flag = ini.ReadInteger(sec, "Flag", -1);
    if (s.Flag < -1 || s.Flag > 41) // a hand-edited file: no marker
        s.Flag = -1;
    return s;
}

// The section name must be built exactly as in ReadChapterStyle, or the style would not be found
// again. Flag is written unchecked; the range is enforced on reading.
bool WriteChapterStyle(TBigIniFile& settings, const std::string& name, const TChapterStyle& style)
{
    TBigIniFile& ini = settings;
    const std::string sec = "ChapterStyle_" + name;
    ini.WriteString(sec, "ForeColor", style.ForeColor);
    ini.WriteString(sec, "BackColor", style.BackColor);
    ini.WriteString(sec, "FontName", style.FontName);
    ini.WriteInteger(sec, "Flag", style.Flag);
    return ini.UpdateFile();
}

// The theme combo must be filled before the page is created, because the placeholder text is
// chosen from its item count.
TThemePage::TThemePage(TfrmDLGOptions& dlg, TBigIniFile& settings)
    : QObject(&dlg), dlg_(dlg), settings_(settings), edit_(std::make_unique<TSettingsEdit>(settings))
{
    auto* combo = dlg_.ctl<QComboBox>("cboEditorTheme");
    auto* bar = new QToolBar(combo->parentWidget());
    bar->setObjectName(QStringLiteral("tbEditorThemes"));
    const std::pair<const char*, void (TThemePage::*)()> buttons[] = {{"ToolButton17", &TThemePage::addTheme},
                                                                      {"ToolButton18", &TThemePage::reloadTheme},
                                                                      {"ToolButton21", &TThemePage::saveTheme},
                                                                      {"ToolButton23", &TThemePage::deleteTheme}};
    const char* captions[] = {"Add", "Reload", "Save", "Delete"};
    int i = 0;
    for (auto [name, handler] : buttons) {
        auto* b = new QToolButton(bar);
        b->setObjectName(QLatin1String(name));
        b->setText(QLatin1String(captions[i++]));
        bar->addWidget(b);
        connect(b, &QToolButton::clicked, this, [this, h = handler] { (this->*h)(); });
    }
    if (auto* l = qobject_cast<QVBoxLayout*>(combo->parentWidget()->layout()))
        l->addWidget(bar);
    combo->setCurrentIndex(-1); // no theme is current until the author chooses one
    combo->setPlaceholderText(combo->count() > 0 ? QStringLiteral("Choose a theme")
                                                 : QStringLiteral("No themes yet: Add makes one of the values above"));
    // The activated signal comes only from a choice by the user, so setCurrentIndex calls in this
    // class do not save or load a theme by themselves.
    connect(combo, &QComboBox::activated, this, [this] { cboEditorThemeClick(); });
    ResetThemeControls();
}

// Defaulted here rather than in the header, because unique_ptr needs the complete TSettingsEdit to
// delete it.
TThemePage::~TThemePage() = default;

std::string TThemePage::section(int index) const
{
    return "EditorTheme_" + S(dlg_.ctl<QComboBox>("cboEditorTheme")->itemText(index));
}

// Sets the same values that LoadEditorTheme falls back on for missing keys, except that the font
// is left blank. CurrentThemeIndex is not touched.
void TThemePage::ResetThemeControls()
{
    dlg_.ctl<QComboBox>("cboEditor_Font")->setCurrentIndex(-1);
    dlg_.ctl<QComboBox>("cboEditor_Font")->setEditText(QString());
    dlg_.ctl<QSpinBox>("seEditor_FontSize")->setValue(12);
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnEditor_ColorFG"), Qt::black);
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnEditor_ColorBG"), Qt::white);
    dlg_.ctl<QCheckBox>("chkEditor_WordWrap")->setChecked(true);
    dlg_.ctl<QComboBox>("cboDefaultZoom")->setCurrentIndex(1);
}

void TThemePage::LoadEditorTheme(int index)
{
    if (index < 0) {
        ResetThemeControls();
        return;
    }
    // The theme as it is now, another copy's writes taken in.
    settings_.TakeInOtherWrites();
    const TBigIniFile& ini = settings_;
    const std::string sec = section(index);
    dlg_.ctl<QComboBox>("cboEditor_Font")->setEditText(Q(ini.ReadString(sec, "FontName", "Times New Roman")));
    dlg_.ctl<QSpinBox>("seEditor_FontSize")->setValue(ini.ReadInteger(sec, "FontSize", 12));
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnEditor_ColorFG"), readColor(ini, sec, "ForeColor", clBlack));
    optionsui::setButtonColor(dlg_.ctl<QPushButton>("btnEditor_ColorBG"), readColor(ini, sec, "BackColor", clWhite));
    dlg_.ctl<QCheckBox>("chkEditor_WordWrap")->setChecked(ini.ReadBool(sec, "WordWrap", true));
    const int zoom = ini.ReadInteger(sec, "ZoomLevel", 1);
    // Only indexes 0 to 4 are accepted: a stored 7 shows as 1, and so does a missing key.
    dlg_.ctl<QComboBox>("cboDefaultZoom")->setCurrentIndex(zoom >= 0 && zoom <= 4 ? zoom : 1);
    // The noted values are read back from the controls, not from the file, so a value corrected
    // while loading does not later pass for the writer's change.
    TBigIniFile rendered{std::string()};
    writeControls(rendered, sec);
    edit_->NoteShown(rendered);
}

// Used both for what was shown and for what is saved, so the two are compared in the same keys and
// text forms.
void TThemePage::writeControls(TBigIniFile& doc, const std::string& sec) const
{
    doc.WriteString(sec, "FontName", S(dlg_.ctl<QComboBox>("cboEditor_Font")->currentText()));
    doc.WriteInteger(sec, "FontSize", dlg_.ctl<QSpinBox>("seEditor_FontSize")->value());
    doc.WriteString(sec, "ForeColor", colorName(dlg_.ctl<QPushButton>("btnEditor_ColorFG")));
    doc.WriteString(sec, "BackColor", colorName(dlg_.ctl<QPushButton>("btnEditor_ColorBG")));
    doc.WriteBool(sec, "WordWrap", dlg_.ctl<QCheckBox>("chkEditor_WordWrap")->isChecked());
    doc.WriteInteger(sec, "ZoomLevel", dlg_.ctl<QComboBox>("cboDefaultZoom")->currentIndex());
}

// A negative index saves nothing and resets the controls, so a caller that still needs their
// values must check the index first, as saveTheme does.
void TThemePage::SaveEditorTheme(int index)
{
    if (index < 0) {
        ResetThemeControls();
        return;
    }
    // Only what the writer changed of the theme shown: another copy's change of the rest stays. A
    // write that could not be made is said where every write of the settings is.
    writeControls(edit_->Edited(), section(index));
    edit_->Write();
}

void TThemePage::cboEditorThemeClick()
{
    // The controls still hold the previous theme's values here, so it must be saved before the
    // index changes and the load overwrites them. Going from theme 0 to 2 saves 0, then loads 2.
    if (CurrentThemeIndex != -1)
        SaveEditorTheme(CurrentThemeIndex);
    CurrentThemeIndex = dlg_.ctl<QComboBox>("cboEditorTheme")->currentIndex();
    LoadEditorTheme(CurrentThemeIndex);
}

void TThemePage::addTheme()
{
    const std::string name = InputText("Quillaro", "Enter Theme Name : ", "");
    if (name.empty())
        return;
    auto* combo = dlg_.ctl<QComboBox>("cboEditorTheme");
    // A name already in the list in another letter case selects that theme and loads it instead of
    // adding a second one.
    const int existing = IndexIgnoringCase(*combo, Q(name));
    if (existing >= 0) {
        ResetThemeControls();
        combo->setCurrentIndex(existing);
        CurrentThemeIndex = existing;
        LoadEditorTheme(existing);
        return;
    }
    combo->addItem(Q(name));
    CurrentThemeIndex = combo->count() - 1;
    combo->setCurrentIndex(CurrentThemeIndex);
    // A new theme starts with whatever the controls show now. Loading it straight afterwards notes
    // those values as shown, so later saves compare with them.
    SaveEditorTheme(CurrentThemeIndex);
    LoadEditorTheme(CurrentThemeIndex);
}

// Overwrites the controls with the stored theme, dropping edits that were not saved.
void TThemePage::reloadTheme()
{
    const int i = dlg_.ctl<QComboBox>("cboEditorTheme")->currentIndex();
    if (i >= 0)
        LoadEditorTheme(i);
}

void TThemePage::saveTheme()
{
    const int i = dlg_.ctl<QComboBox>("cboEditorTheme")->currentIndex();
    if (i < 0) {
        ShowWarning("Quillaro", "Unable to save theme (Nothing Selected)!");
        return;
    }
    SaveEditorTheme(i);
}

void TThemePage::deleteTheme()
{
    auto* combo = dlg_.ctl<QComboBox>("cboEditorTheme");
    const int i = combo->currentIndex();
    if (i < 0 || Ask("Are you sure?") == 7)
        return;
    TBigIniFile& ini = settings_;
    // The section goes first, because its name is read from the item that removeItem takes away.
    ini.EraseSection(section(i));
    ini.UpdateFile();
    combo->removeItem(i);
    ResetThemeControls();
    // Without a current theme the next choice skips its save; a stale index would write the reset
    // controls into the theme that moved into the freed place.
    CurrentThemeIndex = -1;
    combo->setCurrentIndex(-1);
}
