/*
 * Fills the document of a work just created: identity, properties, folders, lists and chapter
 * stamps. Values go into the document in memory and partly into the TOpenWork beside it, and the
 * two must agree on GUID and folders. Some routines flush with UpdateFile and others leave that to
 * their caller. Those that take a TOpenWork use its ProjectIni untested, so the document must be
 * open first.
 */
#include "projects/NewWorkDocument.h"

#include "core/FileRoutines.h"
#include "core/Settings.h"
#include "core/uBigIni.h"
#include "platform/Clock.h"
#include "platform/Identity.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/WorkFile.h"
#include "work/OpenWork.h"
#include "work/ProjectProperties.h"
#include "work/PropertiesRecord.h"
#include "work/WorkLists.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

std::string baseName(const std::string& file) { return S(QFileInfo(Q(file)).completeBaseName()); }

} // namespace

// Does not flush. Both the caller's GUID and the chapter goal are written as given.
void WriteNewWorkProperties(TBigIniFile& doc, const std::string& guid, std::int32_t defaultChapterGoal)
{
    doc.WriteString("Properties", "GUID", guid);
    doc.WriteString("Properties", "CreatedDate", platform::shortDateFormat().toText(platform::clock().today()));
    doc.WriteString("Properties", "CreatedBy", platform::userName());
    doc.WriteString("Properties", "CreatedOn", platform::machineName());
    doc.WriteString("Properties", "Subject", "Fiction");
    doc.WriteInteger("Properties", "Status", 0);
    doc.WriteInteger("Options", "DefaultChapterGoal", defaultChapterGoal);
}

void CompleteFirstWrite(TOpenWork& work, const TSettings& settings)
{
    // The record the work reads from what was written so far, every other field at its default.
    LoadWorkProperties(work, settings, {});
    // The record is written back whole below, so an empty GUID is filled in from the work
    // beforehand.
    if (work.ProjectProperties->ProjectGUID.empty())
        work.ProjectProperties->ProjectGUID = work.ProjectGUID;
    TBigIniFile& doc = *work.ProjectIni;
    WritePropertiesRecord(doc, *work.ProjectProperties);
    WriteWorkLists(doc, WorkRecordLists(work), true);
}

void WriteWorkFolders(const TOpenWork& work)
{
    TBigIniFile& doc = *work.ProjectIni;
    doc.WriteString("Project", "LastExportDir", work.ProjectExportDir);
    doc.WriteString("Project", "BackUpDir", work.ProjectBackupDir);
    doc.WriteString("Project", "LastMediaDir", work.ProjectMediaDir);
}

void StampTemplateChapters(TBigIniFile& doc, const TChapterRows& rows, const QDateTime& now)
{
    const std::string date = platform::shortDateFormat().toText(now.date());
    const std::string time = platform::longTimeText(now.time());
    for (const TChapterRow& row : rows) {
        // The GUID names the chapter's section, so a row without one has nowhere to be stamped and
        // is passed over.
        const std::string guid = S(Q(row.GUID).trimmed());
        if (guid.empty())
            continue;
        doc.WriteString(guid, "DateCreated", date);
        doc.WriteString(guid, "TimeCreated", time);
        doc.WriteString(guid, "DateUpdated", date);
        doc.WriteString(guid, "TimeUpdated", time);
        doc.WriteString(guid, "DateLastExported", "01/01/1990");
        doc.WriteString(guid, "TimeLastExported", "00:00");
        doc.WriteInteger(guid, "ExportCount", 0);
    }
    // One flush after the loop serves all rows.
    doc.UpdateFile();
}

void WriteTemplateWorkProperties(TOpenWork& work, const TSettings& settings)
{
    TBigIniFile& doc = *work.ProjectIni;
    // A new GUID is made so that the work does not share its template's; it is set in the work and
    // written to the document together.
    work.ProjectGUID = NewGUIDString();
    WriteNewWorkProperties(doc, work.ProjectGUID, settings.DefaultChapterGoal);
    // The title comes from the file name, so ProjectFileName must be set before this call.
    doc.WriteString("Properties", "Title", baseName(work.ProjectFileName));
    doc.WriteString("Properties", "Author", settings.Author);
    doc.WriteString("Properties", "Email", settings.Email);
    doc.WriteString("Properties", "WWW", settings.Website);
    doc.WriteString("Properties", "Series", "(None)");
    doc.WriteInteger("Properties", "SeriesOrder", 1);
    doc.WriteString("Properties", "Category", "General");
    WriteWorkFolders(work);
    doc.UpdateFile();
}

// Call it once the work has its own folders: each is the fallback for a key the series lacks.
// Nothing is flushed here.
void TakeSeriesDefaults(TOpenWork& work, const std::string& seriesFile, const std::string& rating, int order)
{
    const TBigIniFile series(seriesFile);
    work.ProjectExportDir = series.ReadString("Defaults", "ExportDir", work.ProjectExportDir);
    work.ProjectMediaDir = series.ReadString("Defaults", "MediaDir", work.ProjectMediaDir);
    work.ProjectBackupDir = series.ReadString("Defaults", "BackupDir", work.ProjectBackupDir);
    // Must follow the three reads, as it writes the folders from the work's fields.
    WriteWorkFolders(work);
    TBigIniFile& doc = *work.ProjectIni;
    doc.WriteString("Properties", "Rating", series.ReadString("Properties", "Rating", rating));
    // A series without a title goes by its file name: "My.Saga.xml" becomes "My.Saga".
    doc.WriteString("Properties", "Series", series.ReadString("Properties", "Title", baseName(seriesFile)));
    doc.WriteInteger("Properties", "SeriesOrder", order);
}
