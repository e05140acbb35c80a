/*
 * Builds the fallback values for a work's properties from the program settings and the two names
 * passed in. Plain fields are copied one for one, while the export texts are moved from a
 * part-and-format pair to a position in a flat list of keys.
 */
#include "projects/PropertyDefaults.h"

#include "core/Settings.h"

TPropertyDefaults PropertyDefaultsFrom(const TSettings& s, const std::string& userName, const std::string& machineName)
{
    TPropertyDefaults d;
    d.Author = s.Author;
    d.Email = s.Email;
    d.Website = s.Website;
    d.Copyright = s.Copyright;
    d.EditorName = s.EditorName;
    d.EditorEMAIL = s.EditorEMAIL;
    d.EditorWWW = s.EditorWWW;
    d.DefaultChapterGoal = s.DefaultChapterGoal;
    d.DefaultChapterFile = s.DefaultChapterFile;
    d.ExportFancyQuote = s.ExportFancyQuote;
    d.HTMLScenesKeepTogether = s.HTMLScenesKeepTogether;
    d.HTMLParaKeepTogether = s.HTMLParaKeepTogether;
    d.HTMLTextIndent = s.HTMLTextIndent;
    d.ModifyOnExport = s.ModifyOnExport;
    d.DropCap = s.DropCap;
    d.ConvertToSingle = s.ConvertToSingle;
    d.TextBreak = s.TextBreak;
    d.HTMLBreak = s.HTMLBreak;
    d.UseHTMLBreak = s.UseHTMLBreak;
    d.UseTextBreak = s.UseTextBreak;
    d.ZizaTags = s.ZizaTags;
    d.UseChapterHeaders = s.UseChapterHeaders;
    d.BreakBeforeScene = s.BreakBeforeScene;
    d.OutputToUTF = s.OutputToUTF;
    d.ExportStripSceneHeaders = s.ExportStripSceneHeaders;
    d.OptionsHTMLHeader = s.OptionsHTMLHeader;
    d.OptionsHTMLFooter = s.OptionsHTMLFooter;
    // The settings keep their texts by part and format; match them to the work's keys by name.
    for (int part = 0; part < settingkeys::kExportPartCount; ++part) {
        for (int format = 0; format < settingkeys::kExportFormatCount; ++format) {
            const auto p = static_cast<settingkeys::TExportPart>(part);
            const auto f = static_cast<settingkeys::TExportFormat>(format);
            const std::string key = ExportKey(p, f);
            for (std::size_t i = 0; i < kExportTextCount; ++i) {
                // The position in kExportTextKeys decides the slot, not the order of the loops, so
                // the two orders need not agree. A pair whose key is not in that list is skipped,
                // and a slot that no pair matches keeps what TPropertyDefaults started with.
                if (key == kExportTextKeys[i])
                    d.Export[i] = s.ExportText(p, f);
            }
        }
    }
    // These two come from the caller, as the settings are not asked for them.
    d.UserName = userName;
    d.MachineName = machineName;
    return d;
}
