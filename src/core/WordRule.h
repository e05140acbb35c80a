#pragma once
// The one rule of a word, for every command that finds, replaces, checks or capitalises words: Find
// and Replace, the replace and search across the work, the mention check, the spell check, Title
// Case, Sentence Case and Capitalize Names.
//
// A word is what Unicode's word boundaries (UAX #29, run by ICU) make of the text, and holds a
// letter or a digit: letters joined by "." or an apostrophe ("U.S.A", "o'clock", "don't"), digits
// joined by "," or "." ("2,000", "1.234,50"), and the joining signs of other scripts ("col·lecció",
// "צה״ל") make one word; marks and invisible format characters (a soft hyphen, a zero-width joiner
// or non-joiner, a word joiner, a direction mark) never part one. Scripts written without spaces
// give a word per character (a run of Katakana is one word, as Unicode has it).
//
// The program's own choices, laid on Unicode's rule:
// - The colon and the underscore part words ("a:b", "Mira_x"), as they do in names of files and
//   in the common locale data, where Unicode's rule would join letters across them.
// - An apostrophe before an English ending ('s, 'd, 'll, 'm, 're, 've) ends the word, and the ending
//   is no word of its own: "Anselme's" holds the word "Anselme".
// - Elision: an article or preposition elided before a word is a word of its own, the apostrophe
//   with it: "d'Alba", "l'Alba", "qu'Alba", "dell'Alba" hold the words "d'", "l'", "qu'", "dell'"
//   and "Alba" (French, Italian, Catalan).
// - A suffix that Turkish writes after a name with an apostrophe ("Ahmet'in", "Alba'nın",
//   "NATO'ya") is no word of its own where the word before it is known as a name: the name is the
//   word. Only the commands that look for the work's own names know them (the spell check's names
//   check, the mention check: SuffixAfterName, NameBeforeSuffix); everywhere else "Alba'nın", like
//   "Hawai'i", "Ma'am" and "Qur'an", is one word. A name is a word of two letters or more that
//   begins with a capital; a suffix is small letters holding a vowel (capitals after a name in
//   capitals), so "Don't" and "O'Neill" never have one.
//
// A span stands as a word when no word of the text runs on across either of its edges, whatever
// its own first and last characters are: "U.S." stands in "the U.S. army" (an abbreviation's final
// dot) but not in "the U.S.A. flag", "o'" in "Jack o' lantern" but not in "o'clock", "--" in
// "wait--no", "Anselme" in "Anselme's".
#include "core/TextSearch.h"

#include <QStringView>

#include <cstdint>
#include <vector>

// The words of one text by the rule above, read once: every question after costs no new reading.
// Places and spans are in UTF-16 units of the text.
class TWordMap {
public:
    explicit TWordMap(QStringView text);

    // Whether a word of the text (or an ending joined to one) runs on across the place `at`
    // (0 .. the text's size): no whole-word match begins or ends there.
    bool RunsAcross(qsizetype at) const;
    // Whether a word begins at `at`: "(anne", "«anne" and "¿anne" hold a word that begins at "a";
    // "O'Neil" and "Anselme's" hold none at the letter after the apostrophe.
    bool BeginsWord(qsizetype at) const;
    // Whether the span stands as a word of its own (above).
    bool StandsAsWord(TTextSpan span) const;
    // The first word that begins at or after `from` (a word that began before it and runs on across
    // it is not taken up): not found when none does.
    TTextSpan NextWord(qsizetype from = 0) const;
    // The word as Unicode's rule reads it, before the choices on apostrophes parted it: "d'Alba"
    // around "Alba", "Anselme's" around "Anselme"; the word itself where they did not.
    TTextSpan Joined(TTextSpan word) const;
    // Whether the word that begins at the span's start is an elided article or preposition ("d'").
    bool Elided(TTextSpan word) const;
    // Whether an apostrophe at `at` begins what Turkish writes after a name ("Alba|'nın"): a name
    // that ends there is a word of its own.
    bool SuffixAfterName(qsizetype at) const;
    // The part of the word before such a suffix ("Alba" of "Alba'nın"): not found where the word
    // holds none.
    TTextSpan NameBeforeSuffix(TTextSpan word) const;

private:
    void readSegment(QStringView text, qsizetype from, qsizetype to);
    // What each place of the text is (its size + 1 places): core/WordRule.cpp.
    std::vector<std::uint8_t> places_;
};
