// The main window on a laptop's screen: whole on a small one, and most of it for the text.
#include "window/Ribbon.h"
#include "window/uMain.h"
#include "window/WriterLabel.h"
#include "harness/ShownText.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "testpaths.h"
#include "harness/QtPrint.h"
#include "harness/TestEnv.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QScrollArea>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

QScreen* screenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// Where a child lies in the window's own coordinates.
QRect inWindow(const QWidget& child, const QWidget& window)
{
    return QRect(child.mapTo(&window, QPoint(0, 0)), child.size());
}

// As the program starts: the window fills the free area of the screen it opens on.
void openOn(TfrmMain& w, const QScreen& screen)
{
    w.setGeometry(screen.availableGeometry());
    w.show();
    settle();
}

} // namespace

// On a 1024x768 screen the whole window fits, ribbon, lists, editor and status bar included; the
// ribbon panes that do not fit fold into a button each, whose popup shows their buttons.
TEST(MainWindowFit, TheWholeWindowFitsASmallLaptopScreen)
{
    QScreen* small = screenNamed(QStringLiteral("small-laptop"));
    ASSERT_NE(small, nullptr);
    ASSERT_EQ(small->size(), QSize(1024, 768));
    TfrmMain w;
    EXPECT_LE(w.minimumSizeHint().width(), 860) << "well under the screen's width";
    EXPECT_LE(w.minimumSizeHint().height(), 700);
    openOn(w, *small);
    ASSERT_EQ(w.screen(), small);
    EXPECT_EQ(w.size(), small->availableGeometry().size()) << "the window is not held wider or taller";
    w.ui.nbProject->setCurrentIndex(0);
    settle();
    for (QWidget* part : {static_cast<QWidget*>(w.ui.spkMain), static_cast<QWidget*>(w.ui.tbQuick),
                          static_cast<QWidget*>(w.ui.pnlGoals), static_cast<QWidget*>(w.ui.lvProject),
                          static_cast<QWidget*>(w.ui.rtfEditor), static_cast<QWidget*>(w.statusBar())})
        EXPECT_TRUE(w.rect().contains(inWindow(*part, w))) << part->objectName().toStdString();

    // Every pane of every tab is open or folded, within the ribbon, and a folded one shows its
    // buttons below its own.
    TRibbon* ribbon = w.ui.spkMain;
    int folded = 0;
    for (int t = 0; t < ribbon->count(); ++t) {
        if (!ribbon->isTabVisible(t))
            continue;
        ribbon->setCurrentIndex(t);
        settle();
        for (TRibbonPane* pane : ribbon->widget(t)->findChildren<TRibbonPane*>()) {
            if (pane->isHidden())
                continue;
            EXPECT_TRUE(ribbon->rect().contains(inWindow(*pane, *ribbon))) << pane->objectName().toStdString();
            if (pane->isFolded())
                ++folded;
        }
    }
    EXPECT_GT(folded, 0);
    ribbon->setCurrentIndex(0);
    settle();
    auto* other = ribbon->findChild<TRibbonPane*>(QStringLiteral("pnlRibbonOther"));
    ASSERT_NE(other, nullptr);
    ASSERT_TRUE(other->isFolded());
    other->foldButton()->click();
    settle();
    auto* popup = other->findChild<QWidget*>(QStringLiteral("pnlRibbonOther_Popup"));
    ASSERT_NE(popup, nullptr);
    ASSERT_TRUE(popup->isVisible());
    EXPECT_TRUE(small->availableGeometry().contains(popup->frameGeometry()))
        << popup->frameGeometry().x() << "," << popup->frameGeometry().y() << " " << popup->frameGeometry().width() << "x" << popup->frameGeometry().height() << " fold at " << other->foldButton()->mapToGlobal(QPoint(0, 0)).x();
    QToolButton* settings = nullptr;
    for (QToolButton* b : popup->findChildren<QToolButton*>())
        if (b->defaultAction() == w.action(QStringLiteral("actApplicationSettings")))
            settings = b;
    ASSERT_NE(settings, nullptr) << "the pane's commands are in the popup";
    EXPECT_TRUE(settings->isVisible());
    popup->close();
    settle();
    EXPECT_NE(other->findChild<QWidget*>(QStringLiteral("pnlRibbonOther_Body")), nullptr);

    // A wider window opens them again.
    w.setGeometry(QGuiApplication::primaryScreen()->availableGeometry().adjusted(0, 0, 400, 0));
    settle();
    EXPECT_FALSE(other->isFolded());
}

// At 1280x800 the achievement banner lies over the work area without moving the editor, and the
// panes the writer folds away (quick bar, goals, scene list) leave most of the height to the text,
// and stay folded at the next start.
TEST(MainWindowFit, FoldedPanesLeaveMostOfALaptopScreenToTheEditorAndStaySo)
{
    QScreen* laptop = QGuiApplication::primaryScreen();
    std::string settingsFile;
    {
        TfrmMain w;
        settingsFile = w.prefs().Paths.SettingsFileName;
        openOn(w, *laptop);
        w.ui.nbProject->setCurrentIndex(0);
        w.ui.pnlScene->show();
        settle();
        const QRect editor = inWindow(*w.ui.rtfEditor, w);
        w.ui.pnlArch->show();
        settle();
        EXPECT_EQ(inWindow(*w.ui.rtfEditor, w), editor) << "the banner moved the editor";
        EXPECT_TRUE(w.rect().contains(inWindow(*w.ui.pnlArch, w)));
        EXPECT_GT(w.ui.pnlArch->height(), 20);
        w.ui.pnlArch->hide();

        for (const char* fold : {"actSettingsToolBar", "actSettingsGoals", "actSettingsScene"}) {
            QAction* a = w.action(QLatin1String(fold));
            ASSERT_TRUE(a->isEnabled() && a->isChecked()) << fold;
            a->trigger();
        }
        settle();
        EXPECT_TRUE(w.ui.tbQuick->isHidden());
        EXPECT_TRUE(w.ui.pnlGoals->isHidden());
        EXPECT_TRUE(w.ui.pnlScene->isHidden());
        EXPECT_GT(w.ui.rtfEditor->height(), laptop->size().height() / 2);
        w.FormClose();
    }
    TfrmMain again;
    EXPECT_TRUE(again.ui.tbQuick->isHidden());
    EXPECT_TRUE(again.ui.pnlGoals->isHidden());
    EXPECT_TRUE(again.ui.pnlScene->isHidden());
}

// At 1024x768, with the context pane beside it, the shown chapter's Properties pane reads whole:
// nothing lies beyond its right edge, and the long check box captions ("Posted : " above all) wrap
// onto further lines, every line of them shown.
TEST(MainWindowFit, TheChapterPropertiesReadWholeOnASmallLaptopScreen)
{
    QScreen* small = screenNamed(QStringLiteral("small-laptop"));
    ASSERT_NE(small, nullptr);
    TfrmMain w;
    openOn(w, *small);
    const QString file = testenv::writeFile(QStringLiteral("Works/quillaro.quil"),
                                            testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")));
    ASSERT_TRUE(w.projects().LoadProject(S(file)));
    w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
    w.chapters().lvProjectClick();
    w.ui.nbProject->setCurrentIndex(0);
    w.ui.pcEditor->setCurrentIndex(2);
    w.action(QStringLiteral("actContentViewNotes"))->trigger();
    settle();
    ASSERT_TRUE(w.ui.pnlContext->isVisible());

    QScrollArea* pane = w.ui.sbChapter_Properties;
    EXPECT_LE(pane->widget()->width(), pane->viewport()->width()) << "nothing to scroll to sideways";
    const TChapterPanel& panel = w.chapters().panel();
    for (QCheckBox* box : {panel.chkChapter_WithEditor, panel.chkChapter_Posted, panel.chkChapter_Disincluded}) {
        SCOPED_TRACE(box->objectName().toStdString());
        pane->ensureWidgetVisible(box);
        settle();
        EXPECT_TRUE(pane->viewport()->rect().contains(QRect(box->mapTo(pane->viewport(), QPoint(0, 0)), box->size())));
        ASSERT_TRUE(box->hasHeightForWidth());
        EXPECT_GE(box->height(), box->heightForWidth(box->width())) << "every line of the caption shown";
    }
    EXPECT_GT(panel.chkChapter_Posted->height(), panel.chkChapter_Posted->minimumSizeHint().height())
        << "the long caption wraps onto a further line";
}

// The quick find box at the end of the quick tool bar is within reach on a small and on a wide
// laptop screen, where the bar is too long for the window: what has no room on the bar is in its
// overflow menu, the box too, and the box there finds as the one on the bar does.
TEST(MainWindowFit, TheQuickFindBoxIsWithinReachOnLaptopScreens)
{
    for (const char* screenName : {"small-laptop", "wide-laptop"}) {
        SCOPED_TRACE(screenName);
        QScreen* screen = screenNamed(QLatin1String(screenName));
        ASSERT_NE(screen, nullptr);
        TfrmMain w;
        const QString file = testenv::writeFile(QStringLiteral("Works/quillaro.quil"),
                                                testenv::readFile(QStringLiteral(QUILLARO_DATA_DIR "/quillaro.quil")));
        ASSERT_TRUE(w.projects().LoadProject(S(file)));
        openOn(w, *screen);
        ASSERT_EQ(w.screen(), screen);
        w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
        w.chapters().lvProjectClick();
        w.ui.nbProject->setCurrentIndex(0);
        settle();
        w.ui.rtfEditor->SetSelStart(0);

        QToolBar* bar = w.ui.tbQuick;
        auto* onBar = bar->findChild<QLineEdit*>(QStringLiteral("txtQSearch"));
        ASSERT_NE(onBar, nullptr);
        ASSERT_TRUE(onBar->isHidden()) << "the bar is longer than the window";
        auto* overflow = bar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_TRUE(overflow && overflow->isVisible() && w.rect().contains(inWindow(*overflow, w)));
        QMenu* menu = overflow->menu();
        ASSERT_NE(menu, nullptr);
        menu->popup(overflow->mapToGlobal(QPoint(0, overflow->height())));
        settle();
        auto* box = menu->findChild<QLineEdit*>();
        ASSERT_NE(box, nullptr) << "the find box is out of reach";
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(screen->availableGeometry().contains(QRect(box->mapToGlobal(QPoint(0, 0)), box->size())));
        EXPECT_EQ(box->placeholderText(), onBar->placeholderText());
        EXPECT_EQ(menu->focusWidget(), box) << "the writer types into it at once";

        QTest::keyClicks(box, QStringLiteral("escapement"));
        EXPECT_EQ(onBar->text(), QStringLiteral("escapement"));
        QTest::keyClick(box, Qt::Key_Return);
        settle();
        EXPECT_EQ(w.ui.rtfEditor->SelText(), "escapement") << "found as from the bar";
        EXPECT_TRUE(onBar->text().isEmpty());
        EXPECT_FALSE(menu->isVisible());
    }
}

// A chapter titled with 10,000 characters, shown on a 1024x768 screen, leaves the window within
// the screen: the captions above the editor and in the focus navigation are cut short with an
// ellipsis and hold the whole title in their tool tips. Renamed to a short title, the chapter
// shows it whole in a window no wider than before.
TEST(MainWindowFit, AChapterWithAVeryLongTitleLeavesTheWindowWithinTheScreen)
{
    QScreen* small = screenNamed(QStringLiteral("small-laptop"));
    ASSERT_NE(small, nullptr);
    const QString title = QStringLiteral("Σοφία <b>me</b> & [*] 時計 ").repeated(500).left(10000);
    ASSERT_EQ(title.size(), 10000);
    const QString file = testenv::writeFile(
        QStringLiteral("Works/Long.quil"),
        QStringLiteral("[ChapterList]\r\nCount=1\r\n1={C}\r\n\r\n[{C}]\r\nTitle=%1\r\n\r\n").arg(title).toUtf8());
    TfrmMain w;
    openOn(w, *small);
    const int screenWidth = small->availableGeometry().width();
    ASSERT_TRUE(w.projects().LoadProject(S(file)));
    w.ui.nbProject->setCurrentIndex(0);
    w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
    w.chapters().lvProjectClick();
    w.tmrUpdateControlsTimer();
    settle();
    ASSERT_EQ(w.chapters().panel().txtChapter_Title->text(), title);

    EXPECT_LE(w.minimumSizeHint().width(), screenWidth);
    EXPECT_EQ(w.width(), screenWidth);
    TWriterLabel& caption = *w.ui.tsChapterTitle;
    EXPECT_TRUE(w.rect().contains(inWindow(caption, w)));
    EXPECT_TRUE(caption.isCut());
    EXPECT_TRUE(caption.text().contains(QChar(0x2026)));
    EXPECT_TRUE(title.startsWith(caption.text().section(QChar(0x2026), 0, 0)));
    EXPECT_EQ(ShownToolTip(caption.toolTip()), title);

    // The focus navigation shows the same caption.
    w.ui.pnlFocusNav->show();
    settle();
    EXPECT_LE(w.width(), screenWidth);
    EXPECT_EQ(ShownToolTip(w.ui.tsChapterTitle_Nav->toolTip()), title);
    w.ui.pnlFocusNav->hide();

    QLineEdit* field = w.chapters().panel().txtChapter_Title;
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Landfall"));
    settle();
    EXPECT_FALSE(caption.isCut());
    EXPECT_EQ(caption.text(), QStringLiteral("Landfall"));
    EXPECT_EQ(w.width(), screenWidth) << "the window is not left wide";
}
