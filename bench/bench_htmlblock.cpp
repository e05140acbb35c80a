// What a chapter's HTML export costs when the writer wraps the whole chapter in one "#HTML#" block,
// against the same text exported as prose: at 5,000, 20,000 and 80,000 words the block's time is
// printed as a ratio to the prose's, which must stay at most 2. Also a paragraph of many "<" that
// never close ("x <y " repeated), as prose and in a block, each against the same words without
// the "<".
#include "BenchChapterPage.h"
#include "BenchClock.h"
#include "platform/HeapTuning.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>

namespace {

// A chapter of `words` words in paragraphs of 60, holding what chapters hold: the writer's HTML,
// signs of prose, quotes, bracket tags.
std::string chapter(int words)
{
    static const char* const vocab[] = {"The",     "<i>harbour</i>", "was",   "quiet",      "when",   "\"Yes,\"",
                                        "she",     "said;",          "2 < 3", "&",          "AT&T",   "[B]storm[/B]",
                                        "don't",   "<b>lantern</b>", "over",  "<span class=\"x\">ridge</span>",
                                        "if",      "a<b",            "and",   "b>c",        "then...", "rest."};
    constexpr int kVocab = sizeof vocab / sizeof *vocab;
    std::string t;
    for (int w = 0; w < words; ++w) {
        t += vocab[w % kVocab];
        t += w % 60 == 59 ? "\r\n" : " ";
    }
    return t;
}

std::string repeated(const char* unit, int times)
{
    std::string t;
    for (int i = 0; i < times; ++i)
        t += unit;
    return t;
}

std::string inBlock(const std::string& text) { return "#HTML#\r\n" + text + "\r\n#/HTML#"; }

} // namespace

int main(int argc, char** argv)
{
    platform::KeepFreedMemoryForReuse();
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;

    BenchChapterPage pages(dir.path().toStdString());
    pages.options.ZizaTags = true;
    pages.options.ExportFancyCap = true;

    const auto exportHtml = [&pages](const std::string& text) {
        return [&pages, text] { return pages.page(text); };
    };

    std::printf("HTML export, processor seconds (ratio to the same text as prose; target: ratio <= 2)\n");
    std::printf("%-44s %24s %24s %24s\n", "words", "5,000", "20,000", "80,000");
    struct Row {
        const char* name;
        std::function<std::string(int)> text;     // the text measured, of about that many words
        std::function<std::string(int)> baseline; // what it is set against
        bool judged;                              // a block against its prose: the ratio at most 2
    };
    const Row rows[] = {
        {"chapter in one #HTML# block", [](int w) { return inBlock(chapter(w)); }, chapter, true},
        {"\"x <y \" repeated, as prose", [](int w) { return repeated("x <y ", w / 2); },
         [](int w) { return repeated("x y ", w / 2); }, false},
        {"\"x <y \" repeated, in one #HTML# block", [](int w) { return inBlock(repeated("x <y ", w / 2)); },
         [](int w) { return repeated("x <y ", w / 2); }, true},
    };
    bool allWithin = true;
    for (const Row& row : rows) {
        std::printf("%-44s", row.name);
        for (int words : {5000, 20000, 80000}) {
            const double measured = BestSeconds(exportHtml(row.text(words)), 20.0);
            const double base = BestSeconds(exportHtml(row.baseline(words)), 20.0);
            const double ratio = measured / std::max(base, 1e-6);
            allWithin = allWithin && (!row.judged || ratio <= 2.0);
            char cell[64];
            std::snprintf(cell, sizeof cell, "%.4f (%.2f)", measured, ratio);
            std::printf(" %24s", cell);
            std::fflush(stdout);
        }
        std::printf("\n");
    }
    std::printf("%s\n", allWithin ? "ok" : "MISSED: a block above twice its prose");
    return 0;
}
