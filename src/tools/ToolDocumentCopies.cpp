/*
 * Makes and names the copies of a tool document: the dated zip, the copy taken at start, the copy
 * under a chosen name, and the earlier copies set aside when records are missing. Plain copies go
 * through CopyFileKeepTime, and failures come back as text for the caller to show. When a document
 * opens without some records, TellRecordsLeftOut first secures the earlier copies that still hold
 * them and then builds the message from what was kept and what was not.
 */
#include "tools/ToolDocumentCopies.h"

#include "core/ArchiveRoutines.h"
#include "core/FileRoutines.h"
#include "core/SettingsPaths.h"
#include "core/uBigIni.h"
#include "projects/SideDocumentCheck.h"
#include "window/uWarning.h"
#include "platform/Clock.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>

// The stamp goes down to the minute, so two zips of one document with the same prefix in the same
// minute share a name.
std::string DatedBackupZipName(const std::string& backupDir, const std::string& prefix,
                               const std::string& documentFileName, const QDateTime& when)
{
    // Only the last extension goes: "a.b.qlrDOC" gives "a.b".
    const QString base = QFileInfo(Q(documentFileName)).completeBaseName();
    const QString stamp = when.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(" - ") +
                          when.toString(QStringLiteral("HHmm"));
    return AddBackslash(backupDir) + prefix + " - " + S(base) + " - " + S(stamp) + ".zip";
}

// The check comes before the copy because the ".last" copy may be the only one still holding the
// records a damaged document has lost. An empty result covers both a copy made and a copy skipped;
// the caller cannot tell them apart.
std::string TakeStartCopy(const std::string& documentFileName, const TSideDocumentKind& kind)
{
    if (documentFileName.empty() || !QFileInfo(Q(documentFileName)).isFile())
        return {};
    const std::string last = LastCopyFileName(documentFileName);
    if (const TSideDocumentCheck check = CheckSideDocumentWhole(TBigIniFile(documentFileName), kind, {last});
        !check.Why.empty() || !check.Missing.empty())
        return {};
    std::string why;
    if (!CopyFileKeepTime(documentFileName, last, &why))
        return why.empty() ? "The copy " + last + " could not be written." : why;
    return {};
}

std::string CreateDatedBackupZip(const std::string& backupDir, const std::string& prefix,
                                 const std::string& documentFileName)
{
    QDir().mkpath(Q(backupDir));
    const std::string zip = DatedBackupZipName(backupDir, prefix, documentFileName, platform::clock().now());
    const QFileInfo doc(Q(documentFileName));
    ZipFiles(zip, S(doc.absolutePath()), {S(doc.absoluteFilePath())});
    // The outcome is judged by whether the zip is on disk, not by a result of the zip call.
    return QFileInfo::exists(Q(zip)) ? zip : std::string();
}

bool CopyToolDocument(const std::string& documentFileName, const std::string& target, std::string* why)
{
    const QFileInfo doc(Q(documentFileName));
    const QFileInfo to(Q(target));
    // The callers save the document first: chosen as its own copy, it already is one.
    if (to.absoluteFilePath() == doc.absoluteFilePath() ||
        (to.exists() && doc.exists() && to.canonicalFilePath() == doc.canonicalFilePath())) {
        // Clears a reason left from an earlier call, so that success never comes with an old
        // message.
        if (why)
            why->clear();
        return true;
    }
    return CopyFileKeepTime(S(doc.absoluteFilePath()), S(to.absoluteFilePath()), why);
}

namespace {

// One missing record with at least one key is enough. A copy that is absent or cannot be read
// counts as holding nothing, and so does a section without keys.
bool holdsAnyRecord(const std::string& copy, const std::vector<std::string>& records)
{
    if (!QFileInfo(Q(copy)).isFile())
        return false;
    const TBigIniFile doc(copy);
    if (doc.ReadFailed())
        return false;
    return std::any_of(records.begin(), records.end(), [&doc](const std::string& record) {
        TStrings keys;
        doc.ReadSection(record, keys);
        return !keys.empty();
    });
}

} // namespace

// Handles the copies one after another, so a name chosen for a later copy already sees the files
// kept before it. Copies holding none of the missing records are passed over and appear in neither
// list.
TLeftOutCopies KeepCopiesHoldingLeftOut(const std::string& documentFileName, const std::vector<std::string>& missing,
                                        const std::vector<std::string>& earlierCopies)
{
    TLeftOutCopies result;
    for (const std::string& copy : earlierCopies) {
        if (copy.empty() || !holdsAnyRecord(copy, missing))
            continue;
        const QString kept = Q(KeptCopyName(documentFileName, "Records Left Out", copy));
        std::string why;
        // An existing file under the chosen name already holds these bytes, so nothing is copied.
        // Two equal earlier copies can therefore lead to the same kept file, which is listed once.
        if (QFileInfo::exists(kept) || CopyFileKeepTime(copy, S(kept), &why)) {
            if (std::find(result.Kept.begin(), result.Kept.end(), S(kept)) == result.Kept.end())
                result.Kept.push_back(S(kept));
        } else {
            result.NotKept.push_back(copy);
            // Only the first failure's reason is kept, while NotKept lists every copy that failed.
            if (result.Why.empty())
                result.Why = why.empty() ? "The copy " + S(kept) + " could not be written." : why;
        }
    }
    return result;
}

std::string RecordsLeftOutText(const std::string& documentFileName, const std::vector<std::string>& missing,
                               const TLeftOutCopies& copies)
{
    std::string text = SideDocumentMissingText(documentFileName, missing) +
                       "\n\nThe file may have been cut short; what it still holds is shown.";
    // Both lists are empty only when no earlier copy held a missing record, since each one that
    // does lands in one of them.
    if (copies.Kept.empty() && copies.NotKept.empty())
        return text + "\nNone of its earlier copies holds the records left out.";
    text += ExistingCopiesText(copies.Kept, "\nIts earlier copy holding the records left out is kept, and no later copy replaces it:",
                               "\nIts earlier copies holding the records left out are kept, and no later copy replaces them:");
    if (!copies.NotKept.empty()) {
        text += "\nAn earlier copy holding records left out could not be kept under another name: " + copies.Why +
                "\nCopy it elsewhere before the document is opened again; the next copy of the document replaces it:";
        for (const std::string& copy : copies.NotKept)
            text += "\n" + copy;
    }
    return text;
}

// The copies are made while the message is being built, before the box appears, so the files it
// names are already in place when the author reads it.
void TellRecordsLeftOut(const std::string& documentFileName, const std::vector<std::string>& missing,
                        const std::vector<std::string>& earlierCopies)
{
    ShowWarning("Records Left Out",
                RecordsLeftOutText(documentFileName, missing, KeepCopiesHoldingLeftOut(documentFileName, missing, earlierCopies)));
}

void WarnCopyFailed(const std::string& target, const std::string& why)
{
    ShowWarning("Save Copy As", "The copy could not be saved to " + target + "\n" + why +
                                    "\nAn earlier file of that name is unchanged.");
}

// mkdir makes one level only: with the parent missing too, nothing is created and the path is
// returned all the same.
std::string PrepareCopyFolder(const std::string& backupDir)
{
    const std::string dir = AddBackslash(backupDir);
    if (!dir.empty() && !QFileInfo::exists(Q(dir)))
        QDir().mkdir(Q(dir));
    return dir;
}

// Without a documents folder the copy is proposed beside the document. The name is split at its
// last dot, so "a.b.qlrDOC" gives "a.b - Copy.qlrDOC", and a name without an extension gets no
// trailing dot.
std::string ProposedCopyPath(const std::string& documentsDir, const std::string& documentFileName)
{
    const QFileInfo doc(Q(documentFileName));
    QString folder = Q(AddBackslash(documentsDir));
    if (folder.isEmpty())
        folder = doc.absolutePath() + QLatin1Char('/');
    QDir().mkpath(folder);
    const QString ext = doc.suffix().isEmpty() ? QString() : QLatin1Char('.') + doc.suffix();
    QString candidate = folder + doc.completeBaseName() + QStringLiteral(" - Copy") + ext;
    // Numbering starts at 2 because the unnumbered name is the first copy. The name is free only
    // at the time of this test; nothing reserves it.
    for (int n = 2; QFileInfo::exists(candidate); ++n)
        candidate = folder + doc.completeBaseName() + QStringLiteral(" - Copy %1").arg(n) + ext;
    return S(candidate);
}

// The first round handles what is already waiting, such as repaints, and the second what arrived
// during the sleep, when the thread handles nothing. Handlers can run inside this call, so the
// caller must be ready for them. The time must not be negative, as the unsigned cast would turn it
// into a very long wait.
void PauseWithMessages(int milliseconds)
{
    QCoreApplication::processEvents();
    QThread::msleep(static_cast<unsigned long>(milliseconds));
    QCoreApplication::processEvents();
}
