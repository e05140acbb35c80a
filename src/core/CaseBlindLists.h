#pragma once
// Lists of the writer's entries (remembered drop-down values, tags, names, words) held without
// regard to case as a reader holds them: "STRASSE" is "Straße", "ΣΟΦΊΑ" is "σοφία", "café" is
// "café" however its accent was typed, "İstanbul" is "istanbul" and, but to a Turkish reader,
// "ISTANBUL"; "ılık" is no "ilik". Every
// such test goes through the one case-blind key (IgnoringCaseKey, core/TextSearch.h).
#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

using TStrings = std::vector<std::string>;

// The index of the first entry that is `text` ignoring case; -1 when none.
int IndexIgnoringCase(const TStrings& list, std::string_view text);
int IndexIgnoringCase(const QStringList& list, const QString& text);
// The same over `count` entries given one by one (the rows of a list, the entries of a drop-down).
int IndexIgnoringCase(int count, const std::function<QString(int)>& entry, const QString& text);

bool HoldsIgnoringCase(const TStrings& list, std::string_view text);
bool HoldsIgnoringCase(const QStringList& list, const QString& text);

// How much of `entry` (in UTF-16 units) `typed` stands for where the entry begins with it as a
// reader ignoring case reads both: "STR" begins "Straße", "ist" "İstanbul", "CAFE\u0301" "Café noir", but
// "cafe" does not begin "café" (it would end inside a character); -1 where it does not. An empty
// text begins every entry. What completes a typed text from a list goes through here.
qsizetype BeginsIgnoringCase(const QString& entry, const QString& typed);

// The entries in their order, each that repeats an earlier one ignoring case left out.
TStrings DistinctIgnoringCase(const TStrings& list);

// The entries of a list being built, held by their case-blind keys: each entry is folded once, so
// that building a list of n entries without repeats costs n keys, not n * n.
class TIgnoringCaseSet {
public:
    // Adds the entry; false, and nothing added, where one the same ignoring case is held already.
    bool Add(std::string_view text);
    bool Add(const QString& text);
    bool Holds(std::string_view text) const;

private:
    std::unordered_set<std::u32string> keys_;
};
