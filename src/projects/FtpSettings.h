#pragma once
// Where the FTP upload finds its connection: defaults in the settings file, per-work values in
// the project document, and the stored (protected) user names and passwords of both.
#include <string>

class TBigIniFile;

enum class TCredentialKind { UserName, Password };

// Older files kept credentials as a byte shift; these are the amounts they used.
inline constexpr int kFtpUserNameShift = 7;
inline constexpr int kFtpPasswordShift = 13;

// The plain credential behind a stored value: the protected form is unprotected for the current
// user, any other non-blank value is the older shift. Blank, damaged or foreign values give "".
std::string DecodeStoredCredential(const std::string& stored, TCredentialKind kind);
std::string ReadStoredCredential(const TBigIniFile& ini, const std::string& section, const std::string& key,
                                 TCredentialKind kind);
// Writes `value` in the protected form ("" stays ""). When it cannot be protected nothing of it
// is written (the key is emptied) and false comes back: a credential is never stored in clear.
bool WriteStoredCredential(TBigIniFile& ini, const std::string& section, const std::string& key,
                           const std::string& value);

struct TFtpConnection {
    std::string Server;
    int Port = 21;
    std::string Directory = "/";
    std::string UserName;
    std::string Password;
};

// True when `text` is empty after trimming spaces.
bool IsBlank(const std::string& text);

// Settings file, section "Dialogs"; the password only when `withPassword` (the timed upload).
TFtpConnection ReadFtpDefaults(const TBigIniFile& settings, bool withPassword);
// The work's section "Properties" over `c`: server, port and folder win whenever their key is
// present (even empty); user name and password only when not blank.
void ApplyProjectFtpSettings(const TBigIniFile& project, TFtpConnection& c);
