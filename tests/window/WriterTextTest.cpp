#include "harness/ShownText.h"
#include "window/WriterText.h"

#include <QAction>
#include <QGraphicsTextItem>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
             QLabel label;
             ShowWriterText(label, t);
             return ShownText(label);
         }},
        {"label that showed rich text before",
         [](const QString& t) {
             QLabel label(QStringLiteral("<b>Title</b>"));
             label.setTextFormat(Qt::RichText);
             ShowWriterText(label, t);
             return ShownText(label);
         }},
        {"label of a field",
         [](const QString& t) {
             QLineEdit field;
             QLabel label;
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
