// The word target dialog's buttons and the timer dialog's answers.
#include "harness/ScriptedAnswerer.h"
#include "reports/GoalDialogs.h"
#include "reports/uDLGCalculator.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {

// Drives the goal dialogs and the calculator as a user would, clicking buttons found by object
// name and typing keys, then reads back labels, fields and results. Dialogs built inside a test
// are used directly, while those run modally by a function or another dialog's button are answered
// by a ScriptedAnswerer. An answer must be queued before the call that opens its dialog, and
// answers are used in the order they were queued.
QPushButton* button(QDialog& d, const char* name) { return d.findChild<QPushButton*>(QLatin1String(name)); }

TEST(WordCountTarget, ButtonsStepTheTargetAndTheAmountAddsToTheStart)
{
    TfrmDLGWordCountSetTarget d(5000);
    EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Target : 5,000"));
    button(d, "btnTargetUp")->click();
    EXPECT_EQ(d.target(), 6000);
    EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Target : 6,000"));

    // One step is 1000, so stepping down from 500 would give -500; the button stops at 0 instead.
    d.seTarget->setValue(500);
    button(d, "btnTargetDown")->click();
    EXPECT_EQ(d.target(), 0) << "never below 0";
    EXPECT_TRUE(d.btnOK->isEnabled()) << "a target of 0 removes the goal";
    EXPECT_TRUE(d.lblHint->text().contains(QStringLiteral("Set 0 to remove the goal."))) << "the dialog says so";
    // The field itself takes a negative value, unlike the down button, so it is OK that has to be
    // blocked.
    d.seTarget->setValue(-5);
    EXPECT_FALSE(d.btnOK->isEnabled()) << "a negative count is no goal";
    d.seTarget->setValue(0);
    EXPECT_TRUE(d.lblTotal->styleSheet().contains(QStringLiteral("red"))) << "below the start value";

    // The target is 0 here, so 7500 can come from the start value alone (5000 + 2500); adding to
    // the target would give 2500.
    d.seAddTo->setValue(2500);
    d.btnAdd->click();
    EXPECT_EQ(d.target(), 7500) << "the amount is added to the start value, not to the target";
    EXPECT_TRUE(d.btnOK->isEnabled());
    EXPECT_TRUE(d.lblTotal->styleSheet().contains(QStringLiteral("green")));

    // Adding 1000 to the largest int would overflow, which is undefined for signed numbers.
    d.seTarget->setValue(std::numeric_limits<int>::max());
    button(d, "btnTargetUp")->click();
    EXPECT_EQ(d.target(), std::numeric_limits<int>::max()) << "the step saturates instead of wrapping";
}

// Enter in the amount field adds the amount to the start value and leaves the dialog open for the
// writer to look at the sum; Enter in the target field confirms it.
TEST(WordCountTarget, EnterInTheAmountFieldAddsAndKeepsTheDialogOpen)
{
    TfrmDLGWordCountSetTarget d(5000);
    d.show();
    // Key focus needs an active window; the amount is then selected so that the typed digits
    // replace it.
    QApplication::setActiveWindow(&d);
    d.seAddTo->setFocus();
    d.seAddTo->selectAll();
    QTest::keyClicks(d.seAddTo, QStringLiteral("2500"));
    // Both the main and the keypad Enter are tried. The second press gives 7500 again, not 10000,
    // because the sum starts from 5000 each time.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(d.seAddTo, key);
        EXPECT_EQ(d.target(), 7500) << "the amount is added to the start value";
        EXPECT_TRUE(d.isVisible()) << "the dialog stays open";
        EXPECT_EQ(d.result(), 0) << "not confirmed";
    }

    d.seTarget->setFocus();
    QTest::keyClick(d.seTarget, Qt::Key_Return);
    EXPECT_EQ(d.result(), int(QDialog::Accepted)) << "Enter in the target field presses OK";
}

TEST(WordCountTarget, CancelGivesMinusOne)
{
    ScriptedAnswerer answers;
    // Cancel returns -1 because 0 is a real answer that removes the goal.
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
    // The three variables go in as the dialog's starting values and come back changed.
    int h = 0, m = 5, s = 0;
    AskTimer(QStringLiteral("Set Timer"), h, m, s);
    EXPECT_EQ(s, 90);
    EXPECT_EQ(m, 5);

    // A cancel shows in the hours alone, so a caller has to test for -1 there; minutes and seconds
    // still hold 5 and 90.
    answers.then(0);
    AskTimer(QStringLiteral("Set Timer"), h, m, s);
    EXPECT_EQ(h, -1);
    EXPECT_EQ(m, 5);
    EXPECT_EQ(s, 90);
}

// Answers the calculator: clicks its keys by name, then closes it with `result`.
ScriptedAnswerer::Step calculate(const std::vector<const char*>& keys, int result, QString* offered = nullptr)
{
    // Keys and result are captured by copy because the step runs later, when the dialog opens. The
    // string behind `offered` must still be alive then.
    return [keys, result, offered](platform::ModalRequest& req) {
        auto* calc = qobject_cast<TfrmDLGCalculator*>(req.dialog);
        EXPECT_NE(calc, nullptr) << "expected the calculator";
        if (!calc)
            return platform::ModalAnswer{0, {}};
        // Read before any key is clicked, so it holds what the calculator opened with.
        if (offered)
            *offered = calc->txtDisplay->text();
        for (const char* key : keys)
            button(*calc, key)->click();
        return platform::ModalAnswer{result, {}};
    };
}

TEST(WordCountTarget, CalculatorButtonPutsAPositiveResultRoundedIntoTheTarget)
{
    ScriptedAnswerer answers;
    TfrmDLGWordCountSetTarget d(5000);
    EXPECT_EQ(d.btnCalculator->toolTip(), QStringLiteral("Click to evoke Calculator"));
    QString offered;
    // The keys continue from the offered target: 5000*3.5 = 17500.
    answers.then(calculate({"btnTimes", "btnKey3", "btnPoint", "btnKey5"}, 1, &offered));
    d.btnCalculator->click();
    EXPECT_EQ(offered, QStringLiteral("5000")) << "the calculator starts on the target";
    EXPECT_EQ(d.target(), 17500);
    EXPECT_EQ(d.lblTotal->text(), QStringLiteral("Target : 17,500"));

    answers.then(calculate({"btnPoint", "btnKey6"}, 1)); // a new number after the result: 0.6
    d.btnCalculator->click();
    EXPECT_EQ(d.target(), 1) << "rounded to a whole number";

    // Three steps for three clicks, each opening on the target 1: -4 is refused, 10 is cancelled
    // and an empty display gives nothing, so the target stays 1.
    answers.then(calculate({"btnMinus", "btnKey5"}, 1)) // 1-5: not above 0
        .then(calculate({"btnPlus", "btnKey9"}, 0))     // cancelled
        .then(calculate({"btnClear"}, 1));              // nothing to take: the calculator stays open
    for (int i = 0; i < 3; ++i)
        d.btnCalculator->click();
    EXPECT_EQ(d.target(), 1);
    EXPECT_TRUE(answers.allAnswered());
}

TEST(Calculator, EqualsShowsTheResultAndOkTakesOnlyANumber)
{
    TfrmDLGCalculator calc(100);
    button(calc, "btnPlus")->click();
    button(calc, "btnKey2")->click();
    button(calc, "btnKey0")->click();
    EXPECT_EQ(calc.txtDisplay->text(), QStringLiteral("100+20"));
    calc.btnEquals->click();
    EXPECT_EQ(calc.txtDisplay->text(), QStringLiteral("120"));
    button(calc, "btnKey7")->click();
    EXPECT_EQ(calc.txtDisplay->text(), QStringLiteral("7")) << "a digit after a result starts anew";
    // Dividing by zero keeps the expression on display beside the error, so it can be corrected.
    button(calc, "btnDivide")->click();
    button(calc, "btnKey0")->click();
    calc.btnEquals->click();
    EXPECT_EQ(calc.txtDisplay->text(), QStringLiteral("7/0"));
    EXPECT_FALSE(calc.lblError->text().isEmpty());
    calc.accept();
    EXPECT_EQ(calc.result(), QDialog::Rejected) << "no number, no OK";
    // Back turns 7/0 into 7/, and the 2 makes it 7/2; Value() works out 3.5 without a press of
    // equals.
    calc.btnBack->click();
    button(calc, "btnKey2")->click();
    EXPECT_EQ(calc.Value(), 3.5);

    // Typed keys do as the keypad's: an operator goes on from the start value, "=" calculates.
    TfrmDLGCalculator typed(5000);
    QTest::keyClicks(typed.txtDisplay, QStringLiteral("*1.1="));
    EXPECT_EQ(typed.txtDisplay->text(), QStringLiteral("5500"));
    QTest::keyClicks(typed.txtDisplay, QStringLiteral("42"));
    EXPECT_EQ(typed.txtDisplay->text(), QStringLiteral("42")) << "a number after a result starts anew";
}

} // namespace
