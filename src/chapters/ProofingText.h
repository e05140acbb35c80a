#pragma once
// The text rules of the proofing commands, apart from any widget: the spelling scan, the capitals
// of a replacement, the quick-correct table, record lines and the best-practice rules.
#include <QString>

#include <functional>
#include <string>
#include <utility>
#include <vector>

using TStrings = std::vector<std::string>;

namespace proofing {

// ---- Spell check
enum class TScanResult { NothingToScan, NoneFound, Found };
struct TSpellHit {
    int start = -1; // editor position (UTF-16 units from 0)
    int length = 0;
    QString word;
};
// Scans `text` for the next word that `isKnown` does not accept, starting right after the
// selection end `selEnd` (over again from the top when that is the last character or beyond). The
// words are those of the one word rule (core/WordRule.h): «Alba», Mira’s, Edda…, d'Alba and
// 東京Kenji駅 hold the words Alba, Mira, Edda, Alba and Kenji. A word that the rule's choices on
// apostrophes parted is not reported where the dictionary knows it whole ("c'mon"), nor a word
// known without its invisible format characters ("beau\u00ADtiful"), nor a name that `isName`
// knows with the suffix Turkish writes after a name ("Alba'nın" where Alba is a name; "Hawai'i"
// is one word where "Hawai" is none). Words against a tag or a "#" variable, words of one
// character and initials ("U.S", "a.m"), elided articles ("qu'") and numbers ("2,000") are never
// reported.
TScanResult FindNextMisspelt(const QString& text, int selEnd, const std::function<bool(const QString&)>& isKnown,
                             const std::function<bool(const QString&)>& isName, TSpellHit& hit);

// The replacement `r` with the capitals of the word `o` it replaces: all capitals, or a first
// capital; otherwise `r` as it stands (ASCII letters only).
std::string MatchCapitals(const std::string& o, const std::string& r);

// ---- Record lines "wrong|right||||"
// The first two fields; false when the line does not have two.
bool SplitRecord(const std::string& line, std::string& first, std::string& second);
std::string MakeRecord(const std::string& first, const std::string& second);
// What to tell the writer when a typed quick-correct entry cannot be kept as typed: a "|" in
// either text would part the record there, and the rest would be lost when the list is next read.
// Empty when the entry can be kept.
std::string QuickCorrectRefusal(const std::string& toCorrect, const std::string& correction);
// The same for a cliché entry, whose phrase and replacement are its record's first two fields.
std::string ClicheRefusal(const std::string& phrase, const std::string& replacement);
// Whether `list` holds `line` without regard to case.
bool HoldsLine(const TStrings& list, const std::string& line);

// The chapter pass's pairs: the global lines, then project and series lines not yet held, sorted
// without regard to case.
std::vector<std::pair<std::string, std::string>> QuickCorrectPairs(const TStrings& global, const TStrings& project,
                                                                   const TStrings& series);

// ---- Best-practice rules
// The first letter after ".", "?", "!" or a line break (and at the start) is made a capital when it
// is a small one; a letter of any script, with or without capitals, begins the sentence. The count.
int CapitalizeNewSentences(std::string& text);
// An empty line between adjacent non-blank lines outside [SCENE] blocks.
TStrings SpaceAfterParagraph(const TStrings& lines);
// Non-overlapping substring occurrences, a hit directly after another not counted.
int CountOccurrences(const std::string& text, const std::string& word, bool ignoreCase);
// A blank after punctuation that lacks one; the count of blanks put in.
int SpaceAfterPunctuation(std::string& text);

// ---- Capitals of names
// A listed name as found in the text, with a capital at the start of each of its words by the one
// word rule (core/WordRule.h: after a blank, a comma, a semicolon, a hyphen; "st.john" is one
// word). Capitals it has are kept: a name gains capitals, never loses them.
std::string NameWithCapitals(const std::string& found);

// ---- Names list of the spell check
// The lower-cased, sorted words of the names without duplicates: each character's first, last,
// middle and nick names and alternates, and each listed name.
struct TCharacterNames {
    std::string first, last, middle, nick, alternates;
};
TStrings BuildNamesList(const std::vector<TCharacterNames>& characters, const TStrings& namesCapital);

// ---- Random words
// `count` words picked from `words` (never its last entry) by `randomBelow(n)` in [0, n); a word
// is picked again while it equals the previous one, at most 1,000 times.
std::string RandomWords(const TStrings& words, int count, const std::function<int(int)>& randomBelow);

} // namespace proofing
