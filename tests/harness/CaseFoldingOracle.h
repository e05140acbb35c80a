#pragma once
// Unicode's own case folding, read from the table Unicode publishes (CaseFolding.txt, which
// Debian's unicode-data package installs), for tests that check case-blind matching against a
// rule that never reads the program's code.
#include <QString>

#include <map>
#include <string>

namespace casefolding {

struct TTable {
    std::map<char32_t, std::u32string> full;   // the C and F lines: full case folding
    std::map<char32_t, std::u32string> turkic; // the T lines: Turkish and Azeri's I and İ
};

// The table, read once; empty where the file is missing (the tests say so and fail).
const TTable& Table();
// Where the table is read from.
QString TablePath();

// Unicode's canonical caseless key of a text: its canonical decomposition folded by the table and
// decomposed again, so that two texts match ignoring case exactly when their keys are equal; with
// the program's one choice laid on it: the dot above an i or a j is the letter's own ("İ", which
// the table folds to "i" and a dot, is "i").
// `turkic` folds I and İ by the T lines, read on the composed text, where "İ" is one letter
// however it was typed.
QString CaselessKey(const QString& text, bool turkic);

} // namespace casefolding
