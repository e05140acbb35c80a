#pragma once
// The shown chapter's text as a post for a forum or a blog: plain work on the open work. The
// command gathers the editor's text, puts the post on the clipboard and shows it.
#include <string>

namespace markup {

struct TExportWork;

enum class TPostForm { BBCode, Markdown, HTML, Text };

// `text` of the chapter `guid` as a post in `form`: the chapter's export stamped in the work's
// document, the work's and the chapter's variables and the template expanded, the chapter's
// footnote list placed or added, and converted.
std::string ChapterPost(const TExportWork& w, const std::string& text, const std::string& guid, TPostForm form);

} // namespace markup
