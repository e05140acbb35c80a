#pragma once
// Finding text as a reader sees it. Two texts that look the same (canonically equivalent: "é" typed
// as one character or as "e" and a combining accent) are the same to a search, and a search that
// ignores case ignores it in every script by Unicode's full case folding (core/CaseFolding.h:
// "Σοφία" and "σοφία", "Ёлка" and "ёлка", "Straße" and "STRASSE"; "kır" and "kir" stay two words,
// and under a Turkish or Azeri locale "KIR" is "kır", "KİR" "kir"). Every search of the program
// that ignores case or compares typed text goes through here, so a term is found wherever the
// reader can see it.
//
// A match begins and ends where a character a reader sees begins (an extended grapheme cluster,
// as core/TextCount.h counts them): "cafe" is not found in "café", nor "e" in "é", nor one flag
// across the halves of two ("🇪🇸" in "🇩🇪🇸🇪"), nor "👧" inside a family of joined emoji, nor a
// Thai or Devanagari letter without the vowel sign it carries.
#include "core/CaseFolding.h"

#include <QStringView>

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A span of a searched text and what takes its place.
struct TTextEdit {
    TTextSpan Span;
    QStringView Text;
};

// A text prepared for searching: its characters in canonical decomposed form, case-folded when
// case is ignored, each tied back to the place in the original it came from. Built once for a
// text and searched as often as a command needs; a command that changes the text tells it the
// changes (Replace), which keys anew only the lines they touch.
class TSearchText {
public:
    // Ignoring case by the rule of the program's locale (LocaleCaseRule), or exactly.
    static TSearchText FromUtf8(std::string_view text, bool ignoreCase);
    static TSearchText FromUtf16(QStringView text, bool ignoreCase);
    static TSearchText FromUtf8(std::string_view text, TCaseRule rule);
    static TSearchText FromUtf16(QStringView text, TCaseRule rule);

    // The first match of `term` (prepared with the same case rule) that starts at or after `from`,
    // counted in the original's units; not found for an empty term. With `wholeWord` only a match
    // that stands as a word (no word of the text runs across either edge, core/WordRule.h) counts.
    TTextSpan Find(const TSearchText& term, std::ptrdiff_t from = 0, bool wholeWord = false) const;
    TTextSpan FindWord(const TSearchText& term, std::ptrdiff_t from = 0) const { return find(term, from, TEdges::Word); }
    // The first match of `term` as a name of the work: a whole word, or one that ends where the
    // suffix Turkish writes after a name begins ("Alba" in "Alba'nın", core/WordRule.h).
    TTextSpan FindName(const TSearchText& term, std::ptrdiff_t from = 0) const { return find(term, from, TEdges::Name); }

    // The text as it is after the edits: the spans, in the original's units, ascending and apart,
    // each beginning and ending where a code point does (as every match does), each replaced by its
    // text. The searches after it count in the new text's units. The lines an edit touches are
    // keyed anew (a flag's letters or an accent may join across it); the others keep their keys.
    void Replace(const std::vector<TTextEdit>& edits);

    // The text as compared: equal keys are the same text to a reader.
    std::u32string Key() const;
    bool IgnoresCase() const { return rule_ != TCaseRule::Exact; }
    // The rule it was prepared with, which a term searched in it is prepared with too.
    TCaseRule Rule() const { return rule_; }
    // The original's length in its units.
    std::ptrdiff_t Size() const { return lineAt_.back(); }

private:
    using TIndex = std::uint32_t;
    // A line of the text with its line break: a character a reader sees never spans two, so each
    // is keyed on its own and an edit keys again only the lines it touches.
    struct TLine {
        std::u32string points;            // a byte of UTF-8 that begins no character: a value above Unicode
        std::vector<TIndex> at;           // where each code point begins in the line, the line's length after
        std::vector<TIndex> clusterPoint; // the first code point of each character, the count after
        std::vector<TIndex> clusterKey;   // the first key unit of each character, the count after
        std::u32string key;
        // What each place of the line (its points + 1) is to the word rule (kAcross, kSuffix in
        // core/TextSearch.cpp), read the first time a whole-word search asks; empty till then.
        mutable std::vector<std::uint8_t> wordPlaces;
    };
    struct TPlace {
        std::size_t line = 0, point = 0;
    };
    void addLines(const std::u32string& points, const std::vector<TIndex>& units, std::vector<TLine>& out) const;
    void keyLine(TLine& line) const;
    void placeLines(std::size_t from);
    TPlace placeOf(std::ptrdiff_t unit) const;
    std::ptrdiff_t unitOf(TPlace place) const { return lineAt_[place.line] + lines_[place.line].at[place.point]; }
    // Which edges a match must have: any, a word's, or a word's or a name's before its suffix.
    enum class TEdges { Any, Word, Name };
    TTextSpan find(const TSearchText& term, std::ptrdiff_t from, TEdges edges) const;
    const std::vector<std::uint8_t>& wordPlaces(std::size_t line) const;
    bool standsAt(TPlace first, TPlace end, TEdges edges) const;
    TTextSpan findAcrossLines(const std::u32string& needle, std::ptrdiff_t from, TEdges edges) const;

    TCaseRule rule_ = TCaseRule::Exact;
    bool utf16_ = false;
    std::vector<TLine> lines_;
    // Where each line begins in the original, the original's length after the last.
    std::vector<std::ptrdiff_t> lineAt_ = {0};
};

// Whether the character at byte `At` of a UTF-8 text joins the one before it into one character
// a reader sees (an accent, a zero-width joiner or non-joiner, a skin-tone modifier, a vowel sign,
// a line feed after a carriage return: no grapheme cluster boundary), so that no match ends
// before it. The rule of the search keys' characters, for the commands that look at a few bytes.
bool JoinsCharacterBefore(std::string_view Text, std::size_t At);

// A text searched for many terms (the names of every element in one chapter): prepared once for
// each case rule it is searched with.
class TPreparedText {
public:
    TPreparedText() = default;
    TPreparedText(std::string text) : text_(std::move(text)) {}
    TPreparedText(const char* text) : text_(text) {}
    const std::string& Text() const { return text_; }
    const TSearchText& Search(bool ignoreCase) const;

private:
    std::string text_;
    mutable std::optional<TSearchText> search_[2];
};

// Whether `term` is found in `text` (UTF-8), with or without regard to case.
bool TextContains(std::string_view text, std::string_view term, bool ignoreCase);
// Whether two texts are the same to a reader who ignores case.
bool SameIgnoringCase(std::string_view a, std::string_view b);
// The key both sides of a case-blind comparison reduce to, for sorting and for sets: two texts
// are the same to SameIgnoringCase exactly when their keys are equal. By the locale's rule, or by
// the one given.
std::u32string IgnoringCaseKey(std::string_view text);
std::u32string IgnoringCaseKey(std::string_view text, TCaseRule rule);
// The same key written as UTF-8 (a byte of no character as itself): an ASCII text costs no more
// than its bytes.
std::string IgnoringCaseUtf8(std::string_view text);

// Whether `term` is found in `text` (UTF-8) as a word of its own (core/WordRule.h).
bool ContainsWord(std::string_view text, std::string_view term, bool ignoreCase);
