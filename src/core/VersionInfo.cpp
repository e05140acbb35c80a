/*
 * Answers version queries from constants compiled into the program, once the given file proves to
 * be the running executable by its canonical path. The constructor does all the filling and the
 * accessors only read. Storing and look-up both build the table key with tableName, so the two
 * must keep agreeing.
 */
#include "core/VersionInfo.h"

#include "version.h"

#include <QFileInfo>
#include <QString>

#include <cstdio>

namespace {

constexpr std::uint16_t kLanguageUsEnglish = 0x0409;
constexpr std::uint16_t kCodePageUnicode = 0x04B0;

std::string tableName(const TVersionInfo::TTranslation& t)
{
    char buf[16];
    std::snprintf(buf, sizeof buf, "%.4X%.4X", unsigned(t.Language), unsigned(t.CodePage));
    return buf;
}

std::string canonical(const std::string& fileName)
{
    if (fileName.empty())
        return std::string();
    // Links are resolved, so different paths to one file compare equal; a file that does not exist
    // gives "".
    return QFileInfo(QString::fromStdString(fileName)).canonicalFilePath().toStdString();
}

} // namespace

std::uint64_t MakeFileVersion(unsigned Major, unsigned Minor, unsigned Release, unsigned Build)
{
    // The mask keeps an oversized part out of its neighbour: 65537 is stored as 1. Parts 1, 2, 3,
    // 4 give 0x0001000200030004.
    const auto part = [](unsigned v) { return static_cast<std::uint64_t>(v & 0xFFFFu); };
    return (part(Major) << 48) | (part(Minor) << 32) | (part(Release) << 16) | part(Build);
}

std::string ProgramFileName() { return canonical("/proc/self/exe"); }

TVersionInfo::TVersionInfo(const std::string& FileName)
{
    const std::string file = canonical(FileName);
    // Without the empty test, two paths that both failed to resolve would compare equal.
    if (file.empty() || file != ProgramFileName())
        return;

    // Set before the table is filled: FileVersionString below reads through FileVersion, which
    // gives 0 while this is false.
    valid_ = true;
    fileVersion_ = MakeFileVersion(QUILLARO_VERSION_MAJOR, QUILLARO_VERSION_MINOR, QUILLARO_VERSION_PATCH,
                                   QUILLARO_VERSION_TWEAK);
    const TTranslation english{kLanguageUsEnglish, kCodePageUnicode};
    translations_.push_back(english);
    tables_[tableName(english)] = {
        {"CompanyName", QUILLARO_COMPANY_NAME},
        {"FileDescription", QUILLARO_FILE_DESCRIPTION},
        {"FileVersion", FileVersionString()},
        {"InternalName", QUILLARO_INTERNAL_NAME},
        {"LegalCopyright", QUILLARO_COPYRIGHT},
        {"OriginalFilename", QFileInfo(QString::fromStdString(file)).fileName().toStdString()},
        {"ProductName", QUILLARO_PRODUCT_NAME},
        {"ProductVersion", QUILLARO_VERSION},
        {"Comments", QUILLARO_COMMENTS},
    };
}

std::uint64_t TVersionInfo::FileVersion() const { return valid_ ? fileVersion_ : 0; }

std::string TVersionInfo::FileVersionString() const
{
    const std::uint64_t v = FileVersion();
    char buf[32];
    // The longest result, four times 65535 with dots, takes 23 characters and the terminator.
    std::snprintf(buf, sizeof buf, "%u.%u.%u.%u", unsigned((v >> 48) & 0xFFFF), unsigned((v >> 32) & 0xFFFF),
                  unsigned((v >> 16) & 0xFFFF), unsigned(v & 0xFFFF));
    return buf;
}

TVersionInfo::TTranslation TVersionInfo::Translation(int Index) const
{
    // An index out of range gives the pair 0, 0.
    if (Index < 0 || Index >= TranslationCount())
        return {};
    return translations_[static_cast<std::size_t>(Index)];
}

std::string TVersionInfo::GetString(const std::string& Name, int Index) const
{
    if (!valid_ || Index < 0 || Index >= TranslationCount())
        return std::string();
    const auto table = tables_.find(tableName(translations_[static_cast<std::size_t>(Index)]));
    if (table == tables_.end())
        return std::string();
    const auto value = table->second.find(Name);
    return value == table->second.end() ? std::string() : value->second;
}
