/*
 * Sorts a link text into a kind and opens it in the way that kind allows. ClassifyLink looks for
 * path shapes first and only then asks schemeOf for a scheme, because a drive letter also stands
 * before a colon. OpenRelatedLink switches on that kind and passes on the result of the opening
 * call. HoldsWebScheme stands apart: it searches the whole text and takes no part in the sorting.
 */
#include "elements/RelatedLinks.h"

#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "window/uNotify.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QUrl>

namespace {

std::string trimmed(const std::string& s) { return QString::fromStdString(s).trimmed().toStdString(); }

// The scheme before the first ":", lower-cased; "" when the text has none. A single letter is a
// drive, not a scheme.
std::string schemeOf(const std::string& link)
{
    const std::size_t colon = link.find(':');
    if (colon == std::string::npos || colon < 2)
        return {};
    std::string scheme;
    for (std::size_t i = 0; i < colon; ++i) {
        const char c = link[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits and "+", "-", "." count only after a first letter, and any other character ends
        // the search: "see this: page" has no scheme because of its blank.
        if (!letter && !(i > 0 && other))
            return {};
        scheme += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    }
    return scheme;
}

} // namespace

TLinkKind ClassifyLink(const std::string& link)
{
    const std::string t = trimmed(link);
    if (t.empty())
        return TLinkKind::Empty;
    if (t[0] == '/' || t[0] == '~' || t[0] == '\\')
        return TLinkKind::LocalPath;
    // Without this test C:\a would come back from schemeOf with no scheme and be taken for a bare
    // host name.
    if (t.size() > 2 && t[1] == ':' && (t[2] == '\\' || t[2] == '/'))
        return TLinkKind::LocalPath;
    const std::string scheme = schemeOf(t);
    if (scheme.empty())
        return TLinkKind::Bare;
    if (scheme == "http" || scheme == "https")
        return TLinkKind::Web;
    if (scheme == "mailto")
        return TLinkKind::Mail;
    if (scheme == "file")
        return TLinkKind::LocalPath;
    // "host:8080/page" has a number after its colon, not a scheme's part.
    const std::size_t colon = t.find(':');
    // Runs after the known schemes have returned, so mailto:1a@host is still Mail.
    if (colon + 1 < t.size() && t[colon + 1] >= '0' && t[colon + 1] <= '9')
        return TLinkKind::Bare;
    return TLinkKind::Other;
}

bool HoldsWebScheme(const std::string& link)
{
    const QString l = QString::fromStdString(link).toLower();
    return l.contains(QLatin1String("http:")) || l.contains(QLatin1String("https:"));
}

bool OpenRelatedLink(const std::string& link)
{
    const std::string t = trimmed(link);
    switch (ClassifyLink(t)) {
    case TLinkKind::Web:
    case TLinkKind::Mail:
        return OpenURL(t);
    case TLinkKind::Bare:
        return OpenURL("http://" + t);
    case TLinkKind::LocalPath: {
        QString path = QString::fromStdString(t);
        // A file: address becomes a plain path; for "~/a" only the "~" is replaced, giving the
        // home folder plus "/a".
        if (path.startsWith(QLatin1String("file:"), Qt::CaseInsensitive))
            path = QUrl(path).toLocalFile();
        else if (path.startsWith(QLatin1Char('~')))
            path = QDir::homePath() + path.mid(1);
        const QFileInfo info(path);
        // A folder is shown itself; for /a/b.txt it is /a.
        const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
        // Only the answer 6 goes on to open the folder.
        if (Ask("The link is a file on this computer:\n\r" + t + "\n\rShow the folder that holds it?") != 6)
            return false;
        return OpenFolder(folder.toStdString());
    }
    case TLinkKind::Other:
        NotifyWarning("Not opened (not a web address): " + t);
        return false;
    case TLinkKind::Empty:
        break;
    }
    return false;
}
