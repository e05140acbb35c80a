// The word target dialog's buttons and the timer dialog's answers.
#include "harness/ScriptedAnswerer.h"
#include "reports/GoalDialogs.h"

#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <gtest/gtest.h>
#include <limits>

namespace {

QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(QLatin1String(name)); }

TEST(WordCountTarget, ButtonsStepTheTargetAndTheAmountAddsToTheStart)
{
    TfrmDLGWordCountSetTarget d(5000);
    EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Target : 5,000"));
    button(d, "btnTargetUp")->click();
    EXPECT_EQ(d.target(), 6000);
    EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Target : 6,000"));

    d.seTarget->setValue(500);
    button(d, "btnTargetDown")->click();
    EXPECT_EQ(d.target(), 0) << "never below 0";
    EXPECT_FALSE(d.btnOK->isEnabled()) << "a target of 0 cannot be confirmed";
    EXPECT_TRUE(d.lblTotal->styleSheet().contains(QStringLiteral("red"))) << "below the start value";

    d.seAddTo->setValue(2500);
    d.btnAdd->click();
    EXPECT_EQ(d.target(), 7500) << "the amount is added to the start value, not to the target";
    EXPECT_TRUE(d.btnOK->isEnabled());
    EXPECT_TRUE(d.lblTotal->styleSheet().contains(QStringLiteral("green")));

    d.seTarget->setValue(std::numeric_limits<int>::max());
    button(d, "btnTargetUp")->click();
    EXPECT_EQ(d.target(), std::numeric_limits<int>::max()) << "the step saturates instead of wrapping";
}

TEST(WordCountTarget, CancelGivesMinusOne)
{
    ScriptedAnswerer answers;
    answers.then(0);
    EXPECT_EQ(ShowWordCountTarget(3000), -1);
    answers.then(1);
    EXPECT_EQ(ShowWordCountTarget(3000), 3000);
}

TEST(TimerDialog, CancelMarksHoursAndKeepsTheRest)
{
    ScriptedAnswerer answers;
    answers.then([](platform::ModalRequest& req) {
        auto* d = static_cast<TfrmDLGTimer*>(req.dialog);
        EXPECT_EQ(d->lblCaption->text(), QStringLiteral("Set Timer : "));
        d->seSecond->setValue(90); // fields are not limited to 59
        return platform::ModalAnswer{1, {}};
    });
    int h = 0, m = 5, s = 0;
    AskTimer(QStringLiteral("Set Timer"), h, m, s);
    EXPECT_EQ(s, 90);
    EXPECT_EQ(m, 5);

    answers.then(0);
    AskTimer(QStringLiteral("Set Timer"), h, m, s);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, 5);
    EXPECT_EQ(s, 90);
}

} // namespace
