#include "window/DateBox.h"

#include "testpaths.h"
#include "harness/LocaleDates.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "projects/uDLGProperties.h"
#include "reports/uDLGReportPlanSheet.h"
#include "reports/uDLGStageGoals.h"
#include "work/OpenWork.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFontMetrics>
#include <QLineEdit>
#include <QFile>
#include <QFileInfo>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

// A date typed field by field is the date the box holds, whatever date it showed before: the day
// is not cut to the month of the year still shown while the new year is being typed, and a day
// the month shown has not (a 31st over February) is not taken for a field ended early. A text
// that is no date is refused and said, the box keeping its date (an invalid date in the table).
TEST(DateBox, ADateTypedKeyByKeyIsTheDateHeld)
{
    const struct {
        const char* locale;
        QDate shown;
        const char* keys;
        QDate typed;
    } cases[] = {
        {"en_GB", QDate(2026, 12, 16), "29022024", QDate(2024, 2, 29)},
        {"de_DE", QDate(2026, 12, 16), "29022024", QDate(2024, 2, 29)},
        {"en_US", QDate(2026, 12, 16), "2292024", QDate(2024, 2, 29)}, // month first, no leading zeros
        {"sv_SE", QDate(2026, 12, 16), "20240229", QDate(2024, 2, 29)}, // year first
        {"en_GB", QDate(2026, 6, 10), "31052025", QDate(2025, 5, 31)},  // June has no 31st
        {"de_DE", QDate(2024, 2, 29), "28022026", QDate(2026, 2, 28)},
        {"de_DE", QDate(2027, 2, 12), "31.05.2025", QDate(2025, 5, 31)},
        {"de_DE", QDate(2027, 2, 12), "31052025", QDate(2025, 5, 31)},
        {"en_GB", QDate(2027, 2, 12), "31/05/2025", QDate(2025, 5, 31)},
        {"en_GB", QDate(2027, 2, 12), "30/1/2025", QDate(2025, 1, 30)},
        {"en_US", QDate(2027, 2, 12), "5/31/2025", QDate(2025, 5, 31)},
        {"de_DE", QDate(2027, 2, 12), "29.2.2024", QDate(2024, 2, 29)}, // the month ended by its dot
        {"de_DE", QDate(2027, 2, 12), "31.04.2026", QDate()},
        {"en_GB", QDate(2027, 2, 12), "31/04/2026", QDate()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.keys);
        testenv::LocaleDates dates(c.locale);
        ScriptedAnswerer answers;
        if (!c.typed.isValid())
            answers.then(1);
        TDateBox box;
        box.setDate(c.shown);
        testenv::enterDateBox(box);
        QTest::keyClicks(&box, QLatin1String(c.keys));
        const QString shownTyped = box.text();
        box.clearFocus();
        const QDate held = c.typed.isValid() ? c.typed : c.shown;
        EXPECT_EQ(box.date(), held);
        EXPECT_EQ(box.text(), QString::fromStdString(platform::shortDateFormat().toText(held)))
            << "the box shows what it holds";
        if (c.typed.isValid()) {
            EXPECT_TRUE(answers.asked().empty()) << S(answers.texts().join(QLatin1Char('|')));
        } else {
            ASSERT_EQ(answers.asked().size(), 1u) << "refused where the writer sees it";
            EXPECT_TRUE(answers.asked()[0].text.contains(QLatin1Char('"') + QLatin1String(c.keys) + QLatin1Char('"')))
                << S(answers.asked()[0].text) << " " << S(shownTyped);
        }
    }
}

// A day the month shown has not stays as typed while the writer moves between the fields, by an
// arrow, a click, Backspace or Tab: the box never reads the text anew and cuts the day. A text that
// is no date is refused and said when the box is left or stepped, the box keeping its date.
TEST(DateBox, ADayTypedIsKeptWhileTheWriterMovesInTheBox)
{
    enum Move { Left, ClickMonth, EmptyMonth, Tab, Up };
    const struct {
        const char* first;
        Move move;
        const char* then;
        QDate held;       // invalid: refused
        const char* said; // the text refused
    } cases[] = {
        {"31.04", Left, "05.2025", QDate(2025, 5, 31), ""},
        {"31.04", ClickMonth, "05.2025", QDate(2025, 5, 31), ""},
        {"31.04", EmptyMonth, "5.2025", QDate(2025, 5, 31), ""},
        {"29.02", Left, "02.2024", QDate(2024, 2, 29), ""},
        {"31.04.2026", Left, "", QDate(), "31.04.2026"},
        {"31.02", Tab, "", QDate(), "31.02.2027"},
        {"31.04", Up, "", QDate(), "31.04.2027"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.first) + " " + std::to_string(c.move) + " " + c.then);
        testenv::LocaleDates dates("de_DE");
        ScriptedAnswerer answers;
        if (!c.held.isValid())
            answers.then(1);
        QWidget window;
        auto* box = new TDateBox(&window);
        box->resize(200, 30);
        auto* next = new QLineEdit(&window);
        next->move(0, 40);
        box->setDate(QDate(2027, 2, 12));
        testenv::enterDateBox(*box);
        QTest::keyClicks(box, QLatin1String(c.first));
        auto* line = box->findChild<QLineEdit*>();
        ASSERT_NE(line, nullptr);
        switch (c.move) {
        case Left:
            QTest::keyClick(box, Qt::Key_Left);
            break;
        case ClickMonth: {
            const QFontMetrics metrics(line->font());
            QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier,
                              QPoint(metrics.horizontalAdvance(line->text().left(4)) + 2, line->height() / 2));
            break;
        }
        case EmptyMonth:
            QTest::keyClick(box, Qt::Key_Left);
            QTest::keyClick(box, Qt::Key_Backspace);
            break;
        case Tab:
            QTest::keyClick(box, Qt::Key_Tab);
            break;
        case Up:
            QTest::keyClick(box, Qt::Key_Up);
            break;
        }
        QTest::keyClicks(box, QLatin1String(c.then));
        box->clearFocus();
        const QDate held = c.held.isValid() ? c.held : QDate(2027, 2, 12);
        EXPECT_EQ(box->date(), held);
        EXPECT_EQ(box->text(), QString::fromStdString(platform::shortDateFormat().toText(held)));
        if (c.held.isValid()) {
            EXPECT_TRUE(answers.asked().empty()) << S(answers.texts().join(QLatin1Char('|')));
        } else {
            ASSERT_EQ(answers.asked().size(), 1u) << "refused where the writer sees it";
            EXPECT_TRUE(answers.asked()[0].text.contains(QLatin1Char('"') + QLatin1String(c.said) + QLatin1Char('"')))
                << S(answers.asked()[0].text);
        }
    }
}

// Every box takes a date of any year a writer types, as its digits or with its separators, under
// the locales' orders, the days before 14 September 1752 included. A separator typed after a field
// the box left by itself is not a move past the next field, and a field typed short ends at its
// separator: day first and month first, slashes, dots and a separator of two characters; a year of
// three digits is the year typed once the box is left.
TEST(DateBox, ADateOfAnyYearTypedIsTheDateHeld)
{
    const struct {
        const char* locale;
        const char* keys;
        QDate typed;
    } cases[] = {
        {"en_GB", "14101066", QDate(1066, 10, 14)},  {"en_GB", "12031605", QDate(1605, 3, 12)},
        {"en_GB", "02091752", QDate(1752, 9, 2)},    {"en_GB", "31129999", QDate(9999, 12, 31)},
        {"en_US", "10141066", QDate(1066, 10, 14)},  {"en_US", "9021752", QDate(1752, 9, 2)},
        {"de_DE", "05030999", QDate(999, 3, 5)},     {"de_DE", "13091752", QDate(1752, 9, 13)},
        {"sv_SE", "01000101", QDate(100, 1, 1)},     {"de_DE", "12.03.1605", QDate(1605, 3, 12)},
        {"en_GB", "12/03/1605", QDate(1605, 3, 12)}, {"en_GB", "12/03/2026", QDate(2026, 3, 12)},
        {"en_US", "3/12/1605", QDate(1605, 3, 12)},  {"en_US", "12/3/1605", QDate(1605, 12, 3)},
        {"en_US", "03/12/1605", QDate(1605, 3, 12)}, {"de_DE", "1.2.1605", QDate(1605, 2, 1)},
        {"de_DE", "5.3.999", QDate(999, 3, 5)},      {"en_GB", "12/03/0316", QDate(316, 3, 12)},
        {"hu_HU", "1605. 03. 12", QDate(1605, 3, 12)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.keys);
        testenv::LocaleDates dates(c.locale);
        TDateBox box;
        box.setDate(QDate(2026, 12, 16));
        testenv::typeIntoDateBox(box, QLatin1String(c.keys));
        EXPECT_EQ(box.date(), c.typed);
        EXPECT_EQ(box.text(), QString::fromStdString(platform::shortDateFormat().toText(c.typed)));
    }
}

// A writer who clicks into the box (the caret inside a field, not the field selected) or selects
// all of it and then types the date gets the date typed, as after Tab: typed from the caret, the
// digits went into the middle of a field and the separators moved on from there.
TEST(DateBox, ADateTypedAfterAClickOrSelectAllIsTheDateHeld)
{
    enum Start { ClickInFirstField, ClickAfterTheDate, SelectAll };
    const struct {
        const char* locale;
        const char* keys;
        QDate typed;
    } cases[] = {
        {"de_DE", "12.03.1605", QDate(1605, 3, 12)}, {"en_GB", "12/03/1605", QDate(1605, 3, 12)},
        {"en_US", "3/12/1605", QDate(1605, 3, 12)},  {"de_DE", "14101066", QDate(1066, 10, 14)},
        {"en_GB", "5/3/999", QDate(999, 3, 5)},
    };
    for (const auto& c : cases) {
        for (const Start start : {ClickInFirstField, ClickAfterTheDate, SelectAll}) {
            SCOPED_TRACE(std::string(c.locale) + " " + c.keys + " " + std::to_string(start));
            testenv::LocaleDates dates(c.locale);
            ScriptedAnswerer answers;
            QWidget window;
            auto* box = new TDateBox(&window);
            box->resize(200, 30);
            box->setDate(QDate(2026, 12, 16));
            window.show();
            QApplication::setActiveWindow(&window);
            auto* line = box->findChild<QLineEdit*>();
            ASSERT_NE(line, nullptr);
            const QFontMetrics metrics(line->font());
            // Inside the first field, after its first character; or past the text's end.
            const int x = start == ClickAfterTheDate ? line->width() - 4 : metrics.horizontalAdvance(line->text().left(1)) + 3;
            QTest::mouseClick(line, Qt::LeftButton, Qt::NoModifier, QPoint(x, line->height() / 2));
            ASSERT_TRUE(box->hasFocus());
            if (start == SelectAll)
                QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QLatin1String(c.keys));
            box->clearFocus();
            EXPECT_EQ(box->date(), c.typed);
            EXPECT_TRUE(answers.asked().empty()) << S(answers.texts().join(QLatin1Char('|')));
        }
    }
}

// A date pasted whole (with Ctrl+V, Shift+Insert or the box's menu), in the box's order with its
// separators or as its eight digits, is the date held whichever field was chosen; digits alone of
// one field go into the field chosen as typed. The window has a Paste of its own on Ctrl+V, as the
// main window has.
TEST(DateBox, ADatePastedIsTheDateHeld)
{
    const struct {
        const char* locale;
        const char* pasted;
        int field; // the field chosen as it is pasted
        QDate held;
    } cases[] = {
        {"de_DE", "12.03.1605", 0, QDate(1605, 3, 12)},   {"en_GB", " 12/3/1605 ", 2, QDate(1605, 3, 12)},
        {"en_US", "3/12/1605", 1, QDate(1605, 3, 12)},    {"en_US", "03121605", 0, QDate(1605, 3, 12)},
        {"de_DE", "14101066", 2, QDate(1066, 10, 14)},    {"en_GB", "1605", 2, QDate(1605, 12, 16)},
    };
    enum Way { Keys, ShiftInsert, Menu };
    for (const auto& c : cases) {
        for (const Way way : {Keys, ShiftInsert, Menu}) {
            SCOPED_TRACE(std::string(c.locale) + " " + c.pasted + " " + std::to_string(way));
            testenv::LocaleDates dates(c.locale);
            QWidget window;
            QAction windowPaste(&window);
            windowPaste.setShortcuts(QKeySequence::Paste);
            window.addAction(&windowPaste);
            auto* box = new TDateBox(&window);
            box->setDate(QDate(2026, 12, 16));
            QApplication::clipboard()->setText(QLatin1String(c.pasted));
            testenv::enterDateBox(*box);
            box->setSelectedSection(box->sectionAt(c.field));
            if (way == Menu) {
                bool chosen = false;
                QTimer::singleShot(0, [&chosen] {
                    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                    for (QAction* a : menu ? menu->actions() : QList<QAction*>())
                        if (a->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')) == QLatin1String("Paste")) {
                            a->trigger();
                            chosen = true;
                        }
                    if (menu)
                        menu->close();
                });
                QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(box, &menuKey);
                ASSERT_TRUE(chosen) << "the menu has a Paste";
            } else {
                QTest::keySequence(box, way == Keys ? QKeySequence(Qt::CTRL | Qt::Key_V) : QKeySequence(Qt::SHIFT | Qt::Key_Insert));
            }
            box->clearFocus();
            EXPECT_EQ(box->date(), c.held);
            EXPECT_EQ(box->text(), QString::fromStdString(platform::shortDateFormat().toText(c.held)));
        }
    }
}

// What a box cannot take, typed or pasted, is refused and said, and the box goes back to what it
// stood for before: a day the month has not, a year before the first a box shows, a year cut
// short, a date in another form, no date at all. Leaving the box refuses a text typed, Enter too;
// a paste is refused at once. A box that held a date it cannot show holds it again.
TEST(DateBox, WhatTheBoxCannotTakeIsRefusedAndSaid)
{
    enum How { Typed, Entered, Pasted };
    const struct {
        const char* locale;
        How how;
        const char* text;
    } cases[] = {
        {"de_DE", Typed, "31.04.2026"},   {"en_GB", Typed, "29022025"},   {"en_GB", Typed, "12/03/0050"},
        {"en_US", Typed, "3/12/5"},       {"de_DE", Entered, "30.02.2024"}, {"en_GB", Pasted, "31/04/2026"},
        {"en_GB", Pasted, "12/03/0050"},  {"en_US", Pasted, "1605-03-12"}, {"de_DE", Pasted, "gestern"},
    };
    for (const auto& c : cases) {
        for (const bool held : {false, true}) {
            SCOPED_TRACE(std::string(c.locale) + " " + c.text + (held ? " over a date held" : ""));
            testenv::LocaleDates dates(c.locale);
            ScriptedAnswerer answers;
            answers.then(1);
            TDateBox box;
            if (held)
                ASSERT_FALSE(box.showDate(QDate(50, 7, 30)));
            else
                box.setDate(QDate(2026, 12, 16));
            const QString before = box.text();
            // What the box shows as the writer leaves it, or what was pasted.
            QString given = QLatin1String(c.text);
            if (c.how == Pasted) {
                testenv::pasteIntoDateBox(box, given);
            } else {
                testenv::enterDateBox(box);
                QTest::keyClicks(&box, given);
                given = box.text();
                if (c.how == Entered) {
                    QTest::keyClick(&box, Qt::Key_Return);
                    EXPECT_TRUE(box.hasFocus()) << "the box kept to be set again";
                } else {
                    box.clearFocus();
                }
            }
            ASSERT_TRUE(answers.allAnswered()) << "nothing said";
            ASSERT_EQ(answers.asked().size(), 1u);
            EXPECT_TRUE(answers.asked()[0].text.contains(QLatin1Char('"') + given + QLatin1Char('"')))
                << S(answers.asked()[0].text);
            EXPECT_EQ(box.value(), held ? QDate(50, 7, 30) : QDate(2026, 12, 16));
            EXPECT_EQ(box.text(), before);
            box.clearFocus();
            EXPECT_EQ(answers.asked().size(), 1u) << "said once";
        }
    }
}

// A box that may be empty shows no date; a date typed into it is the date held, and
// typing no further than the day leaves today's month and year.
TEST(DateBox, AnEmptyBoxTakesTheDateTyped)
{
    testenv::clock().setNow(QDateTime(QDate(2026, 12, 16), QTime(9, 0)));
    const struct {
        const char* locale;
        const char* keys;
        QDate typed;
    } cases[] = {
        {"en_GB", "29022024", QDate(2024, 2, 29)},
        {"de_DE", "29022024", QDate(2024, 2, 29)},
        {"sv_SE", "20240229", QDate(2024, 2, 29)},
        {"en_GB", "03", QDate(2026, 12, 3)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.locale) + " " + c.keys);
        testenv::LocaleDates dates(c.locale);
        TDateBox box;
        box.allowEmpty();
        box.setEmpty();
        testenv::typeIntoDateBox(box, QLatin1String(c.keys));
        EXPECT_EQ(box.date(), c.typed);
    }
}

// Every date box of the program is one that keeps the date typed: none is made as a plain one.
TEST(DateBox, EveryDateBoxOfTheProgramIsOne)
{
    // Made with new, by make_unique or as an object of its own.
    static const QRegularExpression plainBox(QStringLiteral(
        "new\\s+Q(Date|DateTime)Edit\\b|make_unique<\\s*Q(Date|DateTime)Edit\\s*>|\\bQ(Date|DateTime)Edit\\s+\\w+\\s*[;({]"));
    ASSERT_TRUE(QFile::exists(QStringLiteral(QUILLARO_SOURCES "/window/DateBox.cpp"))) << "the sources are found";
    QStringList plain;
    QDirIterator files(QStringLiteral(QUILLARO_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        if (QString::fromUtf8(file.readAll()).contains(plainBox))
            plain << file.fileName();
    }
    EXPECT_TRUE(plain.isEmpty()) << plain.join(QLatin1Char(' ')).toStdString();
}

// The range of dates a box takes is the box's own: no window narrows or widens it.
TEST(DateBox, NoWindowSetsTheRangeOfItsBoxes)
{
    static const QRegularExpression rangeCall(QStringLiteral(
        "\\b(set|clear)(Minimum|Maximum)(Date|DateTime)\\s*\\(|\\bset(Date|DateTime)Range\\s*\\("));
    const QString own = QStringLiteral(QUILLARO_SOURCES "/window/DateBox.cpp");
    ASSERT_TRUE(QFile::exists(own)) << "the sources are found";
    QStringList setters;
    QDirIterator files(QStringLiteral(QUILLARO_SOURCES), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (auto m = rangeCall.globalMatch(text); m.hasNext();) {
            const qsizetype at = m.next().capturedStart();
            const qsizetype from = text.lastIndexOf(QLatin1Char('\n'), at) + 1;
            const QString line = text.mid(from, text.indexOf(QLatin1Char('\n'), at) - from);
            // A calendar takes the range of the box it picks for.
            if (QFileInfo(file.fileName()) != QFileInfo(own) && !line.contains(QStringLiteral("calendar->")))
                setters << QFileInfo(file.fileName()).fileName() + QStringLiteral(": ") + line.trimmed();
        }
    }
    EXPECT_TRUE(setters.isEmpty()) << setters.join(QLatin1Char('\n')).toStdString();
}

// The date boxes of the planning reports and of the work's properties show a date in the order
// the reports beside them give it, the locale's: under en_US "2/12/2025", not "12/02/2025".
TEST(DateBox, TheReportAndPropertyDialogsShowTheLocalesOrder)
{
    const QString file = testenv::writeFile(QStringLiteral("Works/Lighthouse.quil"),
                                            testenv::readFile(testenv::fixture(QStringLiteral("projects/properties.quil"))));
    TOpenWork work;
    work.ProjectFileName = file.toStdString();
    work.ProjectIni = std::make_unique<TBigIniFile>(work.ProjectFileName);
    TProgramSettings prefs;
    prefs.Paths.SettingsFileName = testenv::path(QStringLiteral("settings.ini")).toStdString();
    const QDate date(2025, 2, 12);
    for (const char* locale : {"en_US", "de_DE", "ja_JP", "en_GB"}) {
        SCOPED_TRACE(locale);
        const testenv::LocaleDates dates(locale);
        const QString expected = QString::fromStdString(platform::shortDateFormat().toText(date));
        TfrmDLGReportPlanSheet plan([] { return QString(); });
        TfrmDLGStageGoals stages;
        TfrmDLGProps properties(work, prefs);
        for (QWidget* dialog : std::initializer_list<QWidget*>{&plan, &stages, &properties}) {
            const QList<QDateEdit*> boxes = dialog->findChildren<QDateEdit*>();
            ASSERT_FALSE(boxes.isEmpty()) << dialog->metaObject()->className();
            for (QDateEdit* box : boxes) {
                box->setDate(date);
                EXPECT_EQ(box->text(), expected) << box->objectName().toStdString();
            }
        }
    }
}
