#pragma once
// The reports over the work's characters: the Dramatis Personae page (full names beside links to
// an image search for each character's visualization text) and the viewpoint chart.
#include "reports/ChartReports.h"
#include "reports/HtmlReport.h"

struct TDramatisRow {
    std::string FullName;
    std::string Visualization; // the character's `Visualization` as stored
};

// The image-search address of a visualization text, ready for an href attribute: the words
// encoded (blanks as "+"), then "&", "<" and double quotes escaped.
std::string ImageSearchAttribute(const std::string& Visualization);

TStrings DramatisPersonaeReport(const std::string& Subject, const std::vector<TDramatisRow>& Characters,
                                const TReportRun& Run);

struct TViewpointRow {
    std::string DisplayName;
    std::string VPChapters; // the list's "VP Chap." cell
};

// One bar per character in list order; nothing to report without characters. ChapterRows counts
// every row of the chapter list, excluded chapters too.
TChartReport ViewpointChart(const std::vector<TViewpointRow>& Characters, int ChapterRows, const TColourDraw& Draw);
