#include "harness/ShownText.h"
#include "window/WriterLabel.h"
#include "window/WriterText.h"

#include <QAction>
#include <QApplication>
#include <QGraphicsTextItem>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QHelpEvent>
#include <QPushButton>
#include <QToolTip>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Texts a writer may type as a title, a name or a label, with what Qt reads as markup in them.
const char* const kTyped[] = {
    "Chapter 02 - Bin <b>me</b> & \"x\"",
    "R1 <b>&amp;</b> \"q\",",
    "Done <&\">, ok",
    "Night & Day",
    "Storm <&\"> night",
    "&lt;i&gt; && two  blanks",
    "Draft [*] of [*][*] <i>two</i>",
};

} // namespace

// Each kind of widget that shows the writer's text shows it as typed.
TEST(WriterText, EveryKindOfWidgetShowsTheTextAsTyped)
{
    struct Kind {
        const char* name;
        std::function<QString(const QString&)> shown;
    };
    const Kind kinds[] = {
        {"label",
         [](const QString& t) {
             TWriterLabel label;
             ShowWriterText(label, t);
             return ShownText(label);
         }},
        {"label that showed rich text before",
         [](const QString& t) {
             TWriterLabel label;
             label.setTextFormat(Qt::RichText);
             label.setWriterText(QStringLiteral("<b>Title</b>"));
             ShowWriterText(label, t);
             return ShownText(label);
         }},
        {"label of a field",
         [](const QString& t) {
             QLineEdit field;
             TWriterLabel label;
             label.setBuddy(&field);
             ShowWriterText(label, t);
             return ShownText(label);
         }},
        {"button",
         [](const QString& t) {
             QPushButton button;
             ShowWriterText(button, t);
             return ShownText(button);
         }},
        {"menu entry",
         [](const QString& t) {
             QMenu menu;
             QAction* entry = menu.addAction(WriterCaption(t));
             return ShownCaption(*entry);
         }},
        {"action",
         [](const QString& t) {
             QAction action;
             ShowWriterText(action, t);
             return ShownCaption(action);
         }},
        {"sub-menu",
         [](const QString& t) {
             QMenu menu;
             ShowWriterText(menu, t);
             return ShownCaption(*menu.menuAction());
         }},
        {"tool tip", [](const QString& t) { return ShownToolTip(WriterToolTip(t)); }},
        {"message box",
         [](const QString& t) {
             QMessageBox box;
             ShowWriterText(box, t);
             auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
             return label ? ShownText(*label) : QStringLiteral("<no label>");
         }},
        {"one-line label",
         [](const QString& t) {
             QWidget window;
             auto* label = new TWriterLabel(&window);
             ShowWriterText(*label, t);
             label->resize(label->fontMetrics().horizontalAdvance(t) + 40, label->sizeHint().height());
             window.show();
             return ShownText(*label);
         }},
        {"window title",
         [](const QString& t) {
             QWidget window;
             ShowWriterTitle(window, t);
             window.winId(); // the title the window system is given
             return window.windowHandle()->title();
         }},
        {"chart category", // a chart's axis reads its labels as HTML
         [](const QString& t) {
             QGraphicsTextItem category;
             category.setHtml(WriterMarkup(t));
             return category.toPlainText();
         }},
    };
    for (const char* typed : kTyped) {
        const QString text = QString::fromUtf8(typed);
        for (const Kind& kind : kinds)
            EXPECT_EQ(kind.shown(text), text) << kind.name;
        EXPECT_TRUE(QKeySequence::mnemonic(WriterCaption(text)).isEmpty()) << typed << ": no key is marked";
    }
}

// A text without anything Qt reads as markup keeps the plain tool tip it always had.
TEST(WriterText, APlainToolTipStaysAsItIs)
{
    for (const char* plain : {"Chapter 1 - Landfall", "Storm <&\"> night", "/home/ann/Works/a & b.quil"})
        EXPECT_EQ(WriterToolTip(QString::fromUtf8(plain)), QString::fromUtf8(plain));
}

namespace {

// A line of the writer's text in one script, repeated past 10,000 characters.
QString longLine(const char* piece)
{
    const QString one = QString::fromUtf8(piece);
    return one.repeated(10000 / one.size() + 1);
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

} // namespace

// However long the writer's text, a one-line label asks for no more room than before: it shows
// what its room holds up to an ellipsis, keeps the program's mark after it whole, and holds the
// whole text, as typed, in its tool tip. Given a short text again it shows it whole and gives
// back the tool tip the window set.
TEST(WriterLabel, ALongTextIsCutShortToItsRoomAndWholeInTheToolTip)
{
    const char* const pieces[] = {
        "Café, première partie ",        // Latin with accents
        "Σοφία και ο κόσμος της ",        // Greek with final sigma
        "Ёлка в лесу ",                   // Cyrillic
        "Straße ıi İI ",                  // German sharp s, Turkish dotted and dotless i
        "時計は三時十一分に止まった。",   // Japanese, written without spaces
        "مرحبا بالعالم ",                 // Arabic
        "👩‍👩‍👧 family ",                      // emoji with joiners
        "e\u0301te\u0301 ",                     // combining marks
        "Bin <b>me</b> & [*] \"x\" ",      // what Qt reads as markup
    };
    const QString mark = QStringLiteral(" : ");
    const QChar ellipsis(0x2026);
    for (const char* piece : pieces) {
        SCOPED_TRACE(piece);
        const QString whole = longLine(piece);
        QWidget window;
        auto* row = new QHBoxLayout(&window);
        auto* label = new TWriterLabel;
        label->setToolTip(QStringLiteral("Click to rename"));
        row->addWidget(label, 1);
        ShowWriterText(*label, QStringLiteral("Chapter Title"), mark);
        const QSize leastForATitle = window.minimumSizeHint();

        ShowWriterText(*label, whole, mark);
        EXPECT_LE(window.minimumSizeHint().width(), leastForATitle.width()) << "the text does not set the window's width";
        EXPECT_LT(label->sizeHint().width(), 640);
        window.resize(360, window.sizeHint().height());
        window.show();
        settle();

        const QString shown = label->text();
        ASSERT_TRUE(shown.endsWith(ellipsis + mark)) << shown.toStdString();
        QString start = shown.chopped(mark.size() + 1);
        if (start.endsWith(QChar(0x200D))) // a joiner keeps a cut Arabic letter in its joined form
            start.chop(1);
        EXPECT_TRUE(whole.startsWith(start)) << "the start of the text, as typed: " << shown.toStdString();
        EXPECT_GT(shown.size(), mark.size() + 1) << "the room shows some of the text";
        EXPECT_LE(label->fontMetrics().horizontalAdvance(shown), label->contentsRect().width());
        EXPECT_TRUE(label->isCut());
        EXPECT_EQ(ShownToolTip(label->toolTip()), whole);

        // Under the mouse the caption may turn bold; its tip reads the title as plain lines.
        label->setStyleSheet(QStringLiteral("font-weight: bold; text-decoration: underline;"));
        QToolTip::hideText();
        QHelpEvent over(QEvent::ToolTip, QPoint(5, 5), label->mapToGlobal(QPoint(5, 5)));
        QCoreApplication::sendEvent(label, &over);
        ASSERT_TRUE(QToolTip::isVisible());
        EXPECT_EQ(ShownToolTip(QToolTip::text()), whole);
        QWidget* tip = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String("qtooltip_label") && top->isVisible())
                tip = top;
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->font().bold()) << "the caption's style stays on the caption";
        QToolTip::hideText();
        label->setStyleSheet(QString());
        settle();

        window.resize(1200, window.height());
        settle();
        EXPECT_TRUE(label->text().endsWith(ellipsis + mark)) << "a wider window shows more of it";
        EXPECT_GT(label->text().size(), shown.size());

        const QString word = QString::fromUtf8(piece).trimmed();
        ShowWriterText(*label, word, mark);
        settle();
        EXPECT_EQ(label->text(), word + mark);
        EXPECT_FALSE(label->isCut());
        EXPECT_EQ(label->toolTip(), QStringLiteral("Click to rename"));
        EXPECT_EQ(ShownText(*label), word + mark);
    }
}

// A label given a few lines wraps the writer's text at word ends onto them, each within its room,
// and cuts only the last short: a title that fits the lines shows whole, a longer one ends in an
// ellipsis with the whole of it in the tool tip.
TEST(WriterLabel, OnSeveralLinesTheTextWrapsAndOnlyTheLastLineIsCut)
{
    QWidget window;
    window.setFixedSize(300, 120);
    auto* row = new QHBoxLayout(&window);
    auto* label = new TWriterLabel;
    label->setMaximumLines(3);
    row->addWidget(label, 1);
    window.show();
    settle();
    const int room = label->contentsRect().width();

    const QString fits = QStringLiteral("Loading Chapter [The Night the Harbour Lights Went Out]");
    ShowWriterText(*label, fits);
    settle();
    QStringList lines = label->text().split(QLatin1Char('\n'));
    EXPECT_EQ(lines.size(), 2) << label->text().toStdString();
    EXPECT_EQ(lines.join(QLatin1Char(' ')), fits);
    EXPECT_FALSE(label->isCut());

    const QString whole = longLine("Σοφία και ο κόσμος της 時計は三時十一分に止まった。");
    ShowWriterText(*label, whole);
    settle();
    lines = label->text().split(QLatin1Char('\n'));
    ASSERT_EQ(lines.size(), 3) << label->text().toStdString();
    for (const QString& line : lines)
        EXPECT_LE(label->fontMetrics().horizontalAdvance(line), room) << line.toStdString();
    EXPECT_TRUE(lines.back().endsWith(QChar(0x2026)));
    EXPECT_TRUE(whole.startsWith(lines.front()));
    EXPECT_TRUE(label->isCut());
    EXPECT_EQ(ShownToolTip(label->toolTip()), whole);
    EXPECT_EQ(window.size(), QSize(300, 120));
}
