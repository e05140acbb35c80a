#include "core/WordLists.h"

#include "core/TextRoutines.h"
#include "core/FileRoutines.h"
#include "core/ListOrder.h"
#include "core/TextSearch.h"
#include "core/IncomingText.h"
#include "core/SharedListFile.h"
#include "core/SharedWrites.h"
#include "platform/Str.h"


#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace wordlists {

namespace {

bool isAscii(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string asciiLower(std::string s)
{
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool isBlank(const std::string& s)
{
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; });
}

std::string trimmed(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::string();
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

bool ReadLines(const std::string& fileName, TStrings& lines)
{
    std::optional<TStrings> read = ReadIncomingLines(fileName);
    if (!read) return false;
    lines = std::move(*read);
    return true;
}

bool WriteLines(const std::string& fileName, const TStrings& lines, std::string* why)
{
    return WriteLinesWhole(fileName, lines, "\r\n", why);
}

std::string Lower(const std::string& word)
{
    // An ASCII word is lowered letter by letter, but for the "I" of a Turkish or Azeri reader,
    // which is "ı".
    return isAscii(word) && LocaleCaseRule() != TCaseRule::Turkic ? asciiLower(word) : LowerCaseText(word);
}

std::string Fold(const std::string& word) { return IgnoringCaseUtf8(word); }

bool LessCaseInsensitive(const std::string& a, const std::string& b)
{
    return WriterCollator(Qt::CaseInsensitive, false).compare(Q(Fold(a)), Q(Fold(b))) < 0;
}

void SortCaseInsensitive(TStrings& list)
{
    const QCollator& collator = WriterCollator(Qt::CaseInsensitive, false);
    // One key per entry up front: comparing keys is far cheaper than collating pairs of strings.
    // Keys are made of the case-folded text, so that entries which differ only in case are equal
    // and keep their order.
    std::vector<QCollatorSortKey> keys;
    keys.reserve(list.size());
    for (const std::string& s : list) keys.push_back(collator.sortKey(Q(Fold(s))));
    std::vector<std::size_t> order(list.size());
    std::iota(order.begin(), order.end(), std::size_t(0));
    std::stable_sort(order.begin(), order.end(),
                     [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
    TStrings sorted;
    sorted.reserve(list.size());
    for (std::size_t i : order) sorted.push_back(std::move(list[i]));
    list = std::move(sorted);
}

} // namespace wordlists

using namespace wordlists;

TWordLists::TWordLists(std::string dictionaryFileName, std::string customFileName)
    : dictionaryFileName_(std::move(dictionaryFileName)), customFileName_(std::move(customFileName))
{
}

// The close wrote what the lists carried or asked about it (sharedwrites::WriteLeftAtClose).
TWordLists::~TWordLists() { sharedwrites::GiveUp(this); }

bool TWordLists::LoadUserDictionary()
{
    TStrings main;
    if (!ReadLines(dictionaryFileName_, main)) return false;
    std::erase_if(main, isBlank);

    TStrings words = std::move(main);
    std::unordered_set<std::string> folded;
    folded.reserve(words.size() * 2);
    for (const std::string& w : words) folded.insert(Fold(w));

    TStrings custom;
    if (ReadLines(customFileName_, custom)) {
        std::erase_if(custom, isBlank);
        if (custom.size() < words.size()) {
            for (const std::string& line : custom) {
                std::string lower = Lower(line);
                if (folded.insert(Fold(lower)).second) words.push_back(std::move(lower));
            }
        }
    }

    SortCaseInsensitive(words);
    TStrings codes;
    codes.reserve(words.size());
    for (const std::string& w : words) codes.push_back(Soundex(Lower(w)));

    words_ = std::move(words);
    codes_ = std::move(codes);
    folded_ = std::move(folded);
    return true;
}

bool TWordLists::AddToUserDictionary(const std::string& word)
{
    const std::string lower = Lower(trimmed(word));
    if (lower.empty()) return false;
    const std::string key = Fold(lower);
    // The word goes in unless the file holds it in another case or spelling of one key; the file is
    // kept sorted, whoever wrote it last.
    const auto settle = [lower, key](TStrings& custom) {
        if (std::count_if(custom.begin(), custom.end(), [&key](const std::string& s) { return Fold(s) == key; }) > 1)
            if (const auto added = std::find(custom.begin(), custom.end(), lower); added != custom.end())
                custom.erase(added);
        SortCaseInsensitive(custom);
    };
    return WriteListChange(this, {customFileName_, {}, {lower}, {}, settle, [this](const TStrings&) { LoadUserDictionary(); }});
}

namespace {

// Edits between two words (insert, delete, replace, or swap two neighbours), letter case ignored:
// "recieve" is one swap from "receive".
int EditDistance(const QString& a, const QString& b)
{
    const int n = int(a.size()), m = int(b.size());
    std::vector<std::vector<int>> d(std::size_t(n + 1), std::vector<int>(std::size_t(m + 1)));
    for (int i = 0; i <= n; ++i) d[std::size_t(i)][0] = i;
    for (int j = 0; j <= m; ++j) d[0][std::size_t(j)] = j;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= m; ++j) {
            const auto I = std::size_t(i), J = std::size_t(j);
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            d[I][J] = std::min({d[I - 1][J] + 1, d[I][J - 1] + 1, d[I - 1][J - 1] + cost});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[I][J] = std::min(d[I][J], d[I - 2][J - 2] + 1);
        }
    return d[std::size_t(n)][std::size_t(m)];
}

} // namespace

void TWordLists::FindSoundAlikes(const std::string& word, TStrings& target) const
{
    const std::string code = asciiLower(Soundex(word));
    const QString folded = Q(Fold(word));
    // Two neighbouring letters swapped is the commonest slip of the keys ("adn"), and the swap can
    // change the sound code: the words one swap away are looked up by themselves and lead the list.
    std::unordered_set<std::string> swapped;
    for (qsizetype i = 0; i + 1 < folded.size(); ++i) {
        if (folded[i] == folded[i + 1])
            continue;
        QString t = folded;
        std::swap(t[i], t[i + 1]);
        if (const std::string f = Fold(S(t)); folded_.count(f) != 0)
            swapped.insert(f);
    }
    constexpr int kSwapped = -1; // ahead of every distance
    std::vector<std::pair<int, std::size_t>> alike; // distance, index in the word list
    for (std::size_t i = 0; i < words_.size(); ++i) {
        if (!swapped.empty() && words_[i].size() == word.size() && swapped.count(Fold(words_[i])) != 0)
            alike.emplace_back(kSwapped, i);
        else if (asciiLower(codes_[i]) == code)
            alike.emplace_back(EditDistance(folded, Q(Fold(words_[i]))), i);
    }
    // The likely word first; words as close as each other keep the list's order.
    std::stable_sort(alike.begin(), alike.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    for (const auto& [distance, i] : alike) target.push_back(words_[i]);
}

bool TWordLists::Contains(const std::string& word) const { return folded_.count(Fold(word)) != 0; }
