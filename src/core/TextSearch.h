#pragma once
// Finding text as a reader sees it. Two texts that look the same (canonically equivalent: "é" typed
// as one character or as "e" and a combining accent) are the same to a search, and a search that
// ignores case ignores it in every script ("Σοφία" and "σοφία", "Ёлка" and "ёлка", "Straße" and
// "STRASSE"). Every search of the program that ignores case or compares typed text goes through
// here, so a term is found wherever the reader can see it.
//
// A match never begins or ends inside a character with its accents: "cafe" is not found in
// "café", nor "e" in "é".
#include <QStringView>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A match in the original text, in its own units (bytes of UTF-8, or UTF-16 units of a QString).
struct TTextSpan {
    std::ptrdiff_t Start = -1;
    std::ptrdiff_t Length = 0;
    bool Found() const { return Start >= 0; }
    std::ptrdiff_t End() const { return Start + Length; }
};

// A text prepared for searching: its characters in canonical decomposed form, case-folded when
// case is ignored, each tied back to the place in the original it came from.
class TSearchText {
public:
    static TSearchText FromUtf8(std::string_view text, bool ignoreCase);
    static TSearchText FromUtf16(QStringView text, bool ignoreCase);

    // The first match of `term` (prepared with the same case rule) that starts at or after `from`,
    // counted in the original's units; not found for an empty term.
    TTextSpan Find(const TSearchText& term, std::ptrdiff_t from = 0) const;
    // The text as compared: equal keys are the same text to a reader.
    const std::u32string& Key() const { return key_; }

private:
    void add(const std::u32string& points, const std::vector<std::ptrdiff_t>& at, std::ptrdiff_t size,
             bool ignoreCase);

    std::u32string key_;
    // For each unit of the key: where in the original the character it came from begins, and
    // whether it is the first unit of that character.
    std::vector<std::ptrdiff_t> origin_;
    std::vector<bool> starts_;
    std::ptrdiff_t size_ = 0;
};

// Whether `term` is found in `text` (UTF-8), with or without regard to case.
bool TextContains(std::string_view text, std::string_view term, bool ignoreCase);
// Whether two texts are the same to a reader who ignores case.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// The key both sides of a case-blind comparison reduce to, for sorting and for sets.
std::u32string IgnoringCaseKey(std::string_view text);

// Whether the character belongs to a script written without spaces between words (Chinese,
// Japanese, Thai, Lao, Khmer, Myanmar, Tibetan and the like): next to such a character a word
// needs no blank or punctuation to stand on its own.
bool WrittenWithoutSpaces(char32_t cp);
// Whether a word of one script ends where `before` stands and another begins at `after`: either
// is no letter, digit or mark, or either belongs to a script written without spaces.
bool WordsPartBetween(char32_t before, char32_t after);
// Whether the span of `text` stands as a word of its own: nothing of a word runs on into it from
// either side (WordsPartBetween at both edges).
bool StandsAsWord(QStringView text, TTextSpan span);
// Whether `term` is found in `text` (UTF-8) as a word of its own.
bool ContainsWord(std::string_view text, std::string_view term, bool ignoreCase);
