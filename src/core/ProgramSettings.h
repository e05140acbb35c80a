#pragma once
// The program's settings state, one for the whole program whatever work is open: the settings
// folder's paths, the settings themselves, the settings file as this session holds it, the
// spelling word lists, the quick-correct list and the side documents as this session holds them.
#include "core/Settings.h"
#include "core/SharedDocuments.h"
#include "core/SettingsPaths.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

class TBigIniFile;
class TWordLists;

// A quick-correct entry ("teh|the||||", of the program's list, a work's or a series') is one
// correction of one text, which is its key: a word has one correction. A line without the field
// separator corrects nothing and is its own key, apart from every entry's.
std::string QuickCorrectKey(const std::string& entry);

class TProgramSettings {
public:
    TProgramSettings();
    ~TProgramSettings();
    TProgramSettings(const TProgramSettings&) = delete;
    TProgramSettings& operator=(const TProgramSettings&) = delete;

    TSettingsPaths Paths;
    TSettings Settings;
    // The settings as this session last read them from the file or wrote them to it, and the
    // surroundings they were read in (set by the start): a setting of Settings that differs from
    // its value here is one this session changed (TakeInSettings). Without them every setting counts
    // as changed.
    struct TAsRead {
        TSettings Settings;
        TSettingsContext Context;
    };
    std::optional<TAsRead> AsRead;
    // Loaded at start-up; null until then.
    std::unique_ptr<TWordLists> WordLists;
    std::vector<std::string> QuickCorrectList;
    // The works registry, the ideas, the submissions and the series documents: every write of one
    // goes through its document here.
    TSharedDocuments SideDocuments;

    // The quick-correct list the writer left (`edited`, from `shown` as it was shown) becomes the
    // list this session holds, and its change is written to "AutoCorrect.lst" as every list file of
    // the settings folder is (core/SharedListFile.h): what another copy added meanwhile stays, and
    // comes into this session's list once written. False when the write failed (it is said there).
    bool WriteQuickCorrect(std::vector<std::string> shown, std::vector<std::string> edited);
    // The same for the main dictionary: the words as the dictionary page showed them and as the
    // writer left them; the word lists are read again once the file is written.
    bool WriteDictionary(std::vector<std::string> shown, std::vector<std::string> edited);

    // The settings file of this session, the one way every part of the program reads and writes
    // it: read by the start (or by the first use where no start ran) with the cut check's options,
    // so a half line a cut left is never read; kept in memory; written whole, with its marks, by
    // UpdateFile. A command that changes it calls UpdateFile, as the file must hold the change at
    // once. Another running copy of the program may write the file too: each call takes in what it
    // wrote since (TBigIniFile::TakeInOtherWrites), and each write carries only this session's
    // changes onto the file as it is then (TBigIniFile::OpenShared).
    TBigIniFile& SettingsIni();
    const TBigIniFile& SettingsIni() const;
    // Reads the settings file again, dropping what the session held (the start, once it has kept
    // what it must of the file).
    void OpenSettingsIni();
    // What the last read of the settings file found and did (core/SettingsRead.h), once: "" after.
    std::string TakeSettingsFound();

private:
    void openSettingsIni();

    mutable std::unique_ptr<TBigIniFile> settingsIni_;
    std::string found_;
};
