// The settings file two running copies of the program share, at 1x and 4x its size: a write
// alone on the file, a write merged onto what the other copy wrote (read again, this copy's
// changes laid over it, written whole), taking in the other copy's write at the next read, and the
// close's taking in of the settings this session left alone. Then a list file beside it, the
// dictionary of 100,000 and 400,000 words, written by the dictionary page's OK alone on the file
// and onto a word the other copy added.
#include "BenchClock.h"
#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/SharedListFile.h"
#include "core/WordLists.h"
#include "core/uBigIni.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

namespace {

double msSince(std::chrono::steady_clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

std::unique_ptr<TBigIniFile> openShared(const std::string& path)
{
    return TBigIniFile::OpenShared(path, [](const std::string&) { return TBigIniReadOptions{}; });
}

// A settings file of `scale` times 2,000 macros, 40 remembered lists of 50 entries and 500 themes.
void generate(const std::string& path, int scale)
{
    TBigIniFile ini(path);
    TStrings names;
    for (int i = 0; i < 2000 * scale; ++i) {
        names.push_back("Macro" + std::to_string(i));
        ini.WriteString("var_" + names.back(), "Value", "the value of macro " + std::to_string(i));
    }
    ini.WriteNumberedList("ZizaTags", names);
    for (int l = 0; l < 40 * scale; ++l) {
        TStrings items;
        for (int i = 0; i < 50; ++i)
            items.push_back("/home/writer/Works/Entry " + std::to_string(l) + "-" + std::to_string(i) + ".quil");
        ini.WriteNumberedList("List" + std::to_string(l) + "MRU", items);
    }
    for (int t = 0; t < 500 * scale; ++t)
        for (const char* key : {"FontName", "FontSize", "BackColor", "ForeColor", "ZoomLevel"})
            ini.WriteString("EditorTheme_" + std::to_string(t), key, "value");
    ini.UpdateFile();
}

void run(const std::string& dir, int scale)
{
    const std::string path = dir + "/Quillaro" + std::to_string(scale) + ".cfg";
    generate(path, scale);
    auto mine = openShared(path);
    auto other = openShared(path);

    auto t0 = std::chrono::steady_clock::now();
    mine->WriteString("Dialogs", "Alone", "1");
    mine->UpdateFile();
    const double aloneMs = msSince(t0);

    // Each copy changes 100 keys and a list; this copy writes after the other.
    for (int i = 0; i < 100; ++i) {
        other->WriteString("var_Macro" + std::to_string(i), "Value", "other's " + std::to_string(i));
        mine->WriteString("var_Macro" + std::to_string(1000 + i), "Value", "mine " + std::to_string(i));
    }
    other->WriteNumberedList("List1MRU", {"/other.quil"});
    mine->WriteNumberedList("List2MRU", {"/mine.quil"});
    other->UpdateFile();
    t0 = std::chrono::steady_clock::now();
    mine->UpdateFile();
    const double mergedMs = msSince(t0);

    t0 = std::chrono::steady_clock::now();
    other->TakeInOtherWrites();
    const double takeInMs = msSince(t0);
    t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 1000; ++i)
        other->TakeInOtherWrites();
    const double lookMs = msSince(t0);

    TSettingsContext context;
    TSettings s = DefaultSettings(context);
    TSettings asRead = s;
    s.Author = "Alma";
    t0 = std::chrono::steady_clock::now();
    TakeInSettings(s, asRead, *other, context);
    const double settingsMs = msSince(t0);

    std::printf("%dx (%.1f MB):\n", scale, static_cast<double>(QFileInfo(QString::fromStdString(path)).size()) / 1e6);
    std::printf("  %-52s %8.2f ms\n", "a write alone on the file", aloneMs);
    std::printf("  %-52s %8.2f ms\n", "a write merged onto the other copy's", mergedMs);
    std::printf("  %-52s %8.2f ms\n", "taking in the other copy's write", takeInMs);
    std::printf("  %-52s %8.4f ms\n", "a look at a file that did not move (each)", lookMs / 1000);
    std::printf("  %-52s %8.2f ms\n", "the close's taking in of the settings", settingsMs);
}

// The dictionary page's OK: one word added to a dictionary of `scale` times 100,000 words, alone on
// the file and onto the other copy's word; processor time, the best of three.
void runDictionary(const std::string& dir, int scale)
{
    const std::string path = dir + "/Quillaro" + std::to_string(scale) + ".dict";
    TStrings words;
    for (int i = 0; i < 100000 * scale; ++i)
        words.push_back("word" + std::to_string(i));
    wordlists::SortCaseInsensitive(words);
    TStrings after = words;
    after.push_back("harbourmaster");
    wordlists::SortCaseInsensitive(after);
    const auto write = [&](const TStrings& onDisk) {
        double best = 1e9;
        for (int run = 0; run < 3; ++run) {
            WriteLinesWhole(path, onDisk, "\r\n");
            int owner = 0;
            const double t0 = ThreadSeconds();
            WriteListChange(&owner, {path, words, after, wordlists::LessCaseInsensitive, {}, {}});
            best = std::min(best, ThreadSeconds() - t0);
        }
        return best * 1000;
    };
    const double aloneMs = write(words);
    TStrings theirs = words;
    theirs.push_back("seawall");
    wordlists::SortCaseInsensitive(theirs);
    const double mergedMs = write(theirs);
    std::printf("%dx dictionary (%d words, processor time):\n", scale, 100000 * scale);
    std::printf("  %-52s %8.2f ms\n", "a word added, alone on the file", aloneMs);
    std::printf("  %-52s %8.2f ms\n", "a word added onto the other copy's word", mergedMs);
}

} // namespace

int main()
{
    QTemporaryDir dir;
    for (const int scale : {1, 4})
        run(dir.path().toStdString(), scale);
    for (const int scale : {1, 4})
        runDictionary(dir.path().toStdString(), scale);
    return 0;
}
