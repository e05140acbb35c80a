// Two running copies of the program on one settings file, one of them (a process of its own)
// stopped inside its write while this one changes the file: whenever this copy's write finally
// lands, it carries only what this copy changed (the entries of a list it put in, took out or
// moved; a setting the writer changed), never what it read at its start, cleaned or settled, nor a
// default it showed.
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/SettingsSession.h"
#include "core/SharedWrites.h"
#include "core/uBigIni.h"
#include "SettingsFileSupport.h"
#include "harness/FileSizeLimit.h"
#include "harness/ScriptedAnswerer.h"
#include "harness/StoppedCopy.h"
#include "harness/TestEnv.h"
#include "platform/Str.h"

#include <QFile>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Stands for the window: a write that finds the other copy writing is left pending, and the test
// calls it again (sharedwrites::RetryPendingWrites) as the window's timer does.
struct TWindowCallsBack {
    TWindowCallsBack() { sharedwrites::SetRetryStarter(this, [] {}); }
    ~TWindowCallsBack() { sharedwrites::RemoveRetryStarter(this); }
};

std::unique_ptr<TBigIniFile> openShared(const std::string& fileName)
{
    return TBigIniFile::OpenShared(fileName, [](const std::string&) { return TBigIniReadOptions{}; });
}

// The numbered list as the file on disk holds it; no key may stand past its count.
TStrings listOnDisk(const std::string& fileName, const std::string& section)
{
    const TValues values = valuesOf(fileName);
    TStrings items;
    const auto count = values.find(section + "/Count");
    if (count == values.end())
        return items;
    const int n = std::stoi(count->second);
    for (int i = 1; i <= n; ++i)
        items.push_back(values.count(section + "/" + std::to_string(i)) ? values.at(section + "/" + std::to_string(i))
                                                                          : "<missing>");
    EXPECT_EQ(values.count(section + "/" + std::to_string(n + 1)), 0u) << section << ": an item past the count";
    return items;
}

std::string listSection(const std::string& section, const TStrings& items)
{
    std::string text = "[" + section + "]\r\nCount=" + std::to_string(items.size()) + "\r\n";
    for (std::size_t i = 0; i < items.size(); ++i)
        text += std::to_string(i + 1) + "=" + items[i] + "\r\n";
    return text + "\r\n";
}

// The other copy's write of a list, as a copy makes it once it holds the lock: the file read, the
// list replaced by `list`, the file written whole.
std::function<bool()> writesList(const std::string& fileName, const std::string& section, const TStrings& list)
{
    return [=] {
        TBigIniFile file(fileName);
        file.WriteNumberedList(section, list);
        return file.UpdateFile();
    };
}

// The close of a started program as far as its settings go: true when it wrote them.
bool closed(TProgramSettings& program)
{
    return RefreshSettingsBackup(program.Paths).empty() && WriteSettingsFile(program).empty();
}

} // namespace

// Each list of the settings file: the other copy, stopped inside its write, changes the list as it
// read it; this copy changes it too and its write waits; the other goes on and writes; this copy's
// write, made then, lays its own entries onto the other's list.
TEST(CopyStoppedInItsWrite, EachListGetsOnlyTheEntriesThisCopyChanged)
{
    const auto add = [](const std::string& section, const std::string& entry, bool front) {
        return [=](TBigIniFile& doc) {
            TStrings items;
            doc.ReadNumberedList(section, items);
            std::erase(items, entry);
            items.insert(front ? items.begin() : items.end(), entry);
            doc.WriteNumberedList(section, items);
            return doc.UpdateFile();
        };
    };
    const auto remove = [](const std::string& section, const std::string& entry) {
        return [=](TBigIniFile& doc) {
            TStrings items;
            doc.ReadNumberedList(section, items);
            std::erase(items, entry);
            doc.WriteNumberedList(section, items);
            return doc.UpdateFile();
        };
    };
    const struct {
        const char* what;
        std::string section;
        TStrings read, other;
        std::function<bool(TBigIniFile&)> mine;
        TStrings laid;
    } rows[] = {
        {"a cliché added by each", "Cliche", {"calm seas|stillness||||"}, {"calm seas|stillness||||", "salt spray|brine||||"},
         add("Cliche", "quiet night|hush||||", false),
         {"calm seas|stillness||||", "quiet night|hush||||", "salt spray|brine||||"}},
        {"a cliché added in the manager by this copy", "Cliche", {"calm seas|stillness||||"},
         {"calm seas|stillness||||", "salt spray|brine||||"},
         [](TBigIniFile& doc) {
             TSettingsEdit edit(doc);
             TStrings items;
             edit.ReadNumberedList("Cliche", items);
             items.push_back("quiet night|hush||||");
             edit.WriteNumberedList("Cliche", items);
             return edit.Write();
         },
         {"calm seas|stillness||||", "quiet night|hush||||", "salt spray|brine||||"}},
        {"recent works: the other opened a new one, this copy an old one", "FileMRU",
         {"/w/One.quil", "/w/Two.quil", "/w/Three.quil"}, {"/w/Four.quil", "/w/One.quil", "/w/Two.quil", "/w/Three.quil"},
         add("FileMRU", "/w/Three.quil", true), {"/w/Three.quil", "/w/Four.quil", "/w/One.quil", "/w/Two.quil"}},
        {"the tag cloud: the other took one out, this copy added one", "GlobalTagCloud", {"NIGHT", "STORM"}, {"NIGHT"},
         add("GlobalTagCloud", "DAWN", false), {"NIGHT", "DAWN"}},
        {"macros: the other added one, this copy took the other out", "ZizaTags", {"Hero"}, {"Hero", "HarbourB"},
         remove("ZizaTags", "Hero"), {"HarbourB"}},
        {"names: the other changed one this copy took out", "NamesCapital", {"Ann", "Bea"}, {"Ann", "Beatrix"},
         remove("NamesCapital", "Bea"), {"Ann", "Beatrix"}},
        {"names: the other took out one this copy changed", "NamesCapital", {"Ann", "Bea"}, {"Ann"},
         [](TBigIniFile& doc) {
             doc.WriteNumberedList("NamesCapital", {"Ann", "Beatrice"});
             return doc.UpdateFile();
         },
         {"Ann", "Beatrice"}},
        {"a drop-down's history: each typed a new entry", "OrgTypeMRU", {"Guild"}, {"Crew", "Guild"},
         add("OrgTypeMRU", "Order", true), {"Order", "Crew", "Guild"}},
    };
    const std::string file = S(testenv::path(QStringLiteral("Quillaro.cfg")));
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        testenv::writeFile(QStringLiteral("Quillaro.cfg"),
                           QByteArray::fromStdString("[Default]\r\nAuthor=Ann\r\n\r\n" + listSection(row.section, row.read)));
        TWindowCallsBack window;
        const auto mine = openShared(file);
        StoppedCopy other(file, writesList(file, row.section, row.other));
        ASSERT_TRUE(other.Holding());

        EXPECT_TRUE(row.mine(*mine)) << mine->LastError();
        EXPECT_TRUE(mine->WritePending()) << "the other copy holds the file";
        ASSERT_TRUE(other.GoOn());
        EXPECT_EQ(listOnDisk(file, row.section), row.other);
        EXPECT_FALSE(sharedwrites::RetryPendingWrites());

        EXPECT_EQ(listOnDisk(file, row.section), row.laid);
        EXPECT_EQ(valuesOf(file).at("Default/Author"), "Ann");
        TStrings held;
        mine->ReadNumberedList(row.section, held);
        EXPECT_EQ(held, row.laid) << "this copy holds what it wrote";
    }
}

// Both copies start on a file with a control character in a value and a list counted past its
// items; the start of each cleans and settles them. The other copy changes the value and the list
// and writes; this copy, which changed only the author, closes: what the other wrote stands. Alone
// on the file, this copy's close writes what its start cleaned and settled.
TEST(CopyStoppedInItsWrite, WhatTheStartCleanedOrSettledYieldsToTheOtherCopysWrite)
{
    const TSettingsPaths p = settingsPaths();
    const TStrings works{"/w/One.quil", "/w/Two.quil", "/w/Three.quil"};
    const TStrings theirs{"/w/Five.quil", "/w/Four.quil", "/w/One.quil", "/w/Two.quil", "/w/Three.quil"};
    for (const bool otherWrites : {true, false}) {
        SCOPED_TRACE(otherWrites ? "the other copy wrote" : "alone on the file");
        testenv::writeFile(Q(p.SettingsFileName).mid(testenv::home().size() + 1),
                           "[Options]\r\nEditorName=first\x01\r\n\r\n[FileMRU]\r\nCount=5\r\n1=/w/One.quil\r\n"
                           "2=/w/Two.quil\r\n3=/w/Three.quil\r\n\r\n");
        auto mine = started(p);
        EXPECT_EQ(mine->Settings.EditorName, "first");
        if (otherWrites) {
            // The other copy is a process of its own, started on the same file.
            StoppedCopy other(
                p.SettingsFileName,
                [&p, &theirs] {
                    auto program = started(p);
                    program->Settings.EditorName = "second";
                    program->SettingsIni().WriteNumberedList("FileMRU", theirs);
                    return program->Settings.EditorName == "second" && closed(*program);
                },
                false);
            ASSERT_TRUE(other.GoOn());
        }
        mine->Settings.Author = "Alma";
        ASSERT_TRUE(closed(*mine));

        const TValues values = valuesOf(p.SettingsFileName);
        EXPECT_EQ(values.at("Options/EditorName"), otherWrites ? "second" : "first");
        EXPECT_EQ(listOnDisk(p.SettingsFileName, "FileMRU"), otherWrites ? theirs : works);
        EXPECT_EQ(values.at("Default/Author"), "Alma");
    }
}

// A first run (no settings file) of this copy whose close could not write (a full disk; the other
// copy holding the file longer than a write waits); the other copy, a first run too, sets the
// editor's name and closes; this copy's write, made then, keeps the other's name: the defaults this
// copy wrote are no change of its own.
TEST(CopyStoppedInItsWrite, AFirstRunsDefaultsYieldToTheOtherCopysWrite)
{
    const TSettingsPaths p = settingsPaths();
    const auto otherCloses = [&p] {
        auto program = started(p);
        program->Settings.EditorName = "second";
        return closed(*program);
    };
    for (const bool fullDisk : {true, false}) {
        SCOPED_TRACE(fullDisk ? "a full disk" : "the other copy holding the file");
        QFile::remove(Q(p.SettingsFileName));
        TWindowCallsBack window;
        auto mine = started(p);
        mine->Settings.Author = "Alma";
        if (fullDisk) {
            {
                ScriptedAnswerer answers;
                answers.then(0);
                const FileSizeLimit full(64);
                EXPECT_NE(WriteSettingsFile(*mine), "");
                EXPECT_EQ(answers.asked().size(), 1u) << "the failure is said";
            }
            EXPECT_FALSE(QFile::exists(Q(p.SettingsFileName)));
            StoppedCopy other(p.SettingsFileName, otherCloses, false);
            ASSERT_TRUE(other.GoOn());
            EXPECT_EQ(WriteSettingsFile(*mine), "");
        } else {
            StoppedCopy other(p.SettingsFileName, otherCloses, false);
            ASSERT_TRUE(other.Holding());
            EXPECT_EQ(WriteSettingsFile(*mine), "") << "left pending";
            EXPECT_TRUE(mine->SettingsIni().WritePending());
            ASSERT_TRUE(other.GoOn());
            EXPECT_EQ(valuesOf(p.SettingsFileName).at("Options/EditorName"), "second");
            EXPECT_FALSE(sharedwrites::RetryPendingWrites());
        }
        const TValues values = valuesOf(p.SettingsFileName);
        EXPECT_EQ(values.at("Options/EditorName"), "second");
        EXPECT_EQ(values.at("Default/Author"), "Alma");
    }
}
