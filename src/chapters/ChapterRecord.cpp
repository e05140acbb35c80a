/*
 * Turns a chapter's keys in the project ini into a TChapterRecord, and supplies the section and
 * key names, the default title and the zoom conversions that go with them. The GUID names the
 * chapter's main section; content, notes, plan and versions have sections of their own, named by
 * the GUID plus a suffix. ReadChapterRecord takes in notes and plan but not the content, which
 * ReadChapterContent fetches separately. A missing key yields a default, and reading stores
 * nothing back.
 */
#include "chapters/ChapterRecord.h"

#include "core/uBigIni.h"

#include <QString>

namespace k = chapterkeys;

std::string FootnoteKey(int index) { return "Footnote" + std::to_string(index); }

// Keys count from 1 while the index counts from 0: index 0 gives "Rating01" and index 4
// "Rating05". The zero is fixed text, so index 9 would give "Rating010".
std::string RatingKey(int index) { return std::string("Rating0") + std::to_string(index + 1); }

// These suffixes are part of the stored format; changing one would leave existing sections
// unfound.
std::string ChapterContentSection(const std::string& guid) { return guid + "_Content"; }
std::string ChapterNotesSection(const std::string& guid) { return guid + "_Notes"; }
std::string ChapterPlanSection(const std::string& guid) { return guid + "_Plan"; }
std::string ChapterVersionsSection(const std::string& guid) { return guid + "_Versions"; }

// Pads to two digits: 7 gives "Chapter 07", 12 gives "Chapter 12".
std::string DefaultChapterTitle(int chapterCount)
{
    return (chapterCount < 10 ? "Chapter 0" : "Chapter ") + std::to_string(chapterCount);
}

std::string ZoomToText(double factor)
{
    // Zero and negative factors share the text "0.0", which ZoomFromText turns into its caller's
    // default.
    if (factor <= 0)
        return "0.0";
    // QString::number writes a decimal point whatever the system locale, so ZoomFromText can read
    // the text back.
    return QString::number(factor, 'g', 10).toStdString();
}

double ZoomFromText(const std::string& text, double defaultZoom)
{
    // Older files were written in the system's number format, which may use a decimal comma.
    QString t = QString::fromStdString(text).trimmed();
    // "1,5" becomes 1.5. A text with both separators, such as "1.234,5", ends up with two points
    // and fails to parse.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double z = t.toDouble(&ok);
    // Unreadable or empty text gives 1.0, not `defaultZoom`; the default is for numbers that parse
    // but are not positive.
    if (!ok)
        return 1.0;
    return z > 0 ? z : defaultZoom;
}

std::vector<std::string> ReadChapterContent(const TBigIniFile& doc, const std::string& guid)
{
    std::vector<std::string> lines;
    doc.ReadNumberedList(ChapterContentSection(guid), lines);
    return lines;
}

// Either flag is enough, the same rule by which ShowMarks locks the editor.
bool ChapterIsReadOnly(const TBigIniFile& doc, const std::string& guid)
{
    return doc.ReadBool(guid, k::Posted, false) || doc.ReadBool(guid, k::OutWithEditor, false);
}

// `now` stands in for missing story dates and creation or update stamps, so such a chapter gets
// different values on a later read until they are stored. `chapterCount` matters only when the
// title is missing.
TChapterRecord ReadChapterRecord(const TBigIniFile& doc, const std::string& guid, int chapterCount,
                                 const TStampTexts& now, int versionHeight)
{
    TChapterRecord r;
    auto str = [&](const char* key, const std::string& def = std::string()) { return doc.ReadString(guid, key, def); };
    auto num = [&](const char* key, int def) { return doc.ReadInteger(guid, key, def); };
    auto flag = [&](const char* key, bool def) { return doc.ReadBool(guid, key, def); };

    r.Title = str(k::Title, DefaultChapterTitle(chapterCount));
    r.Summary = str(k::Summary);
    r.SubTitle = str(k::SubTitle);
    r.Description = str(k::Description);
    r.Tags = str(k::Tags);
    r.Status = num(k::Status, 0);
    r.ViewPoint = str(k::ViewPoint);
    r.CurrentPos = num(k::CurrentPos, 0);
    // A missing zoom ends as 0.0, so the record can tell no zoom from a real one, while damaged
    // text gives 1.0.
    r.Zoom = ZoomFromText(str(k::Zoom, "0.0"), 0.0);
    r.WordGoal = num(k::WordGoal, 0);
    r.GoalGoal = str(k::GoalGoal);
    r.GoalConflict = str(k::GoalConflict);
    r.GoalOutcome = str(k::GoalOutcome);
    r.ChapterStart = str(k::ChapterStart, now.Date);
    r.ChapterEnds = str(k::ChapterEnds, now.Date);
    r.ChapterTimeStart = str(k::ChapterTimeStart, now.Time);
    r.ChapterTimeEnds = str(k::ChapterTimeEnds, now.Time);
    // The temporary key string lives until the end of the full statement, so its c_str() stays
    // valid during the read.
    for (int i = 0; i < ChapterRatingCount; ++i)
        r.Ratings[static_cast<std::size_t>(i)] = num(RatingKey(i).c_str(), 0);
    r.LastAuthor = str(k::LastAuthor);
    r.FirstAuthor = str(k::FirstAuthor);
    r.Arc = str(k::Arc);
    r.Act = num(k::Act, 0);
    r.Importance = num(k::Importance, 0);
    r.OutWith = str(k::OutWith);
    r.OutWithEditor = flag(k::OutWithEditor, false);
    r.Posted = flag(k::Posted, false);
    r.DisIncluded = flag(k::DisIncluded, false);
    r.ExportChapter = flag(k::ExportChapter, true);
    // Without stored keys only the first export occasion is on.
    for (std::size_t i = 0; i < k::ExportWhen.size(); ++i)
        r.ExportWhen[i] = flag(k::ExportWhen[i], i == 0);
    r.ExportWhenCTFSingle = flag(k::ExportWhenCTFSingle, true);
    // Indexed in step with k::ExportOptions, so a further option there needs a default here too.
    const std::array<bool, 4> optionDefaults{true, true, false, false};
    for (std::size_t i = 0; i < k::ExportOptions.size(); ++i)
        r.ExportOptions[i] = flag(k::ExportOptions[i], optionDefaults[i]);
    r.ChapterTheme = str(k::ChapterTheme);
    r.VersionHeight = num(k::VersionHeight, versionHeight);
    r.SceneSelectorHeight = num(k::SceneSelectorHeight, k::DefaultSceneSelectorHeight);
    r.ViewContext = flag(k::ViewContext, false);
    r.ContextPage = num(k::ContextPage, 0);
    r.DateCreated = str(k::DateCreated, now.Date);
    r.TimeCreated = str(k::TimeCreated, now.Time);
    r.DateUpdated = str(k::DateUpdated, now.Date);
    r.TimeUpdated = str(k::TimeUpdated, now.Time);
    r.DateLastExported = str(k::DateLastExported, k::DefaultDateLastExported);
    r.TimeLastExported = str(k::TimeLastExported, k::DefaultTimeLastExported);
    r.ExportCount = num(k::ExportCount, 0);
    for (int i = 0; i < ChapterFootnoteCount; ++i)
        r.Footnotes[static_cast<std::size_t>(i)] = str(FootnoteKey(i).c_str());
    // A default of -1 keeps a missing flag distinct from a stored 0.
    r.Flag = num(k::Flag, -1);
    r.Color = doc.ReadColor(guid, k::Color, clSilver);
    r.FGColor = doc.ReadColor(guid, k::FGColor, clBlack);
    r.Face = str(k::Face, "default");
    doc.ReadNumberedList(ChapterNotesSection(guid), r.Notes);
    doc.ReadNumberedList(ChapterPlanSection(guid), r.Plan);
    // The plan's GUID sits in the plan section beside the numbered lines, not in the chapter's
    // main section, so the `str` helper cannot read it.
    r.PlanGUID = doc.ReadString(ChapterPlanSection(guid), k::PlanGUID, "");
    return r;
}
