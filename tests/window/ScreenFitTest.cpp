// Windows open wholly on the screen: sized to its free area and centred, title bar on the screen.
#include "window/ScreenFit.h"

#include "WindowTable.h"

#include "testpaths.h"
#include "window/WindowSources.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterToolDialogs.h"
#include "chapters/uDLGAddChapter.h"
#include "chapters/uDLGAddToQuick.h"
#include "chapters/uDLGChapter.h"
#include "chapters/uDLGChapterTools.h"
#include "chapters/uDLGCliche.h"
#include "chapters/uDLGPasteType.h"
#include "chapters/uDLGRenameChapter.h"
#include "chapters/uDLGSearchDocument.h"
#include "chapters/uDLGSnips.h"
#include "chapters/uDLGStyle.h"
#include "chapters/uDLGTextEditor.h"
#include "chapters/uDLGWordSelect.h"
#include "chapters/ChapterTools.h"
#include "chapters/ChaptersFront.h"
#include "chapters/Proofing.h"
#include "core/WordLists.h"
#include "core/UserMessages.h"
#include "core/uBigIni.h"
#include "elements/ElementsFront.h"
#include "elements/uDLGAbility.h"
#include "elements/uDLGConnection.h"
#include "elements/uDLGDictionary.h"
#include "elements/uDLGDocuEditor.h"
#include "elements/uDLGInterchangeSelector.h"
#include "elements/uDLGItemEditor.h"
#include "elements/uDLGLocationEditor.h"
#include "elements/uDLGMember.h"
#include "elements/uDLGNewCharacter.h"
#include "elements/uDLGNotes.h"
#include "elements/uDLGOrganizationEditor.h"
#include "elements/uDLGPlan.h"
#include "elements/uDLGQLXIFEditor.h"
#include "elements/uDLGSelector.h"
#include "elements/uDLGTagEdit.h"
#include "elements/uMedia.h"
#include "markup/MarkupFront.h"
#include "markup/uDLGCSVViewer.h"
#include "markup/uDLGConditionalExport.h"
#include "markup/uDLGCustomExport.h"
#include "markup/uDLGCustomTagEditor.h"
#include "markup/uDLGEditor.h"
#include "markup/uDLGPassword.h"
#include "markup/uWizEBook.h"
#include "options/uDLGGlobalTags.h"
#include "options/uDLGOptions.h"
#include "options/uDLGPublisherEditor.h"
#include "options/uListManager.h"
#include "options/uMacroEditor.h"
#include "projects/ProjectsFront.h"
#include "projects/uDLGBackupManager.h"
#include "projects/uDLGFTPBackup.h"
#include "projects/uDLGProperties.h"
#include "projects/uDLGRecycleBin.h"
#include "projects/uDLGSeriesItemProperties.h"
#include "projects/uDLGSeriesProperties.h"
#include "projects/uDLGTemplate.h"
#include "projects/uProgressForm.h"
#include "projects/uWizNewProject.h"
#include "reports/GoalDialogs.h"
#include "reports/LogViewer.h"
#include "reports/ReportDialogParts.h"
#include "reports/uDLGCalculator.h"
#include "reports/uDLGChapterProgress.h"
#include "reports/uDLGChartReport.h"
#include "reports/uDLGProjectReport.h"
#include "reports/uDLGReport.h"
#include "reports/uDLGReportPlanSheet.h"
#include "reports/uDLGReportWordsPerHour.h"
#include "reports/uDLGStageGoals.h"
#include "tools/ToolsFront.h"
#include "tools/uDLGIdeaEditor.h"
#include "tools/uDLGIdeaSearch.h"
#include "tools/uDLGSubmissionEditor.h"
#include "tools/uIdeasManager.h"
#include "tools/uRegTool.h"
#include "tools/uSubmission.h"
#include "window/Ribbon.h"
#include "window/uAsk.h"
#include "window/uDLGAbout.h"
#include "window/uDLGInputTXT.h"
#include "window/uDLGMRU.h"
#include "window/uMain.h"
#include "window/uPopupNotifier.h"
#include "window/uSplash.h"
#include "window/uWarning.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontDialog>
#include <QGuiApplication>
#include <QLayout>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QValidator>
#include <QAbstractSpinBox>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

using namespace windowtable;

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


// The sources name every window; the table above makes each of them, so a new window cannot be
// left out without this test saying so.
TEST(EveryWindow, IsKnownToTheSizeTest)
{
    const TWindowSources sources = ScanWindowSources(QStringLiteral(QUILLARO_SOURCES));
    ASSERT_GT(sources.Classes.size(), 50u) << "the sources were read";
    for (const QString& name : sources.Classes)
        EXPECT_TRUE(sources.Bases.count(name) || windowClasses().count(name))
            << "a window class the size test does not make: " << S(name);
    for (const auto& [name, maker] : windowClasses())
        EXPECT_TRUE(sources.Classes.count(name) && !sources.Bases.count(name)) << "no such window class: " << S(name);
    for (const auto& [file, count] : sources.InPlace) {
        const auto known = inPlaceWindows().find(file);
        EXPECT_TRUE(known != inPlaceWindows().end() && known->second.count == count)
            << S(file) << " builds " << count << " window(s) in place that the size test does not open";
    }
    for (const auto& [file, entry] : inPlaceWindows())
        EXPECT_TRUE(sources.InPlace.count(file)) << S(file) << " builds no window in place any more";
}

// Every window and dialog can be shrunk to a 1024x768 screen below its title bar, and opens
// within it.
TEST(EveryWindow, FitsASmallLaptopScreen)
{
    ScriptedAnswerer answers;
    OpenWork work;
    TfrmMain& w = work.w;
    const auto check = [](const QString& what, QWidget& window) {
        const QSize least = leastSize(window);
        EXPECT_TRUE(least.width() <= kRoom.width() && least.height() <= kRoom.height())
            << S(what) << " cannot be made smaller than " << sizeText(least) << "; the room is " << sizeText(kRoom);
    };
    for (const auto& [name, makeWindow] : windowClasses()) {
        SCOPED_TRACE(S(name));
        std::unique_ptr<QWidget> window = makeWindow(w);
        ASSERT_TRUE(window && window->isWindow());
        check(name, *window);
    }
    for (const auto& [file, entry] : inPlaceWindows()) {
        SCOPED_TRACE(S(file));
        int measured = 0;
        entry.open(w, [&](const QString& what, QWidget& window) {
            ++measured;
            check(what, window);
        });
        EXPECT_GT(measured, 0) << "no window was shown";
    }
    EXPECT_TRUE(answers.allAnswered());
}

// Drop-downs fill from what the writer typed before (histories), from names and from fonts, all
// without a limit on their length: every window still fits a small laptop screen when each of its
// drop-downs holds a long line (an export tag of HTML) by the time it first shows.
TEST(EveryWindow, FitsASmallLaptopScreenWhateverItsDropDownsHold)
{
    ScriptedAnswerer answers;
    OpenWork work;
    const QString longEntry = QStringLiteral(
        "<table width=100% border=1 class=\"scene\"><tr><td class=\"scene\" valign=\"middle\"><center><h3 align=\"center\">");
    for (const auto& [name, makeWindow] : windowClasses()) {
        SCOPED_TRACE(S(name));
        std::unique_ptr<QWidget> window = makeWindow(work.w);
        ASSERT_TRUE(window && window->isWindow());
        for (QComboBox* box : window->findChildren<QComboBox*>())
            box->addItem(longEntry);
        FitOnScreen(*window);
        const QSize least = leastSize(*window);
        EXPECT_TRUE(least.width() <= kRoom.width() && least.height() <= kRoom.height())
            << S(name) << " cannot be made smaller than " << sizeText(least) << "; the room is " << sizeText(kRoom);
    }
    EXPECT_TRUE(answers.allAnswered());
}

// Every window's fields, opened as the writer opens them, take no control character: a one-line
// field turns a line break into a space, a text box keeps its line ends (the chapter editor has its
// own paste rule).
TEST(EveryWindow, ItsFieldsTakeNoControlCharacter)
{
    ScriptedAnswerer answers;
    OpenWork work;
    const QString dirty = QStringLiteral("a\a\x1A") + QChar(0x9B) + QStringLiteral("\vb");
    int fields = 0;
    for (const auto& [name, makeWindow] : windowClasses()) {
        SCOPED_TRACE(S(name));
        std::unique_ptr<QWidget> window = makeWindow(work.w);
        ASSERT_TRUE(window && window->isWindow());
        window->show();
        settle();
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            // A field the writer cannot type into shows what the program puts there.
            if (field->echoMode() != QLineEdit::Normal || field->isReadOnly() ||
                qobject_cast<QAbstractSpinBox*>(field->parent()))
                continue;
            SCOPED_TRACE(S(field->objectName()));
            ++fields;
            ASSERT_NE(field->validator(), nullptr) << "a field that takes any character";
            QString text = dirty;
            int caret = 0;
            field->validator()->validate(text, caret);
            EXPECT_EQ(text, QStringLiteral("a b"));
        }
        const auto box = [&](QWidget* widget, QTextDocument* document, bool readOnly) {
            if (readOnly || qobject_cast<TChapterEditor*>(widget))
                return;
            SCOPED_TRACE(S(widget->objectName()));
            ++fields;
            QTextCursor end(document);
            end.movePosition(QTextCursor::End);
            end.insertText(dirty);
            EXPECT_TRUE(document->toPlainText().endsWith(QStringLiteral("a\nb"))) << S(document->toPlainText());
        };
        for (QTextEdit* edit : window->findChildren<QTextEdit*>())
            box(edit, edit->document(), edit->isReadOnly());
        for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
            box(edit, edit->document(), edit->isReadOnly());
        window->hide();
    }
    EXPECT_GT(fields, 0) << "the windows' fields were found";
}

namespace {

QScreen* screenNamed(const QString& name)
{
    for (QScreen* s : QGuiApplication::screens())
        if (s->name() == name)
            return s;
    return nullptr;
}

// Inside a scroll area a page may be larger than what shows of it: the writer scrolls to the rest.
bool scrolled(const QWidget& w)
{
    for (const QWidget* p = w.parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (qobject_cast<const QAbstractScrollArea*>(p))
            return true;
    return false;
}

// Shows each page of each paged part of `window` in turn (the pages of a page too) and checks that
// the page lies within the window and gets the room its contents need.
void expectEveryPageWhole(QWidget& window, const std::string& what)
{
    for (QStackedWidget* stack : window.findChildren<QStackedWidget*>()) {
        // A paged part on a page of another shows only with that page.
        for (QWidget* w = stack; w && w != &window; w = w->parentWidget())
            if (auto* outer = qobject_cast<QStackedWidget*>(w->parentWidget()))
                outer->setCurrentWidget(w);
        for (int i = 0; i < stack->count(); ++i) {
            stack->setCurrentIndex(i);
            settle();
            QWidget* page = stack->widget(i);
            if (!page->isVisible() || scrolled(*page))
                continue;
            const std::string where = what + ", page " + S(page->objectName()) + " of " + S(stack->parentWidget()->objectName());
            EXPECT_TRUE(window.rect().contains(QRect(page->mapTo(&window, QPoint(0, 0)), page->size()))) << where;
            if (QLayout* layout = page->layout()) {
                const QSize needs = layout->totalMinimumSize();
                EXPECT_TRUE(needs.width() <= page->width() && needs.height() <= page->height())
                    << where << " needs " << sizeText(needs) << " and has " << sizeText(page->size());
            }
        }
    }
}

} // namespace

// The paged windows of the main window open wholly on a small and on a wide laptop screen, every
// page of them in sight with its OK and Cancel, also when opened a second time: closing them
// stores what the writer typed into their drop-downs as history entries (the export tags, some of
// them long lines of HTML), and each drop-down lists them the next time.
TEST(FitOnScreen, PagedWindowsOpenWholeASecondTimeOnEveryPage)
{
    for (const char* screenName : {"small-laptop", "wide-laptop"}) {
        QScreen* screen = screenNamed(QLatin1String(screenName));
        ASSERT_NE(screen, nullptr) << screenName;
        const QRect available = screen->availableGeometry();
        ScriptedAnswerer unasked;
        OpenWork work;
        TfrmMain& w = work.w;
        w.setGeometry(available);
        w.show();
        settle();
        ASSERT_EQ(w.screen(), screen);
        for (const char* command : {"actApplicationSettings", "actFileProperties"}) {
            for (int time = 1; time <= 2; ++time) {
                const std::string what = std::string(screenName) + ", " + command + ", time " + std::to_string(time);
                SCOPED_TRACE(what);
                bool shown = false;
                ScriptedAnswerer answers;
                answers.then([&](platform::ModalRequest& req) {
                    shown = true;
                    QDialog& dlg = *req.dialog;
                    const QRect outer(dlg.pos(), dlg.size().grownBy(kFrame));
                    EXPECT_TRUE(available.contains(outer))
                        << sizeText(outer.size()) << " at " << outer.x() - available.x() << "," << outer.y();
                    dlg.show();
                    settle();
                    expectEveryPageWhole(dlg, what);
                    auto* buttons = dlg.findChild<QDialogButtonBox*>();
                    EXPECT_NE(buttons, nullptr);
                    for (QAbstractButton* b : buttons ? buttons->buttons() : QList<QAbstractButton*>())
                        EXPECT_TRUE(b->isVisible() && available.contains(QRect(b->mapToGlobal(QPoint(0, 0)), b->size())))
                            << S(b->text()) << " is off the screen";
                    return platform::ModalAnswer{QDialog::Rejected, {}};
                });
                w.action(QLatin1String(command))->trigger();
                ASSERT_TRUE(shown) << what;
            }
        }
        // What the dialogs stored came back: the second opening was the one with long entries.
        const TBigIniFile settings = work.settings();
        TStrings history;
        settings.ReadNumberedList("TagOptions_Scene_Open_HTML", history);
        ASSERT_FALSE(history.empty());
        EXPECT_GT(history.front().size(), 100u);
        w.hide();
    }
}
