#include "core/ProgramSettings.h"

#include "core/SettingsFileCut.h"
#include "core/SettingsRead.h"
#include "core/WordLists.h"
#include "core/uBigIni.h"

namespace {

std::unique_ptr<TBigIniFile> openSettings(const std::string& fileName, std::string& found)
{
    TSettingsRead read = ReadSettingsDocument(fileName, SettingsReadOptions(fileName));
    found = std::move(read.Found);
    // Every write of the file, whoever makes it, shows where the file begins and that it ended whole.
    read.Doc->SetBeforeWrite(MarkSettingsDocument);
    return std::move(read.Doc);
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
        settingsIni_ = openSettings(Paths.SettingsFileName, found_);
    return *settingsIni_;
}

const TBigIniFile& TProgramSettings::SettingsIni() const { return const_cast<TProgramSettings*>(this)->SettingsIni(); }

void TProgramSettings::OpenSettingsIni()
{
    // The session's document must not write itself over the file as it goes.
    if (settingsIni_)
        settingsIni_->Detach();
    settingsIni_ = openSettings(Paths.SettingsFileName, found_);
}

std::string TProgramSettings::TakeSettingsFound()
{
    std::string found;
    found.swap(found_);
    return found;
}
