#pragma once
// The HTML lines of the submission window's four reports, built from the list's rows in display
// order and the records of the document.
#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;
class TBigIniFile;

// What the reports read from a list row.
struct TSubmissionReportRow {
    std::string GUID;
    std::string Work;
    std::string Status;
    std::string Paid;
};

// Called with each item's index and the item count while a report walks rows or groups.
using TReportProgress = std::function<void(int index, int count)>;

// `date` is the generation stamp shown after each title.
TStrings SubmissionsByResponseReport(const TBigIniFile& doc, const std::vector<TSubmissionReportRow>& rows,
                                     const std::string& date, const TReportProgress& progress = {});
TStrings SubmissionsByPublisherReport(const TBigIniFile& doc, const std::vector<TSubmissionReportRow>& rows,
                                      const std::string& date, const TReportProgress& progress = {});
// A "Paid" text that is no number (an empty one, or one written under another decimal separator)
// counts as 0 and is shown as it stands.
TStrings SubmissionEarningsReport(const std::vector<TSubmissionReportRow>& rows, const std::string& date,
                                  const TReportProgress& progress = {});
TStrings SubmissionFeedbackReport(const TBigIniFile& doc, const std::vector<TSubmissionReportRow>& rows,
                                  const std::string& date, const TReportProgress& progress = {});
