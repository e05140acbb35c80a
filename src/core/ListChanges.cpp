#include "core/ListChanges.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace {

using TCounts = std::unordered_map<std::string_view, std::size_t>;

// Of the entries of `after` that stood in `before` too (their place there in `pairOf`, -1 for the
// others), those that kept their order: the longest run whose places in `before` rise. Every other
// one of them was moved.
std::vector<bool> keptInOrder(const std::vector<std::ptrdiff_t>& pairOf)
{
    // Patience sorting: tails[n] ends the rising run of length n + 1 with the smallest last place.
    std::vector<std::size_t> tails;
    std::vector<std::ptrdiff_t> previous(pairOf.size(), -1);
    for (std::size_t j = 0; j < pairOf.size(); ++j) {
        if (pairOf[j] < 0)
            continue;
        const auto at = std::lower_bound(tails.begin(), tails.end(), pairOf[j],
                                         [&pairOf](std::size_t t, std::ptrdiff_t place) { return pairOf[t] < place; });
        if (at != tails.begin())
            previous[j] = static_cast<std::ptrdiff_t>(*(at - 1));
        if (at == tails.end())
            tails.push_back(j);
        else
            *at = j;
    }
    std::vector<bool> kept(pairOf.size(), false);
    for (std::ptrdiff_t j = tails.empty() ? -1 : static_cast<std::ptrdiff_t>(tails.back()); j >= 0;
         j = previous[static_cast<std::size_t>(j)])
        kept[static_cast<std::size_t>(j)] = true;
    return kept;
}

// How many entries the two lists begin with alike, and how many of the rest they end with alike.
std::pair<std::size_t, std::size_t> alikeEnds(const TStrings& before, const TStrings& after)
{
    const std::size_t most = std::min(before.size(), after.size());
    std::size_t head = 0;
    while (head < most && before[head] == after[head])
        ++head;
    std::size_t tail = 0;
    while (tail < most - head && before[before.size() - 1 - tail] == after[after.size() - 1 - tail])
        ++tail;
    return {head, tail};
}

// Of a writer's change that puts in or takes out a few entries at one place (an entry added to a
// long sorted list, one taken out, one changed), the laid list, found in a few passes over the lists
// without a table of every entry; nullopt for any other change, which the whole rule lays. The
// entries the change touches stand nowhere else in the two lists and on one side only, so that it
// is the whole rule's result: they are taken out where they first stand in the list now, and put
// in after the entry before them in `after`, which the list now must hold.
std::optional<TStrings> layLocalChange(const TStrings& before, const TStrings& after, const TStrings& now)
{
    constexpr std::size_t kFew = 16;
    const auto [head, tail] = alikeEnds(before, after);
    using TSpan = std::span<const std::string>;
    const TSpan takenOut = TSpan(before).subspan(head, before.size() - tail - head);
    const TSpan putIn = TSpan(after).subspan(head, after.size() - tail - head);
    if (takenOut.size() + putIn.size() > kFew)
        return std::nullopt;
    const auto holds = [](TSpan list, const std::string& e) { return std::find(list.begin(), list.end(), e) != list.end(); };
    // Before and after are alike outside the change: looking in one of them is looking in both.
    const auto outside = [&](const std::string& e) { return holds(TSpan(before).first(head), e) || holds(TSpan(before).last(tail), e); };
    for (const std::string& e : takenOut)
        if (holds(putIn, e) || outside(e))
            return std::nullopt;
    for (const std::string& e : putIn)
        if (outside(e))
            return std::nullopt;

    // The list now without the entries taken out, noting after which entry the writer's go in and
    // how often it holds each of them already.
    const std::string* anchor = head > 0 ? &after[head - 1] : nullptr;
    const auto ordinal = anchor ? std::count(after.begin(), after.begin() + static_cast<std::ptrdiff_t>(head - 1), *anchor) : 0;
    std::ptrdiff_t anchorsSeen = 0;
    std::optional<std::size_t> at;
    if (!anchor)
        at = 0;
    std::vector<bool> taken(takenOut.size(), false);
    std::vector<std::size_t> held(putIn.size(), 0);
    TStrings result;
    result.reserve(now.size() + putIn.size());
    for (const std::string& e : now) {
        bool out = false;
        for (std::size_t i = 0; i < takenOut.size() && !out; ++i)
            if (!taken[i] && takenOut[i] == e)
                out = taken[i] = true;
        if (out)
            continue;
        for (std::size_t i = 0; i < putIn.size(); ++i)
            if (putIn[i] == e)
                ++held[i];
        result.push_back(e);
        if (anchor && !at && e == *anchor && anchorsSeen++ == ordinal)
            at = result.size();
    }
    // The entry the writer's follow is gone from the list: the whole rule finds where they go.
    if (!at)
        return std::nullopt;
    // An entry goes in but where the list holds it as often as the writer's does.
    TStrings run;
    for (std::size_t i = 0; i < putIn.size(); ++i) {
        const auto same = [&](const std::string& e) { return e == putIn[i]; };
        const auto placed = static_cast<std::size_t>(std::count_if(run.begin(), run.end(), same));
        if (held[i] + placed < static_cast<std::size_t>(std::count_if(putIn.begin(), putIn.end(), same)))
            run.push_back(putIn[i]);
    }
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(*at), run.begin(), run.end());
    return result;
}

} // namespace

TStrings LayListChanges(const TStrings& before, const TStrings& after, const TStrings& now)
{
    if (after == before)
        return now;
    if (now == before)
        return after;
    if (std::optional<TStrings> laid = layLocalChange(before, after, now))
        return std::move(*laid);

    // The k-th time an entry stands in `before` is the k-th time it stands in `after`.
    std::unordered_map<std::string_view, std::vector<std::size_t>> places;
    for (std::size_t i = 0; i < before.size(); ++i)
        places[before[i]].push_back(i);
    TCounts paired;
    std::vector<std::ptrdiff_t> pairOf(after.size(), -1);
    std::vector<bool> stayed(before.size(), false);
    for (std::size_t j = 0; j < after.size(); ++j) {
        const auto found = places.find(after[j]);
        if (found == places.end())
            continue;
        std::size_t& k = paired[after[j]];
        if (k < found->second.size()) {
            pairOf[j] = static_cast<std::ptrdiff_t>(found->second[k++]);
            stayed[static_cast<std::size_t>(pairOf[j])] = true;
        }
    }
    const std::vector<bool> kept = keptInOrder(pairOf);

    // Out of the list as it is now: what the writer took out, and what it moved (to go in again).
    TCounts takenOut, moved, movedOut;
    for (std::size_t i = 0; i < before.size(); ++i)
        if (!stayed[i])
            ++takenOut[before[i]];
    for (std::size_t j = 0; j < after.size(); ++j)
        if (pairOf[j] >= 0 && !kept[j])
            ++moved[after[j]];
    TStrings rest;
    rest.reserve(now.size());
    for (const std::string& e : now) {
        if (const auto t = takenOut.find(e); t != takenOut.end() && t->second > 0) {
            --t->second;
            continue;
        }
        if (const auto m = moved.find(e); m != moved.end() && m->second > 0) {
            --m->second;
            ++movedOut[e];
            continue;
        }
        rest.push_back(e);
    }

    // What the writer put in or moved goes in after the entry before it in `after` that the writer
    // left in its place and the list still holds (runs[0]: before every entry).
    TCounts inRest, inAfter, placed, keptSeen;
    for (const std::string& e : rest)
        ++inRest[e];
    for (const std::string& e : after)
        ++inAfter[e];
    std::vector<TStrings> runs(1);
    std::unordered_map<std::string_view, std::vector<std::size_t>> runAfter;
    std::size_t run = 0;
    for (std::size_t j = 0; j < after.size(); ++j) {
        const std::string& e = after[j];
        if (kept[j]) {
            const std::size_t ordinal = keptSeen[e]++;
            if (ordinal < inRest[e]) {
                run = runs.size();
                runs.emplace_back();
                runAfter[e].push_back(run);
            }
            continue;
        }
        bool goesIn = false;
        if (pairOf[j] >= 0) {
            // Moved: back in only when it came out (the other copy may have taken it out).
            const auto out = movedOut.find(e);
            goesIn = out != movedOut.end() && out->second > 0;
            if (goesIn)
                --out->second;
        } else {
            // Put in: not again when the list holds it as often as the writer's does.
            goesIn = inRest[e] + placed[e] < inAfter[e];
        }
        if (goesIn) {
            runs[run].push_back(e);
            ++placed[e];
        }
    }

    TStrings result;
    std::size_t total = rest.size();
    for (const TStrings& r : runs)
        total += r.size();
    result.reserve(total);
    result.insert(result.end(), runs[0].begin(), runs[0].end());
    TCounts seen;
    for (const std::string& e : rest) {
        result.push_back(e);
        const std::size_t ordinal = seen[e]++;
        if (const auto r = runAfter.find(e); r != runAfter.end() && ordinal < r->second.size()) {
            const TStrings& after_e = runs[r->second[ordinal]];
            result.insert(result.end(), after_e.begin(), after_e.end());
        }
    }
    return result;
}

TStrings EntriesPutIn(const TStrings& before, const TStrings& after)
{
    const auto [head, tail] = alikeEnds(before, after);
    TCounts held;
    for (std::size_t i = head; i < before.size() - tail; ++i)
        ++held[before[i]];
    TStrings added;
    for (std::size_t i = head; i < after.size() - tail; ++i)
        if (const auto h = held.find(after[i]); h != held.end() && h->second > 0)
            --h->second;
        else
            added.push_back(after[i]);
    return added;
}

TStrings LayKeyedListChanges(const TStrings& before, const TStrings& after, const TStrings& now, const TListKey& keyOf,
                             TStrings& notLaid)
{
    // Each key's entry as shown and as left (the first, should a list hold a key twice).
    std::unordered_map<std::string, const std::string*> shown, left;
    for (const std::string& e : before)
        shown.try_emplace(keyOf(e), &e);
    for (const std::string& e : after)
        left.try_emplace(keyOf(e), &e);
    std::unordered_set<std::string> changed;
    for (const auto& [key, entry] : shown)
        if (const auto l = left.find(key); l == left.end() || *l->second != *entry)
            changed.insert(key);
    for (const auto& [key, entry] : left)
        if (!shown.count(key))
            changed.insert(key);
    if (changed.empty())
        return LayListChanges(before, after, now);

    // The list as it is now, each changed key holding once what the writer was shown of it (so that
    // the writer's change of it is laid whatever the other copy made of it), or nothing when the
    // writer put the key in.
    TStrings mended;
    mended.reserve(now.size());
    std::unordered_set<std::string> held;
    for (const std::string& e : now) {
        std::string key = keyOf(e);
        if (!changed.count(key)) {
            mended.push_back(e);
            continue;
        }
        const auto s = shown.find(key);
        if (s != shown.end() && held.insert(std::move(key)).second)
            mended.push_back(*s->second);
    }
    // A key the writer changed that the list no longer holds stays out.
    TStrings laid;
    laid.reserve(after.size());
    for (const std::string& e : after) {
        const std::string key = keyOf(e);
        if (changed.count(key) && shown.count(key) && !held.count(key))
            notLaid.push_back(e);
        else
            laid.push_back(e);
    }
    return LayListChanges(before, laid, mended);
}
