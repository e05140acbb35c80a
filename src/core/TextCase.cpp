// Case changes of whole characters: a letter of any script changes as a whole, never byte by byte.
#include "core/TextRoutines.h"
#include "platform/Utf8.h"

#include <QChar>
#include <QList>
#include <QString>

namespace {

std::string fullMapping(char32_t cp, bool upper)
{
    const QString one = QString::fromUcs4(&cp, 1);
    return (upper ? one.toUpper() : one.toLower()).toStdString();
}

void appendUpper(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += (cp >= 'a' && cp <= 'z') ? char(cp - 'a' + 'A') : char(cp);
    else
        out += fullMapping(cp, true);
}

void appendLower(std::string& out, char32_t cp)
{
    if (cp < 0x80)
        out += (cp >= 'A' && cp <= 'Z') ? char(cp - 'A' + 'a') : char(cp);
    else
        out += fullMapping(cp, false);
}

// Calls `each(out, cp, index, previous)` for every character of `text` in turn, counting characters
// from 0; a byte that begins no character is copied, counts as one and stands as U+FFFD before the
// next.
template <class Each>
std::string eachCharacter(const std::string& text, Each each)
{
    std::string out;
    out.reserve(text.size());
    std::size_t index = 0;
    char32_t previous = 0;
    for (std::size_t i = 0; i < text.size(); ++index) {
        char32_t cp = 0;
        const std::size_t length = utf8::Decode(text, i, cp);
        if (length == 0) {
            out += text[i++];
            previous = 0xFFFD;
            continue;
        }
        each(out, cp, index, previous);
        previous = cp;
        i += length;
    }
    return out;
}

} // namespace

std::string CapitalOf(char32_t cp)
{
    std::string out;
    if (const char32_t title = QChar::toTitleCase(cp); title != cp) {
        utf8::Append(out, title);
        return out;
    }
    // No single title-case letter: a ligature or "ß" is its upper case with the letters after its
    // first cased letter small ("ﬁ", "FI": "Fi"); what comes before that letter stays as it is
    // ("ŉ", "ʼN": "ʼN", the apostrophe being no letter of a case).
    const QString upper = QString::fromUcs4(&cp, 1).toUpper();
    const QList<uint> letters = upper.toUcs4();
    if (letters.size() < 2) {
        utf8::Append(out, letters.isEmpty() ? cp : char32_t(letters.front()));
        return out;
    }
    bool capitalWritten = false;
    for (const uint letter : letters) {
        const auto c = char32_t(letter);
        if (capitalWritten) {
            appendLower(out, c);
            continue;
        }
        utf8::Append(out, c);
        capitalWritten = QChar::isUpper(c) || QChar::isLower(c) || QChar::isTitleCase(c);
    }
    return out;
}

std::string UpperCaseText(const std::string& Text)
{
    return eachCharacter(Text, [](std::string& out, char32_t cp, std::size_t, char32_t) { appendUpper(out, cp); });
}

std::string LowerCaseText(const std::string& Text)
{
    return eachCharacter(Text, [](std::string& out, char32_t cp, std::size_t, char32_t) { appendLower(out, cp); });
}

std::string CapitalizeFirst(const std::string& Text)
{
    return eachCharacter(Text, [](std::string& out, char32_t cp, std::size_t index, char32_t) {
        if (index == 0)
            out += CapitalOf(cp);
        else
            appendLower(out, cp);
    });
}

std::string TitleCaseWords(const std::string& Text)
{
    // A word begins a line as surely as it follows a blank.
    return eachCharacter(Text, [](std::string& out, char32_t cp, std::size_t index, char32_t previous) {
        if (index == 0 || QChar::isSpace(previous) || previous == ',' || previous == '.' || previous == ';')
            out += CapitalOf(cp);
        else
            appendLower(out, cp);
    });
}

bool WrittenInCapitals(const std::string& Text) { return UpperCaseText(Text) == Text; }

bool BeginsWithCapital(const std::string& Text)
{
    char32_t first = 0;
    if (Text.empty() || utf8::Decode(Text, 0, first) == 0)
        return true;
    // A title-case letter ("ǅ") is the capital that begins a word, though upper-casing changes it.
    std::string one;
    utf8::Append(one, first);
    return QChar::isTitleCase(first) || UpperCaseText(one) == one;
}

std::string WithFirstCapital(const std::string& Text)
{
    char32_t first = 0;
    const std::size_t length = Text.empty() ? 0 : utf8::Decode(Text, 0, first);
    if (length == 0)
        return Text;
    return CapitalOf(first) + Text.substr(length);
}

std::string KeepFirstCapital(const std::string& Word, const std::string& Suggestion)
{
    return !Word.empty() && BeginsWithCapital(Word) ? WithFirstCapital(Suggestion) : Suggestion;
}
