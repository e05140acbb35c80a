#pragma once
// The program's one word-counting rule and the two project totals built on it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

using TStrings = std::vector<std::string>;

// The nesting depth of counts in progress. A count lets pending window messages run, and those may
// start further counts; past the limit a count is refused instead of recursing without end.
class TWordCountDepth {
public:
    static constexpr int Limit = 1000;

    int Value() const { return value_; }
    // Start-up and every project load.
    void Reset() { value_ = 0; }
    // False (and nothing changed) when the limit is reached.
    bool Enter();
    void Leave();

private:
    int value_ = 0;
};

// What the count reads besides the text.
struct TWordCountSettings {
    // Settings [Options] "IncludeZizaValues" and "DontIncludeSceneTag".
    bool IncludeZizaValues = false;
    bool DontIncludeSceneTag = false;
    // Expands the project variables and macros; empty until the markup side provides it (it
    // returns the text unchanged without an open project or with the project's macro switch off).
    std::function<std::string(const std::string&)> ReplaceProjectVariables;
    // The "Open" and "Close" strings of the open project's custom tags; empty without a project.
    TStrings CustomTagMarks;
    // Lets pending window messages run before a count; empty in tests.
    std::function<void()> ProcessMessages;
};

// Every tag of the count's tag step deleted (not replaced by a blank): the custom tag marks, the
// fixed bracket tags, link tags and footnote marks "[FN01]" to "[FN20]"; any letter case. A line
// break "[BR]" alone becomes one ("\n"): the words on either side of it are two.
std::string StripTagsForCount(const std::string& Text, const TStrings& CustomTagMarks);

// Words of a tagged chapter text: ignore blocks, author's notes and comments (and scene blocks
// by setting) removed, tags deleted, then runs of non-blank bytes counted. Never negative.
int CountWords(std::string_view Text, const TWordCountSettings& Settings, TWordCountDepth& Depth);

// A chapter counts towards the work unless it carries a state picture and is marked excluded.
// A row with the plain picture counts even when its section says excluded.
bool ChapterCounts(int StateIndex, bool DisIncluded);

// One row of the chapter list as the project count sees it.
struct TChapterCountRow {
    std::string WordCount; // the hidden "Word Count" column, plain decimal digits
    int StateIndex = 0;    // 0 plain, 1 out with the editor, 2 posted, 3 excluded
    bool DisIncluded = false;
};

// Sum of the cached counts of the chapters that count; a count column that is not a decimal
// integer adds nothing.
int GetProjectWordCount(const std::vector<TChapterCountRow>& Rows);

// One chapter's stored text and whether it counts (see ChapterCounts).
struct TChapterText {
    std::string_view Text;
    bool Counts = true;
};

// Sum of CountWords over the text of every chapter that counts.
int RecountProjectWords(const std::vector<TChapterText>& Chapters, const TWordCountSettings& Settings,
                        TWordCountDepth& Depth);
