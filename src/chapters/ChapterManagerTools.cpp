// The chapter manager's tools: renumbering the checked titles, a version of every checked chapter,
// and the table as a CSV list.
#include "chapters/uDLGChapter.h"

#include "core/CsvFields.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "chapters/ChapterVersions.h"
#include "work/OpenWork.h"
#include "window/uWarning.h"
#include "chapters/uDLGChapterTools.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "platform/WholeWrites.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressBar>
#include <QTreeWidget>
#include <QUrl>

namespace {

namespace mc = managercol;

// The tools stop here when nothing is checked, before any dialog is shown.
bool anyChecked(const QTreeWidget* lv)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->checkState(0) == Qt::Checked)
            return true;
    return false;
}

// The table's cells may hold commas or quotes of their own, so each goes through this before it
// joins a CSV line.
std::string quoted(const QString& s) { return CsvQuoted(S(s)); }

} // namespace

void TfrmDLGChapter::btnChapterRenumberClick()
{
    if (!prefs() || !anyChecked(lvProject))
        return;
    // The dialog's OK writes only what the writer changed in it.
    TSettingsEdit settings(prefs()->SettingsIni());
    // The options' built-in values serve as the fallback for keys not stored yet. The key names,
    // with their spelling, are those written below; changing one side alone would lose what the
    // writer has saved.
    TRenumberOptions o;
    o.ChapterText = settings.ReadString("Dialogs", "Renumber_ChapterText", o.ChapterText);
    o.StartNumber = settings.ReadInteger("Dialogs", "ChapterRenumber_StartNumber", o.StartNumber);
    o.Separator = settings.ReadString("Dialogs", "ChapterRenumber_Seperator", o.Separator);
    o.Lead10 = settings.ReadBool("Dialogs", "ChapterRenumber_Lead10", o.Lead10);
    o.Lead100 = settings.ReadBool("Dialogs", "ChapterRenumber_Lead100", o.Lead100);
    TfrmDLGChapterRenumber dlg(this);
    dlg.setOptions(o);
    // Cancelling returns before anything is written, so neither the settings nor the titles
    // change.
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    o = dlg.options();
    settings.WriteString("Dialogs", "Renumber_ChapterText", o.ChapterText);
    settings.WriteInteger("Dialogs", "ChapterRenumber_StartNumber", o.StartNumber);
    settings.WriteString("Dialogs", "ChapterRenumber_Seperator", o.Separator);
    settings.WriteBool("Dialogs", "ChapterRenumber_Lead10", o.Lead10);
    settings.WriteBool("Dialogs", "ChapterRenumber_Lead100", o.Lead100);
    settings.Write();
    // The number follows the chapter's place in the book, checked or not, whatever the table's sort.
    const std::vector<QTreeWidgetItem*> rows = RowsInBookOrder();
    // An unchecked row uses up its number too. Starting at 1 with the first and third of three
    // rows checked, they become 1 and 3. Only the title cells of the table are set here.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* row = rows[i];
        if (row->checkState(0) == Qt::Checked)
            row->setText(mc::Title,
                         Q(RenumberedTitle(S(row->text(mc::Title)), o.StartNumber + static_cast<int>(i), o)));
    }
}

void TfrmDLGChapter::btnVersionMultiChaptersClick()
{
    TOpenWork* const work = this->work();
    if (!work || !work->ProjectIni || !anyChecked(lvProject))
        return;
    // The dialog is offered the present time as the version's date. Its fields are read once after
    // OK, so all versions made in this run share date, title and notes.
    TfrmDLGVersionProp dlg(Q(platform::dateTimeText(platform::clock().now())), this);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
    // The rows come in the book's order with their marks, and the progress index counts the
    // unchecked ones too, which is why the bar's range covers the whole table.
    const int made = AddVersionsOfChecked(*work->ProjectIni, tableRows(), S(dlg.txtDateTime->text()),
                                          S(dlg.txtTitle->text()), S(dlg.txtNotes->text()), [this](int i) {
                                              pbar->setValue(i);
                                              QCoreApplication::processEvents();
                                          });
    // Also undoes the maximum of 0 that a table of one row gives, which Qt would go on showing as
    // a busy bar.
    pbar->setMaximum(1);
    pbar->setValue(0);
    if (made > 0)
        ShowNotice("Quillaro", "Versions added for [" + FormatThousands(made) + "] chapters!");
}

void TfrmDLGChapter::btnSaveClick()
{
    TOpenWork* const work = this->work();
    if (!work)
        return;
    const std::string folder = AddBackslash(work->ProjectExportDir);
    // The proposal is the work's file name with only its last extension replaced: "My.Book.ini"
    // proposes "My.Book.csv".
    const QString proposal =
        Q(folder) + QFileInfo(Q(work->ProjectFileName)).completeBaseName() + QStringLiteral(".csv");
    QString file = platform::chooseSaveFile(this, QStringLiteral("Save Table As CSV..."), proposal,
                                            QStringLiteral("Comma Seperated Files (*.csv)"));
    if (file.isEmpty())
        return;
    // Added only when the name has no extension at all: "list" becomes "list.csv", while
    // "list.txt" stays as typed.
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    // Remembered as soon as a file is chosen, even if writing it fails later, and shared with the
    // manager's exports as their starting folder.
    work->ProjectExportDir = AddBackslash(S(QFileInfo(file).absolutePath()));

    // Twelve columns, and each row below must add its twelve fields in this same order. An empty
    // line sets the headings apart.
    std::string text = "\"Title\",\"Word Count\",\"Running Total\",\"GUID\",\"View Point\",\"Status\",\"Created "
                       "Date/Time\",\"Modified Date/Time\",\"Act\",\"Importance\",\"Tags\",\"Arc\"\r\n\r\n";
    pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
    long long total = 0;
    // In the book's order, so that the running total is the book's.
    const std::vector<QTreeWidgetItem*> rows = RowsInBookOrder();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        pbar->setValue(static_cast<int>(i));
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = rows[i];
        // Unchecked rows move the bar but are neither listed nor added, so the running total
        // covers the checked chapters alone.
        if (row->checkState(0) != Qt::Checked)
            continue;
        // The thousands separators go first, since toLongLong refuses them: "1,234" is read, added
        // and written as 1234.
        QString words = row->text(mc::WC);
        words.remove(QLatin1Char(','));
        bool whole = false;
        const long long n = words.toLongLong(&whole);
        // A cell that is no whole number adds nothing but is still listed. Cells of 1,200, blank
        // and 800 give running totals of 1200, 1200 and 2000.
        if (whole)
            total += n;
        text += quoted(row->text(mc::Title)) + "," + quoted(words) + "," + quoted(QString::number(total)) + "," +
                quoted(row->text(mc::GUID)) + "," + quoted(row->text(mc::Viewpoint)) + "," +
                quoted(row->text(mc::Status)) + "," + quoted(row->text(mc::Created)) + "," +
                quoted(row->text(mc::Modified)) + "," + quoted(row->text(mc::Act)) + "," +
                quoted(row->text(mc::Importance)) + "," + quoted(row->text(mc::Tags)) + "," +
                quoted(row->text(mc::Arc)) + "\r\n";
    }
    text += "\r\n\"Total\"," + std::to_string(total) + ",\"\",\"\",\"\",\"\",\"\",\"\",\"\"\r\n";
    // Shared by the failure path and the normal end, so the bar is cleared whichever way the
    // saving goes.
    auto finish = [this] {
        pbar->setMaximum(1);
        pbar->setValue(0);
        QCoreApplication::processEvents();
    };
    const std::string name = S(QFileInfo(file).fileName());
    // Renamed over an older list only once written whole: a failed write keeps that list.
    if (QString reason; !platform::writeFileWhole(file, text, reason)) {
        ShowWarning("Quillaro", "Unable to write [" + name + "]!\n" + S(reason));
        finish();
        return;
    }
    // Yes hands the file to the desktop's own program for it; any other answer shows the list
    // inside this program.
    if (Ask("Saved to [" + name + "]...\nOpen Now?\nWhen importing into a spreadsheet application you may need to "
            "adjust the import values!") == TfrmAsk::ResultYes)
        platform::openUrl(QUrl::fromLocalFile(file));
    else
        showCsvFile("Chapter CSV Report", S(file));
    finish();
}
