// Search keys: canonical decomposition (NFD) of every character, with full case folding when case
// is ignored (core/CaseFolding.h), cut where the characters a reader sees begin, and the place
// each came from so that a match maps back onto the original.
#include "core/TextSearch.h"

#include "core/WordRule.h"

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

// The apostrophe is one sign to a reader, typed straight or curled: "don't" finds "don’t", and
// "O'Neill" is found in "O’Neill".
constexpr char32_t kCurledApostrophe = 0x2019;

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

// For each character of the Basic Multilingual Plane that needs no decomposition and folds by the
// rule to one such character, that character; kNoSimpleKey for the rest, which take the full path.
const std::array<char32_t, 0x10000>& simpleFolds(TCaseRule rule)
{
    const auto make = [](TCaseRule made) {
        std::array<char32_t, 0x10000> t{};
        for (char32_t cp = 0; cp < 0x10000; ++cp) {
            t[cp] = kNoSimpleKey;
            if (cp >= 0xD800 && cp <= 0xDFFF)
                continue;
            if (cp < 0x80) {
                t[cp] = FoldAscii(cp, made);
                continue;
            }
            if (QChar::decompositionTag(cp) != QChar::NoDecomposition || QChar::combiningClass(cp) != 0)
                continue;
            const QList<uint> folded = FoldCase(QString(QChar(char16_t(cp))), made).toUcs4();
            if (folded.size() == 1 && QChar::decompositionTag(folded[0]) == QChar::NoDecomposition &&
                QChar::combiningClass(folded[0]) == 0)
                t[cp] = folded[0];
        }
        return t;
    };
    if (rule == TCaseRule::Turkic) {
        static const std::array<char32_t, 0x10000> turkic = make(TCaseRule::Turkic);
        return turkic;
    }
    static const std::array<char32_t, 0x10000> unicode = make(TCaseRule::Unicode);
    return unicode;
}

// The key of a run of code points with marks among them: decomposed, and folded by the rule (the
// fold of a decomposed text, decomposed again: Unicode's canonical caseless match).
void appendFullKey(std::u32string& out, const char32_t* points, std::size_t count, TCaseRule rule)
{
    QString run = QString::fromUcs4(points, qsizetype(count)).normalized(QString::NormalizationForm_D);
    if (rule != TCaseRule::Exact)
        run = FoldCase(run, rule).normalized(QString::NormalizationForm_D);
    for (const uint cp : run.toUcs4()) {
        if (cp >= kHangulFirst && cp <= kHangulLast)
            appendHangul(out, cp);
        else
            out += cp == kCurledApostrophe ? U'\'' : char32_t(cp);
    }
}

// Appends the key of one code point.
void appendPointKey(std::u32string& out, char32_t cp, TCaseRule rule)
{
    if (cp == kCurledApostrophe) {
        out += U'\'';
        return;
    }
    if (isStray(cp)) {
        out += cp;
        return;
    }
    if (cp >= kHangulFirst && cp <= kHangulLast) {
        appendHangul(out, cp);
        return;
    }
    if (cp < 0x80) {
        out += FoldAscii(cp, rule);
        return;
    }
    const bool ignoreCase = rule != TCaseRule::Exact;
    if (!ignoreCase && QChar::decompositionTag(cp) == QChar::NoDecomposition && QChar::combiningClass(cp) == 0) {
        out += cp;
        return;
    }
    if (ignoreCase && cp < 0x10000) {
        if (const char32_t simple = simpleFolds(rule)[cp]; simple != kNoSimpleKey) {
            out += simple;
            return;
        }
    }
    // A character that decomposes or folds into several: worked out once per thread and rule.
    thread_local std::unordered_map<char32_t, std::u32string> known[3];
    auto& cache = known[static_cast<int>(rule)];
    auto it = cache.find(cp);
    if (it == cache.end()) {
        std::u32string key;
        appendFullKey(key, &cp, 1, rule);
        it = cache.emplace(cp, std::move(key)).first;
    }
    out += it->second;
}

// Appends the key of one character a reader sees. Canonical order moves marks only among marks
// (never across a code point of combining class 0), so where every code point has class 0 (a flag,
// joined emoji, a Thai or Devanagari letter with its vowel sign, Hangul letters) each is keyed
// alone; a run with marks is keyed whole. (A Turkic "I" before a dot above is such a run: it is
// folded whole, as the one letter "İ".)
void appendClusterKey(std::u32string& out, const char32_t* points, std::size_t count, TCaseRule rule)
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
                appendPointKey(out, points[i], rule);
        } else {
            appendFullKey(out, points + i, j - i, rule);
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

// The code points as the boundary finders read them (a stray byte stands as U+FFFD), each taking
// units16() units.
QString utf16Of(const std::u32string& points)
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
    return s;
}

// Where each character a reader sees begins, as indexes of the code points, with their count after
// the last.
std::vector<std::uint32_t> clusterStarts(const std::u32string& points)
{
    std::vector<std::uint32_t> starts;
    starts.reserve(points.size() + 1);
    // Below the combining marks (U+0300) every code point is a character of its own but for a
    // CR LF, which is one: most lines of most texts need no cluster finder.
    if (std::all_of(points.begin(), points.end(), [](char32_t cp) { return cp < 0x300; })) {
        for (std::size_t p = 0; p < points.size(); ++p)
            if (p == 0 || points[p] != U'\n' || points[p - 1] != U'\r')
                starts.push_back(std::uint32_t(p));
        starts.push_back(std::uint32_t(points.size()));
        return starts;
    }
    const QString s = utf16Of(points);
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

// The code point whose UTF-8 ends just before byte `end`, and the byte where it begins; a byte of
// no character stands alone, as U+FFFD (as the cluster finder sees it in a key).
std::size_t pointBefore(std::string_view text, std::size_t end, char32_t& cp)
{
    for (std::size_t back = 1; back <= 4 && back <= end; ++back) {
        if ((static_cast<unsigned char>(text[end - back]) & 0xC0) == 0x80)
            continue;
        if (utf8::Decode(text, end - back, cp) == back)
            return end - back;
        break;
    }
    cp = QChar::ReplacementCharacter;
    return end - 1;
}

char32_t codePointAt(QStringView s, qsizetype i)
{
    const QChar c = s.at(i);
    if (c.isHighSurrogate() && i + 1 < s.size() && s.at(i + 1).isLowSurrogate())
        return QChar::surrogateToUcs4(c, s.at(i + 1));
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

} // namespace

// ---- TSearchText

void TSearchText::keyLine(TLine& line) const
{
    line.clusterPoint = clusterStarts(line.points);
    line.key.clear();
    line.key.reserve(line.points.size());
    line.clusterKey.clear();
    line.clusterKey.reserve(line.clusterPoint.size());
    for (std::size_t c = 0; c + 1 < line.clusterPoint.size(); ++c) {
        line.clusterKey.push_back(TIndex(line.key.size()));
        appendClusterKey(line.key, line.points.data() + line.clusterPoint[c],
                         line.clusterPoint[c + 1] - line.clusterPoint[c], rule_);
    }
    line.clusterKey.push_back(TIndex(line.key.size()));
}

// Cuts the code points (each with the units it takes in the original) into lines, each ending
// after its line feed, and keys them.
void TSearchText::addLines(const std::u32string& points, const std::vector<TIndex>& units,
                           std::vector<TLine>& out) const
{
    for (std::size_t i = 0; i < points.size();) {
        const std::size_t feed = points.find(U'\n', i);
        const std::size_t j = feed == std::u32string::npos ? points.size() : feed + 1;
        TLine line;
        line.points = points.substr(i, j - i);
        line.at.reserve(j - i + 1);
        TIndex unit = 0;
        for (std::size_t k = i; k < j; ++k) {
            line.at.push_back(unit);
            unit += units[k];
        }
        line.at.push_back(unit);
        keyLine(line);
        out.push_back(std::move(line));
        i = j;
    }
}

void TSearchText::placeLines(std::size_t from)
{
    lineAt_.resize(lines_.size() + 1);
    for (std::size_t l = from; l < lines_.size(); ++l)
        lineAt_[l + 1] = lineAt_[l] + lines_[l].at.back();
}

TSearchText TSearchText::FromUtf8(std::string_view text, bool ignoreCase)
{
    return FromUtf8(text, ignoreCase ? LocaleCaseRule() : TCaseRule::Exact);
}

TSearchText TSearchText::FromUtf16(QStringView text, bool ignoreCase)
{
    return FromUtf16(text, ignoreCase ? LocaleCaseRule() : TCaseRule::Exact);
}

TSearchText TSearchText::FromUtf8(std::string_view text, TCaseRule rule)
{
    TSearchText r;
    r.rule_ = rule;
    std::u32string points;
    std::vector<TIndex> units;
    points.reserve(text.size());
    units.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        std::size_t length = utf8::Decode(text, i, cp);
        if (length == 0) {
            cp = kStrayByteBase + static_cast<unsigned char>(text[i]);
            length = 1;
        }
        points += cp;
        units.push_back(TIndex(length));
        i += length;
    }
    r.addLines(points, units, r.lines_);
    r.placeLines(0);
    return r;
}

TSearchText TSearchText::FromUtf16(QStringView text, TCaseRule rule)
{
    TSearchText r;
    r.rule_ = rule;
    r.utf16_ = true;
    const std::u32string points = pointsOf(text);
    std::vector<TIndex> units;
    units.reserve(points.size());
    for (const char32_t cp : points)
        units.push_back(cp > 0xFFFF ? 2 : 1);
    r.addLines(points, units, r.lines_);
    r.placeLines(0);
    return r;
}

std::u32string TSearchText::Key() const
{
    std::u32string key;
    for (const TLine& line : lines_)
        key += line.key;
    return key;
}

TSearchText::TPlace TSearchText::placeOf(std::ptrdiff_t unit) const
{
    if (lines_.empty())
        return {};
    const auto after = std::upper_bound(lineAt_.begin(), lineAt_.end() - 1, unit);
    const std::size_t line = after == lineAt_.begin() ? 0 : std::size_t(after - lineAt_.begin()) - 1;
    const std::vector<TIndex>& at = lines_[line].at;
    const std::ptrdiff_t inLine = std::max<std::ptrdiff_t>(0, unit - lineAt_[line]);
    return {line, std::size_t(std::lower_bound(at.begin(), at.end(), TIndex(inLine)) - at.begin())};
}

namespace {

// What a place of a line is to the word rule.
enum : std::uint8_t {
    kAcross = 1, // a word runs on across it
    kSuffix = 2, // a suffix after a name begins at it
};

} // namespace

const std::vector<std::uint8_t>& TSearchText::wordPlaces(std::size_t l) const
{
    const TLine& line = lines_[l];
    if (line.wordPlaces.empty()) {
        // A line ends after its line feed, where Unicode's rule always parts words: each line's
        // words are read on their own, the first time a whole-word search asks.
        const TWordMap words(utf16Of(line.points));
        line.wordPlaces.assign(line.points.size() + 1, 0);
        qsizetype unit = 0;
        for (std::size_t p = 0; p < line.points.size(); unit += units16(line.points[p++]))
            line.wordPlaces[p] = (words.RunsAcross(unit) ? kAcross : 0) | (words.SuffixAfterName(unit) ? kSuffix : 0);
    }
    return line.wordPlaces;
}

bool TSearchText::standsAt(TPlace first, TPlace end, TEdges edges) const
{
    if (edges == TEdges::Any)
        return true;
    if (unitOf(end) <= unitOf(first))
        return false;
    const std::uint8_t after = wordPlaces(end.line)[end.point];
    return (wordPlaces(first.line)[first.point] & kAcross) == 0 &&
           ((after & kAcross) == 0 || (edges == TEdges::Name && (after & kSuffix) != 0));
}

TTextSpan TSearchText::Find(const TSearchText& term, std::ptrdiff_t from, bool wholeWord) const
{
    return find(term, from, wholeWord ? TEdges::Word : TEdges::Any);
}

TTextSpan TSearchText::find(const TSearchText& term, std::ptrdiff_t from, TEdges edges) const
{
    const std::u32string needle = term.Key();
    if (needle.empty() || lines_.empty() || from > Size())
        return {};
    from = std::max<std::ptrdiff_t>(from, 0);
    if (const std::size_t feed = needle.find(U'\n'); feed != std::u32string::npos && feed + 1 < needle.size())
        return findAcrossLines(needle, from, edges);
    const TPlace start = placeOf(from);
    for (std::size_t l = start.line; l < lines_.size(); ++l) {
        const TLine& line = lines_[l];
        const auto keyAt = [&](auto it) { return std::size_t(it - line.clusterKey.begin()); };
        std::size_t k = 0;
        if (l == start.line)
            k = line.clusterKey[std::size_t(
                std::lower_bound(line.clusterPoint.begin(), line.clusterPoint.end(), TIndex(start.point)) -
                line.clusterPoint.begin())];
        for (;; ++k) {
            k = line.key.find(needle, k);
            if (k == std::u32string::npos)
                break;
            // Whole characters only: the match starts and ends where a character of the original does.
            const auto first = std::lower_bound(line.clusterKey.begin(), line.clusterKey.end(), TIndex(k));
            if (*first != k)
                continue;
            const auto end = std::lower_bound(first, line.clusterKey.end(), TIndex(k + needle.size()));
            if (end == line.clusterKey.end() || *end != k + needle.size())
                continue;
            const TPlace p{l, line.clusterPoint[keyAt(first)]}, q{l, line.clusterPoint[keyAt(end)]};
            if (standsAt(p, q, edges))
                return {unitOf(p), unitOf(q) - unitOf(p)};
        }
    }
    return {};
}

// A term that spans lines: the end of one line, whole lines, and the start of another.
TTextSpan TSearchText::findAcrossLines(const std::u32string& needle, std::ptrdiff_t from, TEdges edges) const
{
    std::vector<std::u32string_view> parts;
    for (std::size_t i = 0; i <= needle.size();) {
        const std::size_t feed = needle.find(U'\n', i);
        const std::size_t j = feed == std::u32string::npos ? needle.size() : feed + 1;
        parts.push_back(std::u32string_view(needle).substr(i, j - i));
        if (j == needle.size())
            break;
        i = j;
    }
    if (!parts.back().empty() && parts.back().back() == U'\n')
        parts.emplace_back();
    const std::size_t breaks = parts.size() - 1;
    const std::u32string_view head = parts.front(), tail = parts.back();
    const std::size_t spanned = tail.empty() ? breaks : breaks + 1;
    const TPlace start = placeOf(from);
    for (std::size_t l = start.line; l + spanned <= lines_.size(); ++l) {
        const TLine& line = lines_[l];
        if (line.key.size() < head.size())
            continue;
        const std::size_t k = line.key.size() - head.size();
        if (std::u32string_view(line.key).substr(k) != head)
            continue;
        const auto first = std::lower_bound(line.clusterKey.begin(), line.clusterKey.end(), TIndex(k));
        if (*first != k)
            continue;
        const TPlace p{l, line.clusterPoint[std::size_t(first - line.clusterKey.begin())]};
        if (l == start.line && p.point < start.point)
            continue;
        bool whole = true;
        for (std::size_t i = 1; whole && i < breaks; ++i)
            whole = lines_[l + i].key == parts[i];
        if (!whole)
            continue;
        TPlace q{l + breaks - 1, lines_[l + breaks - 1].points.size()};
        if (!tail.empty()) {
            const TLine& last = lines_[l + breaks];
            if (std::u32string_view(last.key).substr(0, tail.size()) != tail)
                continue;
            const auto end = std::lower_bound(last.clusterKey.begin(), last.clusterKey.end(), TIndex(tail.size()));
            if (end == last.clusterKey.end() || *end != tail.size())
                continue;
            q = {l + breaks, last.clusterPoint[std::size_t(end - last.clusterKey.begin())]};
        }
        if (standsAt(p, q, edges))
            return {unitOf(p), unitOf(q) - unitOf(p)};
    }
    return {};
}

void TSearchText::Replace(const std::vector<TTextEdit>& edits)
{
    if (edits.empty())
        return;
    const auto unitsOf = [&](char32_t cp) { return TIndex(utf16_ ? units16(cp) : unitsUtf8(cp)); };
    if (lines_.empty()) {
        std::u32string points;
        std::vector<TIndex> units;
        for (const TTextEdit& edit : edits)
            for (const char32_t cp : pointsOf(edit.Text)) {
                points += cp;
                units.push_back(unitsOf(cp));
            }
        addLines(points, units, lines_);
        placeLines(0);
        return;
    }
    // The lines each edit touches, those of edits that share a line taken together; an edit that
    // takes a line's break away joins the next line to it.
    struct Group {
        std::size_t first, last, from, to;
    };
    std::vector<Group> groups;
    for (std::size_t i = 0; i < edits.size(); ++i) {
        const TTextSpan span = edits[i].Span;
        const std::size_t first = placeOf(span.Start).line;
        std::size_t last = span.Length > 0 ? placeOf(span.End() - 1).line : first;
        if (span.Length > 0 && span.End() == lineAt_[last + 1] && last + 1 < lines_.size())
            ++last;
        if (!groups.empty() && first <= groups.back().last) {
            groups.back().last = std::max(groups.back().last, last);
            groups.back().to = i + 1;
        } else {
            groups.push_back({first, last, i, i + 1});
        }
    }
    // The lines anew in one pass: those no edit touches moved over, the touched ones keyed again.
    std::vector<TLine> lines;
    lines.reserve(lines_.size() + edits.size());
    std::size_t kept = 0;
    for (auto g = groups.begin(); g != groups.end(); ++g) {
        for (; kept < g->first; ++kept)
            lines.push_back(std::move(lines_[kept]));
        kept = g->last + 1;
        std::u32string points;
        std::vector<TIndex> units;
        std::size_t edit = g->from;
        for (std::size_t l = g->first; l <= g->last; ++l) {
            const TLine& line = lines_[l];
            for (std::size_t p = 0; p <= line.points.size(); ++p) {
                const std::ptrdiff_t unit = lineAt_[l] + line.at[p];
                // The edits that begin here (an edit at the text's end begins after its last point).
                while (edit < g->to && edits[edit].Span.Start <= unit &&
                       (p < line.points.size() || l == lines_.size() - 1)) {
                    for (const char32_t cp : pointsOf(edits[edit].Text)) {
                        points += cp;
                        units.push_back(unitsOf(cp));
                    }
                    ++edit;
                }
                if (p == line.points.size())
                    break;
                const bool replaced = edit > g->from && unit < edits[edit - 1].Span.End();
                if (!replaced) {
                    points += line.points[p];
                    units.push_back(line.at[p + 1] - line.at[p]);
                }
            }
        }
        addLines(points, units, lines);
    }
    for (; kept < lines_.size(); ++kept)
        lines.push_back(std::move(lines_[kept]));
    lines_ = std::move(lines);
    placeLines(groups.front().first);
}

// ---- Characters

bool JoinsCharacterBefore(std::string_view Text, std::size_t At)
{
    if (At == 0 || At >= Text.size())
        return false;
    const auto before = static_cast<unsigned char>(Text[At - 1]), next = static_cast<unsigned char>(Text[At]);
    // Between two ASCII characters only a line feed joins a carriage return.
    if (before < 0x80 && next < 0x80)
        return before == '\r' && next == '\n';
    // The cluster finder reads from the last code point below the combining marks, which begins a
    // character whatever stands before it; a run of more than kReach code points above them (no
    // character a reader sees is so long) is read from its last kReach.
    constexpr int kReach = 32;
    std::size_t from = At;
    for (int n = 0; n < kReach && from > 0; ++n) {
        char32_t cp = 0;
        from = pointBefore(Text, from, cp);
        if (cp < 0x300)
            break;
    }
    char32_t cp = 0;
    std::size_t length = utf8::Decode(Text, At, cp);
    if (length == 0)
        cp = QChar::ReplacementCharacter, length = 1;
    QString window;
    qsizetype at = 0;
    for (std::size_t i = from; i < At + length;) {
        if (i == At)
            at = window.size();
        char32_t point = 0;
        std::size_t n = utf8::Decode(Text, i, point);
        if (n == 0)
            point = QChar::ReplacementCharacter, n = 1;
        window += QString::fromUcs4(&point, 1);
        i += n;
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, window);
    finder.setPosition(at);
    return !finder.isAtBoundary();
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

std::u32string IgnoringCaseKey(std::string_view text, TCaseRule rule) { return TSearchText::FromUtf8(text, rule).Key(); }

std::u32string IgnoringCaseKey(std::string_view text) { return IgnoringCaseKey(text, LocaleCaseRule()); }

std::string IgnoringCaseUtf8(std::string_view text)
{
    const TCaseRule rule = LocaleCaseRule();
    std::string folded;
    folded.reserve(text.size());
    // An ASCII text whose letters each fold alone (no character of it joins the next).
    if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; })) {
        for (const char c : text)
            utf8::Append(folded, FoldAscii(static_cast<unsigned char>(c), rule));
        return folded;
    }
    for (const char32_t cp : IgnoringCaseKey(text, rule)) {
        if (isStray(cp))
            folded += static_cast<char>(cp - kStrayByteBase);
        else
            utf8::Append(folded, cp);
    }
    return folded;
}

bool SameIgnoringCase(std::string_view a, std::string_view b) { return IgnoringCaseKey(a) == IgnoringCaseKey(b); }

bool ContainsWord(std::string_view text, std::string_view term, bool ignoreCase)
{
    return TSearchText::FromUtf8(text, ignoreCase).FindWord(TSearchText::FromUtf8(term, ignoreCase)).Found();
}
