// The window's tag converters: the open work's export options and custom tags, read when a
// conversion runs, handed to the converters.
#include "markup/MarkupFront.h"

#include "core/uBigIni.h"
#include "window/uMain.h"
#include "markup/TagConverters.h"
#include "work/ProjectProperties.h"

markup::TConvertContext MarkupFront::convertContext() const
{
    markup::TConvertContext ctx;
    ctx.Export = main_.work().ProjectProperties.get();
    ctx.CustomTags = markup::ReadCustomTags(main_.work().ProjectIni.get());
    ctx.PlainQuotesMode = PlainQuotesMode;
    auto* self = const_cast<MarkupFront*>(this);
    ctx.ReplaceProjectVariables = [self](const std::string& t) { return self->ReplaceProjectVariables(t); };
    ctx.ExpandExportTemplate = [self](const std::string& t, const std::string& target) {
        return self->ExpandExportTemplate(t, target);
    };
    return ctx;
}

std::string MarkupFront::ApplyCustomTags(const std::string& text, int mode) const
{
    return markup::ApplyCustomTags(text, static_cast<markup::TOutputMode>(mode),
                                   markup::ReadCustomTags(main_.work().ProjectIni.get()));
}

std::string MarkupFront::StripTags(const std::string& text) const
{
    return markup::StripTags(text, markup::ReadCustomTags(main_.work().ProjectIni.get()));
}

std::string MarkupFront::ConvertURLTags(const std::string& text, int mode)
{
    return markup::ConvertURLTags(text, static_cast<markup::TOutputMode>(mode));
}

std::string MarkupFront::TagsToHTML(const std::string& text) const { return markup::TagsToHTML(text, convertContext()); }
std::string MarkupFront::TagsToHTMLPost(const std::string& text) const
{
    return markup::TagsToHTMLPost(text, convertContext());
}
std::string MarkupFront::TagsToText(const std::string& text) const { return markup::TagsToText(text, convertContext()); }
std::string MarkupFront::TagsToBBCode(const std::string& text) const
{
    return markup::TagsToBBCode(text, convertContext());
}
std::string MarkupFront::TagsToMarkdown(const std::string& text) const
{
    return markup::TagsToMarkdown(text, convertContext());
}
std::string MarkupFront::TagsToCustomExport(const std::string& text, const recTagFile& tagFile) const
{
    return markup::TagsToCustomExport(text, tagFile, convertContext());
}
