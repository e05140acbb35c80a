#include "elements/ElementLinks.h"

#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "elements/ElementKinds.h"
#include "markup/ExportTemplate.h"
#include "platform/Str.h"
#include "window/uAsk.h"
#include "window/uWarning.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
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

TLinkTarget ClassifyLink(const std::string& raw)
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
    if (scheme == "http" || scheme == "https" || scheme == "mailto")
        return {TLinkKind::Web, text};
    if (scheme == "file") {
        const QUrl url(Q(text));
        if (url.isLocalFile())
            return {TLinkKind::Local, absoluteLocal(S(url.toLocalFile()))};
    }
    return {TLinkKind::Refused, text};
}

bool LaunchElementLink(const std::string& text)
{
    const TLinkTarget target = ClassifyLink(text);
    switch (target.Kind) {
    case TLinkKind::Empty:
        return false;
    case TLinkKind::Web:
        return OpenURL(target.Address);
    case TLinkKind::Refused:
        ShowWarning("Quillaro", "Only web and mail addresses can be launched:\n" + target.Address);
        return false;
    case TLinkKind::Local:
        break;
    }
    if (Ask("This link names a file on this computer:\n" + target.Address +
            "\nShow it in the file browser? (It is not opened or run.)") != TfrmAsk::ResultYes)
        return false;
    const QFileInfo info(Q(target.Address));
    if (info.isDir())
        return OpenFolder(target.Address);
    if (!info.exists()) {
        ShowWarning("Quillaro", "Cannot find [" + target.Address + "]");
        return false;
    }
    return OpenFolder(S(info.absolutePath()));
}

bool LaunchWebLink(const std::string& text)
{
    const std::string t = TrimText(text);
    const std::string scheme = schemeOf(t);
    if (scheme != "http" && scheme != "https")
        return false;
    if (ClassifyLink(t).Kind != TLinkKind::Web)
        return false;
    return OpenURL(t);
}

bool OpenImageSearch(const std::string& text)
{
    const std::string t = TrimText(text);
    if (URLEncode(t, true).empty())
        return false;
    return OpenURL(ImageSearchAddress(t));
}

bool IsRunnableFile(const std::string& path)
{
    static const QStringList programs = {
        QStringLiteral("desktop"), QStringLiteral("sh"),   QStringLiteral("bash"),  QStringLiteral("zsh"),
        QStringLiteral("csh"),     QStringLiteral("ksh"),  QStringLiteral("run"),   QStringLiteral("bin"),
        QStringLiteral("appimage"), QStringLiteral("exe"), QStringLiteral("com"),   QStringLiteral("bat"),
        QStringLiteral("cmd"),     QStringLiteral("msi"),  QStringLiteral("scr"),   QStringLiteral("vbs"),
        QStringLiteral("js"),      QStringLiteral("jar"),  QStringLiteral("py"),    QStringLiteral("pl"),
        QStringLiteral("rb"),      QStringLiteral("ps1"),  QStringLiteral("lnk"),   QStringLiteral("deb"),
        QStringLiteral("rpm")};
    const QFileInfo info(Q(path));
    if (info.isFile() && info.isExecutable())
        return true;
    return programs.contains(info.suffix().toLower());
}

bool OpenLinkedFile(const std::string& path)
{
    const QFileInfo info(Q(path));
    if (!info.exists())
        return false;
    if (info.isDir())
        return OpenFolder(path);
    if (IsRunnableFile(path)) {
        ShowNotice("Quillaro", "[" + path + "] is a program or script; it is shown in the file browser and not run.");
        return OpenFolder(S(info.absolutePath()));
    }
    return OpenDocument(path);
}
