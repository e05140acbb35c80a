#pragma once
// The chapter list as the plain work reads it: the rows in the order the writer gave them, with
// what each row shows. The window's list view holds the rows; its front hands out this snapshot so
// that exports, imports, counts and report pages run without a window.
#include <string>
#include <vector>

// The columns of a chapter row of the window's list view.
inline constexpr int kChapterTitleColumn = 0;
inline constexpr int kChapterWordsColumn = 1;     // "W/C", as shown
inline constexpr int kChapterGuidColumn = 2;      // sub-item 1
inline constexpr int kChapterCountColumn = 3;     // "Word Count", plain decimal
inline constexpr int kChapterGoalStateColumn = 4; // "", "FALSE" or "TRUE"
inline constexpr int kChapterRunningTotalColumn = 5;

struct TChapterRow {
    std::string Title;
    std::string GUID;
    std::string Words;
    std::string Count;
    std::string GoalState;
    std::string RunningTotal;
    bool Checked = false;  // the row's check box (the chapter is in the chosen set)
    bool Selected = false; // the row is selected in the list
    // The row's state picture (0 plain, 1 out with the editor, 2 posted, 3 excluded): an excluded
    // picture keeps the chapter out of the work's count.
    int StateIndex = 0;
};

using TChapterRows = std::vector<TChapterRow>;
