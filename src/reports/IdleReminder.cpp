/*
 * Turns an idle time into one reminder text: a line is picked from the stored list, its
 * placeholders are filled, and the result goes to the callback. Nothing is kept between calls, so
 * when to remind is the caller's decision.
 */
#include "reports/IdleReminder.h"

#include <QDateTime>

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/ShortDate.h"

#include <QRandomGenerator>

std::string ChoosePoke(const TStrings& Pokes, const TRandomIndex& Random)
{
    if (Pokes.empty()) return kDefaultPoke;
    const int n = static_cast<int>(Pokes.size());
    int i = Random ? Random(n) : static_cast<int>(QRandomGenerator::global()->bounded(n));
    // A supplied Random may return an index outside the list; the first line is used then.
    if (i < 0 || i >= n) i = 0;
    return Pokes[static_cast<std::size_t>(i)];
}

std::string FillPoke(const std::string& Line, std::uint32_t IdleMs)
{
    // Both figures are totals, not parts of a clock time: 905,000 ms give 15 minutes and 905
    // seconds.
    const std::uint32_t seconds = IdleMs / 1000;
    const std::uint32_t minutes = seconds / 60;
    const std::string min = FormatThousands(static_cast<std::int32_t>(minutes));
    const std::string sec = FormatThousands(static_cast<std::int32_t>(seconds));
    std::string s = ReplaceAll(Line, "#TIME#", FormatElapsed(IdleMs));
    s = ReplaceAll(s, "#MIN#", min);
    s = ReplaceAll(s, "#SECOND#", sec);
    s = ReplaceAll(s, "#MINUTE#", min);
    s = ReplaceAll(s, "#MINUTES#", min);
    s = ReplaceAll(s, "#SECONDS#", sec);
    // Checked after the replacements, so a stored line of only spaces is caught too.
    if (s.find_first_not_of(" \t\r\n\v\f") == std::string::npos) s = kBlankPoke;
    return s;
}

bool ShowIdlePoke(const TBigIniFile& settings, std::uint32_t IdleMs, const QDateTime& Now,
                  const std::function<void(const TPoke&)>& Show, const TRandomIndex& Random)
{
    if (!settings.ReadBool("Options", "DoPoke", true)) return false;
    TStrings pokes;
    settings.ReadNumberedList("Pokes", pokes);
    TPoke poke;
    poke.Message = FillPoke(ChoosePoke(pokes, Random), IdleMs);
    poke.StatusText = platform::dateTimeText(Now) + " : " + poke.Message;
    if (Show) Show(poke);
    return true;
}
