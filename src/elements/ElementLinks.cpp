/*
 * Opens picture searches and linked files through the desktop and passes back the result.
 * OpenLinkedFile sorts a path in a fixed order: missing, folder, runnable, plain document. Only
 * the last goes to OpenDocument, so IsRunnableFile stands between a linked script and its being
 * run.
 */
#include "elements/ElementLinks.h"

#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "elements/ElementKinds.h"
#include "markup/ExportTemplate.h"
#include "platform/Str.h"
#include "window/uWarning.h"

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>
#include <QUrl>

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
    // Either sign is enough: setup.sh counts by its suffix even without execute permission, and a
    // file without a suffix counts by the permission.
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
    // Comes before the runnable check, as a folder named tools.py would match the suffix list.
    if (info.isDir())
        return OpenFolder(path);
    if (IsRunnableFile(path)) {
        ShowNotice("Quillaro", "[" + path + "] is a program or script; it is shown in the file browser and not run.");
        return OpenFolder(S(info.absolutePath()));
    }
    return OpenDocument(path);
}
