/*
 * Equality is decided by comparing IgnoringCaseKey results, never the strings themselves, so
 * entries keep the spelling they came with. The scans fold the wanted text once and each entry as
 * they reach it, while TIgnoringCaseSet keeps the keys for repeated tests. Prefixes go through
 * TSearchText instead, because the answer must be a length in the entry's own units.
 */
#include "core/CaseBlindLists.h"

#include "core/TextSearch.h"
#include "platform/Str.h"

int IndexIgnoringCase(int count, const std::function<QString(int)>& entry, const QString& text)
{
    const std::u32string wanted = IgnoringCaseKey(S(text));
    for (int i = 0; i < count; ++i)
        if (IgnoringCaseKey(S(entry(i))) == wanted)
            return i;
    return -1;
}

int IndexIgnoringCase(const TStrings& list, std::string_view text)
{
    const std::u32string wanted = IgnoringCaseKey(text);
    for (std::size_t i = 0; i < list.size(); ++i)
        if (IgnoringCaseKey(list[i]) == wanted)
            return static_cast<int>(i);
    return -1;
}

int IndexIgnoringCase(const QStringList& list, const QString& text)
{
    return IndexIgnoringCase(static_cast<int>(list.size()), [&list](int i) { return list[i]; }, text);
}

qsizetype BeginsIgnoringCase(const QString& entry, const QString& typed)
{
    // Answered before the search, so an empty text gives 0 (a match of no length), not the -1 of a
    // failure.
    if (typed.isEmpty())
        return 0;
    // The first match is the one at the start where there is one there.
    const TTextSpan hit =
        TSearchText::FromUtf16(entry, true).Find(TSearchText::FromUtf16(typed, true), 0);
    // A hit further in is no beginning: "noir" is found in "Café noir" at 5, so the result is -1.
    return hit.Found() && hit.Start == 0 ? hit.End() : -1;
}

bool HoldsIgnoringCase(const TStrings& list, std::string_view text) { return IndexIgnoringCase(list, text) >= 0; }

bool HoldsIgnoringCase(const QStringList& list, const QString& text) { return IndexIgnoringCase(list, text) >= 0; }

TStrings DistinctIgnoringCase(const TStrings& list)
{
    TStrings out;
    TIgnoringCaseSet seen;
    // The first spelling wins: "Straße", "STRASSE", "Cozy" gives "Straße", "Cozy".
    for (const std::string& e : list)
        if (seen.Add(e))
            out.push_back(e);
    return out;
}

bool TIgnoringCaseSet::Add(std::string_view text) { return keys_.insert(IgnoringCaseKey(text)).second; }

bool TIgnoringCaseSet::Add(const QString& text) { return Add(S(text)); }

bool TIgnoringCaseSet::Holds(std::string_view text) const { return keys_.count(IgnoringCaseKey(text)) != 0; }
