#pragma once
// The counts of the open work and its goal figures, read from the work and its chapter rows: what
// the counts tick shows in the headers and the list, and what the reports count with. The shown
// chapter's words come from its editor, so the caller passes them in.
#include "reports/WordCount.h"
#include "work/ChapterRows.h"

#include <string>
#include <vector>

class TOpenWork;
struct TSettings;

// The rows as the work's count reads them: the cached count, the state picture and the chapter's
// `DisIncluded` mark.
std::vector<TChapterCountRow> ChapterCountRows(const TOpenWork& Work, const TChapterRows& Rows);
// The work's words: the cached counts of the chapters that count.
int WorkWordCount(const TOpenWork& Work, const TChapterRows& Rows);
// The words of every chapter's stored text, in row order (0 for a chapter without text).
std::vector<int> ChapterWordCounts(const TOpenWork& Work, const TChapterRows& Rows, const TWordCountSettings& Settings,
                                   TWordCountDepth& Depth);
// The work's words recounted from the stored texts of the chapters that count; 0 without texts.
int RecountWorkWords(const TOpenWork& Work, const TChapterRows& Rows, const TWordCountSettings& Settings,
                     TWordCountDepth& Depth);
// Each row's "R/Total": the cached counts of the rows down to it whose chapter is not marked
// `DisIncluded` (the state picture plays no part here).
std::vector<std::string> RunningTotals(const TOpenWork& Work, const TChapterRows& Rows);

// The three count cells of a header: the words, the goal and the difference to the goal.
struct TCountCells {
    std::string Words;
    std::string Goal;
    std::string Difference;
};
// The project header's cells for the work's words against its goal.
TCountCells ProjectCountCells(const TOpenWork& Work, int ProjectWords);
// The chapter header's cells for the shown chapter's words against its goal.
TCountCells ChapterCountCells(const TOpenWork& Work, int ChapterWords);
// The goal a chapter's bar works towards: its own `WordGoal`, else (0 or no key, as in a chapter
// just added) the work's default chapter goal, else the settings' one. 0 without a document.
int ChapterGoalOf(const TOpenWork& Work, const TSettings& Settings, const std::string& GUID);
