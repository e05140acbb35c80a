// The HTML parser reads hostile pages without ending the program: what it cannot read gives no
// tree, and every other failed check of the program stays the C library's.
#include "markup/GuardedParser.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <functional>
#include <string>

// The checks below are the program's own assert(), whatever the build says of the others.
#undef NDEBUG
#include <assert.h>

namespace {

using markup::ReadHtmlGuarded;
using markup::TParserRoute;

// A page on which the parser library's own checks fail (built without them, it follows a null
// pointer there).
const std::string kUnreadable = "<table><svg><select><title><select><table>";

GumboOptions fragment()
{
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    options.fragment_context = GUMBO_TAG_BODY;
    options.fragment_namespace = GUMBO_NAMESPACE_HTML;
    return options;
}

// The names of the elements of the tree, in document order.
std::string elements(const GumboNode* node)
{
    if (node->type != GUMBO_NODE_ELEMENT)
        return {};
    std::string out = gumbo_normalized_tagname(node->v.element.tag);
    for (unsigned k = 0; k < node->v.element.children.length; ++k)
        if (const std::string inner = elements(static_cast<const GumboNode*>(node->v.element.children.data[k])); !inner.empty())
            out += " " + inner;
    return out;
}

[[gnu::noinline]] void failCheck(int value)
{
    assert(value == 0);
}

} // namespace

TEST(GuardedParser, ReadsAPageOnEitherRouteAndGivesUpOnOneItCannotRead)
{
    EXPECT_EQ(markup::ParserRoute(), TParserRoute::InProcess) << "the system's parser library has its checks";
    for (const TParserRoute route : {TParserRoute::InProcess, TParserRoute::Child}) {
        SCOPED_TRACE(route == TParserRoute::InProcess ? "in process" : "in a child");
        const std::string page = "<p>a <b>bold <i>both</b> end";
        const markup::TGuardedReading read = ReadHtmlGuarded(fragment(), page, route);
        ASSERT_NE(read.output(), nullptr);
        EXPECT_EQ(elements(read.output()->root), "html p b i i");
        // The tree's pieces point into the text read.
        const GumboNode* p = static_cast<const GumboNode*>(read.output()->root->v.element.children.data[0]);
        EXPECT_EQ(std::string(p->v.element.original_tag.data, p->v.element.original_tag.length), "<p>");

        EXPECT_EQ(ReadHtmlGuarded(fragment(), kUnreadable, route).output(), nullptr);
        // A reading past its memory gives up as well, and the next one reads.
        std::string tags;
        for (int i = 0; i < 1000; ++i)
            tags += "<b>x</b>";
        EXPECT_EQ(ReadHtmlGuarded(fragment(), tags, route, {4096, 0}).output(), nullptr);
        EXPECT_NE(ReadHtmlGuarded(fragment(), tags, route).output(), nullptr);
    }
}

// A child that does not finish in the time allowed is ended, and the page is the parser's no more.
TEST(GuardedParser, AChildPastItsTimeIsEnded)
{
    std::string page;
    for (int i = 0; i < 200000; ++i)
        page += "<p><b>x";
    EXPECT_EQ(ReadHtmlGuarded(fragment(), page, TParserRoute::Child, {0, 0.05}).output(), nullptr);
    EXPECT_NE(ReadHtmlGuarded(fragment(), "<p>x", TParserRoute::Child).output(), nullptr);
}

// Outside a reading, before and after readings the parser gave up on, a failed check of the program
// is reported by the C library (the program's name first) and ends it with SIGABRT.
TEST(GuardedParserDeathTest, AFailedCheckOutsideTheParserIsTheCLibrarys)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::string message = std::string("(^|\n)") + program_invocation_short_name + ": .*Assertion `value == 0' failed";
    const std::function<void()> before[] = {
        [] {},
        [] { (void)ReadHtmlGuarded(fragment(), kUnreadable, TParserRoute::InProcess); },
        [] { (void)ReadHtmlGuarded(fragment(), "<p>a <b>b</b>", TParserRoute::InProcess, {64, 0}); },
        [] { (void)ReadHtmlGuarded(fragment(), kUnreadable, TParserRoute::Child); },
    };
    for (const auto& reading : before) {
        EXPECT_EXIT(
            {
                reading();
                failCheck(1);
            },
            testing::KilledBySignal(SIGABRT), message);
    }
}
