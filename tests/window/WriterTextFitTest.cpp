// What the writer typed never sets a window's size: with every title, name and the work's title
// 10,000 characters long, each window still fits a small laptop's screen, and every label that
// shows such a text cuts it short where its room ends (the whole text in its tool tip).
#include "WindowTable.h"

#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"
#include "window/WriterLabel.h"

#include <QAction>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

using namespace windowtable;

namespace {

// Long enough to widen any window, in several scripts, with what Qt might read as markup.
const QString kLongText = QStringLiteral("Σοφία <b>me</b> & [*] 時計 Harbour-lights ").repeated(300).left(10000);
// A stretch of it no program text holds.
const QString kMark = QStringLiteral("時計 Harbour-lights");

const char* const kVersion = "{D9000000-0000-0000-0000-000000000001}";

// The sample work with each title and name the writer typed (the work's, the chapters', the
// elements', a version's) 10,000 characters long.
QByteArray longNamedWork()
{
    QString text = QString::fromUtf8(testenv::readFile(testenv::fixture(QStringLiteral("elements/Studies.quil"))));
    static const QRegularExpression names(
        QStringLiteral("^(Title|Word|DisplayName|FirstName|LastName|Name)=.*$"),
        QRegularExpression::MultilineOption);
    text.replace(names, QStringLiteral("\\1=") + kLongText);
    const QString chapter = QStringLiteral("{C1000000-0000-0000-0000-000000000001}");
    text += QStringLiteral("\r\n[%1_Versions]\r\nCount=1\r\n1=%2\r\n[%2]\r\nTitle=%3\r\nDateTime=2024-01-01 10:00\r\n"
                           "[%2_Content]\r\nCount=1\r\n1=An older text.\r\n")
                .arg(chapter, QLatin1String(kVersion), kLongText);
    return text.toUtf8();
}

// A label of `window` other than the one made to show the writer's text that shows it anyway.
QString plainLabelShowingTheWritersText(QWidget& window)
{
    for (QLabel* label : window.findChildren<QLabel*>())
        if (!qobject_cast<TWriterLabel*>(label) && label->text().contains(kMark))
            return label->objectName().isEmpty() ? QStringLiteral("(a label without a name)") : label->objectName();
    return QString();
}

void expectFits(const QString& what, QWidget& window)
{
    const QSize least = leastSize(window);
    EXPECT_TRUE(least.width() <= kRoom.width() && least.height() <= kRoom.height())
        << S(what) << " cannot be made smaller than " << sizeText(least) << "; the room is " << sizeText(kRoom);
    const QString label = plainLabelShowingTheWritersText(window);
    EXPECT_TRUE(label.isEmpty()) << S(what) << ": the label " << S(label) << " shows the writer's text whole";
}

void selectFirst(QTreeWidget* list)
{
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0) << S(list->objectName());
    list->clearSelection();
    list->setCurrentItem(list->topLevelItem(0));
    list->topLevelItem(0)->setSelected(true);
}

} // namespace

// Every window class, made while the long-named work is open, and the in-place windows as their
// code opens them.
TEST(WritersLongText, EveryWindowClassFitsASmallLaptopScreen)
{
    ScriptedAnswerer answers;
    OpenWork work(longNamedWork());
    TfrmMain& w = work.w;
    for (const auto& [name, makeWindow] : windowClasses()) {
        SCOPED_TRACE(S(name));
        std::unique_ptr<QWidget> window = makeWindow(w);
        ASSERT_TRUE(window && window->isWindow());
        expectFits(name, *window);
    }
    for (const auto& [file, entry] : inPlaceWindows()) {
        SCOPED_TRACE(S(file));
        entry.open(w, expectFits);
    }
    EXPECT_TRUE(answers.allAnswered());
}

// The windows that show a title or a name, opened by their commands as the writer opens them.
TEST(WritersLongText, TheWindowsShowingItFitASmallLaptopScreen)
{
    ScriptedAnswerer unasked;
    OpenWork work(longNamedWork());
    TfrmMain& w = work.w;
    w.ui.nbProject->setCurrentIndex(0);
    selectFirst(w.ui.lvProject);
    w.chapters().lvProjectClick();
    w.tmrUpdateControlsTimer();
    settle();
    QTreeWidget* versions = w.chapters().versionsList();
    const struct {
        const char* command;
        QTreeWidget* row; // the list whose first row the command acts on
    } commands[] = {
        {"actContentMulti", nullptr},
        {"actContentRenameChapter", w.ui.lvProject},
        {"actVersionEdit", versions},
        {"actFileProperties", nullptr},
        {"actCharEdit", w.ui.lvCharacters},
        {"actNotesEdit", w.ui.lvNotes},
        {"actPlanEdit", w.ui.lvPlan},
        {"actDictEdit", w.ui.lvDefinitions},
        {"actDocuEdit", w.ui.lvDocu},
        {"actContentBackupManager", nullptr},
        {"actToolsWorkRegistry", nullptr},
    };
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        if (c.row)
            selectFirst(c.row);
        int shown = 0;
        ScriptedAnswerer answers;
        answers.then([&](platform::ModalRequest& req) {
            if (req.dialog) {
                ++shown;
                req.dialog->show();
                settle();
                expectFits(QLatin1String(c.command) + QStringLiteral(": ") + req.name, *req.dialog);
                req.dialog->hide();
            }
            return platform::ModalAnswer{0, {}};
        });
        QAction* action = w.action(QLatin1String(c.command));
        ASSERT_NE(action, nullptr);
        action->setEnabled(true);
        action->trigger();
        EXPECT_GT(shown, 0) << "no window was shown";
    }
}

// The main window shows the chapter's title above the editor and a version's title on the
// Versions page: neither makes it wider than the screen, and going back to the editor leaves it so.
TEST(WritersLongText, TheMainWindowStaysWithinTheScreenOnEveryPage)
{
    ScriptedAnswerer unasked;
    OpenWork work(longNamedWork());
    TfrmMain& w = work.w;
    w.resize(kRoom);
    w.show();
    settle();
    w.ui.nbProject->setCurrentIndex(0);
    selectFirst(w.ui.lvProject);
    w.chapters().lvProjectClick();
    w.tmrUpdateControlsTimer();
    settle();
    expectFits(QStringLiteral("the editor"), w);
    EXPECT_LE(w.width(), kRoom.width());

    TChapterTools& tools = w.chapters().tools();
    QTabWidget* pages = nullptr;
    for (QWidget* p = tools.tsVersions; p && !pages; p = p->parentWidget())
        pages = qobject_cast<QTabWidget*>(p);
    ASSERT_NE(pages, nullptr);
    pages->setCurrentWidget(tools.tsVersions);
    selectFirst(tools.lvVersions);
    tools.lvVersionsClick();
    settle();
    EXPECT_EQ(tools.lblVersionTitle->writerText(), kLongText);
    EXPECT_TRUE(tools.lblVersionTitle->isCut());
    expectFits(QStringLiteral("the Versions page"), w);
    EXPECT_LE(w.width(), kRoom.width());

    pages->setCurrentIndex(0);
    settle();
    expectFits(QStringLiteral("the editor again"), w);
    EXPECT_LE(w.width(), kRoom.width());
}
