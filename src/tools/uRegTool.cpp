/*
 * Keeps the works registry on screen as a list of rows and carries the writer's changes back to
 * its document. LoadRegistry checks the document, fills the list and then sets up edit_, which
 * holds the state that later saves are compared with. The commands change the rows, or the
 * document held by edit_, and SaveRegistry hands both to one write. DocumentFileName and edit_ are
 * set together by a good load and emptied together by a refused one, so a missing edit_ means that
 * there is nothing to save. Checks, launches and reports take each work's path from the row
 * itself.
 */
#include "tools/uRegTool.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/WriterRows.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "core/ProgramSettings.h"
#include "window/uNotify.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/Str.h"
#include "projects/ProjectsFront.h"
#include "reports/uDLGReport.h"
#include "tools/RegistryReports.h"
#include "tools/ToolDocumentCopies.h"
#include "tools/ToolDocumentEdit.h"
#include "tools/WorksRegistry.h"
#include "core/SettingsPaths.h"
#include "projects/SideDocumentCheck.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QMenuBar>
#include <QProgressBar>
#include <QTextStream>
#include <QToolBar>
#include <QTreeWidget>
#include <QUrl>

#include <algorithm>

namespace {

// One width for each heading, in the order the constructor passes the headings: the last 350 is
// for Filename. A heading added or moved there needs the same change here.
const int kDesignedWidths[] = {250, 250, 125, 350, 350, 250, 350};
// Counted from 0, so 6 is the seventh text LoadRegistry gives a row. The check, launch and report
// commands read the path through it.
constexpr int kFilenameColumn = 6;

// A folder at the path counts as missing, as does an empty path, so neither is launched and both
// are picked out by actRegCheckExecute.
bool isExistingFile(const QString& path) { return !path.isEmpty() && QFileInfo(path).isFile(); }

} // namespace

// The base class is initialised before the members, so links.Owner is read before links is moved
// into links_. Later code must use links_, not links. No document is open yet: edit_ stays null
// until LoadRegistry succeeds.
TfrmRegistry::TfrmRegistry(TToolWindowLinks links)
    : TToolListWindow(links.Owner, {"frmRegistry", QStringLiteral("Quillaro :: Work's Registry"), "mnuRegistry", "tbRegistry",
                              "lvRegistry",
                              {QStringLiteral("GUID"), QStringLiteral("Title"), QStringLiteral("Author"),
                               QStringLiteral("Summary"), QStringLiteral("Tags"), QStringLiteral("Notes"),
                               QStringLiteral("Filename")},
                              kDesignedWidths}),
      links_(std::move(links))
{
    // Both names point to widgets the base class made; they are the same objects, not copies.
    tbRegistry = toolBar_;
    lvRegistry = list_;
    // fromLocalFile turns the path into a file URL, so a character such as # in a file name is not
    // read as URL syntax.
    OpenDocument = [](const std::string& file) { return platform::openUrl(QUrl::fromLocalFile(Q(file))); };
    connect(lvRegistry, &QTreeWidget::itemDoubleClicked, this, [this] { actRegLaunchExecute(); });
    pbar = new QProgressBar(this);
    pbar->setObjectName(QStringLiteral("pbar"));
    pbar->setValue(0);
    finishLayout(pbar);

    // The actions must exist before the updates start, because tmrUpdateTimer looks up
    // actRegDelete by name and uses the result without a null test.
    buildMenus();
    startUpdates(150);
}

// Defined here, where TToolDocumentEdit is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete edit_.
TfrmRegistry::~TfrmRegistry() = default;

// Menus and toolbar share the same QAction objects, so disabling one, as tmrUpdateTimer does with
// actRegDelete, greys it in both places. The object names given here are the keys for action().
void TfrmRegistry::buildMenus()
{
    using R = TfrmRegistry;
    QAction* exit = addCommand("actApplicationExit", QStringLiteral("E&xit"), QStringLiteral("Ctrl+F4"), &R::actApplicationExitExecute);
    QAction* save = addCommand("actApplicationSave", QStringLiteral("&Save"), QStringLiteral("Ctrl+S"), &R::actApplicationSaveExecute);
    QAction* saveAs = addCommand("actApplicationSaveAs", QStringLiteral("Save &Copy As..."), QStringLiteral("F12"), &R::actApplicationSaveAsExecute);
    QAction* reload = addCommand("actApplicationReload", QStringLiteral("&Reload"), QStringLiteral("F5"), &R::actApplicationReloadExecute);
    QAction* backup = addCommand("actApplicationBackup", QStringLiteral("Create Time Stamped Backup File"), QStringLiteral("Ctrl+B"), &R::actApplicationBackupExecute);
    QAction* add = addCommand("actRegAdd", QStringLiteral("&Add"), QStringLiteral("Ctrl+Shift+A"), &R::actRegAddExecute);
    QAction* del = addCommand("actRegDelete", QStringLiteral("&Delete"), QStringLiteral("Ctrl+Delete"), &R::actRegDeleteExecute);
    QAction* check = addCommand("actRegCheck", QStringLiteral("&Check Existing"), QStringLiteral("F6"), &R::actRegCheckExecute);
    QAction* launch = addCommand("actRegLaunch", QStringLiteral("&Launch Item(s)"), QStringLiteral("Shift+Return"), &R::actRegLaunchExecute);
    QAction* all = addCommand("actSelectAll", QStringLiteral("Select - &All"), QStringLiteral("Ctrl+A"), &R::actSelectAllExecute);
    QAction* none = addCommand("actSelectNone", QStringLiteral("Select - &None"), QStringLiteral("Ctrl+Shift+N"), &R::actSelectNoneExecute);
    QAction* invert = addCommand("actSelectInvert", QStringLiteral("Select - &Invert"), QStringLiteral("Ctrl+Shift+I"), &R::actSelectInvertExecute);
    QAction* status = addCommand("actReportHTMLWorkStatus", QStringLiteral("&Work Status"), QString(), &R::actReportHTMLWorkStatusExecute);
    QAction* completed = addCommand("actReportsHTMLCompleted", QStringLiteral("Completed Works"), QString(), &R::actReportsHTMLCompletedExecute);
    addCommand("actReportsHTMLDiscontinued", QStringLiteral("By Discontinued Status"), QString(), &R::actReportsHTMLDiscontinuedExecute);
    QAction* about = addCommand("actHelpAbout", QStringLiteral("&About"), QStringLiteral("Ctrl+F1"), &R::actHelpAboutExecute);

    QMenu* file = menu->addMenu(QStringLiteral("&File"));
    file->addActions({save, saveAs, reload, backup});
    file->addSeparator();
    file->addAction(exit);
    menu->addMenu(QStringLiteral("&Registry"))->addActions({add, del, check, launch});
    menu->addMenu(QStringLiteral("&Selection"))->addActions({all, none, invert});
    QMenu* reports = menu->addMenu(QStringLiteral("&Reports"));
    reports->addMenu(QStringLiteral("&HTML"))->addActions({status, completed});
    menu->addMenu(QStringLiteral("&Help"))->addAction(about);

    tbRegistry->addActions({exit, save, reload});
    tbRegistry->addSeparator();
    tbRegistry->addActions({saveAs, backup});
    tbRegistry->addSeparator();
    tbRegistry->addAction(add);
    tbRegistry->addSeparator();
    tbRegistry->addAction(del);
    tbRegistry->addSeparator();
    tbRegistry->addAction(check);
    tbRegistry->addSeparator();
    tbRegistry->addAction(launch);
    tbRegistry->addSeparator();
    tbRegistry->addActions({all, none, invert});
    tbRegistry->addSeparator();
    tbRegistry->addAction(about);
}

// Works in three stages: check the document, append the rows and widths, then build edit_ from
// what is now shown. Rows are appended, so a caller that reloads clears the list first.
bool TfrmRegistry::LoadRegistry(const std::string& FileName)
{
    // Must come before the document is read, so that a first use finds a registry to open.
    CreateRegistryIfMissing(FileName);
    // The copy made at start is the registry's earlier copy.
    const std::vector<std::string> copies{LastCopyFileName(FileName)};
    // This one read is both what the check judges and what edit_ later starts from.
    const TBigIniFile file(FileName);
    const TSideDocumentCheck check = CheckSideDocumentWhole(file, RegistryDocumentKind(), copies);
    // A reason in Why refuses the document. With the name and edit_ gone, a later SaveRegistry
    // returns at once and cannot write an empty list over the refused document.
    if (!check.Why.empty()) {
        DocumentFileName.clear();
        edit_.reset();
        lvRegistry->clear();
        ShowWarning("Cannot Open File", SideDocumentRefusalText(FileName, check.Why, copies));
        tmrUpdateTimer();
        return false;
    }
    // Set only once the document is accepted. Found and Missing below are lesser findings: the
    // writer is told of them and the load goes on.
    DocumentFileName = FileName;
    if (!check.Found.empty())
        ShowWarning("Damaged File", FileName + "\n\n" + check.Found);
    if (!check.Missing.empty())
        TellRecordsLeftOut(FileName, check.Missing, copies);
    // Entries the check reports as missing get no row, so rowGUIDs will not name them either.
    for (const TRegistryEntry& e : ReadRegistryEntries(FileName)) {
        if (std::find(check.Missing.begin(), check.Missing.end(), e.GUID) != check.Missing.end())
            continue;
        // The texts must follow the heading order, since other methods read them by position: 0 is
        // the GUID used by rowGUIDs and the delete command, 1 and 2 are the title and author for
        // reports. Passing the list as parent appends the row.
        auto* row = new TListRow(lvRegistry, {Q(e.GUID), Q(e.Title), Q(e.Author), Q(e.Summary), Q(e.Tags),
                                                     Q(e.NotesText()), Q(e.Filename)});
        row->setIcon(0, style()->standardIcon(QStyle::SP_FileIcon));
    }
    std::vector<std::int32_t> current;
    for (int i = 0; i < lvRegistry->columnCount(); ++i)
        current.push_back(lvRegistry->columnWidth(i));
    // The result is indexed by column, so it must hold a width for each column of the list.
    const auto widths = ReadRegistryColumnWidths(FileName, current);
    for (int i = 0; i < lvRegistry->columnCount(); ++i)
        lvRegistry->setColumnWidth(i, widths[static_cast<std::size_t>(i)]);
    // Built last on purpose. columnWidths() then returns the widths just applied, so they count as
    // the state shown; taken earlier, the document's own widths would look like a change made by
    // the writer.
    edit_ = std::make_unique<TToolDocumentEdit>(links_.Prefs->SideDocuments.Of(FileName), file, "Options", columnWidths());
    tmrUpdateTimer();
    return true;
}

// The order of the result is the order of the rows on screen, which is how a save learns the order
// of "Contents". A deleted row drops out simply by no longer being in the list.
TStrings TfrmRegistry::rowGUIDs() const
{
    TStrings guids;
    for (int i = 0; i < lvRegistry->topLevelItemCount(); ++i)
        guids.push_back(S(lvRegistry->topLevelItem(i)->text(0)));
    return guids;
}

std::vector<std::int32_t> TfrmRegistry::columnWidths() const
{
    std::vector<std::int32_t> widths;
    for (int i = 0; i < lvRegistry->columnCount(); ++i)
        widths.push_back(lvRegistry->columnWidth(i));
    return widths;
}

// FileName is tested only for being empty. The write itself goes through edit_, which belongs to
// the document LoadRegistry opened, so another name passed here does not redirect it.
void TfrmRegistry::SaveRegistry(const std::string& FileName)
{
    // Nothing open (none yet, or a document refused as cut short): nothing to write, and no copy
    // taken.
    if (FileName.empty() || !edit_)
        return;
    edit_->Write(rowGUIDs(), columnWidths());
}

// Runs on the update timer, and directly at the end of a load so that the counts are right without
// waiting for a tick.
void TfrmRegistry::tmrUpdateTimer()
{
    showCounts();
    action("actRegDelete")->setEnabled(selectedCount() > 0);
}

void TfrmRegistry::actApplicationSaveExecute()
{
    SaveRegistry(DocumentFileName);
    lvRegistry->setFocus();
}

void TfrmRegistry::actApplicationSaveAsExecute()
{
    // The backup folder holds the program's own copies; a name proposed there could overwrite one.
    QString chosen = platform::chooseSaveFile(this, QStringLiteral("Save copy as..."),
                                              Q(ProposedCopyPath(links_.Prefs->Settings.DocumentDir, DocumentFileName)),
                                              QStringLiteral("Quillaro Registry File (*.qlrDOC)"));
    if (!chosen.isEmpty()) {
        // A suffix is added only where the name has none: "works" becomes "works.qlrDOC", while
        // "works.bak" is kept as typed.
        if (QFileInfo(chosen).suffix().isEmpty())
            chosen += QStringLiteral(".qlrDOC");
        // The copy is made from the file on disk, so changes still held in the window must be
        // written first or the copy would lack them.
        SaveRegistry(DocumentFileName);
        PauseWithMessages(150);
        if (std::string why; CopyToolDocument(DocumentFileName, S(chosen), &why))
            links_.Status->Notify("Copy saved to [" + S(QFileInfo(chosen).fileName()) + "]");
        else
            WarnCopyFailed(S(chosen), why);
    }
    lvRegistry->setFocus();
}

// Does not save first: loading replaces edit_, and with it goes whatever was not yet written.
// ResultNo is the one answer that stops the reload.
void TfrmRegistry::actApplicationReloadExecute()
{
    if (Ask("Are you sure?") != TfrmAsk::ResultNo) {
        lvRegistry->clear();
        LoadRegistry(DocumentFileName);
    }
    lvRegistry->setFocus();
}

// Saves first so that the zip holds the registry as it is shown. An empty name from
// CreateDatedBackupZip means failure, which is reported in this window only; success is told to
// the main status as well.
void TfrmRegistry::actApplicationBackupExecute()
{
    SaveRegistry(DocumentFileName);
    const std::string zip = CreateDatedBackupZip(links_.Work->ProjectBackupDir, "Registry File", DocumentFileName);
    if (!zip.empty()) {
        const std::string name = S(QFileInfo(Q(zip)).fileName());
        setMessage(name + " - Created Backup Zip!");
        links_.Status->Notify(name + " - Created Backup Zip of Registry File!");
    } else {
        setMessage("Failed to create backup Zip!");
    }
    lvRegistry->setFocus();
}

void TfrmRegistry::actApplicationExitExecute()
{
    SaveRegistry(DocumentFileName);
    close();
}

// RegisterWork works outside edit_, so pending changes are saved before it runs, and afterwards
// the list and edit_ are rebuilt from the file. Without the reload the new works would have no
// rows, and edit_ would still compare with the older state.
void TfrmRegistry::actRegAddExecute()
{
    SaveRegistry(DocumentFileName);
    const QStringList files = platform::chooseOpenFiles(this, QStringLiteral("Add Existing Files..."), QString(),
                                                        QStringLiteral("Quillaro Documents (*.quil)"));
    if (!files.isEmpty()) {
        for (const QString& f : files)
            links_.RegisterWork(S(f));
        lvRegistry->clear();
        LoadRegistry(DocumentFileName);
        PauseWithMessages(250);
    }
    QCoreApplication::processEvents();
    SaveRegistry(DocumentFileName);
    lvRegistry->setFocus();
}

void TfrmRegistry::actRegDeleteExecute()
{
    // An empty selection returns before the question, so the writer is never asked to delete 0
    // items.
    const int n = selectedCount();
    if (n == 0)
        return;
    if (Ask("Okay to delete [" + FormatThousands(n) + "] items?") == TfrmAsk::ResultNo)
        return;
    // The entries go with the list that names them, in the save's one write.
    if (edit_)
        for (int i = lvRegistry->topLevelItemCount() - 1; i >= 0; --i) {
            // Walking from the end keeps the remaining indexes valid. With rows 1 and 2 selected,
            // a forward walk would delete row 1, move row 2 into its place and step past it.
            QTreeWidgetItem* row = lvRegistry->topLevelItem(i);
            if (!row->isSelected())
                continue;
            // The section must be erased before the row is deleted, as its name is read from the
            // row.
            edit_->Document().EraseSection(S(row->text(0)));
            // Deleting a tree item also takes it out of the list, so the save below no longer
            // names it.
            delete row;
        }
    SaveRegistry(DocumentFileName);
    lvRegistry->setFocus();
}

// The selection is the result: rows whose file is gone end up selected, ready for
// actRegDeleteExecute. The old selection is cleared first, otherwise its rows would be counted as
// missing and could be deleted with them.
void TfrmRegistry::actRegCheckExecute()
{
    lvRegistry->clearSelection();
    for (int i = 0; i < lvRegistry->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvRegistry->topLevelItem(i);
        if (!isExistingFile(row->text(kFilenameColumn)))
            row->setSelected(true);
    }
    setMessage(FormatThousands(selectedCount()) + " - Missing Files Selected!");
    lvRegistry->setFocus();
}

// Several rows need one confirmation for the whole batch. They are then opened from top to bottom,
// and rows without an existing file are passed over, so fewer items may open than the question
// counted.
void TfrmRegistry::actRegLaunchExecute()
{
    const QList<QTreeWidgetItem*> rows = lvRegistry->selectedItems();
    if (rows.isEmpty())
        return;
    if (rows.size() > 1) {
        if (Ask("Okay to launch [" + FormatThousands(static_cast<std::int32_t>(rows.size())) + "] items?") != TfrmAsk::ResultYes)
            return;
        for (int i = 0; i < lvRegistry->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = lvRegistry->topLevelItem(i);
            if (row->isSelected() && isExistingFile(row->text(kFilenameColumn)))
                OpenDocument(S(row->text(kFilenameColumn)));
        }
        return;
    }
    // For a single row the file test comes first, so a missing file brings up no question and
    // nothing opens.
    const QString file = rows.front()->text(kFilenameColumn);
    if (isExistingFile(file) && Ask("Okay to open file?") == TfrmAsk::ResultYes)
        OpenDocument(S(file));
}

void TfrmRegistry::actSelectAllExecute() { lvRegistry->selectAll(); }

void TfrmRegistry::actSelectNoneExecute() { lvRegistry->clearSelection(); }

void TfrmRegistry::actSelectInvertExecute() { invertSelection(); }

void TfrmRegistry::actReportHTMLWorkStatusExecute() { showReport(TRegistryReport::WorkStatus); }

void TfrmRegistry::actReportsHTMLCompletedExecute() { showReport(TRegistryReport::Completed); }

void TfrmRegistry::actReportsHTMLDiscontinuedExecute() { showReport(TRegistryReport::Discontinued); }

// Gathers title, author and stage for each row, lets BuildRegistryReport turn them into lines, and
// shows those from a temporary HTML file.
void TfrmRegistry::showReport(TRegistryReport kind)
{
    const int count = lvRegistry->topLevelItemCount();
    // Positions run from 0 to count - 1, so 5 rows give a maximum of 4 and the last row fills the
    // bar. For 0 or 1 rows the maximum is 1, because QProgressBar shows a busy indicator when both
    // ends of its range are 0.
    pbar->setMaximum(count > 1 ? count - 1 : 1);
    std::vector<TReportWork> works;
    for (int i = 0; i < count; ++i) {
        pbar->setValue(i);
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = lvRegistry->topLevelItem(i);
        // The stage is looked up through the work's own file, not the registry, so a report has to
        // visit each file. This is why the bar is moved row by row.
        works.push_back({S(row->text(1)), S(row->text(2)), ReadWorkStage(S(row->text(kFilenameColumn)))});
    }
    const TStrings lines = BuildRegistryReport(kind, works);
    // No lines means that no work fits this kind of report; a message takes the place of an empty
    // page.
    if (lines.empty()) {
        ShowWarning("Quillaro", RegistryReportEmptyMessage(kind));
    } else {
        std::string page;
        for (const std::string& line : lines)
            page += line + "\r\n";
        // A private file of a name no one can take first.
        const std::string temp = WriteTempFile(".html", page);
        if (temp.empty()) {
            ShowWarning("Quillaro", "The report could not be written to the temporary folder.");
        } else {
            ShowHTMLReport(this, temp, RegistryReportCaption(kind));
            // The page is removed as soon as ShowHTMLReport returns, so that call must have
            // finished with the file by then.
            QFile::remove(Q(temp));
        }
    }
    pbar->setValue(0);
    QCoreApplication::processEvents();
    lvRegistry->setFocus();
}

// The About command belongs to the main window and is only triggered here. Nothing happens when no
// lookup function was given or when it finds no such action.
void TfrmRegistry::actHelpAboutExecute()
{
    if (QAction* about = links_.Action ? links_.Action("actHelpAbout") : nullptr)
        about->trigger();
}
