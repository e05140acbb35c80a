/*
 * Lists one folder without going into its subfolders. A read that breaks off midway gives Failed
 * and an empty list, so callers do not take part of a folder for the whole.
 */
#include "platform/FolderScan.h"

#include <cerrno>
#include <dirent.h>
#include <sys/stat.h>

namespace platform {

FolderRead readFolder(const std::string& folder, std::vector<FolderEntry>& entries)
{
    entries.clear();
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return (errno == ENOENT || errno == ENOTDIR) ? FolderRead::Missing : FolderRead::Failed;
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    for (;;) {
        // readdir returns null both at the end and on an error; only errno, cleared before each
        // call, tells them apart.
        errno = 0;
        const dirent* e = ::readdir(dir);
        if (!e) {
            const bool failed = errno != 0;
            ::closedir(dir);
            if (failed) {
                entries.clear();
                return FolderRead::Failed;
            }
            return FolderRead::Ok;
        }
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        FolderEntry entry;
        entry.name = name;
        entry.isHidden = name[0] == '.';
        struct stat st {};
        // A link counts as what it points to; a dangling link is neither file nor folder.
        if (::stat((base + name).c_str(), &st) == 0) {
            entry.isFolder = S_ISDIR(st.st_mode);
            entry.isFile = S_ISREG(st.st_mode);
        }
        // Kept even when stat failed, with both kind flags still false.
        entries.push_back(std::move(entry));
    }
}

} // namespace platform
