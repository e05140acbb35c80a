/*
 * Gathers what the reports need from the open work, its document and its chapter rows, and passes
 * it on as plain input structures. The report functions called from here do the layout and
 * arithmetic. Lists built from the rows keep their order and length. Some functions fall back to 0
 * or an empty text without a document, while those that dereference ProjectIni directly need a
 * work that has one.
 */
#include "reports/WorkReports.h"

#include "core/uBigIni.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "reports/AuditLog.h"
#include "reports/WorkCounts.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"

#include <QFileInfo>

std::vector<TChapterReportRow> ChapterReportRows(const TChapterRows& Rows)
{
    std::vector<TChapterReportRow> rows;
    rows.reserve(Rows.size());
    for (const TChapterRow& r : Rows)
        rows.push_back({r.Title, r.Words, r.GUID, r.Count});
    return rows;
}

std::string WorkReportTitle(const TOpenWork& Work)
{
    return ReportProjectTitle(Work.ProjectIni.get(), Work.ProjectFileName);
}

// Needs an open document. Properties is a borrowed pointer, so the facts must not outlive the
// work's ProjectProperties.
TProgressFacts WorkProgressFacts(const TOpenWork& Work, const TChapterRows& Rows)
{
    TProgressFacts facts;
    facts.Properties = Work.ProjectProperties.get();
    facts.ProjectStatus = Work.ProjectIni->ReadInteger("Properties", "Status", 0);
    facts.ProjectGoal = Work.ProjectGoalValue;
    facts.ProjectWords = WorkWordCount(Work, Rows);
    return facts;
}

TStrings WorkProgressReport(const TOpenWork& Work, const TChapterRows& Rows, const TReportRun& Run)
{
    return ProgressReport(WorkProgressFacts(Work, Rows), ChapterReportRows(Rows), *Work.ProjectIni, Run);
}

TActFacts WorkActFacts(const TOpenWork& Work, const TChapterRows& Rows)
{
    TActFacts facts;
    // The title is copied and may be empty without properties, but the document read next is
    // required.
    facts.Subject = Work.ProjectProperties ? Work.ProjectProperties->Title : std::string();
    facts.ProjectStatus = Work.ProjectIni->ReadInteger("Properties", "Status", 0);
    facts.ProjectGoal = Work.ProjectGoalValue;
    facts.ProjectWords = WorkWordCount(Work, Rows);
    return facts;
}

TStrings WorkActReport(const TOpenWork& Work, const TChapterRows& Rows, const TReportRun& Run)
{
    return ActReport(WorkActFacts(Work, Rows), ChapterReportRows(Rows), *Work.ProjectIni, Run);
}

std::string WorkRatingsSubject(const TOpenWork& Work)
{
    // completeBaseName() drops only the last suffix: "My.Book.txt" gives "My.Book". It serves when
    // there is no document or the document has no Title key.
    const std::string fileStem = S(QFileInfo(Q(Work.ProjectFileName)).completeBaseName());
    return Work.ProjectIni ? Work.ProjectIni->ReadString("Properties", "Title", fileStem) : fileStem;
}

// Needs an open document. SelectedIndex, ProjectCount and the countdown fields are not set here;
// the caller fills them in before calculating.
TProjectProgressInput WorkProgressInput(const TOpenWork& Work, const TChapterRows& Rows, const QDateTime& Now)
{
    const TBigIniFile& doc = *Work.ProjectIni;
    TProjectProgressInput in;
    in.Chapters.reserve(Rows.size());
    // The exclusion mark goes along as it is, without the state picture that ChapterCounts also
    // weighs.
    for (const TChapterRow& r : Rows)
        in.Chapters.push_back({r.Title, r.Words, r.Count, doc.ReadBool(r.GUID, "DisIncluded", false),
                               doc.ReadInteger(r.GUID, "WordGoal", 0)});
    in.Now = Now;
    // -1 tells a count that was never stored from a stored count of 0.
    in.DailyStartCount = doc.ReadInteger("Daily", "StartCount", -1);
    // With no stored date the day is taken to start at Now, written in the same text form.
    in.DailyStartDate = doc.ReadString("Daily", "StartDate", platform::dateTimeText(Now));
    in.DayStartCount = doc.ReadInteger("Project", "DayStartCount", -1);
    in.DayEndCount = doc.ReadInteger("Project", "DayEndCount", -1);
    in.ProjectGoal = doc.ReadInteger("Project", "WordGoal", 0);
    doc.ReadNumberedList(kAuditLogSection, in.AuditLog);
    // The session's figures come from the work object, not from the document. SessionStartTime is
    // in milliseconds since the epoch.
    in.SessionStartCount = Work.SessionStartCount;
    in.SessionStart = QDateTime::fromMSecsSinceEpoch(Work.SessionStartTime);
    return in;
}

std::vector<TChartChapterRow> ChartChapterRows(const TChapterRows& Rows)
{
    std::vector<TChartChapterRow> rows;
    rows.reserve(Rows.size());
    for (const TChapterRow& r : Rows)
        rows.push_back({r.Title, r.Count});
    return rows;
}

// A missing key, a stored 0 and a missing document all give 0, so callers can't tell them apart.
std::vector<int> ChapterKeyValues(const TOpenWork& Work, const TChapterRows& Rows, const char* Key)
{
    std::vector<int> values;
    values.reserve(Rows.size());
    for (const TChapterRow& r : Rows)
        values.push_back(Work.ProjectIni ? Work.ProjectIni->ReadInteger(r.GUID, Key, 0) : 0);
    return values;
}

// A chapter without a Status key gets 0, the overview stage, and so counts as having reached none
// of the later ones.
std::vector<TStageChapter> StageChapters(const TOpenWork& Work, const TChapterRows& Rows)
{
    std::vector<TStageChapter> chapters;
    chapters.reserve(Rows.size());
    for (const TChapterRow& r : Rows)
        chapters.push_back({r.Title, r.Words, Work.ProjectIni ? Work.ProjectIni->ReadInteger(r.GUID, "Status", 0) : 0});
    return chapters;
}

// Count must be callable, since it is called for every row, with an empty text when there is no
// chapter store. Progress may be empty.
std::vector<TChapterCsvRow> ChapterCsvRows(const TOpenWork& Work, const TChapterRows& Rows,
                                           const std::function<int(const std::string&)>& Count,
                                           const std::function<void(int)>& Progress)
{
    std::vector<TChapterCsvRow> rows;
    rows.reserve(Rows.size());
    for (std::size_t i = 0; i < Rows.size(); ++i) {
        // Reported before the row's text is fetched and counted, with an index from 0: three rows
        // give 0, 1 and 2.
        if (Progress)
            Progress(static_cast<int>(i));
        const std::string& guid = Rows[i].GUID;
        const TBigIniFile& doc = *Work.ProjectIni;
        rows.push_back({doc.ReadString(guid, "Title", ""), doc.ReadString(guid, "Summary", ""),
                        doc.ReadString(guid, "Description", ""),
                        Count(Work.Chapters ? Work.Chapters->GetChapterText(guid) : std::string())});
    }
    return rows;
}
