// What the writer types, pastes or drops into the fields of a window keeps no control character: a
// one-line field turns a pasted line end into a space, a text box keeps tabs and line ends.
#include "window/FieldTextFilter.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

#include <functional>

namespace {

// A window with one field of each kind, shown as the writer sees it.
struct Fields {
    QWidget window;
    QLineEdit* line = new QLineEdit(&window);
    QComboBox* combo = new QComboBox(&window);
    QTextEdit* rich = new QTextEdit(&window);
    QPlainTextEdit* plain = new QPlainTextEdit(&window);
    Fields()
    {
        combo->setEditable(true);
        auto* column = new QVBoxLayout(&window);
        for (QWidget* w : std::initializer_list<QWidget*>{line, combo, rich, plain})
            column->addWidget(w);
        window.show();
        QApplication::processEvents();
    }
};

QString textOf(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        return e->text();
    if (auto* e = qobject_cast<QTextEdit*>(w))
        return e->toPlainText();
    if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        return e->toPlainText();
    return {};
}

QWidget* typedInto(QWidget* w)
{
    auto* combo = qobject_cast<QComboBox*>(w);
    return combo ? combo->lineEdit() : w;
}

void pasteKeys(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    w->setFocus();
    QTest::keyClick(w, Qt::Key_V, Qt::ControlModifier);
}

// The Edit menu's and the context menu's Paste.
void pasteCommand(QWidget* w, const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->paste();
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        e->paste();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->paste();
}

// An input method hands the field what it composed.
void inputMethod(QWidget* w, const QString& text)
{
    QInputMethodEvent composed;
    composed.setCommitString(text);
    QApplication::sendEvent(w, &composed);
}

// A key whose text carries more than one character, as some keyboard tools send.
void keyText(QWidget* w, const QString& text)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void clear(QWidget* w)
{
    if (auto* e = qobject_cast<QLineEdit*>(w))
        e->clear();
    else if (auto* e = qobject_cast<QTextEdit*>(w))
        e->clear();
    else if (auto* e = qobject_cast<QPlainTextEdit*>(w))
        e->clear();
}

} // namespace

TEST(FieldTextFilter, ControlCharactersTypedOrPastedAreDroppedAndBreaksEndLines)
{
    Fields f;
    const struct {
        const char* what;
        QString between; // what comes between "a" and "b"
        QString oneLine;
        QString box;
    } cases[] = {
        {"bell", QStringLiteral("\a"), QStringLiteral("ab"), QStringLiteral("ab")},
        {"NUL", QString(QChar(0)), QStringLiteral("ab"), QStringLiteral("ab")},
        {"DOS end mark", QStringLiteral("\x1A"), QStringLiteral("ab"), QStringLiteral("ab")},
        {"escape sequence", QStringLiteral("\x1B[1m"), QStringLiteral("a[1mb"), QStringLiteral("a[1mb")},
        {"backspace and DEL", QStringLiteral("\b\x7F"), QStringLiteral("ab"), QStringLiteral("ab")},
        {"C1 controls", QString(QChar(0x80)) + QChar(0x9B) + QChar(0x9F), QStringLiteral("ab"), QStringLiteral("ab")},
        {"vertical tab", QStringLiteral("\v"), QStringLiteral("a b"), QStringLiteral("a\nb")},
        {"form feed", QStringLiteral("\f"), QStringLiteral("a b"), QStringLiteral("a\nb")},
        {"next line", QString(QChar(0x85)), QStringLiteral("a b"), QStringLiteral("a\nb")},
        {"bell beside a line end", QStringLiteral("\a\r\n\a"), QStringLiteral("a b"), QStringLiteral("a\nb")},
    };
    const struct {
        const char* how;
        std::function<void(QWidget*, const QString&)> enter;
    } ways[] = {{"Ctrl+V", pasteKeys}, {"Paste command", pasteCommand}, {"input method", inputMethod}, {"key text", keyText}};
    for (QWidget* field : std::initializer_list<QWidget*>{f.line, f.combo, f.rich, f.plain}) {
        QWidget* into = typedInto(field);
        const bool oneLine = qobject_cast<QLineEdit*>(into) != nullptr;
        for (const auto& way : ways)
            for (const auto& c : cases) {
                SCOPED_TRACE(std::string(field->metaObject()->className()) + ", " + way.how + ", " + c.what);
                clear(into);
                way.enter(into, QStringLiteral("a") + c.between + QStringLiteral("b"));
                EXPECT_EQ(textOf(into), oneLine ? c.oneLine : c.box);
            }
    }
}

// A field holds one line: a pasted line or paragraph end is a space between words and nothing at
// the field's ends; the caret stands after what was pasted.
TEST(FieldTextFilter, PastedLinesMakeOneLineInAField)
{
    Fields f;
    const struct {
        QString before;
        int at;
        QString pasted;
        QString kept;
        int caret;
    } cases[] = {
        {QString(), 0, QStringLiteral("Harbour\n"), QStringLiteral("Harbour"), 7},
        {QString(), 0, QStringLiteral("\r\nHarbour\r\n\r\nat dusk\r\n"), QStringLiteral("Harbour at dusk"), 15},
        {QStringLiteral("My Lights"), 3, QStringLiteral("Harbour\n"), QStringLiteral("My Harbour Lights"), 11},
        {QStringLiteral("Köln"), 4, QStringLiteral("\ttab") + QChar(0x2029) + QStringLiteral("ok"), QStringLiteral("Köln\ttab ok"), 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        f.line->setText(c.before);
        f.line->setCursorPosition(c.at);
        QString edited;
        const auto watch = QObject::connect(f.line, &QLineEdit::textEdited, [&](const QString& t) { edited = t; });
        pasteKeys(f.line, c.pasted);
        QObject::disconnect(watch);
        EXPECT_EQ(f.line->text(), c.kept);
        EXPECT_EQ(edited, c.kept) << "those who follow the field's edits are told what it keeps";
        EXPECT_EQ(f.line->cursorPosition(), c.caret);
    }
    // A field whose text was set whole keeps one line too.
    f.line->setText(QStringLiteral("one\ntwo\a"));
    EXPECT_EQ(f.line->text(), QStringLiteral("one two"));
}

// A paste the field cleaned is one edit: Ctrl+Z takes it back and leaves what was typed before,
// which the next Ctrl+Z takes back in turn, whichever way the text came in.
TEST(FieldTextFilter, UndoTakesBackACleanedPasteAndLeavesTheTypingBefore)
{
    Fields f;
    const QString line = QStringLiteral(" Lights\n"); // a line copied with its line end
    const struct {
        const char* how;
        std::function<void(QLineEdit*)> enter;
    } ways[] = {
        {"Ctrl+V", [&](QLineEdit* e) { pasteKeys(e, line); }},
        {"context menu Paste",
         [&](QLineEdit* e) {
             QGuiApplication::clipboard()->setText(line);
             QContextMenuEvent menuAsked(QContextMenuEvent::Mouse, QPoint(2, 2), e->mapToGlobal(QPoint(2, 2)));
             QApplication::sendEvent(e, &menuAsked);
             QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
             ASSERT_NE(menu, nullptr);
             QAction* paste = nullptr;
             for (QAction* a : menu->actions())
                 if (a->text().startsWith(QStringLiteral("&Paste")))
                     paste = a;
             ASSERT_NE(paste, nullptr);
             paste->trigger();
             menu->close();
         }},
        {"drop",
         [&](QLineEdit* e) {
             QMimeData dragged;
             dragged.setText(line);
             const QPoint at(e->width() - 2, 2);
             QDragEnterEvent enter(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(e, &enter);
             QDropEvent drop(at, Qt::CopyAction, &dragged, Qt::LeftButton, Qt::NoModifier);
             QApplication::sendEvent(e, &drop);
         }},
        {"input method", [&](QLineEdit* e) { inputMethod(e, line); }},
    };
    for (QLineEdit* field : {f.line, f.combo->lineEdit()}) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(field->parent()->metaObject()->className()) + ", " + way.how);
            field->clear();
            field->setFocus();
            // Typed through the widget that takes the keys: a drop-down passes them to its field.
            QTest::keyClicks(field == f.line ? static_cast<QWidget*>(field) : f.combo, QStringLiteral("Harbour"));
            ASSERT_EQ(field->text(), QStringLiteral("Harbour"));
            way.enter(field);
            EXPECT_EQ(field->text(), QStringLiteral("Harbour Lights"));
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), QStringLiteral("Harbour")) << "the paste is taken back alone";
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field->text(), QString()) << "then the typing before it";
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(field->text(), QStringLiteral("Harbour Lights")) << "redo brings both back, cleaned";
        }
    }
    // A paste over a selection replaces it, and one undo brings the selection's text back.
    f.line->setText(QStringLiteral("Harbour Nights"));
    f.line->setSelection(8, 6);
    pasteKeys(f.line, QStringLiteral("Lights\r\n"));
    EXPECT_EQ(f.line->text(), QStringLiteral("Harbour Lights"));
    QTest::keyClick(f.line, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(f.line->text(), QStringLiteral("Harbour Nights"));
}

// A value the program puts into a field before the field is first shown is kept as a typed one
// would be; a field or box the writer cannot type into shows what it was given.
TEST(FieldTextFilter, ValuesSetBeforeAFieldIsShownAreCleanedUnlessReadOnly)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* shown = new QLineEdit(&window);
    shown->setReadOnly(true);
    auto* box = new QPlainTextEdit(&window);
    auto* readOnlyBox = new QPlainTextEdit(&window);
    readOnlyBox->setReadOnly(true);
    auto* column = new QVBoxLayout(&window);
    for (QWidget* w : std::initializer_list<QWidget*>{field, shown, box, readOnlyBox})
        column->addWidget(w);
    field->setText(QStringLiteral("Bell\aTitle\nNext"));
    shown->setText(QStringLiteral("Log\aline"));
    box->setPlainText(QStringLiteral("one\a\ftwo"));
    readOnlyBox->setPlainText(QStringLiteral("\x1B[31mred"));
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(field->text(), QStringLiteral("BellTitle Next"));
    EXPECT_EQ(shown->text(), QStringLiteral("Log\aline"));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("one\ntwo"));
    EXPECT_FALSE(box->document()->isModified()) << "no edit of the writer's";
    EXPECT_FALSE(box->document()->isUndoAvailable());
    EXPECT_EQ(readOnlyBox->toPlainText(), QStringLiteral("\x1B[31mred"));
    // Set later, a read-only field still shows what it is given.
    shown->setText(QStringLiteral("Later\a"));
    EXPECT_EQ(shown->text(), QStringLiteral("Later\a"));
}

// A text box keeps the writer's tabs and line ends; one undo takes back a paste whole.
TEST(FieldTextFilter, TextBoxesKeepTabsAndLineEndsAndUndoAPasteWhole)
{
    Fields f;
    for (QWidget* box : std::initializer_list<QWidget*>{f.rich, f.plain}) {
        SCOPED_TRACE(box->metaObject()->className());
        clear(box);
        keyText(box, QStringLiteral("Notes: "));
        pasteKeys(box, QStringLiteral("one\ttwo\r\nthree\a\x1A"));
        EXPECT_EQ(textOf(box), QStringLiteral("Notes: one\ttwo\nthree"));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(textOf(box), QStringLiteral("Notes: "));
        QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_EQ(textOf(box), QStringLiteral("Notes: one\ttwo\nthree")) << "redo brings the cleaned paste back";
    }
}

// Fields that check what they take, or take a secret as typed, are left to that; a box the writer
// cannot type into shows what the program puts there.
TEST(FieldTextFilter, NumberPasswordAndReadOnlyFieldsAreLeftAlone)
{
    QWidget window;
    auto* number = new QSpinBox(&window);
    auto* password = new QLineEdit(&window);
    password->setEchoMode(QLineEdit::Password);
    auto* log = new QPlainTextEdit(&window);
    log->setReadOnly(true);
    auto* column = new QVBoxLayout(&window);
    column->addWidget(number);
    column->addWidget(password);
    column->addWidget(log);
    window.show();
    QApplication::processEvents();
    EXPECT_EQ(number->findChild<QLineEdit*>()->validator()->metaObject()->className(),
              QSpinBox().findChild<QLineEdit*>()->validator()->metaObject()->className());
    pasteKeys(password, QStringLiteral("se\acret"));
    EXPECT_EQ(password->text(), QStringLiteral("se\acret"));
    log->setPlainText(QStringLiteral("\x1B[31mred\x1B[0m"));
    EXPECT_EQ(log->toPlainText(), QStringLiteral("\x1B[31mred\x1B[0m"));
}
