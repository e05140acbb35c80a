// The series commands of the main window: new, open, save, add, open a work, delete, move, log.
#include "projects/Series.h"

#include "core/FileRoutines.h"
#include "core/IniText.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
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

const QString kSeriesFilter = QStringLiteral("Quillaro Series Document (*.qlSeries)");

std::string documentsFolder(TfrmMain& m)
{
    const std::string dir = AddBackslash(m.prefs().Settings.DocumentDir);
    QDir().mkpath(Q(dir));
    return dir;
}

QTreeWidgetItem* firstSelected(QTreeWidget& lv)
{
    for (int i = 0; i < lv.topLevelItemCount(); ++i)
        if (lv.topLevelItem(i)->isSelected())
            return lv.topLevelItem(i);
    return nullptr;
}

} // namespace

void TSeries::actSeriesNewExecute()
{
    TfrmMain& m = main_;
    if (!m.work().SeriesFileName.empty() && m.work().SeriesModified &&
        Ask("Current File is modified, save first?") == TfrmAsk::ResultYes)
        actSeriesSaveExecute();
    m.ui.lvSeries->clear();
    m.work().SeriesFileName.clear();
    m.work().SeriesModified = false;

    actSeriesSaveAsExecute();
    if (m.work().SeriesFileName.empty())
        return;
    WriteNewSeriesDocument(m.work().SeriesFileName, m.prefs().Settings);
    audit("CREATED", m.work().SeriesFileName);
    if (!m.work().ProjectFileName.empty() && m.work().ProjectIni) {
        if (Ask("Add current Project to New Series?") == TfrmAsk::ResultYes) {
            AddProjectToSeries(m.work().ProjectFileName);
            m.work().SeriesModified = true;
        } else {
            m.work().SeriesModified = false;
        }
    } else {
        NotifyWarning("Add files to your series document using the buttons and menu items available");
    }
    showSeriesPage();
    actSeriesPropertiesExecute();
}

void TSeries::actSeriesOpenExecute()
{
    TfrmMain& m = main_;
    const QString chosen = platform::chooseOpenFile(&m, QStringLiteral("Load a Quillaro Series File"),
                                                    Q(documentsFolder(m)), kSeriesFilter);
    if (chosen.isEmpty())
        return;
    if (!m.work().SeriesFileName.empty() && m.work().SeriesModified &&
        Ask("Current file is modified, save first?") == TfrmAsk::ResultYes)
        actSeriesSaveExecute();
    LoadSeries(S(chosen));
    showSeriesPage();
}

void TSeries::actSeriesSaveExecute()
{
    if (!main_.work().SeriesFileName.empty())
        SaveSeries(main_.work().SeriesFileName);
    else
        actSeriesSaveAsExecute();
}

void TSeries::actSeriesSaveAsExecute()
{
    TfrmMain& m = main_;
    QString chosen = platform::chooseSaveFile(&m, QStringLiteral("Save a Quillaro Series File"),
                                              Q(documentsFolder(m)), kSeriesFilter);
    if (chosen.isEmpty())
        return;
    if (QFileInfo(chosen).suffix().isEmpty())
        chosen += QStringLiteral(".qlSeries");
    const std::string target = S(chosen);
    // Properties, notes, quick-correct list and log go with the series; a file is never copied onto itself.
    if (!m.work().SeriesFileName.empty() && QFileInfo::exists(Q(m.work().SeriesFileName)) &&
        QFileInfo(Q(m.work().SeriesFileName)).absoluteFilePath() != QFileInfo(chosen).absoluteFilePath())
        CopyFileKeepTime(m.work().SeriesFileName, target);
    m.work().SeriesFileName = target;
    SaveSeries(target);
}

void TSeries::actSeriesAddExecute()
{
    TfrmMain& m = main_;
    if (!requireSeries())
        return;
    const QStringList chosen =
        platform::chooseOpenFiles(&m, QStringLiteral("Select .quil documents to add to series..."),
                                  Q(documentsFolder(m)), QStringLiteral("Quillaro Documents (*.quil)"));
    if (chosen.isEmpty())
        return;
    for (const QString& file : chosen) {
        const std::string path = S(file);
        if (IsInSeries(path) || !QFileInfo(file).isFile())
            continue;
        AddProjectToSeries(path);
    }
    m.work().SeriesModified = true;
}

void TSeries::openSelectedWork()
{
    TfrmMain& m = main_;
    QTreeWidgetItem* row = m.ui.lvSeries->currentItem();
    if (!row || !row->isSelected())
        row = firstSelected(*m.ui.lvSeries);
    if (!row)
        return;
    const std::string path = S(row->text(scFileName));
    if (!projects_.LeaveOpenWork())
        return;
    audit("EDITED", path);
    projects_.LoadProject(path);
    WriteSeriesCurrent(m.work().SeriesFileName, m.work().ProjectFileName);
    m.ui.nbProject->setCurrentIndex(0);
    m.ui.pcProject->setCurrentIndex(0);
    m.ui.pcEditor->setCurrentIndex(0);
    m.work().SeriesModified = true;
}

void TSeries::lvSeriesDblClick()
{
    if (!main_.work().SeriesFileName.empty())
        openSelectedWork();
}

void TSeries::actSeriesEditExecute()
{
    if (!requireSeries())
        return;
    openSelectedWork();
    main_.work().SeriesModified = true;
}

void TSeries::actSeriesDeleteExecute()
{
    TfrmMain& m = main_;
    if (!requireSeries())
        return;
    QTreeWidget& lv = *m.ui.lvSeries;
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
    for (int i = lv.topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lv.topLevelItem(i);
        if (row->isSelected()) {
            const std::string path = S(row->text(scFileName));
            audit("DELETED", path);
            if (remove) {
                if (SeriesPathKey(path) == SeriesPathKey(m.work().ProjectFileName)) {
                    m.SilentNew = true;
                    projects_.actFileNewExecute();
                    m.SilentNew = false;
                }
                if (DeleteToRecycleBin(path, true, false))
                    ++deleted;
                else
                    ++failed;
            }
            ++removed;
            if (const std::string title = S(row->text(scTitle)); keptTitles.count(ini::FoldCase(title)) == 0)
                EraseSeriesItemNotes(m.work().SeriesFileName, title);
            delete row;
        }
        m.work().SeriesModified = true;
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

void TSeries::moveSelected(int Step)
{
    TfrmMain& m = main_;
    if (!requireSeries())
        return;
    QTreeWidget& lv = *m.ui.lvSeries;
    if (QTreeWidgetItem* row = firstSelected(lv)) {
        const int from = lv.indexOfTopLevelItem(row);
        const int to = from + Step;
        if (to >= 0 && to < lv.topLevelItemCount()) {
            lv.takeTopLevelItem(from);
            lv.insertTopLevelItem(to, row);
            lv.clearSelection();
            lv.setCurrentItem(row);
            row->setSelected(true);
        }
    }
    m.work().SeriesModified = true;
}

void TSeries::actSeriesMoveUpExecute() { moveSelected(-1); }
void TSeries::actSeriesMoveDownExecute() { moveSelected(1); }

void TSeries::actSeriesViewLogExecute()
{
    TfrmMain& m = main_;
    if (m.work().SeriesFileName.empty())
        return;
    TStrings lines;
    {
        const TBigIniFile doc(m.work().SeriesFileName);
        doc.ReadNumberedList(kAuditLogSection, lines);
    }
    lines = TrimLogText(lines);
    if (lines.empty()) {
        NotifyWarning("Series Audit Log Empty!");
        return;
    }
    ShowLogViewer(lines, &m);
}
