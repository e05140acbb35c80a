/*
 * Fetches an update description into a temporary file, reads it as an INI document and compares
 * version numbers. FetchUpdateDescription joins the steps: it trims the address, downloads, parses
 * and deletes the file. Versions are compared separately, by turning each into four numbers.
 */
#include "core/UpdateDescription.h"

#include "core/FileRoutines.h"
#include "core/HttpDownload.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Str.h"

#include <QFile>
#include <QUrl>

#include <charconv>

namespace {

// A description without a version gets this value, which ParseVersion accepts, so the comparison
// still has an answer.
constexpr const char* kDefaultVersion = "1.0.0.0";

void removeFile(const std::string& name)
{
    if (!name.empty() && QFile::exists(Q(name)))
        QFile::remove(Q(name));
}

// An empty address stays empty rather than turning into "/".
std::string withTrailingSlash(const std::string& address)
{
    return address.empty() || address.back() == '/' ? address : address + "/";
}

} // namespace

std::string TrimmedAddress(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos)
        return std::string();
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string ReadUpdateAddress(const TBigIniFile& settings)
{
    return TrimmedAddress(settings.ReadString(kUpdateAddressSection, kUpdateAddressKey, kDefaultUpdateAddress));
}

TUpdateDescription ReadUpdateDescription(const TBigIniFile& ini, const std::string& AppURLDefault)
{
    TUpdateDescription d;
    d.Version = ini.ReadString("Header", "Version", kDefaultVersion);
    d.AppURL = ini.ReadString("Header", "AppURL", AppURLDefault);
    d.URL = ini.ReadString("Header", "URL", "");
    ini.ReadNumberedList("ReleaseNotes", d.ReleaseNotes);
    return d;
}

std::string UpdateDescriptionTempName()
{
    const std::string folder = GetTempFolder();
    if (folder.empty())
        return std::string();
    return folder + std::to_string(platform::clock().tickCount()) + kUpdateExtension;
}

bool FetchUpdateDescription(const std::string& UpdateAddress, const std::string& ProductName,
                            const std::string& AppURLDefault, TUpdateDescription& out)
{
    const std::string address = TrimmedAddress(UpdateAddress);
    const std::string temp = UpdateDescriptionTempName();
    if (address.empty() || temp.empty())
        return false;
    // Clears a file left under the same name, so that what is read afterwards comes from this
    // download.
    removeFile(temp);
    bool ok = DownloadFile(withTrailingSlash(address) + ProductName + kUpdateExtension, temp);
    if (ok) {
        // The reader lives in this block only, so it is destroyed before the file is removed
        // below. `out` is written only on success; after a failure the caller's value is
        // unchanged.
        const TBigIniFile ini(temp);
        ok = !ini.ReadFailed();
        if (ok)
            out = ReadUpdateDescription(ini, AppURLDefault);
    }
    removeFile(temp);
    return ok;
}

// "1.2" gives 1, 2, 0, 0. Empty parts fail, so "", "1..2" and "1.2." are refused. On failure
// `parts` may already hold the numbers read before the bad one.
bool ParseVersion(const std::string& Text, std::array<std::uint32_t, 4>& parts)
{
    parts.fill(0);
    const std::string text = TrimmedAddress(Text);
    std::size_t start = 0;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::size_t dot = text.find('.', start);
        const std::size_t end = dot == std::string::npos ? text.size() : dot;
        const char* first = text.data() + start;
        const char* last = text.data() + end;
        if (first == last)
            return false;
        // The conversion must use up the whole part: "3a" stops early, and 4294967296 doesn't fit
        // 32 bits; both are refused.
        const auto [ptr, ec] = std::from_chars(first, last, parts[i]);
        if (ec != std::errc() || ptr != last)
            return false;
        if (dot == std::string::npos)
            return true;
        start = dot + 1;
    }
    return false; // a fifth part
}

std::optional<bool> IsNewerVersion(const std::string& Local, const std::string& Remote)
{
    std::array<std::uint32_t, 4> local{}, remote{};
    if (!ParseVersion(Local, local) || !ParseVersion(Remote, remote))
        return std::nullopt;
    return remote > local;
}

// The host is checked on its own, because a scheme alone doesn't make an address that can be
// opened.
bool IsWebAddress(const std::string& Text)
{
    const QUrl url(Q(TrimmedAddress(Text)), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           !url.host().isEmpty();
}
