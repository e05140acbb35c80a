#pragma once
// A converter's table of replacements applied one after another, each over the whole text.
#include <string>
#include <vector>

namespace markup {

struct TReplacement {
    std::string find;
    std::string replacement;
};

// The same text as ReplaceAll with each row in turn (any letter case; a later row also sees what
// the earlier ones put in). Runs of bracket tags ("[B]", "[/SCENE]") are replaced together in one
// pass over the text; where that could differ from row by row (a replacement that could join the
// text around it into a new tag) the rows of that run are applied one by one instead.
std::string ReplaceInTurn(const std::string& text, const std::vector<TReplacement>& rows);

} // namespace markup
