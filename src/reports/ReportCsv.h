#pragma once
// Comma-separated report texts: quoted fields with their inner double quotes doubled, so that a
// title such as He said "no" stays one field for every reader.
#include <string>
#include <utility>
#include <vector>

using TStrings = std::vector<std::string>;

// A two-column list as saved from the project report window: the header line, then each row's
// two columns quoted and joined by a comma, exactly as shown.
TStrings TwoColumnCsvLines(const std::string& Header,
                           const std::vector<std::pair<std::string, std::string>>& Rows);

// One chapter of the chapter CSV report: its section's strings and its freshly counted words.
struct TChapterCsvRow {
    std::string Title;
    std::string Summary;
    std::string Description;
    int Words = 0;
};

// The header line and one line per chapter (title, summary, words, running total, description),
// each ended by LF CR, then trimmed: the clipboard text. A value that is blank after trimming is
// written as an empty quoted field; any other value as stored.
std::string ChapterCsvText(const std::vector<TChapterCsvRow>& Chapters);
// The clipboard text split at every line break (LF CR ends one line and starts an empty one), as
// the saved file holds its lines.
TStrings ChapterCsvFileLines(const std::string& Text);
