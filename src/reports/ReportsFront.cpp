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

ReportsFront::ReportsFront(TfrmMain& main) : main_(main) {}

TOpenWork& ReportsFront::work() const { return main_.work(); }

TProgramSettings& ReportsFront::prefs() const { return main_.prefs(); }

QWidget* ReportsFront::window() const { return &main_; }

QAction* ReportsFront::action(const char* Name) const { return main_.action(QLatin1String(Name)); }

TChapterRows ReportsFront::chapterRows() const { return main_.chapters().chapterRows(); }

QProgressBar* ReportsFront::progressBar() const { return main_.ui.pbar; }

int ReportsFront::CountWords(const std::string& text)
{
    return ::CountWords(text, CurrentCountSettings(), WordCountDepth);
}

int ReportsFront::EditorWords() { return CountWords(main_.ui.rtfEditor->Text()); }

const TWordCountSettings& ReportsFront::CurrentCountSettings()
{
    const TBigIniFile* doc = main_.work().ProjectIni.get();
    const std::uint64_t revision = doc ? doc->Revision() : 0;
    if (doc != marksDocument_ || revision != marksRevision_) {
        CountSettings.CustomTagMarks = markup::CustomTagMarks(markup::ReadCustomTags(doc));
        marksDocument_ = doc;
        marksRevision_ = revision;
    }
    return CountSettings;
}

void ReportsFront::ShowIdlePoke()
{
    // The tick counter wraps: unsigned subtraction gives the true distance.
    const std::uint32_t idle = platform::clock().tickCount() - main_.LastActivityTick;
    ::ShowIdlePoke(SettingsFileName, idle, platform::clock().now(), ShowPoke);
}

void ReportsFront::init()
{
    SettingsFileName = main_.prefs().Paths.SettingsFileName;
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
    initGoals();
}

void ReportsFront::applySettings(const TSettings& settings)
{
    CountSettings.IncludeZizaValues = settings.IncludeZizaValues;
    CountSettings.DontIncludeSceneTag = settings.DontIncludeSceneTag;
}
