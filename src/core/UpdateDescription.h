#pragma once
// The update description the maker publishes ("<product>.halvornUDF", an INI document), fetching
// it and comparing versions. The check that reports a newer version is in window/UpdateCheck.h.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class TBigIniFile;

using TStrings = std::vector<std::string>;

// Where update descriptions are published unless the settings say otherwise: nowhere, so the
// check stays off until an address is set.
inline constexpr const char* kDefaultUpdateAddress = "";
// Settings file key of the update address; an empty value switches the checks off.
inline constexpr const char* kUpdateAddressSection = "Options";
inline constexpr const char* kUpdateAddressKey = "UpdateAddress";
inline constexpr const char* kUpdateExtension = ".halvornUDF";

struct TUpdateDescription {
    std::string Version;    // [Header] Version, "1.0.0.0" when missing
    std::string AppURL;     // [Header] AppURL, the caller's default when missing
    std::string URL;        // [Header] URL, a direct download link; "" when missing
    TStrings ReleaseNotes;  // numbered list [ReleaseNotes]
};

struct TUpdateCheckSettings {
    std::string UpdateAddress = kDefaultUpdateAddress;
    bool InformOnUpdate = false; // [Options] "InformOnUpdate": offer to open the download page
};

// Text without the blanks, tabs and line ends around it.
std::string TrimmedAddress(const std::string& Text);

// The update address of the settings file (trimmed); the default when the key is missing.
std::string ReadUpdateAddress(const TBigIniFile& settings);

TUpdateDescription ReadUpdateDescription(const TBigIniFile& ini, const std::string& AppURLDefault);

// The private temporary folder, the tick count in decimal and ".halvornUDF"; "" without a folder.
std::string UpdateDescriptionTempName();

// Downloads UpdateAddress + ProductName + ".halvornUDF" into a temporary file, reads it and deletes
// it again. False when no description was had (a failed download has shown its warning); a
// partial or refused download is never read as a description.
bool FetchUpdateDescription(const std::string& UpdateAddress, const std::string& ProductName,
                            const std::string& AppURLDefault, TUpdateDescription& out);

// Up to four whole numbers joined by full stops (missing ones count as 0); false for anything else.
bool ParseVersion(const std::string& Text, std::array<std::uint32_t, 4>& parts);
// Whether Remote is a later version than Local, part by part from major to build; nullopt when
// either is not a version.
std::optional<bool> IsNewerVersion(const std::string& Local, const std::string& Remote);

// An absolute http or https address: the only kind an update description may have opened.
bool IsWebAddress(const std::string& Text);
