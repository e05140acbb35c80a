/*
 * Holds an INI document as a linked list of sections and, beside it, a map from each case-folded
 * name to its place in that list; whatever adds, removes or renames a section must change both. A
 * section keeps its lines in numbered slots. Erasing only marks a slot dead, so the other numbers
 * hold until compact() closes the gaps. Longer sections also get a key index, built by the first
 * search that needs it and dropped when slots or keys change under it.
 */
#include "core/uSectionList.h"

#include "core/IniText.h"

std::uint32_t TIniSection::equalsPos(const std::string& text)
{
    const std::size_t p = text.find('=');
    return p == std::string::npos ? kNoEquals : static_cast<std::uint32_t>(p);
}

// A line without an equals sign gives the same empty view as "key=". The view points into the
// stored text, so it must not be kept across a change to the section.
std::string_view TIniSection::ValueAt(std::size_t slot) const
{
    const Line& l = lines_[slot];
    if (l.eq == kNoEquals || l.eq == kDead)
        return {};
    return std::string_view(l.text).substr(l.eq + 1);
}

std::ptrdiff_t TIniSection::Find(const std::string& foldedKey) const
{
    // The limit counts slots, dead ones included: 12 are still scanned, the 13th brings the index.
    // Once built, the index is used however short the section gets, until something drops it.
    if (!index_ && lines_.size() > kLinearLimit)
        buildIndex();
    if (index_) {
        const auto it = index_->find(foldedKey);
        return it == index_->end() ? -1 : static_cast<std::ptrdiff_t>(it->second.first);
    }
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        const Line& l = lines_[i];
        if (l.eq != kNoEquals && l.eq != kDead && ini::EqualsFolded(keyOf(l), foldedKey))
            return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

void TIniSection::indexAdd(std::size_t slot) const
{
    const Line& l = lines_[slot];
    if (l.eq == kNoEquals || l.eq == kDead)
        return;
    // Slots arrive here in rising order, from buildIndex and from Append, so the first one seen
    // stays the first match and a repeat only raises the count. The same key in slots 2 and 7
    // gives first 2, count 2.
    auto [it, inserted] = index_->try_emplace(ini::FoldCase(keyOf(l)), IndexEntry{static_cast<std::uint32_t>(slot), 1});
    if (!inserted)
        ++it->second.count;
}

void TIniSection::buildIndex() const
{
    index_ = std::make_unique<Index>();
    index_->reserve(lines_.size());
    for (std::size_t i = 0; i < lines_.size(); ++i)
        indexAdd(i);
}

void TIniSection::Append(std::string line)
{
    const std::uint32_t eq = equalsPos(line);
    lines_.push_back(Line{std::move(line), eq});
    ++live_;
    if (index_)
        indexAdd(lines_.size() - 1);
}

void TIniSection::Replace(std::size_t slot, std::string line)
{
    Line& l = lines_[slot];
    // Measured before the move, which takes the text away. The index is left alone, which holds
    // only because the key still folds to the same text.
    l.eq = equalsPos(line);
    l.text = std::move(line);
}

void TIniSection::ReplaceKeyed(std::size_t slot, std::string line)
{
    Replace(slot, std::move(line));
    // Built again on the next search, with the line under its new key.
    index_.reset();
}

void TIniSection::Clear()
{
    lines_.clear();
    live_ = 0;
    index_.reset();
}

void TIniSection::Erase(std::size_t slot)
{
    Line& l = lines_[slot];
    if (l.eq == kDead)
        return;
    if (index_ && l.eq != kNoEquals) {
        const std::string folded = ini::FoldCase(keyOf(l));
        const auto it = index_->find(folded);
        if (it != index_->end()) {
            IndexEntry& e = it->second;
            if (e.count == 1) {
                index_->erase(it);
            } else {
                --e.count;
                if (e.first == slot) {
                    // Only files edited by hand repeat a key; the next one takes over.
                    for (std::size_t i = slot + 1; i < lines_.size(); ++i) {
                        const Line& n = lines_[i];
                        if (n.eq != kNoEquals && n.eq != kDead && ini::EqualsFolded(keyOf(n), folded)) {
                            e.first = static_cast<std::uint32_t>(i);
                            break;
                        }
                    }
                }
            }
        }
    }
    std::string().swap(l.text);
    l.eq = kDead;
    --live_;
    const std::size_t dead = lines_.size() - live_;
    // With 33 dead slots and 32 live ones the section is compacted; with 33 dead and 40 live it
    // waits. Any slot number a caller still holds is stale after this.
    if (dead > 32 && dead > live_)
        compact();
}

void TIniSection::compact()
{
    std::size_t out = 0;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i].eq != kDead) {
            if (out != i)
                lines_[out] = std::move(lines_[i]);
            ++out;
        }
    lines_.resize(out);
    lines_.shrink_to_fit();
    index_.reset();
}

TIniSection* TSectionList::Find(const std::string& name)
{
    const auto it = byName_.find(ini::FoldCase(name));
    return it == byName_.end() ? nullptr : &*it->second;
}

const TIniSection* TSectionList::Find(const std::string& name) const
{
    const auto it = byName_.find(ini::FoldCase(name));
    return it == byName_.end() ? nullptr : &*it->second;
}

TIniSection* TSectionList::Add(std::string name)
{
    auto [it, inserted] = byName_.try_emplace(ini::FoldCase(name), sections_.end());
    if (!inserted)
        return nullptr;
    it->second = sections_.emplace(sections_.end(), std::move(name));
    return &*it->second;
}

bool TSectionList::Erase(const std::string& name)
{
    const auto it = byName_.find(ini::FoldCase(name));
    if (it == byName_.end())
        return false;
    sections_.erase(it->second);
    byName_.erase(it);
    return true;
}

bool TSectionList::Rename(const std::string& name, std::string to)
{
    const auto it = byName_.find(ini::FoldCase(name));
    if (it == byName_.end())
        return false;
    const std::string folded = ini::FoldCase(to);
    // A change of letter case alone folds to the section's own entry and must pass; only another
    // section's name blocks.
    if (folded != it->first && byName_.count(folded))
        return false;
    // Copied out first, as erasing the map entry makes its iterator invalid.
    const Sections::iterator section = it->second;
    byName_.erase(it);
    byName_.emplace(folded, section);
    section->SetName(std::move(to));
    return true;
}

bool TSectionList::MoveToEnd(const std::string& name)
{
    const auto it = byName_.find(ini::FoldCase(name));
    if (it == byName_.end())
        return false;
    // Splicing keeps every iterator valid, the one the name maps to included.
    sections_.splice(sections_.end(), sections_, it->second);
    return true;
}

bool TSectionList::MoveToFront(const std::string& name)
{
    const auto it = byName_.find(ini::FoldCase(name));
    if (it == byName_.end())
        return false;
    sections_.splice(sections_.begin(), sections_, it->second);
    return true;
}

void TSectionList::Clear()
{
    byName_.clear();
    sections_.clear();
}
