// Search keys: canonical decomposition (NFD) of every character, with full case folding when case
// is ignored, and the place each key unit came from so that a match maps back onto the original.
#include "core/TextSearch.h"

#include "platform/Utf8.h"

#include <QChar>
#include <QList>
#include <QString>

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// A byte that begins no UTF-8 character stands for itself alone: it matches only the same byte.
constexpr char32_t kStrayByteBase = 0x110000;
constexpr char32_t kNoSimpleKey = 0xFFFFFFFF;

bool isStray(char32_t cp) { return cp >= kStrayByteBase; }

// Hangul syllables decompose by rule into their letters.
constexpr char32_t kHangulFirst = 0xAC00, kHangulLast = 0xD7A3;

void appendHangul(std::u32string& out, char32_t cp)
{
    const char32_t s = cp - kHangulFirst;
    out += char32_t(0x1100 + s / 588);
    out += char32_t(0x1161 + (s % 588) / 28);
    if (s % 28)
        out += char32_t(0x11A7 + s % 28);
}

// The case-blind form of a run of characters: lower-cased, upper-cased and lower-cased again with
// the full mappings, then folded, which takes "ß", "ẞ" and "SS" to "ss", "ﬁ" to "fi", "ς" and "Σ"
// to "σ", and every pair of cases of a letter to one form. ("ẞ" has no upper case of its own: only
// lower-cased first does it reach "ß", whose upper case is "SS".)
QString foldRun(const QString& run)
{
    return run.toLower().toUpper().toLower().toCaseFolded();
}

// For each character of the Basic Multilingual Plane that needs no decomposition and folds to one
// character, that character; kNoSimpleKey for the rest, which take the full path.
const std::array<char32_t, 0x10000>& simpleFolds()
{
    static const std::array<char32_t, 0x10000> table = [] {
        std::array<char32_t, 0x10000> t{};
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            t[cp] = kNoSimpleKey;
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            if (cp < 0x80) {
                t[cp] = (cp >= 'A' && cp <= 'Z') ? cp + ('a' - 'A') : cp;
                continue;
            }
            if (QChar::decompositionTag(cp) != QChar::NoDecomposition || QChar::combiningClass(cp) != 0)
                continue;
            const QList<uint> folded = foldRun(QString(QChar(char16_t(cp)))).toUcs4();
            if (folded.size() == 1 && QChar::decompositionTag(folded[0]) == QChar::NoDecomposition &&
                QChar::combiningClass(folded[0]) == 0)
                t[cp] = folded[0];
        }
        return t;
    }();
    return table;
}

// The key of a character with its marks: decomposed, and folded when case is ignored.
void appendFullKey(std::u32string& out, const char32_t* points, std::size_t count, bool ignoreCase)
{
    QString run = QString::fromUcs4(points, qsizetype(count));
    // The dotted capital I is the capital of "i" to a Turkish reader, as the plain I is of the
    // dotless "ı" and, to everyone else, of "i": ignoring case, all four are one letter.
    if (ignoreCase)
        run.replace(QChar(0x130), QLatin1Char('I'));
    run = run.normalized(QString::NormalizationForm_D);
    if (ignoreCase)
        run = foldRun(run).normalized(QString::NormalizationForm_D);
    for (const uint cp : run.toUcs4()) {
        if (cp >= kHangulFirst && cp <= kHangulLast)
            appendHangul(out, cp);
        else
            out += char32_t(cp);
    }
}

// Appends the key of one character with its combining marks.
void appendKey(std::u32string& out, const char32_t* points, std::size_t count, bool ignoreCase)
{
    if (count == 1) {
        const char32_t cp = points[0];
        if (isStray(cp)) {
            out += cp;
            return;
        }
        if (cp >= kHangulFirst && cp <= kHangulLast) {
            appendHangul(out, cp);
            return;
        }
        if (cp < 0x80) {
            out += ignoreCase && cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
            return;
        }
        if (!ignoreCase && QChar::decompositionTag(cp) == QChar::NoDecomposition && QChar::combiningClass(cp) == 0) {
            out += cp;
            return;
        }
        if (ignoreCase && cp < 0x10000) {
            if (const char32_t simple = simpleFolds()[cp]; simple != kNoSimpleKey) {
                out += simple;
                return;
            }
        }
        // A character that decomposes or folds into several: worked out once per thread.
        thread_local std::unordered_map<char32_t, std::u32string> known[2];
        auto& cache = known[ignoreCase ? 1 : 0];
        auto it = cache.find(cp);
        if (it == cache.end()) {
            std::u32string key;
            appendFullKey(key, points, 1, ignoreCase);
            it = cache.emplace(cp, std::move(key)).first;
        }
        out += it->second;
        return;
    }
    appendFullKey(out, points, count, ignoreCase);
}

bool isWordPart(char32_t cp)
{
    return cp == U'_' || QChar::isLetterOrNumber(cp) || QChar::isMark(cp);
}

char32_t codePointAt(QStringView s, qsizetype i)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(i + 1));
    return c.unicode();
}

char32_t codePointBefore(QStringView s, qsizetype i)
{
    const QChar c = s.at(i - 1);
    if (c.isLowSurrogate() && i >= 2 && s.at(i - 2).isHighSurrogate())
        return QChar::surrogateToUcs4(s.at(i - 2), c);
    return c.unicode();
}

} // namespace

void TSearchText::add(const std::u32string& points, const std::vector<std::ptrdiff_t>& at, std::ptrdiff_t size,
                      bool ignoreCase)
{
    size_ = size;
    key_.reserve(points.size());
    origin_.reserve(points.size());
    starts_.reserve(points.size());
    // A character is a code point that combines with nothing before it and the marks that follow.
    for (std::size_t i = 0; i < points.size();) {
        std::size_t j = i + 1;
        while (j < points.size() && !isStray(points[j]) && QChar::combiningClass(points[j]) != 0)
            ++j;
        const std::size_t before = key_.size();
        appendKey(key_, points.data() + i, j - i, ignoreCase);
        for (std::size_t k = before; k < key_.size(); ++k) {
            origin_.push_back(at[i]);
            starts_.push_back(k == before);
        }
        i = j;
    }
}

TSearchText TSearchText::FromUtf8(std::string_view text, bool ignoreCase)
{
    std::u32string points;
    std::vector<std::ptrdiff_t> at;
    points.reserve(text.size());
    at.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t length = utf8::Decode(text, i, cp);
        if (length == 0) {
            cp = kStrayByteBase + static_cast<unsigned char>(text[i]);
            length = 1;
        }
        points += cp;
        at.push_back(static_cast<std::ptrdiff_t>(i));
        i += length;
    }
    TSearchText r;
    r.add(points, at, static_cast<std::ptrdiff_t>(text.size()), ignoreCase);
    return r;
}

TSearchText TSearchText::FromUtf16(QStringView text, bool ignoreCase)
{
    std::u32string points;
    std::vector<std::ptrdiff_t> at;
    points.reserve(static_cast<std::size_t>(text.size()));
    at.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = codePointAt(text, i);
        points += cp;
        at.push_back(i);
        i += cp > 0xFFFF ? 2 : 1;
    }
    TSearchText r;
    r.add(points, at, text.size(), ignoreCase);
    return r;
}

TTextSpan TSearchText::Find(const TSearchText& term, std::ptrdiff_t from) const
{
    const std::u32string& needle = term.key_;
    if (needle.empty())
        return {};
    // The first key unit whose character begins at or after `from`.
    std::size_t k = static_cast<std::size_t>(std::lower_bound(origin_.begin(), origin_.end(), from) - origin_.begin());
    for (;;) {
        k = key_.find(needle, k);
        if (k == std::u32string::npos)
            return {};
        const std::size_t end = k + needle.size();
        // Whole characters only: the match starts and ends where a character of the original does.
        if (starts_[k] && (end == key_.size() || starts_[end])) {
            const std::ptrdiff_t stop = end == key_.size() ? size_ : origin_[end];
            return {origin_[k], stop - origin_[k]};
        }
        ++k;
    }
}

bool TextContains(std::string_view text, std::string_view term, bool ignoreCase)
{
    return TSearchText::FromUtf8(text, ignoreCase).Find(TSearchText::FromUtf8(term, ignoreCase)).Found();
}

std::u32string IgnoringCaseKey(std::string_view text) { return TSearchText::FromUtf8(text, true).Key(); }

bool SameIgnoringCase(std::string_view a, std::string_view b) { return IgnoringCaseKey(a) == IgnoringCaseKey(b); }

bool WrittenWithoutSpaces(char32_t cp)
{
    switch (QChar::script(cp)) {
    case QChar::Script_Han:
    case QChar::Script_Hiragana:
    case QChar::Script_Katakana:
    case QChar::Script_Bopomofo:
    case QChar::Script_Thai:
    case QChar::Script_Lao:
    case QChar::Script_Khmer:
    case QChar::Script_Myanmar:
    case QChar::Script_Tibetan:
    case QChar::Script_Yi:
    case QChar::Script_TaiTham:
    case QChar::Script_NewTaiLue:
    case QChar::Script_TaiViet:
    case QChar::Script_Javanese:
    case QChar::Script_Balinese:
        return true;
    default:
        // The Japanese long-vowel and iteration marks belong to no one script.
        return cp == 0x30FC || cp == 0x3005 || cp == 0x309D || cp == 0x309E || cp == 0x30FD || cp == 0x30FE;
    }
}

bool WordsPartBetween(char32_t before, char32_t after)
{
    return !isWordPart(before) || !isWordPart(after) || WrittenWithoutSpaces(before) || WrittenWithoutSpaces(after);
}

bool StandsAsWord(QStringView text, TTextSpan span)
{
    if (!span.Found() || span.Length <= 0)
        return false;
    const qsizetype start = span.Start, end = span.End();
    const bool startFree = start == 0 || WordsPartBetween(codePointBefore(text, start), codePointAt(text, start));
    const bool endFree = end >= text.size() || WordsPartBetween(codePointBefore(text, end), codePointAt(text, end));
    return startFree && endFree;
}

bool ContainsWord(std::string_view text, std::string_view term, bool ignoreCase)
{
    const QString wide = QString::fromUtf8(text.data(), qsizetype(text.size()));
    const TSearchText haystack = TSearchText::FromUtf16(wide, ignoreCase);
    const TSearchText needle =
        TSearchText::FromUtf16(QString::fromUtf8(term.data(), qsizetype(term.size())), ignoreCase);
    for (TTextSpan hit = haystack.Find(needle); hit.Found(); hit = haystack.Find(needle, hit.Start + 1))
        if (StandsAsWord(wide, hit))
            return true;
    return false;
}
