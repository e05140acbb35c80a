/*
 * Checks how scene headings in a chapter's text become rows with word counts. The first tests hand
 * plain strings to ScanScenes with a simple counter, so the expected numbers can be worked out by
 * hand. The selector tests then build a studio window whose loaded chapter has two scenes, alter
 * the editor and call the actions and timer handlers directly, so no test waits for a timer. The
 * last test treats the scene dialog's OK button the same way.
 */
#include "chapters/ChapterToolDialogs.h"
#include "chapters/SceneScan.h"
#include "ChapterToolsTestSupport.h"

#include <QCoreApplication>
#include <QImage>
#include <QListWidget>
#include <QTextCursor>
#include <functional>
#include <QTextDocument>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

// Counts runs of bytes above the space character, so tabs and line breaks separate words too. A
// heading joined to its tags without a blank is a single word, which is why a scene with a
// one-word heading and three words after it counts 4.
int words(const std::string& s)
{
    int n = 0;
    bool in = false;
    for (char c : s) {
        // Where char is signed, a UTF-8 byte of 0x80 or more is negative; without the cast it
        // would pass for a blank and split a word.
        const bool blank = static_cast<unsigned char>(c) <= ' ';
        n += !blank && !in;
        in = !blank;
    }
    return n;
}

std::vector<std::string> rowTexts(const std::string& text)
{
    std::vector<std::string> out;
    for (const TSceneRow& r : ScanScenes(text, words))
        out.push_back(r.Text);
    return out;
}

} // namespace

TEST(SceneScan, RowsFollowTheHeadingsAndTheirRules)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> rows;
    };
    // The counts take in the heading: Dusk and Quay joined by a tag make one word, and the two
    // words after them bring it to 3. A scene ends at the next opening tag even when that tag
    // yields no row. So One counts itself and a, which is 2, up to the blank heading, and the
    // unclosed tag at the end adds nothing.
    const Case cases[] = {
        {"no scene", "Just prose here.", {}},
        {"lower-case tags and a line break in the heading", "[scene]Dusk[br]Quay[/scene] one two",
         {"Dusk - Quay : (3) Words."}},
        {"a heading ending in a line break has no trailing dash", "[SCENE]Dusk[BR][/SCENE] a b", {"Dusk : (3) Words."}},
        {"tags inside the heading are stripped", "[SCENE][B]Bold[/B] start[/SCENE]", {"Bold start : (2) Words."}},
        {"a one-character heading gets no row, later scenes do",
         "[SCENE]X[/SCENE] a [SCENE]Second[/SCENE] b c", {"Second : (3) Words."}},
        {"a blank heading ends the scan", "[SCENE]One[/SCENE] a [SCENE]   [/SCENE] b [SCENE]Three[/SCENE] c",
         {"One : (2) Words."}},
        {"an opening tag without a closing one at the end", "[SCENE]One[/SCENE] a b [SCENE]", {"One : (3) Words."}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowTexts(c.text), c.rows) << c.name;
}

TEST(SceneScan, EachCountRunsFromItsHeadingToTheNextSceneAndTheLastToTheEnd)
{
    const std::string text = "Before.\n[SCENE]One[/SCENE] a b c\n[SCENE]Two[/SCENE] d e";
    const auto rows = ScanScenes(text, words);
    ASSERT_EQ(rows.size(), 2u);
    // The range is half open: it starts at the opening tag, leaving out the text before the first
    // scene, and stops just before the next tag, line break included.
    EXPECT_EQ(text.substr(rows[0].RangeStart, rows[0].RangeEnd - rows[0].RangeStart), "[SCENE]One[/SCENE] a b c\n");
    EXPECT_EQ(rows[0].Words, 4);
    EXPECT_EQ(rows[1].RangeEnd, text.size());
    EXPECT_EQ(rows[1].Words, 3);
    EXPECT_EQ(text.substr(rows[1].HeadingByte, 3), "Two");
}

TEST(SceneScan, ThousandsAreGroupedInTheRow)
{
    std::string text = "[SCENE]Long[/SCENE]";
    for (int i = 0; i < 1200; ++i)
        text += " w";
    // The 1,200 loose words plus the heading, which counts as one.
    EXPECT_EQ(rowTexts(text), std::vector<std::string>{"Long : (1,201) Words."});
}

TEST(SceneSelector, ListsTheShownChapterAndJumpsToAHeading)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    ASSERT_TRUE(s.loaded);
    QListWidget& lb = *s.w.ui.lbSceneSelector;

    const std::vector<std::string> shown = s.editor().Lines();
    s.w.ui.pnlScene->hide();
    s.editor().SetText("No scenes now.");
    s.tools().actSceneRefreshSelectorExecute();
    s.tools().tmrUpdateScenesTimer();
    EXPECT_EQ(lb.count(), 2) << "nothing runs while the panel is hidden";

    s.editor().SetLines(shown);
    s.w.ui.pnlScene->show();
    s.tools().actSceneRefreshSelectorExecute();
    ASSERT_EQ(lb.count(), 2);
    EXPECT_EQ(lb.item(0)->text(), QStringLiteral("Dusk - Quay : (13) Words."));
    EXPECT_EQ(lb.item(1)->text(), QStringLiteral("Dock : (8) Words."));
    EXPECT_FALSE(s.w.EditorBusy);

    // The offset stored is the editor's own caret position of the heading, line breaks counting one.
    lb.setCurrentRow(1);
    s.tools().lbSceneSelectorClick();
    const int caret = s.editor().SelStart();
    EXPECT_EQ(s.editor().toPlainText().mid(caret, 4), QStringLiteral("Dock"));

    // The selected row survives a rebuild and the caret stays where it is.
    s.editor().SetSelStart(3);
    s.tools().actSceneRefreshSelectorExecute();
    EXPECT_EQ(lb.currentRow(), 1);
    EXPECT_EQ(s.editor().SelStart(), 3);

    // A busy editor pass keeps the list as it was.
    s.editor().SetText("No scenes now.");
    // The text has no scene any more, so two remaining rows prove that the click rebuilt nothing.
    // The same click empties the list once the flag is cleared.
    s.w.EditorBusy = true;
    s.tools().btnDoScenesClick();
    EXPECT_EQ(lb.count(), 2);
    s.w.EditorBusy = false;
    s.tools().btnDoScenesClick();
    EXPECT_EQ(lb.count(), 0);
}

TEST(SceneSelector, CountsFollowTypingOnTheCountsTick)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    ASSERT_TRUE(s.loaded);
    QListWidget& lb = *s.w.ui.lbSceneSelector;
    s.w.ui.pnlScene->show();
    s.tools().actSceneRefreshSelectorExecute();
    ASSERT_EQ(lb.count(), 2);
    lb.setCurrentRow(1);
    // Held to tell an update in place, which keeps this item, from a rebuild, which would put
    // another one in its row.
    QListWidgetItem* kept = lb.item(1);

    QTextCursor end(s.editor().document());
    end.movePosition(QTextCursor::End);
    // The cursor moves along with what it inserts, so it is still at the end for the second
    // insertion. Dock grows from 8 to 11 words.
    end.insertText(QStringLiteral(" three more words"));
    s.tools().RefreshSceneCounts();
    EXPECT_EQ(lb.item(1)->text(), QStringLiteral("Dock : (11) Words."));
    EXPECT_EQ(lb.item(1), kept) << "the same scenes keep their rows";
    EXPECT_EQ(lb.currentRow(), 1);

    end.insertText(QStringLiteral("\n[SCENE]Night[/SCENE] late"));
    s.tools().RefreshSceneCounts();
    ASSERT_EQ(lb.count(), 3);
    EXPECT_EQ(lb.item(2)->text(), QStringLiteral("Night : (2) Words."));
    EXPECT_FALSE(s.w.EditorBusy);
}

TEST(SceneSelector, RowsShowTheScenePictureInTheEditorsColours)
{
    ScriptedAnswerer answers;
    HarbourStudio s;
    ASSERT_TRUE(s.loaded);
    // A dark theme: the rows follow the editor, not the list's own palette.
    const TColor back = 0x302010;
    s.editor().SetBackgroundColor(back);
    s.editor().SetEditorFont(s.editor().FontName(), s.editor().FontSize(), clYellow);
    s.w.show();
    s.w.ui.pnlScene->show();
    s.tools().actSceneRefreshSelectorExecute();
    QListWidget& lb = *s.w.ui.lbSceneSelector;
    ASSERT_EQ(lb.count(), 2);
    lb.setCurrentRow(1);
    // Lets pending show and layout events run before row positions are read and the list is
    // grabbed.
    QCoreApplication::processEvents();

    const QRect first = lb.visualItemRect(lb.item(0));
    EXPECT_EQ(first.height(), 22);
    const QImage shot = lb.viewport()->grab().toImage();
    const int right = lb.viewport()->width() - 2; // past the text, inside the row
    EXPECT_EQ(shot.pixelColor(right, first.center().y()), ToQColor(back));
    EXPECT_EQ(shot.pixelColor(right, lb.visualItemRect(lb.item(1)).center().y()), lb.palette().color(QPalette::Highlight));
    // Some of the picture 4 pixels from the left, and the heading in the editor's yellow after it.
    const auto found = [&](int from, int to, const std::function<bool(const QColor&)>& wanted) {
        for (int x = from; x < to; ++x)
            for (int y = first.top(); y <= first.bottom(); ++y)
                if (wanted(shot.pixelColor(x, y)))
                    return true;
        return false;
    };
    EXPECT_FALSE(found(0, 4, [&](const QColor& c) { return c != ToQColor(back); })) << "nothing left of the picture";
    EXPECT_TRUE(found(4, 26, [&](const QColor& c) { return c != ToQColor(back); }));
    // Thresholds instead of an exact yellow allow for blended pixels at the edges of the letters.
    EXPECT_TRUE(found(34, 200, [](const QColor& c) { return c.red() > 200 && c.green() > 200 && c.blue() < 100; }));
}

TEST(SceneDialog, OkNeedsMoreThanBlanksAndLineBreaks)
{
    TfrmDLGScene dlg;
    dlg.memScene->setPlainText(QStringLiteral("  \n\t \n"));
    // The enabled state is worked out in this handler, so it has to run again after the text
    // changes.
    dlg.tmrUpdateTimer();
    EXPECT_FALSE(dlg.btnOK->isEnabled());
    dlg.memScene->setPlainText(QStringLiteral(" Night falls "));
    dlg.tmrUpdateTimer();
    EXPECT_TRUE(dlg.btnOK->isEnabled());
}
