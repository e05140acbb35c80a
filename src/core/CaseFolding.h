#pragma once
// How the program reads letters without regard to case: Unicode's full case folding (ICU's), so
// that "Straße" and "STRASSE", "ﬁ" and "fi", "ς", "σ" and "Σ" are one. The dotless "ı" and the
// dotted "i" stay two letters, as they are two in every language that writes both ("kır", a field,
// and "kir", dirt). Turkish and Azeri pair them with their capitals in their own way ("I" is the
// capital of "ı", "İ" that of "i"): under either locale a case-blind reading takes those pairs.
// Under every rule that ignores case, the dot above that an "i" or "j" carries is its own dot: the
// dotted capital "İ", which Unicode folds outside Turkish to "i" and a dot, is "i", so "İZMİR",
// "IZMIR", "izmir" and "i̇zmi̇r" (a small i and a dot) are one word to every reader.
// Every case-blind compare of the program goes through the search keys of core/TextSearch.h,
// which fold through here; nothing else folds.
#include <QString>

enum class TCaseRule : unsigned char {
    Exact,   // letters as typed
    Unicode, // Unicode's full case folding
    Turkic,  // the same, with the Turkish and Azeri pairs of I
};

// The case-blind rule of the program's locale: Turkic under a Turkish or Azeri locale.
TCaseRule LocaleCaseRule();

// The run folded by the rule (as it is for Exact), without the dots of i and j above. A Turkic
// fold reads the run composed, so that a capital I followed by a combining dot above is the one
// letter "İ".
QString FoldCase(const QString& run, TCaseRule rule);
// The fold of one ASCII character by the rule.
inline char32_t FoldAscii(char32_t c, TCaseRule rule)
{
    if (rule == TCaseRule::Exact || c < 'A' || c > 'Z')
        return c;
    return rule == TCaseRule::Turkic && c == 'I' ? char32_t(0x131) : c + ('a' - 'A');
}
