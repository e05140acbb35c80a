#pragma once
// The sections of an INI document in document order, each with its ordered lines, found by name
// and by key in constant time whatever the size of the document.
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// One section: its lines in order. A line is key "=" value, or text without "=" that no key
// matches. Deleted lines leave a gap that is squeezed out once gaps outnumber lines, so deleting
// many keys stays linear.
class TIniSection {
public:
    explicit TIniSection(std::string name) : name_(std::move(name)) {}

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    std::size_t LineCount() const { return live_; }

    // Slot of the first line whose key matches `foldedKey` (see ini::FoldCase), or -1.
    std::ptrdiff_t Find(const std::string& foldedKey) const;
    const std::string& LineAt(std::size_t slot) const { return lines_[slot].text; }
    // The value part of the line in `slot` (everything after the first "=").
    std::string_view ValueAt(std::size_t slot) const;

    void Append(std::string line);
    // The new line's key must match the old one's (letter case may differ).
    void Replace(std::size_t slot, std::string line);
    // The line in `slot` under another key.
    void ReplaceKeyed(std::size_t slot, std::string line);
    // Slots stay valid until the next Erase.
    void Erase(std::size_t slot);
    // Every line goes; the section keeps its name and place.
    void Clear();

    template <class F>
    void ForEachLine(F&& f) const
    {
        for (const Line& l : lines_)
            if (l.eq != kDead)
                f(l.text);
    }

private:
    static constexpr std::uint32_t kNoEquals = 0xFFFFFFFFu;
    static constexpr std::uint32_t kDead = 0xFFFFFFFEu;
    // Small sections are searched line by line; larger ones get a key index on first use.
    static constexpr std::size_t kLinearLimit = 12;

    struct Line {
        std::string text;
        std::uint32_t eq; // position of the first "=", kNoEquals or kDead
    };
    struct IndexEntry {
        std::uint32_t first; // slot of the first line with this key
        std::uint32_t count; // lines with this key
    };
    using Index = std::unordered_map<std::string, IndexEntry>;

    static std::uint32_t equalsPos(const std::string& text);
    std::string_view keyOf(const Line& l) const { return std::string_view(l.text).substr(0, l.eq); }
    void buildIndex() const;
    void indexAdd(std::size_t slot) const;
    void compact();

    std::string name_;
    std::vector<Line> lines_;
    std::size_t live_ = 0;
    mutable std::unique_ptr<Index> index_;
};

class TSectionList {
public:
    using Sections = std::list<TIniSection>;

    // The section whose name matches `name` without regard to case, or nullptr.
    TIniSection* Find(const std::string& name);
    const TIniSection* Find(const std::string& name) const;
    // Appends a section; nullptr (and nothing added) when one of that name exists.
    TIniSection* Add(std::string name);
    // False when there was no such section.
    bool Erase(const std::string& name);
    // False when there is no such section, or another one has the new name.
    bool Rename(const std::string& name, std::string to);
    // Puts the section after every other one; false when there is no such section.
    bool MoveToEnd(const std::string& name);
    // Puts the section before every other one; false when there is no such section.
    bool MoveToFront(const std::string& name);
    void Clear();

    const Sections& All() const { return sections_; }

private:
    Sections sections_;
    std::unordered_map<std::string, Sections::iterator> byName_;
};
