/*
 * Checks that dialogs, messages and file choosers go through one modal seam, where a
 * ScriptedAnswerer replies in place of the user. Answers queued with then() are used in order, and
 * asked() holds the matching requests by the same index. An answer is a result code with an
 * optional text, or a callback that works on the dialog before giving its result. The last test
 * covers the home folder and clock of the test environment.
 */
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Clock.h"

#include <QDir>
#include <QFileInfo>
#include <QCheckBox>
#include <QDialog>
#include <gtest/gtest.h>

namespace {

// A dialog that writes back its check box only when accepted, as the program's dialogs do.
class TickDialog : public QDialog {
public:
    bool stored = false;
    QCheckBox* box;
    TickDialog()
    {
        // asked() reports the dialog under this object name, and the callback finds the box by the
        // box's own.
        setObjectName(QStringLiteral("dlgTick"));
        setWindowTitle(QStringLiteral("Tick"));
        // The dialog is the parent and deletes the box; findChild also depends on this.
        box = new QCheckBox(this);
        box->setObjectName(QStringLiteral("chkTick"));
    }
    void accept() override
    {
        // The tick is copied nowhere else, so stored stays false until accept() runs, however the
        // box stands.
        stored = box->isChecked();
        QDialog::accept();
    }
};

} // namespace

TEST(Modal, ScriptedAnswerFillsDialogAndRunsItsAccept)
{
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        req.dialog->findChild<QCheckBox*>(QStringLiteral("chkTick"))->setChecked(true);
        return platform::ModalAnswer{QDialog::Accepted, {}};
    });
    TickDialog dlg;
    EXPECT_EQ(platform::showModal(dlg), QDialog::Accepted);
    EXPECT_TRUE(dlg.stored);
    ASSERT_EQ(answers.asked().size(), 1u);
    EXPECT_EQ(answers.asked()[0].name, QStringLiteral("dlgTick"));
    EXPECT_EQ(answers.asked()[0].caption, QStringLiteral("Tick"));
}

TEST(Modal, RejectAndCustomResults)
{
    ScriptedAnswerer answers;
    answers.then(QDialog::Rejected).then(7);
    TickDialog a;
    // Ticked beforehand, so that an accept() run by mistake would show as stored being true.
    a.box->setChecked(true);
    EXPECT_EQ(platform::showModal(a), QDialog::Rejected);
    EXPECT_FALSE(a.stored);
    TickDialog b;
    // 7 is neither Accepted (1) nor Rejected (0) and has to come back unchanged.
    EXPECT_EQ(platform::showModal(b, platform::ModalKind::Message, QStringLiteral("Sure?")), 7);
    EXPECT_EQ(answers.asked()[1].kind, platform::ModalKind::Message);
    EXPECT_EQ(answers.asked()[1].text, QStringLiteral("Sure?"));
}

TEST(Modal, FileChoicesGoThroughTheSeam)
{
    ScriptedAnswerer answers;
    // Result 1 carries the chosen path and 0 means cancelled, which gives an empty path. Several
    // files travel as one text split at line breaks: "/a\n/b" gives /a and /b.
    answers.then(1, QStringLiteral("/x/Novel.quil")).then(0).then(1, QStringLiteral("/a\n/b"));
    EXPECT_EQ(platform::chooseOpenFile(nullptr, QStringLiteral("Open"), QStringLiteral("/x"), QStringLiteral("*.quil")),
              QStringLiteral("/x/Novel.quil"));
    EXPECT_TRUE(platform::chooseSaveFile(nullptr, QStringLiteral("Save"), {}, {}).isEmpty());
    EXPECT_EQ(platform::chooseOpenFiles(nullptr, QStringLiteral("Many"), {}, {}),
              (QStringList{QStringLiteral("/a"), QStringLiteral("/b")}));
    EXPECT_EQ(answers.asked()[0].filter, QStringLiteral("*.quil"));
    EXPECT_EQ(answers.asked()[1].kind, platform::ModalKind::SaveFile);
}

TEST(TestEnvironment, EachTestHasItsOwnHomeAndClock)
{
    // Ending the section at -2 drops the last part of the path, so /r/tmp gives /r: home must lie
    // under the parent of the temporary folder.
    EXPECT_TRUE(QDir::homePath().startsWith(QDir::tempPath().section(QLatin1Char('/'), 0, -2)));
    EXPECT_EQ(QDir::homePath(), testenv::home());
    EXPECT_FALSE(QFileInfo::exists(testenv::path(QStringLiteral("marker"))));
    testenv::writeFile(QStringLiteral("marker"), "x");
    EXPECT_EQ(platform::clock().today(), QDate(2025, 3, 10));
    testenv::clock().advance(90'000);
    // 90'000 ms are 1 min 30 s, so the clock started at 9:30:00 and its tick count at 1'000'000.
    EXPECT_EQ(platform::clock().now().time(), QTime(9, 31, 30));
    EXPECT_EQ(platform::clock().tickCount(), 1'090'000u);
}
