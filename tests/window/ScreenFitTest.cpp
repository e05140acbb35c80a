// Windows open wholly on the screen: sized to its free area and centred, title bar on the screen.
#include "window/ScreenFit.h"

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
#include "harness/SettingsOnDisk.h"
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

namespace {

// A small laptop's screen below a title bar of 19 px, less the window manager's borders.
const QMargins kFrame(4, 19, 4, 4);
const QSize kSmallScreen(1024, 768);
const QSize kRoom(kSmallScreen.width() - kFrame.left() - kFrame.right(),
                  kSmallScreen.height() - kFrame.top() - kFrame.bottom());

void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

// The smallest size a writer can drag a window to: the size fixed in code, or what its layout
// needs (below that the window manager stops the drag).
QSize leastSize(QWidget& window)
{
    window.ensurePolished();
    QSize least = window.minimumSize();
    if (QLayout* layout = window.layout()) {
        layout->activate();
        least = least.expandedTo(layout->totalMinimumSize());
    }
    return least;
}

std::string sizeText(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

// The sample work open in a main window whose folders stay inside the test's home.
struct OpenWork {
    TfrmMain w;
    OpenWork()
    {
        w.prefs().Settings.BackupDir = S(testenv::path(QStringLiteral("Backups/")));
        w.prefs().Settings.DocumentDir = S(testenv::path(QStringLiteral("Works/")));
        w.prefs().Settings.EnableBlackBox = false;
        w.prefs().Settings.OnNewShowProperties = false;
        const QString file = testenv::writeFile(QStringLiteral("Works/Studies.quil"),
                                                testenv::readFile(testenv::fixture(QStringLiteral("elements/Studies.quil"))));
        EXPECT_TRUE(w.projects().LoadProject(S(file)));
    }
    TBigIniFile settings() const { return settingsOnDisk(w.prefs()); }
};

using TMake = std::function<std::unique_ptr<QWidget>(TfrmMain&)>;

template <class T, class... A>
std::unique_ptr<QWidget> make(A&&... args)
{
    return std::make_unique<T>(std::forward<A>(args)...);
}

TBackupManagerContext backupContext(TfrmMain& w)
{
    return {[&w] { return w.work().ProjectBackupDir; }, [&w] { return w.work().ProjectFileName; }};
}

// Every window class of the program and how to make one. A window class missing here fails the
// test below by name.
const std::map<QString, TMake>& windowClasses()
{
    static const std::map<QString, TMake> table = {
        // Main window, start-up and the boxes every area uses.
        {"TfrmMain", [](TfrmMain&) { return make<TfrmMain>(); }},
        {"TfrmSplash", [](TfrmMain& w) { return make<TfrmSplash>(&w); }},
        {"TfrmProgForm", [](TfrmMain& w) { return make<TfrmProgForm>(&w); }},
        {"TPopupItem",
         [](TfrmMain&) {
             static TPopupNotifier notifier;
             return make<TPopupItem>(notifier, QStringLiteral("Quillaro"), QStringLiteral("A note"), Qt::gray, 2);
         }},
        {"TfrmDLGAbout", [](TfrmMain& w) { return make<TfrmDLGAbout>(&w); }},
        {"TfrmDLGWarning", [](TfrmMain& w) { return make<TfrmDLGWarning>(&w); }},
        {"TfrmDLGInput", [](TfrmMain& w) { return make<TfrmDLGInput>(&w); }},
        {"TfrmDLGMRU", [](TfrmMain& w) { return make<TfrmDLGMRU>(&w); }},
        {"TfrmAsk", [](TfrmMain& w) { return make<TfrmAsk>(&w); }},
        // Projects and series.
        {"TfrmDLGProps", [](TfrmMain& w) { return make<TfrmDLGProps>(w.work(), w.prefs(), &w); }},
        {"TfrmWizNewProject", [](TfrmMain& w) { return make<TfrmWizNewProject>(&w); }},
        {"TfrmDLGTemplate", [](TfrmMain& w) { return make<TfrmDLGTemplate>(&w, w.prefs().Paths.TemplatesDir); }},
        {"TfrmDLGSeriesProperties", [](TfrmMain& w) { return make<TfrmDLGSeriesProperties>(TStrings{}, &w); }},
        {"TfrmDLGSeriesItemProperties", [](TfrmMain& w) { return make<TfrmDLGSeriesItemProperties>(&w); }},
        {"TfrmDLGRecycleBin",
         [](TfrmMain& w) {
             return make<TfrmDLGRecycleBin>(*w.work().ProjectIni, [](const std::string&, const std::string&) { return false; }, &w);
         }},
        {"TfrmDLGFTPBackup", [](TfrmMain& w) { return make<TfrmDLGFTPBackup>(&w); }},
        {"TfrmDLGBackupManager", [](TfrmMain& w) { return make<TfrmDLGBackupManager>(backupContext(w), &w); }},
        {"TfrmDLGGlobalBackupManager",
         [](TfrmMain& w) { return make<TfrmDLGGlobalBackupManager>(backupContext(w), &w); }},
        // Chapters, editor and proofing.
        {"TfrmDLGChapter", [](TfrmMain& w) { return make<TfrmDLGChapter>(&w); }},
        {"TfrmDLGStatus", [](TfrmMain& w) { return make<TfrmDLGStatus>(&w); }},
        {"TfrmDLGViewpoint", [](TfrmMain& w) { return make<TfrmDLGViewpoint>(&w); }},
        {"TfrmDLGFlagSelect", [](TfrmMain& w) { return make<TfrmDLGFlagSelect>(&w); }},
        {"TfrmDLGAddChapter", [](TfrmMain& w) { return make<TfrmDLGAddChapter>(&w); }},
        {"TfrmDLGAddMulti", [](TfrmMain& w) { return make<TfrmDLGAddMulti>(&w); }},
        {"TfrmDLGRenameChapter",
         [](TfrmMain& w) { return make<TfrmDLGRenameChapter>(QStringLiteral("Harbour"), QStringLiteral("{C1}"), &w); }},
        {"TfrmDLGChapterRenumber", [](TfrmMain& w) { return make<TfrmDLGChapterRenumber>(&w); }},
        {"TfrmDLGVersionProp", [](TfrmMain& w) { return make<TfrmDLGVersionProp>(QStringLiteral("10/03/2025 09:30"), &w); }},
        {"TfrmDLGScene", [](TfrmMain& w) { return make<TfrmDLGScene>(&w); }},
        {"TfrmDLGVersion", [](TfrmMain& w) { return make<TfrmDLGVersion>(&w); }},
        {"TfrmDLGFootnote", [](TfrmMain& w) { return make<TfrmDLGFootnote>(&w); }},
        {"TfrmDLGToDo", [](TfrmMain& w) { return make<TfrmDLGToDo>(&w); }},
        {"TfrmDLGSearchNew", [](TfrmMain& w) { return make<TfrmDLGSearchNew>(&w); }},
        {"TfrmDLGReplace", [](TfrmMain& w) { return make<TfrmDLGReplace>(&w); }},
        {"TfrmDLGSearchDocument", [](TfrmMain& w) { return make<TfrmDLGSearchDocument>(w.chapters().tools().searchDocumentLinks(), &w); }},
        {"TfrmDLGPasteType", [](TfrmMain& w) { return make<TfrmDLGPasteType>(&w); }},
        {"TfrmDLGSnips", [](TfrmMain& w) { return make<TfrmDLGSnips>(w.prefs().Paths.SnipsDir, &w); }},
        {"TfrmDLGStyle", [](TfrmMain& w) { return make<TfrmDLGStyle>(&w); }},
        {"TfrmDLGTextEditor", [](TfrmMain& w) { return make<TfrmDLGTextEditor>(&w); }},
        {"TfrmDLGCliche", [](TfrmMain& w) { return make<TfrmDLGCliche>(w.work().ProjectExportDir, &w); }},
        {"TfrmDLGClicheEdit", [](TfrmMain& w) { return make<TfrmDLGClicheEdit>(&w); }},
        {"TfrmDLGAddToQuick", [](TfrmMain& w) { return make<TfrmDLGAddToQuick>(w.prefs().WordLists.get(), std::string(), &w); }},
        {"TfrmDLGWordSelect", [](TfrmMain& w) { return make<TfrmDLGWordSelect>(*w.prefs().WordLists, &w); }},
        // Markup, exports and imports.
        {"TfrmWizEBook", [](TfrmMain& w) { return make<TfrmWizEBook>(w.markup().ebookWizardLinks(), &w); }},
        {"TfrmDLGCustomExport", [](TfrmMain& w) { return make<TfrmDLGCustomExport>(w.markup().customExportLinks(), &w); }},
        {"TfrmDLGConditionalExport", [](TfrmMain& w) { return make<TfrmDLGConditionalExport>(&w); }},
        {"TfrmDLGCustomTagEditor", [](TfrmMain& w) { return make<TfrmDLGCustomTagEditor>(&w); }},
        {"TfrmDLGCustTagEdit", [](TfrmMain& w) { return make<TfrmDLGCustTagEdit>(&w); }},
        {"TfrmDLGEditor", [](TfrmMain& w) { return make<TfrmDLGEditor>(&w); }},
        {"TfrmDLGPassword", [](TfrmMain& w) { return make<TfrmDLGPassword>(&w); }},
        {"TfrmDLGCSVViewer", [](TfrmMain& w) { return make<TfrmDLGCSVViewer>(&w); }},
        // Story elements.
        {"TfrmDLGCharacter", [](TfrmMain& w) { return make<TfrmDLGCharacter>(&w, w.elements().editorContext()); }},
        {"TfrmDLGItemEditor", [](TfrmMain& w) { return make<TfrmDLGItemEditor>(&w, w.elements().editorContext()); }},
        {"TfrmDLGLocationEditor",
         [](TfrmMain& w) { return make<TfrmDLGLocationEditor>(&w, w.elements().editorContext()); }},
        {"TfrmDLGOrganizationEditor",
         [](TfrmMain& w) { return make<TfrmDLGOrganizationEditor>(&w, w.elements().editorContext()); }},
        {"TfrmDLGNotes", [](TfrmMain& w) { return make<TfrmDLGNotes>(w.work(), w.prefs(), w.markup(), w.action(QStringLiteral("actHelpAbout")), &w); }},
        {"TfrmDLGPlan", [](TfrmMain& w) { return make<TfrmDLGPlan>(w.elements().planEditorLinks(), &w); }},
        {"TfrmDLGDictionary", [](TfrmMain& w) { return make<TfrmDLGDictionary>(w.work(), w.prefs(), &w); }},
        {"TfrmDLGDocu", [](TfrmMain& w) { return make<TfrmDLGDocu>(w.work(), w.prefs(), w.markup(), w.chapters(), &w); }},
        {"TfrmMedia", [](TfrmMain& w) { return make<TfrmMedia>(&w); }},
        {"TfrmDLGMember",
         [](TfrmMain& w) { return make<TfrmDLGMember>(&w, w.prefs().SettingsIni(), std::vector<TCharacterChoice>{}); }},
        {"TfrmDLGConnection",
         [](TfrmMain& w) { return make<TfrmDLGConnection>(&w, w.prefs().SettingsIni(), std::vector<TCharacterChoice>{}); }},
        {"TfrmDLGAbility", [](TfrmMain& w) { return make<TfrmDLGAbility>(&w, w.prefs().SettingsIni()); }},
        {"TfrmDLGSelect", [](TfrmMain& w) { return make<TfrmDLGSelect>(&w); }},
        {"TfrmDLGSelector", [](TfrmMain& w) { return make<TfrmDLGSelector>(&w); }},
        {"TfrmDLGTagEdit", [](TfrmMain& w) { return make<TfrmDLGTagEdit>(&w.prefs().SettingsIni(), &w); }},
        {"TfrmDLGInterchangeEditor", [](TfrmMain& w) { return make<TfrmDLGInterchangeEditor>(w.work(), w.elements().interchangeEntryEditors(), &w); }},
        // Reports and goals.
        {"TfrmDLGReport", [](TfrmMain& w) { return make<TfrmDLGReport>(&w); }},
        {"TfrmDLGProjectReport", [](TfrmMain& w) { return make<TfrmDLGProjectReport>(w.work(), w.reports(), w.markup(), &w); }},
        {"TfrmDLGChartReport", [](TfrmMain& w) { return make<TfrmDLGChartReport>(&w); }},
        {"TfrmDLGReportPlanSheet", [](TfrmMain& w) { return make<TfrmDLGReportPlanSheet>([] { return QString(); }, &w); }},
        {"TfrmDLGWordsPerHour", [](TfrmMain& w) { return make<TfrmDLGWordsPerHour>(&w); }},
        {"TfrmDLGChapterProgress", [](TfrmMain& w) { return make<TfrmDLGChapterProgress>(&w); }},
        {"TfrmDLGStageGoals", [](TfrmMain& w) { return make<TfrmDLGStageGoals>(&w); }},
        {"TfrmDLGWordCountSetTarget", [](TfrmMain& w) { return make<TfrmDLGWordCountSetTarget>(0, &w); }},
        {"TfrmDLGTimer", [](TfrmMain& w) { return make<TfrmDLGTimer>(&w); }},
        {"TfrmDLGCalculator", [](TfrmMain& w) { return make<TfrmDLGCalculator>(0.0, &w); }},
        {"TfrmDLGViewLog", [](TfrmMain& w) { return make<TfrmDLGViewLog>(std::vector<TLogViewerRow>{}, &w); }},
        // Works registry, submissions and ideas.
        {"TfrmRegistry", [](TfrmMain& w) { return make<TfrmRegistry>(w.tools().windowLinks()); }},
        {"TfrmSubmission", [](TfrmMain& w) { return make<TfrmSubmission>(w.tools().windowLinks()); }},
        {"TfrmDLGSubmissionEditor",
         [](TfrmMain& w) {
             TSubmissionEditorContext context;
             context.Settings = &w.prefs().SettingsIni();
             return make<TfrmDLGSubmissionEditor>(&w, context);
         }},
        {"TfrmIdeasManager", [](TfrmMain& w) { return make<TfrmIdeasManager>(w.tools().windowLinks()); }},
        {"TfrmDLGIdeaEditor", [](TfrmMain& w) { return make<TfrmDLGIdeaEditor>(&w, w.prefs().SettingsIni()); }},
        {"TfrmDLGIdeaSearch", [](TfrmMain& w) { return make<TfrmDLGIdeaSearch>(&w); }},
        // Options and custom tags.
        {"TfrmDLGOptions",
         [](TfrmMain& w) { return make<TfrmDLGOptions>(w.prefs().SettingsIni(), w.prefs().Paths.BlackBoxDir, &w); }},
        {"TfrmDLGPublisherEditor", [](TfrmMain& w) { return make<TfrmDLGPublisherEditor>(&w); }},
        {"TfrmDLGListManager", [](TfrmMain& w) { return make<TfrmDLGListManager>(&w); }},
        {"TfrmDLGCustomTags", [](TfrmMain& w) { return make<TfrmDLGCustomTags>(&w); }},
        {"TfrmDLGGlobalTags", [](TfrmMain& w) { return make<TfrmDLGGlobalTags>(&w.prefs().SettingsIni(), &w); }},
    };
    return table;
}

// A window some code builds in place; `open` shows it and hands each window it shows to `measure`.
using TMeasure = std::function<void(const QString& what, QWidget& window)>;
struct TInPlace {
    int count; // windows the file builds in place
    std::function<void(TfrmMain&, const TMeasure&)> open;
};

// Hands each modal window `run` shows to `measure`, answering them in turn with `results`
// (cancelled when none is given).
void measureModal(const QString& what, const TMeasure& measure, const std::function<void()>& run,
                  const std::vector<int>& results = {0})
{
    ScriptedAnswerer answers;
    for (const int result : results)
        answers.then([&measure, what, result](platform::ModalRequest& req) {
            if (req.dialog)
                measure(what, *req.dialog);
            return platform::ModalAnswer{result, {}};
        });
    run();
    EXPECT_TRUE(answers.allAnswered()) << what.toStdString() << " was not shown";
}

// The source files that build windows in place, and how each of those windows is opened.
const std::map<QString, TInPlace>& inPlaceWindows()
{
    static const std::map<QString, TInPlace> table = {
        {"elements/CharacterEditorCommands.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              TfrmDLGCharacter editor(&w, w.elements().editorContext());
              measureModal("character date picker", measure, [&] { editor.btnDateClick(0); });
          }}},
        {"projects/uDLGPropertiesGeneral.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              TfrmDLGProps props(w.work(), w.prefs(), &w);
              measureModal("properties date picker", measure,
                           [&] { props.deOverviewButtonClick(props.deProj_CreationDate); });
          }}},
        {"reports/ReportDialogParts.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              QDateEdit field;
              measureModal("report date picker", measure, [&] { PickDateInCalendar(&w, field); });
          }}},
        {"chapters/uDLGWordSelect.cpp",
         {2,
          [](TfrmMain& w, const TMeasure& measure) {
              // Yes to adding a word to a dictionary file that cannot be written: the question,
              // then the warning.
              TWordLists lists(S(testenv::path(QStringLiteral("words.dict"))),
                               S(testenv::path(QStringLiteral("no-such-folder/Custom.dict"))));
              TfrmDLGWordSelect select(lists, &w);
              select.txtToCheck->setText(QStringLiteral("zorb"));
              measureModal("spelling question and warning", measure, [&] { select.btnAddToDictClick(); },
                           {QMessageBox::Yes, QMessageBox::Ok});
          }}},
        {"chapters/ProofingRules.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The external proofing program runs on the chosen chapter; the box waits for it.
              w.prefs().Settings.ProofEXE = "/bin/true";
              w.chapters().proofing().ProofWaitMs = 0;
              w.ui.lvProject->setCurrentItem(w.ui.lvProject->topLevelItem(0));
              w.chapters().lvProjectClick();
              measureModal("external proofing box", measure,
                           [&] { w.chapters().proofing().actEditProofingToolExecute(); }, {QMessageBox::Ok});
          }}},
        {"window/uWarning.cpp",
         {1,
          [](TfrmMain&, const TMeasure& measure) {
              measureModal("plain message", measure, [] { ShowPlainMessage(QStringLiteral("Saved.")); });
          }}},
        {"window/WindowSeams.cpp",
         {7,
          [](TfrmMain& w, const TMeasure& measure) {
              // The toolkit's file, colour and font choices, as the window seams open them.
              for (const auto mode : {QFileDialog::ExistingFile, QFileDialog::ExistingFiles, QFileDialog::AnyFile,
                                      QFileDialog::Directory}) {
                  QFileDialog files(&w);
                  files.setOption(QFileDialog::DontUseNativeDialog);
                  files.setFileMode(mode);
                  measure(QStringLiteral("file choice"), files);
              }
              QColorDialog colours(&w);
              colours.setOption(QColorDialog::DontUseNativeDialog);
              measure(QStringLiteral("colour choice"), colours);
              QFontDialog fonts(&w);
              fonts.setOption(QFontDialog::DontUseNativeDialog);
              measure(QStringLiteral("font choice"), fonts);
              measureModal("yes/no question", measure, [] { AskUserYesNo("Quillaro", "Carry on?", "Question"); });
          }}},
        {"window/Ribbon.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // A pane folded on a narrow window opens its buttons in a popup.
              w.resize(700, 600);
              w.show();
              settle();
              for (TRibbonPane* pane : w.ui.spkMain->findChildren<TRibbonPane*>())
                  if (pane->isVisible() && pane->isFolded()) {
                      pane->foldButton()->click();
                      settle();
                      for (QWidget* popup : QApplication::topLevelWidgets())
                          if (popup->isVisible() && popup->windowType() == Qt::Popup)
                              measure(QStringLiteral("ribbon pane popup"), *popup);
                      break;
                  }
              w.hide();
          }}},
        {"markup/MarkupEbook.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The converter's progress window shows while it runs.
              const QString converter = testenv::writeFile(QStringLiteral("slow-convert"), "#!/bin/sh\nexec sleep 20\n");
              QFile::setPermissions(converter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
              w.prefs().Settings.Calibre = S(converter);
              QTimer watch;
              QObject::connect(&watch, &QTimer::timeout, [&] {
                  for (auto* progress : w.findChildren<QProgressDialog*>())
                      if (progress->isVisible()) {
                          watch.stop();
                          measure(QStringLiteral("converter progress"), *progress);
                          for (QPushButton* stop : progress->findChildren<QPushButton*>())
                              stop->click();
                      }
              });
              watch.start(20);
              ScriptedAnswerer answers;
              answers.then(1, testenv::path(QStringLiteral("Works/Studies.epub")));
              w.tmrUpdateControlsTimer();
              w.action(QStringLiteral("actExportDocumentEPUB"))->trigger();
          }}},
    };
    return table;
}

} // namespace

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
            if (field->echoMode() != QLineEdit::Normal || qobject_cast<QAbstractSpinBox*>(field->parent()))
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
