#pragma once
// The linked pictures of an element editor: full paths without repeats (compared without regard to
// case) and the position of the picture shown, -1 while there is none.
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

class TMediaList {
public:
    const TStrings& entries() const { return entries_; }
    int index() const { return index_; }
    bool empty() const { return entries_.empty(); }
    // The path at the current position; empty when there is none.
    std::string current() const;

    // Replaces the entries (repeats dropped); the position goes to the first entry, or -1.
    void setEntries(const TStrings& entries);
    // Position of `path` (any case), -1 when absent.
    int indexOf(const std::string& path) const;
    // Appends `path` when it is not listed yet; false when it was.
    bool append(const std::string& path);
    // Sets the position; anything outside the list gives -1.
    void setIndex(int index);
    // After adding: no position yet becomes the first entry.
    void settle();

    // Both wrap around; false on an empty list (nothing moves).
    bool next();
    bool back();
    // Removes the current entry. True when the position moved to the previous entry, which should be
    // shown; false when the first entry went (position stays 0, or -1 on an empty list) or there was
    // none.
    bool removeCurrent();
    // Removes the entries whose files do not exist, last first; the count removed. The position goes
    // to the first entry, or -1.
    int removeMissing();
    void clear();

private:
    TStrings entries_;
    int index_ = -1;
};

// The lines of a picture list file (".pvList"): one path a line; a relative path is taken from the
// list file's folder and either separator may stand in it.
struct TPictureListRead {
    bool Opened = false;
    TStrings Existing; // full paths of files that exist, in the list's order
    TStrings Missing;  // full paths named by the list whose files do not exist
};
TPictureListRead ReadPictureList(const std::string& listFileName);

// The picture files directly inside a folder, in name order.
TStrings PictureFilesIn(const std::string& folder);
