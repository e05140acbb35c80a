#include "chapters/ChapterEditor.h"
#include "chapters/TextPositions.h"

#include <QAbstractTextDocumentLayout>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QScrollBar>
#include <QTextCursor>
#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// "Zoë said “naïve” 😀" and a second line: letters of two bytes, quotes of three, an emoji of four
// bytes that takes two editor positions.
const std::string kMixed = "Zo\xC3\xAB said \xE2\x80\x9Cna\xC3\xAFve\xE2\x80\x9D \xF0\x9F\x98\x80\nline two";

} // namespace

TEST(ChapterEditor, TextAndLinesRoundTrip)
{
    TChapterEditor ed;
    EXPECT_EQ(ed.objectName(), "rtfEditor");
    EXPECT_TRUE(ed.Lines().empty());
    ed.SetText("one\r\ntwo\rthree\n\nfive");
    EXPECT_EQ(ed.Text(), "one\ntwo\nthree\n\nfive");
    EXPECT_EQ(ed.Lines(), (std::vector<std::string>{"one", "two", "three", "", "five"}));
    // A line break after the last line is an empty last line; long lines stay one line however
    // they are wrapped on screen.
    const std::string longLine(5000, 'w');
    ed.SetLines({longLine, ""});
    EXPECT_EQ(ed.Lines(), (std::vector<std::string>{longLine, ""}));
    // Non-breaking spaces survive (a plain-text export of the widget would turn them into blanks).
    ed.SetText("a\xC2\xA0" "b");
    EXPECT_EQ(ed.Text(), "a\xC2\xA0" "b");
}

TEST(ChapterEditor, PositionsCountCharactersNotBytes)
{
    TChapterEditor ed;
    ed.SetText(kMixed);
    EXPECT_EQ(ed.TextLength(), Utf16Length(kMixed));
    EXPECT_EQ(ed.TextLength(), static_cast<int>(QString::fromStdString(kMixed).size()));

    const std::size_t naive = kMixed.find("na");
    const int pos = ed.PosOfByteOffset(naive);
    EXPECT_EQ(pos, 10); // "Zoë said “" is ten characters
    EXPECT_EQ(ed.ByteOffsetOfPos(pos), naive);
    EXPECT_EQ(ed.Search("naïve", 0, -1, {}).Start, pos);

    // The emoji takes two positions; a position inside it maps to its start.
    const std::size_t emoji = kMixed.find("\xF0");
    const int emojiPos = Utf16PosOfByte(kMixed, emoji);
    EXPECT_EQ(BytePosOfUtf16(kMixed, emojiPos + 1), emoji);
    EXPECT_EQ(BytePosOfUtf16(kMixed, emojiPos + 2), emoji + 4);
    EXPECT_EQ(ed.Search("line", 0, -1, {}).Start, emojiPos + 3); // emoji, line break
    EXPECT_EQ(BytePosOfUtf16(kMixed, 100000), kMixed.size());
    // An offset inside a character counts as its start.
    EXPECT_EQ(Utf16PosOfByte(kMixed, 3), 2);
}

TEST(ChapterEditor, SelectionStartLengthAndText)
{
    TChapterEditor ed;
    ed.SetText(kMixed);
    ed.SetSelStart(10);
    ed.SetSelLength(5);
    EXPECT_EQ(ed.SelStart(), 10);
    EXPECT_EQ(ed.SelLength(), 5);
    EXPECT_EQ(ed.SelText(), "na\xC3\xAFve");
    // Setting the start collapses the selection.
    ed.SetSelStart(3);
    EXPECT_EQ(ed.SelLength(), 0);

    // Replacing the selection leaves the inserted text selected; a line break inside counts one.
    ed.SetSelStart(0);
    ed.SetSelLength(3);
    ed.SetSelText("\xC3\x89mile\r\nand");
    EXPECT_EQ(ed.SelStart(), 0);
    EXPECT_EQ(ed.SelLength(), 9);
    EXPECT_EQ(ed.SelText(), "\xC3\x89mile\nand");
    EXPECT_EQ(ed.Lines().front(), "\xC3\x89mile");

    // Selections across lines read back with LF.
    ed.SetText("ab\ncd");
    ed.SetSelStart(1);
    ed.SetSelLength(3);
    EXPECT_EQ(ed.SelText(), "b\nc");
    ed.SetSelStart(99);
    EXPECT_EQ(ed.SelStart(), 5);
}

TEST(ChapterEditor, SearchWithCaseWholeWordAndRange)
{
    TChapterEditor ed;
    //        0         1         2         3         4         5
    //        0123456789012345678901234567890123456789012345678901234
    ed.SetText("Don't go, don well-known wells Well_done WELL end");
    struct Case {
        const char* needle;
        int start;
        int length;
        bool matchCase;
        bool wholeWord;
        int expected;
    };
    const Case cases[] = {
        {"Don", 0, -1, true, false, 0},
        {"Don", 0, -1, true, true, -1},    // "Don't" is one word
        {"don", 0, -1, false, true, 10},
        {"well", 0, -1, true, true, 14},   // a hyphen separates words
        {"known", 0, -1, true, true, 19},
        {"Well", 0, -1, true, true, 31},   // so does an underscore
        {"well", 15, -1, false, true, 31},
        {"well", 15, -1, true, true, -1},
        {"WELL", 0, -1, true, true, 41},
        {"end", 0, -1, true, true, 46},    // at the very end of the text
        {"Don't", 0, -1, true, true, 0},   // at the very start
        {"wells", 0, 30, true, false, 25},
        {"wells", 0, 29, true, false, -1}, // the hit must lie inside the range
        {"go", 6, 3, true, true, 6},
        {"missing", 0, -1, false, false, -1},
        {"", 0, -1, false, false, -1},
        {"end", 60, -1, false, false, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ed.Search(c.needle, c.start, c.length, {c.matchCase, c.wholeWord}).Start, c.expected)
            << c.needle << " from " << c.start;

    // Letters outside ASCII are word characters; a curly apostrophe joins words too, unless a
    // possessive or contraction ending follows it ("it's" holds the word "it").
    ed.SetText("caf\xC3\xA9s caf\xC3\xA9 don\xE2\x80\x99t don it\xE2\x80\x99s");
    EXPECT_EQ(ed.Search("caf", 0, -1, {false, true}).Start, -1);
    EXPECT_EQ(ed.Search("CAF\xC3\x89", 0, -1, {false, true}).Start, 6);
    EXPECT_EQ(ed.Search("don", 0, -1, {true, true}).Start, 17);
    EXPECT_EQ(ed.Search("it", 0, -1, {true, true}).Start, 21);
}

TEST(ChapterEditor, SearchFindsWhatTheReaderSeesAndSaysHowLongItIs)
{
    TChapterEditor ed;
    // "café" with its accent typed apart (five units), Greek, Cyrillic and a Japanese sentence.
    ed.SetText("Un cafe\u0301 noir. \u03A3\u03BF\u03C6\u03AF\u03B1 \u0401\u043B\u043A\u0430 "
               "\u6642\u8A08\u306F\u4E09\u6642\u306B");
    const struct {
        const char* needle;
        bool matchCase, wholeWord;
        qsizetype start, length;
    } cases[] = {
        {"caf\u00E9", true, true, 3, 5},
        {"CAF\u00C9", false, true, 3, 5},
        {"cafe", false, false, -1, 0}, // the letter without its accent is another letter
        {"\u03C3\u03BF\u03C6\u03AF\u03B1", false, true, 15, 5},
        {"\u03C3\u03BF\u03C6\u03AF\u03B1", true, true, -1, 0},
        {"\u0451\u043B\u043A\u0430", false, true, 21, 4},
        {"\u4E09\u6642", true, true, 29, 2}, // a word where it stands in a script without spaces
    };
    for (const auto& c : cases) {
        const TTextSpan hit = ed.Search(c.needle, 0, -1, {c.matchCase, c.wholeWord});
        EXPECT_EQ(hit.Start, c.start) << c.needle;
        if (hit.Found())
            EXPECT_EQ(hit.Length, c.length) << c.needle;
    }
}

// Replace All replaces the hits of the text as it stood, in one step to undo, and every search
// after it, or after the writer's own typing, reads the text as it now is.
TEST(ChapterEditor, ReplaceAllReplacesTheHitsOfTheTextAsItStoodInOneStepToUndo)
{
    TChapterEditor ed;
    const std::string text = "Port and port, portside port\nPORT port.";
    ed.SetText(text);
    const auto with = [](const std::string& replacement) {
        return [replacement](const std::string&) { return replacement; };
    };
    EXPECT_EQ(ed.ReplaceAll("port", 0, {true, true}, with("port of call")), 3);
    EXPECT_EQ(ed.Text(), "Port and port of call, portside port of call\nPORT port of call.");
    // The last replacement is selected.
    EXPECT_EQ(ed.SelStart(), 50);
    EXPECT_EQ(ed.SelText(), "port of call");
    // The key follows the replacements: a search finds the text as it now is.
    EXPECT_EQ(ed.Search("call", 0, -1, {true, true}).Start, 17);
    EXPECT_EQ(ed.Search("port", 14, -1, {true, true}).Start, 32);
    ed.Undo();
    EXPECT_EQ(ed.Text(), text) << "one step undoes every replacement";
    EXPECT_EQ(ed.Search("call", 0, -1, {false, false}).Start, -1);

    // Each replacement is made of the text found, and the search goes on from a start.
    EXPECT_EQ(ed.ReplaceAll("port", 10, {false, true}, [](const std::string& found) { return "[" + found + "]"; }), 3);
    EXPECT_EQ(ed.Text(), "Port and port, portside [port]\n[PORT] [port].");
    EXPECT_EQ(ed.ReplaceAll("missing", 0, {false, false}, with("x")), 0);

    // What the writer types after a search is searched too.
    ed.SetText("one two");
    EXPECT_EQ(ed.Search("three", 0, -1, {}).Start, -1);
    QTextCursor typing(ed.document());
    typing.movePosition(QTextCursor::End);
    typing.insertText(QStringLiteral(" three"));
    EXPECT_EQ(ed.Search("three", 0, -1, {}).Start, 8);
}

TEST(ChapterEditor, CharacterAttributesOfARange)
{
    TChapterEditor ed;
    ed.SetEditorFont("DejaVu Sans", 11, clBlack);
    ed.SetText("a [B]bold[/B] b");
    ed.SetModified(false);

    TFontParams red;
    ASSERT_TRUE(ed.GetTextAttributes(2, red));
    EXPECT_EQ(red.Color, clBlack);
    EXPECT_FALSE(red.HasBkClr);
    EXPECT_EQ(red.Size, 11);
    red.Color = clRed;
    red.Bold = true;
    ed.SetTextAttributes(2, 3, red);

    TFontParams at;
    ASSERT_TRUE(ed.GetTextAttributes(4, at));
    EXPECT_EQ(at.Color, clRed);
    EXPECT_TRUE(at.Bold);
    ASSERT_TRUE(ed.GetTextAttributes(5, at));
    EXPECT_EQ(at.Color, clBlack);
    EXPECT_FALSE(at.Bold);

    TFontParams comment = at;
    comment.Color = clGreen;
    comment.Italic = true;
    comment.HasBkClr = true;
    comment.BkColor = clSilver;
    ed.SetTextAttributes(0, 1, comment);
    ASSERT_TRUE(ed.GetTextAttributes(0, at));
    EXPECT_TRUE(at.Italic);
    EXPECT_TRUE(at.HasBkClr);
    EXPECT_EQ(at.BkColor, clSilver);

    // Looks are for the eye only: text and modified state are untouched.
    EXPECT_EQ(ed.Text(), "a [B]bold[/B] b");
    EXPECT_FALSE(ed.Modified());
    EXPECT_FALSE(ed.GetTextAttributes(ed.TextLength(), at));
    EXPECT_FALSE(ed.GetTextAttributes(-1, at));
}

TEST(ChapterEditor, ZoomScalesTheShownFontOnly)
{
    TChapterEditor ed;
    ed.SetEditorFont("DejaVu Sans", 10, clBlack);
    ed.SetZoomFactor(1.5);
    EXPECT_DOUBLE_EQ(ed.ZoomFactor(), 1.5);
    EXPECT_DOUBLE_EQ(ed.font().pointSizeF(), 15.0);
    EXPECT_DOUBLE_EQ(ed.FontSize(), 10.0);
    ed.SetZoomFactor(0);
    EXPECT_DOUBLE_EQ(ed.ZoomFactor(), 1.0 / 64.0);
    ed.SetZoomFactor(1000);
    EXPECT_DOUBLE_EQ(ed.ZoomFactor(), 64.0);
}

TEST(ChapterEditor, ScrollPositions)
{
    TChapterEditor ed;
    ed.resize(200, 100);
    ed.show();
    std::vector<std::string> lines(300, "line of text");
    ed.SetLines(lines);
    QCoreApplication::processEvents();
    ASSERT_GT(ed.verticalScrollBar()->maximum(), 50);
    ed.SetVertScrollPos(50);
    EXPECT_EQ(ed.VertScrollPos(), 50);
    EXPECT_EQ(ed.HorzScrollPos(), 0);
}

TEST(ChapterEditor, ALayoutPauseEndsWithTheLastTextLaidOutInTheLastWrapModeAskedFor)
{
    TChapterEditor ed;
    ed.resize(200, 100);
    ed.show();
    ed.SetWrapMode(QTextEdit::WidgetWidth);
    const std::string line = "a line long enough to wrap at least once in a narrow editor window";
    const auto height = [&ed] { return ed.document()->documentLayout()->documentSize().height(); };
    {
        TChapterEditor::TLayoutPause pause(ed);
        ed.SetWrapMode(QTextEdit::NoWrap);
        ed.SetLines(std::vector<std::string>(40, line));
        EXPECT_EQ(ed.lineWrapMode(), QTextEdit::WidgetWidth) << "the mode waits for the end of the pause";
        {
            TChapterEditor::TLayoutPause inner(ed);
            ed.SetLines(std::vector<std::string>(60, line));
        }
        EXPECT_EQ(height(), 0) << "nothing laid out while a pause lasts";
        ed.SetWrapMode(QTextEdit::WidgetWidth);
    }
    EXPECT_EQ(ed.lineWrapMode(), QTextEdit::WidgetWidth);
    const qreal wrapped = height();
    EXPECT_GT(wrapped, 0);

    {
        TChapterEditor::TLayoutPause pause(ed);
        ed.SetWrapMode(QTextEdit::NoWrap);
    }
    EXPECT_EQ(ed.lineWrapMode(), QTextEdit::NoWrap);
    EXPECT_GT(height(), 0);
    EXPECT_LT(height(), wrapped) << "60 lines, each on one line of the display now";
}

TEST(ChapterEditor, PlainPasteCleansTextAndPlacesTheCaretAfterIt)
{
    TChapterEditor ed;
    ed.SetText("say X now");
    ed.SetSelStart(4);
    ed.SetSelLength(1);
    ed.PastePlainText("\xE2\x80\x9CHi\xE2\x80\x9D \xE2\x80\x94 it\x92s `x`\r\nnext");
    EXPECT_EQ(ed.Text(), "say \"Hi\" - it's -x-\nnext now");
    EXPECT_EQ(ed.SelLength(), 0);
    EXPECT_EQ(ed.SelStart(), 24);

    // Keyboard paste and drops take the same way.
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xE2\x80\x98q\xE2\x80\x99"));
    ed.SetText("");
    ed.paste();
    EXPECT_EQ(ed.Text(), "'q'");
    ed.SetText("");
    EXPECT_TRUE(ed.PasteFromClipboard());
    EXPECT_EQ(ed.Text(), "'q'");
    QGuiApplication::clipboard()->clear();
    EXPECT_FALSE(ed.PasteFromClipboard());

    // Rich text offered by the clipboard arrives as plain text.
    auto* mime = new QMimeData;
    mime->setHtml("<b>bold</b>");
    mime->setText("bold");
    QGuiApplication::clipboard()->setMimeData(mime);
    ed.SetText("");
    ed.paste();
    EXPECT_EQ(ed.Text(), "bold");
    TFontParams at;
    ASSERT_TRUE(ed.GetTextAttributes(0, at));
    EXPECT_FALSE(at.Bold);
}

// A read-only editor (no chapter shown, a posted chapter or one out with the editor) refuses every
// change a command can ask of it and says so; writable, the same changes go in.
TEST(ChapterEditor, AReadOnlyEditorRefusesEveryChangeAndSaysSo)
{
    struct Change {
        const char* name;
        std::function<bool(TChapterEditor&)> change;
    };
    const Change changes[] = {
        {"replace the selection", [](TChapterEditor& ed) { return ed.SetSelText("new"); }},
        {"plain paste", [](TChapterEditor& ed) { return ed.PastePlainText("pasted"); }},
        {"paste from the clipboard", [](TChapterEditor& ed) { return ed.PasteFromClipboard(); }},
        {"whole text", [](TChapterEditor& ed) { return ed.ChangeText("other"); }},
        {"whole text from a file", [](TChapterEditor& ed) { return ed.ChangeFileText("other\r\n"); }},
        {"whole lines", [](TChapterEditor& ed) { return ed.ChangeLines({"one", "two"}); }},
        {"cut", [](TChapterEditor& ed) { return ed.Cut(); }},
        {"replace all", [](TChapterEditor& ed) {
             return ed.ReplaceAll("words", 0, {}, [](const std::string&) { return std::string("new"); }) == 1;
         }},
        {"a paste by Qt's own route", [](TChapterEditor& ed) {
             const std::string before = ed.Text();
             ed.paste();
             return ed.Text() != before;
         }},
    };
    for (const Change& c : changes)
        for (bool readOnly : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (readOnly ? ", read-only" : ", writable"));
            QGuiApplication::clipboard()->setText(QStringLiteral("on the clipboard"));
            TChapterEditor ed;
            ed.SetText("Kept words.");
            ed.SetSelStart(5);
            ed.SetSelLength(5);
            ed.setReadOnly(readOnly);
            EXPECT_EQ(ed.TakesText(), !readOnly);
            EXPECT_EQ(c.change(ed), !readOnly);
            EXPECT_EQ(ed.Text() == "Kept words.", readOnly) << ed.Text();
            if (readOnly) {
                EXPECT_FALSE(ed.Modified());
                EXPECT_EQ(ed.SelStart(), 5) << "the selection stays";
                EXPECT_EQ(ed.SelLength(), 5);
                EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("on the clipboard"));
            }
        }
}

// Undo and redo wait while the editor is read-only and work again once it is writable.
TEST(ChapterEditor, UndoAndRedoWaitForAWritableEditor)
{
    TChapterEditor ed;
    ed.SetText("Kept.");
    ed.SetSelStart(0);
    ASSERT_TRUE(ed.SetSelText("New "));
    ed.setReadOnly(true);
    ed.Undo();
    EXPECT_EQ(ed.Text(), "New Kept.");
    ed.setReadOnly(false);
    ed.Undo();
    EXPECT_EQ(ed.Text(), "Kept.");
    ed.setReadOnly(true);
    ed.Redo();
    EXPECT_EQ(ed.Text(), "Kept.");
    ed.setReadOnly(false);
    ed.Redo();
    EXPECT_EQ(ed.Text(), "New Kept.");
}

// Whatever a command puts into the chapter (a macro from the settings, a snippet, a whole text or
// its lines) passes the one rule of what text is: a control character goes, a vertical tab, a form
// feed or a next-line character breaks the line; the selection is what went in.
TEST(ChapterEditor, WhatACommandPutsInHoldsNoControlCharacter)
{
    const struct {
        const char* what;
        std::function<bool(TChapterEditor&)> change;
        const char* text;
    } changes[] = {
        {"a macro's caption", [](TChapterEditor& ed) { return ed.SetSelText("#BE\x1ATA#"); }, "Kept #BETA#words."},
        {"a text with DEL and a C1 control",
         [](TChapterEditor& ed) { return ed.SetSelText("a\x7F" "b\xC2\x90" "c"); }, "Kept abcwords."},
        {"a text with line breaks of other kinds",
         [](TChapterEditor& ed) { return ed.SetSelText("one\x0Btwo\x0C" "three\xC2\x85" "four"); },
         "Kept one\ntwo\nthree\nfourwords."},
        {"a whole text", [](TChapterEditor& ed) { return ed.ChangeText(std::string("Bell\x07 and\0 end\x1A", 15)); }, "Bell and end"},
        {"whole lines", [](TChapterEditor& ed) { return ed.ChangeLines({"o\x1Bne", "t\x7Fwo"}); }, "one\ntwo"},
    };
    for (const auto& c : changes) {
        SCOPED_TRACE(c.what);
        TChapterEditor ed;
        ed.SetText("Kept words.");
        ed.SetSelStart(5);
        ed.SetSelLength(0);
        ASSERT_TRUE(c.change(ed));
        EXPECT_EQ(ed.Text(), c.text);
    }
    TChapterEditor ed;
    ed.SetText("ab");
    ed.SetSelStart(1);
    ASSERT_TRUE(ed.SetSelText("x\x1Ay\x07z"));
    EXPECT_EQ(ed.SelStart(), 1);
    EXPECT_EQ(ed.SelText(), "xyz");
}
