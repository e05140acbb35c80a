// The series' own properties and the notes and quotes of one work, edited in their dialogs.
#include "projects/Series.h"
#include "projects/SeriesDocument.h"

#include "core/FileRoutines.h"
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/SharedWrites.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "window/DateBox.h"
#include "window/WriterRows.h"
#include "window/uNotify.h"
#include "window/WriterText.h"
#include "window/uWarning.h"
#include "elements/ElementsFront.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "projects/uDLGSeriesItemProperties.h"
#include "projects/uDLGSeriesProperties.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTreeWidget>

#include <map>

namespace {

constexpr const char* kProperties = "Properties";
constexpr const char* kCategories = "PropertiesCategories";

// A numbered list shown in a memo: the whole text trimmed at both ends.
QString memoText(const TBigIniFile& doc, const std::string& section)
{
    TStrings lines;
    doc.ReadNumberedList(section, lines);
    QStringList text;
    for (const std::string& l : lines)
        text << Q(l);
    return text.join(QLatin1Char('\n')).trimmed();
}

TStrings memoLines(const QPlainTextEdit& memo, bool trim)
{
    QString text = memo.toPlainText();
    if (trim)
        text = text.trimmed();
    TStrings lines;
    if (text.isEmpty())
        return lines;
    for (const QString& l : text.split(QLatin1Char('\n')))
        lines.push_back(S(l));
    return lines;
}

void selectText(QComboBox& box, const std::string& value)
{
    const int at = box.findText(Q(value));
    if (at >= 0)
        box.setCurrentIndex(at);
    else if (box.isEditable())
        box.setEditText(Q(value));
}

} // namespace

void TSeries::actSeriesPropertiesExecute()
{
    if (!requireSeries())
        return;
    // The series as the dialog shows it: its OK writes only what the writer changed in it, onto the
    // series as it is then (another copy may have written it meanwhile).
    TBigIniFile& doc = prefs().SideDocuments.Of(work().SeriesFileName);
    TSettingsEdit series(doc);
    series.NoteSectionShown(kProperties);
    series.NoteSectionShown("Defaults");
    // A word has one correction, whichever copy changed it last.
    series.KeyList("AutoCorrect", QuickCorrectKey);
    // The category list as the dialog shows it: its close writes only what the writer changed in it.
    TSettingsEdit edit(prefs().SettingsIni());
    TStrings categories;
    edit.ReadNumberedList(kCategories, categories);
    TfrmDLGSeriesProperties dlg(categories, window());
    dlg.NotesFolder = work().ProjectExportDir;
    dlg.EditTags = [this](const std::string& tags) { return elements().EditTagList(tags); };
    dlg.ReadProjectQuickCorrect = [this](TStrings& lines) {
        if (!work().ProjectIni || work().ProjectFileName.empty())
            return false;
        work().ProjectIni->ReadNumberedList("AutoCorrect", lines);
        return true;
    };

    // A line the page cannot show is kept as found.
    TStrings quick;
    doc.ReadNumberedList("AutoCorrect", quick);
    for (const std::string& line : quick) {
        std::string from;
        std::string to;
        if (SplitQuickCorrectLine(line, from, to))
            KeepFoundLine(*dlg.AddQuickCorrectRow(from, to), line);
    }
    // The page's rows in the order it shows them, as its OK gives them back: a page left alone writes
    // nothing of the list.
    series.Shown().WriteNumberedList("AutoCorrect", dlg.QuickCorrectLines());
    const QFileInfo file(Q(work().SeriesFileName));
    ShowWriterTitle(dlg, QStringLiteral("Quillaro :: Series Properties for (") + file.fileName() + QLatin1Char(')'));

    auto read = [&doc](const char* key, const std::string& def) { return doc.ReadString(kProperties, key, def); };
    dlg.txtSeries_ID->setText(Q(read("GUID", NewGUIDString())));
    dlg.txtSeries_Title->setText(Q(read("Title", S(file.completeBaseName()))));
    dlg.txtSeries_EMail->setText(Q(read("Email", prefs().Settings.Author + "@")));
    dlg.txtSeries_Website->setText(Q(read("Website", prefs().Settings.Website)));
    dlg.txtSeries_Summary->setText(Q(read("Summary", "")));
    selectText(*dlg.cboSeries_Category, read("Category", ""));
    selectText(*dlg.cboSeries_SubCategory, read("SubCategory", ""));
    selectText(*dlg.cboSeries_Status, read("Status", "Created"));
    selectText(*dlg.cboSeries_Rating, read("Rating", "K"));
    dlg.txtSeries_Tags->setText(Q(read("Tags", "")));
    dlg.deExport->setText(Q(AddBackslash(doc.ReadString("Defaults", "ExportDir", prefs().Settings.ExportDir))));
    dlg.deMedia->setText(Q(AddBackslash(doc.ReadString("Defaults", "MediaDir", prefs().Settings.MediaDir))));
    dlg.deBackup->setText(Q(AddBackslash(doc.ReadString("Defaults", "BackupDir", prefs().Settings.BackupDir))));
    // The notes as stored: what the memo trims of them goes with the OK.
    series.NoteSectionShown(kSeriesNotesSection);
    dlg.memSeries_Notes->setPlainText(memoText(doc, kSeriesNotesSection));

    // A date is read in whichever of the program's forms it was stored; one that is no date shows
    // today, as a missing one does (the properties of such a series stay editable), and is written
    // back as it stood unless the writer changes it. One no box shows is kept likewise, and said.
    const QDate today = platform::clock().today();
    std::map<TDateBox*, platform::TStoredDate> stored;
    std::vector<std::string> notShown;
    for (auto [key, edit] : {std::pair{"CreatedDate", dlg.deSeries_CreationDate},
                             std::pair{"PlanningDate", dlg.deSeries_PlanningDate},
                             std::pair{"CompletedDate", dlg.deSeries_CompletedDate},
                             std::pair{"PublishedDate", dlg.deSeries_PublishedDate}}) {
        const platform::TStoredDate date(read(key, platform::shortDateFormat().toText(today)), today);
        if (!edit->showDate(date.date()))
            notShown.push_back(date.text());
        stored.insert_or_assign(edit, date);
    }
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The dates of this series", notShown));

    const bool ok = platform::showModal(dlg) == QDialog::Accepted;
    // The category list is kept on every close, also on Cancel.
    edit.WriteNumberedList(kCategories, dlg.CategoryList());
    edit.Write();
    if (!ok)
        return;

    TBigIniFile& edited = series.Edited();
    edited.WriteString("Defaults", "ExportDir", AddBackslash(S(dlg.deExport->text())));
    edited.WriteString("Defaults", "MediaDir", AddBackslash(S(dlg.deMedia->text())));
    edited.WriteString("Defaults", "BackupDir", AddBackslash(S(dlg.deBackup->text())));
    const std::pair<const char*, QString> fields[] = {
        {"GUID", dlg.txtSeries_ID->text()},
        {"Title", dlg.txtSeries_Title->text()},
        {"Email", dlg.txtSeries_EMail->text()},
        {"Website", dlg.txtSeries_Website->text()},
        {"Summary", dlg.txtSeries_Summary->text()},
        {"Category", dlg.cboSeries_Category->currentText()},
        {"SubCategory", dlg.cboSeries_SubCategory->currentText()},
        {"Status", dlg.cboSeries_Status->currentText()},
        {"Rating", dlg.cboSeries_Rating->currentText()},
        {"Tags", dlg.txtSeries_Tags->text()},
    };
    for (const auto& [key, value] : fields)
        edited.WriteString(kProperties, key, S(value));
    edited.WriteNumberedList(kSeriesNotesSection, memoLines(*dlg.memSeries_Notes, true));
    for (auto [key, edit] : {std::pair{"PlanningDate", dlg.deSeries_PlanningDate},
                             std::pair{"CompletedDate", dlg.deSeries_CompletedDate},
                             std::pair{"PublishedDate", dlg.deSeries_PublishedDate}})
        edited.WriteString(kProperties, key, stored[edit].textFor(edit->value()));
    edited.WriteNumberedList("AutoCorrect", dlg.QuickCorrectLines());
    // A write that fails is said here, once.
    const sharedwrites::TFailuresSaidByCaller saidHere;
    if (!series.Write()) {
        ShowWarning("Save Failed", "The series properties could not be saved to " + work().SeriesFileName + "\n" +
                                       doc.LastError());
        return;
    }
    audit("EDITED", "Properties");
    work().SeriesModified = true;
    showSeriesPage();
}

void TSeries::actSeriesItemPropExecute()
{
    QTreeWidgetItem* row = seriesList()->currentItem();
    if (work().SeriesFileName.empty() || !row || !row->isSelected())
        return;
    TBigIniFile& doc = prefs().SideDocuments.Of(work().SeriesFileName);
    const std::string title = S(row->text(scTitle));
    TfrmDLGSeriesItemProperties dlg(window());
    ShowWriterTitle(dlg, QFileInfo(Q(work().SeriesFileName)).fileName() + QStringLiteral(" :: Item Properties"));
    const std::string notesSection = SeriesItemSection(title, TSeriesItemList::Notes);
    const std::string quotesSection = SeriesItemSection(title, TSeriesItemList::Quotes);
    TStrings lines;
    doc.ReadNumberedList(notesSection, lines);
    QStringList notes;
    for (const std::string& l : lines)
        notes << Q(l);
    lines.clear();
    doc.ReadNumberedList(quotesSection, lines);
    QStringList quotes;
    for (const std::string& l : lines)
        quotes << Q(l);
    dlg.memNotes->setPlainText(notes.join(QLatin1Char('\n')));
    dlg.memQuotes->setPlainText(quotes.join(QLatin1Char('\n')));
    // The notes as the dialog shows them: its OK writes only what the writer changed in them.
    TSettingsEdit series(doc);
    series.Shown().WriteNumberedList(notesSection, memoLines(*dlg.memNotes, false));
    series.Shown().WriteNumberedList(quotesSection, memoLines(*dlg.memQuotes, false));
    if (platform::showModal(dlg) != QDialog::Accepted)
        return;
    series.Edited().WriteNumberedList(notesSection, memoLines(*dlg.memNotes, false));
    series.Edited().WriteNumberedList(quotesSection, memoLines(*dlg.memQuotes, false));
    // A write that fails is said here, once.
    const sharedwrites::TFailuresSaidByCaller saidHere;
    if (!series.Write())
        ShowWarning("Save Failed", "The notes could not be saved to " + work().SeriesFileName + "\n" + doc.LastError());
}
