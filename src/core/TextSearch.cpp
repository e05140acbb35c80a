// Search keys: canonical decomposition (NFD) of every character, with full case folding when case
// is ignored, cut where the characters a reader sees begin, and the place each came from so that
// a match maps back onto the original.
#include "core/TextSearch.h"

#include "platform/Utf8.h"

#include <QChar>
#include <QList>
#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>
#include <unordered_map>
#include <unordered_set>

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

// The case-blind form of a run of characters: upper-cased then lower-cased with the full mappings,
// then folded, which takes "ß", "ẞ" and "SS" to "ss", "ﬁ" to "fi", "ς" and "Σ" to "σ", and every
// pair of cases of a letter to one form.
QString foldRun(const QString& run)
{
    return run.toUpper().toLower().toCaseFolded();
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

// The key of a run of code points with marks among them: decomposed, and folded when case is
// ignored.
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

// Appends the key of one code point.
void appendPointKey(std::u32string& out, char32_t cp, bool ignoreCase)
{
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
        appendFullKey(key, &cp, 1, ignoreCase);
        it = cache.emplace(cp, std::move(key)).first;
    }
    out += it->second;
}

// Appends the key of one character a reader sees. Canonical order moves marks only among marks
// (never across a code point of combining class 0), so where every code point has class 0 (a flag,
// joined emoji, a Thai or Devanagari letter with its vowel sign, Hangul letters) each is keyed
// alone; a run with marks is keyed whole.
void appendClusterKey(std::u32string& out, const char32_t* points, std::size_t count, bool ignoreCase)
{
    for (std::size_t i = 0; i < count;) {
        if (isStray(points[i])) {
            out += points[i++];
            continue;
        }
        std::size_t j = i;
        bool marks = false;
        for (; j < count && !isStray(points[j]); ++j)
            marks = marks || QChar::combiningClass(points[j]) != 0;
        if (!marks || j - i == 1) {
            for (; i < j; ++i)
                appendPointKey(out, points[i], ignoreCase);
        } else {
            appendFullKey(out, points + i, j - i, ignoreCase);
            i = j;
        }
    }
}

// UTF-16 units of a code point as the cluster finder sees it (a stray byte stands as U+FFFD).
int units16(char32_t cp) { return !isStray(cp) && cp > 0xFFFF ? 2 : 1; }

int unitsUtf8(char32_t cp)
{
    if (isStray(cp) || cp < 0x80)
        return 1;
    return cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4;
}

// Where each character a reader sees begins, as indexes of the code points, with their count after
// the last.
std::vector<std::uint32_t> clusterStarts(const std::u32string& points)
{
    QString s;
    s.reserve(qsizetype(points.size()));
    for (const char32_t cp : points) {
        if (isStray(cp) || (cp >= 0xD800 && cp <= 0xDFFF))
            s += QChar(QChar::ReplacementCharacter);
        else if (cp > 0xFFFF)
            s += QChar(QChar::highSurrogate(cp)), s += QChar(QChar::lowSurrogate(cp));
        else
            s += QChar(char16_t(cp));
    }
    std::vector<std::uint32_t> starts;
    starts.reserve(points.size() + 1);
    if (!points.empty())
        starts.push_back(0);
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, s);
    std::size_t p = 0;
    qsizetype unit = 0;
    for (qsizetype b = finder.toNextBoundary(); b > 0 && b < s.size(); b = finder.toNextBoundary()) {
        while (unit < b && p < points.size())
            unit += units16(points[p++]);
        starts.push_back(std::uint32_t(p));
    }
    starts.push_back(std::uint32_t(points.size()));
    return starts;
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

std::u32string pointsOf(QStringView text)
{
    std::u32string points;
    points.reserve(std::size_t(text.size()));
    for (qsizetype i = 0; i < text.size();) {
        const char32_t cp = codePointAt(text, i);
        points += cp;
        i += cp > 0xFFFF ? 2 : 1;
    }
    return points;
}

// ---- The word rule

// Whether the character belongs to a script written without spaces between words (Chinese,
// Japanese, Thai, Lao, Khmer, Myanmar, Tibetan and the like): next to such a character a word
// needs no blank or punctuation to stand on its own.
bool writtenWithoutSpaces(char32_t cp)
{
    if (isStray(cp))
        return false;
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

// Letters, digits and marks make words; 0 stands for "nothing there".
bool isWordPart(char32_t cp) { return cp != 0 && !isStray(cp) && (QChar::isLetterOrNumber(cp) || QChar::isMark(cp)); }

// A word part of a script written with spaces: one that a neighbouring word part joins.
bool joins(char32_t cp) { return isWordPart(cp) && !writtenWithoutSpaces(cp); }

bool isApostrophe(char32_t cp) { return cp == U'\'' || cp == 0x2019 || cp == 0x02BC; }

// The code points around a span that decide whether it stands as a word: the two before it, its
// first and last, and the four after it; 0 where the text has none.
struct TWordEdges {
    char32_t before[2] = {0, 0};
    char32_t first = 0, last = 0;
    char32_t after[4] = {0, 0, 0, 0};
};

// Whether an ending that an apostrophe puts after a word that stays that word ("Anselme's",
// "she'll", "I'd", "we're", "you've", "I'm") begins at `at`. "n't" is none: "don't" holds no "don".
bool endingAt(const char32_t* at)
{
    const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    for (const std::u32string_view ending : {U"s", U"d", U"ll", U"m", U"re", U"ve"}) {
        bool same = true;
        for (std::size_t i = 0; same && i < ending.size(); ++i)
            same = lower(at[i]) == ending[i];
        if (same && !isWordPart(at[ending.size()]))
            return true;
    }
    return false;
}

bool standsAsWord(const TWordEdges& e)
{
    // A word of the text runs on into the span's start: a letter before it, or an apostrophe right
    // after a letter ("O'Neil" holds no word "Neil", "Anselme's" no word "s").
    if (joins(e.first)) {
        const bool runsIn = isApostrophe(e.before[0]) ? joins(e.before[1]) : joins(e.before[0]);
        if (runsIn)
            return false;
    }
    // It goes on after the span's end: a letter, or an apostrophe between letters that is not one
    // of the endings.
    if (joins(e.last)) {
        const bool goesOn =
            isApostrophe(e.after[0]) ? joins(e.after[1]) && !endingAt(e.after + 1) : joins(e.after[0]);
        if (goesOn)
            return false;
    }
    return true;
}

} // namespace

// ---- TSearchText

void TSearchText::keyClusters()
{
    clusterPoint_ = clusterStarts(points_);
    key_.clear();
    key_.reserve(points_.size());
    clusterKey_.clear();
    clusterKey_.reserve(clusterPoint_.size());
    for (std::size_t c = 0; c + 1 < clusterPoint_.size(); ++c) {
        clusterKey_.push_back(TIndex(key_.size()));
        appendClusterKey(key_, points_.data() + clusterPoint_[c], clusterPoint_[c + 1] - clusterPoint_[c],
                         ignoreCase_);
    }
    clusterKey_.push_back(TIndex(key_.size()));
}

TSearchText TSearchText::FromUtf8(std::string_view text, bool ignoreCase)
{
    TSearchText r;
    r.ignoreCase_ = ignoreCase;
    r.points_.reserve(text.size());
    r.at_.reserve(text.size() + 1);
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t length = utf8::Decode(text, i, cp);
        if (length == 0) {
            cp = kStrayByteBase + static_cast<unsigned char>(text[i]);
            length = 1;
        }
        r.points_ += cp;
        r.at_.push_back(static_cast<std::ptrdiff_t>(i));
        i += length;
    }
    r.at_.push_back(static_cast<std::ptrdiff_t>(text.size()));
    r.keyClusters();
    return r;
}

TSearchText TSearchText::FromUtf16(QStringView text, bool ignoreCase)
{
    TSearchText r;
    r.ignoreCase_ = ignoreCase;
    r.utf16_ = true;
    r.points_ = pointsOf(text);
    r.at_.reserve(r.points_.size() + 1);
    std::ptrdiff_t unit = 0;
    for (const char32_t cp : r.points_) {
        r.at_.push_back(unit);
        unit += cp > 0xFFFF ? 2 : 1;
    }
    r.at_.push_back(unit);
    r.keyClusters();
    return r;
}

std::size_t TSearchText::pointAt(std::ptrdiff_t unit) const
{
    return std::size_t(std::lower_bound(at_.begin(), at_.end(), unit) - at_.begin());
}

std::size_t TSearchText::clusterFrom(std::ptrdiff_t unit) const
{
    // The sentinel after the last character begins at the text's end.
    const auto it = std::partition_point(clusterPoint_.begin(), clusterPoint_.end(),
                                         [&](TIndex p) { return at_[p] < unit; });
    return std::size_t(it - clusterPoint_.begin());
}

TTextSpan TSearchText::Find(const TSearchText& term, std::ptrdiff_t from, bool wholeWord) const
{
    const std::u32string& needle = term.key_;
    if (needle.empty() || from > Size())
        return {};
    const std::size_t c = clusterFrom(std::max<std::ptrdiff_t>(from, 0));
    if (c + 1 >= clusterPoint_.size())
        return {};
    for (std::size_t k = clusterKey_[c];; ++k) {
        k = key_.find(needle, k);
        if (k == std::u32string::npos)
            return {};
        // Whole characters only: the match starts and ends where a character of the original does.
        const auto first = std::lower_bound(clusterKey_.begin(), clusterKey_.end(), TIndex(k));
        if (*first != k)
            continue;
        const auto end = std::lower_bound(first, clusterKey_.end(), TIndex(k + needle.size()));
        if (end == clusterKey_.end() || *end != k + needle.size())
            continue;
        const std::size_t p = clusterPoint_[std::size_t(first - clusterKey_.begin())];
        const std::size_t q = clusterPoint_[std::size_t(end - clusterKey_.begin())];
        if (!wholeWord || standsAsWordAt(p, q))
            return {at_[p], at_[q] - at_[p]};
    }
}

bool TSearchText::standsAsWordAt(std::size_t first, std::size_t end) const
{
    if (end <= first)
        return false;
    const auto point = [&](std::size_t i) { return i < points_.size() ? points_[i] : char32_t(0); };
    TWordEdges e;
    e.before[0] = first >= 1 ? points_[first - 1] : 0;
    e.before[1] = first >= 2 ? points_[first - 2] : 0;
    e.first = points_[first];
    e.last = points_[end - 1];
    for (std::size_t i = 0; i < 4; ++i)
        e.after[i] = point(end + i);
    return standsAsWord(e);
}

bool TSearchText::StandsAsWord(TTextSpan span) const
{
    if (!span.Found() || span.Length <= 0 || span.End() > Size())
        return false;
    return standsAsWordAt(pointAt(span.Start), pointAt(span.End()));
}

void TSearchText::Replace(const std::vector<TTextEdit>& edits)
{
    if (edits.empty())
        return;
    std::u32string points;
    points.reserve(points_.size());
    std::vector<std::ptrdiff_t> at;
    at.reserve(at_.size());
    // The runs of code points that stay as they were, and where each was.
    struct Run {
        std::size_t newStart, newEnd, oldStart;
    };
    std::vector<Run> runs;
    std::ptrdiff_t unit = 0;
    const auto keep = [&](std::size_t from, std::size_t to) {
        if (from >= to)
            return;
        runs.push_back({points.size(), points.size() + (to - from), from});
        for (std::size_t p = from; p < to; ++p) {
            points += points_[p];
            at.push_back(unit);
            unit += at_[p + 1] - at_[p];
        }
    };
    std::size_t done = 0;
    for (const TTextEdit& edit : edits) {
        const std::size_t a = std::max(done, pointAt(edit.Span.Start));
        const std::size_t b = std::max(a, pointAt(edit.Span.End()));
        keep(done, a);
        for (const char32_t cp : pointsOf(edit.Text)) {
            points += cp;
            at.push_back(unit);
            unit += utf16_ ? units16(cp) : unitsUtf8(cp);
        }
        done = b;
    }
    keep(done, points_.size());
    at.push_back(unit);

    // The characters are cut anew (an edit may join or part its neighbours); those that are
    // unchanged copy their keys.
    const std::vector<TIndex> clusters = clusterStarts(points);
    std::u32string key;
    key.reserve(key_.size());
    std::vector<TIndex> clusterKey;
    clusterKey.reserve(clusters.size());
    std::size_t run = 0, old = 0;
    for (std::size_t c = 0; c + 1 < clusters.size(); ++c) {
        const std::size_t p = clusters[c], q = clusters[c + 1];
        clusterKey.push_back(TIndex(key.size()));
        while (run < runs.size() && runs[run].newEnd <= p)
            ++run;
        bool copied = false;
        if (run < runs.size() && runs[run].newStart <= p && q <= runs[run].newEnd) {
            const std::size_t was = p - runs[run].newStart + runs[run].oldStart;
            while (old + 1 < clusterPoint_.size() && clusterPoint_[old] < was)
                ++old;
            if (old + 1 < clusterPoint_.size() && clusterPoint_[old] == was && clusterPoint_[old + 1] == was + (q - p)) {
                key.append(key_, clusterKey_[old], clusterKey_[old + 1] - clusterKey_[old]);
                copied = true;
            }
        }
        if (!copied)
            appendClusterKey(key, points.data() + p, q - p, ignoreCase_);
    }
    clusterKey.push_back(TIndex(key.size()));

    points_ = std::move(points);
    at_ = std::move(at);
    clusterPoint_ = clusters;
    clusterKey_ = std::move(clusterKey);
    key_ = std::move(key);
}

// ---- TPreparedText

const TSearchText& TPreparedText::Search(bool ignoreCase) const
{
    std::optional<TSearchText>& s = search_[ignoreCase ? 1 : 0];
    if (!s)
        s = TSearchText::FromUtf8(text_, ignoreCase);
    return *s;
}

// ---- Free routines

bool TextContains(std::string_view text, std::string_view term, bool ignoreCase)
{
    return TSearchText::FromUtf8(text, ignoreCase).Find(TSearchText::FromUtf8(term, ignoreCase)).Found();
}

std::u32string IgnoringCaseKey(std::string_view text) { return TSearchText::FromUtf8(text, true).Key(); }

bool SameIgnoringCase(std::string_view a, std::string_view b) { return IgnoringCaseKey(a) == IgnoringCaseKey(b); }

std::vector<std::string> DistinctIgnoringCase(const std::vector<std::string>& list)
{
    std::unordered_set<std::u32string> seen;
    std::vector<std::string> distinct;
    for (const std::string& entry : list)
        if (seen.insert(IgnoringCaseKey(entry)).second)
            distinct.push_back(entry);
    return distinct;
}

bool StandsAsWord(QStringView text, TTextSpan span)
{
    if (!span.Found() || span.Length <= 0 || span.End() > text.size())
        return false;
    TWordEdges e;
    qsizetype i = span.Start;
    for (char32_t& before : e.before) {
        if (i <= 0)
            break;
        before = codePointBefore(text, i);
        i -= before > 0xFFFF ? 2 : 1;
    }
    e.first = codePointAt(text, span.Start);
    e.last = codePointBefore(text, span.End());
    i = span.End();
    for (char32_t& after : e.after) {
        if (i >= text.size())
            break;
        after = codePointAt(text, i);
        i += after > 0xFFFF ? 2 : 1;
    }
    return standsAsWord(e);
}

bool ContainsWord(std::string_view text, std::string_view term, bool ignoreCase)
{
    return TSearchText::FromUtf8(text, ignoreCase).FindWord(TSearchText::FromUtf8(term, ignoreCase)).Found();
}
