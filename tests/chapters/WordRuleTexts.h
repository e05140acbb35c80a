#pragma once
// Texts in English, French, Italian, Catalan, German, Turkish, Hebrew, Persian and numbers, with what
// every command that finds, checks or capitalises words makes of them by the one word rule. The
// whole-word hits of a row's term are marked in its text: "⟦U.S.⟧" is a hit, whatever the case
// rule; "⟪Cap'n⟫" a hit only when case is ignored.
#include <QString>

#include <vector>

struct TWordRuleText {
    const char* language;
    const char* term;
    const char* with;      // what a replace puts in the term's place
    const char* marked;    // the text with the term's whole-word hits marked
    const char* flagged;   // what the spell check flags, "|" between words; "" for nothing
    const char* title;     // the text after Title Case
    const char* sentence;  // the text after Sentence Case
    const char* mentioned; // the characters (kRuleCharacters) the mention check finds there, "|" between
};

// The work's characters, and the dictionary's words, for the rows below.
inline const char* const kRuleCharacters[] = {"Alba", "Ahmet", "O'Neill", "Anselme"};
inline const char* const kRuleDictionary =
    "the\r\narmy\r\nand\r\nflag\r\nmr\r\nsmith\r\njones\r\ncoat\r\nhat\r\ndon't\r\nbeautiful\r\ncooperate\r\nco\r\nit\r\n"
    "cost\r\ndollars\r\ndays\r\nnot\r\net\r\naime\r\nla\r\ncol\r\ncol\u00B7lecci\u00F3\r\ndie\r\nauflage\r\nlage\r\n"
    "ve\r\nkitab\u0131\r\n\u05E6\u05F3\u05D9\u05E4\u05E1\r\n\u05E6\u05D4\u05F4\u05DC\r\n"
    "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645\r\n\u0645\u06CC\r\n";

inline const TWordRuleText kWordRuleTexts[] = {
    {"English, abbreviations", "U.S.", "United States", "the \u27E6U.S.\u27E7 army and the U.S.A. flag", "",
     "The U.s. Army And The U.s.a. Flag", "The u.s. army and the u.s.a. flag", ""},
    {"English, an abbreviation inside a word", "Mr.", "Mister", "\u27E6Mr.\u27E7 Smith and Mr.s Jones", "Mr.s",
     "Mr. Smith And Mr.s Jones", "Mr. smith and mr.s jones", ""},
    {"English, endings", "Anselme", "Oscar", "\u27E6Anselme\u27E7's coat and \u27E6Anselme\u27E7\u2019s hat", "",
     "Anselme's Coat And Anselme\u2019s Hat", "Anselme's coat and anselme\u2019s hat", "Anselme"},
    {"English, the apostrophe straight and curled", "don't", "do not",
     "\u27E6don't\u27E7 and \u27E6don\u2019t\u27E7, O\u2019Neill", "", "Don't And Don\u2019t, O\u2019neill",
     "Don't and don\u2019t, o\u2019neill", "O'Neill"},
    {"English, soft hyphens", "co", "with", "beau\u00ADtiful co\u00ADoperate, \u27E6co\u27E7", "",
     "Beau\u00ADtiful Co\u00ADoperate, Co", "Beau\u00ADtiful co\u00ADoperate, co", ""},
    {"numbers, a comma and a point", "2", "two", "It cost \u27E62\u27E7 dollars, 2,000 dollars and 2.5 days", "",
     "It Cost 2 Dollars, 2,000 Dollars And 2.5 Days", "It cost 2 dollars, 2,000 dollars and 2.5 days", ""},
    {"numbers, sums", "234", "x", "$1,234.50 and 1.234,50, not \u27E6234\u27E7", "", "$1,234.50 And 1.234,50, Not 234",
     "$1,234.50 and 1.234,50, not 234", ""},
    {"French, elision", "Alba", "Mira", "\u27E6Alba\u27E7, d'\u27E6Alba\u27E7 et l'\u27E6Alba\u27E7 qu'\u27E6Alba\u27E7 aime",
     "", "Alba, D'Alba Et L'Alba Qu'Alba Aime", "Alba, d'alba et l'alba qu'alba aime", "Alba"},
    {"Italian, elision", "Alba", "Mira", "dell'\u27E6Alba\u27E7 e nell\u2019\u27E6Alba\u27E7", "", "Dell'Alba E Nell\u2019Alba",
     "Dell'alba e nell\u2019alba", "Alba"},
    {"Catalan, the middle dot", "col", "x", "la col\u00B7lecci\u00F3 i la \u27E6col\u27E7", "", "La Col\u00B7lecci\u00F3 I La Col",
     "La col\u00B7lecci\u00F3 i la col", ""},
    {"German, a zero-width non-joiner", "Lage", "Stelle", "Die Auf\u200Clage, die \u27E6Lage\u27E7", "",
     "Die Auf\u200Clage, Die Lage", "Die auf\u200Clage, die lage", ""},
    // A suffix after a name is taken off only where the work's names are known (the spell check, the
    // mention check); a search of whole words finds the word whole.
    {"Turkish, suffixes after names", "Ahmet", "Mehmet", "\u27E6Ahmet\u27E7 ve Ahmet'in kitab\u0131 ve Alba'n\u0131n", "",
     "Ahmet Ve Ahmet'in Kitab\u0131 Ve Alba'n\u0131n", "Ahmet ve ahmet'in kitab\u0131 ve alba'n\u0131n", "Alba|Ahmet"},
    {"English, apostrophes inside words that are no names", "Hawai", "x",
     "the Hawai'i and the Ma'am and the Qur\u2019an, not \u27E6Hawai\u27E7 and it", "Hawai'i|Ma'am|Qur\u2019an|Hawai",
     "The Hawai'i And The Ma'am And The Qur\u2019an, Not Hawai And It",
     "The hawai'i and the ma'am and the qur\u2019an, not hawai and it", ""},
    {"Hebrew, geresh and gershayim", "\u05E6", "x",
     "\u05E6\u05F3\u05D9\u05E4\u05E1, \u05E6\u05D4\u05F4\u05DC, \u27E6\u05E6\u27E7", "",
     "\u05E6\u05F3\u05D9\u05E4\u05E1, \u05E6\u05D4\u05F4\u05DC, \u05E6", "\u05E6\u05F3\u05D9\u05E4\u05E1, \u05E6\u05D4\u05F4\u05DC, \u05E6", ""},
    {"Persian, a zero-width non-joiner", "\u0645\u06CC", "x",
     "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \u0648 \u27E6\u0645\u06CC\u27E7", "",
     "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \u0648 \u0645\u06CC", "\u0645\u06CC\u200C\u062E\u0648\u0627\u0647\u0645 \u0648 \u0645\u06CC",
     ""},
};

// A marked text: the text itself, and where each hit begins, for a case-kept search and for one
// that ignores case.
struct TMarkedText {
    QString text;
    std::vector<qsizetype> hits, hitsIgnoringCase;
};

inline TMarkedText readMarks(const QString& marked)
{
    TMarkedText m;
    for (const QChar c : marked) {
        if (c == QChar(0x27E6)) {
            m.hits.push_back(m.text.size());
            m.hitsIgnoringCase.push_back(m.text.size());
        } else if (c == QChar(0x27EA)) {
            m.hitsIgnoringCase.push_back(m.text.size());
        } else if (c != QChar(0x27E7) && c != QChar(0x27EB)) {
            m.text += c;
        }
    }
    return m;
}
