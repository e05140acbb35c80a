#include "reports/ReportsFront.h"

#include "app/uMain.h"
#include "platform/Clock.h"

ReportsFront::ReportsFront(TfrmMain& main) : main_(main) {}

int ReportsFront::CountWords(const std::string& text) { return ::CountWords(text, CountSettings, WordCountDepth); }

void ReportsFront::ShowIdlePoke()
{
    // The tick counter wraps: unsigned subtraction gives the true distance.
    const std::uint32_t idle = platform::clock().tickCount() - main_.LastActivityTick;
    ::ShowIdlePoke(SettingsFileName, idle, platform::clock().now(), ShowPoke);
}

void ReportsFront::init() {}
