// Raw, Word-compatible and obscured text files of the chapters.
#include "markup/MarkupFront.h"

#include "core/TitleFileName.h"
#include "core/FileFilters.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "window/uNotify.h"
#include "chapters/ChapterEditor.h"
#include "chapters/ChaptersFront.h"
#include "work/ChapterStore.h"
#include "markup/EbookExportSupport.h"
#include "markup/ExportCommands.h"
#include "markup/ExportSupport.h"
#include "markup/PlainTextExports.h"
#include "markup/RawTextExports.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>
#include <QTreeWidget>

using namespace exportsupport;

namespace {

// A failed write is told, not swallowed: the author would otherwise believe the file is there.
bool writeOrWarn(const std::string& file, const std::string& text)
{
    if (writeTextFile(file, text))
        return true;
    NotifyWarning("Unable to write [" + file + "]!");
    return false;
}

// The progress bar across the chapter rows, the window kept answering.
markup::TRawTextProgress rawProgress(TfrmMain& m)
{
    const int rows = m.ui.lvProject->topLevelItemCount();
    m.ui.pbar->setMaximum(std::max(0, rows - 1));
    return {[&m](int row) {
                m.ui.pbar->setValue(row);
                QCoreApplication::processEvents();
            },
            NotifyWarning};
}

std::string joinLines(const std::vector<std::string>& lines)
{
    std::string t;
    for (const std::string& l : lines)
        t += l + "\r\n";
    return t;
}

} // namespace

void MarkupFront::initTextExports()
{
    const auto connect = [this](const char* name, void (MarkupFront::*handler)()) {
        QObject::connect(main_.action(QLatin1String(name)), &QAction::triggered, &main_, [this, handler] { (this->*handler)(); });
    };
    connect("actExportChapterDirectText", &MarkupFront::actExportChapterDirectTextExecute);
    connect("actExportDocumentDirectTXT", &MarkupFront::actExportDocumentDirectTXTExecute);
    connect("actExportDocumentRawMulti", &MarkupFront::actExportDocumentRawMultiExecute);
    connect("actExportWordCompatRawDocument", &MarkupFront::actExportWordCompatRawDocumentExecute);
    connect("actExportChapterNano", &MarkupFront::actExportChapterNanoExecute);
    connect("actExportNaNoWriMoObscuredText", &MarkupFront::actExportNaNoWriMoObscuredTextExecute);
}

void MarkupFront::actExportChapterDirectTextExecute()
{
    TfrmMain& m = main_;
    const QTreeWidgetItem* row = selectedRow(m);
    if (!m.work().ProjectIni || !row || trim(m.work().ProjectFileName).empty())
        return;
    QDir().mkpath(Q(m.work().ProjectExportDir));
    const QString chosen =
        platform::chooseSaveFile(&m, QStringLiteral("Export Chapter to Raw Text"),
                                 Q(AddBackslash(m.work().ProjectExportDir) + TitleFileName(rowCaption(row), ".txt")),
                                 ToQtFileFilter("Plain Text Files|*.txt"));
    if (chosen.isEmpty())
        return;
    const std::string file = S(chosen);
    m.work().ProjectExportDir = AddBackslash(S(QFileInfo(chosen).absolutePath()));
    // The editor's own lines: what the author sees, uncommitted, with no display wrapping.
    if (!writeOrWarn(file, joinLines(m.ui.rtfEditor->Lines())))
        return;
    const std::string guid = rowGUID(row);
    if (!guid.empty())
        StampChapterExport(guid);
    Notify("Exported Chapter to - [" + S(QFileInfo(chosen).fileName()) + "] - Raw Content");
}

void MarkupFront::actExportDocumentDirectTXTExecute()
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || !m.work().Chapters)
        return;
    const QString chosen = platform::chooseFolder(&m, QString(), QString());
    if (chosen.isEmpty())
        return;
    const std::string folder = AddBackslash(S(chosen));
    markup::ExportRawChapterFiles(m.work(), m.chapters().chapterRows(), folder, markup::TRawFileNames::RowTitle, false,
                                  rawProgress(m));
    openExportFolder(m, folder);
    Notify("Exported Raw Content Chapter to [" + folder + "]");
    m.ui.pbar->setValue(0);
}

void MarkupFront::actExportDocumentRawMultiExecute() { rawDocumentFiles(false); }
void MarkupFront::actExportWordCompatRawDocumentExecute() { rawDocumentFiles(true); }

void MarkupFront::rawDocumentFiles(bool wordCompatible)
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || !m.work().Chapters)
        return;
    if (selectedRow(m))
        m.projects().lvProjectClick();
    QDir().mkpath(Q(m.work().ProjectExportDir));
    const QString chosen = platform::chooseFolder(&m, QString(), Q(m.work().ProjectExportDir));
    if (chosen.isEmpty())
        return;
    const std::string folder = AddBackslash(S(chosen));
    m.work().ProjectExportDir = folder;
    const int count = markup::ExportRawChapterFiles(m.work(), m.chapters().chapterRows(), folder,
                                                    markup::TRawFileNames::ChapterTitle, wordCompatible, rawProgress(m));
    openExportFolder(m, folder);
    Notify("Exported (" + FormatThousands(count) + ") Raw Content Text Files to: \n" + folder);
    if (wordCompatible)
        m.ui.pbar->setMaximum(1);
    m.ui.pbar->setValue(0);
}

void MarkupFront::actExportChapterNanoExecute() { obscuredExport(false); }
void MarkupFront::actExportNaNoWriMoObscuredTextExecute() { obscuredExport(true); }

void MarkupFront::obscuredExport(bool wholeWork)
{
    TfrmMain& m = main_;
    if (!m.work().ProjectIni || !m.work().Chapters || trim(m.work().ProjectFileName).empty())
        return;
    const QTreeWidgetItem* selected = selectedRow(m);
    if (!wholeWork && !selected)
        return;
    if (!wholeWork)
        m.projects().lvProjectClick();
    QDir().mkpath(Q(m.work().ProjectExportDir));
    const std::string proposed = TitleFileName(wholeWork ? projectTitle(m.work()) : rowCaption(selected), ".txt");
    const QString chosen = platform::chooseSaveFile(&m, QStringLiteral("Export to NaNoWriMo Obscured Text"),
                                                    Q(AddBackslash(m.work().ProjectExportDir) + proposed),
                                                    ToQtFileFilter("Plain Text Document|*.txt"));
    TMainStatus& status = m.mainStatus();
    bool told = false;
    if (!chosen.isEmpty()) {
        const std::string file = S(chosen);
        m.work().ProjectExportDir = AddBackslash(S(QFileInfo(chosen).absolutePath()));
        QApplication::setOverrideCursor(Qt::WaitCursor);
        status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Getting Project Text..."));
        std::string text;
        if (wholeWork) {
            const TChapterRows rows = m.chapters().chapterRows();
            m.ui.pbar->setMaximum(std::max(0, static_cast<int>(rows.size()) - 1));
            text = markup::GatherWorkRawText(m.work(), rows, {[&m](int row) { m.ui.pbar->setValue(row); }, NotifyWarning});
        } else {
            text = markup::GatherChapterRawText(m.work(), rowGUID(selected));
        }
        // Without a selected row the work's variables still apply; chapter variables need a chapter.
        const std::string variablesGUID = rowGUID(selected);
        if (Ask("Replace ZizaTags?") == 6) {
            text = ReplaceProjectVariables(text);
            text = ExpandExportTemplate(text, "test.txt");
            if (!variablesGUID.empty())
                text = ReplaceChapterVariables(text, variablesGUID);
        }
        if (Ask("Strip CTD Tags?") == 6)
            text = StripTags(text);
        status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Obscuring Project Text..."));
        m.ui.pbar->setMaximum(static_cast<int>(std::min<std::size_t>(text.size(), 0x7fffffff)));
        text = markup::ObscureText(std::move(text));
        m.ui.pbar->setValue(m.ui.pbar->maximum());
        if (writeOrWarn(file, text)) {
            status.setPanelText(TMainStatus::PanelMessage, QStringLiteral("Finished!"));
            const std::string message = "NaNoWriMo Obscured Text Output To: \n" + file;
            if (wholeWork)
                NotifyInfo(message);
            else
                Notify(message);
            told = true;
            openExportFolder(m, m.work().ProjectExportDir);
        }
        QApplication::restoreOverrideCursor();
    }
    // The closing message shares the status panel: clearing it would hide the result.
    if (!told)
        status.setPanelText(TMainStatus::PanelMessage, QString());
    m.ui.pbar->setValue(0);
    QCoreApplication::processEvents();
}
