/*
 * Turns the open work and its chapter rows into word counts and goal texts. There are two sources
 * of words: the count cached in each row, which is cheap to add up, and the chapter's stored text,
 * which is run through CountWords again. Results per chapter keep the order of the rows, so
 * callers can match them by index. Nothing here changes the work; only the nesting depth passed in
 * is altered, by the recounts.
 */
#include "reports/WorkCounts.h"

#include "core/Settings.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "reports/GoalChecks.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QString>

#include <cstdint>

std::vector<TChapterCountRow> ChapterCountRows(const TOpenWork& Work, const TChapterRows& Rows)
{
    std::vector<TChapterCountRow> counted;
    counted.reserve(Rows.size());
    const TBigIniFile* doc = Work.ProjectIni.get();
    // Without a document no row is marked excluded, so every cached count is added.
    for (const TChapterRow& row : Rows)
        counted.push_back({row.Count, row.StateIndex, doc && doc->ReadBool(row.GUID, "DisIncluded", false)});
    return counted;
}

int WorkWordCount(const TOpenWork& Work, const TChapterRows& Rows)
{
    return GetProjectWordCount(ChapterCountRows(Work, Rows));
}

std::vector<int> ChapterWordCounts(const TOpenWork& Work, const TChapterRows& Rows, const TWordCountSettings& Settings,
                                   TWordCountDepth& Depth)
{
    std::vector<int> words;
    words.reserve(Rows.size());
    // Excluded chapters are counted here too, which keeps one entry for each row.
    for (const TChapterRow& row : Rows)
        words.push_back(CountWords(Work.Chapters ? Work.Chapters->GetChapterText(row.GUID) : std::string(), Settings,
                                   Depth));
    return words;
}

int RecountWorkWords(const TOpenWork& Work, const TChapterRows& Rows, const TWordCountSettings& Settings,
                     TWordCountDepth& Depth)
{
    if (!Work.Chapters)
        return 0;
    // The texts must outlive the views the count reads.
    std::vector<std::string> texts;
    texts.reserve(Rows.size());
    for (const TChapterRow& row : Rows)
        texts.push_back(Work.Chapters->GetChapterText(row.GUID));
    const std::vector<TChapterCountRow> counted = ChapterCountRows(Work, Rows);
    std::vector<TChapterText> chapters;
    chapters.reserve(texts.size());
    // texts and counted were both built from Rows in order, so index i means the same chapter in
    // each.
    for (std::size_t i = 0; i < texts.size(); ++i)
        chapters.push_back({texts[i], ChapterCounts(counted[i].StateIndex, counted[i].DisIncluded)});
    return RecountProjectWords(chapters, Settings, Depth);
}

// Cached counts 1000, 500 (marked) and 200 give totals of 1000, 1000 and 1200. A marked row with
// the plain picture is left out here but counts in WorkWordCount, so the last total can be lower
// than the work's count.
std::vector<std::string> RunningTotals(const TOpenWork& Work, const TChapterRows& Rows)
{
    std::vector<std::string> totals;
    totals.reserve(Rows.size());
    long long total = 0;
    for (const TChapterRow& row : Rows) {
        if (!Work.ProjectIni || Work.ProjectIni->ReadString(row.GUID, "DisIncluded", "0") != "1")
            total += QString::fromStdString(row.Count).toLongLong();
        totals.push_back(FormatThousands(static_cast<std::int32_t>(total)));
    }
    return totals;
}

TCountCells ProjectCountCells(const TOpenWork& Work, int ProjectWords)
{
    return {FormatThousands(ProjectWords), GoalCellText(Work.ProjectGoalValue),
            ProjectGoalDifference(Work.ProjectGoalValue, ProjectWords)};
}

TCountCells ChapterCountCells(const TOpenWork& Work, int ChapterWords)
{
    return {FormatThousands(ChapterWords), GoalCellText(Work.ChapterGoalValue),
            ChapterGoalDifference(Work.ChapterGoalValue, ChapterWords)};
}

int ChapterGoalOf(const TOpenWork& Work, const TSettings& Settings, const std::string& GUID)
{
    if (!Work.ProjectIni)
        return 0;
    // 0 stands for "no goal of its own": with WordGoal 0 and DefaultChapterGoal 2000 in the
    // document the result is 2000, whatever the settings say.
    const int own = Work.ProjectIni->ReadInteger(GUID, "WordGoal", 0);
    return own != 0 ? own : Work.ProjectIni->ReadInteger("Options", "DefaultChapterGoal", Settings.DefaultChapterGoal);
}
