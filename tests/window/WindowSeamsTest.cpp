/*
 * Checks that messages and yes/no questions raised through the core's functions arrive in the
 * window's message boxes, and that a window can be centred on its screen. A ScriptedAnswerer built
 * before the call hands out its queued answers in order and keeps the requests, so count, order
 * and wording can be checked afterwards. The message handler is shared by the whole process, so
 * the test that removes it has to install it again.
 */
#include "window/WindowSeams.h"

#include "core/UserMessages.h"
#include "harness/ScriptedAnswerer.h"
#include "window/BoxWindow.h"
#include "window/uWarning.h"

#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

TEST(PlainMessage, ShowsTheTextWithOneOkButtonThroughTheModalSeam)
{
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        auto* box = qobject_cast<QMessageBox*>(req.dialog);
        // EXPECT and a plain `if`, because ASSERT cannot be used in a function that returns a
        // value, and the box still needs its answer.
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_EQ(box->text(), QStringLiteral("File may be in use!"));
            EXPECT_EQ(box->buttons().size(), 1);
            EXPECT_NE(box->button(QMessageBox::Ok), nullptr);
        }
        return platform::ModalAnswer {QMessageBox::Ok, {}};
    });
    ShowPlainMessage(QStringLiteral("File may be in use!"));
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].kind, platform::ModalKind::Message);
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("File may be in use!"));
}

TEST(CoreMessages, PlainWarningAndQuestionComeThroughTheWindowsBoxes)
{
    ScriptedAnswerer answers;
    // One answer for each of the four calls below, in their order. The two questions are alike, so
    // only the button decides: Yes gives true, No gives false.
    answers.then(QMessageBox::Ok).then(0).then([](platform::ModalRequest& req) {
        auto* box = qobject_cast<QMessageBox*>(req.dialog);
        EXPECT_NE(box, nullptr);
        if (box) {
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::Yes));
        }
        return platform::ModalAnswer {QMessageBox::Yes, {}};
    }).then(QMessageBox::No);
    TellUser("Plain words");
    WarnUser("Careful", "Mind the step");
    EXPECT_TRUE(AskUserYesNo("Delete File", "Really?", "ConfirmDelete"));
    EXPECT_FALSE(AskUserYesNo("Delete File", "Really?", "ConfirmDelete"));
    ASSERT_EQ(answers.asked().size(), 4u);
    EXPECT_EQ(answers.asked()[0].name, QStringLiteral("PlainMessage"));
    EXPECT_EQ(answers.asked()[0].text, QStringLiteral("Plain words"));
    EXPECT_TRUE(answers.texts().join(QLatin1Char('|')).contains(QStringLiteral("Mind the step")));
    EXPECT_EQ(answers.asked()[2].name, QStringLiteral("ConfirmDelete"));
    EXPECT_EQ(answers.asked()[2].caption, QStringLiteral("Delete File"));
    EXPECT_EQ(answers.asked()[2].text, QStringLiteral("Really?"));
}

TEST(CoreMessages, WithoutAHandlerMessagesAreDroppedAndQuestionsAnswerNo)
{
    SetUserMessageHandler(nullptr);
    TellUser("nobody sees this");
    EXPECT_FALSE(AskUserYesNo("Delete File", "Really?", "ConfirmDelete"));
    // Puts the window's handler back; without it later tests would get no boxes.
    InstallWindowSeams();
}

TEST(Windows, CenterRestoresAndCentresOnTheScreen)
{
    QWidget w;
    // The odd height makes the halving round: without a frame on a screen 600 high, (600 - 201) /
    // 2 gives 199.
    w.resize(300, 201);
    w.show();
    w.move(0, 0);
    w.showMinimized();
    CenterAndBringToFront(&w);
    EXPECT_FALSE(w.isMinimized());
    const QRect area = w.screen()->geometry();
    const QRect frame = w.frameGeometry();
    EXPECT_EQ(frame.x(), area.x() + (area.width() - frame.width()) / 2);
    EXPECT_EQ(frame.y(), area.y() + (area.height() - frame.height()) / 2);
    // A null window has to be accepted; there is nothing to check but that the call returns.
    CenterAndBringToFront(nullptr);
}
