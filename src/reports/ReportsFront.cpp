/*
 * Gives the report and goal handlers their way into the main window and keeps the settings by
 * which words are counted. The one-line accessors pass on the window's widgets, timers, flags and
 * neighbouring areas and hold nothing themselves. Counting runs through CountWords, which has
 * CurrentCountSettings bring the custom tag marks up to date before the text is read. init() sets
 * up the report groups, then fills in the message pump and the reminder's display. ShowIdlePoke
 * relies on that display, while applySettings can change the two count switches separately.
 */
#include "reports/ReportsFront.h"

#include "core/Settings.h"
#include "core/uBigIni.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "markup/CustomTags.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "platform/Pump.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include "platform/Clock.h"

// Only keeps the reference and touches no widget, so it can run before the form is built. The
// window must outlive this object.
ReportsFront::ReportsFront(TfrmMain& main) : main_(main) {}

TOpenWork& ReportsFront::work() const { return main_.work(); }

TProgramSettings& ReportsFront::prefs() const { return main_.prefs(); }

QWidget* ReportsFront::window() const { return &main_; }

QAction* ReportsFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

TChapterRows ReportsFront::chapterRows() const { return main_.chapters().chapterRows(); }

QProgressBar* ReportsFront::progressBar() const { return main_.ui.pbar; }

ChaptersFront& ReportsFront::chapters() const { return main_.chapters(); }

ProjectsFront& ReportsFront::projects() const { return main_.projects(); }

MarkupFront& ReportsFront::markup() const { return main_.markup(); }

ElementsFront& ReportsFront::elements() const { return main_.elements(); }

QTabWidget* ReportsFront::chapterListTabs() const { return main_.ui.pcProject; }

QTreeWidget* ReportsFront::characterList() const { return main_.ui.lvCharacters; }

TChapterEditor* ReportsFront::chapterEditor() const { return main_.ui.rtfEditor; }

QStackedWidget* ReportsFront::mainPages() const { return main_.ui.nbProject; }

THeaderBar* ReportsFront::projectHeader() const { return main_.ui.hdrProject; }

THeaderBar* ReportsFront::chapterHeader() const { return main_.ui.hdrChapter; }

QProgressBar* ReportsFront::chapterGoalBar() const { return main_.ui.pbarScene; }

QWidget* ReportsFront::goalsPanel() const { return main_.ui.pnlGoals; }

QWidget* ReportsFront::timerRow() const { return main_.ui.pnlTimer; }

QProgressBar* ReportsFront::timerBar() const { return main_.ui.pbarTimer; }

QLabel* ReportsFront::timerLabel() const { return main_.ui.stTimer; }

QWidget* ReportsFront::bannerPanel() const { return main_.ui.pnlArch; }

void ReportsFront::setStatusText(int panel, const QString& text) const { main_.mainStatus().setPanelText(panel, text); }

QTimer* ReportsFront::updateTimer() const { return main_.tmrUpdate; }

QTimer* ReportsFront::controlsTimer() const { return main_.tmrUpdateControls; }

QTimer* ReportsFront::countsTimer() const { return main_.tmrUpdateCounts; }

QTimer* ReportsFront::scenesTimer() const { return main_.tmrUpdateScenes; }

QTimer* ReportsFront::autoSaveTimer() const { return main_.tmrAutoSave; }

QTimer* ReportsFront::saveToProjectTimer() const { return main_.tmrSaveToProject; }

QTimer* ReportsFront::milestoneTimer() const { return main_.tmrArchiCheck; }

QTimer* ReportsFront::bannerTimer() const { return main_.tmrArch; }

QTimer* ReportsFront::countDownTimer() const { return main_.tmrCountDown; }

// Hands out the window's own flag rather than a copy, so a caller's assignment takes effect in the
// window. A const method may do this because main_ is a reference, and constness does not reach
// through it.
bool& ReportsFront::editorBusy() const { return main_.EditorBusy; }

bool ReportsFront::loadSaveBusy() const { return main_.LoadSaveBusy; }

bool ReportsFront::timersPaused() const { return main_.TimersPaused; }

int& ReportsFront::countDownSeconds() const { return main_.CountDownSeconds; }

std::uint32_t& ReportsFront::lastActivityTick() const { return main_.LastActivityTick; }

int ReportsFront::CountWords(const std::string& text)
{
    // The leading :: picks the free function; without it the name would find this member, which
    // takes one argument.
    return ::CountWords(text, CurrentCountSettings(), WordCountDepth);
}

int ReportsFront::EditorWords() { return CountWords(chapterEditor()->Text()); }

// The marks are read again only when the document or its revision has changed, because counts run
// on each counts tick. The result refers to the member CountSettings, so a later call can change
// what an earlier caller still holds.
const TWordCountSettings& ReportsFront::CurrentCountSettings()
{
    const TBigIniFile* doc = main_.work().ProjectIni.get();
    const std::uint64_t revision = doc ? doc->Revision() : 0;
    // Both parts are needed: the revision notices an edit within one document, the pointer a
    // change to another document that happens to stand at the same revision, say 5 and 5.
    if (doc != marksDocument_ || revision != marksRevision_) {
        CountSettings.CustomTagMarks = markup::CustomTagMarks(markup::ReadCustomTags(doc));
        marksDocument_ = doc;
        marksRevision_ = revision;
    }
    return CountSettings;
}

// If the last activity was at tick 4,294,967,290 and the counter now stands at 10, the subtraction
// gives 16 ticks, not a negative number.
void ReportsFront::ShowIdlePoke()
{
    // The tick counter wraps: unsigned subtraction gives the true distance.
    const std::uint32_t idle = platform::clock().tickCount() - lastActivityTick();
    ::ShowIdlePoke(main_.prefs().SettingsIni(), idle, platform::clock().now(), ShowPoke);
}

void ReportsFront::init()
{
    initHtmlReports();
    initCharts();
    initActRatingsReports();
    initChapterReports();
    initPlanning();
    initAuditLogCommands();
    // A long run of counts keeps the window alive without a full pass of the event loop each.
    CountSettings.ProcessMessages = platform::pumpSometimes;
    // The reminder always uses the tray balloon, whatever kind of notification is chosen.
    ShowPoke = [this](const TPoke& poke) {
        TMainStatus& status = main_.mainStatus();
        status.sysTray().setVisible(true);
        status.sysTray().showBalloon(QStringLiteral("Quillaro"), Q(poke.Message), TTrayIcon::BalloonIcon::None,
                                     TMainStatus::BalloonTimeoutMs);
        status.sysNotifierHide().restart(TMainStatus::HideTrayMs);
        status.setPanelText(TMainStatus::PanelMessage, Q(poke.StatusText));
    };
    // Runs after the pump and ShowPoke are assigned, so the goals' set-up finds both in place.
    initGoals();
}

// Copies just these two switches and leaves the tag marks and the message pump alone. A later
// change in the settings reaches the counts only through another call.
void ReportsFront::applySettings(const TSettings& settings)
{
    CountSettings.IncludeZizaValues = settings.IncludeZizaValues;
    CountSettings.DontIncludeSceneTag = settings.DontIncludeSceneTag;
}
