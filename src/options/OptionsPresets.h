#pragma once
// Editor themes ("EditorTheme_<name>") and chapter styles ("ChapterStyle_<name>") of the
// settings file, and the options dialog's editor page that edits the themes.
#include <QObject>
#include <memory>
#include <string>

class TBigIniFile;
class TfrmDLGOptions;
class TSettingsEdit;

struct TChapterStyle {
    std::string ForeColor = "clBlack";
    std::string BackColor = "clSilver";
    std::string FontName = "Times New Roman";
    int Flag = -1; // marker image 0..41; -1 none
};

// Each opens the settings file and, for a write, saves it at once; false when it could not.
TChapterStyle ReadChapterStyle(const TBigIniFile& settings, const std::string& name);
bool WriteChapterStyle(TBigIniFile& settings, const std::string& name, const TChapterStyle& style);

// The theme half of the editor page: one theme is current and receives the controls' values
// when another is chosen.
class TThemePage : public QObject {
    Q_OBJECT
public:
    TThemePage(TfrmDLGOptions& dlg, TBigIniFile& settings);
    ~TThemePage() override;

    int CurrentThemeIndex = -1;

    void ResetThemeControls();
    void LoadEditorTheme(int index);
    void SaveEditorTheme(int index);
    // The current theme saved, the chosen one loaded.
    void cboEditorThemeClick();
    void addTheme();    // ToolButton17
    void reloadTheme(); // ToolButton18
    void saveTheme();   // ToolButton21
    void deleteTheme(); // ToolButton23

private:
    std::string section(int index) const;
    // The editor controls' values as the theme `sec` holds them, written into `doc`.
    void writeControls(TBigIniFile& doc, const std::string& sec) const;
    TfrmDLGOptions& dlg_;
    TBigIniFile& settings_;
    // The themes as the page showed them and as the writer leaves them: a save writes only what the
    // writer changed.
    std::unique_ptr<TSettingsEdit> edit_;
};

// The chapter styles page: one style is current and receives the controls' values when another
// is chosen.
class TStylePage : public QObject {
    Q_OBJECT
public:
    TStylePage(TfrmDLGOptions& dlg, TBigIniFile& settings);
    ~TStylePage() override;

    int CurrentStyleIndex = -1;

    void ResetStyleControls();
    void LoadChapterStyle(int index);
    void SaveChapterStyle(int index);
    void cboChapterStylesClick(); // also the edit button
    void btnStyleAddClick();
    void btnStyleSaveClick();
    void btnStyleDeleteClick();

private:
    std::string name(int index) const;
    // The style the controls show.
    TChapterStyle shownStyle() const;
    TfrmDLGOptions& dlg_;
    TBigIniFile& settings_;
    // The styles as the page showed them and as the writer leaves them.
    std::unique_ptr<TSettingsEdit> edit_;
};
