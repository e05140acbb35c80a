#include "core/StagedMoves.h"

#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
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

// The journal of a run of moves, in its aside folder. One line per staged file,
// "F <index> <taken> <from> <to>", then "M <folder>" per folder the moves make, then "end"; names
// percent-encoded, so that no name can break a line.
const QString kJournal = QStringLiteral("moves.journal");
const QByteArray kJournalHead = "quillaro-moves 1";

QByteArray encoded(const std::string& path) { return QUrl::toPercentEncoding(Q(path)); }
std::string decoded(const QByteArray& text) { return S(QString::fromUtf8(QByteArray::fromPercentEncoding(text))); }

std::string journalName(const std::string& asideFolder) { return S(QDir(Q(asideFolder)).filePath(kJournal)); }

// The name a replaced file waits under in the aside folder.
std::string asideName(const std::string& asideFolder, std::size_t index)
{
    return asideFolder + "/" + std::to_string(index);
}

std::string writeJournal(const std::vector<TStagedFile>& files, const std::string& asideFolder)
{
    QByteArray text = kJournalHead + '\n';
    std::vector<std::string> made;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const TStagedFile& file = files[i];
        text += "F " + QByteArray::number(static_cast<qulonglong>(i)) + ' ' + (taken(file.To) ? '1' : '0') + ' ' +
                (file.From.empty() ? QByteArray("-") : encoded(file.From)) + ' ' + encoded(file.To) + '\n';
        const std::string parent = file.From.empty() ? file.To : S(QFileInfo(Q(file.To)).absolutePath());
        for (const std::string& folder : MissingFolders(parent))
            if (std::find(made.begin(), made.end(), folder) == made.end())
                made.push_back(folder);
    }
    for (const std::string& folder : made)
        text += "M " + encoded(folder) + '\n';
    text += "end\n";
    // Written under a name of its own and renamed: a run killed meanwhile leaves no journal, and
    // had moved nothing. (No flush to the disk: this guards against a killed run, at every move of
    // an extraction of thousands of files.)
    const std::string name = journalName(asideFolder);
    const std::string part = name + ".part";
    QFile out(Q(part));
    if (!QDir().mkpath(Q(asideFolder)) || !out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        !platform::writeWhole(out, text.constData(), text.size()) || !out.flush()) {
        const std::string why = "Cannot write " + name + ": " + S(out.errorString());
        out.close();
        QFile::remove(Q(part));
        return why;
    }
    out.close();
    if (const std::error_code ec = platformRename(part, name)) {
        QFile::remove(Q(part));
        return "Cannot write " + name + ": " + ec.message();
    }
    return {};
}

bool inside(const std::string& path, const QString& folder)
{
    const QString clean = QDir::cleanPath(Q(path));
    return QFileInfo(clean).isAbsolute() && clean.startsWith(folder + QLatin1Char('/'));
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
    if (std::string why = writeJournal(files, asideFolder); !why.empty())
        return why;
    std::vector<TMoved> moved;
    auto undo = [&] {
        bool whole = true;
        for (auto m = moved.rbegin(); m != moved.rend(); ++m) {
            if (!m->file->From.empty()) {
                if (move(m->file->To, m->file->From))
                    QFile::remove(Q(m->file->To));
                if (!m->aside.empty() && move(m->aside, m->file->To))
                    whole = false;
            }
            removeFolders(m->made);
        }
        // A file that could not be put back is still named by the journal for the next run.
        if (whole)
            QFile::remove(Q(journalName(asideFolder)));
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
                m.aside = asideName(asideFolder, i);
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
    // Every file is in place: from here on the files replaced are no longer wanted.
    QFile::remove(Q(journalName(asideFolder)));
    return {};
}

bool UndoInterruptedMoves(const std::string& asideFolder, const std::string& within)
{
    QFile in(Q(journalName(asideFolder)));
    if (!in.exists())
        return true;
    if (!in.open(QIODevice::ReadOnly))
        return false;
    const QList<QByteArray> lines = in.readAll().split('\n');
    in.close();
    // The journal is written whole before the first move; anything else was not written by a run.
    if (lines.size() < 2 || lines.first() != kJournalHead || !lines.contains("end"))
        return false;
    const QString root = QDir::cleanPath(QFileInfo(Q(within)).absoluteFilePath());
    struct TEntry {
        std::size_t index;
        bool wasTaken;
        std::string from, to;
    };
    std::vector<TEntry> entries;
    std::vector<std::string> made;
    for (const QByteArray& line : lines) {
        const QList<QByteArray> f = line.split(' ');
        if (f.size() == 5 && f[0] == "F") {
            const std::string from = f[3] == "-" ? std::string() : decoded(f[3]);
            entries.push_back({static_cast<std::size_t>(f[1].toULongLong()), f[2] == "1", from, decoded(f[4])});
            if (!inside(entries.back().to, root))
                return false;
        } else if (f.size() == 2 && f[0] == "M") {
            made.push_back(decoded(f[1]));
            if (!inside(made.back(), root))
                return false;
        }
    }
    bool whole = true;
    for (auto e = entries.rbegin(); e != entries.rend(); ++e) {
        if (e->from.empty())
            continue;
        const std::string aside = asideName(asideFolder, e->index);
        const QFileInfo kept(Q(aside));
        if (kept.isFile() && !kept.isSymLink()) {
            // The file replaced, back over what was moved in (or into its empty place).
            if (platformRename(aside, e->to))
                whole = false;
        } else if (!e->wasTaken && !taken(e->from)) {
            // Moved into a free place: it goes, the place was empty.
            const QFileInfo in(Q(e->to));
            if (in.isFile() && !in.isSymLink() && !QFile::remove(Q(e->to)))
                whole = false;
        }
    }
    std::sort(made.begin(), made.end(), [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    removeFolders(made);
    return whole && QFile::remove(Q(journalName(asideFolder)));
}
