#include "markup/CtdFile.h"

#include "core/CompressedCopy.h"
#include "core/FileRoutines.h"
#include "core/IncomingIniFile.h"
#include "core/IncomingText.h"
#include "core/TitleFileName.h"
#include "core/uBigIni.h"
#include "markup/ExportRules.h"
#include "markup/ExportWriting.h"
#include "platform/Clock.h"
#include "platform/Str.h"
#include "work/ChapterStore.h"
#include "work/OpenWork.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

TCtdWriteResult WriteCtdDocument(TOpenWork& work, const TChapterRows& rows, const std::string& target,
                                 bool IncludeExcluded, const std::string& TagList, int TagMode, const TCtdView& view,
                                 const std::function<std::string(const std::string&, const std::string&)>& expand,
                                 const std::function<void(int)>& progress)
{
    TCtdWriteResult out;
    TBigIniFile& doc = *work.ProjectIni;
    // The work's file takes every chapter's stamps (this export's, and the dates the chapter
    // variables set on a chapter's first export) in one write.
    TWriteBatch stamps(work.ProjectIni);
    const std::string guid = doc.ReadString("Properties", "GUID", NewGUIDString());
    work.ProjectExportDir = markup::FolderOf(target);

    // A working file left by an interrupted export must not leak its sections into this one.
    const std::string working =
        AddBackslash(GetTempFolder()) + S(QFileInfo(Q(work.ProjectFileName)).completeBaseName()) + ".~tmp";
    QFile::remove(Q(working));
    {
        TBigIniFile ctd(working);
        ctd.WriteString("Properties", "GUIID", guid);
        ctd.WriteString("Header", "GUIID", guid);
        ctd.WriteString("Properties", "Title", doc.ReadString("Properties", "Title", ""));
        ctd.WriteString("Properties", "Author", doc.ReadString("Properties", "Author", GetWindowsUserName()));
        ctd.WriteString("Properties", "Website", doc.ReadString("Properties", "WWW", "http://"));
        ctd.WriteString("Properties", "Subject", "");
        ctd.WriteString("Properties", "Genre", "Fiction");
        ctd.WriteString("Properties", "Category", doc.ReadString("Properties", "Category", "General"));
        ctd.WriteString("Properties", "Tags", doc.ReadString("Properties", "Tags", ""));
        ctd.WriteString("Properties", "Rating", doc.ReadString("Properties", "Rating", "K"));
        ctd.WriteString("Properties", "Summary", "");
        TStrings notes;
        doc.ReadNumberedList("Properties_Notes", notes);
        ctd.WriteNumberedList("Properties_Notes", notes);

        // Each chapter's lines stand in a section named after its caption, and the document's
        // sections match without regard to case: chapters of one caption are named apart as the
        // multiple exports name their files ("Twin", "Twin (2)"), so each keeps its own text.
        TDistinctNames sectionNames;
        std::vector<std::pair<std::string, std::string>> included; // GUID, section name
        for (const TChapterRow& row : rows) {
            if (!markup::IncludedInExport(doc, row.GUID, IncludeExcluded, "ExportWhen_CTDSingle", TagList, TagMode))
                continue;
            markup::StampChapterExport(doc, row.GUID, platform::clock().now());
            included.emplace_back(row.GUID, sectionNames.Next(row.Title));
        }
        TStrings sections;
        for (const auto& entry : included)
            sections.push_back(entry.second);
        ctd.WriteNumberedList("Sections", sections);

        for (std::size_t i = 0; i < included.size(); ++i) {
            if (progress)
                progress(static_cast<int>(i));
            const auto& [chapter, caption] = included[i];
            std::string text = work.Chapters->GetChapterText(chapter);
            if (!doc.ReadBool(chapter, "Export_DisableZiza", false))
                text = expand(text, chapter);
            ctd.WriteNumberedList("Section_" + caption, TextLines(text));
        }

        if (view.selectedRow) {
            ctd.WriteInteger("Options", "LastSection", *view.selectedRow);
            ctd.WriteInteger("Options", "LastPos", view.selStart);
        }
        ctd.WriteInteger("Options", "PanelWidth", view.panelWidth);
        out.made = ctd.UpdateFile();
        out.why = ctd.LastError();
    }
    stamps.Finish();
    if (!out.made) {
        QFile::remove(Q(working));
        return out;
    }
    // The document replaces an older one only when compressed whole.
    const TCompressResult compressed = CompressFileQuietly(target, working);
    ReportCompressOutcome(compressed);
    out.written = compressed.Outcome == TCompressOutcome::Written;
    if (!out.written)
        out.why = compressed.Reason;
    QFile::remove(Q(working));
    return out;
}

std::optional<TCtdDocument> ReadCtdDocument(const std::string& fileName, const std::string& defaultAuthor,
                                            std::string* why)
{
    const std::string unpacked = DecompressFile(fileName);
    // The decompression says itself why it failed.
    if (unpacked.empty())
        return std::nullopt;
    TCtdDocument out;
    {
        // Each chapter's lines stand in a section named after its title, which its entry in the list
        // "Sections" spells as it stands: a control byte in a title is read there as in any value.
        const TIncomingIniFile read = ReadIncomingIniFile(unpacked, TIncomingUse::AsItStands, {}, [](const std::string& section) {
            return section.rfind("section_", 0) == 0;
        });
        if (!read.Doc) {
            QFile::remove(Q(unpacked));
            if (why)
                *why = fileName + read.Why.substr(unpacked.size());
            return std::nullopt;
        }
        const TBigIniFile& ctd = *read.Doc;
        out.guid = ctd.ReadString("Properties", "GUIID", NewGUIDString());
        static const std::pair<const char*, const char*> keys[] = {
            {"Title", "Title"},       {"Author", "Author"},     {"Website", "WWW"},   {"Subject", "Summary"},
            {"Genre", "SubCategory"}, {"Category", "Category"}, {"Tags", "Tags"},     {"Rating", "Rating"},
            {"Summary", "Summary"},
        };
        const auto defaultOf = [&defaultAuthor](const std::string& key) -> std::string {
            if (key == "Author")
                return defaultAuthor;
            if (key == "Website")
                return "http://";
            if (key == "Genre")
                return "Fiction";
            if (key == "Category")
                return "General";
            if (key == "Rating")
                return "K";
            return "";
        };
        for (const auto& [from, to] : keys)
            out.properties.emplace_back(to, DropControlCharacters(ctd.ReadString("Properties", from, defaultOf(from))));
        ctd.ReadNumberedList("Properties_Notes", out.notes);
        out.notes = DropControlCharacters(out.notes);
        TStrings names;
        ctd.ReadNumberedList("Sections", names);
        for (const std::string& name : names) {
            TCtdSection section{DropControlCharacters(name), {}};
            ctd.ReadNumberedList("Section_" + name, section.lines);
            section.lines = DropControlCharacters(section.lines);
            out.sections.push_back(std::move(section));
        }
    }
    QFile::remove(Q(unpacked));
    return out;
}

void TakeCtdProperties(TOpenWork& work, const TCtdDocument& ctd)
{
    TBigIniFile& doc = *work.ProjectIni;
    doc.WriteString("Properties", "GUID", ctd.guid);
    for (const auto& [key, value] : ctd.properties)
        doc.WriteString("Properties", key, value);
    doc.WriteNumberedList("Properties_Notes", ctd.notes);
    doc.UpdateFile();
    // The save writes the properties the work holds, so they are taken from the document.
    work.ProjectGUID = doc.ReadString("Properties", "GUID", work.ProjectGUID);
}
