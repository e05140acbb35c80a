/*
 * Takes the stored text of chapters out of the open work, either into one file per row or joined
 * into one string, and stamps chapters as exported on the way. In the file export the stamp
 * follows a successful write; in the gathering routines it follows the reading of the text.
 */
#include "markup/RawTextExports.h"

#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "markup/EbookExportSupport.h"
#include "markup/ExportFrame.h"
#include "markup/ExportSupport.h"
#include "markup/PlainTextExports.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

namespace markup {

namespace {

// The callback may be empty. Rows count from 0; the file export reports a row before working on
// it, the gathering after.
void reached(const TRawTextProgress& progress, std::size_t row)
{
    if (progress.Row)
        progress.Row(static_cast<int>(row));
}

// Reads the clock anew for each chapter, so the stamps of one run can differ.
void stamp(TOpenWork& work, const std::string& guid) { StampChapterExport(*work.ProjectIni, guid, platform::clock().now()); }

} // namespace

TRawFilesWritten ExportRawChapterFiles(TOpenWork& work, const TChapterRows& rows, const std::string& folder,
                                       TRawFileNames naming, bool wordCompatible, const TRawTextProgress& progress)
{
    // Stays alive until the function returns, around all the stamps made below.
    const exports::TWorkWrites writes(work, progress.Warn);
    TRawFilesWritten result;
    // One object for the whole run: made anew for each row, it would know nothing of the names
    // already given.
    TDistinctFileNames names;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        reached(progress, i);
        const std::string& guid = rows[i].GUID;
        const std::string title =
            naming == TRawFileNames::ChapterTitle ? work.ProjectIni->ReadString(guid, "Title", rows[i].Title) : rows[i].Title;
        const std::string file = folder + names.Next(title, ".txt");
        std::string text = work.Chapters->GetChapterText(guid);
        if (wordCompatible)
            text = ToWordCompatibleTags(text);
        // Only a file that is there counts, and only its chapter is stamped as exported.
        if (QString why; !exportsupport::writeTextFile(file, text, &why)) {
            // Stops before the stamp and the count: a failure on the third row leaves Written at
            // 2, with the first two files and stamps kept.
            result.Failure = "Unable to write [" + file + "]!\n" + S(why);
            break;
        }
        stamp(work, guid);
        ++result.Written;
    }
    return result;
}

std::string GatherWorkRawText(TOpenWork& work, const TChapterRows& rows, const TRawTextProgress& progress)
{
    const exports::TWorkWrites writes(work, progress.Warn);
    std::string text;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const std::string& guid = rows[i].GUID;
        text += work.Chapters->GetChapterText(guid) + "\r\n";
        // A row without a GUID still adds its line break, but has no chapter to stamp.
        if (!guid.empty())
            stamp(work, guid);
        reached(progress, i);
    }
    return text;
}

std::string GatherChapterRawText(TOpenWork& work, const std::string& guid)
{
    std::string text = work.Chapters->GetChapterText(guid) + "\r\n";
    if (!guid.empty())
        stamp(work, guid);
    return text;
}

} // namespace markup
