/*
 * Reads the markup that starts at one "<" into a THtmlTag and keeps no state between calls.
 * ReadHtmlTag looks at the characters after the "<" and hands over to a reader for comments, bogus
 * comments or tags, which fills the result passed to it. The end stays npos until the closing ">"
 * is found, so npos means that the text ran out, that the reading stopped at an error or that no
 * tag starts there. Once clean is false nothing sets it back, so an error can be noted at any
 * step.
 */
#include "markup/HtmlTags.h"

#include <algorithm>

namespace markup {

namespace {

constexpr std::size_t npos = std::string_view::npos;

bool letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
// The blanks of HTML's tokenizer: tab, line feed, form feed, carriage return (read as a line
// feed) and space.
bool blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\f' || c == '\r'; }

char lowerChar(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// What follows "<!--" up to and past its end.
void readComment(std::string_view text, std::size_t from, THtmlTag& tag)
{
    tag.kind = THtmlTag::Kind::Comment;
    const std::string_view rest = text.substr(from);
    // "<!-->" and "<!--->" end at once, with an error.
    if (rest.substr(0, 1) == ">" || rest.substr(0, 2) == "->") {
        tag.clean = false;
        tag.end = from + (rest[0] == '>' ? 1 : 2);
        return;
    }
    std::size_t contentEnd = npos;
    // The first end found wins: in "<!--a-->" the content ends at 5 and the tag at 8. A "<!--"
    // inside only makes the comment unclean, it opens no second one.
    for (std::size_t p = from; p < text.size() && contentEnd == npos; ++p) {
        if (text.substr(p, 3) == "-->") {
            contentEnd = p;
            tag.end = p + 3;
        } else if (text.substr(p, 4) == "--!>") {
            contentEnd = p;
            tag.end = p + 4;
            tag.clean = false;
        } else if (text.substr(p, 4) == "<!--") {
            tag.clean = false;
        }
    }
    if (contentEnd != npos && contentEnd - from >= 3 && text.substr(contentEnd - 3, 3) == "<!-")
        tag.clean = false;
}

// A bogus comment ("<!DOCTYPE ...>", "<?x?>"): up to the first ">".
void readBogus(std::string_view text, std::size_t from, THtmlTag& tag)
{
    tag.kind = THtmlTag::Kind::Other;
    tag.clean = false;
    const std::size_t gt = text.find('>', from);
    // npos is kept apart because adding 1 to it would wrap to 0.
    tag.end = gt == npos ? npos : gt + 1;
}

// The tag's name and attributes, from its name on, as the tokenizer's states read them.
void readTag(std::string_view text, std::size_t p, THtmlTag& tag, bool stopAtError)
{
    const auto at = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    while (p < text.size() && !blank(text[p]) && text[p] != '/' && text[p] != '>') {
        if (stopAtError && !letter(text[p]) && !(text[p] >= '0' && text[p] <= '9')) {
            tag.clean = false;
            return;
        }
        tag.name += lowerChar(text[p++]);
    }
    // A name such as "x-y" is read whole but leaves the tag unclean.
    for (char c : tag.name)
        if (!letter(c) && !(c >= '0' && c <= '9'))
            tag.clean = false;
    bool needBlank = false; // after a quoted value, before the next attribute
    while (p < text.size()) {
        // Catches the errors below that do not return themselves (a stray "/", a repeated
        // attribute, "a=>"), before a ">" can set the end.
        if (stopAtError && !tag.clean)
            return;
        const char c = text[p];
        if (blank(c)) {
            ++p;
            needBlank = false;
            continue;
        }
        if (c == '>') {
            tag.end = p + 1;
            break;
        }
        if (c == '/') {
            if (at(p + 1) == '>') {
                tag.selfClosing = true;
                tag.end = p + 2;
                break;
            }
            tag.clean = false;
            ++p;
            continue;
        }
        // The offset counts from the start of the text: "<b a="1"c="2">" gives 8, the place of the
        // "c". The tag stays clean.
        if (needBlank)
            tag.missingBlanks.push_back(p);
        // An attribute's name: "=" may start one (with an error), ends none.
        std::string name(1, lowerChar(c));
        if (c == '=' || c == '"' || c == '\'' || c == '<')
            tag.clean = false;
        ++p;
        while (p < text.size() && !blank(text[p]) && text[p] != '/' && text[p] != '>' && text[p] != '=') {
            if (text[p] == '"' || text[p] == '\'' || text[p] == '<') {
                tag.clean = false;
                if (stopAtError)
                    return;
            }
            name += lowerChar(text[p++]);
        }
        // A repeated attribute is still stored, so a search by name finds the first, the one a
        // browser keeps.
        if (std::find(tag.attributes.begin(), tag.attributes.end(), name) != tag.attributes.end())
            tag.clean = false;
        tag.attributes.push_back(std::move(name));
        // Added before any value is read, so that names and values stay in step when the reading
        // returns early.
        tag.values.emplace_back();
        // Looks past blanks for the "=" without moving p, as "a = b" is one attribute but "a b" is
        // two.
        std::size_t q = p;
        while (q < text.size() && blank(text[q]))
            ++q;
        if (at(q) != '=') {
            needBlank = false;
            continue;
        }
        p = q + 1;
        while (p < text.size() && blank(text[p]))
            ++p;
        const char quote = at(p);
        if (quote == '"' || quote == '\'') {
            const std::size_t close = text.find(quote, p + 1);
            if (close == npos)
                return; // the text ends inside the value
            tag.values.back() = text.substr(p + 1, close - p - 1);
            p = close + 1;
            needBlank = true;
        } else if (quote == '>') {
            // p stays on the ">", which ends the tag on the next round.
            tag.clean = false; // "a=>": no value
        } else {
            const std::size_t first = p;
            // A "/" belongs to an unquoted value: "<a href=x/>" has the value "x/" and is not
            // self-closing.
            while (p < text.size() && !blank(text[p]) && text[p] != '>') {
                if (text[p] == '"' || text[p] == '\'' || text[p] == '<' || text[p] == '=' || text[p] == '`') {
                    tag.clean = false;
                    if (stopAtError)
                        return;
                }
                ++p;
            }
            tag.values.back() = text.substr(first, p - first);
            needBlank = false;
        }
    }
}

} // namespace

THtmlTag ReadHtmlTag(std::string_view text, std::size_t at, bool stopAtError)
{
    THtmlTag tag;
    const auto next = [&text](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
    if (next(at) != '<')
        return tag;
    const char c = next(at + 1);
    if (letter(c)) {
        tag.kind = THtmlTag::Kind::Start;
        readTag(text, at + 1, tag, stopAtError);
    } else if (c == '/' && letter(next(at + 2))) {
        tag.kind = THtmlTag::Kind::End;
        readTag(text, at + 2, tag, stopAtError);
        if (!tag.attributes.empty() || tag.selfClosing)
            tag.clean = false;
    } else if (c == '/' && next(at + 2) == '>') {
        tag.kind = THtmlTag::Kind::Other;
        tag.clean = false;
        tag.end = at + 3;
    } else if (c == '!' && text.substr(at + 2, 2) == "--") {
        readComment(text, at + 4, tag);
    } else if (c == '!' || c == '?' || (c == '/' && at + 2 < text.size())) {
        // A bogus comment is an error from its start, so the search for its ">" is spared.
        if (stopAtError) {
            tag.kind = THtmlTag::Kind::Other;
            tag.clean = false;
            return tag;
        }
        readBogus(text, at + 2, tag);
    }
    return tag;
}

} // namespace markup
