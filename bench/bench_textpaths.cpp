// The text routines every chapter goes through, on the shapes of text that used to make them take
// time growing with the square of the text: many small blocks, many distinct links, punctuation
// without blanks, many distinct template blocks and includes. Each runs at 10,000, 100,000 and
// 1,000,000 characters; the 1,000,000 figure is printed beside its target.
#include "BenchExportOptions.h"

#include "core/Settings.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "chapters/ProofingText.h"
#include "markup/CustomTags.h"
#include "markup/ExportTemplate.h"
#include "markup/TagConverters.h"
#include "platform/HeapTuning.h"
#include "work/ProjectProperties.h"
#include "projects/PropertyDefaults.h"
#include "reports/WordCount.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Processor time of this thread: on a machine shared with other programs the wall clock also
// counts the time they take, so the verdict goes by what the routine itself used.
double threadSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
}

// `unit(i)` repeated until the text holds `size` bytes.
std::string repeated(std::size_t size, const std::function<std::string(std::size_t)>& unit)
{
    std::string t;
    t.reserve(size + 64);
    for (std::size_t i = 0; t.size() < size; ++i)
        t += unit(i);
    t.resize(size);
    return t;
}

struct Shape {
    const char* name;
    std::function<std::string(std::size_t)> make;
    std::function<std::size_t(const std::string&)> run; // returns something of the result
};

TProjectProperties exportOptions()
{
    TProjectProperties props = BenchExportOptions();
    props.ZizaTags = true;
    return props;
}

} // namespace

int main(int argc, char** argv)
{
    // As the program itself runs.
    platform::KeepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const std::string work = dir.path().toStdString() + "/work.quil";

    TProjectProperties options = exportOptions();
    markup::TConvertContext ctx;
    ctx.Export = &options;
    TExportTemplateContext templ;
    templ.Properties = &options;
    templ.ProjectFileName = work;
    TWordCountSettings countSettings;
    TWordCountDepth depth;

    const auto links = [](std::size_t i) { return "[URL=http://e.org/" + std::to_string(i) + "]l[/URL] "; };
    const Shape shapes[] = {
        {"strip comments, \"/**/\" repeated", [](std::size_t) { return std::string("/**/"); },
         [](const std::string& t) { return StripComments(t).size(); }},
        {"strip author notes, \"[AN]a[/AN]\" repeated", [](std::size_t) { return std::string("[AN]a[/AN]"); },
         [](const std::string& t) { return StripAuthorNotes(t).size(); }},
        {"strip scene blocks, \"[SCENE]s[/SCENE]x\" repeated",
         [](std::size_t) { return std::string("[SCENE]s[/SCENE]x"); },
         [](const std::string& t) { return StripSceneBlocks(t).size(); }},
        {"word count, \"/**/\" repeated", [](std::size_t) { return std::string("/**/"); },
         [&](const std::string& t) { return std::size_t(CountWords(t, countSettings, depth)); }},
        {"word count, distinct links", links,
         [&](const std::string& t) { return std::size_t(CountWords(t, countSettings, depth)); }},
        {"link tags, distinct links (HTML)", links,
         [](const std::string& t) { return markup::ConvertURLTags(t, markup::TOutputMode::HTML).size(); }},
        {"strip tags, distinct links", links,
         [](const std::string& t) { return markup::StripTags(t, {}).size(); }},
        {"tags to HTML, distinct links", links,
         [&](const std::string& t) { return markup::TagsToHTML(t, ctx).size(); }},
        {"tags to text, distinct links", links,
         [&](const std::string& t) { return markup::TagsToText(t, ctx).size(); }},
        {"space after punctuation, \"a.b,\" repeated", [](std::size_t) { return std::string("a.b,"); },
         [](const std::string& t) {
             std::string c = t;
             return std::size_t(proofing::SpaceAfterPunctuation(c));
         }},
        {"template, distinct \"#TXT#\" blocks",
         [](std::size_t i) { return "#TXT#" + std::to_string(i) + "#/TXT# "; },
         [&](const std::string& t) { return ExpandExportTemplate(t, "x.txt", templ).size(); }},
        {"template, distinct includes",
         [](std::size_t i) { return "#INCLUDE=missing" + std::to_string(i) + ".txt# "; },
         [&](const std::string& t) { return ExpandExportTemplate(t, "x.html", templ).size(); }},
    };

    std::printf("processor seconds at                                 10,000    100,000  1,000,000   (wall at 1,000,000)"
                "   target at 1,000,000: < 100 ms\n");
    // An argument runs only the shapes whose name holds it.
    const std::string only = argc > 1 ? argv[1] : "";
    for (const Shape& s : shapes) {
        if (std::string(s.name).find(only) == std::string::npos)
            continue;
        std::printf("%-52s", s.name);
        bool tooSlow = false;
        double last = 0;
        double wall = 0;
        for (std::size_t size : {10000u, 100000u, 1000000u}) {
            if (tooSlow) {
                std::printf(" %10s", "(skipped)");
                continue;
            }
            const std::string text = repeated(size, s.make);
            // The best of three: other programs on the machine only ever add time.
            last = 1e9;
            wall = 1e9;
            for (int run = 0; run < 3; ++run) {
                const auto t0 = Clock::now();
                const double c0 = threadSeconds();
                volatile std::size_t sink = s.run(text);
                (void)sink;
                last = std::min(last, threadSeconds() - c0);
                wall = std::min(wall, std::chrono::duration<double>(Clock::now() - t0).count());
                if (last > 5.0)
                    break;
            }
            std::printf(" %10.4f", last);
            std::fflush(stdout);
            // A shape still growing with the square would take hours at the next size.
            tooSlow = last > 5.0;
        }
        if (tooSlow)
            std::printf("   MISSED (too slow to run at 1,000,000)\n");
        else
            std::printf("   (%8.4f)            %s\n", wall, last < 0.1 ? "ok" : "MISSED");
    }
    return 0;
}
