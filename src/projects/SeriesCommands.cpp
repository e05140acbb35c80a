// The series commands of the main window: new, open, save, add, open a work, delete, move, log.
#include "projects/Series.h"

#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/uNotify.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/AuditLog.h"
#include "reports/LogViewer.h"

#include <QDir>
#include <QFileInfo>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTreeWidget>

#include <set>

namespace {

// Shared by the open and save choosers, so both offer the same files. It only filters what is
// shown: the extension of a typed name is completed in actSeriesSaveAsExecute.
const QString kSeriesFilter = QStringLiteral("Quillaro Series Document (*.qlSeries)");

std::string documentsFolder(const TProgramSettings& prefs)
{
    // The folder is created when missing, so the file dialogs have an existing place to start in.
    const std::string dir = AddBackslash(prefs.Settings.DocumentDir);
    QDir().mkpath(Q(dir));
    return dir;
}

// The topmost selected row in list order, whatever order the rows were clicked in; nullptr when no
// row is selected.
QTreeWidgetItem* firstSelected(QTreeWidget& lv)
{
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        if (lv.topLevelItem(i)->isSelected())
            return lv.topLevelItem(i);
    return nullptr;
}

} // namespace

// Closes the open series, then lets actSeriesSaveAsExecute choose and write the new file. The
// outcome comes back through SeriesFileName: still empty means the chooser was cancelled, and the
// command ends with an empty list and no series open.
void TSeries::actSeriesNewExecute()
{
    if (!work().SeriesFileName.empty() && work().SeriesModified &&
        Ask("Current File is modified, save first?") == TfrmAsk::ResultYes)
        actSeriesSaveExecute();
    // The rows, the shown works and the file name are cleared together. With the name empty, Save
    // As has no old document to copy, so the new series does not inherit the previous one's
    // properties, notes or log.
    seriesList()->clear();
    shownWorks_.clear();
    work().SeriesFileName.clear();
    work().SeriesModified = false;

    actSeriesSaveAsExecute();
    if (work().SeriesFileName.empty())
        return;
    // Comes after the save because the document is looked up by its file name and takes its title
    // from it.
    WriteNewSeriesDocument(prefs().SideDocuments.Of(work().SeriesFileName), prefs().Settings);
    audit("CREATED", work().SeriesFileName);
    if (!work().ProjectFileName.empty() && work().ProjectIni) {
        if (Ask("Add current Project to New Series?") == TfrmAsk::ResultYes) {
            AddProjectToSeries(work().ProjectFileName);
            work().SeriesModified = true;
        } else {
            work().SeriesModified = false;
        }
    } else {
        NotifyWarning("Add files to your series document using the buttons and menu items available");
    }
    showSeriesPage();
    actSeriesPropertiesExecute();
}

void TSeries::actSeriesOpenExecute()
{
    const QString chosen = platform::chooseOpenFile(window(), QStringLiteral("Load a Quillaro Series File"),
                                                    Q(documentsFolder(prefs())), kSeriesFilter);
    if (chosen.isEmpty())
        return;
    // Asked only once a file is chosen, so a cancelled chooser leaves the open series as it was.
    // The save must precede LoadSeries, while SeriesFileName still names the old series.
    if (!work().SeriesFileName.empty() && work().SeriesModified &&
        Ask("Current file is modified, save first?") == TfrmAsk::ResultYes)
        actSeriesSaveExecute();
    LoadSeries(S(chosen));
    showSeriesPage();
}

void TSeries::actSeriesSaveExecute()
{
    if (!work().SeriesFileName.empty())
        SaveSeries(work().SeriesFileName);
    else
        actSeriesSaveAsExecute();
}

void TSeries::actSeriesSaveAsExecute()
{
    QString chosen = platform::chooseSaveFile(window(), QStringLiteral("Save a Quillaro Series File"),
                                              Q(documentsFolder(prefs())), kSeriesFilter);
    if (chosen.isEmpty())
        return;
    // A name typed without an extension gets one: "Saga" becomes "Saga.qlSeries", while "Saga.v2"
    // already has a suffix and stays as typed.
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".qlSeries");
    const std::string target = S(chosen);
    // Properties, notes, quick-correct list and log go with the series; a file is never copied onto itself.
    const bool same = QFileInfo(Q(work().SeriesFileName)).absoluteFilePath() == QFileInfo(chosen).absoluteFilePath();
    // The whole old document is copied first, and SaveSeries then writes into the copy. After a
    // copy shownWorks_ stays valid, since the target now lists what the old file listed.
    if (!work().SeriesFileName.empty() && QFileInfo::exists(Q(work().SeriesFileName)) && !same)
        CopyFileKeepTime(work().SeriesFileName, target);
    // Saved over another file without a copy, the list replaces what that file lists.
    if (!same && (work().SeriesFileName.empty() || !QFileInfo::exists(Q(work().SeriesFileName))))
        shownWorks_ = ReadSeriesContent(target).Works;
    // Set only after the tests above, which need the old name to decide between copying and
    // replacing.
    work().SeriesFileName = target;
    SaveSeries(target);
}

void TSeries::actSeriesAddExecute()
{
    if (!requireSeries())
        return;
    const QStringList chosen =
        platform::chooseOpenFiles(window(), QStringLiteral("Select .quil documents to add to series..."),
                                  Q(documentsFolder(prefs())), QStringLiteral("Quillaro Documents (*.quil)"));
    if (chosen.isEmpty())
        return;
    // A work already in the series, or a path that is not a file, is passed over without a message
    // and the rest are still added.
    for (const QString& file : chosen) {
        const std::string path = S(file);
        if (IsInSeries(path) || !QFileInfo(file).isFile())
            continue;
        AddProjectToSeries(path);
    }
    work().SeriesModified = true;
}

void TSeries::openSelectedWork()
{
    // The current row may be unselected, since Qt tracks the two separately. It is used only when
    // it is also selected; otherwise the first selected row stands in.
    QTreeWidgetItem* row = seriesList()->currentItem();
    if (!row || !row->isSelected())
        row = firstSelected(*seriesList());
    if (!row)
        return;
    // Copied out of the row, so the steps below do not depend on the row outliving the change of
    // work.
    const std::string path = S(row->text(scFileName));
    // When the open work is not left, everything stops here: no log entry, no load, no change of
    // page.
    if (!projects_.LeaveOpenWork())
        return;
    audit("EDITED", path);
    projects_.LoadProject(path);
    // Records the work that is open after the load, read from ProjectFileName and not from the
    // row.
    WriteSeriesCurrent(prefs().SideDocuments.Of(work().SeriesFileName), work().ProjectFileName);
    projectPages()->setCurrentIndex(0);
    projectTabs()->setCurrentIndex(0);
    editorPages()->setCurrentIndex(0);
    work().SeriesModified = true;
}

// Tests the name directly, so a double-click with no series open does nothing at all.
void TSeries::lvSeriesDblClick()
{
    if (!work().SeriesFileName.empty())
        openSelectedWork();
}

void TSeries::actSeriesEditExecute()
{
    if (!requireSeries())
        return;
    openSelectedWork();
    work().SeriesModified = true;
}

// Removes the selected rows and, on a second question, their files as well. Answering no to that
// question still removes the rows and their notes; only the files stay.
void TSeries::actSeriesDeleteExecute()
{
    if (!requireSeries())
        return;
    QTreeWidget& lv = *seriesList();
    const int selected = static_cast<int>(lv.selectedItems().size());
    if (selected == 0)
        return;
    if (Ask("Are you sure?\n\r" + std::to_string(selected) + " items will be deleted!") != TfrmAsk::ResultYes)
        return;
    const bool remove = Ask("Would you like to remove file(s) from disk too?") == TfrmAsk::ResultYes;
    int deleted = 0;
    int failed = 0;
    int removed = 0;
    // Works of the same title share one notes and one quotes section (section names ignore case):
    // they go only with the last row of that title.
    std::set<std::string> keptTitles;
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        if (!lv.topLevelItem(i)->isSelected())
            keptTitles.insert(ini::FoldCase(S(lv.topLevelItem(i)->text(scTitle))));
    // Runs from the last row to the first, because deleting a row shifts the indexes after it and
    // leaves those still to be visited unchanged.
    for (int i = lv.topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lv.topLevelItem(i);
        if (row->isSelected()) {
            const std::string path = S(row->text(scFileName));
            audit("DELETED", path);
            if (remove) {
                // The open work is closed by a New that asks nothing before its file goes. The
                // flag is reset at once, or the writer's next New would ask nothing either.
                if (SeriesPathKey(path) == SeriesPathKey(work().ProjectFileName)) {
                    silentNew() = true;
                    projects_.actFileNewExecute();
                    silentNew() = false;
                }
                if (DeleteToRecycleBin(path, true, false))
                    ++deleted;
                else
                    ++failed;
            }
            ++removed;
            // keptTitles holds the titles of unselected rows only. With "Dawn" selected and "DAWN"
            // not, the sections stay; with both selected, neither is in the set and the sections
            // are erased.
            if (const std::string title = S(row->text(scTitle)); keptTitles.count(ini::FoldCase(title)) == 0)
                EraseSeriesItemNotes(prefs().SideDocuments.Of(work().SeriesFileName), title);
            // Deleting a QTreeWidgetItem also takes it out of its tree, so no separate removal is
            // needed.
            delete row;
        }
        work().SeriesModified = true;
    }
    if (remove) {
        if (failed > 0)
            NotifyWarning("Some files weren't deleted\n\r" + FormatThousands(deleted) + " : Deleted" + "\n\r" +
                          FormatThousands(failed) + " : Not Deleted!");
        else if (deleted > 0)
            NotifyWarning("Deleted : " + FormatThousands(deleted) + " files from disk!");
    }
    Notify("Removed (" + FormatThousands(removed) + ") entries!");
}

// Moves the first selected row by Step, -1 for up and 1 for down; a move past either end leaves
// the list as it is.
void TSeries::moveSelected(int Step)
{
    if (!requireSeries())
        return;
    QTreeWidget& lv = *seriesList();
    if (QTreeWidgetItem* row = firstSelected(lv)) {
        const int from = lv.indexOfTopLevelItem(row);
        const int to = from + Step;
        if (to >= 0 && to < lv.topLevelItemCount()) {
            // Taking the row out passes its ownership here and inserting gives it back. `to` needs
            // no correction: moving row 2 down in a list of five, old row 3 slides to 2 and the
            // insert at 3 lands just below it.
            lv.takeTopLevelItem(from);
            lv.insertTopLevelItem(to, row);
            // Leaves the moved row as the only selected and current one, so repeating the command
            // moves the same row again.
            lv.clearSelection();
            lv.setCurrentItem(row);
            row->setSelected(true);
        }
    }
    work().SeriesModified = true;
}

void TSeries::actSeriesMoveUpExecute() { moveSelected(-1); }
void TSeries::actSeriesMoveDownExecute() { moveSelected(1); }

void TSeries::actSeriesViewLogExecute()
{
    if (work().SeriesFileName.empty())
        return;
    TStrings lines;
    {
        // The document object lives only inside this block, so it is gone before the viewer opens.
        const TBigIniFile doc(work().SeriesFileName);
        doc.ReadNumberedList(kAuditLogSection, lines);
    }
    // Emptiness is tested after the trimming, so a log with nothing left to show gets the message
    // and not an empty viewer.
    lines = TrimLogText(lines);
    if (lines.empty()) {
        NotifyWarning("Series Audit Log Empty!");
        return;
    }
    ShowLogViewer(lines, window());
}
