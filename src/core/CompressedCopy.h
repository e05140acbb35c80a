#pragma once
// Compressed copies: a whole file as one zlib stream (level 9, zlib header, nothing else), the
// form of the project's and series' safety copies and of the custom-tag documents.
#include <string>

// Compresses Source into a new Target and deletes Source in every case (callers pass a working
// copy). Target is replaced only by a complete compressed copy; on failure an older Target stays.
// The result is Target, or Source when Source is missing. Failures are shown as plain messages
// that name the system's reason; `written`, when given, tells whether Target was written.
std::string CompressFile(const std::string& Target, const std::string& Source, bool* written = nullptr);

// CompressFile in two halves, for a caller that compresses on a worker thread: the first does
// the work and shows nothing (safe off the window's thread), the second shows on the window's
// thread what CompressFile would have shown for that outcome.
enum class TCompressOutcome { Written, NoSource, Failed };
struct TCompressResult {
    TCompressOutcome Outcome = TCompressOutcome::Failed;
    // A failure's file and the system's words for it ("No space left on device").
    std::string Reason;
};
TCompressResult CompressFileQuietly(const std::string& Target, const std::string& Source);
void ReportCompressOutcome(const TCompressResult& result);

// Inflates Source into a new file of the temporary folder named after Source, a number and
// ".~ini", every line ended with CR LF. "" when Source is missing, does not inflate cleanly or
// would inflate past UnpackLimit of its size; no partial file is left then. Why that was goes into
// `Why` when given (for a caller that says it with others), else into a message.
std::string DecompressFile(const std::string& Source, std::string* Why = nullptr);
