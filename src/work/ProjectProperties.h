#pragma once
// The open work's properties record and its transfer to and from the project document.
#include "core/uBigIni.h"
#include "platform/ShortDate.h"

#include <QDate>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

// The fifty open/close texts of section "Export", in the order they are read and written: the
// chapter and tag breaks, then scene, author's note, thought and speech, each for Text, HTML,
// LaTeX, MarkDown and BBCode with Open before Close.
inline constexpr std::size_t kExportTextCount = 50;
inline constexpr std::size_t kExportBreakCount = 10;
extern const std::array<const char*, kExportTextCount> kExportTextKeys;

// The settings values a work falls back on when it lacks a key, and who and where it runs.
struct TPropertyDefaults {
    // Settings section "Default".
    std::string Author;
    std::string Email;
    std::string Website;
    std::string Copyright;
    // Settings section "Options".
    std::string EditorName;
    std::string EditorEMAIL;
    std::string EditorWWW;
    std::int32_t DefaultChapterGoal = 0;
    std::string DefaultChapterFile;
    bool ExportFancyQuote = false;
    bool HTMLScenesKeepTogether = false;
    bool HTMLParaKeepTogether = false;
    bool HTMLTextIndent = false;
    bool ModifyOnExport = false;
    bool DropCap = false;
    bool ConvertToSingle = false;
    std::string TextBreak;
    std::string HTMLBreak;
    bool UseHTMLBreak = false;
    bool UseTextBreak = false;
    bool ZizaTags = false;
    bool UseChapterHeaders = false;
    bool BreakBeforeScene = false;
    bool OutputToUTF = false;
    bool ExportStripSceneHeaders = false;
    TStrings OptionsHTMLHeader;
    TStrings OptionsHTMLFooter;
    // Settings section "Export", indexed like kExportTextKeys.
    std::array<std::string, kExportTextCount> Export;
    // The logged-on user and the computer.
    std::string UserName;
    std::string MachineName;
};

struct TProjectProperties {
    // Section "Properties".
    std::string ProjectGUID;
    std::string CreatedBy;
    std::string CreatedOn; // the computer's name, not a date
    std::string Title;
    std::string SubTitle;
    std::string Author;
    std::string EMail;
    std::string WWW;
    std::string Rating = "K";
    std::string Series = "(None)";
    std::int32_t SeriesOrder = 1;
    std::string Category;
    std::string SubCategory;
    std::string Subject;
    std::int32_t Status = 0; // 0 Overview .. 6 Discontinued
    std::string Copyright;
    std::string Tags;
    std::string ISBN;
    std::string Summary;
    std::string PostedURL;
    std::string Editor;
    std::string EditorEMail;
    std::string EditorWWW;
    std::string Theme;
    std::string Premise;
    std::string CoverImage;
    QDate CreatedDate;
    // A stage not reached yet holds the date 1 January 1990 (IsStageDateSet).
    QDate DraftOn{1990, 1, 1};
    QDate CompletedOn{1990, 1, 1};
    QDate Edit1On{1990, 1, 1};
    QDate Edit2On{1990, 1, 1};
    QDate PublishedOn{1990, 1, 1};
    QDate DiscontinuedOn{1990, 1, 1};
    // How each of the dates above was stored, by its key: a date still as read is written back as
    // it stood (another locale's form, or no date at all, included).
    std::map<std::string, platform::TStoredDate, std::less<>> StoredDates;

    // Section "Options" of the work.
    std::int32_t DefaultChapterGoal = 0;
    std::string DefaultChapterFile;

    // Line lists; a list never created is not written.
    std::optional<TStrings> Notes;      // "PropertyNotes"
    std::optional<TStrings> Disclaimer; // "PropertyDisclaimer"
    std::optional<TStrings> HTMLHeader; // "Properties_HTMLHeader"
    std::optional<TStrings> HTMLFooter; // "Properties_HTMLFooter"

    // Section "Export".
    std::array<std::string, kExportTextCount> ExportTexts;
    bool ExportFancyCap = false;
    bool KeepScenesTogether = false;
    bool KeepParaTogether = false;
    bool TextIndent = false;
    bool ModifyOnExport = false;
    bool DropCap = false;
    bool ConvertToSingle = false;
    std::string TextBreak;
    std::string HTMLBreak;
    bool UseHTMLBreak = false;
    bool UseTextBreak = false;
    bool ZizaTags = false;
    bool UseChapterHeaders = false;
    bool BreakBeforeScene = false;
    bool OutputToUTF = false;
    bool ExportStripSceneHeaders = false;

    // The export text stored under `key` ("Scene_HTML_Open"); nullptr for another key.
    std::string* exportText(std::string_view key);
    const std::string* exportText(std::string_view key) const;
};

using TWarnFn = std::function<void(const std::string&)>;

// Whether a stage date (draft, edits, completion, publication, discontinuation) names a day the
// stage was reached, not the date that stands for none.
bool IsStageDateSet(const QDate& date);

// Fills `props` from the document, every missing key from `defaults`. Does nothing without a file
// name; warns through `warn` without a document. A made-up GUID is not written back.
bool LoadProjectProperties(const TBigIniFile* ini, const std::string& projectFileName,
                           const TPropertyDefaults& defaults, TProjectProperties& props, const TWarnFn& warn);

// Writes the whole record into the document and flushes it; an empty GUID is made up first.
// False, after a warning naming the file, when there is nothing to write to or it cannot be written.
bool SaveProjectProperties(TBigIniFile* ini, const std::string& projectFileName, TProjectProperties& props,
                           const TWarnFn& warn);
