#include "core/StagedMoves.h"

#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>

#include <filesystem>

namespace {

std::error_code platformRename(const std::string& from, const std::string& to)
{
    std::error_code ec;
    std::filesystem::rename(QFile::encodeName(Q(from)).constData(), QFile::encodeName(Q(to)).constData(), ec);
    return ec;
}

bool taken(const std::string& place)
{
    const QFileInfo info(Q(place));
    return info.exists() || info.isSymLink();
}

void removeFolders(const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
        QDir().rmdir(Q(folder));
}

// What one move changed, so that it can be undone.
struct TMoved {
    const TStagedFile* file;
    std::string aside; // where the file it replaced waits; empty when the place was free
    std::vector<std::string> made;
};

} // namespace

std::vector<std::string> MissingFolders(const std::string& folder)
{
    std::vector<std::string> missing;
    QString at = Q(folder);
    while (!at.isEmpty() && !QFileInfo::exists(at) && !QFileInfo(at).isSymLink()) {
        missing.push_back(S(at));
        const QString parent = QFileInfo(at).absolutePath();
        if (parent == at)
            break;
        at = parent;
    }
    return missing;
}

std::string MoveAllOrNothing(const std::vector<TStagedFile>& files, const std::string& asideFolder,
                             const TRenameFile& rename)
{
    const TRenameFile& move = rename ? rename : TRenameFile(platformRename);
    std::vector<TMoved> moved;
    auto undo = [&] {
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
            if (!m->file->From.empty()) {
                if (move(m->file->To, m->file->From))
                    QFile::remove(Q(m->file->To));
                if (!m->aside.empty())
                    move(m->aside, m->file->To);
            }
            removeFolders(m->made);
        }
    };
    auto fail = [&](const TStagedFile& file, const std::string& reason, const std::vector<std::string>& made) {
        removeFolders(made);
        undo();
        return "Cannot write " + file.To + ": " + reason;
    };

    for (std::size_t i = 0; i < files.size(); ++i) {
        const TStagedFile& file = files[i];
        TMoved m{&file, {}, {}};
        const bool folder = file.From.empty();
        const QString parent = folder ? Q(file.To) : QFileInfo(Q(file.To)).absolutePath();
        m.made = MissingFolders(S(parent));
        if (!QDir().mkpath(parent))
            return fail(file, "the folder cannot be made", m.made);
        if (!folder) {
            if (taken(file.To)) {
                if (!QDir().mkpath(Q(asideFolder)))
                    return fail(file, "no room to keep the file it replaces", m.made);
                m.aside = asideFolder + "/" + std::to_string(i);
                if (const std::error_code ec = move(file.To, m.aside))
                    return fail(file, ec.message(), m.made);
            }
            if (const std::error_code ec = move(file.From, file.To)) {
                if (!m.aside.empty())
                    move(m.aside, file.To);
                return fail(file, ec.message(), m.made);
            }
        }
        moved.push_back(std::move(m));
    }
    return {};
}
