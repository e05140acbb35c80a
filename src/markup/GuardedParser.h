#pragma once
// The HTML parser, called so that nothing it meets in a page ends the program. The parser library
// checks its own state with the C library's assert(), and some pages of nested foreign content and
// selects fail those checks ("<table><svg><select><title><select><table>"); built without its
// checks, the same pages make it follow a null pointer. Its memory is taken from a region of its
// own with a bound, never from the program's heap, so that a reading it gives up leaves nothing
// behind.
//
// Where the library has its checks compiled in (Debian's has), it reads in this process: one of
// its own checks failing, or its memory running out, ends that reading and nothing else; every
// other failed assert() of the program and of the libraries it loads is the C library's, with its
// message. Where it has none, it reads in a child process, whose crash, hang or hunger for memory
// ends only the child; the tree it builds lies in memory shared with the program.
#include <gumbo.h>

#include <cstddef>
#include <string_view>

namespace markup {

enum class TParserRoute {
    InProcess, // the parser's own checks end a reading that goes wrong
    Child,     // a child process reads, and whatever ends it ends only that reading
};

// The route the parser library at hand allows: in this process when it calls the C library's
// assert(), in a child otherwise.
TParserRoute ParserRoute();

// What a reading may take: bytes of memory and, read in a child, seconds (a reading past either is
// given up). Zero: what suits `text` (generous for any page the parser reads to its end).
struct TReadingLimits {
    std::size_t memory = 0;
    double seconds = 0;
};

// The parser's reading of a text: its tree, whose pieces point into the text read (which must
// outlive it), or none where the parser gave up (a failed check, a crash, the limits).
class TGuardedReading {
public:
    TGuardedReading() = default;
    TGuardedReading(TGuardedReading&& other) noexcept;
    TGuardedReading& operator=(TGuardedReading&& other) noexcept;
    TGuardedReading(const TGuardedReading&) = delete;
    TGuardedReading& operator=(const TGuardedReading&) = delete;
    ~TGuardedReading();

    GumboOutput* output() const { return output_; }

private:
    friend TGuardedReading ReadHtmlGuarded(GumboOptions, std::string_view, TParserRoute, TReadingLimits);
    void* region_ = nullptr;
    std::size_t size_ = 0;
    GumboOutput* output_ = nullptr;
};

// Reads `text` with `options` (its allocator is the reading's own).
TGuardedReading ReadHtmlGuarded(GumboOptions options, std::string_view text, TParserRoute route = ParserRoute(),
                                TReadingLimits limits = {});

} // namespace markup
