/*
 * Makes a forum or blog post of one chapter's text. The order matters: the export is stamped, work
 * variables and template are expanded, then chapter variables and footnotes, and the tags are
 * converted last, so everything inserted is converted too.
 */
#include "markup/ChapterPosts.h"

#include "markup/ChapterVariables.h"
#include "markup/ExportFrame.h"
#include "markup/ExportWork.h"
#include "markup/TagConverters.h"
#include "platform/Clock.h"
#include "work/OpenWork.h"

namespace markup {

std::string ChapterPost(const TExportWork& w, const std::string& text, const std::string& guid, TPostForm form)
{
    // Stamped before any expansion, so variables that tell of the last export read the record as
    // this export leaves it.
    StampChapterExport(*w.Work.ProjectIni, guid, platform::clock().now());
    const bool html = form == TPostForm::HTML;
    std::string post = ExpandWorkVariables(w, text, html, form == TPostForm::Markdown);
    post = html ? ExpandWorkTemplateForHtml(w, post, "temp.html")
                : ExpandWorkTemplate(w, post, form == TPostForm::Text ? "test.txt" : "temp.txt");
    // A Markdown post's marks are the reader's footnotes: its list, placed or added, defines them.
    const TFootnoteListForm plainList = form == TPostForm::Markdown ? TFootnoteListForm::Markdown : TFootnoteListForm::Plain;
    post = ExpandChapterVariables(w, post, guid, plainList, html);
    post = AppendChapterFootnotes(w.Work, post, text, guid, true, form == TPostForm::HTML ? TFootnoteListForm::HTML : plainList);
    const TConvertContext context = WorkConvertContext(w);
    switch (form) {
    case TPostForm::BBCode: return TagsToBBCode(post, context);
    case TPostForm::Markdown: return TagsToMarkdown(post, context);
    case TPostForm::HTML: return SettleFootnoteAnchor(TagsToHTMLPost(post, context), kFootnoteAnchor);
    case TPostForm::Text: return TagsToText(post, context);
    }
    // Reached only by a value outside the four forms; the text then goes back expanded but
    // unconverted.
    return post;
}

} // namespace markup
