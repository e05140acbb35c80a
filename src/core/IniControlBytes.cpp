#include "core/IniControlBytes.h"

#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "platform/Str.h"

#include <QFile>

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::size_t kLongestName = 4096;
constexpr std::size_t kLongestReference = 64;
constexpr std::size_t kShownLine = 80;
const char kCannotDrop[] = ": the program cannot drop it without changing what the file says.";

bool isControl(unsigned char c) { return c < 0x20 && c != '\t' && c != '\f' && c != '\n' && c != '\r'; }

std::string shown(const std::string& text)
{
    const std::string cut = text.size() <= kShownLine ? text : text.substr(0, kShownLine) + "...";
    return ShowControlBytes(cut);
}

std::string lineAt(std::size_t number) { return "Line " + std::to_string(number); }

} // namespace

std::string ShowControlBytes(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        if (isControl(static_cast<unsigned char>(c))) {
            char code[8];
            std::snprintf(code, sizeof code, "<0x%02X>", static_cast<unsigned>(static_cast<unsigned char>(c)));
            out += code;
        } else {
            out += c;
        }
    }
    return out;
}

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

bool TIniControlByteScan::Feed(std::string_view bytes)
{
    if (stopped_)
        return false;
    const char* p = bytes.data();
    const char* const end = p + bytes.size();
    // The engine reads past a UTF-8 mark at the start.
    if (first_ && !bytes.empty()) {
        first_ = false;
        if (bytes.substr(0, 3) == "\xEF\xBB\xBF")
            p += 3;
    }
    for (; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '\n' || c == '\r') {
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
        if (lineLength_ == 0)
            header_ = c == '[';
        ++lineLength_;
        if (line_.size() <= kShownLine)
            line_ += static_cast<char>(c);
        if (header_ && name_.size() <= kLongestName)
            name_ += static_cast<char>(c);
        last_ = c;
        const bool control = isControl(c);
        if (inValue_) {
            controlInValue_ = controlInValue_ || control;
            if (!control && value_.size() <= kLongestReference)
                value_ += static_cast<char>(c);
        } else if (c == '=') {
            inValue_ = true;
        } else {
            controlBeforeValue_ = controlBeforeValue_ || control;
            if (key_.size() <= kLongestName)
                key_ += static_cast<char>(c);
        }
        // Bytes before the first section's name are no INI text a reader could keep.
        if (control && !inSection_ && !header_) {
            refuse("The file holds binary data, not text: " + lineAt(lineNumber_) + " holds a control character.", true);
            return false;
        }
    }
    return true;
}

bool TIniControlByteScan::endLine()
{
    const bool header = header_ && lineLength_ >= 2 && last_ == ']';
    if (header) {
        const std::string name = name_.substr(1, name_.size() - 2);
        if ((controlBeforeValue_ || controlInValue_) && !(namesHoldText_ && namesHoldText_(ini::FoldCase(name)))) {
            refuse(lineAt(lineNumber_) + " holds a control character in the name of a section, \"" + shown(line_) + "\"" +
                       kCannotDrop,
                   false);
            return false;
        }
        current_ = name;
        sections_.push_back(ini::FoldCase(current_));
        inSection_ = true;
    } else if (controlBeforeValue_ || controlInValue_) {
        if (!inValue_) {
            refuse("The file holds binary data, not text: " + lineAt(lineNumber_) +
                       " holds a control character and is neither a section's name nor a key and its value.",
                   true);
            return false;
        }
        if (controlBeforeValue_) {
            refuse(lineAt(lineNumber_) + " holds a control character in the key \"" + shown(key_) + "\" of the section \"" +
                       shown(current_) + "\"" + kCannotDrop,
                   false);
            return false;
        }
        const std::string section = ini::FoldCase(current_);
        if (ini::FoldCase(key_) == "count" || (listsNames_ && listsNames_(section)) || IsBracedGuid(value_)) {
            refuse("A control character, which is no text, stands in the value of \"" + shown(key_) + "\" in the section \"" +
                       shown(current_) +
                       "\": that value counts, lists or names records, and dropping the character would change "
                       "what the file holds. " +
                       lineAt(lineNumber_) + " reads \"" + shown(line_) + "\".",
                   false);
            return false;
        }
        if (value_.size() > 2 && value_.size() <= kLongestReference && value_.front() == '{' && value_.back() == '}')
            references_.push_back({current_, key_, value_, line_, lineNumber_});
        if (result_.StrayIn.empty() || result_.StrayIn.back() != current_)
            result_.StrayIn.push_back(current_);
    }
    lineLength_ = 0;
    header_ = inValue_ = controlInValue_ = controlBeforeValue_ = false;
    line_.clear();
    name_.clear();
    key_.clear();
    value_.clear();
    return true;
}

TIniControlBytes TIniControlByteScan::Finish()
{
    if (!stopped_ && endLine()) {
        // A value naming a record is a GUID, or the name of a section of the file.
        for (const TReference& r : references_)
            if (std::find(sections_.begin(), sections_.end(), ini::FoldCase(r.value)) != sections_.end()) {
                refuse("A control character, which is no text, stands in the value of \"" + shown(r.key) +
                           "\" in the section \"" + shown(r.section) +
                           "\": that value counts, lists or names records, and dropping the character would change "
                           "what the file holds. " +
                           lineAt(r.lineNumber) + " reads \"" + shown(r.line) + "\".",
                       false);
                break;
            }
    }
    stopped_ = true;
    if (!result_.Why.empty())
        result_.StrayIn.clear();
    return result_;
}

TIniControlBytes ScanIniControlBytes(std::string_view text, TListsNames listsNames, TNamesHoldText namesHoldText)
{
    TIniControlByteScan scan(std::move(listsNames), std::move(namesHoldText));
    scan.Feed(text);
    return scan.Finish();
}

TIniControlBytes ScanIniFileControlBytes(const std::string& fileName, TListsNames listsNames)
{
    TIniControlByteScan scan(std::move(listsNames));
    QFile f(Q(fileName));
    if (!f.open(QIODevice::ReadOnly)) {
        TIniControlBytes unread;
        unread.Why = "The file could not be read: " + S(f.errorString());
        unread.ReadFailed = true;
        return unread;
    }
    QByteArray chunk;
    while (!(chunk = f.read(1 << 20)).isEmpty())
        if (!scan.Feed(std::string_view(chunk.constData(), static_cast<std::size_t>(chunk.size()))))
            return scan.Finish();
    if (f.error() != QFileDevice::NoError) {
        TIniControlBytes unread;
        unread.Why = "The file could not be read: " + S(f.errorString());
        unread.ReadFailed = true;
        return unread;
    }
    return scan.Finish();
}
