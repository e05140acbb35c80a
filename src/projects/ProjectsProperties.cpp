// The Properties command: the project properties dialog over the open work.
#include "projects/ProjectsFront.h"

#include "core/FileRoutines.h"
#include "core/TextRoutines.h"
#include "core/ProgramSettings.h"
#include "core/SettingsEdit.h"
#include "core/uBigIni.h"
#include "work/OpenWork.h"
#include "platform/Clock.h"
#include "platform/Modal.h"
#include "platform/ShortDate.h"
#include "platform/Str.h"
#include "work/ProjectProperties.h"
#include "projects/StageGoals.h"
#include "projects/PropertiesHistory.h"
#include "projects/uDLGProperties.h"
#include "chapters/ChapterPanel.h"
#include "chapters/ChaptersFront.h"
#include "window/DateBox.h"
#include "window/WriterRows.h"
#include "window/WriterText.h"
#include "window/WriterLabel.h"
#include "window/uNotify.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTreeWidget>

namespace {

// Fills the project properties dialog from the open work, runs it modally and, on OK, carries the
// values back. Values travel three ways: most go into the work's ProjectProperties record, which
// is marked modified; ratings, publisher details, stage goals, folders, tags and AutoCorrect pairs
// go straight into the work's document; the recently used lists go through one TSettingsEdit,
// which is read before the dialog opens and written after it closes. The helpers pair the dialog's
// numbered fields with document keys by index, so filling and storing must walk the same order.
// Cancel skips the storing, yet the rating labels are refreshed either way.
const char* const kRatingDefaults[] = {"Relevance", "Tension", "Humour", "Quality", "General"};
// Index i here belongs to field i in publisherField, for both reading and writing. Index 1, for
// example, ties the key PublisherName to txtBook_PublisherTitle. A key added here needs its field
// at the same place there, and the loops that count to 11 must grow with it.
const char* const kPublisherKeys[] = {"PublisherGUID",     "PublisherName",     "PublisherEMail",
                                      "PublisherWebSite",  "PublisherStreet01", "PublisherStreet02",
                                      "PublisherTown",     "PublisherCounty",   "PublisherCountry",
                                      "PublisherZip",      "PublisherTelephone"};

// Takes the list entries in their order. Text typed into an editable combo without being added to
// the list is not among them, so the history code in actFilePropertiesExecute passes currentText
// separately.
TStrings comboItems(const QComboBox* c)
{
    TStrings items;
    for (int i = 0; i < c->count(); ++i)
        items.push_back(S(c->itemText(i)));
    return items;
}

// Replaces the whole list, including entries the combo already had, and leaves nothing selected.
void setComboItems(QComboBox* c, const TStrings& items)
{
    c->clear();
    for (const std::string& i : items)
        c->addItem(Q(i));
    // Qt makes the first item added to an empty combo the current one. Without this reset, a work
    // with no stored value would appear to have the first history entry chosen.
    c->setCurrentIndex(-1);
}

// Shows a stored value in either kind of combo. An editable one takes any text, in the list or
// not; a fixed one can only select an entry it holds.
void setComboText(QComboBox* c, const std::string& text)
{
    if (c->isEditable()) {
        // Dropping the selection first keeps the combo from pointing at an old entry while its
        // edit field shows other text.
        c->setCurrentIndex(-1);
        c->setEditText(Q(text));
    } else {
        // findText gives -1 when no entry matches, which leaves the combo blank. The storing code
        // relies on that for the rating: an index of -1 means the stored value stays.
        c->setCurrentIndex(c->findText(Q(text), Qt::MatchExactly));
    }
}

// Reads a date in the stored text form and gives the fallback when the text cannot be read as one.
QDate dateOr(const std::string& text, const QDate& fallback)
{
    QDate d;
    return platform::shortDateFormat().fromStoredText(text, d) ? d : fallback;
}

// The order follows kPublisherKeys. The index is not checked, so callers must stay within 0 to 10.
QLineEdit* publisherField(TfrmDLGProps& dlg, int i)
{
    QLineEdit* fields[] = {dlg.txtBook_PublisherGUID,     dlg.txtBook_PublisherTitle,    dlg.txtBook_PublisherEMail,
                           dlg.txtBook_PublisherWebsite,  dlg.txtBook_PublisherStreet01, dlg.txtBook_PublisherStreet02,
                           dlg.txtBook_PublisherTown,     dlg.txtBook_PublisherCounty,   dlg.txtBook_PublisherCountry,
                           dlg.txtBook_PublisherZIP,      dlg.txtBook_PublisherTelephone};
    return fields[i];
}

// Field i belongs to the key Rating0 followed by i + 1, and to kRatingDefaults[i]. Valid indexes
// are 0 to 4.
QLineEdit* ratingField(TfrmDLGProps& dlg, int i)
{
    QLineEdit* fields[] = {dlg.txtProj_Rating01, dlg.txtProj_Rating02, dlg.txtProj_Rating03, dlg.txtProj_Rating04,
                           dlg.txtProj_Rating05};
    return fields[i];
}

// The order must match the stage goals read by ReadStoredStageGoals and written by
// WriteStageGoals, since both use the same index i. Valid indexes are 0 to 4.
TDateBox* stageField(TfrmDLGProps& dlg, int i)
{
    TDateBox* fields[] = {dlg.deOverview, dlg.deDraft, dlg.deEdit1, dlg.deEdit2, dlg.deComplete};
    return fields[i];
}

} // namespace

// Passing window() as the context object ends the connection when the window is destroyed. A
// missing action is passed over.
void ProjectsFront::initProperties()
{
    if (QAction* a = action("actFileProperties"))
        QObject::connect(a, &QAction::triggered, window(), [this] { actFilePropertiesExecute(); });
}

// Works in a fixed order: the lists are filled first, then the values are shown, the dialog runs,
// and on OK the values are read back while the dialog object still exists. A new property needs a
// line in both the filling and the storing half.
void ProjectsFront::actFilePropertiesExecute()
{
    // The code below dereferences ProjectIni and ends by registering the work under its file name,
    // so both must be there.
    if (!work().ProjectIni || work().ProjectFileName.empty())
        return;
    TfrmDLGProps dlg(work(), prefs(), window());
    // The action is looked up when the dialog asks for it, so its enabled state is the one at that
    // moment, not the one when the dialog was built.
    dlg.OpenPublisherManager = [this] {
        if (QAction* manager = action("actToolsPublisherManager"); manager && manager->isEnabled())
            manager->trigger();
    };
    dlg.FormCreate();
    TBigIniFile& doc = *work().ProjectIni;
    TProjectProperties& p = *work().ProjectProperties;

    // The settings' histories as the dialog shows them: its OK writes only what the writer changed
    // in them, so that what another copy wrote meanwhile stays.
    TSettingsEdit histories(prefs().SettingsIni());
    {
        // Reads through the same object that writes the lists after OK. A history read directly
        // from the settings would leave that object without the list the dialog started from.
        const auto history = [&histories](const char* section) {
            TStrings list;
            histories.ReadNumberedList(section, list);
            return list;
        };
        TStrings macros;
        // The numbered list holds only the tag names; each value has its own section. A tag named
        // Hero takes its text from the key Value in section var_Hero, or an empty text when there
        // is none.
        doc.ReadNumberedList("ZizaTags", macros);
        for (const std::string& name : macros) {
            auto* row = new TListRow({Q(name), Q(doc.ReadString("var_" + name, "Value", std::string()))});
            row->setData(0, Qt::UserRole, 0);
            dlg.lvTags->addTopLevelItem(row);
        }
        setComboItems(dlg.cboProj_Series, history("SeriesMRU"));
        setComboItems(dlg.cboProj_Theme, history("ThemeMRU"));
        setComboItems(dlg.cboDiscMRU, ExistingFileEntries(history("DisclaimerMRU")));
        setComboItems(dlg.cboProj_HTMLBreak, NonBlankEntries(history("HTMLBreakMRU")));
        setComboItems(dlg.cboProj_TextBreak, NonBlankEntries(history("TextBreakMRU")));

        TStrings pairs;
        doc.ReadNumberedList("AutoCorrect", pairs);
        for (const std::string& line : pairs) {
            TStrings pieces;
            SplitToList(pieces, line, '|');
            // A row needs both a text and its replacement. "teh|the|||" gives the pieces teh and
            // the, and whatever follows is ignored; a line without a separator gets no row.
            if (pieces.size() < 2)
                continue;
            auto* row = new TListRow({Q(pieces[0]), Q(pieces[1])});
            row->setData(0, Qt::UserRole, TfrmDLGProps::kImageAdded);
            dlg.lvAutoCorrect->addTopLevelItem(row);
        }
        // setComboItems clears first, so an empty history is skipped to leave the combos with the
        // entries they already have. Category and subcategory share this one history.
        if (const TStrings categories = history("PropertiesCategories"); !categories.empty()) {
            setComboItems(dlg.cboProj_Category, categories);
            setComboItems(dlg.cboProj_SubCategory, categories);
        }
        setComboItems(dlg.cboHeaderMRU, ExistingFileEntries(history("HeaderMRU")));
        setComboItems(dlg.cboFooterMRU, ExistingFileEntries(history("FooterMRU")));
    }
    // Wrapping to the widget is for reading and typing in the dialog only; it is turned off again
    // before the lines are stored.
    dlg.memProj_Notes->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    dlg.memProj_Disclaimer->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    // The transfer table, in filling order.
    dlg.txtProj_GUID->setText(Q(work().ProjectGUID));
    dlg.txtProj_Title->setText(Q(p.Title));
    dlg.txtProj_Author->setText(Q(p.Author));
    dlg.txtProj_EMail->setText(Q(p.EMail));
    dlg.txtProj_WWW->setText(Q(p.WWW));
    dlg.txtProj_Copyright->setText(Q(p.Copyright));
    // The combo texts must come after the lists: setComboItems clears the combo and its selection,
    // and a fixed combo can find the text only once its entries are there.
    setComboText(dlg.cboProj_Category, p.Category);
    setComboText(dlg.cboProj_SubCategory, p.SubCategory);
    setComboText(dlg.cboProj_Series, p.Series);
    dlg.seProj_SeriesOrder->setValue(p.SeriesOrder);
    // A status outside the list shows as no choice. With five entries, a stored 4 selects the last
    // one, while 5 or -1 gives index -1, and OK then leaves p.Status alone.
    dlg.cboProj_Status->setCurrentIndex(p.Status >= 0 && p.Status < dlg.cboProj_Status->count() ? p.Status : -1);
    setComboText(dlg.cboProj_Rating, p.Rating);
    dlg.txtProj_Tags->setText(Q(p.Tags));
    dlg.txtProj_ISBN->setText(Q(p.ISBN));
    dlg.txtProj_Summary->setText(Q(p.Summary));
    dlg.txtProj_PostedWWW->setText(Q(p.PostedURL));
    dlg.seProjectChapterGoal->setValue(p.DefaultChapterGoal);
    dlg.txtProj_Editor->setText(Q(p.Editor));
    dlg.txtProj_EditorEMail->setText(Q(p.EditorEMail));
    dlg.txtProj_EditorWWW->setText(Q(p.EditorWWW));
    dlg.memPremise->setPlainText(Q(p.Premise));
    dlg.txtProj_SubTitle->setText(Q(p.SubTitle));
    dlg.feDefaultChapterFile->setText(Q(p.DefaultChapterFile));
    setComboText(dlg.cboProj_Theme, p.Theme);
    setComboText(dlg.cboProj_TextBreak, p.TextBreak);
    dlg.chkProj_ZizaTags->setChecked(p.ZizaTags);
    // Header and footer may be absent from the record, so each is tested before it is
    // dereferenced.
    if (p.HTMLHeader)
        SetEditorLines(dlg.memHeader, *p.HTMLHeader);
    if (p.HTMLFooter)
        SetEditorLines(dlg.memFooter, *p.HTMLFooter);
    setComboText(dlg.cboProj_HTMLBreak, p.HTMLBreak);
    dlg.chkBreaks->setChecked(p.UseHTMLBreak);
    dlg.chkChapterHeaders->setChecked(p.UseChapterHeaders);
    dlg.chkUseTextBreaks->setChecked(p.UseTextBreak);
    dlg.chkHTMLSceneTogether->setChecked(p.KeepScenesTogether);
    dlg.chkHTMLTextIndent->setChecked(p.TextIndent);
    dlg.chkDropCap->setChecked(p.DropCap);
    dlg.chkFancyQuotes->setChecked(p.ExportFancyCap);
    dlg.chkConvertToSingle->setChecked(p.ConvertToSingle);
    dlg.chkBreakBeforeScene->setChecked(p.BreakBeforeScene);
    dlg.chkOutputToUTF->setChecked(p.OutputToUTF);
    dlg.chkModifyOnExport->setChecked(p.ModifyOnExport);
    dlg.chkStripSceneHeaders->setChecked(p.ExportStripSceneHeaders);
    // An unreadable stored date shows the record's date, or the same default the document gives.
    // A date no box shows is kept as stored, and the writer is told.
    std::vector<std::string> notShown;
    // Collects the stored text of each date its box refuses, so that one message can name them
    // together instead of one message for each box.
    const auto showDate = [&notShown](TDateBox* box, const QDate& date, const std::string& text) {
        if (!box->showDate(date))
            notShown.push_back(text);
    };
    // Gives the text as it stood in the document for the warning, or an empty text when the record
    // kept none under that key.
    const auto storedText = [&p](const char* key) {
        const auto stored = p.StoredDates.find(key);
        return stored != p.StoredDates.end() ? stored->second.text() : std::string();
    };
    // Unlike the other dates, this one is read from the document again. A missing key reads as
    // 01/01/1900; an unreadable text falls back to the record's date if that is valid, and
    // otherwise to 1 January 1900.
    const std::string createdText = doc.ReadString("Properties", "CreatedDate", "01/01/1900");
    showDate(dlg.deProj_CreationDate,
             dateOr(createdText, p.CreatedDate.isValid() ? p.CreatedDate : QDate(1900, 1, 1)), createdText);
    showDate(dlg.deProj_CompletedDate, p.CompletedOn, storedText("CompletedOn"));
    showDate(dlg.deProj_DraftDate, p.DraftOn, storedText("DraftOn"));
    showDate(dlg.deProj_Edit1Date, p.Edit1On, storedText("Edit1On"));
    showDate(dlg.deProj_Edit2Date, p.Edit2On, storedText("Edit2On"));
    showDate(dlg.deProj_PublishedDate, p.PublishedOn, storedText("PublishedOn"));
    dlg.memProj_Notes->clear();
    if (p.Notes)
        SetEditorLines(dlg.memProj_Notes, *p.Notes);
    dlg.memProj_Disclaimer->clear();
    if (p.Disclaimer)
        SetEditorLines(dlg.memProj_Disclaimer, *p.Disclaimer);
    // A cover whose file is gone is not taken into the dialog. CoverFileName is what OK reads
    // back, so it is set together with the picture.
    if (!p.CoverImage.empty() && QFileInfo(Q(p.CoverImage)).isFile()) {
        dlg.CoverFileName = p.CoverImage;
        dlg.imgCover->setPixmap(QPixmap(Q(p.CoverImage)));
    }
    // The key number is one above the index: i = 0 reads Rating01 with the default Relevance, i =
    // 4 reads Rating05 with General.
    for (int i = 0; i < 5; ++i)
        ratingField(dlg, i)->setText(
            Q(doc.ReadString("Properties", "Rating0" + std::to_string(i + 1), kRatingDefaults[i])));
    for (int i = 0; i < 11; ++i)
        publisherField(dlg, i)->setText(Q(doc.ReadString("Properties", kPublisherKeys[i], std::string())));
    setComboText(dlg.cboBook_PublisherPreferedFormat, doc.ReadString("Properties", "PublisherFormat", std::string()));
    // Kept until after the dialog, because WriteStageGoals needs the goals as they were read as
    // well as the dates chosen.
    const TStoredStageGoals stages = ReadStoredStageGoals(doc, platform::clock().today());
    for (int i = 0; i < 5; ++i)
        showDate(stageField(dlg, i), stages[static_cast<std::size_t>(i)].date(), stages[static_cast<std::size_t>(i)].text());
    // The stage goals add to the same list, so the warning has to wait until they are shown. It
    // comes before the dialog opens.
    if (!notShown.empty())
        NotifyWarning(DatesNotShownMessage("The dates of this work", notShown));
    dlg.deExport->setText(Q(AddBackslash(work().ProjectExportDir)));
    dlg.deMedia->setText(Q(AddBackslash(work().ProjectMediaDir)));
    dlg.deBackup->setText(Q(AddBackslash(work().ProjectBackupDir)));
    dlg.deInterchange->setText(Q(AddBackslash(work().ProjectInterchangeDir)));
    // An export text without a matching combo is skipped here and again when storing, so its value
    // in the record stays as it is.
    for (std::size_t i = 0; i < kExportTextCount; ++i)
        if (QComboBox* c = dlg.tagOption(TagOptionControlName(kExportTextKeys[i])))
            setComboText(c, p.ExportTexts[i]);

    // The result is kept in a variable because two separate blocks depend on it, and the label
    // refresh at the end runs whatever it is.
    const bool accepted = platform::showModal(dlg) == QDialog::Accepted;
    if (accepted) {
        dlg.SaveCustomCTDTagList();

        p.ProjectGUID = S(dlg.txtProj_GUID->text());
        // The identifier is held both in the record and in the work itself, so the two are set
        // together.
        work().ProjectGUID = p.ProjectGUID;
        p.Title = S(dlg.txtProj_Title->text());
        p.Author = S(dlg.txtProj_Author->text());
        p.EMail = S(dlg.txtProj_EMail->text());
        p.WWW = S(dlg.txtProj_WWW->text());
        p.Copyright = S(dlg.txtProj_Copyright->text());
        p.Category = S(dlg.cboProj_Category->currentText());
        p.SubCategory = S(dlg.cboProj_SubCategory->currentText());
        p.Series = S(dlg.cboProj_Series->currentText());
        p.SeriesOrder = dlg.seProj_SeriesOrder->value();
        // A stored value the fixed lists do not hold is kept as it was.
        if (dlg.cboProj_Status->currentIndex() >= 0)
            p.Status = dlg.cboProj_Status->currentIndex();
        if (dlg.cboProj_Rating->currentIndex() >= 0)
            p.Rating = S(dlg.cboProj_Rating->currentText());
        p.Tags = S(dlg.txtProj_Tags->text());
        p.ISBN = S(dlg.txtProj_ISBN->text());
        p.Summary = S(dlg.txtProj_Summary->text());
        p.PostedURL = S(dlg.txtProj_PostedWWW->text());
        p.DefaultChapterGoal = dlg.seProjectChapterGoal->value();
        p.Editor = S(dlg.txtProj_Editor->text());
        p.EditorEMail = S(dlg.txtProj_EditorEMail->text());
        p.EditorWWW = S(dlg.txtProj_EditorWWW->text());
        p.Premise = S(dlg.memPremise->toPlainText().trimmed());
        // An empty premise takes the summary. Spaces alone count as empty, since the text was
        // trimmed just before; a premise of three blanks and a summary "A lost ship" store "A lost
        // ship" in both.
        if (p.Premise.empty())
            p.Premise = S(Q(p.Summary).trimmed());
        p.SubTitle = S(dlg.txtProj_SubTitle->text());
        const QString chapterFile = dlg.feDefaultChapterFile->text();
        // Only a path to an existing file is taken from the dialog. A blank or missing one is
        // replaced by the program's own default: the value in the settings file, or the one in
        // prefs().Settings when that key is absent.
        if (!chapterFile.isEmpty() && QFileInfo(chapterFile).isFile()) {
            p.DefaultChapterFile = S(chapterFile);
        } else {
            const TBigIniFile& settings = prefs().SettingsIni();
            p.DefaultChapterFile = settings.ReadString("Options", "DefaultChapterFile", prefs().Settings.DefaultChapterFile);
        }
        p.Theme = S(dlg.cboProj_Theme->currentText());
        p.TextBreak = S(dlg.cboProj_TextBreak->currentText());
        p.ZizaTags = dlg.chkProj_ZizaTags->isChecked();
        p.HTMLHeader = EditorLines(dlg.memHeader);
        p.HTMLFooter = EditorLines(dlg.memFooter);
        p.HTMLBreak = S(dlg.cboProj_HTMLBreak->currentText());
        p.UseHTMLBreak = dlg.chkBreaks->isChecked();
        p.UseChapterHeaders = dlg.chkChapterHeaders->isChecked();
        p.UseTextBreak = dlg.chkUseTextBreaks->isChecked();
        p.KeepScenesTogether = dlg.chkHTMLSceneTogether->isChecked();
        p.TextIndent = dlg.chkHTMLTextIndent->isChecked();
        p.DropCap = dlg.chkDropCap->isChecked();
        p.ExportFancyCap = dlg.chkFancyQuotes->isChecked();
        p.ConvertToSingle = dlg.chkConvertToSingle->isChecked();
        p.BreakBeforeScene = dlg.chkBreakBeforeScene->isChecked();
        p.OutputToUTF = dlg.chkOutputToUTF->isChecked();
        p.ModifyOnExport = dlg.chkModifyOnExport->isChecked();
        p.ExportStripSceneHeaders = dlg.chkStripSceneHeaders->isChecked();
        // Uses the same index and control name as the filling loop, so each text returns to the
        // slot it came from.
        for (std::size_t i = 0; i < kExportTextCount; ++i)
            if (QComboBox* c = dlg.tagOption(TagOptionControlName(kExportTextKeys[i])))
                p.ExportTexts[i] = S(c->currentText());
        // The record's fields have changed only in memory at this point; the flag marks the work
        // as having something to save.
        work().SetModified(true);

        p.CreatedDate = dlg.deProj_CreationDate->value();
        p.CompletedOn = dlg.deProj_CompletedDate->value();
        p.DraftOn = dlg.deProj_DraftDate->value();
        p.Edit1On = dlg.deProj_Edit1Date->value();
        p.Edit2On = dlg.deProj_Edit2Date->value();
        p.PublishedOn = dlg.deProj_PublishedDate->value();

        // Without wrapping each stored line is a paragraph as typed.
        dlg.memProj_Notes->setLineWrapMode(QPlainTextEdit::NoWrap);
        // Lets pending events run between the change of wrapping and the reading of the notes.
        QCoreApplication::processEvents();
        p.Notes = EditorLines(dlg.memProj_Notes);
        dlg.memProj_Disclaimer->setLineWrapMode(QPlainTextEdit::NoWrap);
        p.Disclaimer = EditorLines(dlg.memProj_Disclaimer);

        // The path is tested again after the dialog. If it is empty or no longer names a file, the
        // record keeps no cover.
        p.CoverImage = !dlg.CoverFileName.empty() && QFileInfo(Q(dlg.CoverFileName)).isFile() ? dlg.CoverFileName
                                                                                               : std::string();
        work().SetModified(true);

        TStageGoalDates chosen;
        for (int i = 0; i < 5; ++i)
            chosen[static_cast<std::size_t>(i)] = stageField(dlg, i)->value();
        // Takes the new dates along with the goals read before the dialog opened, both in the
        // order of stageField.
        WriteStageGoals(doc, chosen, stages);
        doc.UpdateFile();
        // Ratings and publisher details are not copied into the record p here; they go straight
        // into the document under the keys the filling loops read.
        for (int i = 0; i < 5; ++i)
            doc.WriteString("Properties", "Rating0" + std::to_string(i + 1), S(ratingField(dlg, i)->text()));
        for (int i = 0; i < 11; ++i)
            doc.WriteString("Properties", kPublisherKeys[i], S(publisherField(dlg, i)->text()));
        doc.WriteString("Properties", "PublisherFormat", S(dlg.cboBook_PublisherPreferedFormat->currentText()));

        // These two lists are stored just as the dialog leaves them, without adding a current
        // text.
        histories.WriteNumberedList("HeaderMRU", comboItems(dlg.cboHeaderMRU));
        histories.WriteNumberedList("FooterMRU", comboItems(dlg.cboFooterMRU));
        histories.Write();

        // The folders are set in the open work for this session and written to the document's
        // Project section from there, so both hold the same form with its closing separator.
        work().ProjectExportDir = AddBackslash(S(dlg.deExport->text()));
        work().ProjectMediaDir = AddBackslash(S(dlg.deMedia->text()));
        work().ProjectBackupDir = AddBackslash(S(dlg.deBackup->text()));
        work().ProjectInterchangeDir = AddBackslash(S(dlg.deInterchange->text()));
        doc.WriteString("Project", "LastExportDir", work().ProjectExportDir);
        doc.WriteString("Project", "LastInterchangeDir", work().ProjectInterchangeDir);
        doc.WriteString("Project", "BackUpDir", work().ProjectBackupDir);
        doc.WriteString("Project", "LastMediaDir", work().ProjectMediaDir);
        doc.WriteString("Project", "LastCTFile", work().LastCTFile);
        doc.UpdateFile();

        // Writes each value into its var_ section while collecting the names, then stores the
        // names as the list that leads to those sections at the next opening.
        TStrings names;
        for (int i = 0; i < dlg.lvTags->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = dlg.lvTags->topLevelItem(i);
            names.push_back(S(row->text(0)));
            doc.WriteString("var_" + names.back(), "Value", S(row->text(1)));
        }
        doc.WriteNumberedList("ZizaTags", names);

        TStrings pairs;
        for (int i = 0; i < dlg.lvAutoCorrect->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = dlg.lvAutoCorrect->topLevelItem(i);
            // A stored line has the two texts followed by three more separators: teh and the
            // become "teh|the|||". The filling code uses only the first two pieces.
            pairs.push_back(S(row->text(0)) + "|" + S(row->text(1)) + "|||");
        }
        doc.WriteNumberedList("AutoCorrect", pairs);
        doc.UpdateFile();
        work().SetModified(true);
    }

    // Closing by OK: the histories take what was chosen; the dialog has just written its own lists
    // into the session's settings. Cancel stores nothing that was typed.
    if (accepted) {
        // Another name for the same object, not a second edit; the writes below join the lists
        // already read and written through it.
        TSettingsEdit& settings = histories;
        settings.WriteNumberedList("SeriesMRU", HistoryWithText(comboItems(dlg.cboProj_Series),
                                                                S(dlg.cboProj_Series->currentText()), false, true, true));
        settings.WriteNumberedList("ThemeMRU", HistoryWithText(comboItems(dlg.cboProj_Theme),
                                                               S(dlg.cboProj_Theme->currentText()), false, true, true));
        // The result of the first call is the input of the second, so the category and the
        // subcategory both end up in the one shared history. Starting the second call from the
        // combo's items would lose the category just added.
        TStrings categories = HistoryWithText(comboItems(dlg.cboProj_Category),
                                              S(dlg.cboProj_Category->currentText()), true, false, false);
        categories = HistoryWithText(categories, S(dlg.cboProj_SubCategory->currentText()), true, true, false);
        settings.WriteNumberedList("PropertiesCategories", categories);
        // Only the list itself counts here; the disclaimer text is stored with the work.
        settings.WriteNumberedList("DisclaimerMRU", ExistingFileEntries(comboItems(dlg.cboDiscMRU)));
        settings.WriteNumberedList("HtmlBreakMRU", HistoryWithText(comboItems(dlg.cboProj_HTMLBreak),
                                                                   S(dlg.cboProj_HTMLBreak->currentText()), true,
                                                                   false, false));
        settings.WriteNumberedList("TextBreakMRU", HistoryWithText(comboItems(dlg.cboProj_TextBreak),
                                                                   S(dlg.cboProj_TextBreak->currentText()), true,
                                                                   false, false));
        settings.Write();
    }
    // Runs after Cancel too. The names are read back from the document, so the chapter panel shows
    // what is stored, with the same defaults as the dialog for a missing key.
    for (int i = 0; i < 5; ++i) {
        const std::string name = doc.ReadString("Properties", "Rating0" + std::to_string(i + 1), kRatingDefaults[i]);
        if (TWriterLabel* label = chapters().panel().stRating.at(static_cast<std::size_t>(i)))
            ShowWriterText(*label, Q(name), QStringLiteral(" : "));
    }
    // Done on both ways out of the dialog, with the file name that was checked at the start.
    RegisterWork(work().ProjectFileName);
}
