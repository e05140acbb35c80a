#include "core/ProgramSettings.h"

#include "core/SettingsFileCut.h"
#include "core/WordLists.h"
#include "core/uBigIni.h"

namespace {

std::unique_ptr<TBigIniFile> openSettings(const std::string& fileName)
{
    // Another running copy of the program may write the file too.
    auto ini = TBigIniFile::OpenShared(fileName, SettingsReadOptions);
    // Every write of the file, whoever makes it, shows where the file begins and that it ended whole.
    ini->SetBeforeWrite(MarkSettingsDocument);
    return ini;
}

} // namespace

TProgramSettings::TProgramSettings() = default;
TProgramSettings::~TProgramSettings()
{
    // Every write of the session's settings is made, and its failure said, by the command or the
    // close that changed them: a write given up stays given up, never made unseen at exit.
    if (settingsIni_)
        settingsIni_->Detach();
}

TBigIniFile& TProgramSettings::SettingsIni()
{
    if (!settingsIni_ || settingsIni_->FileName() != Paths.SettingsFileName)
        settingsIni_ = openSettings(Paths.SettingsFileName);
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
    settingsIni_ = openSettings(Paths.SettingsFileName);
}
