// The reader the page tests judge with: what it says a reader sees of a page is what HTML's
// rendering rules show, whatever the program's own element table says.
#include "harness/HtmlChecker.h"
#include "harness/PageText.h"
#include "harness/TestEnv.h"

#include <gtest/gtest.h>

namespace {

struct ShownCase {
    const char* body;
    const char* seen;
};

const ShownCase kCases[] = {
    // Not rendered, content and all.
    {"a<template>t</template><noscript>n</noscript><datalist><option>d</option></datalist>b", "ab"},
    {"a<noembed>e</noembed><noframes>f</noframes><script>s</script><style>p{}</style>b", "ab"},
    // A medium, a canvas, a frame and a gauge show a widget in place of what they hold.
    {"a<video>v</video><audio>u</audio><canvas>c</canvas><object>o</object><meter>m</meter>"
     "<progress>p</progress><iframe>i</iframe>b",
     "ab"},
    // Ruby shows its base and its text, not the parentheses for a browser without ruby.
    {"<ruby>\u6F22<rp>(</rp><rt>kan</rt><rp>)</rp></ruby>", "\u6F22kan"},
    // A closed details element shows its first summary; opened, all it holds.
    {"<details><summary>More</summary>hidden<summary>second</summary></details>after", "More after"},
    {"<details open><summary>More</summary>shown</details>", "More shown"},
    {"<dialog>asked</dialog>after <dialog open>open</dialog>", "after open"},
    // A map, a picture and a slot show what they hold.
    {"<map name=m>in the map</map> <picture>a picture</picture> <slot>a slot</slot>", "in the map a picture a slot"},
    // Elements of running text part no words; blocks and line breaks do.
    {"a<b>b</b><span>c</span><wbr>d<br>e<div>f</div>g", "abcd e f g"},
};

} // namespace

TEST(PageText, ShowsWhatHtmlsRenderingRulesShow)
{
    if (const QString missing = HtmlCheckerMissing(); !missing.isEmpty())
        GTEST_SKIP() << missing.toStdString() << "; `make test` installs it";
    QStringList pages;
    for (std::size_t k = 0; k < std::size(kCases); ++k)
        pages << testenv::writeFile(QStringLiteral("page-text/%1.html").arg(k),
                                    QByteArray("<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                                               "<title>Hidden title</title></head><body>") +
                                        kCases[k].body + "</body></html>\n");
    bool read = false;
    const QMap<QString, QString> texts = ReadPageTexts(pages, read);
    ASSERT_TRUE(read);
    for (std::size_t k = 0; k < std::size(kCases); ++k)
        EXPECT_EQ(texts.value(pages[static_cast<qsizetype>(k)]).toStdString(), kCases[k].seen) << kCases[k].body;
}
