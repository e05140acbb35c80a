#include "chapters/ProofingText.h"

#include "chapters/TagVocabulary.h"
#include "core/TextRoutines.h"
#include "core/TextSearch.h"
#include "core/WordLists.h"
#include "core/WordRule.h"
#include "platform/Utf8.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>

namespace proofing {

namespace {

std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}
bool isBlank(const std::string& s) { return trimmed(s).empty(); }

// A word of one character a reader sees ("a", "I", "é" however written, a Chinese character).
bool oneCharacter(QStringView word)
{
    if (word.size() <= 1)
        return true;
    // Below the combining marks every code unit is a character of its own.
    if (std::all_of(word.begin(), word.end(), [](QChar c) { return c.unicode() < 0x300; }))
        return false;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word.data(), word.size());
    return finder.toNextBoundary() == word.size();
}

// Letters of one character each joined by points ("U.S", "e.g", "a.m"): initials, which no
// dictionary spells, as no word of one character is reported.
bool initials(QStringView word)
{
    const QList<QStringView> parts = word.split(QLatin1Char('.'));
    return parts.size() > 1 && std::all_of(parts.begin(), parts.end(), [](QStringView p) { return !p.isEmpty() && oneCharacter(p); });
}

bool tagOrVariableMark(QChar c) { return c == QLatin1Char('[') || c == QLatin1Char(']') || c == QLatin1Char('#'); }

// A word written against a tag or a variable ("[B]Teh[/B]", "#TITLE#") is part of it, not prose:
// a bracket or "#" right before or after the word as Unicode's rule reads it, with the ending or
// elided word an apostrophe joins to it ("Teh's]", "[B]d'Alba").
bool touchesTagOrVariable(const QString& text, TTextSpan joined)
{
    return (joined.Start > 0 && tagOrVariableMark(text[joined.Start - 1])) ||
           (joined.End() < text.size() && tagOrVariableMark(text[joined.End()]));
}

// A number: a word without a letter (digits of any script, with the signs that join them:
// "2,000", "1.234,50", "٣٫٥"), or one the number routines read ("1e5").
bool isNumber(QStringView word)
{
    const QList<uint> points = word.toUcs4();
    if (std::none_of(points.begin(), points.end(), [](uint cp) { return QChar::isLetter(cp); }))
        return true;
    const std::string bytes = word.toString().toStdString();
    return IsFloat(bytes) || IsInteger(bytes);
}

// The word as a dictionary lists it: without the invisible format characters a word may hold (a
// soft hyphen, a word joiner, a zero-width non-joiner that keeps two letters from a ligature, a
// direction mark). A dictionary that spells a word with one (Persian "می‌خواهم") is asked first.
QString withoutFormatCharacters(const QString& word)
{
    QString bare;
    bare.reserve(word.size());
    for (const QChar c : word)
        if (c.category() != QChar::Other_Format)
            bare += c;
    return bare;
}

} // namespace

TScanResult FindNextMisspelt(const QString& text, int selEnd, const std::function<bool(const QString&)>& isKnown,
                             const std::function<bool(const QString&)>& isName, TSpellHit& hit)
{
    const int L = text.size();
    if (selEnd >= L)
        return TScanResult::NothingToScan;
    // Right after the selection, or over again from the top when no more than its last character follows.
    const int from = selEnd < 0 || selEnd + 1 >= L ? 0 : selEnd;
    const TWordMap words(text);
    TTextSpan word = words.NextWord(from);
    if (!word.Found())
        return TScanResult::NothingToScan;
    for (; word.Found(); word = words.NextWord(word.End())) {
        const TTextSpan joined = words.Joined(word);
        const auto piece = [&](TTextSpan span) { return QStringView(text).mid(span.Start, span.Length); };
        // Where the choices on apostrophes part Unicode's word ("c'mon", "Hawai'i"), the word
        // whole is known as the dictionary has it; otherwise each piece is asked, and an elided
        // article ("qu'") is a word of its language.
        if (joined.Length != word.Length && isKnown(piece(joined).toString())) {
            word = {joined.Start, joined.Length};
            continue;
        }
        const QStringView w = piece(word);
        if (oneCharacter(w) || initials(w) || words.Elided(word) || touchesTagOrVariable(text, joined))
            continue;
        // A name of the work with the suffix Turkish writes after it ("Alba'nın").
        if (const TTextSpan name = words.NameBeforeSuffix(word); name.Found() && isName(piece(name).toString()))
            continue;
        const QString candidate = w.toString();
        if (isKnown(candidate) || isNumber(w) || isKnown(withoutFormatCharacters(candidate)))
            continue;
        hit.start = static_cast<int>(word.Start);
        hit.length = static_cast<int>(word.Length);
        hit.word = candidate;
        return TScanResult::Found;
    }
    return TScanResult::NoneFound;
}

std::string MatchCapitals(const std::string& o, const std::string& r)
{
    if (o.empty())
        return r;
    if (WrittenInCapitals(o))
        return UpperCaseText(r);
    if (BeginsWithCapital(o))
        return WithFirstCapital(r);
    // A word typed in small letters is not lowered further: the suggestion chosen is written as
    // listed, so a name or an abbreviation keeps its capitals ("adn" to "Adan", not "adan").
    return r;
}

bool SplitRecord(const std::string& line, std::string& first, std::string& second)
{
    TStrings fields;
    SplitToList(fields, line, '|');
    if (fields.size() < 2)
        return false;
    first = fields[0];
    second = fields[1];
    return true;
}

std::string MakeRecord(const std::string& first, const std::string& second) { return first + "|" + second + "||||"; }

namespace {

// What to tell the writer when either text of a record holds the "|" that parts its fields.
std::string separatorRefusal(const std::string& entry, const std::string& list, const std::string& first,
                             const std::string& second)
{
    for (const std::string* text : {&first, &second})
        if (text->find('|') != std::string::npos)
            return "A " + entry + " entry cannot contain \"|\": " + list + " separates an entry's texts "
                   "with it.\nPlease remove it from: " + *text;
    return std::string();
}

} // namespace

std::string QuickCorrectRefusal(const std::string& toCorrect, const std::string& correction)
{
    return separatorRefusal("quick correct", "the list's file", toCorrect, correction);
}

std::string ClicheRefusal(const std::string& phrase, const std::string& replacement)
{
    return separatorRefusal("Cliche/Problem Phrase", "the list", phrase, replacement);
}

bool HoldsLine(const TStrings& list, const std::string& line)
{
    const std::string folded = wordlists::Fold(line);
    return std::any_of(list.begin(), list.end(), [&](const std::string& l) { return wordlists::Fold(l) == folded; });
}

std::vector<std::pair<std::string, std::string>> QuickCorrectPairs(const TStrings& global, const TStrings& project,
                                                                   const TStrings& series)
{
    TStrings table = global;
    for (const TStrings* extra : {&project, &series})
        for (const std::string& line : *extra)
            if (!HoldsLine(table, line))
                table.push_back(line);
    wordlists::SortCaseInsensitive(table);
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const std::string& line : table) {
        std::string wrong, right;
        if (SplitRecord(line, wrong, right))
            pairs.emplace_back(wrong, right);
    }
    return pairs;
}

int CapitalizeNewSentences(std::string& text)
{
    int count = 0;
    bool due = true;
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const std::size_t length = utf8::Decode(text, i, cp);
        if (length == 0) { // a byte of no character: kept, and no letter
            out += text[i++];
            continue;
        }
        if (cp == '.' || cp == '?' || cp == '!' || cp == '\n' || cp == '\r') {
            due = true;
        } else if (due && QChar::isLetter(cp)) {
            // A letter of any script begins the sentence; only a small one is changed, as a whole.
            due = false;
            if (QChar::isLower(cp)) {
                if (const std::string capital = CapitalOf(cp); text.compare(i, length, capital) != 0) {
                    out += capital;
                    ++count;
                    i += length;
                    continue;
                }
            }
        }
        out.append(text, i, length);
        i += length;
    }
    text = std::move(out);
    return count;
}

std::string NameWithCapitals(const std::string& found)
{
    // Each word of the name, where the one word rule begins one, gains its capital; a letter that
    // is no small one keeps its own.
    std::string out;
    out.reserve(found.size());
    std::size_t from = 0;
    for (const std::size_t at : WordStarts(found)) {
        char32_t first = 0, second = 0;
        const std::size_t length = utf8::Decode(found, at, first);
        if (length == 0 || !QChar::isLower(first))
            continue;
        const std::size_t secondLength = at + length < found.size() ? utf8::Decode(found, at + length, second) : 0;
        std::size_t letters = 1;
        const std::string capital = CapitalOfWordStart(first, secondLength == 0 ? 0 : second, letters);
        out.append(found, from, at - from);
        out += capital;
        from = at + length + (letters == 2 ? secondLength : 0);
    }
    out.append(found, from, std::string::npos);
    return out;
}

TStrings SpaceAfterParagraph(const TStrings& lines)
{
    TStrings out;
    bool inScene = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string key = tags::UpperAscii(trimmed(lines[i]));
        if (key == "[SCENE]")
            inScene = true;
        else if (key == "[/SCENE]")
            inScene = false;
        out.push_back(lines[i]);
        if (isBlank(lines[i]))
            continue;
        if (!inScene && i + 1 < lines.size() && !isBlank(lines[i + 1]))
            out.emplace_back();
    }
    return out;
}

int CountOccurrences(const std::string& text, const std::string& word, bool ignoreCase)
{
    if (word.empty())
        return 0;
    const TSearchText t = TSearchText::FromUtf8(text, ignoreCase);
    const TSearchText w = TSearchText::FromUtf8(word, ignoreCase);
    int count = 0;
    // The next search starts one past the hit's end, so a hit right after another is skipped.
    for (TTextSpan hit = t.Find(w); hit.Found(); hit = t.Find(w, hit.End() + 1))
        ++count;
    return count;
}

int SpaceAfterPunctuation(std::string& text)
{
    // One pass that builds the result: a blank put in after a mark is never itself a mark, so each
    // byte is judged against the bytes that follow it in the original text.
    static const std::string marks = ".,;()?!";
    const std::size_t n = text.size();
    std::string out;
    out.reserve(n + n / 16);
    int count = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        out += c;
        if (i + 1 >= n || marks.find(c) == std::string::npos)
            continue;
        if (text[i + 1] == '"') {
            // Before a quote only a full stop or comma gets a blank, and only when the quote opens
            // a word (no blank after it) some way before the end of the text.
            if (i + 3 < n && text[i + 2] != ' ' && (c == ',' || c == '.')) {
                out += ' ';
                ++count;
            }
        } else if (text[i + 1] != ' ') {
            out += ' ';
            ++count;
        }
    }
    text.swap(out);
    return count;
}

TStrings BuildNamesList(const std::vector<TCharacterNames>& characters, const TStrings& namesCapital)
{
    // The scan meets a name word by word ("Jean-Luc" as Jean and Luc, "Mira's" as Mira), so the
    // list holds the words of the names.
    TStrings names;
    auto add = [&names](const std::string& name) {
        const QString n = QString::fromStdString(wordlists::Lower(trimmed(name)));
        const TWordMap words(n);
        for (TTextSpan w = words.NextWord(); w.Found(); w = words.NextWord(w.End())) {
            const std::string word = n.mid(w.Start, w.Length).toStdString();
            if (!HoldsLine(names, word))
                names.push_back(word);
        }
    };
    for (const TCharacterNames& c : characters) {
        for (const std::string* name : {&c.first, &c.last, &c.middle, &c.nick})
            add(*name);
        TStrings alternates;
        SplitToList(alternates, c.alternates, ',');
        for (const std::string& a : alternates)
            add(a);
    }
    for (const std::string& n : namesCapital)
        add(n);
    wordlists::SortCaseInsensitive(names);
    return names;
}

std::string RandomWords(const TStrings& words, int count, const std::function<int(int)>& randomBelow)
{
    // The last entry is never picked, so fewer than two entries leave nothing to pick from.
    const int pickable = static_cast<int>(words.size()) - 1;
    std::string text;
    if (pickable < 1)
        return text;
    std::string previous;
    for (int n = 0; n < count; ++n) {
        std::string word = words[randomBelow(pickable)];
        for (int tries = 0; word == previous && tries < 1000; ++tries)
            word = words[randomBelow(pickable)];
        previous = word;
        text += word;
        text += randomBelow(100) <= 30 ? "." : " ";
        if (randomBelow(100) <= 10)
            text = trimmed(text) + "\n";
    }
    return text;
}

} // namespace proofing
