/*
 * Handles paths as plain strings with "/" and turns to Qt and the platform layer for the work on
 * disk. Small string helpers carry the path functions, and the file search walks folders by
 * recursion, sharing one result list and one set of folders already seen. Functions that write go
 * through a new or temporary file, which is dropped or removed when a write fails. Failure is told
 * by the result, such as false, "" or -1, in places with a reason string. Nothing is remembered
 * between calls.
 */
#include "core/FileRoutines.h"

#include "core/UserMessages.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/FileLock.h"
#include "platform/FolderScan.h"
#include "platform/Identity.h"
#include "platform/ShellFolders.h"
#include "platform/Sound.h"
#include "platform/Str.h"
#include "platform/TempFolder.h"
#include "platform/WholeWrites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryFile>
#include <QUuid>

#include <cctype>
#include <set>

namespace {

// A path ending in "/" gives "", which LastFolderName uses to tell a folder path from a file path.
std::string fileNamePart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Keeps the closing "/", so that this and fileNamePart joined give the path back: "/a/b.txt" is
// "/a/" and "b.txt".
std::string folderPart(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Changes a to z only, whatever the locale, so the bytes of UTF-8 letters pass through untouched.
std::string asciiUpper(std::string s)
{
    for (char& c : s)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return s;
}

// Cuts blanks and control characters, that is bytes up to 32, from both ends; text made of nothing
// else becomes "".
std::string trimmed(const std::string& s)
{
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return s.substr(b, e - b);
}

// The second argument must be upper-cased already, since only the name's extension is converted
// here. "Cover.Jpg" yields ".JPG", which is found in "*.JPG;*.PNG"; a name without a dot never
// matches.
bool extensionMatches(const std::string& name, const std::string& upperExtensions)
{
    const std::string n = trimmed(name);
    const auto dot = n.rfind('.');
    if (dot == std::string::npos)
        return false;
    return upperExtensions.find(asciiUpper(n.substr(dot))) != std::string::npos;
}

// Folder must end with "/", because entry names are appended to it directly. Matches go into the
// list as the walk proceeds, so a failure deep in the tree leaves a partial list, which FindFiles
// clears.
bool findIn(const std::string& folder, TStrings& list, const std::string& extensions,
            const std::string& upperExtensions, bool recurse, std::set<std::string>& visited)
{
    // A link back up the tree must not send the search round for ever.
    const QString canonical = QFileInfo(Q(folder)).canonicalFilePath();
    // Folders are compared by canonical path, so one reached again through a link counts as done,
    // not as a failure. An empty canonical path is not recorded, and the read below decides what
    // becomes of that folder.
    if (!canonical.isEmpty() && !visited.insert(S(canonical)).second)
        return true;
    std::vector<platform::FolderEntry> entries;
    const platform::FolderRead read = platform::readFolder(folder, entries);
    if (read == platform::FolderRead::Failed)
        return false;
    for (const platform::FolderEntry& e : entries) {
        if (e.isHidden)
            continue;
        if (e.isFolder) {
            // One unreadable sub-folder ends the whole search, as the false is handed up through
            // every level.
            if (recurse && !findIn(folder + e.name + "/", list, extensions, upperExtensions, recurse, visited))
                return false;
        } else if (e.isFile) {
            if (extensions == "*.*" || extensionMatches(e.name, upperExtensions))
                list.push_back(folder + e.name);
        }
    }
    return true;
}

// Local wall-clock time as a plain count, so that day arithmetic ignores daylight-saving steps.
qint64 wallClockSecs(const QDateTime& t)
{
    // The local date and time are relabelled as UTC, not converted. From noon to noon across a
    // 23-hour spring day this still counts 86400 seconds, one full day.
    return QDateTime(t.date(), t.time(), Qt::UTC).toSecsSinceEpoch();
}

} // namespace

std::string AddBackslash(const std::string& Path)
{
    // An empty path stays empty; a "/" added to it would turn "no folder" into the root.
    if (Path.empty() || Path.back() == '/')
        return Path;
    return Path + '/';
}

std::string PathInFolder(const std::string& FileName, const std::string& Folder)
{
    return AddBackslash(Folder) + fileNamePart(FileName);
}

std::string LastFolderName(const std::string& Path)
{
    // For "/a/b/c.txt" the folder part "/a/b/" is taken, loses its last "/" and gives "b" after
    // the one remaining. "/a/b/" has no file name and is used whole, with the same result.
    std::string p = fileNamePart(Path).empty() ? Path : folderPart(Path);
    if (p.empty())
        return std::string();
    if (p.back() == '/')
        p.pop_back();
    const auto slash = p.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return trimmed(p.substr(slash + 1));
}

std::string ShortenPath(const std::string& Path, int MaxLen)
{
    // Length is counted in code points, not bytes or UTF-16 units, so the cut after 15 cannot
    // split a character's encoding.
    const QList<uint> chars = Q(Path).toUcs4();
    if (chars.size() < MaxLen)
        return Path;
    const QString head = QString::fromUcs4(reinterpret_cast<const char32_t*>(chars.constData()),
                                           std::min<qsizetype>(15, chars.size()));
    const std::string folder = LastFolderName(folderPart(Path));
    std::string out = S(head) + ".../";
    if (!folder.empty())
        out += folder + "/";
    return out + fileNamePart(Path);
}

std::string GetTempFolder()
{
    const QString folder = platform::privateTempFolder();
    // The "/" is added only to a real folder, so callers can test for "" and never write to the
    // root by mistake.
    return folder.isEmpty() ? std::string() : S(folder) + "/";
}

std::string WriteTempFile(const std::string& Extension, const std::string& Bytes)
{
    const std::string folder = GetTempFolder();
    if (folder.empty())
        return std::string();
    // Qt replaces the XXXXXX with characters that make the name unique. Until auto-removal is
    // switched off below, each early return deletes the file along with this object.
    QTemporaryFile file(Q(folder) + QStringLiteral("~XXXXXX") + Q(Extension));
    if (!file.open())
        return std::string();
    if (file.write(Bytes.data(), static_cast<qint64>(Bytes.size())) != static_cast<qint64>(Bytes.size()) ||
        !file.flush())
        return std::string(); // removed with `file`
    // Done only after all bytes are written and flushed; from here on the file outlives this
    // function and removing it is up to others.
    file.setAutoRemove(false);
    return S(file.fileName());
}

bool WriteLinesWhole(const std::string& FileName, const TStrings& Lines, const char* LineEnd, std::string* Why)
{
    std::string text;
    for (const std::string& line : Lines)
        text.append(line).append(LineEnd);
    QString reason;
    if (platform::writeFileWhole(Q(FileName), text, reason))
        return true;
    // Why is set on failure only; after a success it keeps what the caller had in it.
    if (Why)
        *Why = S(reason);
    return false;
}

bool WriteNewPrivateFile(const std::string& FileName, const std::string& Bytes)
{
    QFile file(Q(FileName));
    // When opening fails, nothing is removed, since a file of that name may belong to someone
    // else. The removal further down touches only a file created here.
    if (FileName.empty() ||
        !file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    if (file.write(Bytes.data(), static_cast<qint64>(Bytes.size())) != static_cast<qint64>(Bytes.size()) ||
        !file.flush()) {
        file.remove();
        return false;
    }
    return true;
}

std::string NewGUIDString()
{
    return S(QUuid::createUuid().toString(QUuid::WithBraces).toUpper());
}

bool IsBracedGuid(const std::string& name)
{
    static const int groups[] = {8, 4, 4, 4, 12};
    // The length check comes first, so that every index used below lies inside the string.
    if (name.size() != 38 || name.front() != '{' || name.back() != '}')
        return false;
    std::size_t pos = 1;
    for (int g = 0; g < 5; ++g) {
        for (int i = 0; i < groups[g]; ++i, ++pos)
            if (!std::isxdigit(static_cast<unsigned char>(name[pos])))
                return false;
        // The hyphens are expected at 9, 14, 19 and 24. After the fifth group the test on g stops
        // pos from moving, which leaves it at 37, the closing brace.
        if (g < 4 && name[pos++] != '-')
            return false;
    }
    return pos == 37;
}

std::string GetWindowsUserName() { return platform::userName(); }

std::string GetMachineName() { return platform::machineName(); }

std::string GetShellFolder(const std::string& Name)
{
    bool known = false;
    const QString folder = platform::shellFolder(Q(Name), &known);
    if (!known)
        return "/";
    return AddBackslash(S(folder));
}

bool FindFiles(const std::string& Folder, TStrings& List, const std::string& Extensions, bool Recurse)
{
    std::set<std::string> visited;
    if (findIn(AddBackslash(Folder), List, Extensions, asciiUpper(Extensions), Recurse, visited))
        return true;
    // Clears the whole list, including entries the caller had put there before the search.
    List.clear();
    return false;
}

bool DeleteToRecycleBin(const std::string& FileName, bool AllowUndo, bool Confirm)
{
    const QString path = Q(FileName);
    const QFileInfo info(path);
    // exists() follows links, so a link whose target is gone needs the second test to be
    // deletable.
    if (FileName.empty() || (!info.exists() && !info.isSymLink()))
        return false;
    if (Confirm) {
        const QString text = AllowUndo
            ? QStringLiteral("Are you sure you want to move \"%1\" to the trash?").arg(info.fileName())
            : QStringLiteral("Are you sure you want to permanently delete \"%1\"?").arg(info.fileName());
        if (!AskUserYesNo("Delete File", S(text), "ConfirmDelete"))
            return false;
    }
    if (AllowUndo)
        return platform::moveToTrash(path);
    // isDir() also follows links. A link to a folder must go the other way, which removes the link
    // itself and not the contents of the folder it points to.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
    // The result comes from a new look at the disk, not from the calls above, as `info` may still
    // hold what it read earlier.
    return !QFileInfo::exists(path) && !QFileInfo(path).isSymLink();
}

namespace {

QByteArray bytesOf(const QString& file)
{
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

std::string KeptCopyName(const std::string& Document, const std::string& Label, const std::string& Copy)
{
    const QByteArray bytes = bytesOf(Q(Copy));
    // The copy is read once and compared in memory with each candidate the other overload meets.
    return KeptCopyName(Document, Label, [&bytes](const QByteArray& kept) { return kept == bytes; });
}

std::string KeptCopyName(const std::string& Document, const std::string& Label,
                         const std::function<bool(const QByteArray& kept)>& holds)
{
    const QFileInfo doc(Q(Document));
    const QString ext = doc.suffix().isEmpty() ? QString() : QLatin1Char('.') + doc.suffix();
    const QString stem = doc.absolutePath() + QLatin1Char('/') + doc.completeBaseName() + QStringLiteral(" - ") + Q(Label);
    QString candidate = stem + ext;
    // With "Book.txt" and the label "old" the names tried are "Book - old.txt", "Book - old 2.txt"
    // and so on. `holds` is asked only about files that exist. The name is merely chosen here, not
    // reserved.
    for (int n = 2; QFileInfo::exists(candidate) && !holds(bytesOf(candidate)); ++n)
        candidate = stem + QStringLiteral(" %1").arg(n) + ext;
    return S(candidate);
}

bool CopyFileKeepTime(const std::string& Source, const std::string& Target, std::string* Why)
{
    std::string why;
    // Run as a lambda so that every way out, early or late, passes the one place below that hands
    // over the reason.
    const bool copied = [&] {
        if (Source.empty() || Target.empty()) {
            why = "No file named to copy";
            return false;
        }
        QFile in(Q(Source));
        if (!in.open(QIODevice::ReadOnly)) {
            why = "Cannot read " + Source + ": " + S(in.errorString());
            return false;
        }
        const QDateTime modified = QFileInfo(in).lastModified();
        // A temporary file beside the target, renamed over it once whole: the old target stays
        // until then, and a failure leaves it as it was.
        QSaveFile out(Q(Target));
        // Unbuffered, so that no bytes wait for a later flush, which would change the modification
        // time again after it is set.
        if (!platform::openWhole(out, QIODevice::WriteOnly | QIODevice::Unbuffered)) {
            why = "Cannot write " + Target + ": " + S(out.errorString());
            return false;
        }
        std::vector<char> buf(1 << 16);
        // Copies in pieces of up to 64 KiB; 0 is the end of the source and a negative count a read
        // error.
        for (qint64 n; (n = in.read(buf.data(), static_cast<qint64>(buf.size()))) != 0;) {
            if (n < 0) {
                why = "Cannot read " + Source + ": " + S(in.errorString());
                out.cancelWriting();
                return false;
            }
            if (!platform::writeWhole(out, buf.data(), n)) {
                why = "Cannot write " + Target + ": " + S(out.errorString());
                out.cancelWriting();
                return false;
            }
        }
        // Set on the temporary file, the time travels with the rename.
        out.setFileTime(modified, QFileDevice::FileModificationTime);
        // Only this commit puts the new file in Target's place; each return before it leaves the
        // old one there.
        QString reason;
        if (!platform::commitWhole(out, reason)) {
            why = "Cannot write " + Target + ": " + S(reason);
            return false;
        }
        return true;
    }();
    if (Why)
        *Why = why;
    return copied;
}

bool IsFileInUse(const std::string& FileName) { return platform::isFileLockedByOther(Q(FileName)); }

QDateTime FileDateTime(const std::string& FileName)
{
    const QFileInfo info(Q(FileName));
    if (FileName.empty() || !info.exists())
        return platform::clock().now();
    const QDateTime born = info.birthTime();
    return (born.isValid() ? born : info.lastModified()).toLocalTime();
}

int FileAgeDays(const std::string& FileName)
{
    const QFileInfo info(Q(FileName));
    if (FileName.empty() || !info.exists())
        return -1;
    // Both times go through the same wall-clock conversion, or their difference would carry the
    // offset from UTC.
    qint64 written = wallClockSecs(info.lastModified().toLocalTime());
    // Rounds down to an even second, also before 1970: 101 becomes 100, and -3 becomes -4 because
    // the added 2 makes the remainder positive.
    written -= ((written % 2) + 2) % 2; // archive dates keep even seconds only
    const qint64 now = wallClockSecs(platform::clock().now());
    return static_cast<int>((now - written) / 86400); // toward zero: a file from the future is 0 days old
}

void PlaySoundFile(const std::string& FileName)
{
    if (!FileName.empty())
        platform::playWave(Q(FileName));
}
