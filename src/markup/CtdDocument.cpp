// The compressed text document (".ctd"): the work's properties, notes and one section of lines per
// chapter in one zlib-compressed INI text; written from the open work and read back as a new one.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/CompressedCopy.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "markup/ExportCommands.h"
#include "markup/ExportRules.h"
#include "markup/ExportWriting.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ListRows.h"
#include "projects/ProjectRows.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QStackedWidget>
#include <QTreeWidget>

#include <utility>

using namespace markup;

namespace {

constexpr int kGuidColumn = 2;

void pump() { QCoreApplication::processEvents(); }


} // namespace

bool MarkupFront::ExportDocumentCTD(const std::string& target, bool IncludeExcluded, const std::string& TagList,
                                    int TagMode)
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni)
        return false;
    TBigIniFile& doc = *m.work().ProjectIni;
    const std::string guid = doc.ReadString("Properties", "GUID", NewGUIDString());
    m.work().ProjectExportDir = FolderOf(target);

    bool made = true; // the working document was written
    std::string why;
    // A working file left by an interrupted export must not leak its sections into this one.
    const std::string working =
        AddBackslash(GetTempFolder()) + S(QFileInfo(Q(m.work().ProjectFileName)).completeBaseName()) + ".~tmp";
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

        QTreeWidget* lv = m.ui.lvProject;
        std::vector<std::pair<std::string, std::string>> included; // GUID, caption
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = lv->topLevelItem(i);
            const std::string chapter = S(row->text(kGuidColumn));
            if (!IncludedInExport(doc, chapter, IncludeExcluded, "ExportWhen_CTDSingle", TagList, TagMode))
                continue;
            StampExport(doc, chapter);
            doc.UpdateFile();
            included.emplace_back(chapter, S(row->text(0)));
        }
        TStrings sections;
        for (const auto& entry : included)
            sections.push_back(entry.second);
        ctd.WriteNumberedList("Sections", sections);

        for (std::size_t i = 0; i < included.size(); ++i) {
            m.ui.pbar->setValue(static_cast<int>(i));
            pump();
            const auto& [chapter, caption] = included[i];
            std::string text = m.work().Chapters->GetChapterText(chapter);
            if (!doc.ReadBool(chapter, "Export_DisableZiza", false)) {
                text = ReplaceProjectVariables(text);
                text = ExpandExportTemplate(text, "test.ctd");
                text = ReplaceChapterVariables(text, chapter);
            }
            ctd.WriteNumberedList("Section_" + caption, ChapterStore::SplitLines(text));
        }

        if (const QTreeWidgetItem* selected = exports::SelectedChapterRow(m)) {
            ctd.WriteInteger("Options", "LastSection", lv->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(selected)));
            ctd.WriteInteger("Options", "LastPos", m.ui.rtfEditor->SelStart());
        }
        ctd.WriteInteger("Options", "PanelWidth", m.ui.pnlChapters ? m.ui.pnlChapters->width() : 0);
        made = ctd.UpdateFile();
        why = ctd.LastError();
    }
    if (!made) {
        QFile::remove(Q(working));
        ShowWarning("Quillaro", "Cannot create file \"" + target + "\".\n" + why);
        m.ui.pbar->setValue(0);
        return false;
    }
    // The document replaces an older one only when compressed whole.
    bool written = false;
    CompressFile(target, working, &written);
    QFile::remove(Q(working));
    m.ui.pbar->setValue(0);
    return written;
}

void MarkupFront::actExportDocumentCTDExecute()
{
    TfrmMain& m = main_;
    if (m.work().ProjectFileName.empty() || !m.work().ProjectIni)
        return;
    m.projects().lvProjectClick();
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const std::string proposed = AddBackslash(m.work().ProjectExportDir) + TitleFileName(ProjectTitleOrFileName(m.work()), ".ctd");
    const std::string fileName = WithDefaultExtension(
        S(platform::chooseSaveFile(&m, QStringLiteral("Export to CTD File"), Q(proposed),
                                   ToQtFileFilter("Compressed Text Document|*.ctd"))),
        ".ctd");
    if (fileName.empty())
        return;
    if (ExportDocumentCTD(fileName, false, "", 0)) {
        if (m.prefs().Settings.AutoOpenOnExport)
            OpenFolder(m.work().ProjectExportDir);
        Notify("Document exported to CTD File: " + fileName);
    } else {
        Notify("Failed to export to CTD File: " + fileName);
    }
    m.ui.pbar->setValue(0);
}

void MarkupFront::actImportProjectCTDExecute()
{
    TfrmMain& m = main_;
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const std::string chosen = S(platform::chooseOpenFile(&m, QStringLiteral("Import (.CTD) as Project"),
                                                          Q(AddBackslash(m.work().ProjectExportDir)),
                                                          ToQtFileFilter("CTD File|*.ctd")));
    const auto finish = [&m] {
        m.TimersPaused = false;
        m.SilentNew = false;
        m.tmrUpdateTimer();
    };
    if (chosen.empty()) {
        finish();
        return;
    }
    // Timers keep still while the work is rebuilt; the chapter switch below still commits.
    m.TimersPaused = true;
    m.SilentNew = false;
    if (m.ui.nbProject)
        m.ui.nbProject->setCurrentIndex(0);
    pump();
    m.projects().actFileNewExecute();
    pump();

    const std::string unpacked = DecompressFile(chosen);
    if (unpacked.empty() || !m.work().ProjectIni || m.work().ProjectFileName.empty()) {
        if (!unpacked.empty())
            QFile::remove(Q(unpacked));
        finish();
        return;
    }
    {
        TBigIniFile ctd(unpacked);
        TBigIniFile& doc = *m.work().ProjectIni;
        doc.WriteString("Properties", "GUID", ctd.ReadString("Properties", "GUIID", NewGUIDString()));
        static const std::pair<const char*, const char*> keys[] = {
            {"Title", "Title"},       {"Author", "Author"},     {"Website", "WWW"},   {"Subject", "Summary"},
            {"Genre", "SubCategory"}, {"Category", "Category"}, {"Tags", "Tags"},     {"Rating", "Rating"},
            {"Summary", "Summary"},
        };
        const auto defaultOf = [&m](const std::string& key) -> std::string {
            if (key == "Author")
                return m.prefs().Settings.Author;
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
            doc.WriteString("Properties", to, ctd.ReadString("Properties", from, defaultOf(from)));
        TStrings notes;
        ctd.ReadNumberedList("Properties_Notes", notes);
        doc.WriteNumberedList("Properties_Notes", notes);
        doc.UpdateFile();
        // The save writes the properties the window holds, so they are taken from the document.
        m.work().ProjectGUID = doc.ReadString("Properties", "GUID", m.work().ProjectGUID);
        m.projects().LoadProjectProperties();

        TStrings sections;
        ctd.ReadNumberedList("Sections", sections);
        QTreeWidget* lv = m.ui.lvProject;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            m.ui.pbar->setValue(static_cast<int>(i));
            pump();
            const std::string& name = sections[i];
            TStrings lines;
            ctd.ReadNumberedList("Section_" + name, lines);
            const std::string text = ChapterStore::JoinLines(lines);
            const std::string guid = NewGUIDString();
            m.work().Chapters->AddChapterSlot(guid, text);
            doc.WriteString(guid, "Title", name);
            if (QLineEdit* title = m.chapters().panel().txtChapter_Title)
                title->setText(Q(name));
            TChapterLoad chapter;
            chapter.GUID = guid;
            chapter.Title = name;
            QTreeWidgetItem* row = AddListRow(*lv, ChapterRow(chapter, m.reports().CountWords(text)));
            m.CurrentChapterIndex = -1;
            lv->clearSelection();
            lv->setCurrentItem(row);
            row->setSelected(true);
            m.projects().lvProjectClick();
            // The editor ends the last line itself; a trailing break would add an empty line.
            std::string shown;
            for (std::size_t l = 0; l < lines.size(); ++l)
                shown += (l ? "\n" : "") + lines[l];
            m.ui.rtfEditor->SetText(shown);
            m.projects().lvProjectClick();
            doc.UpdateFile();
        }
        m.ui.pbar->setValue(0);
    }
    QFile::remove(Q(unpacked));
    m.projects().actFileSaveExecute();
    Notify("CTD File\n" + chosen + "\nImported!");
    m.projects().actFilePropertiesExecute();
    finish();
}
