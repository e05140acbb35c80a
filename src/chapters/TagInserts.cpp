/*
 * Turns the chapter editor's selection into tagged text. The block builders and toggles work on
 * plain strings; the commands read the selection, build the replacement, hand it to SetSelText and
 * stop at once when that returns false. The caret has to be placed straight after the replacement,
 * because its place is worked out from the selection the replacement leaves.
 */
#include "chapters/TagInserts.h"

#include "core/IncomingText.h"
#include "core/TextRoutines.h"
#include "chapters/ChapterEditor.h"
#include "chapters/TagVocabulary.h"
#include "platform/Str.h"

namespace taginsert {

namespace {

// Editor positions an inserted text takes: the editor keeps one unit per line break.
int editorLength(const std::string& text)
{
    // The CR of a CRLF is dropped and the rest is counted in QString units, since UTF-8 text can
    // be longer in bytes than in the editor: "[TITLE]\n\r\n" takes 7 + 1 + 1 = 9 positions.
    std::string t;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        t += text[i];
    }
    return static_cast<int>(Q(t).size());
}

bool isBlankLine(const std::string& line) { return TrimBlank(line).empty(); }

} // namespace

std::string TrimBlank(const std::string& text)
{
    // The cast keeps UTF-8 bytes above 127 from counting as negative, and so as blank, where char
    // is signed.
    std::size_t b = 0, e = text.size();
    while (b < e && static_cast<unsigned char>(text[b]) < 33)
        ++b;
    while (e > b && static_cast<unsigned char>(text[e - 1]) < 33)
        --e;
    return text.substr(b, e - b);
}

void TrimSelection(TChapterEditor& ed)
{
    const QString sel = Q(ed.SelText());
    if (sel.isEmpty() || !ed.TakesText())
        return;
    int start = ed.SelStart();
    int length = static_cast<int>(sel.size());
    if (sel.front() == QLatin1Char(' ')) {
        ++start;
        --length;
    }
    // For a selection of one blank the step above already took the length to 0; without this test
    // the same blank would be taken off twice, giving -1.
    if (length >= 1 && sel.back() == QLatin1Char(' '))
        --length;
    // The start goes first because setting it collapses the selection.
    ed.SetSelStart(start);
    ed.SetSelLength(length);
}

void InsertAtSelection(TChapterEditor& ed, const std::string& selectedBefore, const std::string& open,
                       const std::string& inserted)
{
    const int start = ed.SelStart();
    // With "[B]" inserted at position 10 and nothing selected, the caret lands at 13, between the
    // marks; with "word" selected it lands at 10 + 11 = 21, after "[B]word[/B]".
    const int caret = selectedBefore.empty() ? start + editorLength(open) : start + editorLength(inserted);
    ed.SetSelStart(caret);
    ed.setFocus();
}

bool WrapSelection(TChapterEditor& ed, const std::string& open, const std::string& close)
{
    TrimSelection(ed);
    const std::string s = ed.SelText();
    const std::string text = open + s + close;
    if (!ed.SetSelText(text))
        return false;
    InsertAtSelection(ed, s, open, text);
    return true;
}

std::string TitleBlock(const std::string& selected)
{
    const std::vector<std::string> lines = TextLines(selected);
    if (lines.size() < 2)
        return "[TITLE]" + selected + "[/TITLE]\n";
    // The opening item carries its own LF, so the block shows an empty line after it.
    std::string out = "[TITLE]\n\r\n";
    for (const std::string& line : lines)
        out += line + "[BR]\r\n";
    out += "[/TITLE]\r\n\n";
    return out;
}

std::string ListBlock(const std::string& selected, const std::string& listTag)
{
    std::string out = "[" + listTag + "]\n";
    for (const std::string& line : TextLines(selected))
        out += "[LI]" + line + "[/LI]\r\n";
    out += "[/" + listTag + "]\n";
    return out;
}

std::string SceneBlock(const std::string& heading)
{
    // The opening mark goes in as the first line, so the loop starts at 1 and leaves it without a
    // "[BR]". "One", an empty line and "Two" give "One[BR]", the empty line and "Two[BR]" between
    // the marks.
    std::vector<std::string> lines = TextLines(TrimBlank("[SCENE]\r\n" + heading));
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool comment = l.find("/*") != std::string::npos && l.find("*/") != std::string::npos;
        if (!isBlankLine(l) && !comment)
            lines[i] += "[BR]";
    }
    lines.emplace_back("[/SCENE]");
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i)
        out += (i ? "\r\n" : "") + lines[i];
    return out;
}

namespace {

std::string toggle(const std::string& t, const std::string& open, const std::string& close,
                   const std::string& enclosed)
{
    if (t.find(open) != std::string::npos && t.find(close) != std::string::npos)
        return ReplaceText(ReplaceText(t, open, "", rfReplaceAll | rfIgnoreCase), close, "",
                           rfReplaceAll | rfIgnoreCase);
    return enclosed;
}

} // namespace

std::string ToggleComment(const std::string& trimmed) { return toggle(trimmed, "/*", "*/", "/* " + trimmed + " */"); }

std::string ToggleIgnore(const std::string& trimmed)
{
    return toggle(trimmed, "[IGNORE]", "[/IGNORE]", "[IGNORE]" + trimmed + "[/IGNORE]");
}

std::string StripTagMarks(const std::string& text, const std::vector<std::string>& customMarks)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // A removed link opening takes its address with it, so "[URL=x]y[/URL]" leaves "y". Other
        // bytes are copied singly, which keeps UTF-8 characters whole, as no tag mark starts with
        // one of their bytes.
        if (auto m = tags::MatchTagAt(text, i); m && m->length > 0) {
            i += m->length;
            continue;
        }
        out += text[i++];
    }
    // A blank custom mark is skipped because removing " " would delete every space of the text.
    for (const std::string& mark : customMarks)
        if (!TrimBlank(mark).empty())
            out = ReplaceText(out, mark, "", rfReplaceAll | rfIgnoreCase);
    return out;
}

bool InsertTitle(TChapterEditor& ed)
{
    TrimSelection(ed);
    const std::string s = ed.SelText();
    const std::string text = TitleBlock(s);
    if (!ed.SetSelText(text))
        return false;
    InsertAtSelection(ed, s, "[TITLE]", text);
    return true;
}

bool InsertList(TChapterEditor& ed, const std::string& listTag, bool trimFirst)
{
    if (trimFirst)
        TrimSelection(ed);
    const std::string s = ed.SelText();
    const std::string text = ListBlock(s, listTag);
    if (!ed.SetSelText(text))
        return false;
    InsertAtSelection(ed, s, "[" + listTag + "]", text);
    return true;
}

bool InsertScene(TChapterEditor& ed, const std::vector<std::string>& customMarks,
                 const std::function<std::string()>& askHeading)
{
    // Nothing is asked for a text that may not change.
    if (!ed.TakesText())
        return false;
    TrimSelection(ed);
    // Tags are stripped before the blank test, so a selection holding just "[B][/B]" counts as no
    // heading and leads to the question.
    std::string h = StripTagMarks(TrimBlank(ed.SelText()), customMarks);
    if (TrimBlank(h).empty() && askHeading)
        h = askHeading();
    if (TrimBlank(h).empty())
        return false;
    const std::string text = SceneBlock(h);
    if (!ed.SetSelText(text))
        return false;
    // The inserted block is still selected here, so start plus length is its end.
    ed.SetSelStart(ed.SelStart() + ed.SelLength());
    ed.setFocus();
    return true;
}

bool InsertBreak(TChapterEditor& ed)
{
    TrimSelection(ed);
    if (!ed.SetSelText("[BREAK]"))
        return false;
    ed.SetSelStart(ed.SelStart() + ed.SelLength());
    return true;
}

bool ToggleSelection(TChapterEditor& ed, bool comment)
{
    // The replacement is built from the trimmed text but covers the whole selection, so blanks at
    // the selection's ends go.
    const std::string trimmed = TrimBlank(ed.SelText());
    const std::string t = comment ? ToggleComment(trimmed) : ToggleIgnore(trimmed);
    if (!ed.SetSelText(t))
        return false;
    InsertAtSelection(ed, trimmed, comment ? "/*" : "[IGNORE]", t);
    return true;
}

bool StripSelection(TChapterEditor& ed, const std::vector<std::string>& customMarks)
{
    TrimSelection(ed);
    return ed.SetSelText(StripTagMarks(ed.SelText(), customMarks));
}

} // namespace taginsert
