#pragma once
// How a line of an INI text names a section, for every reader and every writer that must know.
#include "core/IniText.h"

#include <string>
#include <string_view>

namespace ini {

// The line that names the section. A line break in the name (a title the writer typed or a file
// brought in) is kept as values keep theirs, so that no name ever starts a line of its own.
inline std::string SectionHeading(std::string_view name) { return "[" + EncodeLineBreaks(std::string(name)) + "]"; }
// The name a heading line gives (IsSectionHeading holds), as the document holds it.
inline std::string SectionNameOf(std::string_view heading)
{
    return DecodeLineBreaks(std::string(heading.substr(1, heading.size() - 2)));
}

// A line that names a section: "[" first and "]" last, the name between them. Any other line that
// is not empty is a key and its value (or text without "=") of the section above it.
inline bool IsSectionHeading(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace ini
