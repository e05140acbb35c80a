/*
 * Connects the window to the exports: it hands them an export work whose callbacks reach back into
 * the front, gathers what they report and asks for target files and folders. An ExportRun opens
 * the list exportNotes_, the template warning callback fills it during the export, and exportDone
 * or exportFailed tells the notes along with the result. Notes that no result took are told when
 * the outermost run ends.
 */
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
#include "core/Settings.h"
#include "work/OpenWork.h"
#include "core/ProgramSettings.h"
#include "window/uNotify.h"
#include "window/uWarning.h"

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
    reports().CountSettings.ReplaceProjectVariables = [this](const std::string& text) {
        return ReplaceProjectVariables(text);
    };
}

markup::TExportWork MarkupFront::exportWork() const
{
    // The method is const, yet the callbacks change the front's notes and failure state. They keep
    // the bare pointer, so the returned work must not be used after the front is gone.
    auto* self = const_cast<MarkupFront*>(this);
    markup::TExportWork w{work(), prefs().Settings};
    w.SettingsIni = &prefs().SettingsIni();
    w.CountWords = [self](const std::string& text) { return self->reports().CountWords(text); };
    w.WorkWords = [self] { return self->projects().ProjectWordCount(); };
    w.CharacterGUIDs = [self] {
        std::vector<std::string> guids;
        if (const QTreeWidget* list = self->characterList())
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                guids.push_back(S(list->topLevelItem(i)->text(0)));
        return guids;
    };
    w.TemplateWarning = [self](const std::string& message) {
        // Said with the export's result, once however many chapters leave the same file out: said
        // at once, the result's own message would replace it.
        if (!self->exportNotes_)
            NotifyWarning(message);
        else if (std::find(self->exportNotes_->begin(), self->exportNotes_->end(), message) == self->exportNotes_->end())
            self->exportNotes_->push_back(message);
    };
    w.Warn = [](const std::string& message) { NotifyWarning(message); };
    w.WriteFailed = [self](const std::string& message) { self->showExportFailure(message); };
    w.Progress = [self](int row) { markup::exports::ProgressStep(self->progressBar(), self->chapterCount(), row); };
    w.PlainQuotes = PlainQuotesMode;
    return w;
}

void MarkupFront::showExportFailure(const std::string& failure)
{
    exportFailure_ = failure;
    exportFailureShown_ = true;
    ShowFailure(failure);
}

void MarkupFront::exportFailed(const std::string& summary)
{
    // A failure already shown leaves the summary and notes to tell, as a warning. Otherwise the
    // summary is shown as the failure, with a stored reason on the line below when there is one.
    const std::string told = withExportNotes(summary);
    if (exportFailureShown_)
        NotifyWarning(told);
    else
        showExportFailure(exportFailure_.empty() ? told : told + "\n" + exportFailure_);
}

// Only the run that finds no open list owns it: a run started inside another gets outer_ false,
// shares the same list and closes nothing.
MarkupFront::ExportRun::ExportRun(MarkupFront& front) : front_(front), outer_(!front.exportNotes_)
{
    if (outer_)
        front_.exportNotes_.emplace();
}

MarkupFront::ExportRun::~ExportRun()
{
    if (!outer_)
        return;
    // Moved out and closed first, so the run is already over while the leftover notes are told.
    const std::vector<std::string> untold = std::move(*front_.exportNotes_);
    front_.exportNotes_.reset();
    for (const std::string& note : untold)
        NotifyWarning(note);
}

std::string MarkupFront::withExportNotes(const std::string& result)
{
    if (!exportNotes_)
        return result;
    std::string text = result;
    for (const std::string& note : *exportNotes_)
        text += "\n" + note;
    // Emptied but left open: notes told here are not told again when the run ends, and later ones
    // of the same run still collect.
    exportNotes_->clear();
    return text;
}

void MarkupFront::exportDone(const std::string& result, bool info)
{
    // Read before withExportNotes, which empties the list. Any note turns the message into a
    // warning, whatever `info` says.
    const bool noted = exportNotes_ && !exportNotes_->empty();
    const std::string text = withExportNotes(result);
    if (noted)
        NotifyWarning(text);
    else if (info)
        NotifyInfo(text);
    else
        Notify(text);
}

namespace markup::exports {

void MakeExportDir(const TOpenWork& work)
{
    if (!work.ProjectExportDir.empty())
        QDir().mkdir(Q(work.ProjectExportDir));
}

std::string AskExportFile(QWidget* parent, const TOpenWork& work, const char* title, const char* filter,
                          const std::string& proposedName, const std::string& ext)
{
    MakeExportDir(work);
    std::string file = S(platform::chooseSaveFile(parent, QLatin1String(title), Q(AddBackslash(work.ProjectExportDir) + proposedName),
                                                  ToQtFileFilter(filter)));
    // With ".html" as `ext`, "draft" becomes "draft.html" and "draft.txt" stays. The empty name of
    // a cancelled dialog must stay empty, or it would come back as a bare extension.
    if (!file.empty() && QFileInfo(Q(file)).suffix().isEmpty())
        file += ext;
    return file;
}

std::string AskExportFolder(QWidget* parent, const TOpenWork& work)
{
    MakeExportDir(work);
    const std::string folder = S(platform::chooseFolder(parent, QString(), Q(work.ProjectExportDir)));
    return folder.empty() ? folder : AddBackslash(folder);
}

void OpenFolderWhenAsked(const TSettings& settings, const std::string& folder)
{
    if (settings.AutoOpenOnExport)
        OpenFolder(folder);
}

void ProgressStep(QProgressBar* bar, int chapters, int row)
{
    // Rows counting from 0 fill the bar at the last one: with 5 chapters the maximum is 4. Without
    // chapters it is held at 0 instead of -1.
    bar->setMaximum(std::max(0, chapters - 1));
    bar->setValue(row);
    // Lets the bar repaint during a long export. Other waiting events, user input among them, are
    // handled here too, so state can change between two steps.
    QCoreApplication::processEvents();
}

void ProgressReset(QProgressBar* bar) { bar->setValue(0); }

} // namespace markup::exports

namespace exportsupport {

void openExportFolder(const TSettings& settings, const std::string& folder)
{
    if (settings.AutoOpenOnExport)
        platform::openUrl(QUrl::fromLocalFile(Q(folder)));
}

} // namespace exportsupport
