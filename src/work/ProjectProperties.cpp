/*
 * Carries a work's properties between a TProjectProperties and the ini document, one key at a
 * time. Loading gives a missing key a fallback, from TPropertyDefaults or fixed here, and saving
 * writes the same keys back. Dates and export options go through tables of keys and member
 * pointers that both directions walk, while the plain keys are spelled out once for reading and
 * once for writing, so a new one needs both places. How each date was stored travels in
 * StoredDates from the load to the next save. Saving flushes the document in stages and reports a
 * failure once, at the end.
 */
#include "work/ProjectProperties.h"
#include "work/PropertiesRecord.h"

#include "platform/Clock.h"
#include "platform/ShortDate.h"
#include "work/ProjectFileOps.h"

#include <QFileInfo>

// The position of a key is also the index of its text in TProjectProperties::ExportTexts and of
// its default in TPropertyDefaults::Export, so reordering the keys means reordering the defaults
// too: index 12 is "Scene_HTML_Open" in all three. An entry too few would still compile and leave
// a null pointer at the end, which exportText would then compare with.
const std::array<const char*, kExportTextCount> kExportTextKeys = {
    "Chapter_BBCode", "Chapter_HTML", "Chapter_LaTeX", "Chapter_Text", "Chapter_MarkDown",
    "Tag_BBCode", "Tag_HTML", "Tag_LaTeX", "Tag_Text", "Tag_MarkDown",
    "Scene_Text_Open", "Scene_Text_Close", "Scene_HTML_Open", "Scene_HTML_Close",
    "Scene_LaTeX_Open", "Scene_LaTeX_Close", "Scene_MarkDown_Open", "Scene_MarkDown_Close",
    "Scene_BBCode_Open", "Scene_BBCode_Close",
    "AN_Text_Open", "AN_Text_Close", "AN_HTML_Open", "AN_HTML_Close",
    "AN_LaTeX_Open", "AN_LaTeX_Close", "AN_MarkDown_Open", "AN_MarkDown_Close",
    "AN_BBCode_Open", "AN_BBCode_Close",
    "Thought_Text_Open", "Thought_Text_Close", "Thought_HTML_Open", "Thought_HTML_Close",
    "Thought_LaTeX_Open", "Thought_LaTeX_Close", "Thought_MarkDown_Open", "Thought_MarkDown_Close",
    "Thought_BBCode_Open", "Thought_BBCode_Close",
    "Speech_Text_Open", "Speech_Text_Close", "Speech_HTML_Open", "Speech_HTML_Close",
    "Speech_LaTeX_Open", "Speech_LaTeX_Close", "Speech_MarkDown_Open", "Speech_MarkDown_Close",
    "Speech_BBCode_Open", "Speech_BBCode_Close",
};

namespace {

constexpr char kProperties[] = "Properties";
constexpr char kOptions[] = "Options";
constexpr char kExport[] = "Export";
constexpr char kNotes[] = "PropertyNotes";
constexpr char kDisclaimer[] = "PropertyDisclaimer";
constexpr char kHTMLHeader[] = "Properties_HTMLHeader";
constexpr char kHTMLFooter[] = "Properties_HTMLFooter";

// The switches and break texts of "Export", between the break texts and the forty open/close
// texts, each with the setting that is its default.
struct ExportSwitch {
    const char* key;
    bool TProjectProperties::*field;
    // Named separately from the field because the two can differ: TextIndent takes its default
    // from HTMLTextIndent.
    bool TPropertyDefaults::*setting;
};
struct ExportBreakText {
    const char* key;
    std::string TProjectProperties::*field;
    std::string TPropertyDefaults::*setting;
};
// Exactly one of the two pointers is set. The loops test `flag` and otherwise follow `text`
// unchecked, so an entry with neither would dereference null.
struct ExportOption {
    const ExportSwitch* flag = nullptr;
    const ExportBreakText* text = nullptr;
};

// The default of this switch is the setting ExportFancyQuote, not one of the same name.
constexpr ExportSwitch kFancyCap{"ExportFancyCap", &TProjectProperties::ExportFancyCap,
                                 &TPropertyDefaults::ExportFancyQuote};
constexpr ExportSwitch kScenesTogether{"KeepScenesTogether", &TProjectProperties::KeepScenesTogether,
                                       &TPropertyDefaults::HTMLScenesKeepTogether};
constexpr ExportSwitch kParaTogether{"KeepParaTogether", &TProjectProperties::KeepParaTogether,
                                     &TPropertyDefaults::HTMLParaKeepTogether};
constexpr ExportSwitch kTextIndent{"TextIndent", &TProjectProperties::TextIndent, &TPropertyDefaults::HTMLTextIndent};
constexpr ExportSwitch kModifyOnExport{"ModifyOnExport", &TProjectProperties::ModifyOnExport,
                                       &TPropertyDefaults::ModifyOnExport};
constexpr ExportSwitch kDropCap{"DropCap", &TProjectProperties::DropCap, &TPropertyDefaults::DropCap};
constexpr ExportSwitch kConvertToSingle{"ConvertToSingle", &TProjectProperties::ConvertToSingle,
                                        &TPropertyDefaults::ConvertToSingle};
constexpr ExportBreakText kTextBreak{"TextBreak", &TProjectProperties::TextBreak, &TPropertyDefaults::TextBreak};
constexpr ExportBreakText kHTMLBreak{"HTMLBreak", &TProjectProperties::HTMLBreak, &TPropertyDefaults::HTMLBreak};
constexpr ExportSwitch kUseHTMLBreak{"UseHTMLBreak", &TProjectProperties::UseHTMLBreak,
                                     &TPropertyDefaults::UseHTMLBreak};
constexpr ExportSwitch kUseTextBreak{"UseTextBreak", &TProjectProperties::UseTextBreak,
                                     &TPropertyDefaults::UseTextBreak};
constexpr ExportSwitch kZizaTags{"ZizaTags", &TProjectProperties::ZizaTags, &TPropertyDefaults::ZizaTags};
constexpr ExportSwitch kChapterHeaders{"UseChapterHeaders", &TProjectProperties::UseChapterHeaders,
                                       &TPropertyDefaults::UseChapterHeaders};
constexpr ExportSwitch kBreakBeforeScene{"BreakBeforeScene", &TProjectProperties::BreakBeforeScene,
                                         &TPropertyDefaults::BreakBeforeScene};
constexpr ExportSwitch kOutputToUTF{"OutputToUTF", &TProjectProperties::OutputToUTF, &TPropertyDefaults::OutputToUTF};
constexpr ExportSwitch kStripSceneHeaders{"ExportStripSceneHeaders", &TProjectProperties::ExportStripSceneHeaders,
                                          &TPropertyDefaults::ExportStripSceneHeaders};

// One table for both kinds keeps the two break texts at their place among the switches, which two
// separate tables could not do. A switch fills `flag` and leaves `text` null; a text needs the
// explicit nullptr first.
const ExportOption kExportOptions[] = {
    {&kFancyCap},       {&kScenesTogether}, {&kParaTogether}, {&kTextIndent}, {&kModifyOnExport},
    {&kDropCap},        {&kConvertToSingle}, {nullptr, &kTextBreak}, {nullptr, &kHTMLBreak},
    {&kUseHTMLBreak},   {&kUseTextBreak},   {&kZizaTags},     {&kChapterHeaders}, {&kBreakBeforeScene},
    {&kOutputToUTF},    {&kStripSceneHeaders},
};

// The date fields in the order they are read and written; CreatedDate defaults to today.
struct DateField {
    const char* key;
    QDate TProjectProperties::*field;
};
// Each key serves twice, as the ini key and as the key into StoredDates, so load and save must
// both take it from here.
constexpr DateField kDates[] = {
    {"CreatedDate", &TProjectProperties::CreatedDate},   {"DraftOn", &TProjectProperties::DraftOn},
    {"CompletedOn", &TProjectProperties::CompletedOn},   {"Edit1On", &TProjectProperties::Edit1On},
    {"Edit2On", &TProjectProperties::Edit2On},           {"PublishedOn", &TProjectProperties::PublishedOn},
    {"DiscontinuedOn", &TProjectProperties::DiscontinuedOn},
};

// The same day as the initial values of the stage dates in TProjectProperties. Changing only one
// of them would make the stages of a fresh record count as reached.
const QDate kNoDate(1990, 1, 1);

// True for an empty string and for one of nothing but spaces and control characters such as tabs
// and line ends.
bool isBlank(const std::string& s)
{
    // Read as unsigned so that the bytes of a non-ASCII letter count as text; as a signed char,
    // 0xC3 would be -61 and pass for blank.
    for (unsigned char c : s) {
        if (c > ' ')
            return false;
    }
    return true;
}

// A list without lines is blank as well, which is how a missing header or footer section gets its
// default in LoadProjectProperties.
bool allBlank(const TStrings& lines)
{
    for (const std::string& line : lines) {
        if (!isBlank(line))
            return false;
    }
    return true;
}

std::string baseNameOf(const std::string& fileName)
{
    // Drops the folder and only the last suffix, so "books/Saga.v2.ini" gives "Saga.v2".
    return QFileInfo(QString::fromStdString(fileName)).completeBaseName().toStdString();
}

void readList(const TBigIniFile& ini, const char* section, std::optional<TStrings>& list)
{
    // After this the list exists even when the section is missing, so the next save writes it. It
    // is emptied first so that a record loaded a second time does not keep the earlier lines.
    if (!list)
        list.emplace();
    list->clear();
    ini.ReadNumberedList(section, *list);
}

} // namespace

// An invalid date counts as not set, just like the placeholder day.
bool IsStageDateSet(const QDate& date) { return date.isValid() && date != kNoDate; }

// Matches the whole key, case included. The pointer leads into ExportTexts of this record, so the
// caller can change the text through it but must not keep it longer than the record.
std::string* TProjectProperties::exportText(std::string_view key)
{
    for (std::size_t i = 0; i < kExportTextCount; ++i) {
        if (key == kExportTextKeys[i])
            return &ExportTexts[i];
    }
    return nullptr;
}

const std::string* TProjectProperties::exportText(std::string_view key) const
{
    // The other overload only searches, and the result becomes const again on return, so the
    // lookup is written once.
    return const_cast<TProjectProperties*>(this)->exportText(key);
}

// On either false return `p` is untouched. Otherwise every field the record stores is overwritten,
// so nothing of an earlier work remains in them.
bool LoadProjectProperties(const TBigIniFile* ini, const std::string& projectFileName,
                           const TPropertyDefaults& d, TProjectProperties& p, const TWarnFn& warn)
{
    if (projectFileName.empty())
        return false;
    if (!ini) {
        // Calling an empty std::function throws, so a caller that passes no warning function gets
        // only the false result.
        if (warn)
            warn("No Filename Opened to Load Properties From!");
        return false;
    }
    const TBigIniFile& f = *ini;
    // NewGuid is an argument and so runs on each load, even when the document holds a GUID. A new
    // one lives only in `p` until a save.
    p.ProjectGUID = f.ReadString(kProperties, "GUID", projectfs::NewGuid());
    p.CreatedBy = f.ReadString(kProperties, "CreatedBy", d.UserName);
    p.CreatedOn = f.ReadString(kProperties, "CreatedOn", d.MachineName);
    p.Title = f.ReadString(kProperties, "Title", baseNameOf(projectFileName));
    p.SubTitle = f.ReadString(kProperties, "SubTitle", "");
    p.Author = f.ReadString(kProperties, "Author", d.Author);
    p.EMail = f.ReadString(kProperties, "EMail", d.Email);
    p.WWW = f.ReadString(kProperties, "WWW", d.Website);
    p.Rating = f.ReadString(kProperties, "Rating", "K");
    p.Series = f.ReadString(kProperties, "Series", "(None)");
    p.SeriesOrder = f.ReadInteger(kProperties, "SeriesOrder", 1);
    p.Category = f.ReadString(kProperties, "Category", "");
    p.SubCategory = f.ReadString(kProperties, "SubCategory", "");
    p.Subject = f.ReadString(kProperties, "Subject", "");
    p.Status = f.ReadInteger(kProperties, "Status", 0);
    p.Copyright = f.ReadString(kProperties, "Copyright", d.Copyright);
    p.Tags = f.ReadString(kProperties, "Tags", "");
    p.ISBN = f.ReadString(kProperties, "ISBN", "");
    p.Summary = f.ReadString(kProperties, "Summary", "");
    p.PostedURL = f.ReadString(kProperties, "PostedURL", "");
    p.Editor = f.ReadString(kProperties, "Editor", d.EditorName);
    p.EditorEMail = f.ReadString(kProperties, "EditorEMail", d.EditorEMAIL);
    p.EditorWWW = f.ReadString(kProperties, "EditorWWW", d.EditorWWW);
    p.Theme = f.ReadString(kProperties, "Theme", "");
    p.Premise = f.ReadString(kProperties, "Premise", "");
    // Needs Summary to be read already. The copy is an ordinary premise from here on: the next
    // save stores it, and a later change of the summary no longer reaches it.
    if (isBlank(p.Premise))
        p.Premise = p.Summary;
    p.CoverImage = f.ReadString(kProperties, "CoverImage", "");
    // A path whose file is not there is dropped from the record, and the next save then stores an
    // empty path.
    if (!projectfs::FileExists(p.CoverImage))
        p.CoverImage.clear();

    p.DefaultChapterGoal = f.ReadInteger(kOptions, "DefaultChapterGoal", d.DefaultChapterGoal);
    p.DefaultChapterFile = f.ReadString(kOptions, "DefaultChapterFile", d.DefaultChapterFile);

    // A date is read in whichever of the program's forms it was stored; one that is no date takes
    // the key's default, its text kept for the next save.
    p.StoredDates.clear();
    for (const DateField& date : kDates) {
        // Comparing the member pointer picks out CreatedDate without relying on its place in the
        // table.
        const bool created = date.field == &TProjectProperties::CreatedDate;
        const QDate fallback = created ? platform::clock().today() : kNoDate;
        // For a missing key the fallback is turned into text in the short date format, so
        // TStoredDate gets a text and a fallback in either case.
        const platform::TStoredDate stored(
            f.ReadString(kProperties, date.key, platform::shortDateFormat().toText(fallback)), fallback);
        p.*date.field = stored.date();
        // Replaces the entry under the key that writeRecordTail looks up later.
        p.StoredDates.insert_or_assign(date.key, stored);
    }

    readList(f, kNotes, p.Notes);
    readList(f, kDisclaimer, p.Disclaimer);

    // Indexes 0 to 9 are the chapter and tag breaks; 10 to 49 follow after the options, the same
    // three steps as in SaveProjectProperties.
    for (std::size_t i = 0; i < kExportBreakCount; ++i)
        p.ExportTexts[i] = f.ReadString(kExport, kExportTextKeys[i], d.Export[i]);
    for (const ExportOption& o : kExportOptions) {
        // The arrow binds tighter than `.*`, so this is p.*(o.flag->field): for kTextIndent it
        // reads "TextIndent" into p.TextIndent with d.HTMLTextIndent as default.
        if (o.flag)
            p.*o.flag->field = f.ReadBool(kExport, o.flag->key, d.*o.flag->setting);
        else
            p.*o.text->field = f.ReadString(kExport, o.text->key, d.*o.text->setting);
    }
    for (std::size_t i = kExportBreakCount; i < kExportTextCount; ++i)
        p.ExportTexts[i] = f.ReadString(kExport, kExportTextKeys[i], d.Export[i]);

    readList(f, kHTMLHeader, p.HTMLHeader);
    readList(f, kHTMLFooter, p.HTMLFooter);
    // Dereferencing relies on readList having created both lists. A blank list is replaced whole
    // by the one from the settings, so an emptied header comes back on the next load, and a save
    // then stores the settings' lines in the work.
    if (allBlank(*p.HTMLHeader))
        p.HTMLHeader = d.OptionsHTMLHeader;
    if (allBlank(*p.HTMLFooter))
        p.HTMLFooter = d.OptionsHTMLFooter;
    return true;
}

namespace {

// Section "Properties" from "GUID" to "Premise", in the order a first save appends them.
void writeRecordHead(TBigIniFile& f, TProjectProperties& p)
{
    // The reason `p` is not const: the new GUID stays in the record, so later saves write the same
    // one.
    if (p.ProjectGUID.empty())
        p.ProjectGUID = projectfs::NewGuid();
    f.WriteString(kProperties, "GUID", p.ProjectGUID);
    f.WriteString(kProperties, "CreatedBy", p.CreatedBy);
    f.WriteString(kProperties, "CreatedOn", p.CreatedOn);
    f.WriteString(kProperties, "Title", p.Title);
    f.WriteString(kProperties, "SubTitle", p.SubTitle);
    f.WriteString(kProperties, "Author", p.Author);
    f.WriteString(kProperties, "EMail", p.EMail);
    f.WriteString(kProperties, "WWW", p.WWW);
    f.WriteString(kProperties, "Rating", p.Rating);
    f.WriteString(kProperties, "Series", p.Series);
    f.WriteInteger(kProperties, "SeriesOrder", p.SeriesOrder);
    f.WriteString(kProperties, "Category", p.Category);
    f.WriteString(kProperties, "SubCategory", p.SubCategory);
    f.WriteString(kProperties, "Subject", p.Subject);
    f.WriteInteger(kProperties, "Status", p.Status);
    f.WriteString(kProperties, "Copyright", p.Copyright);
    f.WriteString(kProperties, "Tags", p.Tags);
    f.WriteString(kProperties, "ISBN", p.ISBN);
    f.WriteString(kProperties, "Summary", p.Summary);
    f.WriteString(kProperties, "PostedURL", p.PostedURL);
    f.WriteString(kProperties, "Editor", p.Editor);
    f.WriteString(kProperties, "EditorEMail", p.EditorEMail);
    f.WriteString(kProperties, "EditorWWW", p.EditorWWW);
    f.WriteString(kProperties, "Theme", p.Theme);
    f.WriteString(kProperties, "Premise", p.Premise);
}

// The cover picture, the work's two chapter defaults and the stage dates.
void writeRecordTail(TBigIniFile& f, const TProjectProperties& p)
{
    f.WriteString(kProperties, "CoverImage", p.CoverImage);
    f.WriteInteger(kOptions, "DefaultChapterGoal", p.DefaultChapterGoal);
    f.WriteString(kOptions, "DefaultChapterFile", p.DefaultChapterFile);

    for (const DateField& date : kDates) {
        // A record that was never loaded has no stored forms; its dates are written in the short
        // date format.
        const auto stored = p.StoredDates.find(date.key);
        const QDate& value = p.*date.field;
        f.WriteString(kProperties, date.key,
                      stored != p.StoredDates.end() ? stored->second.textFor(value)
                                                    : platform::shortDateFormat().toText(value));
    }
}

} // namespace

// Never calls UpdateFile, so putting the document on disk is left to the caller. The line lists
// and the section "Export" are not touched.
void WritePropertiesRecord(TBigIniFile& f, TProjectProperties& p)
{
    writeRecordHead(f, p);
    writeRecordTail(f, p);
}

bool SaveProjectProperties(TBigIniFile* ini, const std::string& projectFileName, TProjectProperties& p,
                           const TWarnFn& warn)
{
    auto say = [&](const std::string& text) {
        if (warn)
            warn(text);
    };
    if (projectFileName.empty()) {
        say("No Filename to save properties to!");
        return false;
    }
    if (!ini) {
        say("No Filename opened to save properties to!");
        return false;
    }
    TBigIniFile& f = *ini;
    bool written = true;
    // UpdateFile stands before `&&` so that it runs even after an earlier flush failed; the other
    // way round, one failure would skip the rest. Once false, `written` stays false whatever later
    // flushes return.
    auto flush = [&] { written = f.UpdateFile() && written; };

    writeRecordHead(f, p);
    flush();
    writeRecordTail(f, p);

    // A list that does not exist leaves its section in the document as it is. After a load all
    // four lists exist, so this concerns records filled in some other way.
    if (p.Notes)
        f.WriteNumberedList(kNotes, *p.Notes);
    if (p.Disclaimer)
        f.WriteNumberedList(kDisclaimer, *p.Disclaimer);

    for (std::size_t i = 0; i < kExportBreakCount; ++i)
        f.WriteString(kExport, kExportTextKeys[i], p.ExportTexts[i]);
    flush();
    for (const ExportOption& o : kExportOptions) {
        if (o.flag)
            f.WriteBool(kExport, o.flag->key, p.*o.flag->field);
        else
            f.WriteString(kExport, o.text->key, p.*o.text->field);
    }
    for (std::size_t i = kExportBreakCount; i < kExportTextCount; ++i) {
        f.WriteString(kExport, kExportTextKeys[i], p.ExportTexts[i]);
        // True at i = 19, 29, 39 and 49, that is after each complete group of ten: scene, author's
        // note, thought and speech.
        if ((i - kExportBreakCount) % 10 == 9)
            flush();
    }

    if (p.HTMLHeader)
        f.WriteNumberedList(kHTMLHeader, *p.HTMLHeader);
    if (p.HTMLFooter)
        f.WriteNumberedList(kHTMLFooter, *p.HTMLFooter);
    flush();

    // Covers all seven flushes with a single warning; writing goes on after a failed one, so the
    // document holds the whole record even then.
    if (!written)
        say("Could not write the properties to " + projectFileName + " : " + f.LastError());
    return written;
}
