// One long line through the page, post and text converters: a writer's paragraph of links, link
// openings that never close or close only at the line's end, addresses holding bracket tags or
// script, and prose with the writer's tags. Each shape runs at 25,000 and 100,000 characters, on
// one line; the time of four times the line must stay within six times the time of the line
// (a pass that reads to the line's end from every opening makes it sixteen).
#include "BenchExportOptions.h"
#include "BenchClock.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "markup/CustomTags.h"
#include "markup/TagConverters.h"
#include "platform/HeapTuning.h"
#include "projects/PropertyDefaults.h"
#include "work/ProjectProperties.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// `unit(i)` repeated until the line holds `size` bytes, then `tail`.
std::string line(std::size_t size, const std::function<std::string(std::size_t)>& unit, const std::string& tail)
{
    std::string t;
    t.reserve(size + 64);
    for (std::size_t i = 0; t.size() + tail.size() < size; ++i)
        t += unit(i);
    t.resize(size - tail.size());
    return t + tail;
}

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> unit;
    std::string tail;
};

struct Converter {
    const char* name;
    std::function<std::string(const std::string&)> run;
};

} // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    TProjectProperties options = BenchExportOptions();
    markup::TConvertContext ctx;
    ctx.Export = &options;

    const auto n = [](std::size_t i) { return std::to_string(i); };
    const Shape shapes[] = {
        {"distinct links", [&](std::size_t i) { return "[URL=https://e.org/" + n(i) + "]l" + n(i) + "[/URL] "; }, ""},
        {"openings never closed", [&](std::size_t i) { return "[URL=https://e.org/" + n(i) + " w "; }, ""},
        {"openings closed at the line's end", [&](std::size_t i) { return "[URL=e.org/" + n(i) + " "; }, "]"},
        {"openings running into their end tag", [&](std::size_t i) { return "[URL=e.org/" + n(i) + " [/URL]] "; }, ""},
        {"bracket tags in addresses", [&](std::size_t i) { return "[URL=https://a.org/[B]" + n(i) + "[/B]]x[/URL] "; }, ""},
        {"script addresses", [&](std::size_t i) { return "[URL=javascript:f(" + n(i) + ")]x[/URL] "; }, ""},
        {"the writer's tags and signs",
         [&](std::size_t i) { return "[B]w" + n(i) + "[/B] <i>x</i> a<b & \"q\" [FN01] <span title=\"[URL=y]\">s</span> "; },
         ""},
    };
    const Converter converters[] = {
        {"link tags (page)", [](const std::string& t) { return markup::ConvertURLTags(t, markup::TOutputMode::HTML); }},
        {"link tags (text)", [](const std::string& t) { return markup::ConvertURLTags(t, markup::TOutputMode::Text); }},
        {"strip tags", [](const std::string& t) { return markup::StripTags(t, {}); }},
        {"page", [&](const std::string& t) { return markup::TagsToHTML(t, ctx); }},
        {"HTML post", [&](const std::string& t) { return markup::TagsToHTMLPost(t, ctx); }},
        {"Markdown post", [&](const std::string& t) { return markup::TagsToMarkdown(t, ctx); }},
        {"BBCode post", [&](const std::string& t) { return markup::TagsToBBCode(t, ctx); }},
        {"text", [&](const std::string& t) { return markup::TagsToText(t, ctx); }},
    };

    constexpr std::size_t kOnce = 25000;
    std::printf("processor seconds for one line of           %10s %10s %8s   target: 4x within 6x the time\n",
                "25,000", "100,000", "ratio");
    // An argument runs only the rows whose shape or converter names hold it.
    const std::string only = argc > 1 ? argv[1] : "";
    int missed = 0;
    for (const Shape& s : shapes) {
        for (const Converter& c : converters) {
            const std::string row = std::string(c.name) + ", " + s.name;
            if (row.find(only) == std::string::npos)
                continue;
            std::printf("%-45s", row.c_str());
            std::fflush(stdout);
            const std::string once = line(kOnce, s.unit, s.tail);
            const double t1 = BestSeconds([&] { return c.run(once).size(); }, 5.0);
            std::printf(" %10.4f", t1);
            std::fflush(stdout);
            if (t1 > 5.0) {
                ++missed;
                std::printf(" %10s %8s   MISSED (too slow to run at 4x)\n", "(skipped)", "");
                continue;
            }
            const std::string four = line(4 * kOnce, s.unit, s.tail);
            const double t4 = BestSeconds([&] { return c.run(four).size(); }, 5.0);
            // Below a millisecond the clock's grain decides the ratio, not the routine.
            const double ratio = t4 / std::max(t1, 1e-3);
            const bool ok = ratio <= 6.0;
            missed += ok ? 0 : 1;
            std::printf(" %10.4f %8.2f   %s\n", t4, ratio, ok ? "ok" : "MISSED");
        }
    }
    std::printf("%s\n", missed == 0 ? "every pass linear" : "some passes are not linear");
    return missed == 0 ? 0 : 1;
}
