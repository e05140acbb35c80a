// The plain-text and Markdown converters and the rich-text import on chapters of every script with
// every tag, at 1x and 4x their text: each pass must cost time in proportion to the text. The
// chapter's lines are short, as written, or one long line, as a pasted document can be.
#include "BenchExportOptions.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "markup/MarkupToTags.h"
#include "markup/TagConverters.h"
#include "platform/HeapTuning.h"
#include "projects/PropertyDefaults.h"
#include "work/ProjectProperties.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace {

double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// Prose in every script with the signs a Markdown reader reads and the tags of the text, each
// piece ending a line or not.
std::string chapter(std::size_t size, bool oneLine)
{
    static const char* const pieces[] = {
        "[B]caf\u00E9[/B] \u03B8\u03AC\u03BB\u03B1\u03C3\u03C3\u03B1 ",
        "[I]\u300C\u9759\u304B\u306B\u300D[/I]\u3068 ",
        "# \u043F\u0440\u0438\u0432\u0435\u0442 2*3 a_b ",
        "[UL][LI]rope[/LI][LI]lamp oil[/LI][/UL] ",
        "[MONO]x[/MONO] ``` [EM]\u0645\u0631\u062D\u0628\u0627[/EM] ",
        "First[BR]- second \U0001F469\u200D\U0001F469 ",
        "<!-- a -- b --> [QUOTE]\u0E2A\u0E27\u0E31\u0E2A\u0E14\u0E35[/QUOTE] ",
        "un[I]believ[/I]able [I]a[/I][B]b[/B] 1. x ",
    };
    std::string t;
    t.reserve(size + 128);
    for (std::size_t i = 0; t.size() < size; ++i) {
        t += pieces[i % std::size(pieces)];
        if (!oneLine && i % 3 == 2)
            t += "\r\n";
    }
    return t;
}

// Rich text as pandoc and word processors write it: characters past U+FFFF as two escapes.
std::string richText(std::size_t size)
{
    std::string t = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\uc1 ";
    for (std::size_t i = 0; t.size() < size; ++i)
        t += i % 2 ? "She \\u55357?\\u56425? waved {\\b \\u26481?\\u20140?} \\u-10179?\\u-9141? caf\\'e9.\\par\r\n"
                   : "\\pard \\u955?\\u972?\\u947?\\u959?\\u962? and {\\i more} text\\line again\\par\r\n";
    return t + "}";
}

} // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    QTemporaryDir pictures;
    TProjectProperties options = BenchExportOptions();
    markup::TConvertContext ctx;
    ctx.Export = &options;

    struct Shape {
        const char* name;
        std::function<std::string(std::size_t)> make;
        std::function<std::size_t(const std::string&)> run;
    };
    const Shape shapes[] = {
        {"Markdown post, lines", [](std::size_t n) { return chapter(n, false); },
         [&](const std::string& t) { return markup::TagsToMarkdown(t, ctx).size(); }},
        {"Markdown post, one line", [](std::size_t n) { return chapter(n, true); },
         [&](const std::string& t) { return markup::TagsToMarkdown(t, ctx).size(); }},
        {"plain text, lines", [](std::size_t n) { return chapter(n, false); },
         [&](const std::string& t) { return markup::TagsToText(t, ctx).size(); }},
        {"rich-text import", richText,
         [&](const std::string& t) { return RTFImportToTags(t, pictures.path().toStdString()).size(); }},
    };
    std::printf("processor seconds at            250,000  1,000,000   ratio (4 means linear)\n");
    const std::string only = argc > 1 ? argv[1] : "";
    for (const Shape& s : shapes) {
        if (std::string(s.name).find(only) == std::string::npos)
            continue;
        std::printf("%-30s", s.name);
        double seconds[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const std::string text = s.make(k == 0 ? 250000 : 1000000);
            // The best of three: other programs on the machine only ever add time.
            seconds[k] = 1e9;
            for (int run = 0; run < 3; ++run) {
                const double t0 = threadSeconds();
                volatile std::size_t sink = s.run(text);
                (void)sink;
                seconds[k] = std::min(seconds[k], threadSeconds() - t0);
            }
            std::printf(" %10.4f", seconds[k]);
            std::fflush(stdout);
        }
        const double ratio = seconds[0] > 0 ? seconds[1] / seconds[0] : 0;
        std::printf("   %5.2f %s\n", ratio, ratio < 6 ? "ok" : "MISSED");
    }
    return 0;
}
