#pragma once
// Copies the application-wide settings into the options dialog and back, and writes what the
// dialog edits into the settings file.
#include <string>
#include <vector>

class TBigIniFile;
class TfrmDLGOptions;
struct TSettings;
using TStrings = std::vector<std::string>;

// What only the settings file holds: read each time the dialog opens.
struct TOptionsFileValues {
    bool FocusChapterProgress = true;
    bool FocusInformationFooter = true;
    bool FocusScene = false;
    std::string FtpServer;
    int FtpPort = 21;
    std::string FtpDirectory = "/";
    std::string FtpUserName; // plain; stored only in the protected form
    bool DoPoke = true;
    TStrings Pokes;
    TStrings GlobalTagCloud;
    TStrings HTMLBreakMRU;
    TStrings TextBreakMRU;
    TStrings HeaderMRU;
    TStrings FooterMRU;
};

TOptionsFileValues ReadOptionsFileValues(const TBigIniFile& ini);

// The dialog's controls from `s` and `f`. The interval boxes do not tick their check boxes here.
void FillOptionsDialog(TfrmDLGOptions& dlg, const TSettings& s, const TOptionsFileValues& f);
// `s` and `f` from the dialog's controls, as OK takes them.
void ReadOptionsDialog(const TfrmDLGOptions& dlg, TSettings& s, TOptionsFileValues& f);
// Writes the keys and lists the dialog edits (all but the FTP user name, which is stored protected)
// into `doc`, the file left to the caller: the dialog writes what it showed and what it ends with so
// into a settings edit (core/SettingsEdit.h), and OK writes only what the writer changed.
void WriteOptionsValues(TBigIniFile& doc, const TSettings& s, const TOptionsFileValues& f);

// The quick-correct page's rows from the "find|replace||||" lines; lines of fewer than two fields
// are not offered.
void FillQuickCorrectRows(TfrmDLGOptions& dlg, const TStrings& lines);
// The lines the page shows, as found, and its rows back as lines: a row left as shown gives its line
// as found, any other the record line find, "|", replace, "||||".
TStrings QuickCorrectShown(const TfrmDLGOptions& dlg);
TStrings QuickCorrectLines(const TfrmDLGOptions& dlg);

// The dictionary page's items.
void FillDictionaryItems(TfrmDLGOptions& dlg, const TStrings& words);
TStrings DictionaryItems(const TfrmDLGOptions& dlg);

// The publisher page's rows: the name of each listed record, its GUID in the hidden column.
void FillPublisherRows(TfrmDLGOptions& dlg, TBigIniFile& ini);

// The theme and style names and the global macros with their values, as stored.
void FillStoredLists(TfrmDLGOptions& dlg, const TBigIniFile& ini);

// "DefaultZoom" texts by the index of the zoom drop-down.
inline constexpr const char* kZoomTexts[] = {"0.5", "1.0", "2.0", "3.0", "4.0"};
