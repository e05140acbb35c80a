#pragma once
// Copies of the tool documents (registry, ideas, submissions): the dated backup zip, the copy under
// another name that the tool windows offer, the copy taken at start, and the earlier copies kept
// when a document opens without some of its records.
#include <string>
#include <vector>

class QDateTime;
class QWidget;
struct TSideDocumentKind;

// "<folder>/<prefix> - <name without its last extension> - DDMMYYYY - HHMM.zip".
std::string DatedBackupZipName(const std::string& backupDir, const std::string& prefix,
                               const std::string& documentFileName, const QDateTime& when);

// Zips the document under its bare name into the dated zip (the folder is made with its
// parents); the zip's path when it exists afterwards, else "".
std::string CreateDatedBackupZip(const std::string& backupDir, const std::string& prefix,
                                 const std::string& documentFileName);

// Copies the document onto `target`, replacing an older file there only once the copy is whole; a
// target that is the document itself is left alone (callers have just saved it). False with `why`
// (when given) saying what failed.
bool CopyToolDocument(const std::string& documentFileName, const std::string& target, std::string* why = nullptr);

// Copies the document onto its ".last" copy as it stands at start, only when it reads whole: the
// copy of a document cut short stays as it was when the document was last whole. "" when copied
// or left alone, else why the copy failed.
std::string TakeStartCopy(const std::string& documentFileName, const TSideDocumentKind& kind);

// What became of the earlier copies that hold records a document was opened without.
struct TLeftOutCopies {
    // Where they are kept, under names no later copy of the document replaces.
    std::vector<std::string> Kept;
    // Those that could not be kept so (they stay only until a later copy replaces them), and why.
    std::vector<std::string> NotKept;
    std::string Why;
};

// Keeps every earlier copy holding one of the `missing` records beside the document as
// "<name> - Records Left Out.<ext>", numbered " 2", " 3" … past such files holding other bytes; one
// holding the same bytes is kept as it is. Every later copy of the document (at start, at open, at
// save) goes under the document's own copy names, so the records stay until the author takes them.
TLeftOutCopies KeepCopiesHoldingLeftOut(const std::string& documentFileName, const std::vector<std::string>& missing,
                                        const std::vector<std::string>& earlierCopies);

// The "Records Left Out" box: the records the document opened without and where they still are.
std::string RecordsLeftOutText(const std::string& documentFileName, const std::vector<std::string>& missing,
                               const TLeftOutCopies& copies);

// Keeps the earlier copies holding the records a document opened without and shows the box.
void TellRecordsLeftOut(const std::string& documentFileName, const std::vector<std::string>& missing,
                        const std::vector<std::string>& earlierCopies);

// Tells the author that a copy could not be made and that an older file of that name is unchanged.
void WarnCopyFailed(const std::string& target, const std::string& why);

// The folder a copy is proposed in: the backup folder with a trailing "/", its last level made
// when missing.
std::string PrepareCopyFolder(const std::string& backupDir);

// The name a "Save Copy As" proposes: "<name> - Copy.<ext>" in the documents folder (made when
// missing), numbered " - Copy 2", " - Copy 3" … past files already there, so that accepting it
// never overwrites the document, its automatic copies or an earlier copy.
std::string ProposedCopyPath(const std::string& documentsDir, const std::string& documentFileName);

// Lets pending window messages run around a short pause.
void PauseWithMessages(int milliseconds);
