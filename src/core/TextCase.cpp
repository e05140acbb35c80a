// Case changes of the writer's text. A text is cased whole by the locale's routine (ICU underneath),
// which knows what a letter's neighbours ask of it: a Greek word ends in "ς" ("ΟΔΥΣΣΕΑΣ" gives
// "οδυσσεας"), a Turkish "I" is the capital of "ı". Casing one code point at a time knows neither.
// A letter that begins a word takes its capital as a whole character ("ﬁ" gives "Fi", "ŉ" "ʼN"),
// and a word begins where the one word rule of every command says it does (core/WordRule.h).
#include "core/TextRoutines.h"
#include "core/WordRule.h"
#include "platform/Utf8.h"

#include <QChar>
#include <QList>
#include <QLocale>
#include <QString>

#include <vector>

namespace {

// The text's characters in order: a code point with the byte where it starts, or a byte that
// begins no character (kept as it is; it stands as U+FFFD to the characters around it).
struct Piece {
    std::size_t at = 0;
    std::size_t length = 1;
    char32_t cp = 0xFFFD;
    bool stray = true;
};

std::vector<Piece> piecesOf(const std::string& text)
{
    std::vector<Piece> pieces;
    pieces.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        Piece p;
        p.at = i;
        if (const std::size_t length = utf8::Decode(text, i, p.cp); length != 0) {
            p.length = length;
            p.stray = false;
        } else {
            p.cp = 0xFFFD;
        }
        pieces.push_back(p);
        i += p.length;
    }
    return pieces;
}

QString runOf(const std::vector<Piece>& pieces, std::size_t first, std::size_t end)
{
    QString run;
    run.reserve(static_cast<qsizetype>(end - first));
    for (std::size_t k = first; k < end; ++k)
        run += QString::fromUcs4(&pieces[k].cp, 1);
    return run;
}

// Each run of characters between bytes of no character, as `each(first, end)` writes it (indices
// into `pieces`), the stray bytes kept where they stood.
template <class Each>
std::string eachRun(const std::string& text, const std::vector<Piece>& pieces, Each each)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t k = 0; k < pieces.size();) {
        if (pieces[k].stray) {
            out += text[pieces[k++].at];
            continue;
        }
        std::size_t end = k;
        while (end < pieces.size() && !pieces[end].stray)
            ++end;
        out += each(k, end);
        k = end;
    }
    return out;
}

// Cases every run of characters between bytes of no character with `change`, the bytes kept.
template <class Change>
std::string caseRuns(const std::string& text, Change change)
{
    const std::vector<Piece> pieces = piecesOf(text);
    return eachRun(text, pieces, [&](std::size_t first, std::size_t end) {
        return change(runOf(pieces, first, end)).toStdString();
    });
}

QString lower(const QString& run) { return QLocale().toLower(run); }

// The run `pieces[first, end)` in small letters, but for the words that begin at `starts` (indices
// into the pieces, ascending), which take their capital (CapitalOfWordStart).
std::string capitalsAt(const std::vector<Piece>& pieces, std::size_t first, std::size_t end,
                       const std::vector<std::size_t>& starts)
{
    // The capital of the word that begins at piece `k`, and how many pieces it stands for.
    const auto capitalAt = [&](std::size_t k, std::size_t& letters) {
        const char32_t second = k + 1 < end ? pieces[k + 1].cp : 0;
        return CapitalOfWordStart(pieces[k].cp, second, letters);
    };
    std::string out;
    const QString run = runOf(pieces, first, end);
    const QString small = lower(run);
    const QList<uint> smallPoints = small.toUcs4();
    std::size_t next = 0;
    while (next < starts.size() && starts[next] < first)
        ++next;
    if (static_cast<std::size_t>(smallPoints.size()) == end - first) {
        // Each character gave one: the small letters stand where the characters did.
        for (std::size_t k = first; k < end; ++k) {
            if (next < starts.size() && starts[next] == k) {
                std::size_t letters = 1;
                out += capitalAt(k, letters);
                k += letters - 1;
                ++next;
            } else {
                utf8::Append(out, char32_t(smallPoints[static_cast<qsizetype>(k - first)]));
            }
        }
        return out;
    }
    // A character gave several or none ("İ", a dotted capital I, is "i" and a dot above): each word
    // is cased as a whole of its own, the small form of the letters its capital stands for taken
    // off its front.
    std::size_t from = first;
    while (from < end) {
        std::size_t to = end;
        const bool capital = next < starts.size() && starts[next] == from;
        if (capital)
            ++next;
        if (next < starts.size() && starts[next] < end)
            to = starts[next];
        if (!capital) {
            out += lower(runOf(pieces, from, to)).toStdString();
            from = to;
            continue;
        }
        std::size_t letters = 1;
        const std::string head = capitalAt(from, letters);
        const QString word = lower(runOf(pieces, from, to));
        const QString smallHead = lower(runOf(pieces, from, from + letters));
        const QString rest =
            word.startsWith(smallHead) ? word.mid(smallHead.size()) : lower(runOf(pieces, from + letters, to));
        out += head + rest.toStdString();
        from = to;
    }
    return out;
}

// The pieces at which a word begins by the one word rule (core/WordRule.h), in order; the first
// only without `every`.
std::vector<std::size_t> wordStarts(const std::vector<Piece>& pieces, bool every)
{
    // The text as the word rule reads it. A byte of no character is most likely a letter of an
    // older 8-bit text ("caf\xE9"): it stands as one, and is itself never cased.
    QString whole;
    std::vector<qsizetype> at;
    at.reserve(pieces.size());
    whole.reserve(static_cast<qsizetype>(pieces.size()));
    for (const Piece& p : pieces) {
        at.push_back(whole.size());
        whole += p.stray ? QString(QLatin1Char('a')) : QString::fromUcs4(&p.cp, 1);
    }
    const TWordMap words(whole);
    std::vector<std::size_t> starts;
    for (std::size_t k = 0; k < pieces.size(); ++k)
        if (words.BeginsWord(at[k])) {
            starts.push_back(k);
            if (!every)
                break;
        }
    return starts;
}

// The text in small letters with a capital where a word begins: at every word with `everyWord`,
// else at the first word only.
std::string capitalizeWords(const std::string& text, bool everyWord)
{
    const std::vector<Piece> pieces = piecesOf(text);
    const std::vector<std::size_t> starts = wordStarts(pieces, everyWord);
    return eachRun(text, pieces, [&](std::size_t first, std::size_t end) { return capitalsAt(pieces, first, end, starts); });
}

QString withoutMarks(const QString& s)
{
    QString bare;
    for (const QChar c : s.normalized(QString::NormalizationForm_D))
        if (!c.isMark())
            bare += c;
    return bare;
}

// The capital the locale gives a character, where it is another letter than Unicode's ("i" is
// "İ" to a Turkish reader); a locale that writes capitals without accents (Greek) still gives a
// word's first letter its accent.
QString capitalInLocale(char32_t cp)
{
    const QString one = QString::fromUcs4(&cp, 1);
    const QString general = one.toUpper();
    const QString local = QLocale().toUpper(one);
    return local != general && local == withoutMarks(general) ? general : local;
}

} // namespace

std::string CapitalOf(char32_t cp)
{
    std::string out;
    // A letter pair with a title form ("ǆ" begins a word as "ǅ").
    if (const char32_t title = QChar::toTitleCase(cp); title != cp && title != QChar::toUpper(cp)) {
        utf8::Append(out, title);
        return out;
    }
    // No single title-case letter: a ligature or "ß" is its upper case with the letters after its
    // first cased letter small ("ﬁ", "FI": "Fi"); what comes before that letter stays as it is
    // ("ŉ", "ʼN": "ʼN", the apostrophe being no letter of a case). The small letters are the
    // ligature's own, whatever the locale: a Turkish "ﬁlm" begins "Film", never "Fılm" (the "I" of
    // "FI" was never a Turkish capital).
    const QList<uint> letters = capitalInLocale(cp).toUcs4();
    if (letters.size() < 2) {
        utf8::Append(out, letters.isEmpty() ? cp : char32_t(letters.front()));
        return out;
    }
    bool capitalWritten = false;
    for (const uint letter : letters) {
        const auto c = char32_t(letter);
        if (capitalWritten) {
            out += QString::fromUcs4(&c, 1).toLower().toStdString();
            continue;
        }
        utf8::Append(out, c);
        capitalWritten = QChar::isUpper(c) || QChar::isLower(c) || QChar::isTitleCase(c);
    }
    return out;
}

std::string CapitalOfWordStart(char32_t first, char32_t second, std::size_t& letters)
{
    // The Dutch "ij" is one letter, written as two: a word begins with both as capitals.
    const auto folded = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c; };
    if (folded(first) == 'i' && folded(second) == 'j' && QLocale().language() == QLocale::Dutch) {
        letters = 2;
        return "IJ";
    }
    letters = 1;
    return CapitalOf(first);
}

std::vector<std::size_t> WordStarts(const std::string& Text)
{
    const std::vector<Piece> pieces = piecesOf(Text);
    std::vector<std::size_t> bytes;
    for (const std::size_t k : wordStarts(pieces, true))
        bytes.push_back(pieces[k].at);
    return bytes;
}

std::string UpperCaseText(const std::string& Text)
{
    return caseRuns(Text, [](const QString& run) { return QLocale().toUpper(run); });
}

std::string LowerCaseText(const std::string& Text) { return caseRuns(Text, lower); }

std::string CapitalizeFirst(const std::string& Text) { return capitalizeWords(Text, false); }

// A word begins a line as surely as it follows a blank.
std::string TitleCaseWords(const std::string& Text) { return capitalizeWords(Text, true); }

// Whether a text is in capitals is judged by Unicode's capitals, not the locale's: a Greek word in
// capitals keeps its accents, though the Greek locale's upper case drops them.
bool WrittenInCapitals(const std::string& Text)
{
    return caseRuns(Text, [](const QString& run) { return run.toUpper(); }) == Text;
}

bool BeginsWithCapital(const std::string& Text)
{
    char32_t first = 0;
    if (Text.empty() || utf8::Decode(Text, 0, first) == 0)
        return true;
    // A title-case letter ("ǅ") is the capital that begins a word, though upper-casing changes it.
    const QString one = QString::fromUcs4(&first, 1);
    return QChar::isTitleCase(first) || one.toUpper() == one;
}

std::string WithFirstCapital(const std::string& Text)
{
    char32_t first = 0;
    const std::size_t length = Text.empty() ? 0 : utf8::Decode(Text, 0, first);
    if (length == 0)
        return Text;
    char32_t second = 0;
    const std::size_t secondLength = length < Text.size() ? utf8::Decode(Text, length, second) : 0;
    std::size_t letters = 1;
    const std::string capital = CapitalOfWordStart(first, secondLength == 0 ? 0 : second, letters);
    return capital + Text.substr(letters == 2 ? length + secondLength : length);
}

std::string KeepFirstCapital(const std::string& Word, const std::string& Suggestion)
{
    return !Word.empty() && BeginsWithCapital(Word) ? WithFirstCapital(Suggestion) : Suggestion;
}
