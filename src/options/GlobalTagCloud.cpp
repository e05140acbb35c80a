/*
 * Merges the tags of the open work into the program-wide list kept in the settings. The stored
 * list is read, the chapter and project tags are added by GatherTagCloud, and the result is
 * written back. It is then read once more for a plain text copy, so that read must follow
 * UpdateFile.
 */
#include "options/GlobalTagCloud.h"

#include "core/CaseBlindLists.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "core/FileRoutines.h"
#include "window/uNotify.h"
#include "platform/Str.h"
#include "work/OpenWork.h"

#include <QApplication>
#include <QFileInfo>
#include <algorithm>

namespace {

std::string upperTrim(const std::string& s)
{
    // Blanks and control characters go from both ends. The cast keeps the bytes of accented UTF-8
    // letters above the space; as signed chars they would be negative and be trimmed too.
    std::size_t b = 0, e = s.size();
    while (b < e && static_cast<unsigned char>(s[b]) <= ' ')
        ++b;
    while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ')
        --e;
    return UpperCaseText(s.substr(b, e - b));
}

void addPieces(TStrings& cloud, TIgnoringCaseSet& held, const std::string& commaText)
{
    TStrings pieces;
    SplitToList(pieces, commaText, ',');
    for (const std::string& p : pieces) {
        const std::string tag = upperTrim(p);
        // The set decides whether a tag is new, while the list keeps the order of first
        // appearance.
        if (held.Add(tag))
            cloud.push_back(tag);
    }
}

} // namespace

TStrings GatherTagCloud(const TStrings& cloud, const std::vector<std::string>& chapterTags,
                        const std::string& projectTags)
{
    // With WAR stored, chapter tags "war, love" and project tags "Love,sea", the result is WAR,
    // LOVE, SEA.
    TStrings out;
    TIgnoringCaseSet held;
    for (const std::string& t : cloud) {
        out.push_back(upperTrim(t));
        held.Add(out.back());
    }
    for (const std::string& tags : chapterTags)
        addPieces(out, held, tags);
    addPieces(out, held, projectTags);
    // Blank lines at either end go; a blank tag between others stays.
    while (!out.empty() && out.front().empty())
        out.erase(out.begin());
    while (!out.empty() && out.back().empty())
        out.pop_back();
    return out;
}

void BuildGlobalTagCloud(TProgramSettings& Prefs, const TOpenWork& Work, const TChapterRows& Rows)
{
    if (!Prefs.Settings.GatherTags)
        return;
    // Override cursors stack, so this one needs the restore at the end; the early return comes
    // before it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TBigIniFile& settings = Prefs.SettingsIni();
    TStrings cloud;
    settings.ReadNumberedList("GlobalTagCloud", cloud);
    std::vector<std::string> chapterTags;
    std::string projectTags;
    // Without a project file both sources stay empty and the stored list is only tidied.
    if (Work.ProjectIni) {
        projectTags = Work.ProjectIni->ReadString("Properties", "Tags", "");
        for (const TChapterRow& row : Rows)
            chapterTags.push_back(Work.ProjectIni->ReadString(row.GUID, "Tags", ""));
    }
    cloud = GatherTagCloud(cloud, chapterTags, projectTags);
    settings.WriteNumberedList("GlobalTagCloud", cloud);
    // A write that could not be made is said where every write of the settings is.
    settings.UpdateFile();

    // The copy beside the settings shows the cloud as the settings hold it once written, what another
    // running copy of the program gathered taken in.
    cloud.clear();
    settings.ReadNumberedList("GlobalTagCloud", cloud);
    const QFileInfo info(Q(Prefs.Paths.SettingsFileName));
    // Only the last suffix is replaced: "my.settings.ini" gives "my.settings.tagCloud".
    const std::string copy = S(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".tagCloud"));
    if (std::string why; !WriteLinesWhole(copy, cloud, "\n", &why))
        NotifyWarning("The tag cloud could not be saved: " + copy + ": " + why);
    QApplication::restoreOverrideCursor();
}
