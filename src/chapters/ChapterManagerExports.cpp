// The chapter manager's exports: every checked chapter into a file of its own in a chosen folder.
#include "chapters/uDLGChapter.h"

#include "core/TitleFileName.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uWarning.h"
#include "chapters/ChapterFile.h"
#include "chapters/ChapterFileExports.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "platform/Clock.h"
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

bool anyChecked(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

// The export folder chosen by the author, with its trailing "/"; "" when cancelled.
std::string chooseExportFolder(QWidget* parent, TfrmMain& m)
{
    const QString chosen = platform::chooseFolder(parent, QStringLiteral("Select Directory to Export To..."),
                                                  Q(AddBackslash(m.work().ProjectExportDir)));
    if (chosen.isEmpty())
        return {};
    m.work().ProjectExportDir = AddBackslash(S(chosen));
    return m.work().ProjectExportDir;
}

void openFolder(const TfrmMain& m, const std::string& folder)
{
    if (m.prefs().Settings.AutoOpenOnExport)
        platform::openUrl(QUrl::fromLocalFile(Q(folder)));
}

} // namespace

void TfrmDLGChapter::showExportMenu() { popExportMenu->popup(QCursor::pos()); }

void TfrmDLGChapter::mnuExportToVekChapClick()
{
    if (!Main || !Main->work().ProjectIni || !anyChecked(lvProject))
        return;
    TfrmMain& m = *Main;
    TBigIniFile& doc = *m.work().ProjectIni;
    if (!doc.ReadBool("Messages", "VersionWarn", false)) {
        const bool showAgain = ShowWarningOnce("Quillaro", "Please be aware this doens't save any versioned copies of "
                                                           "the content, only the current content of the chapter "
                                                           "will be saved!");
        doc.WriteBool("Messages", "VersionWarn", !showAgain);
        doc.UpdateFile();
    }
    const std::string folder = chooseExportFolder(this, m);
    if (!folder.empty()) {
        pbar->setVisible(true);
        pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
        int written = 0;
        for (int i = 0; i < lvProject->topLevelItemCount(); ++i) {
            pbar->setValue(i);
            QCoreApplication::processEvents();
            const QTreeWidgetItem* row = lvProject->topLevelItem(i);
            if (row->checkState(0) != Qt::Checked)
                continue;
            const std::string file = folder + TitleFileName(S(row->text(mc::Title)), kChapterFileExtension);
            if (!WriteChapterFile(doc, S(row->text(mc::GUID)), file, platform::clock().now())) {
                ShowWarning("Quillaro", "Unable to write [" + file + "]!");
                break;
            }
            if (QFileInfo::exists(Q(file)))
                ++written;
        }
        if (written > 0)
            ShowNotice("Chapter Export", FormatThousands(written) + " Chapters Exported to .vekChap Files!\n\rTo "
                                                                     "Directory (" + folder + ")");
        openFolder(m, folder);
    }
    pbar->setMaximum(1);
    pbar->setValue(0);
    QCoreApplication::processEvents();
}

void TfrmDLGChapter::mnuExportToRawClick() { exportChecked(TextExport::Raw); }
void TfrmDLGChapter::mnuExportToHTMLClick() { exportChecked(TextExport::HTML); }
void TfrmDLGChapter::mnuExportToTextClick() { exportChecked(TextExport::Text); }
void TfrmDLGChapter::mnuExportToBBCodeClick() { exportChecked(TextExport::BBCode); }
void TfrmDLGChapter::mnuExportToMarkDownClick() { exportChecked(TextExport::Markdown); }

void TfrmDLGChapter::exportChecked(TextExport kind)
{
    if (!Main || !Main->work().ProjectIni || !anyChecked(lvProject))
        return;
    TfrmMain& m = *Main;
    QDir().mkdir(Q(m.work().ProjectExportDir));
    const std::string folder = chooseExportFolder(this, m);
    if (folder.empty())
        return;
    static_assert(static_cast<int>(TextExport::Markdown) == static_cast<int>(TChapterFileForm::Markdown),
                  "the menu's forms and the export's forms keep one order");
    TChapterRows rows;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = lvProject->topLevelItem(i);
        TChapterRow row;
        row.Title = S(item->text(mc::Title));
        row.GUID = S(item->text(mc::GUID));
        row.Checked = item->checkState(0) == Qt::Checked;
        rows.push_back(std::move(row));
    }
    pbar->setVisible(true);
    pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
    const TChapterFilesResult result =
        ExportChapterFiles(m.markup().exportWork(), rows, folder, static_cast<TChapterFileForm>(kind), [this](int i) {
            pbar->setValue(i);
            QCoreApplication::processEvents();
        });
    if (!result.Unwritten.empty())
        ShowWarning("Quillaro", "Unable to write [" + result.Unwritten + "]!");
    const int written = result.Written;
    if (written > 0) {
        const std::string n = FormatThousands(written);
        switch (kind) {
        case TextExport::Raw:
            openFolder(m, folder);
            ShowNotice("Quillaro", "Exported (" + n + ") Raw Content Text Files to: \n" + folder);
            break;
        case TextExport::HTML:
            openFolder(m, folder);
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
