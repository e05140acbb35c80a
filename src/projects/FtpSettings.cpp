/*
 * Reads and writes FTP connections in two ini documents, "Dialogs" in the settings and
 * "Properties" in a work. Credentials pass through one pair of routines that turn stored text into
 * plain text and back. ReadFtpDefaults must fill the connection before ApplyProjectFtpSettings,
 * which replaces only what the work has to say.
 */
#include "projects/FtpSettings.h"

#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "platform/Credentials.h"
#include "platform/Str.h"

namespace {
const std::string kDialogs = "Dialogs";
const std::string kProperties = "Properties";
} // namespace

bool IsBlank(const std::string& text) { return Q(text).trimmed().isEmpty(); }

std::string DecodeStoredCredential(const std::string& stored, TCredentialKind kind)
{
    if (IsBlank(stored))
        return std::string();
    // The protected form is tested first, since the shift would turn it into garbage. The kind
    // matters only for the shift, whose amount differs between the two.
    if (platform::isProtectedText(stored)) {
        std::string plain;
        return platform::unprotectText(stored, plain) ? plain : std::string();
    }
    return ShiftDecode(stored, kind == TCredentialKind::UserName ? kFtpUserNameShift : kFtpPasswordShift);
}

std::string ReadStoredCredential(const TBigIniFile& ini, const std::string& section, const std::string& key,
                                 TCredentialKind kind)
{
    return DecodeStoredCredential(ini.ReadString(section, key, std::string()), kind);
}

bool WriteStoredCredential(TBigIniFile& ini, const std::string& section, const std::string& key,
                           const std::string& value)
{
    std::string stored;
    if (value.empty()) {
        ini.WriteString(section, key, std::string());
        return true;
    }
    const bool ok = platform::protectText(value, stored);
    // On failure the key is emptied rather than left, so the credential stored before is gone too.
    ini.WriteString(section, key, ok ? stored : std::string());
    return ok;
}

TFtpConnection ReadFtpDefaults(const TBigIniFile& settings, bool withPassword)
{
    TFtpConnection c;
    c.Server = settings.ReadString(kDialogs, "FTP_Server", std::string());
    c.Port = settings.ReadInteger(kDialogs, "FTP_Port", 21);
    c.Directory = settings.ReadString(kDialogs, "FTP_Directory", "/");
    // The key is spelled "FTP_Username" here and "FTP_UserName" in a work; reader and writer of
    // each section must agree.
    c.UserName = ReadStoredCredential(settings, kDialogs, "FTP_Username", TCredentialKind::UserName);
    if (withPassword)
        c.Password = ReadStoredCredential(settings, kDialogs, "FTP_Password", TCredentialKind::Password);
    return c;
}

void ApplyProjectFtpSettings(const TBigIniFile& project, TFtpConnection& c)
{
    // The current value serves as the fallback, so a missing key changes nothing: with 21 in `c`,
    // a work without FTP_Port keeps 21.
    c.Server = project.ReadString(kProperties, "FTP_Server", c.Server);
    c.Port = project.ReadInteger(kProperties, "FTP_Port", c.Port);
    c.Directory = project.ReadString(kProperties, "FTP_Directory", c.Directory);
    const std::string user = ReadStoredCredential(project, kProperties, "FTP_UserName", TCredentialKind::UserName);
    // A value that cannot be unprotected also reads as blank and leaves the default. User name and
    // password are decided separately, so a work's user name can go with the settings' password.
    if (!IsBlank(user))
        c.UserName = user;
    const std::string password =
        ReadStoredCredential(project, kProperties, "FTP_Password", TCredentialKind::Password);
    if (!IsBlank(password))
        c.Password = password;
}
