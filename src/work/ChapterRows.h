#pragma once
// The chapters as the open work holds them: a record per chapter with what its row in the chapter
// list shows and the work's file keeps, and the rows in the writer's order as the plain work reads
// them (exports, imports, counts and report pages run without a window).
#include <string>
#include <vector>

// The columns of a chapter row of the window's list view.
inline constexpr int kChapterTitleColumn = 0;
inline constexpr int kChapterWordsColumn = 1;     // "W/C", as shown
inline constexpr int kChapterGuidColumn = 2;      // sub-item 1
inline constexpr int kChapterCountColumn = 3;     // "Word Count", plain decimal
inline constexpr int kChapterGoalStateColumn = 4; // "", "FALSE" or "TRUE"
inline constexpr int kChapterRunningTotalColumn = 5;

// What a chapter's row shows, held by the open work for each chapter of its order.
struct TChapterLine {
    std::string Title;
    std::string Words;        // the count, digits grouped by three
    std::string Count;        // the count, plain decimal
    std::string GoalState;    // "TRUE" once the chapter reached its goal, else "FALSE"
    std::string RunningTotal; // the counted words from the top of the list down to this one
    // The marker the writer gave the chapter (-1 none); the file keeps it as "Flag".
    int Flag = -1;
    // The state picture (0 plain, 1 out with the editor, 2 posted, 3 excluded): an excluded
    // picture keeps the chapter out of the work's count.
    int StateIndex = 0;

    bool operator==(const TChapterLine&) const = default;
};

// A chapter in the work's order: its record, its GUID and how the list view shows it chosen.
struct TChapterRow : TChapterLine {
    std::string GUID;
    // The view's own state, which no file keeps.
    bool Checked = false;  // the row's check box (the chapter is in the chosen set)
    bool Selected = false; // the row is selected in the list
};

using TChapterRows = std::vector<TChapterRow>;
