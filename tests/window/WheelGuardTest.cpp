// The mouse wheel over a drop-down, number or date box that does not have the focus scrolls the
// panel around it; the box's value changes only while it has the focus.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

// One notch of the wheel towards the author (down the page) over the middle of `w`.
void turnWheelDown(QWidget* w)
{
    const QPointF at = QRectF(w->rect()).center();
    QWheelEvent wheel(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(w, &wheel);
}

// A panel taller than its scroll area, with a box of each kind in it.
struct Panel {
    QScrollArea area;
    QWidget* body = new QWidget;
    QLineEdit* line = new QLineEdit(body);
    QComboBox* combo = new QComboBox(body);
    QSpinBox* spin = new QSpinBox(body);
    QDateEdit* date = new QDateEdit(QDate(2026, 12, 15), body);
    Panel()
    {
        auto* column = new QVBoxLayout(body);
        column->addWidget(line);
        column->addWidget(combo);
        column->addWidget(spin);
        column->addWidget(date);
        column->addSpacing(2000);
        combo->addItems(
            {QStringLiteral("00 - Prologue"), QStringLiteral("01 - Act One"), QStringLiteral("02 - Act Two")});
        spin->setRange(0, 100);
        spin->setValue(50);
        area.setWidget(body);
        area.setWidgetResizable(true);
        area.resize(300, 200);
        area.show();
        area.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&area));
        line->setFocus();
        QApplication::processEvents();
    }
    int scrolled() const { return area.verticalScrollBar()->value(); }
};

} // namespace

TEST(WheelGuard, BoxesWithoutFocusLeaveTheirValueAndThePanelScrolls)
{
    Panel p;
    ASSERT_GT(p.area.verticalScrollBar()->maximum(), 0);
    struct Case {
        const char* name;
        QWidget* box;
        std::function<QString()> value;
    };
    const Case cases[] = {
        {"drop-down", p.combo, [&] { return p.combo->currentText(); }},
        {"number", p.spin, [&] { return p.spin->text(); }},
        {"date", p.date, [&] { return p.date->text(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString before = c.value();
        const int top = p.scrolled();
        turnWheelDown(c.box);
        EXPECT_EQ(c.value(), before);
        EXPECT_GT(p.scrolled(), top) << "the turn scrolls the panel instead";
        EXPECT_FALSE(c.box->hasFocus()) << "the wheel gives no box the focus";
    }
}

TEST(WheelGuard, TheBoxWithTheFocusTakesTheWheel)
{
    Panel p;
    p.combo->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(p.combo->hasFocus());
    const int top = p.scrolled();
    turnWheelDown(p.combo);
    EXPECT_EQ(p.combo->currentIndex(), 1);
    EXPECT_EQ(p.scrolled(), top);
}
