// Every converter against a small tagged chapter that uses every tag of the vocabulary, a
// custom tag of the work, a link, footnotes, a comment and accented letters.
#include "testpaths.h"
#include "MarkupTestSupport.h"

#include "markup/CustomTagFile.h"

#include <gtest/gtest.h>

#include "platform/Str.h"

#include <QFile>

namespace {

// Set QUILLARO_UPDATE_GOLDEN=1 to rewrite the expected files after a deliberate change; review
// the difference before committing it.
void ExpectGolden(const std::string& actual, const char* goldenName)
{
    if (qEnvironmentVariableIsSet("QUILLARO_UPDATE_GOLDEN")) {
        QFile f(QStringLiteral(QUILLARO_FIXTURES "/markup/") + QLatin1String(goldenName));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(actual.data(), qint64(actual.size()));
    }
    EXPECT_EQ(actual, ReadFixture(goldenName)) << goldenName;
}

struct GoldenConverter : Converter {
    GoldenConverter() { ctx.CustomTags = {CustomTag("[ASIDE]", "[/ASIDE]", "aside")}; }
};

} // namespace

TEST(ConverterGolden, HtmlPage)
{
    GoldenConverter c;
    ExpectGolden(markup::TagsToHTML(ReadFixture("chapter.txt"), c.ctx), "chapter.html");
}

TEST(ConverterGolden, HtmlPost)
{
    GoldenConverter c;
    ExpectGolden(markup::TagsToHTMLPost(ReadFixture("chapter.txt"), c.ctx), "chapter.post.html");
}

TEST(ConverterGolden, PlainText)
{
    GoldenConverter c;
    ExpectGolden(markup::TagsToText(ReadFixture("chapter.txt"), c.ctx), "chapter.text");
}

TEST(ConverterGolden, BBCode)
{
    GoldenConverter c;
    ExpectGolden(markup::TagsToBBCode(ReadFixture("chapter.txt"), c.ctx), "chapter.bbcode");
}

TEST(ConverterGolden, Markdown)
{
    GoldenConverter c;
    ExpectGolden(markup::TagsToMarkdown(ReadFixture("chapter.txt"), c.ctx), "chapter.md");
}

TEST(ConverterGolden, CustomTagSet)
{
    GoldenConverter c;
    recTagFile tags;
    ASSERT_TRUE(LoadCustomTagFile(tags, S(testenv::fixture(QStringLiteral("markup/novel.qlctf")))));
    ExpectGolden(markup::TagsToCustomExport(ReadFixture("chapter.txt"), tags, c.ctx), "chapter.custom");
}
