#pragma once
// How a line of an INI text names a section, for every reader and every writer that must know.
#include <string_view>

namespace ini {

// A line that names a section: "[" first and "]" last, the name between them. Any other line that
// is not empty is a key and its value (or text without "=") of the section above it.
inline bool IsSectionHeading(std::string_view line)
{
    return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

} // namespace ini
