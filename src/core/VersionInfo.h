#pragma once
// The version information of an executable: its four-part file version and its named text values
// ("ProductVersion", "FileDescription", "Comments", "LegalCopyright", ...), one table per language
// and code page.
//
// Executables here carry no version resource: the running program's own file answers with the
// values generated into version.h at build time; any other file has none (not Valid: version 0,
// "0.0.0.0", empty texts).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

class TVersionInfo {
public:
    // A language and code-page pair naming one string table.
    struct TTranslation {
        std::uint16_t Language = 0;
        std::uint16_t CodePage = 0;
    };

    explicit TVersionInfo(const std::string& FileName);

    bool Valid() const { return valid_; }
    // Major and minor in the upper 32 bits, release and build in the lower, 16 bits each; 0 when not Valid.
    std::uint64_t FileVersion() const;
    // "major.minor.release.build"; "0.0.0.0" when not Valid.
    std::string FileVersionString() const;
    // Text value Name of the string table of translation Index; "" when not Valid, Index is out of
    // range or the value is missing.
    std::string GetString(const std::string& Name, int Index = 0) const;

    int TranslationCount() const { return static_cast<int>(translations_.size()); }
    TTranslation Translation(int Index) const;

private:
    bool valid_ = false;
    std::uint64_t fileVersion_ = 0;
    std::vector<TTranslation> translations_;
    // Keyed by the table name: the pair as eight upper-case hexadecimal digits ("040904B0").
    std::map<std::string, std::map<std::string, std::string>> tables_;
};

// The running program's executable file; "" when the system cannot tell.
std::string ProgramFileName();

// Four 16-bit parts as the 64-bit file version of TVersionInfo.
std::uint64_t MakeFileVersion(unsigned Major, unsigned Minor, unsigned Release, unsigned Build);
