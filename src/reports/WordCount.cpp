#include "reports/WordCount.h"

#include "core/TextRoutines.h"
#include "core/TextSearch.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <string_view>
#include <unordered_set>
#include <vector>

bool TWordCountDepth::Enter()
{
    if (value_ >= Limit) return false;
    ++value_;
    return true;
}

void TWordCountDepth::Leave()
{
    if (--value_ < 0) value_ = 0;
}

namespace {

// Deleted in this order, so that a tag left whole by an earlier deletion stays.
constexpr std::array<std::string_view, 54> kFixedTags = {
    "[TITLE]", "[/TITLE]", "[H1]",    "[/H1]",     "[H2]",    "[/H2]",     "[H3]",   "[/H3]",
    "[H4]",    "[/H4]",    "[IGNORE]", "[/IGNORE]", "[BR]",   "[QUOTE]",   "[/QUOTE]", "[MONO]",
    "[/MONO]", "[THOUGHT]", "[/THOUGHT]", "[SPEECH]", "[/SPEECH]", "[B]", "[/B]",   "[EM]",
    "[/EM]",   "[I]",      "[/I]",    "[U]",       "[/U]",    "[LEFT]",    "[/LEFT]", "[RIGHT]",
    "[/RIGHT]", "[CENTER]", "[/CENTER]", "[SCENE]", "[/SCENE]", "[BREAK]", "[AN]",   "[/AN]",
    "[UL]",    "[/UL]",    "[LI]",    "[/LI]",     "[OL]",    "[/OL]",     "[TABLE]", "[/TABLE]",
    "[TR]",    "[/TR]",    "[TD]",    "[/TD]",     "[TH]",    "[/TH]"};

std::string upperAscii(std::string_view text)
{
    std::string r(text);
    for (char& c : r)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return r;
}

// What a mark leaves behind: a line break parts the words on either side of it, as it does on
// every page and in every text made without tags; every other mark goes without a trace.
std::string_view leftOf(std::string_view mark)
{
    return mark == "[BR]" ? std::string_view("\n") : std::string_view();
}

// Every occurrence of an upper-case ASCII mark deleted from an upper-cased text (what it leaves
// put in its place), left to right, without searching the joined text again.
void eraseAll(std::string& text, std::string_view mark)
{
    if (mark.empty()) return;
    std::size_t p = text.find(mark);
    if (p == std::string::npos) return;
    std::string r;
    r.reserve(text.size());
    std::size_t rest = 0;
    while (p != std::string::npos) {
        r.append(text, rest, p - rest);
        r += leftOf(mark);
        rest = p + mark.size();
        p = text.find(mark, rest);
    }
    r.append(text, rest, std::string::npos);
    text.swap(r);
}

// Link openings: from "[URL=" through the first "]" of the whole text, while that "]" lies after it.
void eraseLinkOpenings(std::string& text)
{
    text = StripSpans(text, "[URL=", "]", TCloseRule::FirstInText);
}

// A step of the count that fails leaves the text as it was before that step.
template <typename Step>
void runStep(std::string& text, Step&& step)
{
    try {
        std::string next = step(text);
        text.swap(next);
    } catch (...) {
    }
}

// Bracket marks deleted in one pass, where that is sure to give what deleting them one kind after
// another does: a deletion can only join a new mark across the gap when some "[" has another "["
// after it before any "]". Every mark is "[" + name + "]" with no bracket inside, so in a text
// without such a pair no two marks overlap and no deletion makes a new one. `markAt(pair, at)`
// says whether the bracket pair at `at` (at most `longest` bytes) is a mark. The work's own marks
// (`worksMarks`) leave nothing, as ReplaceAll leaves them; where a sign joins a "]" to what follows
// it or a "[" to what stands before it into one character a reader sees (an accent, a zero-width
// non-joiner, a skin-tone modifier: the search's own rule, JoinsCharacterBefore), the search may
// keep the mark, and the pass is refused. The program's leave what leftOf says. False, with the
// text untouched, where the pass is refused.
template <typename MarkAt>
bool erasePairsInOnePass(std::string& text, std::size_t longest, bool worksMarks, MarkAt&& markAt)
{
    std::string out;
    std::size_t kept = 0;
    bool open = false;
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        const char c = text[i];
        if (c == ']') {
            if (worksMarks && JoinsCharacterBefore(text, i + 1))
                return false;
            open = false;
            continue;
        }
        if (c != '[')
            continue;
        if (open)
            return false;
        open = true;
        std::size_t e = i + 1;
        while (e < n && e - i < longest && text[e] != ']' && text[e] != '[')
            ++e;
        if (e >= n || text[e] != ']')
            continue;
        const std::string_view mark(text.data() + i, e - i + 1);
        if (!markAt(mark, i))
            continue;
        if (worksMarks && JoinsCharacterBefore(text, i))
            return false;
        if (out.empty())
            out.reserve(n);
        out.append(text, kept, i - kept);
        if (!worksMarks)
            out += leftOf(mark);
        kept = e + 1;
        i = e - 1; // the "]" is read next, and what follows it checked
    }
    if (kept == 0)
        return true;
    out.append(text, kept, std::string::npos);
    text.swap(out);
    return true;
}

// The program's own marks of `marks`, upper-case, in one pass (erasePairsInOnePass).
template <std::size_t N>
bool eraseInOnePass(std::string& text, const std::array<std::string_view, N>& marks)
{
    constexpr std::size_t kLongest = 10; // "[/THOUGHT]"
    return erasePairsInOnePass(text, kLongest, false, [&marks](std::string_view mark, std::size_t) {
        return std::find(marks.begin(), marks.end(), mark) != marks.end();
    });
}

constexpr std::array<std::string_view, 21> kLinkEndAndFootnotes = {
    "[/URL]", "[FN01]", "[FN02]", "[FN03]", "[FN04]", "[FN05]", "[FN06]", "[FN07]", "[FN08]", "[FN09]", "[FN10]",
    "[FN11]", "[FN12]", "[FN13]", "[FN14]", "[FN15]", "[FN16]", "[FN17]", "[FN18]", "[FN19]", "[FN20]"};

// The work's custom marks deleted in one pass (erasePairsInOnePass), which gives what deleting them
// one after another does (ReplaceAll, which finds each as the case-blind search does) where every
// mark is "[" + name + "]" in ASCII with no bracket in its name. A bracket pair of ASCII is then a
// mark when it is one in either letter case; the search itself tells of any other. False, with the
// text untouched, otherwise.
bool eraseCustomMarksInOnePass(std::string& text, const TStrings& marks)
{
    std::unordered_set<std::string> upper;
    std::vector<const std::string*> listed;
    for (const std::string& mark : marks) {
        if (mark.empty())
            continue;
        const bool ascii = std::all_of(mark.begin(), mark.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
        if (!ascii || mark.size() < 3 || mark.front() != '[' || mark.find_first_of("[]", 1) != mark.size() - 1)
            return false;
        upper.insert(upperAscii(mark));
        listed.push_back(&mark);
    }
    if (listed.empty())
        return true;
    return erasePairsInOnePass(text, std::string::npos, true, [&](std::string_view pair, std::size_t at) {
        if (std::all_of(pair.begin(), pair.end(), [](char b) { return static_cast<unsigned char>(b) < 0x80; }))
            return upper.count(upperAscii(pair)) > 0;
        return std::any_of(listed.begin(), listed.end(),
                           [&](const std::string* m) { return MatchLengthAt(text, at, *m) == pair.size(); });
    });
}

std::string stripTagsUpper(std::string text, const TStrings& customMarks)
{
    if (!eraseCustomMarksInOnePass(text, customMarks))
        for (const std::string& mark : customMarks)
            if (!mark.empty()) text = ReplaceAll(text, mark, std::string());
    text = upperAscii(text);
    if (eraseInOnePass(text, kFixedTags)) {
        eraseLinkOpenings(text);
        if (eraseInOnePass(text, kLinkEndAndFootnotes))
            return text;
    } else {
        for (std::string_view tag : kFixedTags) eraseAll(text, tag);
        // A link leaves its label.
        eraseLinkOpenings(text);
    }
    for (std::string_view mark : kLinkEndAndFootnotes) eraseAll(text, mark);
    return text;
}

} // namespace

std::string StripTagsForCount(const std::string& Text, const TStrings& CustomTagMarks)
{
    return stripTagsUpper(Text, CustomTagMarks);
}

int CountWords(std::string_view Text, const TWordCountSettings& Settings, TWordCountDepth& Depth)
{
    if (Settings.ProcessMessages) Settings.ProcessMessages();
    if (!Depth.Enter()) return 0;

    // Markers are matched on an upper-cased copy, so in any letter case.
    std::string copy = upperAscii(Text);
    runStep(copy, [](const std::string& t) { return StripIgnoreBlocks(t); });
    if (Settings.IncludeZizaValues && Settings.ReplaceProjectVariables)
        runStep(copy, [&](const std::string& t) { return upperAscii(Settings.ReplaceProjectVariables(t)); });
    if (Settings.DontIncludeSceneTag) runStep(copy, [](const std::string& t) { return StripSceneBlocks(t); });
    runStep(copy, [](const std::string& t) { return StripAuthorNotes(t); });
    runStep(copy, [](const std::string& t) { return StripComments(t); });
    runStep(copy, [&](const std::string& t) { return stripTagsUpper(t, Settings.CustomTagMarks); });

    int count = 0;
    try {
        count = CountWordStarts(copy);
    } catch (...) {
        count = 0;
    }
    Depth.Leave();
    return count < 0 ? 0 : count;
}

bool ChapterCounts(int StateIndex, bool DisIncluded)
{
    return StateIndex < 1 || !DisIncluded;
}

namespace {

// A count column that is not a plain decimal integer counts as nothing.
long long parseCount(const std::string& text)
{
    long long v = 0;
    const char* first = text.data();
    const char* last = first + text.size();
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ec != std::errc() || ptr != last || text.empty()) return 0;
    return v;
}

int clampToInt(long long v)
{
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

} // namespace

int GetProjectWordCount(const std::vector<TChapterCountRow>& Rows)
{
    long long sum = 0;
    for (const TChapterCountRow& row : Rows)
        if (ChapterCounts(row.StateIndex, row.DisIncluded)) sum += parseCount(row.WordCount);
    return clampToInt(sum);
}

int RecountProjectWords(const std::vector<TChapterText>& Chapters, const TWordCountSettings& Settings,
                        TWordCountDepth& Depth)
{
    long long total = 0;
    for (const TChapterText& chapter : Chapters)
        if (chapter.Counts) total += CountWords(chapter.Text, Settings, Depth);
    return clampToInt(total);
}
