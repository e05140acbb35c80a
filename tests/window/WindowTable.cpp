/*
 * Brings up the program's windows so that they can be measured. windowClasses() maps a class name
 * to a builder, and inPlaceWindows() maps a source file to a routine that opens the windows it
 * builds without a class and hands each to a measuring callback. Both work on a main window passed
 * in, such as the one OpenWork sets up with a loaded project, and borrow its settings, links and
 * lists, so that window has to outlive whatever they build. Modal windows are measured from inside
 * their scripted answer, and progress windows from a timer, because the calls that open them do
 * not return while they are up.
 */
#include "WindowTable.h"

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
#include "window/DateBox.h"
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
#include <QSpinBox>
#include <QStackedWidget>
#include <QTcpServer>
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

namespace windowtable {

// Room taken by a window's frame, in the order left, top, right, bottom.
const QMargins kFrame(4, 19, 4, 4);
const QSize kSmallScreen(1024, 768);
// What a window may fill on the small screen inside its frame: 1024 - 4 - 4 = 1016 wide and 768 -
// 19 - 4 = 745 high. It is computed from the two constants above and has to stay below them, since
// constants in one file are initialised in the order they are written.
const QSize kRoom(kSmallScreen.width() - kFrame.left() - kFrame.right(),
                  kSmallScreen.height() - kFrame.top() - kFrame.bottom());

// One round is not enough, because handling a show or resize event can post further layout events.
// The number of rounds is fixed, so a window that keeps posting events cannot hold the caller up
// for good.
void settle()
{
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
}

QSize leastSize(QWidget& window)
{
    // Style and font take effect when a widget is polished, which otherwise waits until it is
    // first shown; sizes read before that could be too small.
    window.ensurePolished();
    QSize least = window.minimumSize();
    if (QLayout* layout = window.layout()) {
        // Brings a pending layout up to date before its minimum is read. expandedTo() then takes
        // the larger value in each direction: a window minimum of 400x100 and a layout minimum of
        // 300x250 give 400x250. A window without a layout answers with its own minimum alone.
        layout->activate();
        least = least.expandedTo(layout->totalMinimumSize());
    }
    return least;
}

std::string sizeText(QSize s) { return std::to_string(s.width()) + "x" + std::to_string(s.height()); }

OpenWork::OpenWork() : OpenWork(testenv::readFile(testenv::fixture(QStringLiteral("elements/Studies.quil")))) {}

// The folders and switches are set before the project is loaded, so that loading already works
// with them. Backups and works both lie in the test folder.
OpenWork::OpenWork(const QByteArray& workText)
{
    w.prefs().Settings.BackupDir = S(testenv::path(QStringLiteral("Backups/")));
    w.prefs().Settings.DocumentDir = S(testenv::path(QStringLiteral("Works/")));
    w.prefs().Settings.EnableBlackBox = false;
    w.prefs().Settings.OnNewShowProperties = false;
    // The text is written to a file of its own in the test folder, and the project is loaded from
    // there, so whatever a window saves does not end up in the fixture.
    const QString file = testenv::writeFile(QStringLiteral("Works/Studies.quil"), workText);
    // EXPECT, because ASSERT cannot be used in a constructor. A failed load is recorded and the
    // object is still built, so look for this failure first when windows later lack chapters or
    // links.
    EXPECT_TRUE(w.projects().LoadProject(S(file)));
}

TBigIniFile OpenWork::settings() const { return settingsOnDisk(w.prefs()); }

namespace {

// Returns any window as a QWidget, whose virtual destructor makes deleting it through that type
// correct. Most windows are also children of the main window, so the pointer has to be released
// before the main window goes: a parent deletes the children it still has, and the pointer would
// then delete the same window again.
template <class T, class... A>
std::unique_ptr<QWidget> make(A&&... args)
{
    return std::make_unique<T>(std::forward<A>(args)...);
}

// The folder and file name are looked up when the backup window asks for them, not copied here, so
// it sees the project that is open at that moment. Both functions refer to the main window and
// must not be called after it is gone.
TBackupManagerContext backupContext(TfrmMain& w)
{
    return {[&w] { return w.work().ProjectBackupDir; }, [&w] { return w.work().ProjectFileName; }};
}

} // namespace

// The table is made on the first call and kept, but it holds only builders: each call of a builder
// makes a new window, and none is shown here. A key is the class's name as it stands in the
// sources, the form in which ScanWindowSources lists it, so a new window class needs an entry
// under exactly that name. The builders capture nothing and take all they need from the main
// window they are given.
const std::map<QString, TMake>& windowClasses()
{
    static const std::map<QString, TMake> table = {
        // Main window, start-up and the boxes every area uses.
        {"TfrmMain", [](TfrmMain&) { return make<TfrmMain>(); }},
        {"TfrmSplash", [](TfrmMain& w) { return make<TfrmSplash>(&w); }},
        {"TfrmProgForm", [](TfrmMain& w) { return make<TfrmProgForm>(&w); }},
        {"TPopupItem",
         [](TfrmMain&) {
             // Static because the item is handed a reference to the notifier and is returned from
             // here; a local one would be gone before the caller could use the item.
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
             // ProjectIni is dereferenced, so it has to be set by the time this runs. The callback
             // turns down whatever it is handed, which is enough for a window that is only
             // measured.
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
             // Only the settings are filled in; the other fields keep their defaults. The pointer
             // leads into the main window's settings, so the editor depends on that window staying
             // alive.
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

// Measures modal windows that `run` opens, one for each entry of `results` and in that order.
// Every entry becomes a queued answer that measures the window first and then closes it with the
// given result. With {Yes, Ok}, the first window is measured and answered Yes, and the second,
// which that Yes brings up, is measured and answered Ok.
void measureModal(const QString& what, const TMeasure& measure, const std::function<void()>& run,
                  const std::vector<int>& results)
{
    // Built before `run` is called, so that the answers are in place when the first window opens.
    // It goes when this function returns, so the answers may hold `measure` by reference.
    ScriptedAnswerer answers;
    for (const int result : results)
        answers.then([&measure, what, result](platform::ModalRequest& req) {
            // A request that carries no window is still answered, but there is nothing to measure.
            if (req.dialog)
                measure(what, *req.dialog);
            return platform::ModalAnswer{result, {}};
        });
    run();
    // Fails when fewer windows came up than results were given; without this check a window that
    // never opened would pass unmeasured.
    EXPECT_TRUE(answers.allAnswered()) << what.toStdString() << " was not shown";
}

// The number beside each file says how many windows it builds in place, counted as in
// TWindowSources::InPlace, and not how many the routine measures. The two can differ:
// uDLGWordSelect.cpp has 1, yet its routine measures a question and the shared warning that
// follows. When a file gains or loses such a window, change its number and its routine together.
const std::map<QString, TInPlace>& inPlaceWindows()
{
    static const std::map<QString, TInPlace> table = {
        {"elements/CharacterEditorCommands.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The editor itself is never shown. Its button handler is called directly, and only
              // the date picker it opens is measured.
              TfrmDLGCharacter editor(&w, w.elements().editorContext());
              measureModal("character date picker", measure, [&] { editor.btnDateClick(0); });
          }}},
        {"projects/uDLGPropertiesGeneral.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              TfrmDLGProps props(w.work(), w.prefs(), &w);
              // The handler is told which date field it serves, and has to be given one that
              // belongs to this same window.
              measureModal("properties date picker", measure,
                           [&] { props.deOverviewButtonClick(props.deProj_CreationDate); });
          }}},
        {"reports/ReportDialogParts.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The picker needs only a field to work on, so a bare date box does and no report
              // window has to be built.
              TDateBox field;
              measureModal("report date picker", measure, [&] { PickDateInCalendar(&w, field); });
          }}},
        {"chapters/uDLGWordSelect.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // Yes to adding a word to a dictionary file that cannot be written: the question,
              // then the warning every failed write of the settings folder's files shows.
              TWordLists lists(S(testenv::path(QStringLiteral("words.dict"))),
                               S(testenv::path(QStringLiteral("no-such-folder/Custom.dict"))));
              // Takes the lists by reference, so they are declared first and are destroyed after
              // the window.
              TfrmDLGWordSelect select(lists, &w);
              select.txtToCheck->setText(QStringLiteral("zorb"));
              // The order of the results matters: only Yes to the question leads to the write that
              // fails and so to the warning, which Ok then closes.
              measureModal("spelling question and warning", measure, [&] { select.btnAddToDictClick(); },
                           {QMessageBox::Yes, QMessageBox::Ok});
          }}},
        {"chapters/ProofingRules.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The external proofing program runs on the chosen chapter; the box waits for it.
              w.prefs().Settings.ProofEXE = "/bin/true";
              w.chapters().proofing().ProofWaitMs = 0;
              // Making the row current does not count as a click, so the list's click handler is
              // called as well to open the chapter. The loaded project must have at least one
              // chapter, or there is no first row to choose.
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
                  // A new dialog for each mode, so that nothing one mode changed in size or layout
                  // carries over to the next.
                  QFileDialog files(&w);
                  // A native dialog is drawn by the platform and would leave no toolkit widgets to
                  // measure. This option has to come before the file mode, since Qt wants it set
                  // before other properties of the dialog.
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
              // Goes through the core's question function, so the message handler has to be
              // installed. Together with the four file modes, the colours and the fonts this makes
              // seven measurements, as many as the number given above.
              measureModal("yes/no question", measure, [] { AskUserYesNo("Quillaro", "Carry on?", "Question"); });
          }}},
        {"window/Ribbon.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // A pane folded on a narrow window opens its buttons in a popup.
              w.resize(700, 600);
              // Shown for real, because both the panes and the popup are looked for by
              // isVisible(), which is false for anything inside a hidden window.
              w.show();
              // Lets the new width reach the ribbon; until the resize is handled, no pane has had
              // a reason to fold.
              settle();
              for (TRibbonPane* pane : w.ui.spkMain->findChildren<TRibbonPane*>())
                  if (pane->isVisible() && pane->isFolded()) {
                      pane->foldButton()->click();
                      settle();
                      // The popup is a window of its own and is not looked for inside the pane. It
                      // is recognised among the top-level windows by its type and by being visible
                      // at this moment.
                      for (QWidget* popup : QApplication::topLevelWidgets())
                          if (popup->isVisible() && popup->windowType() == Qt::Popup)
                              measure(QStringLiteral("ribbon pane popup"), *popup);
                      // One folded pane is enough, so the search stops at the first.
                      break;
                  }
              // Hidden again, so that whatever uses this main window next does not find it on the
              // screen.
              w.hide();
          }}},
        {"projects/uDLGFTPBackup.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The upload's progress window shows while it waits for a server that never answers.
              QTcpServer silent;
              // Port 0 lets the system pick a free one, which serverPort() reports below. Clients
              // can connect, but nothing is ever sent to them, so the upload stays waiting for the
              // server's first words.
              silent.listen(QHostAddress::LocalHost, 0);
              TfrmDLGFTPBackup dlg(&w);
              dlg.ProjectFileName = w.work().ProjectFileName;
              dlg.ZipFileName = S(testenv::path(QStringLiteral("Studies - 01012025.zip")));
              dlg.txtServer->setText(QStringLiteral("127.0.0.1"));
              dlg.sePort->setValue(silent.serverPort());
              // The same text goes into all three fields, so the password and its repetition
              // agree.
              for (QLineEdit* field : {dlg.txtUsername, dlg.txtPassword, dlg.txtPasswordRepeat})
                  field->setText(QStringLiteral("x"));
              QTimer watch;
              // BitBtn1Click() does not return while the upload is waiting, so the window cannot
              // be measured after the call. The timer looks for it every 20 ms from the events
              // handled during that wait. The function holds local variables by reference, which
              // works because they outlive the call.
              QObject::connect(&watch, &QTimer::timeout, [&] {
                  for (QWidget* top : QApplication::topLevelWidgets())
                      if (auto* progress = qobject_cast<QProgressDialog*>(top); progress && progress->isVisible()) {
                          // Stopped before measuring: if the callback handles events, another
                          // timeout could otherwise measure the same window a second time.
                          watch.stop();
                          measure(QStringLiteral("upload progress"), *progress);
                          // Pressing the window's button gives up the upload, which lets the call
                          // below return.
                          for (QPushButton* cancel : progress->findChildren<QPushButton*>())
                              cancel->click();
                      }
              });
              // Started before the click, because nothing after the click runs until the upload
              // has ended.
              watch.start(20);
              dlg.BitBtn1Click();
          }}},
        {"markup/MarkupEbook.cpp",
         {1,
          [](TfrmMain& w, const TMeasure& measure) {
              // The converter's progress window shows while it runs.
              const QString converter = testenv::writeFile(QStringLiteral("slow-convert"), "#!/bin/sh\nexec sleep 20\n");
              // A newly written file cannot be run; the owner's execute permission has to be added
              // before the export starts it.
              QFile::setPermissions(converter, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
              w.prefs().Settings.Calibre = S(converter);
              QTimer watch;
              QObject::connect(&watch, &QTimer::timeout, [&] {
                  // Here the progress window is a child of the main window and is found through
                  // it, not through the list of top-level windows.
                  for (auto* progress : w.findChildren<QProgressDialog*>())
                      if (progress->isVisible()) {
                          watch.stop();
                          measure(QStringLiteral("converter progress"), *progress);
                          // Pressing the button ends the export soon after the measurement, long
                          // before the 20 seconds are over.
                          for (QPushButton* stop : progress->findChildren<QPushButton*>())
                              stop->click();
                      }
              });
              watch.start(20);
              ScriptedAnswerer answers;
              // Answers the export's question for a file name; the progress window can come up
              // only after that.
              answers.then(1, testenv::path(QStringLiteral("Works/Studies.epub")));
              // Brings the actions up to date first, because triggering a disabled action does
              // nothing and the progress window would never appear.
              w.tmrUpdateControlsTimer();
              w.action(QStringLiteral("actExportDocumentEPUB"))->trigger();
          }}},
    };
    return table;
}


} // namespace windowtable
