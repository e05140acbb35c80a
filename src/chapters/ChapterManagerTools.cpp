// The chapter manager's tools: renumbering the checked titles, a version of every checked chapter,
// and the table as a CSV list.
#include "chapters/uDLGChapter.h"

#include "core/CsvFields.h"
#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "window/uAsk.h"
#include "core/uBigIni.h"
#include "window/uMain.h"
#include "markup/MarkupFront.h"
#include "window/uWarning.h"
#include "chapters/uDLGChapterTools.h"
#include "platform/Clock.h"
#include "platform/Desktop.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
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

std::string quoted(const QString& s) { return CsvQuoted(S(s)); }

} // namespace

void TfrmDLGChapter::btnChapterRenumberClick()
{
    if (!Main || !anyChecked(lvProject))
        return;
    TBigIniFile settings(Main->prefs().Paths.SettingsFileName);
    TRenumberOptions o;
    o.ChapterText = settings.ReadString("Dialogs", "Renumber_ChapterText", o.ChapterText);
    o.StartNumber = settings.ReadInteger("Dialogs", "ChapterRenumber_StartNumber", o.StartNumber);
    o.Separator = settings.ReadString("Dialogs", "ChapterRenumber_Seperator", o.Separator);
    o.Lead10 = settings.ReadBool("Dialogs", "ChapterRenumber_Lead10", o.Lead10);
    o.Lead100 = settings.ReadBool("Dialogs", "ChapterRenumber_Lead100", o.Lead100);
    TfrmDLGChapterRenumber dlg(this);
    dlg.setOptions(o);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    o = dlg.options();
    settings.WriteString("Dialogs", "Renumber_ChapterText", o.ChapterText);
    settings.WriteInteger("Dialogs", "ChapterRenumber_StartNumber", o.StartNumber);
    settings.WriteString("Dialogs", "ChapterRenumber_Seperator", o.Separator);
    settings.WriteBool("Dialogs", "ChapterRenumber_Lead10", o.Lead10);
    settings.WriteBool("Dialogs", "ChapterRenumber_Lead100", o.Lead100);
    settings.UpdateFile();
    // The number follows the row's place in the whole table, checked or not.
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = lvProject->topLevelItem(i);
        if (row->checkState(0) == Qt::Checked)
            row->setText(mc::Title, Q(RenumberedTitle(S(row->text(mc::Title)), o.StartNumber + i, o)));
    }
}

void TfrmDLGChapter::btnVersionMultiChaptersClick()
{
    if (!Main || !Main->work().ProjectIni || !anyChecked(lvProject))
        return;
    TfrmDLGVersionProp dlg(Q(platform::dateTimeText(platform::clock().now())), this);
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    TBigIniFile& doc = *Main->work().ProjectIni;
    const std::string stamp = S(dlg.txtDateTime->text());
    const std::string title = S(dlg.txtTitle->text());
    const std::string notes = S(dlg.txtNotes->text());
    pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
    int made = 0;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i) {
        pbar->setValue(i);
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = lvProject->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        const std::string guid = S(row->text(mc::GUID));
        const std::string version = NewGUIDString();
        TStrings versions;
        doc.ReadNumberedList(guid + "_Versions", versions);
        versions.push_back(version);
        doc.WriteNumberedList(guid + "_Versions", versions);
        doc.WriteString(version, "DateTime", stamp);
        doc.WriteString(version, "Title", title);
        doc.WriteString(version, "Notes", notes);
        TStrings content;
        doc.ReadNumberedList(guid + "_Content", content);
        doc.WriteNumberedList(version + "_Content", content);
        // The version is on disk before the next chapter's.
        doc.UpdateFile();
        ++made;
    }
    pbar->setMaximum(1);
    pbar->setValue(0);
    if (made > 0)
        ShowNotice("Quillaro", "Versions added for [" + FormatThousands(made) + "] chapters!");
}

void TfrmDLGChapter::btnSaveClick()
{
    if (!Main)
        return;
    const std::string folder = AddBackslash(Main->work().ProjectExportDir);
    const QString proposal =
        Q(folder) + QFileInfo(Q(Main->work().ProjectFileName)).completeBaseName() + QStringLiteral(".csv");
    QString file = platform::chooseSaveFile(this, QStringLiteral("Save Table As CSV..."), proposal,
                                            QStringLiteral("Comma Seperated Files (*.csv)"));
    if (file.isEmpty())
        return;
    if (QFileInfo(file).suffix().isEmpty())
        file += QStringLiteral(".csv");
    Main->work().ProjectExportDir = AddBackslash(S(QFileInfo(file).absolutePath()));

    std::string text = "\"Title\",\"Word Count\",\"Running Total\",\"GUID\",\"View Point\",\"Status\",\"Created "
                       "Date/Time\",\"Modified Date/Time\",\"Act\",\"Importance\",\"Tags\",\"Arc\"\r\n\r\n";
    pbar->setMaximum(std::max(0, lvProject->topLevelItemCount() - 1));
    long long total = 0;
    for (int i = 0; i < lvProject->topLevelItemCount(); ++i) {
        pbar->setValue(i);
        QCoreApplication::processEvents();
        const QTreeWidgetItem* row = lvProject->topLevelItem(i);
        if (row->checkState(0) != Qt::Checked)
            continue;
        QString words = row->text(mc::WC);
        words.remove(QLatin1Char(','));
        bool whole = false;
        const long long n = words.toLongLong(&whole);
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
    auto finish = [this] {
        pbar->setMaximum(1);
        pbar->setValue(0);
        QCoreApplication::processEvents();
    };
    const std::string name = S(QFileInfo(file).fileName());
    if (QFileInfo::exists(file) && !QFile::remove(file)) {
        ShowWarning("Quillaro", "Unable to overwrite [" + name + "]!");
        finish();
        return;
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(text.data(), static_cast<qint64>(text.size())) !=
                                               static_cast<qint64>(text.size())) {
        ShowWarning("Quillaro", "Unable to write [" + name + "]!");
        finish();
        return;
    }
    out.close();
    if (Ask("Saved to [" + name + "]...\nOpen Now?\nWhen importing into a spreadsheet application you may need to "
            "adjust the import values!") == TfrmAsk::ResultYes)
        platform::openUrl(QUrl::fromLocalFile(file));
    else if (Main)
        Main->markup().ShowCSVFile("Chapter CSV Report", S(file));
    finish();
}
