/*
 * Decides whether the control characters of an INI text can be dropped without changing what the
 * text says, and words the refusal when they cannot. Feed splits the incoming chunks into
 * characters and line ends, take gathers what is known of the current line, and endLine judges
 * that line and resets the state for the next. Finish has to come last: it closes a final line
 * that has no line end and settles the values that depend on section names found anywhere in the
 * text. The first refusal stops the scan, and what is kept of a line is capped however long the
 * line is.
 */
#include "core/IniControlBytes.h"

#include "core/FileRoutines.h"
#include "core/IncomingText.h"
#include "core/IniFileText.h"
#include "core/IniText.h"
#include "core/TextCount.h"
#include "platform/Str.h"

#include <QString>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

constexpr std::size_t kLongestName = 4096;
// A value is collected while its size is at most this, so it can grow just past 64 bytes; that
// excess is how endLine tells an overlong value from one kept in full.
constexpr std::size_t kLongestReference = 64;
// What a quote keeps of a line: enough bytes for the characters it shows.
constexpr std::size_t kHeadBytes = 1024;
constexpr std::size_t kAroundBytes = 512;
// The characters a quote shows: of a line without a control character, or up to one near its
// start; of the start of a long line; before and after a control character far into it.
constexpr int kShownLine = 80;
constexpr int kShownStart = 20;
constexpr int kShownAround = 30;
const char kCannotDrop[] = ": the program cannot drop it without changing what the file says.";

// A control character of the one rule: one that is no text, or a break (a vertical tab, a form
// feed, the next line) that a value of a line cannot hold.
bool isControl(char32_t c)
{
    const TTextCharacter kind = ClassifyCharacter(c);
    return kind == TTextCharacter::Control || kind == TTextCharacter::Break;
}

std::string lineAt(std::size_t number) { return "Line " + std::to_string(number); }

// The bytes without a sequence cut at either end.
std::string_view whole(std::string_view bytes, bool cutAtStart, bool cutAtEnd)
{
    // A cut at the start can leave continuation bytes (10xxxxxx) whose lead byte is gone.
    while (cutAtStart && !bytes.empty() && (static_cast<unsigned char>(bytes.front()) & 0xC0) == 0x80)
        bytes.remove_prefix(1);
    if (cutAtEnd) {
        // Steps back over the continuation bytes to the lead byte and compares the length it
        // announces with the bytes present. A text ending in E2 80 has a lead that wants 3 bytes
        // and finds 2, so both go.
        std::size_t lead = bytes.size();
        while (lead > 0 && bytes.size() - lead < 4 && (static_cast<unsigned char>(bytes[lead - 1]) & 0xC0) == 0x80)
            --lead;
        if (lead > 0) {
            const auto c = static_cast<unsigned char>(bytes[lead - 1]);
            const std::size_t wanted = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
            if (bytes.size() - (lead - 1) < wanted)
                bytes = bytes.substr(0, lead - 1);
        }
    }
    return bytes;
}

// The last `characters` characters of the text (never part of one).
std::string lastCharacters(std::string_view text, int characters)
{
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    // Counts grapheme clusters, so a letter keeps its combining marks. At the start of the text
    // toPreviousBoundary gives -1, and a text shorter than asked comes back whole.
    QTextBoundaryFinder clusters(QTextBoundaryFinder::Grapheme, s);
    clusters.toEnd();
    qsizetype start = s.size();
    for (int i = 0; i < characters; ++i) {
        const qsizetype previous = clusters.toPreviousBoundary();
        if (previous < 0)
            break;
        start = previous;
    }
    return s.mid(start).toStdString();
}

// The first character of the text: a control character's one or two bytes.
std::size_t firstCharacterLength(std::string_view text)
{
    return text.size() >= 2 && static_cast<unsigned char>(text[0]) == 0xC2 ? 2 : std::min<std::size_t>(1, text.size());
}

} // namespace

std::string ShowControlBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const auto mark = [&out](unsigned code) {
        char shown[8];
        std::snprintf(shown, sizeof shown, "<0x%02X>", code);
        out += shown;
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80 && isControl(c)) {
            mark(c);
        } else if (c == 0xC2 && i + 1 < text.size() && isControl(static_cast<unsigned char>(text[i + 1]))) {
            // A C1 control's second byte equals its code point: C2 85 is U+0085 and shows as
            // <0x85>. The step after this skips that byte, so it is not copied as well.
            mark(static_cast<unsigned char>(text[i + 1]));
            ++i;
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void TIniControlByteScan::TQuote::Add(std::string_view character, bool control)
{
    // Set before Length grows, so it is the byte offset of the first control character: 2 for "ab"
    // followed by 0x01. Later control characters leave it alone.
    if (control && ControlAt == std::string::npos)
        ControlAt = Length;
    Length += character.size();
    if (Head.size() < kHeadBytes)
        Head += character;
    if (ControlAt == std::string::npos) {
        Before += character;
        // Trimmed only past twice the size, so a long line does not shift the buffer for each
        // character: at 1025 bytes the last 512 stay.
        if (Before.size() > 2 * kAroundBytes)
            Before.erase(0, Before.size() - kAroundBytes);
    } else if (From.size() < kAroundBytes) {
        // The first byte kept here belongs to the control character itself; quoted relies on that
        // to split it from what follows.
        From += character;
    }
}

namespace {

const char kEllipsis[] = "\xE2\x80\xA6";

bool endsCut(const std::string& text) { return std::string_view(text).ends_with(kEllipsis); }

// The line as a message quotes it: whole characters only, each control character as its code, and
// its first control character shown however far into the line it stands.
std::string quoted(const TIniControlByteScan::TQuote& q)
{
    if (q.ControlAt == std::string::npos) {
        const bool cut = q.Length > q.Head.size();
        std::string shown = ShortenedText(whole(q.Head, false, cut), kShownLine);
        if (cut && !endsCut(shown))
            shown += kEllipsis;
        return ShowControlBytes(shown);
    }
    // The offset of the control character equals the size of Before only while nothing has been
    // trimmed from it. After a trim, Before may start inside a character.
    const bool beforeIsAll = q.ControlAt == q.Before.size();
    const std::string_view before = whole(q.Before, !beforeIsAll, false);
    std::string lead;
    // Up to 50 characters before the control character are shown in full. Beyond that the quote
    // joins the shortened start of the line, an ellipsis and the last 30 characters before it.
    if (beforeIsAll && CountCharacters(before) <= kShownLine - kShownAround) {
        lead = before;
    } else {
        lead = ShortenedText(whole(q.Head, false, true), kShownStart);
        if (!endsCut(lead))
            lead += kEllipsis;
        lead += lastCharacters(before, kShownAround);
    }
    const std::size_t controlLength = firstCharacterLength(q.From);
    // From is complete when it reaches the end of the line: "ab", 0x01, "cd" gives offset 2 plus 3
    // bytes, which equals the length 5.
    const bool restIsAll = q.ControlAt + q.From.size() == q.Length;
    std::string after = ShortenedText(whole(std::string_view(q.From).substr(controlLength), false, !restIsAll), kShownAround);
    if (!restIsAll && !endsCut(after))
        after += kEllipsis;
    return ShowControlBytes(lead) + ShowControlBytes(std::string_view(q.From).substr(0, controlLength)) +
           ShowControlBytes(after);
}

} // namespace

TIniControlByteScan::TIniControlByteScan(TListsNames listsNames, TNamesHoldText namesHoldText)
    : listsNames_(std::move(listsNames)), namesHoldText_(std::move(namesHoldText))
{
}

void TIniControlByteScan::refuse(std::string why, bool binary)
{
    result_.Why = std::move(why);
    result_.Binary = binary;
    stopped_ = true;
}

bool TIniControlByteScan::take(std::string_view character, bool control)
{
    const auto c = static_cast<unsigned char>(character.front());
    // The first byte only makes the line a possible heading; endLine confirms it by the last byte.
    if (lineLength_ == 0)
        header_ = c == '[';
    lineLength_ += character.size();
    line_.Add(character, control);
    if (header_ && name_.size() <= kLongestName)
        name_ += character;
    last_ = static_cast<unsigned char>(character.back());
    if (inValue_) {
        controlInValue_ = controlInValue_ || control;
        // Control characters are left out, so the value is judged as it would read without them:
        // "{x", 0x01, "y}" is collected as "{xy}".
        if (!control && value_.size() <= kLongestReference)
            value_ += character;
    } else if (c == '=') {
        inValue_ = true;
    } else {
        controlBeforeValue_ = controlBeforeValue_ || control;
        key_.Add(character, control);
    }
    // Bytes before the first section's name are no INI text a reader could keep.
    if (control && !inSection_ && !header_) {
        // Refused at once, without waiting for a line end that binary data may not have.
        refuse("The file holds binary data, not text: " + lineAt(lineNumber_) + " holds a control character.", true);
        return false;
    }
    return true;
}

bool TIniControlByteScan::Feed(std::string_view bytes)
{
    if (stopped_)
        return false;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The engine reads past a UTF-8 mark at the start.
    if (first_ && !bytes.empty()) {
        // The mark is looked for only in the first chunk that is not empty, so its three bytes
        // must arrive together.
        first_ = false;
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            p += 3;
    }
    static const char kC2 = static_cast<char>(0xC2);
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        // A C2 byte waits for its successor, which may come with the next chunk. Followed by 80 to
        // 9F it is one control character; otherwise it is taken as text and the current byte is
        // handled on its own below.
        if (heldC2_) {
            heldC2_ = false;
            if (c >= 0x80 && c <= 0x9F) {
                const char pair[2] = {kC2, *p};
                if (!take(std::string_view(pair, 2), true))
                    return false;
                continue;
            }
            if (!take(std::string_view(&kC2, 1), false))
                return false;
        }
        if (c == '\n' || c == '\r') {
            // CR has already ended the line, so the LF of a CR LF pair is skipped, even when a
            // chunk boundary parts them. CR LF LF therefore ends two lines, not three.
            const bool secondOfPair = c == '\n' && afterCR_;
            afterCR_ = c == '\r';
            if (secondOfPair)
                continue;
            if (!endLine())
                return false;
            ++lineNumber_;
            continue;
        }
        afterCR_ = false;
        if (c == 0xC2) {
            heldC2_ = true;
            continue;
        }
        // ASCII by the one rule; any other byte is part of a character that is text.
        if (!take(std::string_view(p, 1), c < 0x80 && isControl(c)))
            return false;
    }
    return true;
}

bool TIniControlByteScan::endLine()
{
    // Both brackets are needed: "[Macro=x" is a key line with the key "[Macro".
    const bool header = header_ && lineLength_ >= 2 && last_ == ']';
    // A key too long to be kept whole gives an empty text, so its beginning alone cannot match
    // "count".
    const std::string keyText = key_.Length <= key_.Head.size() ? key_.Head : std::string();
    if (header) {
        const std::string name = name_.substr(1, name_.size() - 2);
        // A heading may hold "=" too, so its control character can have been noted on either side
        // of one.
        if ((controlBeforeValue_ || controlInValue_) && !(namesHoldText_ && namesHoldText_(ini::FoldCase(name)))) {
            refuse(lineAt(lineNumber_) + " holds a control character in the name of a section, \"" + quoted(line_) + "\"" +
                       kCannotDrop,
                   false);
            return false;
        }
        current_ = name;
        // Kept with case folded, as Finish compares references with these names in the same form.
        sections_.push_back(ini::FoldCase(current_));
        inSection_ = true;
    } else if (controlBeforeValue_ || controlInValue_) {
        if (!inValue_) {
            refuse("The file holds binary data, not text: " + lineAt(lineNumber_) +
                       " holds a control character and is neither a section's name nor a key and its value.",
                   true);
            return false;
        }
        const std::string section = ShortenedText(current_, kShownLine);
        if (controlBeforeValue_) {
            refuse(lineAt(lineNumber_) + " holds a control character in the key \"" + quoted(key_) + "\" of the section \"" +
                       ShowControlBytes(section) + "\"" + kCannotDrop,
                   false);
            return false;
        }
        // Worded now although it may not be needed: a reference is judged in Finish, when the
        // quotes of this line have been cleared.
        const std::string why = "A control character, which is no text, stands in the value of \"" + quoted(key_) +
                                "\" in the section \"" + ShowControlBytes(section) +
                                "\": that value counts, lists or names records, and dropping the character would "
                                "change what the file holds. " +
                                lineAt(lineNumber_) + " reads \"" + quoted(line_) + "\".";
        if (ini::FoldCase(keyText) == "count" || (listsNames_ && listsNames_(ini::FoldCase(current_))) || IsBracedGuid(value_)) {
            refuse(why, false);
            return false;
        }
        // A braced value may name a section further down, so the decision waits. "{xy}" leads to a
        // refusal only if the text has a section [{xy}], in whatever case.
        if (value_.size() > 2 && value_.size() <= kLongestReference && value_.front() == '{' && value_.back() == '}')
            references_.push_back({value_, why});
        // Compared with the last entry only: several stray values in one section list it once, but
        // a section that returns after another one is listed again.
        if (result_.StrayIn.empty() || result_.StrayIn.back() != current_)
            result_.StrayIn.push_back(current_);
    }
    // Everything known of the line goes, while current_ and inSection_ stay for the key lines that
    // follow.
    lineLength_ = 0;
    header_ = inValue_ = controlInValue_ = controlBeforeValue_ = false;
    line_.Clear();
    key_.Clear();
    name_.clear();
    value_.clear();
    return true;
}

TIniControlBytes TIniControlByteScan::Finish()
{
    // A C2 at the very end has no successor to wait for and counts as text; it must join the last
    // line before endLine judges that line.
    if (heldC2_ && !stopped_) {
        heldC2_ = false;
        static const char kC2 = static_cast<char>(0xC2);
        take(std::string_view(&kC2, 1), false);
    }
    // After a final line end this closes an empty line, which changes nothing.
    if (!stopped_ && endLine()) {
        // A value naming a record is a GUID, or the name of a section of the file.
        for (const TReference& r : references_)
            if (std::find(sections_.begin(), sections_.end(), ini::FoldCase(r.value)) != sections_.end()) {
                refuse(r.why, false);
                break;
            }
    }
    stopped_ = true;
    // A refused text reports no sections with stray characters, even if some were noted before the
    // refusal.
    if (!result_.Why.empty())
        result_.StrayIn.clear();
    return result_;
}

TIniControlBytes ScanIniControlBytes(std::string_view text, TListsNames listsNames, TNamesHoldText namesHoldText)
{
    TIniControlByteScan scan(std::move(listsNames), std::move(namesHoldText));
    // The result of Feed can be ignored, because Finish returns the refusal it recorded.
    scan.Feed(text);
    return scan.Finish();
}

TIniControlBytes ScanIniFileControlBytes(const std::string& fileName, TListsNames listsNames, TNamesHoldText namesHoldText)
{
    std::unique_ptr<TIniControlByteScan> scan;
    // Each call replaces the scan with a fresh one and so discards what was fed before. The two
    // functions are copied, not moved, because the lambda can run more than once.
    const auto start = [&] { scan = std::make_unique<TIniControlByteScan>(listsNames, namesHoldText); };
    start();
    const TIniFileRead read = ReadIniFileText(
        fileName, [&scan](std::string_view text) { return scan->Feed(text); }, start);
    // Checked before Finish, so that findings from a partial read are not given as the verdict on
    // the file. ReadFailed lets the caller tell this from a refusal over the content.
    if (read.Failed) {
        TIniControlBytes unread;
        unread.Why = "The file could not be read: " + read.Why;
        unread.ReadFailed = true;
        return unread;
    }
    return scan->Finish();
}
