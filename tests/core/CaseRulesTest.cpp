// Case as the writer's language has it: case-blind matching against Unicode's own case folding
// table, and the case commands against the locale's own casing (ICU's, which Qt reads too).
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "harness/CaseFoldingOracle.h"
#include "harness/LocaleInUse.h"

#include <QLocale>
#include <QString>

#include <unicode/ubrk.h>
#include <unicode/ustring.h>

#include <gtest/gtest.h>

#include <set>

namespace {

std::string utf8(char32_t cp) { return QString::fromUcs4(&cp, 1).toStdString(); }

std::u32string ucs4(const QString& s)
{
    std::u32string out;
    for (const char32_t cp : s.toUcs4())
        out += cp;
    return out;
}

// Every code point the table names, on either side, and the letters whose folding is talked of.
std::set<char32_t> namedCodePoints()
{
    std::set<char32_t> points = {U'i', U'I', 0x131, 0x130, 0x307, U'k', U'K'};
    const casefolding::TTable& table = casefolding::Table();
    for (const auto* lines : {&table.full, &table.turkic})
        for (const auto& [code, mapping] : *lines) {
            points.insert(code);
            points.insert(mapping.begin(), mapping.end());
        }
    return points;
}

} // namespace

// Each character's case-blind key is Unicode's full case folding of it, under every locale but
// Turkish and Azeri, which take the table's own lines for their I's: ı and i stay two letters.
TEST(CaseRules, CaseBlindKeysAreUnicodesOwnCaseFolding)
{
    ASSERT_FALSE(casefolding::Table().full.empty()) << "no " << casefolding::TablePath().toStdString();
    const std::set<char32_t> points = namedCodePoints();
    for (const auto& [language, turkic] : {std::pair{QLocale::English, false}, std::pair{QLocale::German, false},
                                           std::pair{QLocale::Turkish, true}, std::pair{QLocale::Azerbaijani, true}}) {
        const testenv::LocaleInUse locale(language);
        int wrong = 0;
        for (const char32_t cp : points) {
            const QString one = QString::fromUcs4(&cp, 1);
            const std::u32string expected = ucs4(casefolding::CaselessKey(one, turkic));
            if (IgnoringCaseKey(utf8(cp)) != expected && ++wrong <= 10)
                ADD_FAILURE() << QLocale::languageToString(language).toStdString() << ": U+" << std::hex
                              << unsigned(cp);
        }
        EXPECT_EQ(wrong, 0) << QLocale::languageToString(language).toStdString();
    }
}

// Whole words the same ignoring case, by the table: the pairs a reader holds for one word, and
// those that only look alike.
TEST(CaseRules, TextsAreTheSameIgnoringCaseExactlyWhereTheTableSaysSo)
{
    const struct {
        QLocale::Language language;
        const char* a;
        const char* b;
    } pairs[] = {
        {QLocale::English, "k\u0131r", "KIR"},       {QLocale::English, "kir", "KIR"},
        {QLocale::English, "kir", "K\u0130R"},       {QLocale::English, "k\u0131r", "kir"},
        {QLocale::English, "K\u0130R", "KI\u0307R"}, {QLocale::Turkish, "k\u0131r", "KIR"},
        {QLocale::Turkish, "kir", "K\u0130R"},       {QLocale::Turkish, "kir", "KI\u0307R"},
        {QLocale::Turkish, "kir", "KIR"},            {QLocale::Azerbaijani, "\u0131l\u0131q", "ILIQ"},
        {QLocale::German, "Stra\u00DFe", "STRASSE"}, {QLocale::German, "GRO\u1E9E", "gross"},
        {QLocale::Greek, "\u03BF\u03B4\u03BF\u03C2", "\u039F\u0394\u039F\u03A3"},
        {QLocale::Greek, "\u03BF\u03B4\u03BF\u03C3", "\u039F\u0394\u039F\u03A3"},
        {QLocale::Lithuanian, "\u00CC", "i\u0300"},  {QLocale::Lithuanian, "\u00CC", "i\u0307\u0300"},
        {QLocale::Dutch, "IJSSEL", "ijssel"},        {QLocale::Dutch, "\u0132ssel", "ijssel"},
        {QLocale::Dutch, "\u0132ssel", "\u0133ssel"}, {QLocale::English, "\uFB01ord", "FIORD"},
    };
    for (const auto& p : pairs) {
        const testenv::LocaleInUse locale(p.language);
        const bool turkic = p.language == QLocale::Turkish || p.language == QLocale::Azerbaijani;
        const bool same = casefolding::CaselessKey(QString::fromUtf8(p.a), turkic) ==
                          casefolding::CaselessKey(QString::fromUtf8(p.b), turkic);
        EXPECT_EQ(SameIgnoringCase(p.a, p.b), same) << p.a << " / " << p.b << " in "
                                                    << QLocale::languageToString(p.language).toStdString();
        EXPECT_EQ(FindWholeWord(p.b, std::string("x ") + p.a + " y", true) > 0, same) << p.a << " / " << p.b;
    }
}

namespace {

// The text cased by ICU in the locale: every word begun by its title case with the rest small,
// or, with `sentences`, the first word of each sentence so and every other word small.
QString icuTitle(const QString& text, const char* locale, bool sentences)
{
    UErrorCode error = U_ZERO_ERROR;
    UBreakIterator* breaks = sentences ? ubrk_open(UBRK_SENTENCE, locale, nullptr, 0, &error) : nullptr;
    std::u16string out(std::size_t(text.size()) * 3 + 8, u'\0');
    const int32_t length = u_strToTitle(out.data(), int32_t(out.size()), reinterpret_cast<const UChar*>(text.utf16()),
                                        int32_t(text.size()), breaks, locale, &error);
    if (breaks)
        ubrk_close(breaks);
    EXPECT_TRUE(U_SUCCESS(error)) << u_errorName(error);
    return QString(reinterpret_cast<const QChar*>(out.data()), length);
}

} // namespace

// Title Case and Sentence Case give what the locale's own casing gives: the Turkish capitals of i
// and ı, a ligature begun as its letters ("ﬁlm" is "Film" to a Turkish reader too), the German
// sharp s, the Greek final sigma, the Lithuanian dot kept over an accented i, the Dutch IJ.
TEST(CaseRules, TitleAndSentenceCaseAreTheLocalesOwn)
{
    const struct {
        QLocale::Language language;
        const char* icu;
        const char* text;
    } cases[] = {
        {QLocale::Turkish, "tr", "\uFB01lm \u0131rmak istanbul \u0130ZM\u0130R KIR k\u0131r"},
        {QLocale::Azerbaijani, "az", "\u0131l\u0131q istanbul \u0130ZM\u0130R \uFB01lm"},
        {QLocale::German, "de", "stra\u00DFe \u00DFo STRASSE GRO\u1E9E"},
        {QLocale::Greek, "el", "\u039F\u0394\u03A5\u03A3\u03A3\u0395\u0391\u03A3 \u039A\u0391\u0399 \u03AC\u03BD\u03BD\u03B1 \u0391\u03A3"},
        {QLocale::Lithuanian, "lt", "i\u0307\u0300s \u00CCS \u012Flanka"},
        {QLocale::Dutch, "nl", "ijsselmeer IJMUIDEN \u0133s"},
        {QLocale::English, "en", "\uFB01lm \u0149 \u01C6ak istanbul"},
    };
    for (const auto& c : cases) {
        const testenv::LocaleInUse locale(c.language);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(QString::fromStdString(TitleCaseWords(c.text)), icuTitle(text, c.icu, false)) << c.icu << ": " << c.text;
        EXPECT_EQ(QString::fromStdString(CapitalizeFirst(c.text)), icuTitle(text, c.icu, true)) << c.icu << ": " << c.text;
    }
}
