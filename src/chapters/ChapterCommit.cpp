#include "chapters/ChapterCommit.h"

#include "core/uBigIni.h"
#include "work/ChapterStore.h"
#include "chapters/TextCleanup.h"

#include <QString>

#include <algorithm>
#include <iterator>
#include <tuple>
#include <utility>

namespace k = chapterkeys;

namespace {

bool isBlank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 33; });
}

// Whether the section holds exactly these items as its numbered list (no key missing).
bool holdsList(const TBigIniFile& doc, const std::string& section, const TStrings& items)
{
    if (doc.ReadString(section, "Count", "") != std::to_string(items.size()))
        return false;
    // A missing key reads as the default: read with two defaults, a key that is there reads the same.
    for (const char* missing : {"\x01", "\x02"}) {
        TStrings held;
        doc.ReadNumberedList(section, held, missing);
        if (held != items)
            return false;
    }
    return true;
}

// A list rewritten as it was would still move its keys below the section's other keys and so
// change the file: a list that holds its items already is left as it is.
void writeList(TBigIniFile& doc, const std::string& section, const TStrings& items)
{
    if (!holdsList(doc, section, items))
        doc.WriteNumberedList(section, items);
}

// Writes the keys in the order of the commit, so that a new record's keys appear in that order.
class RecordWriter {
public:
    RecordWriter(TBigIniFile& doc, const std::string& guid, const TChapterRecord& r) : doc_(doc), guid_(guid), r_(r) {}

    void footnotes()
    {
        for (int i = 0; i < ChapterFootnoteCount; ++i)
            doc_.WriteString(guid_, FootnoteKey(i), r_.Footnotes[static_cast<std::size_t>(i)]);
    }
    // A multi-line value is written as one value: the engine keeps its line breaks inside it.
    void str(const char* key, const std::string& v) { doc_.WriteString(guid_, key, v); }
    void num(const char* key, int v) { doc_.WriteInteger(guid_, key, v); }
    void flag(const char* key, bool v) { doc_.WriteBool(guid_, key, v); }
    void ratings()
    {
        for (int i = 0; i < ChapterRatingCount; ++i)
            num(RatingKey(i).c_str(), r_.Ratings[static_cast<std::size_t>(i)]);
    }
    void exportLists()
    {
        for (std::size_t i = 0; i < k::ExportWhen.size(); ++i)
            flag(k::ExportWhen[i], r_.ExportWhen[i]);
        for (std::size_t i = 0; i < k::ExportOptions.size(); ++i)
            flag(k::ExportOptions[i], r_.ExportOptions[i]);
    }
    void context()
    {
        // A context notebook on no page above 0 shows nothing worth remembering.
        const bool page = r_.ContextPage > 0;
        flag(k::ViewContext, page && r_.ViewContext);
        num(k::ContextPage, page ? r_.ContextPage : 0);
    }
    void planAndNotes()
    {
        writeList(doc_, ChapterPlanSection(guid_), r_.Plan);
        doc_.WriteString(ChapterPlanSection(guid_), k::PlanGUID, r_.PlanGUID);
        writeList(doc_, ChapterNotesSection(guid_), r_.Notes);
    }

private:
    TBigIniFile& doc_;
    const std::string& guid_;
    const TChapterRecord& r_;
};

// Where the writer left the chapter (the caret, the zoom, the heights of the version list and the
// scene panel, the context pane), written where it moved since the chapter was shown as `was`.
// A chapter only read keeps its place this way without being stamped or rewritten.
void writePlace(RecordWriter& w, const TChapterRecord& r, const TChapterRecord& was)
{
    if (r.CurrentPos != was.CurrentPos)
        w.num(k::CurrentPos, r.CurrentPos);
    if (ZoomToText(r.Zoom) != ZoomToText(was.Zoom))
        w.str(k::Zoom, ZoomToText(r.Zoom));
    if (r.VersionHeight != was.VersionHeight)
        w.num(k::VersionHeight, r.VersionHeight);
    if (r.SceneSelectorHeight != was.SceneSelectorHeight)
        w.num(k::SceneSelectorHeight, r.SceneSelectorHeight);
    auto context = [](const TChapterRecord& c) {
        return std::pair(c.ContextPage > 0 && c.ViewContext, std::max(c.ContextPage, 0));
    };
    if (context(r) != context(was))
        w.context();
}

// Both commits begin with the same keys in the same order.
void writeHead(RecordWriter& w, const TChapterRecord& r)
{
    w.footnotes();
    w.str(k::Title, r.Title);
    w.str(k::Description, r.Description);
    w.str(k::Summary, r.Summary);
    w.num(k::Status, r.Status);
    w.num(k::CurrentPos, r.CurrentPos);
    w.str(k::Zoom, ZoomToText(r.Zoom));
    w.str(k::Tags, r.Tags);
    w.num(k::WordGoal, r.WordGoal);
    w.str(k::GoalGoal, r.GoalGoal);
    w.str(k::GoalConflict, r.GoalConflict);
    w.str(k::GoalOutcome, r.GoalOutcome);
    w.str(k::ChapterStart, r.ChapterStart);
    w.str(k::ChapterEnds, r.ChapterEnds);
    w.str(k::ChapterTimeStart, r.ChapterTimeStart);
    w.str(k::ChapterTimeEnds, r.ChapterTimeEnds);
}

void writeSave(RecordWriter& w, const TChapterRecord& r)
{
    writeHead(w, r);
    w.str(k::ChapterTheme, r.ChapterTheme);
    w.ratings();
    w.str(k::DateUpdated, r.DateUpdated);
    w.str(k::TimeUpdated, r.TimeUpdated);
    w.str(k::LastAuthor, r.LastAuthor);
    w.str(k::Arc, r.Arc);
    w.num(k::Act, r.Act);
    w.num(k::Importance, r.Importance);
    w.exportLists();
    w.flag(k::OutWithEditor, r.OutWithEditor);
    w.flag(k::Posted, r.Posted);
    w.flag(k::DisIncluded, r.DisIncluded);
    w.flag(k::ExportChapter, r.ExportChapter);
    w.num(k::VersionHeight, r.VersionHeight);
    w.context();
    w.planAndNotes();
}

void writeSwitch(RecordWriter& w, const TChapterRecord& r, bool stampCreation)
{
    writeHead(w, r);
    w.ratings();
    w.str(k::LastAuthor, r.LastAuthor);
    w.str(k::Arc, r.Arc);
    w.str(k::OutWith, r.OutWith);
    w.num(k::VersionHeight, r.VersionHeight);
    if (stampCreation) {
        w.str(k::DateCreated, r.DateCreated);
        w.str(k::TimeCreated, r.TimeCreated);
    }
    w.str(k::DateUpdated, r.DateUpdated);
    w.str(k::TimeUpdated, r.TimeUpdated);
    w.str(k::ChapterTheme, r.ChapterTheme);
    w.exportLists();
    w.num(k::SceneSelectorHeight, r.SceneSelectorHeight);
    w.flag(k::ExportChapter, r.ExportChapter);
    w.num(k::Act, r.Act);
    w.num(k::Importance, r.Importance);
    w.flag(k::OutWithEditor, r.OutWithEditor);
    w.flag(k::Posted, r.Posted);
    w.flag(k::DisIncluded, r.DisIncluded);
    w.planAndNotes();
}

// What the chapter holds for its writer: the record's keys, its text, plan and notes, without the
// view (caret, zoom, panes) and the name of whoever committed last, which move without a change.
// The order of the lines within a section is no content (a list rewritten moves below the keys
// after it), so each section's lines are compared sorted.
TStrings chapterHoldings(const TBigIniFile& doc, const std::string& guid)
{
    static const std::string view[] = {k::CurrentPos, k::Zoom, k::ViewContext, k::ContextPage, k::VersionHeight,
                                       k::SceneSelectorHeight, k::LastAuthor};
    TStrings lines;
    doc.ReadSectionValues(guid, lines);
    lines.erase(std::remove_if(lines.begin(), lines.end(),
                               [](const std::string& line) {
                                   const QString key = QString::fromStdString(line.substr(0, line.find('=')));
                                   return std::any_of(std::begin(view), std::end(view), [&key](const std::string& v) {
                                       return key.compare(QString::fromStdString(v), Qt::CaseInsensitive) == 0;
                                   });
                               }),
                lines.end());
    std::sort(lines.begin(), lines.end());
    for (const std::string& section : {ChapterContentSection(guid), ChapterPlanSection(guid), ChapterNotesSection(guid)}) {
        lines.push_back("[" + section + "]");
        const auto from = static_cast<std::ptrdiff_t>(lines.size());
        doc.ReadSectionValues(section, lines);
        std::sort(lines.begin() + from, lines.end());
    }
    return lines;
}

} // namespace

bool SameForTheWriter(const TChapterRecord& a, const TChapterRecord& b)
{
    auto held = [](const TChapterRecord& r) {
        return std::tie(r.Footnotes, r.Title, r.Description, r.Summary, r.Status, r.Tags, r.WordGoal, r.GoalGoal,
                        r.GoalConflict, r.GoalOutcome, r.ChapterStart, r.ChapterEnds, r.ChapterTimeStart,
                        r.ChapterTimeEnds, r.ChapterTheme, r.Ratings, r.Arc, r.OutWith, r.Act, r.Importance,
                        r.ExportWhen, r.ExportOptions, r.OutWithEditor, r.Posted, r.DisIncluded, r.ExportChapter,
                        r.Plan, r.PlanGUID, r.Notes);
    };
    return held(a) == held(b);
}

bool CanCommitChapter(const TCommitState& s)
{
    return s.projectOpen && !s.editorBusy && !s.loadSaveBusy && s.notebookPage == 0;
}

TCommitResult CommitChapterToDocument(TBigIniFile& doc, ChapterStore& store, const std::string& guid,
                                      TChapterRecord& record, const std::vector<std::string>& editorLines,
                                      int chapterCount, const TStampTexts& now, TCommitKind kind,
                                      const TChapterShown* shown)
{
    TCommitResult result;
    // Without a GUID the record would land in a section no chapter owns.
    if (isBlank(guid))
        return result;
    result.committed = true;
    // Neither the timed commit nor leaving for another chapter fills in or stamps a chapter its
    // writer only looked at: the file keeps what it held, keys missing or not.
    const TChapterRecord* was = shown && shown->GUID == guid ? &shown->Record : nullptr;
    if (was && editorLines == shown->Lines && SameForTheWriter(record, *was)) {
        RecordWriter w(doc, guid, record);
        writePlace(w, record, *was);
        record.DateUpdated = doc.ReadString(guid, k::DateUpdated, "");
        record.TimeUpdated = doc.ReadString(guid, k::TimeUpdated, "");
        result.lines = editorLines;
        return result;
    }

    if (isBlank(record.Title))
        record.Title = DefaultChapterTitle(chapterCount);
    // The commit on its own runs on a timer and before many commands: when it changes nothing the
    // writer made (nobody typed), the chapter keeps the stamps it has, and the file stays as it is.
    // The record is first written with its stamps as they are, then stamped if anything changed.
    const bool stampOnChange = kind == TCommitKind::Save;
    TStrings before;
    if (stampOnChange) {
        before = chapterHoldings(doc, guid);
        record.DateUpdated = doc.ReadString(guid, k::DateUpdated, "");
        record.TimeUpdated = doc.ReadString(guid, k::TimeUpdated, "");
    } else {
        record.DateUpdated = now.Date;
        record.TimeUpdated = now.Time;
    }
    bool stampCreation = false;
    if (kind == TCommitKind::Switch && doc.ReadString(guid, k::DateCreated, "").empty()) {
        stampCreation = true;
        record.DateCreated = now.Date;
        record.TimeCreated = now.Time;
    }

    RecordWriter w(doc, guid, record);
    if (kind == TCommitKind::Save)
        writeSave(w, record);
    else
        writeSwitch(w, record, stampCreation);

    const TCleanupKind cleanup = kind == TCommitKind::Save ? TCleanupKind::Quotes : TCleanupKind::QuotesAndDashes;
    result.lines.reserve(editorLines.size());
    for (const auto& line : editorLines)
        result.lines.push_back(CleanChapterText(line, cleanup));
    // Also a blank text: an emptied chapter must not keep its old words in counts and exports.
    store.SetChapterLines(guid, result.lines);
    writeList(doc, ChapterContentSection(guid), result.lines);
    if (kind == TCommitKind::Switch)
        w.context();
    // The commit on its own keeps the scene panel's height only where the writer moved it.
    if (was)
        writePlace(w, record, *was);
    result.changed = !stampOnChange || chapterHoldings(doc, guid) != before;
    if (stampOnChange && result.changed) {
        record.DateUpdated = now.Date;
        record.TimeUpdated = now.Time;
        w.str(k::DateUpdated, record.DateUpdated);
        w.str(k::TimeUpdated, record.TimeUpdated);
    }
    return result;
}

TCommitResult CommitChapter(TBigIniFile& doc, ChapterStore& store, const std::string& guid,
                            TChapterRecord& record, const std::vector<std::string>& editorLines,
                            int chapterCount, const TStampTexts& now, TCommitKind kind,
                            const TChapterShown* shown)
{
    TCommitResult result =
        CommitChapterToDocument(doc, store, guid, record, editorLines, chapterCount, now, kind, shown);
    if (!result.committed)
        return result;
    // One write for the whole commit: the record and its text reach the disk together.
    result.written = doc.UpdateFile();
    if (!result.written)
        result.error = doc.LastError();
    return result;
}
