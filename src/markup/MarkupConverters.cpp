// The window's tag converters: the open work's export options and custom tags, read when a
// conversion runs, handed to the converters.
#include "markup/MarkupFront.h"

#include "markup/CustomTags.h"
#include "markup/ExportWork.h"
#include "markup/TagConverters.h"
#include "work/OpenWork.h"

std::string MarkupFront::ApplyCustomTags(const std::string& text, int mode) const
{
    return markup::ApplyCustomTags(text, static_cast<markup::TOutputMode>(mode), markup::ReadCustomTags(work().ProjectIni.get()));
}

std::string MarkupFront::StripTags(const std::string& text) const
{
    return markup::StripTags(text, markup::ReadCustomTags(work().ProjectIni.get()));
}

std::string MarkupFront::ConvertURLTags(const std::string& text, int mode)
{
    return markup::ConvertURLTags(text, static_cast<markup::TOutputMode>(mode));
}

// Each conversion gets the work as it is now; the context lives as long as the call.
std::string MarkupFront::TagsToHTML(const std::string& text) const
{
    const markup::TExportWork w = exportWork();
    return markup::TagsToHTML(text, markup::WorkConvertContext(w));
}
std::string MarkupFront::TagsToHTMLPost(const std::string& text) const
{
    const markup::TExportWork w = exportWork();
    return markup::TagsToHTMLPost(text, markup::WorkConvertContext(w));
}
std::string MarkupFront::TagsToText(const std::string& text) const
{
    const markup::TExportWork w = exportWork();
    return markup::TagsToText(text, markup::WorkConvertContext(w));
}
std::string MarkupFront::TagsToBBCode(const std::string& text) const
{
    const markup::TExportWork w = exportWork();
    return markup::TagsToBBCode(text, markup::WorkConvertContext(w));
}
std::string MarkupFront::TagsToMarkdown(const std::string& text) const
{
    const markup::TExportWork w = exportWork();
    return markup::TagsToMarkdown(text, markup::WorkConvertContext(w));
}
std::string MarkupFront::TagsToCustomExport(const std::string& text, const recTagFile& tagFile) const
{
    const markup::TExportWork w = exportWork();
    return markup::TagsToCustomExport(text, tagFile, markup::WorkConvertContext(w));
}
