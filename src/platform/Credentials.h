#pragma once
// Protection of short secrets (stored log-in names and passwords) for the current user: AES-256-GCM
// under a random key kept in a key file only the user can read (mode 0600), made on first use.
#include <QString>
#include <string>

namespace platform {

// Where the key lives; set once by the program (its settings folder). With none set, nothing can
// be protected or unprotected.
void setCredentialKeyFile(const QString& path);
QString credentialKeyFile();

// True when `stored` carries the protected form's marker (other stored values are older forms).
bool isProtectedText(const std::string& stored);

// The protected text form of `plain` in `stored`; false when the key could not be read or made.
bool protectText(const std::string& plain, std::string& stored);

// The plain text behind `stored`; false when it is not in the protected form, is damaged or
// altered, was made with another key, or no key exists. Never makes a key.
bool unprotectText(const std::string& stored, std::string& plain);

} // namespace platform
