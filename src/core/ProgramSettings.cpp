#include "core/ProgramSettings.h"

#include "core/SettingsFileCut.h"
#include "core/SettingsRead.h"
#include "core/SharedListFile.h"
#include "core/SharedWrites.h"
#include "core/WordLists.h"
#include "core/uBigIni.h"

std::string QuickCorrectKey(const std::string& entry)
{
    const std::size_t bar = entry.find('|');
    return bar == std::string::npos ? entry : entry.substr(0, bar + 1);
}

TProgramSettings::TProgramSettings() = default;
TProgramSettings::~TProgramSettings()
{
    // Every write of the session's settings is made, and its failure said, by the command or the
    // close that changed them: a write given up stays given up, never made unseen at exit.
    if (settingsIni_)
        settingsIni_->Detach();
    // The list files' changes too: the close wrote them or asked about them
    // (sharedwrites::WriteLeftAtClose).
    sharedwrites::GiveUp(this);
}

// `shown` is taken by value: a caller may pass the list held here, which takes the edited one at once.
bool TProgramSettings::WriteQuickCorrect(std::vector<std::string> shown, std::vector<std::string> edited)
{
    // What the writer was not shown of the list held here (lines a page cannot show) stays in it.
    TStrings notLaid;
    QuickCorrectList = LayKeyedListChanges(shown, edited, QuickCorrectList, QuickCorrectKey, notLaid);
    return WriteListChange(this, {Paths.AutoCorrectFileName, std::move(shown), std::move(edited),
                                  wordlists::LessCaseInsensitive, {}, [this](const TStrings& written) { QuickCorrectList = written; },
                                  QuickCorrectKey});
}

bool TProgramSettings::WriteDictionary(std::vector<std::string> shown, std::vector<std::string> edited)
{
    return WriteListChange(this, {Paths.DictionaryFileName, std::move(shown), std::move(edited),
                                  wordlists::LessCaseInsensitive, {}, [this](const TStrings&) {
                                      if (WordLists)
                                          WordLists->LoadUserDictionary();
                                  }});
}

void TProgramSettings::openSettingsIni()
{
    // Another running copy of the program may write the file too.
    TSettingsRead read = ReadSettingsDocument(Paths.SettingsFileName, SettingsReadOptions);
    found_ = std::move(read.Found);
    settingsIni_ = std::move(read.Doc);
    // Every write of the file, whoever makes it, shows where the file begins and that it ended whole.
    settingsIni_->SetBeforeWrite(MarkSettingsDocument);
    // A setting this session wrote is its change no more: a later write of another copy stands.
    settingsIni_->SetAfterWrite([this](const TBigIniFile& doc) {
        if (AsRead)
            NoteSettingsWritten(Settings, AsRead->Settings, doc, AsRead->Context);
    });
}

TBigIniFile& TProgramSettings::SettingsIni()
{
    if (!settingsIni_ || settingsIni_->FileName() != Paths.SettingsFileName)
        openSettingsIni();
    else
        settingsIni_->TakeInOtherWrites();
    return *settingsIni_;
}

const TBigIniFile& TProgramSettings::SettingsIni() const { return const_cast<TProgramSettings*>(this)->SettingsIni(); }

void TProgramSettings::OpenSettingsIni()
{
    // The session's document must not write itself over the file as it goes.
    if (settingsIni_)
        settingsIni_->Detach();
    openSettingsIni();
}

std::string TProgramSettings::TakeSettingsFound()
{
    std::string found;
    found.swap(found_);
    return found;
}
