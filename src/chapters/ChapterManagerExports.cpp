// The chapter manager's exports: every checked chapter into a file of its own in a chosen folder.
#include "chapters/uDLGChapter.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "window/uWarning.h"
#include "chapters/ChapterFileExports.h"
#include "markup/ExportWork.h"
#include "work/OpenWork.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QProgressBar>
#include <QTreeWidget>
#include <QUrl>

namespace {

namespace mc = managercol;

// Looks at top-level rows only and stops at the first checked one. The exports ask this before
// showing any dialog.
bool anyChecked(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

// The export folder chosen by the author, with its trailing "/"; "" when cancelled.
std::string chooseExportFolder(QWidget* parent, TOpenWork& work)
{
    // Starts in the folder the work last exported to. The choice is remembered in the work object,
    // so the next export of either kind starts there.
    const QString chosen = platform::chooseFolder(parent, QStringLiteral("Select Directory to Export To..."),
                                                  Q(AddBackslash(work.ProjectExportDir)));
    if (chosen.isEmpty())
        return {};
    // The exports join folder and file name directly, so the separator must be there: without it
    // "/books/out" and "One.txt" would become "/books/outOne.txt".
    work.ProjectExportDir = AddBackslash(S(chosen));
    return work.ProjectExportDir;
}

void openFolder(const TProgramSettings& prefs, const std::string& folder)
{
    if (prefs.Settings.AutoOpenOnExport)
        platform::openUrl(QUrl::fromLocalFile(Q(folder)));
}

} // namespace

void TfrmDLGChapter::showExportMenu() { popExportMenu->popup(QCursor::pos()); }

// A snapshot of the table in the book's order, whatever column it is sorted by. Unchecked rows are
// included with their mark, so a row's index matches the progress bar's range. As it is taken
// before the export starts, events handled during the run don't alter the list being exported.
TChapterRows TfrmDLGChapter::tableRows() const
{
    TChapterRows rows;
    for (const QTreeWidgetItem* item : RowsInBookOrder()) {
        TChapterRow row;
        row.Title = S(item->text(mc::Title));
        row.GUID = S(item->text(mc::GUID));
        row.Checked = item->checkState(0) == Qt::Checked;
        rows.push_back(std::move(row));
    }
    return rows;
}

void TfrmDLGChapter::mnuExportToVekChapClick()
{
    TOpenWork* const work = this->work();
    if (!work || !work->ProjectIni || !anyChecked(lvProject))
        return;
    TBigIniFile& doc = *work->ProjectIni;
    // The answer is kept in the work's own document, so the warning is silenced for each work
    // separately. A missing key reads as false and shows it.
    if (!doc.ReadBool("Messages", "VersionWarn", false)) {
        const bool showAgain = ShowWarningOnce("Quillaro", "Please be aware this doens't save any versioned copies of "
                                                           "the content, only the current content of the chapter "
                                                           "will be saved!");
        // The key means "don't warn any more", the opposite of what the question returns, hence
        // the negation.
        doc.WriteBool("Messages", "VersionWarn", !showAgain);
        doc.UpdateFile();
    }
    const std::string folder = chooseExportFolder(this, *work);
    // A cancelled choice skips the export but still passes through the resetting of the bar at the
    // end.
    if (!folder.empty()) {
        pbar->setVisible(true);
        // Progress reports indexes from 0, so 12 rows run from 0 to 11 and the last one fills the
        // bar. The max keeps an empty table from giving -1.
        pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
        // The export runs on the window's own thread, so events are handled at each row to let the
        // bar redraw.
        const TChapterFilesResult result = ExportChapterFilesAsChapters(doc, tableRows(), folder, [this](int i) {
            pbar->setValue(i);
            QCoreApplication::processEvents();
        });
        // Both messages can appear in one run: if the third file fails, the warning names it and
        // the notice still reports the two written before.
        if (!result.Unwritten.empty())
            ShowWarning("Quillaro", "Unable to write [" + result.Unwritten + "]!\n" + result.Why);
        if (result.Written > 0)
            ShowNotice("Chapter Export", FormatThousands(result.Written) + " Chapters Exported to .vekChap Files!\n\rTo "
                                                                            "Directory (" + folder + ")");
        openFolder(*prefs(), folder);
    }
    // A maximum of 0, as a single row gives, makes Qt show a busy bar; a range of 1 at value 0
    // shows it empty and still.
    pbar->setMaximum(1);
    pbar->setValue(0);
    QCoreApplication::processEvents();
}

// The five text exports differ only in the form they pass on; checks, folder choice, progress and
// messages are shared in exportChecked.
void TfrmDLGChapter::mnuExportToRawClick() { exportChecked(TextExport::Raw); }
void TfrmDLGChapter::mnuExportToHTMLClick() { exportChecked(TextExport::HTML); }
void TfrmDLGChapter::mnuExportToTextClick() { exportChecked(TextExport::Text); }
void TfrmDLGChapter::mnuExportToBBCodeClick() { exportChecked(TextExport::BBCode); }
void TfrmDLGChapter::mnuExportToMarkDownClick() { exportChecked(TextExport::Markdown); }

void TfrmDLGChapter::exportChecked(TextExport kind)
{
    TOpenWork* const work = this->work();
    if (!work || !work->ProjectIni || !anyChecked(lvProject))
        return;
    // Makes the remembered folder if it is gone, so that the chooser can open there. Only the last
    // level is created, and a failure is passed over because the author chooses a folder next
    // anyway.
    QDir().mkdir(Q(work->ProjectExportDir));
    const std::string folder = chooseExportFolder(this, *work);
    if (folder.empty())
        return;
    // The form is passed on by a plain cast of its number. Comparing the last entries catches a
    // form added before them in one enum but not in the other; two entries swapped would go
    // unnoticed.
    static_assert(static_cast<int>(TextExport::Markdown) == static_cast<int>(TChapterFileForm::Markdown),
                  "the menu's forms and the export's forms keep one order");
    pbar->setVisible(true);
    pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
    const TChapterFilesResult result =
        ExportChapterFiles(exportWork(), tableRows(), folder, static_cast<TChapterFileForm>(kind), [this](int i) {
            pbar->setValue(i);
            QCoreApplication::processEvents();
        });
    if (!result.Unwritten.empty())
        ShowWarning("Quillaro", "Unable to write [" + result.Unwritten + "]!\n" + result.Why);
    const int written = result.Written;
    if (written > 0) {
        const std::string n = FormatThousands(written);
        // Raw and HTML also open the folder when the setting asks for it, before the notice; the
        // other forms only report.
        switch (kind) {
        case TextExport::Raw:
            openFolder(*prefs(), folder);
            ShowNotice("Quillaro", "Exported (" + n + ") Raw Content Text Files to: \n" + folder);
            break;
        case TextExport::HTML:
            openFolder(*prefs(), folder);
            ShowNotice("Quillaro", "Exported (" + n + ") HTML Content Files to: \n" + folder);
            break;
        case TextExport::Text:
            ShowNotice("Quillaro", "[" + n + "] - Exported \"Plain Text Files\" to Directory (" + folder + ")");
            break;
        case TextExport::BBCode:
            ShowNotice("Quillaro", "[" + n + "] file exported in BBCode Format to Plain Text Files.\n\rExported to "
                                             "Directory (" + folder + ")");
            break;
        case TextExport::Markdown:
            ShowNotice("Quillaro", "[" + n + "] file(s) exported to MarkDown files.\n\rExported to Directory (" +
                                       folder + ")");
            break;
        }
    }
    pbar->setValue(0);
}
