// Speed of the spell-check word lists with a full-size main dictionary: the rebuild (start-up, every
// added word), the membership test (the spelling label, once a second) and the sound-alike search.
#include "core/WordLists.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

namespace {

using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point t0) { return std::chrono::duration<double, std::milli>(Clock::now() - t0).count(); }

// The system word list the shipped dictionary is made from; a made-up one of the same size when
// it is missing.
TStrings mainWords()
{
    TStrings words;
    if (wordlists::ReadLines("/usr/share/dict/american-english", words) && !words.empty()) return words;
    for (int i = 0; i < 104000; ++i) {
        std::string w;
        for (int n = i * 7919 + 17; n > 0; n /= 23) w += char('a' + n % 23);
        words.push_back(i % 5 ? w : w + "'s");
    }
    return words;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main()
{
    QTemporaryDir dir;
    const std::string dictFile = dir.filePath(QStringLiteral("Quillaro.dict")).toStdString();
    const std::string customFile = dir.filePath(QStringLiteral("Custom.dict")).toStdString();
    const TStrings words = mainWords();
    if (!wordlists::WriteLines(dictFile, words)) {
        std::printf("cannot write %s\n", dictFile.c_str());
        return 1;
    }
    TWordLists lists(dictFile, customFile);

    std::vector<double> loads;
    for (int run = 0; run < 5; ++run) {
        const auto t0 = Clock::now();
        lists.LoadUserDictionary();
        loads.push_back(msSince(t0));
    }
    std::printf("Word lists with %zu words:\n", lists.WordList().size());
    std::printf("  rebuild (median of 5):            %8.1f ms\n", median(loads));

    const auto t1 = Clock::now();
    long hits = 0;
    for (const std::string& w : words) hits += lists.Contains(w) ? 1 : 0;
    std::printf("  membership test:                  %8.3f us per word (%ld known)\n",
                msSince(t1) * 1000.0 / double(words.size()), hits);

    const auto t2 = Clock::now();
    TStrings alike;
    for (const char* w : {"housse", "writting", "recieve", "chaptr", "Pfister"}) lists.FindSoundAlikes(w, alike);
    std::printf("  sound-alikes:                     %8.2f ms per word (%zu found for 5)\n", msSince(t2) / 5.0,
                alike.size());

    const auto t3 = Clock::now();
    lists.AddToUserDictionary("quillaroesque");
    std::printf("  add a word (rewrite and rebuild): %8.1f ms\n", msSince(t3));
    return 0;
}
