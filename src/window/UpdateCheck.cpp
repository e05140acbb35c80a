/*
 * Compares the running program's file version with a published one, reports the result in a status
 * panel and, if the settings ask for it, offers the download page. CheckForUpdate only supplies
 * the local version; CheckForUpdateAgainst does the rest, each step returning early when there is
 * nothing more to tell.
 */
#include "window/UpdateCheck.h"

#include "core/ProcessRoutines.h"
#include "core/VersionInfo.h"
#include "platform/Str.h"
#include "window/uAsk.h"
#include "window/uNotify.h"

void CheckForUpdate(const std::string& ProductName, const TUpdateCheckSettings& settings, TMainStatus& status)
{
    CheckForUpdateAgainst(TVersionInfo(ProgramFileName()).FileVersionString(), ProductName, settings, status);
}

void CheckForUpdateAgainst(const std::string& LocalVersion, const std::string& ProductName,
                           const TUpdateCheckSettings& settings, TMainStatus& status)
{
    TUpdateDescription remote;
    if (!FetchUpdateDescription(settings.UpdateAddress, ProductName, std::string(), remote))
        return;
    // An empty optional ends the check before the panel is touched, while false still shows the
    // local version.
    const std::optional<bool> newer = IsNewerVersion(LocalVersion, remote.Version);
    if (!newer)
        return;

    status.setPanelText(TMainStatus::PanelUpdate, Q("Local Version: " + LocalVersion));
    if (!*newer)
        return;
    status.setPanelText(TMainStatus::PanelUpdate, Q("New Version: " + remote.Version));
    if (!settings.InformOnUpdate)
        return;
    if (Ask("There is a new version available!\nWould you like to visit page to download?") != TfrmAsk::ResultYes)
        return;
    if (IsWebAddress(remote.AppURL))
        OpenURL(TrimmedAddress(remote.AppURL));
    else
        status.NotifyWarning("Malformed update file!");
}
