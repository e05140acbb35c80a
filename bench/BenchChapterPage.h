#pragma once
// A chapter page's export as the program makes it, for the benchmarks of the page: the template,
// then the converter (which judges the finished page), with a new work's export options.
#include "BenchExportOptions.h"

#include "markup/ExportTemplate.h"
#include "markup/TagConverters.h"

#include <cstddef>
#include <string>

struct BenchChapterPage {
    TProjectProperties options = BenchExportOptions();
    markup::TConvertContext ctx;
    TExportTemplateContext templ;

    // `folder`: where the work's file would stand.
    explicit BenchChapterPage(const std::string& folder)
    {
        ctx.Export = &options;
        templ.Properties = &options;
        templ.ProjectFileName = folder + "/work.quil";
        templ.MarkVerbatimBlocks = true;
    }
    BenchChapterPage(const BenchChapterPage&) = delete;
    BenchChapterPage& operator=(const BenchChapterPage&) = delete;

    std::size_t page(const std::string& text) const
    {
        return markup::TagsToHTML(ExpandExportTemplate(text, "chapter.html", templ), ctx).size();
    }
};
