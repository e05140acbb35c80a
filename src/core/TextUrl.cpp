// URL encoding and splitting a URL into its parts.
#include "core/LinkHref.h"
#include "core/TextRoutines.h"

#include <string_view>

namespace {

// Escapes text and links for use in URLs and takes URLs apart, by plain byte scanning with no
// state kept between calls. The two escapers differ in what they leave alone: URLEncode treats its
// input as one piece of data and escapes even a slash, while LinkHref takes a finished URL and
// touches only bytes that can't stand in a link. ParseURL settles the protocol first, then cuts
// the rest at its first slash into authority and path, and splits the authority further;
// GetURLHost runs it and keeps the host.
bool isSchemeByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// Only `s` is folded, so `prefix` has to be given in lower case. The folding covers ASCII letters
// alone and doesn't depend on the C locale.
bool startsWithAsciiLower(const std::string& s, std::string_view prefix)
{
    if (s.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        const char c = s[i];
        if (((c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c) != prefix[i]) return false;
    }
    return true;
}

} // namespace

// Works byte by byte, so a UTF-8 character gives one escape for each of its bytes: "é" (C3 A9)
// becomes "%C3%A9". Three output bytes for one input byte is the worst case, which is what the
// reserve allows for.
std::string URLEncode(const std::string& Text, bool SpaceAsPlus)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string r;
    r.reserve(Text.size() * 3);
    for (char ch : Text) {
        const auto b = static_cast<unsigned char>(ch);
        if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9')) {
            r += ch;
        } else if (b == ' ') {
            r += SpaceAsPlus ? "+" : "%20";
        } else {
            r += '%';
            r += kHex[b >> 4];
            r += kHex[b & 0x0F];
        }
    }
    return r;
}

std::string LinkHref(const std::string& URL)
{
    static const char kHex[] = "0123456789ABCDEF";
    const auto hex = [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    };
    std::string r;
    r.reserve(URL.size());
    for (std::size_t i = 0; i < URL.size(); ++i) {
        const auto b = static_cast<unsigned char>(URL[i]);
        // A percent sign with two hex digits after it is taken as an escape and kept, so a link
        // that is already escaped isn't escaped twice: "a%20b" stays as it is, while "100%"
        // becomes "100%25".
        const bool loneEscape = URL[i] == '%' && !(i + 2 < URL.size() && hex(URL[i + 1]) && hex(URL[i + 2]));
        const bool forbidden = std::string_view("\"<>\\^`{|}").find(URL[i]) != std::string_view::npos;
        if (b <= 0x20 || b == 0x7F || loneEscape || forbidden) {
            r += '%';
            r += kHex[b >> 4];
            r += kHex[b & 0x0F];
        } else {
            r += URL[i];
        }
    }
    return r;
}

// The result keeps its colon ("https:"), so callers must compare with the colon included. Blanks
// and control bytes before the scheme are skipped; a text without a colon gives "".
std::string GetURLScheme(const std::string& URL)
{
    const std::size_t colon = URL.find(':');
    if (colon == std::string::npos) return std::string();
    std::size_t b = 0, e = colon + 1;
    while (b < e && static_cast<unsigned char>(URL[b]) <= 0x20) ++b;
    return URL.substr(b, e - b);
}

void ParseURL(const std::string& URL, std::string& Protocol, std::string& User, std::string& Password,
              std::string& Host, std::string& Port, std::string& Path)
{
    Protocol.clear();
    User.clear();
    Password.clear();
    Host.clear();
    Port.clear();
    Path.clear();
    if (URL.empty()) return;

    std::string rest;
    const std::size_t sep = URL.find("://");
    bool schemeOk = sep != std::string::npos;
    for (std::size_t i = 0; schemeOk && i < sep; ++i) schemeOk = isSchemeByte(URL[i]);
    if (schemeOk) {
        Protocol = URL.substr(0, sep);
        rest = URL.substr(sep + 3);
    } else {
        Protocol = "http";
        if (URL[0] == '/') {
            if (URL.size() > 1 && URL[1] != '/') {
                Path = URL;
                return;
            }
            rest = URL.substr(1);
        } else if (startsWithAsciiLower(URL, "http:")) {
            if (URL.size() > 6 && URL[6] != '/') {
                Path = URL.substr(5);
                return;
            }
            rest = URL.size() > 6 ? URL.substr(6) : std::string();
        } else if (startsWithAsciiLower(URL, "mailto:")) {
            Protocol = "mailto";
            rest = URL.substr(URL.find(':') + 1);
        } else {
            rest = URL;
        }
    }

    const std::size_t slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos) Path = rest.substr(slash);

    // The last colon begins a port only when no "@" follows it; otherwise it belongs to the user
    // part. "bob:pw@host:80" gives port "80" and host "host", while "bob:pw@host" has its colon
    // before the "@" and so has no port.
    const std::size_t c = authority.rfind(':');
    const std::size_t a = authority.rfind('@');
    std::string userPart;
    if (c == std::string::npos && a == std::string::npos) {
        Host = authority;
    } else if (c != std::string::npos && (a == std::string::npos || c > a)) {
        Port = authority.substr(c + 1);
        const std::size_t hostStart = a == std::string::npos ? 0 : a + 1;
        Host = authority.substr(hostStart, c - hostStart);
        if (a != std::string::npos) userPart = authority.substr(0, a);
    } else {
        Host = authority.substr(a + 1);
        userPart = authority.substr(0, a);
    }

    // The first colon divides user from password, so a password may hold colons itself: "bob:a:b"
    // gives "bob" and "a:b".
    const std::size_t colon = userPart.find(':');
    if (colon == std::string::npos) {
        User = userPart;
    } else {
        User = userPart.substr(0, colon);
        Password = userPart.substr(colon + 1);
    }
}

std::string GetURLHost(const std::string& URL)
{
    std::string protocol, user, password, host, port, path;
    ParseURL(URL, protocol, user, password, host, port, path);
    return host;
}
