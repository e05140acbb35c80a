#pragma once
// The page skeleton every generated HTML report shares: opening lines, a header row, data rows,
// the footer, and the temporary file the page is written to.
#include <QDateTime>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

using TStrings = std::vector<std::string>;

// Where the footers link to.
inline constexpr char kProductPageURL[] = "https://www.halvornworks.example/software_quillaro.html";
inline constexpr char kMakerSiteURL[] = "https://www.halvornworks.example/";
// The image search the Dramatis Personae links lead to: prefix, search words, suffix.
inline constexpr char kImageSearchPrefix[] = "https://duckduckgo.com/?q=";
inline constexpr char kImageSearchSuffix[] = "&iax=images&ia=images";

struct THtmlColumn {
    std::string Caption;
    int Width = 0;
    std::string Align; // "" for none, else "left" or "center"
};

// One run of a report: its start tick and the progress shown while rows are built.
struct TReportRun {
    std::uint32_t StartTick = 0;
    // Row index and row count; also lets pending window messages run. Empty in tests.
    std::function<void(int Index, int Count)> Progress;
    void step(int index, int count) const
    {
        if (Progress)
            Progress(index, count);
    }
};

class TBigIniFile;

// The work's title (`Properties`/`Title`), else its file name without folder and extension.
std::string ReportProjectTitle(const TBigIniFile* Ini, const std::string& ProjectFileName);

// Text the writer typed (titles, names, fields) goes into a page escaped, by HtmlEscapeText (and
// HtmlEscape inside an attribute), or through the opening and cell routines, which escape their
// text themselves: a chapter called "Fog & <Rope>" reads as typed and breaks nothing after it.
// "<HTML>", the head (the title line, the character set line, "</HEAD>"), "<BODY>" and the heading
// line. The character set stands inside the head: a checker that meets it after the head stops there.
// Title is plain text and is escaped here; HeadingLine is markup whose typed parts the caller escaped.
void AddReportOpening(TStrings& Lines, const std::string& Title, const std::string& HeadingLine);
// "<CENTER>", the table line (the progress report's wider, borderless one when Wide) and the header
// row; the captions are plain text (a rating scale's name is typed) and are escaped.
void AddReportTableStart(TStrings& Lines, const std::vector<THtmlColumn>& Columns, bool Wide = false);
// Seventeen spaces, the opening, the text escaped, "</td>" and LF CR.
std::string ReportCell(const std::string& Opening, const std::string& Text);
// "  <TR>", the cells and " </TR>" as one line.
std::string ReportRow(const std::string& Cells);
// "</TABLE>", "</CENTER>" and, when Rule, the short rule line.
void AddReportTableEnd(TStrings& Lines, bool Rule);
// Footer with the elapsed time since the run's start; form B also gives the generation stamp.
void AddReportFooterA(TStrings& Lines, const TReportRun& Run);
void AddReportFooterB(TStrings& Lines, const TReportRun& Run);
// Digits in groups of three; totals are kept wide so a damaged goal cannot overflow them.
std::string ReportThousands(long long Value);
// "</BODY>" and "</HTML>".
void AddReportClosing(TStrings& Lines);

// The page as written: every line followed by CR LF, UTF-8 without a byte-order mark.
std::string ReportText(const TStrings& Lines);
// Writes the bytes over the file, whole or not at all; false when the file could not be written,
// with the system's reason in `Why` where given.
bool WriteReportFile(const std::string& FileName, const std::string& Bytes, std::string* Why = nullptr);
// The program's private temporary folder, the stem, the tick and ".html"; "" without that folder.
std::string ReportTempFileName(const std::string& Stem, std::uint32_t Tick);
