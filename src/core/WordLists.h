#pragma once
// The spell check's word list: the main dictionary plus the user's own words, with a parallel
// list of sound codes for the sound-alike suggestions.
#include <string>
#include <unordered_set>
#include <vector>

using TStrings = std::vector<std::string>;

class TWordLists {
public:
    // `dictionaryFileName`: the main dictionary (one word a line, any case); `customFileName`:
    // the user's own words (one lower-case word a line, sorted, written by AddToUserDictionary).
    TWordLists(std::string dictionaryFileName, std::string customFileName);
    // A write of the custom file left pending (it waits for another copy of the program) goes with
    // the lists that made it.
    ~TWordLists();
    TWordLists(const TWordLists&) = default;
    TWordLists& operator=(const TWordLists&) = default;

    // Rebuilds both lists from the two files: every line of the main dictionary as it stands,
    // then each custom word, lower-cased, that the list does not hold yet, all sorted without
    // regard to case. A custom file with at least as many lines as the main one is taken as
    // damaged and not merged (the file itself is left alone). Blank lines are no words and are
    // skipped in both files. False, with the lists unchanged, when the main dictionary is missing
    // or unreadable.
    bool LoadUserDictionary();

    // Adds the lower-cased, trimmed `word` to the custom file (kept sorted and free of
    // duplicates; rewritten also when the word was there) and rebuilds the lists. The file is one
    // another running copy of the program writes too: the word is laid onto it as it is then
    // (core/SharedListFile.h), and a write that waits for the other copy rebuilds the lists once
    // made. False when the word is blank or the custom file cannot be written (the file then stays
    // as it was, and the failure is said).
    bool AddToUserDictionary(const std::string& word);

    // Appends to `target` the list entries one swap of two neighbouring letters away from the word,
    // then every entry whose sound code is the word's, the closest spellings first (list order
    // among equals); the target is not cleared.
    void FindSoundAlikes(const std::string& word, TStrings& target) const;

    // Whether the list holds `word` without regard to case (a whole entry, as it stands).
    bool Contains(const std::string& word) const;

    const TStrings& WordList() const { return words_; }
    const TStrings& SoundexList() const { return codes_; }
    const std::string& DictionaryFileName() const { return dictionaryFileName_; }
    const std::string& CustomDictionaryFileName() const { return customFileName_; }

private:
    std::string dictionaryFileName_;
    std::string customFileName_;
    TStrings words_;
    TStrings codes_;
    // Case-folded entries, so that a membership test costs a hash look-up, not a pass over a
    // hundred thousand words; it answers exactly as the case-insensitive pass would.
    std::unordered_set<std::string> folded_;
};

// Shared by the word lists and their callers.
namespace wordlists {
// Lines of a text file as ReadIncomingLines reads them (decoded by its mark, no control
// characters; CR LF, LF or CR breaks); false, the lines untouched, when the file cannot be read.
bool ReadLines(const std::string& fileName, TStrings& lines);
// Writes `lines`, each followed by CR LF, through a temporary file renamed over the old one. False
// when that failed, the old file as it was and the system's reason in `why` where given.
bool WriteLines(const std::string& fileName, const TStrings& lines, std::string* why = nullptr);
// The word in small letters (LowerCaseText), as the word lists keep it.
std::string Lower(const std::string& word);
// The word as the word lists compare it: its case-blind key (IgnoringCaseKey), so that "STRASSE"
// is "straße" and an accent typed either way is one.
std::string Fold(const std::string& word);
// Sorts without regard to case in the user's language (WriterCollator); ties keep their order.
void SortCaseInsensitive(TStrings& list);
// The order SortCaseInsensitive sorts by, of two entries.
bool LessCaseInsensitive(const std::string& a, const std::string& b);
} // namespace wordlists
