/*
 * Moves the conditional export's choices between the work's ini document and a plain struct, one
 * key for each field. Reading brings the values into the form the struct promises, while writing
 * stores the fields as they stand, the tags joined by the same function that builds the export's
 * filter list.
 */
#include "markup/ConditionalExportChoices.h"

#include "core/FileRoutines.h"
#include "core/uBigIni.h"
#include "platform/Str.h"

#include <QStringList>

#include <algorithm>

namespace {

constexpr char kDialogs[] = "Dialogs";

} // namespace

TConditionalExportChoices ReadConditionalExportChoices(const TBigIniFile& doc, const std::string& exportDir)
{
    TConditionalExportChoices c;
    c.FileName = doc.ReadString(kDialogs, "ConditionalExport_Filename", "");
    c.Folder = AddBackslash(doc.ReadString(kDialogs, "ConditionalExport_Directory", exportDir));
    // A number outside 0 and 1 goes to the nearer end: a stored 7 reads as 1, a stored -3 as 0.
    c.TagType = std::clamp(doc.ReadInteger(kDialogs, "ConditionalExport_TagType", 0), 0, 1);
    c.ExportType = std::clamp(doc.ReadInteger(kDialogs, "ConditionalExport_ExportType", 0), 0, 1);
    // Pieces are trimmed and blank ones dropped, so "a, ,b" gives the two tags "a" and "b".
    for (const QString& item : Q(doc.ReadString(kDialogs, "ConditionalExport_Tags", "")).split(QLatin1Char(','))) {
        if (!item.trimmed().isEmpty())
            c.Tags.push_back(S(item.trimmed()));
    }
    return c;
}

std::string ConditionalTagList(const TConditionalExportChoices& choices)
{
    std::string list;
    for (std::size_t i = 0; i < choices.Tags.size(); ++i)
        list += (i ? "," : "") + choices.Tags[i];
    return list;
}

void WriteConditionalExportChoices(TBigIniFile& doc, const TConditionalExportChoices& choices)
{
    doc.WriteString(kDialogs, "ConditionalExport_Filename", choices.FileName);
    doc.WriteInteger(kDialogs, "ConditionalExport_TagType", choices.TagType);
    doc.WriteString(kDialogs, "ConditionalExport_Tags", ConditionalTagList(choices));
    doc.WriteString(kDialogs, "ConditionalExport_Directory", choices.Folder);
    doc.WriteInteger(kDialogs, "ConditionalExport_ExportType", choices.ExportType);
}
