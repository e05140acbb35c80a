// The whole work as one plain-text file or one file per chapter.
#include "markup/WorkExports.h"

#include "core/FileRoutines.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWork.h"
#include "platform/Clock.h"
#include "work/OpenWork.h"

using namespace markup::exports;

namespace markup {

namespace {

// Break settings read once per export and applied to every chapter, so a chapter can switch its
// breaks off but cannot choose different ones.
struct TextBreaks {
    bool use = true;
    std::string chapter; // before each chapter's text
    std::string after;   // after it
};

// Dereferences ProjectIni without a check, so callers must first have made sure that a work is
// open. A work with no settings of its own gets breaks, with "* * *" after each chapter.
TextBreaks workTextBreaks(const TOpenWork& work)
{
    return {work.ProjectIni->ReadBool("Export", "UseTextBreak", true), ExportText(work, "Chapter_Text"),
            work.ProjectIni->ReadString("Export", "TextBreak", "* * *")};
}

TStrings workHeaderLines(const TExportWork& w)
{
    return {"Project Title:" + WorkTitle(*w.Work.ProjectIni, w.Work.ProjectFileName),
            "Project Author:" + WorkAuthor(w.Work, w.Settings)};
}

// Heading and opening break of a chapter; the caller adds what stands between them and the text.
void addChapterOpening(const TExportWork& w, TStrings& lines, const std::string& guid, const std::string& title,
                       const TextBreaks& breaks)
{
    // A missing key counts as true, so a chapter loses its title line only when its own section
    // says so.
    if (w.Work.ProjectIni->ReadBool(guid, "Export_WriteHeader", true))
        lines.push_back("Chapter Title:" + ExpandHeading(w, title, guid, "test.txt"));
    // Both switches must be on: the work's and the chapter's. The same chapter key governs the
    // closing break in addChapterText, so the two appear or vanish together.
    if (breaks.use && w.Work.ProjectIni->ReadBool(guid, "Export_WriteBreak", true))
        lines.push_back(breaks.chapter);
}

void addChapterText(const TExportWork& w, TStrings& lines, const std::string& guid, const std::string& target,
                    const TextBreaks& breaks)
{
    // The converted text goes in as one entry, however many lines it holds.
    lines.push_back(ConvertedChapterText(w, guid, target, false));
    if (breaks.use && w.Work.ProjectIni->ReadBool(guid, "Export_WriteBreak", true))
        lines.push_back(breaks.after);
}

void progress(const TExportWork& w, int row)
{
    // The callback is optional, and calling an empty std::function would throw.
    if (w.Progress)
        w.Progress(row);
}

} // namespace

// Gathers the whole work in memory and saves once. When no chapter takes part, the file still gets
// the header lines and "EOF", and the result is that of the save.
bool ExportWorkText(const TExportWork& w, const TChapterRows& rows, const std::string& fileName, bool includeExcluded,
                    const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    // Must come before the dereference below and before workTextBreaks, which reads ProjectIni
    // too.
    if (work.ProjectFileName.empty() || !work.ProjectIni)
        return false;
    TBigIniFile& doc = *work.ProjectIni;
    const TWorkWrites writes(work, w.WriteFailed);
    const TextBreaks breaks = workTextBreaks(work);
    TStrings lines = workHeaderLines(w);
    lines.push_back("-=-=-=-=-=-=-=-=-");
    lines.push_back("");
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Reported before the filter, so skipped rows count as well: with rows 0 to 4 and row 2
        // left out, the caller still sees 0, 1, 2, 3, 4.
        progress(w, static_cast<int>(i));
        const std::string& guid = rows[i].GUID;
        if (!ChapterTakesPart(doc, guid, "ExportWhen_TextSingle", includeExcluded, tagList, tagMode))
            continue;
        StampChapterExport(doc, guid, platform::clock().now());
        addChapterOpening(w, lines, guid, ChapterTitle(work, guid, rows[i].Title), breaks);
        addChapterText(w, lines, guid, "test.txt", breaks);
    }
    lines.push_back("");
    lines.push_back("EOF");
    return SaveExportLines(fileName, lines, w.WriteFailed);
}

bool ExportWorkTextFiles(const TExportWork& w, const TChapterRows& rows, const std::string& folder,
                         bool includeExcluded, const std::string& tagList, int tagMode)
{
    TOpenWork& work = w.Work;
    if (work.ProjectFileName.empty() || !work.ProjectIni)
        return false;
    TBigIniFile& doc = *work.ProjectIni;
    const TWorkWrites writes(work, w.WriteFailed);
    const TextBreaks breaks = workTextBreaks(work);
    const TStrings header = workHeaderLines(w);
    int written = 0;
    // Lives across the whole loop, since it has to know the names already given to keep chapters
    // with equal titles in separate files.
    TDistinctFileNames names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        progress(w, static_cast<int>(i));
        const std::string& guid = rows[i].GUID;
        if (!ChapterTakesPart(doc, guid, "ExportWhen_TextMultiple", includeExcluded, tagList, tagMode))
            continue;
        StampChapterExport(doc, guid, platform::clock().now());
        const std::string title = ChapterTitle(work, guid, rows[i].Title);
        const std::string file = AddBackslash(folder) + names.Next(title, ".txt");
        // A fresh copy for each chapter, so every file opens with the work's title and author and
        // nothing carries over from the previous one.
        TStrings lines = header;
        addChapterOpening(w, lines, guid, title, breaks);
        lines.push_back("");
        // The real file path is the conversion target here, while the heading is still expanded
        // for "test.txt".
        addChapterText(w, lines, guid, file, breaks);
        lines.push_back("");
        lines.push_back("EOF");
        // A folder that cannot be written stops the export instead of reporting it as done.
        if (!SaveExportLines(file, lines, w.WriteFailed))
            return false;
        ++written;
    }
    // False when the filter let no chapter through, unlike the single-file export.
    return written > 0;
}

} // namespace markup
