/*
 * Keeps an ordered list of picture paths with one current position, and gathers paths from a list
 * file or a folder. Additions pass through append, which refuses empty paths and repeats and
 * leaves the position alone, so callers follow it with settle. The position is either -1 or a
 * valid index, and the removing methods restore that before they return. The two free functions
 * only return paths; adding them to a list is up to the caller.
 */
#include "elements/MediaList.h"

#include "core/IncomingText.h"
#include "core/FileRoutines.h"
#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

std::string TMediaList::current() const
{
    return index_ >= 0 && index_ < static_cast<int>(entries_.size()) ? entries_[static_cast<std::size_t>(index_)]
                                                                     : std::string();
}

void TMediaList::setEntries(const TStrings& entries)
{
    entries_.clear();
    for (const std::string& e : entries)
        append(e);
    index_ = entries_.empty() ? -1 : 0;
}

int TMediaList::indexOf(const std::string& path) const
{
    // Compared as QString so that letters beyond ASCII also match in either case.
    const QString wanted = Q(path);
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Q(entries_[i]).compare(wanted, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

bool TMediaList::append(const std::string& path)
{
    if (path.empty() || indexOf(path) >= 0)
        return false;
    entries_.push_back(path);
    return true;
}

void TMediaList::setIndex(int index) { index_ = index >= 0 && index < static_cast<int>(entries_.size()) ? index : -1; }

void TMediaList::settle()
{
    if (index_ < 0 && !entries_.empty())
        index_ = 0;
}

bool TMediaList::next()
{
    if (entries_.empty())
        return false;
    // With three entries 2 becomes 3 and wraps to 0; from -1 the step lands on 0.
    ++index_;
    if (index_ >= static_cast<int>(entries_.size()))
        index_ = 0;
    return true;
}

bool TMediaList::back()
{
    if (entries_.empty())
        return false;
    // Both 0 and -1 fall below zero here and wrap to the last entry.
    --index_;
    if (index_ < 0)
        index_ = static_cast<int>(entries_.size()) - 1;
    return true;
}

bool TMediaList::removeCurrent()
{
    if (index_ < 0 || index_ >= static_cast<int>(entries_.size()))
        return false;
    entries_.erase(entries_.begin() + index_);
    if (entries_.empty()) {
        index_ = -1;
        return false;
    }
    // Removing entry 2 of three makes 1 current. At 0 the position stays, and now means the entry
    // that followed.
    if (index_ > 0) {
        --index_;
        return true;
    }
    return false;
}

int TMediaList::removeMissing()
{
    int removed = 0;
    // Runs backwards so that erasing does not shift the entries still to be checked.
    for (int i = static_cast<int>(entries_.size()) - 1; i >= 0; --i) {
        if (!QFileInfo::exists(Q(entries_[static_cast<std::size_t>(i)]))) {
            entries_.erase(entries_.begin() + i);
            ++removed;
        }
    }
    index_ = entries_.empty() ? -1 : 0;
    return removed;
}

void TMediaList::clear()
{
    entries_.clear();
    index_ = -1;
}

TPictureListRead ReadPictureList(const std::string& listFileName)
{
    TPictureListRead r;
    const std::optional<std::string> text = ReadIncomingText(listFileName);
    if (!text)
        return r;
    r.Opened = true;
    const QDir folder = QFileInfo(Q(listFileName)).absoluteDir();
    // CR LF, LF and CR each end a line: a list saved on any system reads one file a line.
    for (const std::string& entry : TextLines(*text)) {
        QString line = Q(entry).trimmed();
        if (line.isEmpty())
            continue;
        // Lists written on other systems separate folders with backslashes.
        line.replace(QLatin1Char('\\'), QLatin1Char('/'));
        // An absolute line ignores the folder. For a list in /pics/a the line ..\b\x.png becomes
        // /pics/b/x.png. A path that names a directory lands in Missing, as only files count.
        const QString full = QDir::cleanPath(folder.absoluteFilePath(line));
        (QFileInfo(full).isFile() ? r.Existing : r.Missing).push_back(S(full));
    }
    return r;
}

TStrings PictureFilesIn(const std::string& folder)
{
    TStrings found;
    FindFiles(folder, found, " .jpg .jpeg .jpe .png .bmp .gif .giff ", false);
    // Plain byte order: B.png comes before a.png.
    std::sort(found.begin(), found.end());
    return found;
}
