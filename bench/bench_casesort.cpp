// The case commands over a chapter (Upper, Lower, Title and Sentence Case of 10,000 and 40,000 words
// in Latin with accents, Greek, Cyrillic and Turkish), the general replace that every export runs
// for each tag (a tag the chapter lacks, one it holds, one it holds written beyond ASCII), the sort
// of a list of 1,000 and 4,000 names by the writer's collation and of as many numbers written every
// way a writer writes them, a remembered list of 5,000 and 20,000 entries rid of its repeats in any
// letter case, and Count Quotes over a chapter quoted in several languages' marks: each at 1x and
// 4x its input.
#include "chapters/EditorTextCommands.h"
#include "core/CaseBlindLists.h"
#include "core/ListOrder.h"
#include "core/TextRoutines.h"

#include <QCoreApplication>
#include <QStringList>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

const char* const kWords[] = {"the",    "RIVER",   "caf\u00E9", "ran",      "\u03A3\u039F\u03A6\u0399\u0391\u03A3",
                              "\u0451\u043B\u043A\u0430", "said", "Stra\u00DFe", "\u0130stanbul", "under",
                              "lanterns,", "[B]bold[/B]", "\u03BF\u03B4\u03C5\u03C3\u03C3\u03B5\u03B1\u03C2."};

std::string chapterText(int words, std::mt19937& rng)
{
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(kWords)) - 1);
    std::string t;
    for (int i = 0; i < words; ++i) {
        if (i % 120 == 0) t += "\r\n";
        t += kWords[pick(rng)];
        t += ' ';
    }
    return t;
}

template <class Run>
void measure(const char* what, int scale, Run run)
{
    const auto t0 = std::chrono::steady_clock::now();
    const std::size_t size = run();
    std::printf("%-44s x%d %9.1f ms (%zu)\n", what, scale, msSince(t0), size);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    std::mt19937 rng(7);
    for (int scale : {1, 4}) {
        const std::string chapter = chapterText(10000 * scale, rng);
        measure("Upper Case of a chapter", scale, [&] { return UpperCaseText(chapter).size(); });
        measure("Lower Case of a chapter", scale, [&] { return LowerCaseText(chapter).size(); });
        measure("Title Case of a chapter", scale, [&] { return TitleCaseWords(chapter).size(); });
        measure("Sentence Case of a chapter", scale, [&] { return CapitalizeFirst(chapter).size(); });
        measure("replace of a tag the chapter lacks (x50)", scale, [&] {
            std::size_t n = 0;
            for (int i = 0; i < 50; ++i) n += ReplaceAll(chapter, "[SHOUT]", "<b>").size();
            return n;
        });
        measure("replace of a tag the chapter holds (x50)", scale, [&] {
            std::size_t n = 0;
            for (int i = 0; i < 50; ++i) n += ReplaceAll(chapter, "[b]", "<b>").size();
            return n;
        });
        measure("replace of \"STRASSE\", found as \"Straße\" (x50)", scale, [&] {
            std::size_t n = 0;
            for (int i = 0; i < 50; ++i) n += ReplaceAll(chapter, "STRASSE", "Road").size();
            return n;
        });
        QStringList names;
        std::uniform_int_distribution<int> letter(0, 25);
        for (int i = 0; i < 1000 * scale; ++i) {
            QString name = QString::fromUtf8(kWords[static_cast<std::size_t>(i) % std::size(kWords)]);
            name += QChar(u'a' + letter(rng));
            names << name + QString::number(i);
        }
        const auto sortColumn = [](const QStringList& cells) {
            std::vector<TCellSortKey> keys;
            keys.reserve(static_cast<std::size_t>(cells.size()));
            for (const QString& n : cells) keys.emplace_back(n);
            std::vector<std::size_t> order(keys.size());
            for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
            std::stable_sort(order.begin(), order.end(),
                             [&keys](std::size_t a, std::size_t b) { return keys[a].compare(keys[b]) < 0; });
            return order.size();
        };
        measure("sort of a name column", scale, [&] { return sortColumn(names); });
        // Numbers as writers type them: plain, with a leading point, in parentheses, with a minus
        // sign or an en dash, as sums, in Arabic-Indic digits, with a vulgar fraction.
        QStringList numbers;
        for (int i = 0; i < 1000 * scale; ++i) {
            const QString n = QString::number(i);
            const QString forms[] = {n, QStringLiteral(".") + n, QStringLiteral("(") + n + QStringLiteral(")"),
                                     QStringLiteral("\u2212") + n, QStringLiteral("\u2013") + n,
                                     QStringLiteral("$1,") + n.rightJustified(3, QLatin1Char('0')),
                                     QStringLiteral("\u0663\u0664") + n, n + QStringLiteral("\u00BD")};
            numbers << forms[static_cast<std::size_t>(i) % std::size(forms)];
        }
        measure("sort of a number column", scale, [&] { return sortColumn(numbers); });
        std::string quoted;
        for (int i = 0; i < 2500 * scale; ++i)
            quoted += i % 3 == 0   ? "\u201EGuten Tag\u201C, sagte sie. "
                      : i % 3 == 1 ? "\u00AB Bonjour \u00BB, dit-elle. "
                                   : "\u201CIt\u2019s late,\u201D he said. ";
        measure("Count Quotes of a quoted chapter", scale, [&] { return std::size_t(edittext::CountQuotes(quoted)); });
        TStrings history;
        for (int i = 0; i < 5000 * scale; ++i)
            history.push_back(std::string(kWords[static_cast<std::size_t>(i) % std::size(kWords)]) +
                              std::to_string(i % (2500 * scale)));
        measure("repeats left out of a remembered list", scale, [&] { return DistinctIgnoringCase(history).size(); });
    }
    return 0;
}
