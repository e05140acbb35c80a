/*
 * Exercises the modal boxes that ask or tell the writer something: number and text input, the
 * three question routines, the warning box in its four dresses and the plain message. Each test
 * queues steps in a ScriptedAnswerer and then calls a routine; the next queued step is handed a
 * ModalRequest with the live dialog and stands in for the user. A step may read widgets, send
 * events or let the box close itself, and the result in its ModalAnswer is what the routine turns
 * into its return value. What a step sees is mostly carried out through captured locals and
 * checked after the call, while asked() keeps the kind, caption and text of each request in order.
 */
#include "window/WriterLabel.h"
#include "core/AppTitle.h"
#include "window/uAsk.h"
#include "window/uDLGInputTXT.h"
#include "window/uWarning.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "harness/QtPrint.h"
#include "harness/ShownText.h"

#include <QApplication>
#include <QTextDocument>
#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QCheckBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCursor>
#include <QTextEdit>
#include <QMessageBox>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <climits>
#include <optional>

namespace {

using Step = ScriptedAnswerer::Step;
using platform::ModalAnswer;
using platform::ModalRequest;

// Types `text` into the input box as if pasted, then answers with `result`.
Step fillInput(const QString& text, int result)
{
    // Both values are captured by copy, because the step runs only when a box opens, long after
    // this function has returned.
    return [text, result](ModalRequest& req) {
        auto* edit = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"));
        EXPECT_NE(edit, nullptr);
        // EXPECT_NE records a failure without leaving the lambda, so the pointer still has to be
        // tested before it is used.
        if (edit)
            edit->setText(text);
        return ModalAnswer{result, QString()};
    };
}

// Delivers the key press synchronously, so a box that closes on it has already closed when this
// returns. A key the target ignores is passed on by Qt to its parent, which is how Escape sent to
// the line edit reaches the dialog.
void sendKey(QWidget* target, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &press);
}

// Shows the box, lets `act` work on it as a user would, and answers with whatever result the box
// gave itself (0, which the seam turns into the box's own reject, when it did not close).
Step actOnShown(std::function<void(QDialog&)> act)
{
    // The action is copied into the step for the same reason as in fillInput: temporaries passed
    // in are gone by the time the box opens.
    return [act](ModalRequest& req) {
        req.dialog->show();
        act(*req.dialog);
        // The result has to be read before hide(), since afterwards isVisible() could no longer
        // tell a box left open from one that closed itself. Clicking Yes, for example, leaves the
        // box invisible with result 6, and 6 is answered.
        const int result = req.dialog->isVisible() ? 0 : req.dialog->result();
        req.dialog->hide();
        return ModalAnswer{result, QString()};
    };
}

// Sends only the release, with no press before it, so the widget must react to the release alone.
// The held buttons are NoButton because on a release the left button is no longer down.
void clickRelease(QWidget* w)
{
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(2, 2), w->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &release);
}

} // namespace

TEST(InputNumber, ReturnsTheNumberOrMinusOneForEveryOtherAnswer)
{
    struct Case {
        const char* name;
        // Keeps two cases apart: nullopt leaves the default in the edit, while an empty QString
        // clears it before answering.
        std::optional<QString> typed; // nothing: left as the default
        int result;
        int expected;
    };
    // Only result 1 lets the text count, so 77 typed and then cancelled with 2 still gives -1.
    // Text that is no 32-bit number gives -1 as well: 2147483647 passes and 2147483648 does not. A
    // pasted -12 comes back as -12, so a negative return is not in itself a refusal.
    const Case cases[] = {
        {"cancel keeps no default", std::nullopt, 2, -1},
        {"closed window", std::nullopt, 0, -1},
        {"ok with the default", std::nullopt, 1, 5},
        {"ok with empty edit", QString(), 1, -1},
        {"leading zeros", QStringLiteral("0042"), 1, 42},
        {"pasted letters", QStringLiteral("12a"), 1, -1},
        {"largest 32-bit", QStringLiteral("2147483647"), 1, 2147483647},
        {"one above largest", QStringLiteral("2147483648"), 1, -1},
        {"pasted negative", QStringLiteral("-12"), 1, -12},
        {"typed then cancelled", QStringLiteral("77"), 2, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        if (c.typed)
            answers.then(fillInput(*c.typed, c.result));
        else
            answers.then(c.result);
        EXPECT_EQ(InputNumber("Chapters", "How many?", "5"), c.expected);
    }
}

// Covers the conversion on its own, without a box, where nullopt marks a refusal and so every int,
// negative ones included, remains a possible value.
TEST(InputNumber, ConversionTakesTheWholeTextInEveryBase)
{
    struct Case {
        const char* text;
        std::optional<int> expected;
    };
    // Leading blanks and one sign may precede the number, and the sign comes before the base
    // prefix: $ or 0x for hexadecimal, % for binary, & for octal. So "-$10" is -16, "%101" is 4 +
    // 1 = 5 and "&17" is 8 + 7 = 15. A digit outside the base, a trailing blank or a prefix with
    // no digits refuses the whole text. "$80000000" is 2147483648, one above INT_MAX, and is
    // refused rather than wrapped to a negative number.
    const Case cases[] = {
        {"0", 0},           {" \t7", 7},        {"+15", 15},     {"-2147483648", INT_MIN}, {"-2147483649", std::nullopt},
        {"$1F", 31},        {"0x1f", 31},       {"0XFF", 255},   {"-$10", -16},            {"%101", 5},
        {"&17", 15},        {"&8", std::nullopt}, {"%2", std::nullopt}, {"7 ", std::nullopt}, {"1.5", std::nullopt},
        {"", std::nullopt}, {"+", std::nullopt}, {"$", std::nullopt}, {"0x", std::nullopt},  {"99999999999999999999", std::nullopt},
        {"$80000000", std::nullopt}, {"$7FFFFFFF", INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseInt32(c.text), c.expected);
    }
}

TEST(InputText, ReturnsTheEditExactlyOnOkAndNothingOtherwise)
{
    ScriptedAnswerer answers;
    // Five steps serve the five calls below in this order: OK with padded text, result 2, result
    // 0, a real Escape and a real Return. The blanks around "Part One" must survive, as nothing is
    // trimmed. Return accepts the untouched default, "Draft", while the three ways out before it
    // all give an empty string.
    answers.then(fillInput(QStringLiteral("  Part One  "), 1))
        .then(2)
        .then(0)
        .then(actOnShown([](QDialog& dlg) { sendKey(dlg.findChild<QLineEdit*>(QStringLiteral("txtInput")), Qt::Key_Escape); }))
        .then(actOnShown([](QDialog& dlg) { sendKey(dlg.findChild<QLineEdit*>(QStringLiteral("txtInput")), Qt::Key_Return); }));
    EXPECT_EQ(InputText("Name", "Chapter name", "Draft"), "  Part One  ");
    EXPECT_EQ(InputText("Name", "Chapter name", "Draft"), "");
    EXPECT_EQ(InputText("Name", "Chapter name", "Draft"), "");
    EXPECT_EQ(InputText("Name", "Chapter name", "Draft"), "");
    EXPECT_EQ(InputText("Name", "Chapter name", "Draft"), "Draft");
}

TEST(InputBox, CaptionPromptAndDefaultAreShown)
{
    ScriptedAnswerer answers;
    QString shownDefault;
    // The first two boxes are simply accepted, as only their request records matter. The third
    // step reads the edit while the dialog exists and stores the text in a local that outlives it.
    answers.then(1).then(1).then([&](ModalRequest& req) {
        shownDefault = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"))->text();
        return ModalAnswer{2, QString()};
    });
    // Empty arguments make the box fall back on its own wording: the application title as caption
    // and a standard prompt for text or number.
    InputText("", "", "");
    InputNumber("", "", "");
    // Changing the title before the third call shows that a caption given by the caller wins over
    // it.
    SetApplicationTitle("Novel.quil");
    InputText("Rename", "New name", "Old name");
    // The title set here outlasts the call, so it is put back for the tests that expect
    // "Quillaro".
    SetApplicationTitle("Quillaro");

    // An ASSERT, not an EXPECT, because the lines below index three records and must not run with
    // fewer.
    ASSERT_EQ(answers.asked().size(), 3u);
    EXPECT_EQ(answers.asked()[0].kind, platform::ModalKind::Message);
    EXPECT_EQ(answers.asked()[0].name, QStringLiteral("frmDLGInput"));
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Quillaro"));
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral(" Enter Text:   "));
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral(" Enter Number :   "));
    EXPECT_EQ(answers.asked()[2].caption, QStringLiteral("Rename"));
    // A prompt given by the caller is padded too, with one blank before it and two after.
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral(" New name  "));
    EXPECT_EQ(shownDefault, QStringLiteral("Old name"));
}

TEST(InputBox, EmptyCaptionShowsTheCurrentApplicationTitle)
{
    ScriptedAnswerer answers;
    answers.then(2);
    // The title differs from the usual one, so the caption can match only if it is looked up when
    // the box opens.
    SetApplicationTitle("Novel.quil");
    InputNumber("", "Count", "");
    SetApplicationTitle("Quillaro");
    EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Novel.quil"));
}

TEST(InputBox, NumberModeRefusesTypedNonDigitsButNotPastedText)
{
    struct Case {
        const char* name;
        bool numberBox;
        QString expected;
    };
    // Both boxes get the keys 7, a, -, 9 and space, then a paste of "12a". The number box keeps 7
    // and 9 of the keys and all of the paste, giving "79" + "12a" = "7912a". The text box keeps
    // everything, giving "7a-9 " + "12a".
    const Case cases[] = {
        {"number box", true, QStringLiteral("7912a")},
        {"text box", false, QStringLiteral("7a-9 12a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString seen;
        ScriptedAnswerer answers;
        answers.then([&](ModalRequest& req) {
            auto* edit = req.dialog->findChild<QLineEdit*>(QStringLiteral("txtInput"));
            for (const auto& [key, text] : std::initializer_list<std::pair<int, QString>>{
                     {Qt::Key_7, QStringLiteral("7")}, {Qt::Key_A, QStringLiteral("a")},
                     {Qt::Key_Minus, QStringLiteral("-")}, {Qt::Key_9, QStringLiteral("9")},
                     {Qt::Key_Space, QStringLiteral(" ")}}) {
                // The event carries the character as well as the key code, because a line edit
                // inserts the event's text.
                QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
                QApplication::sendEvent(edit, &press);
            }
            QGuiApplication::clipboard()->setText(QStringLiteral("12a"));
            // Pasting brings in the text without a key press for each character, so it does not
            // meet the filter on typed keys. This is why InputNumber has to check the finished
            // text again.
            edit->paste();
            seen = edit->text();
            return ModalAnswer{2, QString()};
        });
        if (c.numberBox)
            InputNumber("", "", "");
        else
            InputText("", "", "");
        EXPECT_EQ(seen, c.expected);
    }
}

TEST(Ask, ReturnsSixForYesSevenForNoAndTwoWhenClosed)
{
    struct Case {
        const char* name;
        Step step;
        int expected;
    };
    // Answers with a bare number without showing the box, which tests how Ask maps results; the
    // actOnShown cases test which result the box gives itself.
    const auto plain = [](int r) { return Step([r](ModalRequest&) { return ModalAnswer{r, QString()}; }); };
    // Escape means No here and gives 7, but the title-bar button gives 2, so a caller can tell a
    // refusal from a box merely closed. A bare 0 also ends as 2.
    const Case cases[] = {
        {"yes", plain(6), 6},
        {"no", plain(7), 7},
        {"closed", plain(0), 2},
        {"enter", actOnShown([](QDialog& d) { sendKey(&d, Qt::Key_Return); }), 6},
        {"escape", actOnShown([](QDialog& d) { sendKey(&d, Qt::Key_Escape); }), 7},
        {"title-bar button", actOnShown([](QDialog& d) { d.close(); }), 2},
        {"yes button", actOnShown([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); }), 6},
        {"no button", actOnShown([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("BitBtn2"))->click(); }), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        answers.then(c.step);
        EXPECT_EQ(Ask("Save file first?"), c.expected);
    }
}

TEST(Ask, AQuestionThatCanBeCalledOffTakesEscapeAsCancel)
{
    struct Case {
        const char* name;
        Step step;
        int expected;
    };
    // The step keeps only the pointer to the name, which is sound because the callers pass string
    // literals, and those live as long as the program.
    const auto click = [](const char* name) {
        return actOnShown([name](QDialog& d) { d.findChild<QPushButton*>(QLatin1String(name))->click(); });
    };
    // Unlike in Ask, Escape gives 2 here, the same as Cancel and the title-bar button, so only the
    // No button gives 7.
    const Case cases[] = {
        {"enter", actOnShown([](QDialog& d) { sendKey(&d, Qt::Key_Return); }), 6},
        {"escape", actOnShown([](QDialog& d) { sendKey(&d, Qt::Key_Escape); }), 2},
        {"title-bar button", actOnShown([](QDialog& d) { d.close(); }), 2},
        {"yes button", click("BitBtn1"), 6},
        {"no button", click("BitBtn2"), 7},
        {"cancel button", click("BitBtn3"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        answers.then(c.step);
        EXPECT_EQ(AskYesNoCancel("Save file first?"), c.expected);
    }
    // The plain question offers no Cancel.
    ScriptedAnswerer answers;
    answers.then(actOnShown([](QDialog& d) {
        // The button exists in the plain question too and is merely hidden, so findChild still
        // finds it. isVisibleTo asks about the button's own state relative to the dialog.
        EXPECT_FALSE(d.findChild<QPushButton*>(QStringLiteral("BitBtn3"))->isVisibleTo(&d));
        sendKey(&d, Qt::Key_Escape);
    }));
    EXPECT_EQ(Ask("Okay to clear to new document?"), 7);
}

TEST(Ask, AQuestionThatDestroysWorkKeepsItOnEnter)
{
    struct Case {
        const char* name;
        Step step;
        int expected;
    };
    // Enter and Escape both give 7, so a habitual key press keeps the work. Of the ways tried
    // here, only clicking the Yes button gives 6.
    const Case cases[] = {
        {"enter", actOnShown([](QDialog& d) { sendKey(&d, Qt::Key_Return); }), 7},
        {"escape", actOnShown([](QDialog& d) { sendKey(&d, Qt::Key_Escape); }), 7},
        {"title-bar button", actOnShown([](QDialog& d) { d.close(); }), 2},
        {"yes button", actOnShown([](QDialog& d) { d.findChild<QPushButton*>(QStringLiteral("BitBtn1"))->click(); }), 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedAnswerer answers;
        answers.then(c.step);
        EXPECT_EQ(AskDefaultNo("Restore this version? There is no undo."), c.expected);
    }
}

TEST(Ask, ShowsTheQuestionWithItsLineBreaks)
{
    ScriptedAnswerer answers;
    QString memo;
    // The text is read from the widget as well as from the request, since the line break could be
    // lost in the display while the record still held it.
    answers.then([&](ModalRequest& req) {
        memo = req.dialog->findChild<QTextEdit*>(QStringLiteral("Memo1"))->toPlainText();
        return ModalAnswer{7, QString()};
    });
    Ask("Delete chapter?\nIt goes to the recycle bin.");
    EXPECT_EQ(answers.asked().at(0).caption, QStringLiteral("Question"));
    EXPECT_EQ(answers.asked().at(0).text, QStringLiteral("Delete chapter?\nIt goes to the recycle bin."));
    EXPECT_EQ(memo, QStringLiteral("Delete chapter?\nIt goes to the recycle bin."));
}

// A question keeps the designed box when it is short and grows to show all of itself within the
// screen when it is long, whichever of the three question routines asks it; only a question longer
// than the screen scrolls, in a box as high as the screen. The author can still resize the box.
TEST(Ask, GrowsToItsQuestionWithinTheScreen)
{
    // The size of a short question's box and also the minimum size of every box, so a question can
    // make the box larger but never smaller.
    const QSize designed(457, 122);
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    struct Case {
        const char* name;
        // The three question routines share one signature, so a function pointer lets a single
        // table drive them all.
        int (*ask)(const std::string&);
        int lines;
        bool grows;
        bool scrolls;
    };
    const Case cases[] = {
        {"short yes/no", Ask, 1, false, false},
        {"long yes/no", Ask, 25, true, false},
        {"long, No the default", AskDefaultNo, 25, true, false},
        {"long, with Cancel", AskYesNoCancel, 25, true, false},
        {"longer than the screen", Ask, 300, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string question;
        for (int i = 1; i <= c.lines; ++i)
            question += "Line " + std::to_string(i) + ": keep the copy in /home/writer/Documents/Quillaro/Backup/?\n";
        // A distinct last line that the step can search for, to learn whether the end of the
        // question is in sight.
        question += "Go on?";
        bool scrolls = true;
        bool lastInSight = false;
        QRect outer;
        QSize size, least, most;
        ScriptedAnswerer answers;
        answers.then(actOnShown([&](QDialog& d) {
            // Lets pending layout and resize events run first; measured earlier, the box might not
            // yet have its final size.
            QApplication::processEvents();
            auto* memo = d.findChild<QTextEdit*>(QStringLiteral("Memo1"));
            scrolls = memo->verticalScrollBar()->maximum() > 0;
            const QTextCursor last = memo->document()->find(QStringLiteral("Go on?"));
            // cursorRect is in viewport coordinates, so it can be compared directly with the
            // viewport's own rectangle. A null cursor means the text was not found and counts as
            // out of sight.
            lastInSight = !last.isNull() && memo->viewport()->rect().contains(memo->cursorRect(last));
            // The frame includes the title bar and borders, which must fit on the screen as well;
            // size() below leaves them out.
            outer = d.frameGeometry();
            size = d.size();
            least = d.minimumSize();
            most = d.maximumSize();
        }));
        c.ask(question);
        EXPECT_EQ(scrolls, c.scrolls);
        EXPECT_EQ(lastInSight, !c.scrolls);
        EXPECT_TRUE(area.contains(outer)) << outer.x() << "," << outer.y() << " " << outer.width() << "x" << outer.height();
        EXPECT_EQ(size.height() > designed.height(), c.grows);
        EXPECT_EQ(least, designed) << "it shrinks back to the designed box";
        // A maximum larger than the screen shows that growing to fit did not pin the box to a
        // fixed size.
        EXPECT_GT(most.width(), area.width()) << "it can be resized and maximised";
        EXPECT_GT(most.height(), area.height());
    }
}

TEST(WarningBox, EachRoutineDressesTheBoxItsOwnWay)
{
    // The flags start at the opposite of what the checks expect, and height and picture at values
    // no case uses, so a step that never ran cannot pass.
    struct Seen {
        int height = 0;
        int picture = -1;
        QColor titleColour;
        bool checkShown = false;
        bool checkTicked = true;
        bool closeTimerOn = true;
        QString caption, title, message;
    };
    struct Case {
        const char* name;
        std::function<void()> call;
        int height;
        int picture;
        QColor titleColour;
        bool checkShown;
    };
    // ShowWarning alone uses the low box, picture 0 and a red title; the other three share height
    // 300, picture 1 and dark blue. Only ShowWarningOnce shows the check box. The timed call
    // passes 0, so its close timer must stay off like the others.
    const Case cases[] = {
        {"warning", [] { ShowWarning("Dictionary File Missing!", "Line one\nLine two"); }, 170, 0, QColor(Qt::red), false},
        {"timed", [] { ShowTimedWarning("Dictionary File Missing!", "Line one\nLine two", 0); }, 300, 1, QColor(0, 0, 128), false},
        {"once", [] { ShowWarningOnce("Dictionary File Missing!", "Line one\nLine two"); }, 300, 1, QColor(0, 0, 128), true},
        {"notice", [] { ShowNotice("Dictionary File Missing!", "Line one\nLine two"); }, 300, 1, QColor(0, 0, 128), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Seen seen;
        ScriptedAnswerer answers;
        answers.then([&](ModalRequest& req) {
            auto& box = static_cast<TfrmDLGWarning&>(*req.dialog);
            seen.height = box.height();
            seen.picture = box.picture();
            seen.titleColour = box.stTitle->palette().color(QPalette::WindowText);
            // The box has not been shown at this point, so isVisible() would be false for every
            // child. isHidden() tells whether the check box itself was hidden.
            seen.checkShown = !box.chkNotAgain->isHidden();
            seen.checkTicked = box.chkNotAgain->isChecked();
            seen.closeTimerOn = box.tmrCloseTimer->isActive();
            seen.caption = box.windowTitle();
            seen.title = box.stTitle->text();
            seen.message = box.memMSG->toPlainText();
            return ModalAnswer{0, QString()};
        });
        c.call();
        EXPECT_EQ(seen.height, c.height);
        EXPECT_EQ(seen.picture, c.picture);
        EXPECT_EQ(seen.titleColour, c.titleColour);
        EXPECT_EQ(seen.checkShown, c.checkShown);
        EXPECT_FALSE(seen.checkTicked);
        EXPECT_FALSE(seen.closeTimerOn);
        EXPECT_EQ(seen.caption, QStringLiteral("Dictionary File Missing!"));
        EXPECT_EQ(seen.title, QStringLiteral("Dictionary File Missing!"));
        EXPECT_EQ(seen.message, QStringLiteral("Line one\nLine two"));
        EXPECT_EQ(answers.asked().at(0).text, QStringLiteral("Line one\nLine two"));
        EXPECT_EQ(answers.asked().at(0).kind, platform::ModalKind::Message);
    }
}

TEST(WarningBox, LongSentencesWrapInsteadOfScrollingSideways)
{
    const std::string sentence = "Please be aware that adding versions will increase the size of your file, and the "
                                 "more versions you keep the larger it grows.";
    for (const bool notice : {false, true}) {
        SCOPED_TRACE(notice);
        int sideways = -1;
        int lines = 0;
        ScriptedAnswerer answers;
        answers.then(actOnShown([&](QDialog& d) {
            auto& box = static_cast<TfrmDLGWarning&>(d);
            QApplication::processEvents();
            // A bar that is not visible counts as 0, so only sideways scrolling the writer would
            // actually meet fails the check.
            sideways = box.memMSG->horizontalScrollBar()->isVisible() ? box.memMSG->horizontalScrollBar()->maximum() : 0;
            lines = box.memMSG->document()->documentLayout()->documentSize().toSize().height();
            EXPECT_TRUE(box.stTitle->wordWrap());
        }));
        // Both dresses are tried because they open at different heights, 170 and 300.
        if (notice)
            ShowWarningOnce("Quillaro", sentence);
        else
            ShowWarning("Quillaro", sentence);
        EXPECT_EQ(sideways, 0);
        EXPECT_GT(lines, 1) << "the sentence takes several lines";
    }
}

// The message about a damaged work runs to some thirty lines (what is wrong, the earlier copies,
// how to bring each back): the box grows to show them all within the screen. A message longer
// than the screen scrolls in a box as high as the screen. Either way the author can resize it.
TEST(WarningBox, GrowsToItsMessageWithinTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // With 30 lines the box must grow until nothing scrolls; with 300 it must stop at the screen's
    // height and scroll.
    for (const int count : {30, 300}) {
        SCOPED_TRACE(count);
        std::string message;
        for (int i = 1; i <= count; ++i)
            message += "Line " + std::to_string(i) + ": the copy in /home/writer/Documents/Quillaro/Backup/ can be "
                       "brought back with File > Restore.\n";
        bool scrolls = true;
        QRect outer;
        QSize least, most;
        ScriptedAnswerer answers;
        answers.then(actOnShown([&](QDialog& d) {
            auto& box = static_cast<TfrmDLGWarning&>(d);
            QApplication::processEvents();
            scrolls = box.memMSG->verticalScrollBar()->maximum() > 0;
            outer = box.frameGeometry();
            least = box.minimumSize();
            most = box.maximumSize();
        }));
        ShowWarning("Cannot Open File", message);
        EXPECT_EQ(scrolls, count == 300) << "all of it in sight unless it is longer than the screen";
        EXPECT_LE(outer.height(), area.height());
        EXPECT_LE(outer.width(), area.width());
        EXPECT_GT(outer.height(), 170);
        // Growing must leave the minimum at the designed size, the 170 being the height a short
        // ShowWarning has.
        EXPECT_EQ(least, QSize(438, 170)) << "it shrinks back to the designed box";
        EXPECT_GT(most.width(), area.width()) << "it can be resized and maximised";
        EXPECT_GT(most.height(), area.height());
    }
}

TEST(WarningBox, ThePicturesDiffer)
{
    // The pictures are turned into images so that the comparison goes by their pixels.
    const QImage warning = WarningBoxPicture(0).toImage();
    const QImage notice = WarningBoxPicture(1).toImage();
    EXPECT_EQ(warning.size(), QSize(128, 128));
    EXPECT_EQ(notice.size(), QSize(128, 128));
    EXPECT_NE(warning, notice);
}

TEST(WarningBox, TimedWarningClosesItselfOnlyWithAPositiveWait)
{
    struct Case {
        int ms;
        bool armed;
    };
    // Zero and negative waits both mean no timer: the interval then stays 0, and -20 is never
    // handed on to it.
    for (const Case c : {Case{5000, true}, Case{0, false}, Case{-20, false}}) {
        SCOPED_TRACE(c.ms);
        bool armed = false;
        int interval = -1;
        bool closedByTimer = false;
        ScriptedAnswerer answers;
        answers.then([&](ModalRequest& req) {
            auto& box = static_cast<TfrmDLGWarning&>(*req.dialog);
            armed = box.tmrCloseTimer->isActive();
            interval = box.tmrCloseTimer->interval();
            box.show();
            if (armed) {
                // Calls the timer's handler directly, so the test does not have to wait out the
                // five seconds.
                box.tmrCloseTimerTimer();
                closedByTimer = !box.isVisible();
            }
            box.hide();
            return ModalAnswer{0, QString()};
        });
        ShowTimedWarning("Saved", "Backup written", c.ms);
        EXPECT_EQ(armed, c.armed);
        EXPECT_EQ(interval, c.armed ? c.ms : 0);
        EXPECT_EQ(closedByTimer, c.armed);
    }
}

TEST(WarningBox, EveryWayOfClosingIt)
{
    // The close button, Enter, the title-bar button, the picture and the title all close the box;
    // a ticked "Don't Show Again ? " makes ShowWarningOnce false whichever way it closed.
    struct Case {
        const char* name;
        std::function<void(TfrmDLGWarning&)> close;
    };
    const Case cases[] = {
        {"close button", [](TfrmDLGWarning& b) { b.CloseButton->click(); }},
        {"enter", [](TfrmDLGWarning& b) { sendKey(&b, Qt::Key_Return); }},
        {"title-bar button", [](TfrmDLGWarning& b) { b.close(); }},
        {"picture", [](TfrmDLGWarning& b) { clickRelease(b.imgWarning); }},
        {"title", [](TfrmDLGWarning& b) { clickRelease(b.stTitle); }},
    };
    for (const Case& c : cases) {
        for (const bool tick : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (tick ? " ticked" : " unticked"));
            bool closed = false;
            ScriptedAnswerer answers;
            answers.then([&](ModalRequest& req) {
                auto& box = static_cast<TfrmDLGWarning&>(*req.dialog);
                box.show();
                // The tick is set before the box closes, as it would be by a user, and must still
                // count afterwards.
                box.chkNotAgain->setChecked(tick);
                c.close(box);
                closed = !box.isVisible();
                box.hide();
                // The answer is 0 in every case, so ShowWarningOnce can tell the cases apart only
                // by the check box: ticked gives false, unticked true.
                return ModalAnswer{0, QString()};
            });
            EXPECT_EQ(ShowWarningOnce("Scene marks", "Scenes are marked with [SCENE]."), !tick);
            EXPECT_TRUE(closed);
        }
    }
}

TEST(Boxes, ComeToTheFrontCentredOnceAfterASecond)
{
    struct Case {
        const char* name;
        std::function<void()> call;
        // The two boxes spell their timer's name differently, with "To" and "to", and findChild
        // compares names exactly.
        const char* timerName;
        std::function<void(QDialog&)> fire;
    };
    const Case cases[] = {
        {"warning", [] { ShowWarning("t", "m"); }, "tmrBringToFront",
         [](QDialog& d) { static_cast<TfrmDLGWarning&>(d).tmrBringToFrontTimer(); }},
        {"question", [] { Ask("q"); }, "tmrBringtoFront",
         [](QDialog& d) { static_cast<TfrmAsk&>(d).tmrBringtoFrontTimer(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool armed = false, stillArmed = true, minimised = true;
        int interval = 0;
        QPoint centre, screenCentre;
        ScriptedAnswerer answers;
        answers.then([&](ModalRequest& req) {
            QDialog& box = *req.dialog;
            auto* timer = box.findChild<QTimer*>(QString::fromLatin1(c.timerName));
            armed = timer && timer->isActive();
            interval = timer ? timer->interval() : 0;
            box.show();
            // Starts the box from the wrong state, in the corner and minimised, so that the
            // handler has to restore and centre it for the checks to pass.
            box.move(0, 0);
            box.showMinimized();
            c.fire(box);
            // The timer must have stopped itself after firing once; otherwise it would pull the
            // box back to the centre every second while the writer moves it.
            stillArmed = timer && timer->isActive();
            minimised = box.isMinimized();
            centre = box.frameGeometry().center();
            screenCentre = box.screen()->geometry().center();
            box.hide();
            return ModalAnswer{0, QString()};
        });
        c.call();
        EXPECT_TRUE(armed);
        EXPECT_EQ(interval, 1000);
        EXPECT_FALSE(stillArmed);
        EXPECT_FALSE(minimised);
        // Sums the horizontal and vertical offsets and allows two pixels, as the centre of a
        // rectangle is rounded to whole pixels.
        EXPECT_LE((centre - screenCentre).manhattanLength(), 2);
    }
}

// A title or a message that holds the writer's text (a chapter title, a file name) shows as typed
// in the warning box's title bar and heading and in the plain message box, whatever in it Qt reads
// as markup or as the place of the modified mark.
TEST(Boxes, TheWritersTextInATitleOrAMessageShowsAsTyped)
{
    // The samples mix tags, entities that are already escaped and "[*]". Qt replaces a single
    // "[*]" in a window title with the modified mark or nothing and reads a doubled one as a
    // literal, so both forms are tried.
    for (const char* typed : {"Chapter <b>me</b> & [*]", "R1 <b>&amp;</b> \"q\",", "&lt;i&gt; [*][*] done"}) {
        SCOPED_TRACE(typed);
        const QString text = QString::fromUtf8(typed);
        QString titleBar, heading, message;
        ScriptedAnswerer answers;
        answers.then([&](ModalRequest& req) {
            auto& box = static_cast<TfrmDLGWarning&>(*req.dialog);
            // Also creates the native window, without which windowHandle() would be null for a box
            // not yet shown.
            box.winId(); // the title the window system is given
            titleBar = box.windowHandle()->title();
            heading = ShownText(*box.stTitle);
            return ModalAnswer{0, QString()};
        });
        answers.then([&](ModalRequest& req) {
            // This is the object name Qt itself gives to the text label inside a QMessageBox. If
            // it is not found, the placeholder text fails the comparison below instead of a null
            // pointer being read.
            auto* label = req.dialog->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            message = label ? ShownText(*label) : QStringLiteral("<no label>");
            return ModalAnswer{QMessageBox::Ok, QString()};
        });
        // The calls must keep this order: the first step casts its dialog to TfrmDLGWarning, which
        // only ShowWarning opens.
        ShowWarning(typed, "The file could not be read.");
        ShowPlainMessage(text);
        EXPECT_TRUE(answers.allAnswered());
        EXPECT_EQ(titleBar, text);
        EXPECT_EQ(heading, text);
        EXPECT_EQ(message, text);
        EXPECT_EQ(answers.asked().at(0).caption, text);
    }
}
