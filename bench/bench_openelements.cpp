// What a chapter's HTML page costs when the writer opens an element in every line and never
// closes it: 1,000, 4,000 and 16,000 lines, each opening a different "<span class=cN>", a
// formatting element with an attribute of its own ("<b class=cN>", "<i title=...>", "<font
// color=...>", which a browser opens again in every paragraph), the same "<b>", or a block that
// nests the lines ever deeper (a quotation, a division, a table's cell) far past what the page
// shows; and one line that opens as many elements one inside the other. Printed: the text's size,
// the page's size and their ratio, and the processor time with its share per 1,000 lines (or
// openings). The page must stay within three times its text and the time grow with the lines, no
// faster.
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "markup/TagConverters.h"
#include "platform/HeapTuning.h"
#include "projects/PropertyDefaults.h"
#include "work/ProjectProperties.h"

#include <QCoreApplication>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace {

// Processor time of this thread: on a shared machine the wall clock also counts other programs.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// The best of three runs, and what the run made: other programs only ever add time.
double bestSeconds(const std::function<std::size_t()>& run, std::size_t& made)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const double t0 = threadSeconds();
        made = run();
        best = std::min(best, threadSeconds() - t0);
        if (best > 20.0)
            break;
    }
    return best;
}

// `lines` lines of prose, the n-th opening what `opening` makes of n; on one line when `oneLine`.
std::string text(int lines, const std::function<std::string(int)>& opening, bool oneLine)
{
    std::string t;
    for (int n = 0; n < lines; ++n)
        t += "The harbour was quiet " + opening(n) + "when the boat came in, line " + std::to_string(n) +
             (oneLine ? ". " : ".\r\n");
    return t;
}

} // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);

    TBigIniFile empty{std::string()};
    TProjectProperties options;
    LoadProjectProperties(&empty, "work.quil", PropertyDefaultsFrom(DefaultSettings(TSettingsContext{}), "", ""),
                          options, [](const std::string&) {});
    markup::TConvertContext ctx;
    ctx.Export = &options;

    struct Row {
        const char* name;
        std::function<std::string(int)> opening;
        bool oneLine = false;
    };
    const Row rows[] = {
        {"a different <span class=cN> in every line", [](int n) { return "<span class=c" + std::to_string(n) + ">"; }},
        {"the same <b> in every line", [](int) { return std::string("<b>"); }},
        {"a different <b class=cN> in every line", [](int n) { return "<b class=c" + std::to_string(n) + ">"; }},
        {"a different <i title=...> in every line",
         [](int n) { return "<i title=\"note " + std::to_string(n) + "\">"; }},
        {"a different <font color=...> in every line", [](int n) {
             char colour[8];
             std::snprintf(colour, sizeof colour, "#%06x", (n * 2654435761u) & 0xFFFFFFu);
             return "<font color=\"" + std::string(colour) + "\">";
         }},
        {"a <blockquote> in every line", [](int) { return std::string("<blockquote>"); }},
        {"a <div> in every line", [](int) { return std::string("<div>"); }},
        {"a <table><tr><td> in every line", [](int) { return std::string("<table><tr><td>"); }},
        {"one line of <span class=cN> in one another", [](int n) { return "<span class=c" + std::to_string(n) + ">"; },
         true},
        {"one line of <div> in one another", [](int) { return std::string("<div>"); }, true},
    };
    std::printf("HTML page of a chapter whose lines each open an element never closed (target: page <= 3 x text, "
                "time linear)\n");
    std::printf("%-44s %8s %12s %12s %8s %10s %14s\n", "case", "lines", "text bytes", "page bytes", "ratio", "seconds",
                "s per 1,000");
    bool allWithin = true;
    for (const Row& row : rows) {
        double firstPerLine = 0;
        for (int lines : {1000, 4000, 16000}) {
            const std::string t = text(lines, row.opening, row.oneLine);
            std::size_t page = 0;
            const double seconds = bestSeconds([&] { return markup::TagsToHTML(t, ctx).size(); }, page);
            const double ratio = static_cast<double>(page) / static_cast<double>(t.size());
            const double perThousand = seconds / lines * 1000;
            if (lines == 1000)
                firstPerLine = perThousand;
            // Linear: the time per line at most doubles from 1,000 lines to 16,000 (room for the
            // noise of a shared machine; a quadratic cost would grow it sixteenfold).
            allWithin = allWithin && ratio <= 3.0 && perThousand <= 2 * std::max(firstPerLine, 1e-4);
            std::printf("%-44s %8d %12zu %12zu %8.2f %10.4f %14.5f\n", row.name, lines, t.size(), page, ratio, seconds,
                        perThousand);
            std::fflush(stdout);
        }
    }
    std::printf("%s\n", allWithin ? "ok" : "MISSED: a page above three times its text, or a time growing faster than its lines");
    return 0;
}
