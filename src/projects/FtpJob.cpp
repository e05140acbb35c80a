/*
 * Carries an FTP upload's settings between the settings file, the open work's document and a
 * TFtpConnection. For the timed upload the settings' defaults are read first and the work's values
 * laid over them, so that the work wins. After the FTP window the choices go back by two separate
 * ways, one into each file, and the result tells whether the credentials could be stored.
 */
#include "projects/FtpJob.h"

#include "core/FileRoutines.h"
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QDate>
#include <QFileInfo>

namespace {

const std::string kDialogs = "Dialogs";
const std::string kProperties = "Properties";

} // namespace

std::string FtpArchiveName(const std::string& projectFile)
{
    const std::string temp = GetTempFolder();
    if (temp.empty())
        return std::string();
    const QString stamp = platform::clock().today().toString(QStringLiteral("ddMMyyyy"));
    // The name is joined straight to the folder, so GetTempFolder has to end in a separator. Only
    // the last suffix is dropped: "Novel.v2.xml" gives "Novel.v2 - ...".
    return temp + S(QFileInfo(Q(projectFile)).completeBaseName()) + " - " + S(stamp) + ".zip";
}

TFtpConnection TimedFtpConnection(const TOpenWork& work, const TProgramSettings& prefs)
{
    TFtpConnection c = ReadFtpDefaults(prefs.SettingsIni(), true);
    if (work.ProjectIni)
        ApplyProjectFtpSettings(*work.ProjectIni, c);
    // The readers fall back to "/" only for a missing key; a key that is present but empty arrives
    // here as "".
    if (c.Directory.empty())
        c.Directory = "/";
    return c;
}

bool SaveFtpDefaults(TProgramSettings& prefs, const TFtpConnection& shown, const TFtpConnection& chosen)
{
    TBigIniFile& settings = prefs.SettingsIni();
    TSettingsEdit edit(settings);
    // Both sides get the same three keys, so that Lay has a pair to compare for each: port 21
    // shown and 21 chosen leaves the port alone.
    for (auto [doc, c] : {std::pair{&edit.Shown(), &shown}, std::pair{&edit.Edited(), &chosen}}) {
        doc->WriteString(kDialogs, "FTP_Server", c->Server);
        doc->WriteInteger(kDialogs, "FTP_Port", c->Port);
        doc->WriteString(kDialogs, "FTP_Directory", c->Directory);
    }
    edit.Lay();
    // Stored protected, the user name is compared as typed.
    const bool safe =
        chosen.UserName == shown.UserName || WriteStoredCredential(settings, kDialogs, "FTP_Username", chosen.UserName);
    // A write that could not be made is said where every write of the settings is.
    settings.UpdateFile();
    return safe;
}

bool SaveWorkFtpSettings(TOpenWork& work, const TFtpConnection& chosen)
{
    // Without an open document there was nothing to store, which counts as success.
    if (!work.ProjectIni)
        return true;
    TBigIniFile& ini = *work.ProjectIni;
    ini.WriteString(kProperties, "FTP_Server", chosen.Server);
    ini.WriteInteger(kProperties, "FTP_Port", chosen.Port);
    ini.WriteString(kProperties, "FTP_Directory", chosen.Directory);
    bool safe = WriteStoredCredential(ini, kProperties, "FTP_UserName", chosen.UserName);
    // The call stands left of "&& safe" so that the password is written even when the user name
    // failed; the other way round it would be skipped.
    safe = WriteStoredCredential(ini, kProperties, "FTP_Password",
                                 IsBlank(chosen.Password) ? std::string() : chosen.Password) &&
           safe;
    ini.UpdateFile();
    return safe;
}
