/*
 * Takes the title, author and subtitle of the open work from its document, with a fallback for
 * each, and builds the proposed file name from them. The document may be absent: each reader tests
 * ProjectIni before using it. The helpers keep no state, so they can be called in any order.
 */
#include "markup/EbookExportSupport.h"

#include "core/Settings.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"
#include "work/OpenWork.h"

#include <QFileInfo>

namespace exportsupport {

std::string projectTitle(const TOpenWork& work)
{
    const std::string fallback = S(QFileInfo(Q(work.ProjectFileName)).completeBaseName());
    return work.ProjectIni ? work.ProjectIni->ReadString("Properties", "Title", fallback) : fallback;
}

std::string projectAuthor(const TOpenWork& work, const TSettings& settings)
{
    return work.ProjectIni ? work.ProjectIni->ReadString("Properties", "Author", settings.Author) : settings.Author;
}

std::string proposedFileName(const TOpenWork& work, const std::string& ext)
{
    const std::string title = projectTitle(work);
    const std::string sub = work.ProjectIni ? work.ProjectIni->ReadString("Properties", "SubTitle", "") : std::string();
    // The trimmed subtitle only decides whether there is one; the text goes in untrimmed. Title
    // "Ash" with subtitle "Part One" hands over "Ash - Part One", a subtitle of blanks just "Ash".
    return TitleFileName(trim(sub).empty() ? title : title + " - " + sub, ext);
}

std::string trim(const std::string& s)
{
    const auto b = s.find_first_not_of(" \t\r\n");
    return b == std::string::npos ? std::string() : s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

bool writeTextFile(const std::string& fileName, const std::string& text, QString* reason)
{
    // Replaced only by a whole file: a failed write keeps the previous one.
    QString why;
    if (platform::writeFileWhole(Q(fileName), text, why))
        return true;
    if (reason)
        *reason = why;
    return false;
}

} // namespace exportsupport
