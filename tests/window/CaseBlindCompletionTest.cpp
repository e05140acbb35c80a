// Drop-downs complete what the writer types as a reader ignoring case reads it, in every window.
#include "WindowTable.h"

#include "harness/ScriptedAnswerer.h"
#include "harness/LocaleInUse.h"
#include "platform/Str.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace windowtable;

// Types each character of `text` as a key that gives it (QTest's own typing knows only Latin-1).
void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// A window of the program shown as the writer sees it, and its drop-down `box` holding `entries`.
struct TypingWindow {
    ScriptedAnswerer answers;
    OpenWork work;
    std::unique_ptr<QWidget> window;
    QComboBox* box = nullptr;
    TypingWindow(const char* windowClass, const char* boxName, const QStringList& entries)
    {
        window = windowClasses().at(QLatin1String(windowClass))(work.w);
        box = window->findChild<QComboBox*>(QLatin1String(boxName));
        EXPECT_NE(box, nullptr) << boxName;
        window->show();
        settle();
        QApplication::setActiveWindow(window.get());
        box->clear();
        box->addItems(entries);
        box->setCurrentIndex(-1);
        box->setFocus();
    }
    QLineEdit& edit() const { return *box->lineEdit(); }
    // Types `keys` into the emptied box, as the writer does.
    void type(const QString& keys)
    {
        edit().clear();
        typeText(&edit(), keys);
    }
};

// The Global Search box completes inline.
TEST(CaseBlindCompletion, TypedTextIsCompletedFromTheEntryItBeginsAsAReaderReadsIt)
{
    // "Émile" written as E and a combining accent, as some keyboards and imports give it.
    TypingWindow w("TfrmDLGSearchDocument", "txtSearch",
                   {QStringLiteral("\u0130stanbul"), QStringLiteral("E\u0301mile"), QStringLiteral("caf\u00E9 noir"),
                    QStringLiteral("Zo\u00EB"), QStringLiteral("Paris"), QStringLiteral("\u00C9lo\u00EFse")});
    const struct {
        const char* typed;
        const char* shown;    // the text, the typed part as typed
        const char* selected; // the completed rest, which the next key types over
    } cases[] = {
        // The dotted capital I is an "i", its dot the i's own, however the i was typed.
        {"ist", "istanbul", "anbul"},
        {"IST", "ISTanbul", "anbul"},
        {"\u0130s", "\u0130stanbul", "tanbul"},
        {"i\u0307s", "i\u0307stanbul", "tanbul"},
        {"\u0131s", "\u0131s", ""}, // the dotless i is no i
        {"\u00C9LO", "\u00C9LO\u00EFse", "\u00EFse"},
        {"E\u0301LO", "E\u0301LO\u00EFse", "\u00EFse"},
        // An accent is no case.
        {"elo", "elo", ""},
        {"ELO", "ELO", ""},
        {"\u00E9m", "\u00E9mile", "ile"},
        {"\u00C9MI", "\u00C9MIle", "le"},
        {"CAF\u00C9 ", "CAF\u00C9 noir", "noir"},
        // A text that ends inside a character begins no entry: "cafe" is not "café".
        {"cafe", "cafe", ""},
        {"zoe", "zoe", ""},
        {"zo", "zo\u00EB", "\u00EB"},
        {"x", "x", ""},
    };
    for (const auto& c : cases) {
        w.type(QString::fromUtf8(c.typed));
        EXPECT_EQ(S(w.edit().text()), c.shown) << c.typed;
        EXPECT_EQ(S(w.edit().selectedText()), c.selected) << c.typed;
    }
    {
        // To a Turkish reader "İ" is the capital of "i", and "I" that of "ı".
        const testenv::LocaleInUse turkish(QLocale::Turkish);
        w.box->clear();
        w.box->addItems({QStringLiteral("\u0130stanbul"), QStringLiteral("Irmak")});
        w.type(QStringLiteral("ist"));
        EXPECT_EQ(w.edit().text(), QStringLiteral("istanbul"));
        w.type(QStringLiteral("IST"));
        EXPECT_EQ(w.edit().text(), QStringLiteral("IST"));
        w.type(QStringLiteral("\u0131r"));
        EXPECT_EQ(w.edit().text(), QStringLiteral("\u0131rmak"));
        w.box->clear();
        w.box->addItems({QStringLiteral("\u0130stanbul"), QStringLiteral("E\u0301mile"), QStringLiteral("caf\u00E9 noir"),
                         QStringLiteral("Zo\u00EB"), QStringLiteral("Paris"), QStringLiteral("\u00C9lo\u00EFse")});
    }

    // Taking the completion away leaves the text as the writer left it; Enter takes it as it
    // stands, and an entry that differs only in case does not take its place.
    w.type(QStringLiteral("par"));
    EXPECT_EQ(w.edit().text(), QStringLiteral("paris"));
    QTest::keyClick(&w.edit(), Qt::Key_Backspace);
    EXPECT_EQ(w.edit().text(), QStringLiteral("par"));
    typeText(&w.edit(), QStringLiteral("is"));
    QTest::keyClick(&w.edit(), Qt::Key_Return);
    EXPECT_EQ(w.box->currentText(), QStringLiteral("paris"));
    EXPECT_EQ(w.box->count(), 6) << "nothing typed is added";
}

// The submission editor's work box opens the entries that begin with what is typed.
TEST(CaseBlindCompletion, AListOpensWithTheEntriesThatBeginWithTheText)
{
    TypingWindow w("TfrmDLGSubmissionEditor", "cboWork",
                   {QStringLiteral("Zebra"), QStringLiteral("\u00C9loise"), QStringLiteral("E\u0301mile"),
                    QStringLiteral("Eve"), QStringLiteral("\u0130zmir")});
    const auto offered = [&w] {
        QStringList shown;
        const QCompleter* list = w.box->findChild<QCompleter*>();
        if (!list || !list->popup()->isVisible())
            return shown;
        for (int row = 0; row < list->completionModel()->rowCount(); ++row)
            shown << list->completionModel()->index(row, 0).data().toString();
        return shown;
    };
    w.type(QStringLiteral("\u00E9"));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("\u00C9loise"), QStringLiteral("E\u0301mile")}));
    EXPECT_EQ(w.edit().text(), QStringLiteral("\u00E9")) << "the typed text stays as typed";

    // Picking an entry makes it the box's choice.
    QCompleter* list = w.box->findChild<QCompleter*>();
    ASSERT_NE(list, nullptr);
    QTest::keyClick(list->popup(), Qt::Key_Down);
    QTest::keyClick(list->popup(), Qt::Key_Down);
    QTest::keyClick(list->popup(), Qt::Key_Return);
    EXPECT_EQ(w.box->currentIndex(), 2);
    EXPECT_EQ(w.edit().text(), QStringLiteral("E\u0301mile"));

    w.type(QStringLiteral("iz"));
    EXPECT_EQ(offered(), QStringList{QStringLiteral("\u0130zmir")});
    w.type(QStringLiteral("IZ"));
    EXPECT_EQ(offered(), QStringList{QStringLiteral("\u0130zmir")});
    w.type(QStringLiteral("q"));
    EXPECT_EQ(offered(), QStringList{}) << "no entry begins with it";
}

// The character, plan, new-work, submission and idea editors, Global Search and every other window
// complete through the one rule: no drop-down the writer types into keeps Qt's own completer.
TEST(CaseBlindCompletion, EveryDropDownTheWriterTypesIntoCompletesThroughTheOneRule)
{
    ScriptedAnswerer answers;
    OpenWork work;
    int boxes = 0;
    QStringList named;
    for (const auto& [name, makeWindow] : windowClasses()) {
        SCOPED_TRACE(S(name));
        std::unique_ptr<QWidget> window = makeWindow(work.w);
        ASSERT_TRUE(window && window->isWindow());
        window->show();
        settle();
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (!box->isEditable())
                continue;
            ++boxes;
            named << box->objectName();
            EXPECT_EQ(box->lineEdit()->completer(), nullptr) << S(box->objectName());
            if (box->lineEdit()->completer() || !box->isEnabled())
                continue; // nothing is typed into a disabled box
            // What the writer types is completed as a reader ignoring case reads it.
            box->addItem(QStringLiteral("\u0130stanbul \u00E9t\u00E9"));
            box->lineEdit()->clear();
            box->setFocus();
            typeText(box->lineEdit(), QStringLiteral("ist"));
            const QString text = box->lineEdit()->text();
            const bool inline_ = text == QStringLiteral("istanbul \u00E9t\u00E9") &&
                                 box->lineEdit()->selectedText() == QStringLiteral("anbul \u00E9t\u00E9");
            auto* list = box->findChild<QCompleter*>();
            const bool listed = list && list->popup()->isVisible() && text == QStringLiteral("ist");
            EXPECT_TRUE(inline_ || listed) << S(box->objectName()) << ": " << S(text);
            if (list)
                list->popup()->hide();
        }
    }
    EXPECT_GT(boxes, 0);
    // Global Search, the submission, plan, character, new-work and idea editors among them.
    for (const char* box : {"txtSearch", "cboWork", "cboPublisher", "cboPrimaryVP", "cboCharMother", "cboProj_Category",
                            "cboSeries"})
        EXPECT_TRUE(named.contains(QLatin1String(box))) << box;
    EXPECT_TRUE(answers.allAnswered());
}

} // namespace
