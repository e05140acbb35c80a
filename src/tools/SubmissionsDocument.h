#pragma once
// The submissions document (".qlsDOC"): a header, the numbered list "Contents" of submission
// GUIDs in list order, the list's column widths and one section per submission.
#include <cstdint>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;
class TBigIniFile;

inline constexpr int SubmissionColumnCount = 13;

struct TSubmissionRecord {
    std::string GUID;
    std::string PublisherName;
    std::string PublisherGUID;
    std::string Date;
    std::string Status = "Ongoing";
    std::string ResponseDate;
    bool Rejected = false;
    bool Sold = false;
    bool Published = false;
    std::int32_t Comments = 0;
    std::int32_t Likes = 0;
    std::int32_t Hits = 0;
    std::string Paid = "0";
    std::string WorkName;
    std::string WorkGUID;
    bool ResponseGained = false;
    std::string PostingURL;
};

// Writes every key in the record's stored order ("DaysOut" always 0); the caller writes the file.
void WriteSubmission(TBigIniFile& doc, const TSubmissionRecord& record);
// The first true one of "Rejected", "Sold", "Published", or "".
std::string ResponseTypeText(bool rejected, bool sold, bool published);
// A list row of the submission: the GUID, then the twelve column texts (counts with thousands
// commas; missing texts empty, missing counts "0").
TStrings SubmissionRow(const TBigIniFile& doc, const std::string& guid);
TStrings SubmissionRow(const TSubmissionRecord& record);

// The side copy beside the document: its last extension replaced by ".last.qlsDOC".
std::string SubmissionSideCopyName(const std::string& fileName);
// Replaces the side copy by a copy of the document once the copy is whole. False, with `why`
// saying what failed, when it could not be made (the older side copy stays).
bool MakeSubmissionSideCopy(const std::string& fileName, std::string& why);
// A missing document is created holding only [Header] "CreatedDate" (now). False when it could
// not be written.
bool CreateSubmissionsIfMissing(const std::string& fileName);
// The GUIDs of "Contents" in order.
TStrings ReadSubmissionContents(const std::string& fileName);
// The stored width of each column, -1 where none is stored.
std::vector<std::int32_t> ReadSubmissionColumnWidths(const std::string& fileName);

// Amounts in the locale's decimal form. The general form keeps only the decimals needed
// (`digits` significant digits at most) and never groups thousands.
std::string FormatGeneralNumber(double value, int digits = 15);
// An amount as documents store it: the general form with the locale's decimal separator, or with
// that of any other locale (a submission may have been saved under another). With no grouping
// written, a separator is always the decimal one. False, `value` untouched, when the text is no
// whole number in any of these forms.
bool ReadStoredAmount(const std::string& text, double& value);
// The same with `decimalSeparator` as the locale's.
bool ReadStoredAmount(const std::string& text, double& value, const std::string& decimalSeparator);
