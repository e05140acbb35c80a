// Windows open wholly on the screen: sized to its free area and centred, title bar on the screen.
#include "window/ScreenFit.h"

#include "window/uMain.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"

#include <QAction>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

TEST(FitWindow, ShrinksToTheFreeAreaAndCentresTheFrame)
{
    const QRect laptop(0, 0, 1280, 800);
    const QMargins frame(1, 20, 1, 5);
    const struct {
        const char* what;
        QSize wanted, smallest;
        QRect available, over;
        QSize size;
        QPoint framePos;
    } cases[] = {
        // 768 high fits under a 20 px title bar on an 800 px screen: only placed.
        {"fits", {1024, 768}, {0, 0}, laptop, {}, {1024, 768}, {127, 3}},
        {"too tall", {1024, 900}, {0, 0}, laptop, {}, {1024, 775}, {127, 0}},
        {"too wide and tall", {1400, 900}, {300, 200}, laptop, {}, {1278, 775}, {0, 0}},
        // A panel at the top: the title bar goes below it.
        {"panel", {600, 900}, {0, 0}, {0, 30, 1280, 770}, {}, {600, 745}, {339, 30}},
        {"centred over its owner", {400, 300}, {0, 0}, laptop, {100, 100, 600, 400}, {400, 300}, {199, 137}},
        {"owner near the edge", {400, 300}, {0, 0}, laptop, {1000, 600, 600, 400}, {400, 300}, {878, 475}},
        // Contents that cannot be squeezed keep their size and the title bar stays reachable.
        {"larger than the screen", {1024, 900}, {1024, 900}, {0, 0, 800, 600}, {}, {1024, 900}, {0, 0}},
    };
    for (const auto& c : cases) {
        const WindowPlace p = FitWindow(c.wanted, c.smallest, frame, c.available, c.over);
        EXPECT_EQ(p.size, c.size) << c.what;
        EXPECT_EQ(p.framePos, c.framePos) << c.what;
    }
}

// The tool windows and the large dialogs of the main window open wholly on a laptop's screen, the
// desktop's title bar and borders included, centred across it, whatever size they ask for.
TEST(FitOnScreen, LargeWindowsOpenWholeOnTheScreen)
{
    TfrmMain w;
    w.show();
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_EQ(available.size(), QSize(1280, 800));
    const QMargins desktopFrame(1, 20, 1, 5);
    for (const char* command : {"actToolsSubmission", "actToolsWorkRegistry", "actToolsIdeaManager",
                                "actToolsInterchangeEditor", "actToolsCustomTagFileEditor", "actApplicationSettings",
                                "actToolsGlobalBackupManager"}) {
        QRect outer;
        QString name;
        ScriptedAnswerer answers;
        answers.then([&](platform::ModalRequest& req) {
            name = req.name;
            outer = QRect(req.dialog->pos(), req.dialog->size().grownBy(desktopFrame));
            return platform::ModalAnswer{0, {}};
        });
        QAction* a = w.action(QLatin1String(command));
        ASSERT_NE(a, nullptr) << command;
        a->trigger();
        ASSERT_FALSE(outer.isNull()) << command;
        const std::string where = name.toStdString() + " at " + std::to_string(outer.x()) + "," +
                                  std::to_string(outer.y()) + " " + std::to_string(outer.width()) + "x" +
                                  std::to_string(outer.height());
        EXPECT_TRUE(available.contains(outer)) << command << ": " << where;
        EXPECT_LE(std::abs(outer.center().x() - available.center().x()), 4) << command << ": " << where;
    }
}
