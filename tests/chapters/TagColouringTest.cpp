#include "chapters/ChapterEditor.h"
#include "chapters/TagColouring.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>

namespace {

// One letter per editor position: '.' base, 'T' tag, 'C' comment.
std::string looks(const TChapterEditor& ed, const TTagColouring& c)
{
    std::string out;
    for (int i = 0; i < ed.TextLength(); ++i)
        out += c.LookAt(i) == TTagColouring::Tag ? 'T' : c.LookAt(i) == TTagColouring::Comment ? 'C' : '.';
    return out;
}

std::string coloured(const std::string& text)
{
    TChapterEditor ed;
    TTagColouring c(ed);
    ed.SetText(text);
    c.ColourAll();
    return looks(ed, c);
}

} // namespace

TEST(TagColouring, MarksTagsAndCommentsByTheirRules)
{
    struct Case {
        const char* name;
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {"pairs in any case", "a [b]x[/B] [Speech]", "..TTT.TTTT.TTTTTTTT"},
        // The character after a match never starts the next one.
        {"twin tags: only the first", "[B][B]x", "TTT...."},
        // A tag right after another's line keeps its whole colour, whatever the pair order.
        {"neighbouring tags", "a[BR]\n[/SCENE]/*c*/[B]", ".TTTT.TTTTTTTTCCCCCTTT"},
        {"uncoloured tags", "[UL][HR][URL=x]", "..............."},
        {"comment over lines", "a /* b\nc */ d", "..CCCCCCCCC.."},
        {"a closing mark first stops all comments", "*/ a /* b */", "............"},
        {"two comments", "/*a*/ /*b*/", "CCCCC.CCCCC"},
        {"footnote and ignore pairs", "[fn07]n[/FN07][ignore]", "TTTTTT.TTTTTTTTTTTTTTT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(coloured(c.text), c.expected);
    }
}

TEST(TagColouring, ColoursAreForTheEyeOnly)
{
    TChapterEditor ed;
    TTagColouring c(ed);
    ed.SetText("one [B]two[/B] /* three */");
    ed.SetModified(false);
    const int undoSteps = ed.document()->availableUndoSteps();
    c.ColourAll();
    EXPECT_EQ(ed.document()->availableUndoSteps(), undoSteps) << "no undo step for colouring";
    EXPECT_FALSE(ed.Modified());
    EXPECT_EQ(ed.Text(), "one [B]two[/B] /* three */");

    // The display layer carries the colours: red tags, green italic comments on silver.
    const QList<QTextLayout::FormatRange> ranges = ed.document()->begin().layout()->formats();
    ASSERT_EQ(ranges.size(), 3);
    EXPECT_EQ(ranges[0].start, 4);
    EXPECT_EQ(ranges[0].length, 3);
    EXPECT_EQ(ranges[0].format.foreground().color(), QColor(Qt::red));
    EXPECT_EQ(ranges[2].start, 15);
    EXPECT_EQ(ranges[2].format.foreground().color(), QColor(0, 0x80, 0));
    EXPECT_TRUE(ranges[2].format.fontItalic());
    EXPECT_EQ(ranges[2].format.background().color(), QColor(0xC0, 0xC0, 0xC0));

    // Typing before a tag moves its colour with it; a reset clears everything.
    QTextCursor cur(ed.document());
    cur.insertText(QStringLiteral("xx"));
    EXPECT_EQ(c.LookAt(6), TTagColouring::Tag);
    EXPECT_EQ(c.LookAt(5), TTagColouring::Base);
    c.ResetAll();
    EXPECT_EQ(looks(ed, c), std::string(static_cast<std::size_t>(ed.TextLength()), '.'));
    EXPECT_TRUE(ed.document()->begin().layout()->formats().isEmpty());
}

// A long chapter is coloured again on keys typed after a tag: only the lines whose colours
// change are drawn again, and a pass with nothing typed since draws nothing.
TEST(TagColouring, APassDrawsOnlyTheLinesWhoseColoursChanged)
{
    // Notes the lines drawn.
    struct Spy : TTagColouring {
        using TTagColouring::TTagColouring;
        std::vector<int> drawn;
        void highlightBlock(const QString& text) override
        {
            drawn.push_back(currentBlock().blockNumber());
            TTagColouring::highlightBlock(text);
        }
    };
    TChapterEditor ed;
    Spy c(ed);
    ed.SetText("one [B]two\nthree four\nfive [/B] six");
    c.ColourAll();
    std::vector<int>& drawn = c.drawn;
    drawn.clear();
    c.ColourAll();
    EXPECT_TRUE(drawn.empty()) << "nothing typed: nothing drawn";

    // "[I" becomes "[I]" on the second line.
    QTextCursor cur(ed.document()->findBlockByNumber(1));
    cur.insertText(QStringLiteral("[I"));
    drawn.clear();
    c.ColourAll();
    EXPECT_TRUE(drawn.empty()) << "no colour changed";
    cur.insertText(QStringLiteral("]"));
    EXPECT_EQ(drawn, std::vector<int>{1}) << "the edited line, as typed";
    drawn.clear();
    c.ColourAll();
    EXPECT_EQ(drawn, std::vector<int>{1});
    EXPECT_EQ(looks(ed, c), "....TTT....TTT................TTTT....");
    EXPECT_EQ(ed.document()->findBlockByNumber(1).layout()->formats().size(), 1);
    EXPECT_EQ(ed.document()->findBlockByNumber(0).layout()->formats().size(), 1);
}
