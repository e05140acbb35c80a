// A line of the writer's HTML comments with words between ("<!-- c --> w " repeated), 5,000 and
// 20,000 times, through a chapter page's export (the template, then the converter, which judges
// the finished page) and through the Markdown post: each must cost time in proportion to the line.
#include "BenchChapterPage.h"
#include "BenchClock.h"

#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    BenchChapterPage chapter(dir.path().toStdString());

    const auto line = [](int times) {
        std::string t;
        for (int i = 0; i < times; ++i)
            t += "<!-- c --> w ";
        return t;
    };
    struct Row {
        const char* name;
        std::function<std::size_t(const std::string&)> run;
    };
    const Row rows[] = {
        {"chapter page", [&](const std::string& t) { return chapter.page(t); }},
        {"Markdown post", [&](const std::string& t) { return markup::TagsToMarkdown(t, chapter.ctx).size(); }},
    };
    std::printf("processor seconds at              5,000     20,000   ratio (4 means linear)\n");
    for (const Row& row : rows) {
        std::printf("%-30s", row.name);
        double seconds[2] = {0, 0};
        for (int k = 0; k < 2; ++k) {
            const std::string text = line(k == 0 ? 5000 : 20000);
            seconds[k] = BestSeconds([&] { return row.run(text); }, 20.0);
            std::printf(" %10.4f", seconds[k]);
            std::fflush(stdout);
        }
        const double ratio = seconds[1] / std::max(seconds[0], 1e-6);
        std::printf("   %5.2f %s\n", ratio, ratio <= 4.5 ? "ok" : "MISSED");
    }
    return 0;
}
