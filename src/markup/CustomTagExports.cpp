// Exports through the author's custom tag file: the shown chapter or the whole work into one file,
// one file per chapter, and the batch form without header and footer.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "core/Settings.h"
#include "core/ProgramSettings.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "window/uWarning.h"
#include "work/ChapterStore.h"
#include "markup/ChapterVariables.h"
#include "markup/CustomTagFile.h"
#include "markup/CustomTagWorkExports.h"
#include "markup/ExportWork.h"
#include "markup/ExportRules.h"
#include "markup/ExportCommands.h"
#include "markup/ExportSupport.h"
#include "markup/ExportWriting.h"
#include "markup/uDLGCustomTagEditor.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/ProjectsFront.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterRows.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>

using namespace markup;

void MarkupFront::initCustomExports()
{
    // Each handler is kept as a member pointer and called on this object. The window is the
    // context of the connection, so Qt drops the connections when the window is destroyed; until
    // then the lambdas use `this`, which has to live as long.
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(action(name), &QAction::triggered, window(), [this, handler] { (this->*handler)(); });
    };
    connect("actExportCurrentCustomTag", &MarkupFront::actExportCurrentCustomTagExecute);
    connect("actExportDocumentCustomTagSingle", &MarkupFront::actExportDocumentCustomTagSingleExecute);
    connect("actExportDocumentCustomTagMuli", &MarkupFront::actExportDocumentCustomTagMuliExecute);
    connect("actExportDocumentCTD", &MarkupFront::actExportDocumentCTDExecute);
    connect("actImportProjectCTD", &MarkupFront::actImportProjectCTDExecute);
    connect("actToolsCustomTagFileEditor", &MarkupFront::actToolsCustomTagFileEditorExecute);
    connect("actExportConditional", &MarkupFront::actExportConditionalExecute);
    connect("actToolsOpenLastExportDir", &MarkupFront::actToolsOpenLastExportDirExecute);
    connect("actExportCustomTool", &MarkupFront::actExportCustomToolExecute);
    // Each checks for an open work itself where it needs one; the CTD import makes a new work of its own.
    for (const char* name : {"actToolsCustomTagFileEditor", "actExportConditional", "actToolsOpenLastExportDir",
                             "actExportCustomTool", "actImportProjectCTD"})
        action(name)->setEnabled(true);
}

void MarkupFront::actToolsCustomTagFileEditorExecute()
{
    TfrmDLGCustomTagEditor editor(window());
    platform::showModal(editor);
}

// Asks for a tag file and loads it into `tagFile`. False means the caller must stop; the user has
// already been told why. Both interactive exports call it before they ask for a target or stamp a
// chapter, so a cancel here leaves the chapters unmarked.
bool MarkupFront::chooseCustomTagFile(recTagFile& tagFile)
{
    // The dialog may start in this folder, so it is made first. mkdir makes just the last level of
    // the path, and its false for a folder that already exists does not matter here.
    QDir().mkdir(Q(work().ProjectExportDir));
    const QString proposed = work().LastCTFile.empty() ? Q(AddBackslash(work().ProjectExportDir)) : Q(work().LastCTFile);
    const std::string chosen = S(platform::chooseOpenFile(window(), QStringLiteral("Select Custom Tag Filename..."), proposed,
                                                          ToQtFileFilter("Quillaro Custom Tag Files|*.qlctf")));
    if (chosen.empty()) {
        ShowWarning("Quillaro", "Must supply a custom tag filename to continue!");
        return false;
    }
    // An empty `why` means no file stood under that name, since the loader sets a reason only for
    // a file it found and refused; the general message covers that case.
    if (std::string why; !LoadCustomTagFile(tagFile, chosen, &why)) {
        ShowWarning("Quillaro", why.empty() ? "The custom tag file could not be read: " + chosen : why);
        return false;
    }
    // Kept only after a successful load, so a refused file is not the one proposed next time.
    work().LastCTFile = chosen;
    return true;
}

void MarkupFront::actExportCurrentCustomTagExecute() { exportCustomTagsSingle(true); }
void MarkupFront::actExportDocumentCustomTagSingleExecute() { exportCustomTagsSingle(false); }

// Gathers the output in memory as header, chapters and footer, and saves it once at the end. No
// chapter is stamped until both dialogs are answered. With `currentOnly` and no chapter selected,
// the file still gets the header and footer with nothing between them.
void MarkupFront::exportCustomTagsSingle(bool currentOnly)
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    projects().lvProjectClick();
    recTagFile tagFile;
    if (!chooseCustomTagFile(tagFile))
        return;

    const std::string proposed = TitleFileName(ProjectTitleOrFileName(work()), tagFile.DefaultEXT);
    const std::string fileName =
        WithDefaultExtension(S(platform::chooseSaveFile(window(), QStringLiteral("Export to Single File (Custom Tags)"),
                                                        Q(AddBackslash(work().ProjectExportDir) + proposed),
                                                        ToQtFileFilter("Any File|*.*"))),
                             tagFile.DefaultEXT);
    if (fileName.empty())
        return;
    work().ProjectExportDir = FolderOf(fileName);
    // Made after the last dialog, so a cancel does not start a run; it lasts until the function
    // returns, past the save and the message.
    ExportRun run(*this);

    TBigIniFile& doc = *work().ProjectIni;
    const bool selected = chapters().selectedChapterIndex() >= 0;
    // Header and footer are expanded for the selected chapter in the whole-work form too, so a
    // chapter variable in them speaks of the selection and not of the first or last chapter
    // written.
    const std::string selectedGuid = chapters().selectedChapterGUID();

    const markup::TExportWork w = exportWork();
    TStrings out;
    AppendLines(out, CustomTagLines(w, tagFile.Header, selectedGuid, fileName));
    if (currentOnly) {
        if (selected) {
            // Stamped before the conversion, so the stamp is already made when the chapter's text
            // is expanded.
            markup::StampChapterExport(doc, selectedGuid, platform::clock().now());
            out.push_back(CustomTagChapter(w, selectedGuid, fileName, tagFile));
        }
    } else {
        // Ends with this block, so it spans the stamps of the chapter loop but neither the footer
        // nor the save.
        const markup::exports::TWorkWrites writes(work(), ShowFailure);
        // A list of its own: processEvents below can run other handlers, and the loop keeps to the
        // order as it stood at the start.
        const TStrings order = work().List(TRecordList::Chapters);
        for (int i = 0; i < static_cast<int>(order.size()); ++i) {
            progressBar()->setValue(i);
            QCoreApplication::processEvents();
            const std::string& guid = order[static_cast<std::size_t>(i)];
            // A chapter without the key takes part; a stored false leaves it out. The bar has
            // already moved by then, so it counts skipped chapters too.
            if (!doc.ReadBool(guid, "ExportChapter", true))
                continue;
            markup::StampChapterExport(doc, guid, platform::clock().now());
            out.push_back(CustomTagChapter(w, guid, fileName, tagFile));
        }
    }
    AppendLines(out, CustomTagLines(w, tagFile.Footer, selectedGuid, fileName));
    if (SaveExportLines(out, fileName, ShowFailure)) {
        exportDone("Exported to - " + fileName);
        if (prefs().Settings.AutoOpenOnExport)
            OpenFolder(FolderOf(fileName));
    }
    progressBar()->setValue(0);
}

// Writes one file per exported chapter, each framed by the tag file's header and footer. Unlike in
// the single file, these lines are expanded with the GUID and file name of the chapter at hand, so
// they can differ from file to file.
void MarkupFront::actExportDocumentCustomTagMuliExecute()
{
    if (work().ProjectFileName.empty() || !work().ProjectIni)
        return;
    projects().lvProjectClick();
    recTagFile tagFile;
    if (!chooseCustomTagFile(tagFile))
        return;
    QDir().mkdir(Q(work().ProjectExportDir));
    const std::string chosen =
        S(platform::chooseFolder(window(), QStringLiteral("Select Directory to Export To..."), Q(AddBackslash(work().ProjectExportDir))));
    if (chosen.empty())
        return;
    const std::string folder = AddBackslash(chosen);
    work().ProjectExportDir = folder;
    ExportRun run(*this);

    const markup::TExportWork w = exportWork();
    TBigIniFile& doc = *work().ProjectIni;
    const TStrings order = work().List(TRecordList::Chapters);
    int count = 0;
    bool written = true;
    // One object for the whole run: it can keep names apart only if it hears each title, so it
    // must not be made anew inside the loop.
    TDistinctFileNames names;
    const markup::exports::TWorkWrites writes(work(), ShowFailure);
    // A failed save ends the loop at the next test. Files written before it stay on the disk, and
    // the chapters not reached are not stamped.
    for (int i = 0; written && i < static_cast<int>(order.size()); ++i) {
        progressBar()->setValue(i);
        QCoreApplication::processEvents();
        const std::string& guid = order[static_cast<std::size_t>(i)];
        if (!doc.ReadBool(guid, "ExportChapter", true))
            continue;
        markup::StampChapterExport(doc, guid, platform::clock().now());
        // Counted before the save, but shown only when no save failed. With three chapters, one of
        // them with ExportChapter false, it ends at 2; with none to export the message reports 0.
        ++count;
        // The title in the chapter's own section goes first; the one in its chapter line stands in
        // when the section has none.
        const std::string title = doc.ReadString(guid, "Title", work().ChapterLine(guid).Title);
        const std::string fileName = folder + names.Next(title, tagFile.DefaultEXT);
        TStrings out;
        AppendLines(out, CustomTagLines(w, tagFile.Header, guid, fileName));
        out.push_back(CustomTagChapter(w, guid, fileName, tagFile));
        AppendLines(out, CustomTagLines(w, tagFile.Footer, guid, fileName));
        // A folder that cannot be written stops the export; the warning names the file.
        written = SaveExportLines(out, fileName, ShowFailure);
    }
    if (written)
        exportDone("Exported (" + FormatThousands(count) + ") Files to - " + folder);
    if (prefs().Settings.AutoOpenOnExport)
        OpenFolder(folder);
    progressBar()->setValue(0);
}

// Asks nothing: target, tag file and selection rule come from the caller. False can also come
// without a warning, when the work has no document or the tag file is missing or refused;
// exportFailure_ is then left as it was.
bool MarkupFront::ExportDocumentCustomTags(const std::string& target, const std::string& tagFileName,
                                           bool IncludeExcluded, const std::string& TagList, int TagMode)
{
    markup::TExportWork w = exportWork();
    w.Progress = [this](int row) {
        progressBar()->setValue(row);
        QCoreApplication::processEvents();
    };
    // Its one warning is the file it could not write.
    w.Warn = [this](const std::string& message) {
        exportFailure_ = message;
        NotifyWarning(message);
    };
    return markup::ExportWorkCustomTags(w, chapters().chapterRows(), target, tagFileName, IncludeExcluded, TagList,
                                        TagMode);
}
