#include "markup/ExportCommands.h"

#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/ProcessRoutines.h"
#include "markup/ExportWork.h"
#include "markup/MarkupFront.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/ReportsFront.h"
#include "window/uMain.h"
#include "work/ChapterRows.h"
#include "window/uNotify.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

void MarkupFront::initVariables()
{
    // The word count expands the variables when the setting asks for it.
    main_.reports().CountSettings.ReplaceProjectVariables = [this](const std::string& text) {
        return ReplaceProjectVariables(text);
    };
}

TOpenWork& MarkupFront::work() const { return main_.work(); }

markup::TExportWork MarkupFront::exportWork() const
{
    TfrmMain& m = main_;
    auto* self = const_cast<MarkupFront*>(this);
    markup::TExportWork w{m.work(), m.prefs().Settings};
    w.SettingsFileName = m.prefs().Paths.SettingsFileName;
    w.CountWords = [&m](const std::string& text) { return m.reports().CountWords(text); };
    w.WorkWords = [&m] { return m.projects().ProjectWordCount(); };
    w.CharacterGUIDs = [&m] {
        std::vector<std::string> guids;
        if (const QTreeWidget* list = m.ui.lvCharacters)
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                guids.push_back(S(list->topLevelItem(i)->text(0)));
        return guids;
    };
    w.TemplateWarning = [self, &m](const std::string& message) {
        // Told once for the open work, not once for every chapter of every export.
        if (self->toldTemplateWarningsFor_ != m.work().ProjectFileName) {
            self->toldTemplateWarningsFor_ = m.work().ProjectFileName;
            self->toldTemplateWarnings_.clear();
        }
        if (self->toldTemplateWarnings_.insert(message).second)
            NotifyWarning(message);
    };
    w.Warn = [](const std::string& message) { NotifyWarning(message); };
    w.Progress = [&m](int row) { markup::exports::ProgressStep(m, row); };
    w.PlainQuotes = PlainQuotesMode;
    return w;
}

namespace markup::exports {

QTreeWidgetItem* SelectedChapterRow(TfrmMain& m)
{
    QTreeWidget* lv = m.ui.lvProject;
    QTreeWidgetItem* row = lv->currentItem();
    if (row && row->isSelected())
        return row;
    const auto selected = lv->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

std::string RowGuid(const QTreeWidgetItem* row) { return S(row->text(kChapterGuidColumn)); }
std::string RowCaption(const QTreeWidgetItem* row) { return S(row->text(kChapterTitleColumn)); }

void MakeExportDir(TfrmMain& m)
{
    if (!m.work().ProjectExportDir.empty())
        QDir().mkdir(Q(m.work().ProjectExportDir));
}

std::string AskExportFile(TfrmMain& m, const char* title, const char* filter, const std::string& proposedName,
                          const std::string& ext)
{
    MakeExportDir(m);
    std::string file = S(platform::chooseSaveFile(&m, QLatin1String(title), Q(AddBackslash(m.work().ProjectExportDir) + proposedName),
                                                  ToQtFileFilter(filter)));
    if (!file.empty() && QFileInfo(Q(file)).suffix().isEmpty())
        file += ext;
    return file;
}

std::string AskExportFolder(TfrmMain& m)
{
    MakeExportDir(m);
    const std::string folder = S(platform::chooseFolder(&m, QString(), Q(m.work().ProjectExportDir)));
    return folder.empty() ? folder : AddBackslash(folder);
}

void OpenFolderWhenAsked(TfrmMain& m, const std::string& folder)
{
    if (m.prefs().Settings.AutoOpenOnExport)
        OpenFolder(folder);
}

void ProgressStep(TfrmMain& m, int row)
{
    m.ui.pbar->setMaximum(std::max(0, m.ui.lvProject->topLevelItemCount() - 1));
    m.ui.pbar->setValue(row);
    QCoreApplication::processEvents();
}

void ProgressReset(TfrmMain& m) { m.ui.pbar->setValue(0); }

} // namespace markup::exports

namespace exportsupport {

QTreeWidgetItem* selectedRow(const TfrmMain& m)
{
    const QList<QTreeWidgetItem*> rows = m.ui.lvProject->selectedItems();
    return rows.isEmpty() ? nullptr : rows.first();
}

std::string rowGUID(const QTreeWidgetItem* row) { return row ? S(row->text(kChapterGuidColumn)) : std::string(); }
std::string rowCaption(const QTreeWidgetItem* row) { return row ? S(row->text(kChapterTitleColumn)) : std::string(); }

void openExportFolder(const TfrmMain& m, const std::string& folder)
{
    if (m.prefs().Settings.AutoOpenOnExport)
        platform::openUrl(QUrl::fromLocalFile(Q(folder)));
}

} // namespace exportsupport
