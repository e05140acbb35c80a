/*
 * Sorts a link text into empty, web, local or refused, and opens it, shows its folder or writes it
 * into a page by that verdict. ClassifyLink makes the decision, and both the launching functions
 * and the test for page links rest on it. Page links pass a second test through BrowserScheme,
 * which skips the blanks and controls a browser skips, where schemeOf stops at them. No state is
 * kept between calls.
 */
#include "core/LinkRoutines.h"

#include "core/LinkHref.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/UserMessages.h"
#include "platform/Str.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace {

// The scheme of the text ("http" for "http://x"), lower-cased; empty when the text has none. A
// host followed by a port ("www.example.com:8080") and a drive letter ("C:\") are no schemes.
std::string schemeOf(const std::string& text)
{
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos || colon == 0)
        return {};
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = text[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!(letter || (i > 0 && other)))
            return {};
    }
    if (colon == 1)
        return {}; // a drive letter
    const std::string rest = text.substr(colon + 1);
    if (!rest.empty() && rest[0] >= '0' && rest[0] <= '9')
        return {}; // a port
    return S(Q(text.substr(0, colon)).toLower());
}

bool isLocalPath(const std::string& text)
{
    if (text.empty())
        return false;
    if (text[0] == '/' || text[0] == '~' || text[0] == '\\' || text.rfind("./", 0) == 0 || text.rfind("../", 0) == 0)
        return true;
    // "C:\Pictures" or "C:/Pictures", as files from other systems hold them.
    return text.size() >= 3 && text[1] == ':' && (text[2] == '\\' || text[2] == '/') &&
           ((text[0] >= 'a' && text[0] <= 'z') || (text[0] >= 'A' && text[0] <= 'Z'));
}

std::string absoluteLocal(const std::string& text)
{
    QString path = Q(text);
    if (path.startsWith(QLatin1Char('~')))
        path = QDir::homePath() + path.mid(1);
    return S(QFileInfo(path).absoluteFilePath());
}

} // namespace

TLinkTarget ClassifyLink(const std::string& raw, TLinkSchemes schemes)
{
    const std::string text = TrimText(raw);
    if (text.empty())
        return {};
    if (isLocalPath(text))
        return {TLinkKind::Local, absoluteLocal(text)};
    const std::string scheme = schemeOf(text);
    if (scheme.empty())
        return {TLinkKind::Web, "http://" + text};
    const std::string rest = TrimText(text.substr(scheme.size() + 1));
    if (rest.empty() || rest == "/" || rest == "//")
        return {};
    if (scheme == "http" || scheme == "https" || (scheme == "mailto" && schemes == TLinkSchemes::WebAndMail))
        return {TLinkKind::Web, text};
    if (scheme == "file") {
        const QUrl url(Q(text));
        if (url.isLocalFile())
            return {TLinkKind::Local, absoluteLocal(S(url.toLocalFile()))};
    }
    return {TLinkKind::Refused, text};
}

// A refused address still counts as given, which is why AddressLinkable asks AddressRunsScript as
// well.
bool AddressGiven(const std::string& text) { return ClassifyLink(text, TLinkSchemes::WebAndMail).Kind != TLinkKind::Empty; }

std::string BrowserScheme(std::string_view address)
{
    std::string scheme;
    for (const char c : address) {
        // Blanks and controls are dropped only until the scheme's first letter. The unsigned cast
        // keeps UTF-8 bytes from 0x80 up from comparing as negative and being dropped with them.
        if (c == '\t' || c == '\n' || c == '\r' || (scheme.empty() && static_cast<unsigned char>(c) <= ' '))
            continue;
        if (c == ':')
            return scheme;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        if (!(letter || (!scheme.empty() && other)))
            return {};
        // Setting bit 0x20 lower-cases a letter ('J' 0x4A becomes 'j' 0x6A); the digits, "+", "-"
        // and "." already have that bit and stay as they are.
        scheme += static_cast<char>(c | 0x20);
    }
    return {}; // no ":" ended it
}

bool AddressRunsScript(std::string_view address, bool medium)
{
    const std::string scheme = BrowserScheme(address);
    return scheme == "javascript" || scheme == "vbscript" || (scheme == "data" && !medium);
}

bool AddressLinkable(const std::string& address) { return AddressGiven(address) && !AddressRunsScript(address); }

// Percent-encoding comes before the HTML escaping: "a&b c" becomes "a&b%20c", then "a&amp;b%20c".
std::string HtmlLinkAddress(const std::string& address) { return HtmlEscape(LinkHref(TrimText(address))); }

std::string HtmlLink(const std::string& address, const std::string& caption, const std::string& attributes)
{
    if (!AddressLinkable(address))
        return HtmlEscapeText(caption);
    // The attributes go in unescaped, so the caller passes finished HTML that begins with a blank.
    return "<a href=\"" + HtmlLinkAddress(address) + "\"" + attributes + ">" + HtmlEscapeText(caption) + "</a>";
}

bool LinkCanLaunch(const std::string& text, TLinkSchemes schemes)
{
    // Pass the same schemes here as to LaunchLink, or a mail address this accepts is refused
    // there.
    const TLinkKind kind = ClassifyLink(text, schemes).Kind;
    return kind == TLinkKind::Web || kind == TLinkKind::Local;
}

bool LaunchLink(const std::string& text, TLinkSchemes schemes, const std::function<bool(const std::string&)>& open)
{
    const TLinkTarget target = ClassifyLink(text, schemes);
    switch (target.Kind) {
    case TLinkKind::Empty:
        return false;
    case TLinkKind::Web:
        return open ? open(target.Address) : OpenURL(target.Address);
    case TLinkKind::Refused:
        WarnUser("Quillaro", std::string(schemes == TLinkSchemes::WebAndMail ? "Only web and mail addresses"
                                                                             : "Only web addresses") +
                                 " can be launched:\n" + target.Address);
        return false;
    case TLinkKind::Local:
        break;
    }
    if (!AskUserYesNo("Quillaro",
                      "This link names a file on this computer:\n" + target.Address +
                          "\nShow it in the file browser? (It is not opened or run.)",
                      "LocalLinkQuestion"))
        return false;
    const QFileInfo info(Q(target.Address));
    // A folder is opened itself; for a file the folder holding it is opened, so the file's own
    // path never reaches OpenFolder. A missing path is no folder and ends in the warning.
    if (info.isDir())
        return OpenFolder(target.Address);
    if (!info.exists()) {
        WarnUser("Quillaro", "Cannot find [" + target.Address + "]");
        return false;
    }
    return OpenFolder(S(info.absolutePath()));
}

std::string MailAddress(const std::string& email)
{
    const std::string address = TrimText(email);
    return schemeOf(address) == "mailto" ? address : "mailto:" + address;
}
