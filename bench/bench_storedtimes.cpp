// Reading the date-and-time stamps a work holds (its daily word-count lines, its audit log) as the
// reports do: stamps written under the locale in use, under another locale (a work saved in Japan
// and read in Germany) and in no form at all, at 1,000 and at 4,000 stamps.
#include "platform/ShortDate.h"

#include <QLocale>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

void use(const QLocale& locale)
{
    platform::setShortDateFormat(platform::TShortDateFormat::fromLocale(locale));
    platform::setLongTimeFormat(platform::longTimeFormatOf(locale));
}

std::vector<std::string> stamps(const QLocale& writer, int count)
{
    use(writer);
    std::vector<std::string> out;
    const QDateTime start(QDate(2024, 1, 1), QTime(6, 0, 0));
    for (int i = 0; i < count; ++i)
        out.push_back(platform::dateTimeText(start.addSecs(i * 3607LL)));
    return out;
}

} // namespace

int main()
{
    const QLocale german(QStringLiteral("de_DE"));
    const QLocale japanese(QStringLiteral("ja_JP"));
    std::printf("%-34s %8s %10s %12s\n", "stamps read under de_DE", "count", "read", "time (ms)");
    for (const int count : {1000, 4000}) {
        struct Kind {
            const char* what;
            std::vector<std::string> texts;
        } kinds[] = {
            {"written under de_DE", stamps(german, count)},
            {"written under ja_JP", stamps(japanese, count)},
            {"in no form", std::vector<std::string>(static_cast<std::size_t>(count), "sometime last spring 14h")},
        };
        use(german);
        for (const Kind& k : kinds) {
            const auto t0 = Clock::now();
            int read = 0;
            for (const std::string& text : k.texts) {
                QDateTime when;
                read += platform::dateTimeFromText(text, when) ? 1 : 0;
            }
            const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
            std::printf("%-34s %8d %10d %12.1f\n", k.what, count, read, ms);
        }
    }
    return 0;
}
