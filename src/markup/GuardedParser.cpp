#include "markup/GuardedParser.h"

#include <csetjmp>
#include <cstdio>
#include <cstdlib>

namespace {

// Where a failed check of the parser returns to, on the thread reading; null outside a reading.
thread_local std::jmp_buf* tReading = nullptr;

} // namespace

// Every failed assert() of the program and of the libraries it loads comes here, in place of the C
// library's: one of the parser's while it reads ends that reading (its frames hold nothing but the
// memory the caller gave it); any other is reported and ends the program as the C library's does.
// No signal is raised for the parser's, so that the C library's abort() is left as it was for a
// later one.
extern "C" [[noreturn]] void __assert_fail(const char* assertion, const char* file, unsigned int line,
                                           const char* function) noexcept
{
    if (std::jmp_buf* reading = tReading) {
        tReading = nullptr;
        std::longjmp(*reading, 1);
    }
    std::fprintf(stderr, "%s:%u: %s: Assertion `%s' failed.\n", file, line, function ? function : "?", assertion);
    std::abort();
}

namespace markup {

GumboOutput* ParseHtmlGuarded(const GumboOptions& options, const char* text, std::size_t length)
{
    std::jmp_buf reading;
    if (setjmp(reading) != 0)
        return nullptr;
    tReading = &reading;
    GumboOutput* out = gumbo_parse_with_options(&options, text, length);
    tReading = nullptr;
    return out;
}

} // namespace markup
